# The simulated players' fence (see tests/playthrough/CMakeLists.txt), checked
# by building what it must stop: each probe must fail to build, naming what
# gave it away, and the one that defines a library's function must build
# without giving it to the program. Run as
#   cmake -DBUILD_DIR=... -DNM=... -DINTERPOSER=... -P CheckFence.cmake

function(build_probe probe)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target sim_players_probe_${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the probe's build fails with every one of the expected words
# in its output, so that a build that fails for another reason is no pass.
function(expect_build_fails probe)
  build_probe(${probe})
  if(result EQUAL 0)
    message(FATAL_ERROR "sim_players_probe_${probe} built; the players' fence let it through")
  endif()
  foreach(word IN LISTS ARGN)
    string(FIND "${output}" "${word}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "sim_players_probe_${probe} failed without naming ${word}:\n${output}")
    endif()
  endforeach()
endfunction()

expect_build_fails(IncludesGameHeader "core/CFG.h")
expect_build_fails(IncludesGameHeaderByPath "core/EventIds.h" "outside the players")
expect_build_fails(DeclaresGameFunction "CFG::get" "glReadPixels")
expect_build_fails(DeclaresWeakly "CFG::get" "glReadPixels" "declared weak")
expect_build_fails(LooksUpSymbol "dlsym")
expect_build_fails(ReadsOutside "getenv" "basic_ifstream" "clock_gettime" " time: " "steady_clock::now")

build_probe(InterposesLibrary)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sim_players_probe_InterposesLibrary did not build:\n${output}")
endif()
execute_process(COMMAND ${NM} -D --defined-only ${INTERPOSER}
  RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not list ${INTERPOSER}: ${error}")
endif()
if(symbols MATCHES "cpSpaceStep|g_steps")
  message(FATAL_ERROR "the players' library gives the program its own definitions:\n${symbols}")
endif()
