# The real binary over data files with keys nothing reads or keys missing, and
# over the shipped data, under Xvfb: each case follows what the game announces.
foreach(run misspelt shipped)
  add_test(NAME client_datakeys.${run}
    COMMAND ${FRELMORY_WITH_DISPLAY} ${CMAKE_CURRENT_LIST_DIR}/run_datakeys.sh
            $<TARGET_FILE:frelmory> ${PROJECT_SOURCE_DIR} ${run})
  set_tests_properties(client_datakeys.${run} PROPERTIES LABELS display ${FRELMORY_WHOLE_PROGRAM_PROPERTIES})
endforeach()
