# The real binary over damaged files of its own and files that are no plain
# files, under Xvfb: each case follows what the game announces.
foreach(run nul-files utf16-files near-forms utf16-score copy-link private-copy nul-in-line cr-config
            dangling-link proc-file)
  add_test(NAME client_damaged.${run}
    COMMAND ${FRELMORY_WITH_DISPLAY} ${CMAKE_CURRENT_LIST_DIR}/run_damaged.sh
            $<TARGET_FILE:frelmory> ${PROJECT_SOURCE_DIR} ${run})
  set_tests_properties(client_damaged.${run} PROPERTIES LABELS display ${FRELMORY_WHOLE_PROGRAM_PROPERTIES})
endforeach()
