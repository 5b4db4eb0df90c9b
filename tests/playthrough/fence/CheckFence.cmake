# The simulated players' fence (see tests/playthrough/CMakeLists.txt), checked
# by building what it must stop: a player header that includes a game header
# must fail to compile, a declaration of a game function and a GL call must
# fail to link, and the players' library must call nothing that reads the
# environment or a file. Run as
#   cmake -DBUILD_DIR=... -DNM=... -DPLAYERS=... -DENV_PROBE=... -P CheckFence.cmake

# Builds the probe and fails unless its build fails with every one of the
# expected words in its output, so that a build that fails for another reason
# is no pass.
function(expect_build_fails probe)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target sim_players_probe_${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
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

# The library's undefined symbols that read the environment or files.
function(forbidden_calls library out)
  execute_process(COMMAND ${NM} -D -C --undefined-only ${library}
    RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not list ${library}: ${error}")
  endif()
  string(REGEX MATCHALL
    "U (getenv|secure_getenv|environ|__environ|fopen|fopen64|freopen|freopen64|open|open64|openat|openat64|creat|creat64|opendir|fdopendir|stat|stat64|lstat|lstat64|__xstat|__xstat64|access|readlink|popen|system|execl|execle|execlp|execv|execve|execvp|dlopen|socket)(@[^\n]*)?\n|U std::(basic_filebuf|__basic_file|basic_ifstream|basic_ofstream|basic_fstream|filesystem::)[^\n]*\n"
    found "${symbols}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

expect_build_fails(IncludesGameHeader "core/CFG.h")
expect_build_fails(DeclaresGameFunction "CFG::get" "glReadPixels")

forbidden_calls(${PLAYERS} calls)
if(calls)
  message(FATAL_ERROR "the simulated players read the environment or files:\n${calls}")
endif()

# The check of the symbols finds what it looks for.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target sim_players_probe_ReadsEnvironment
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sim_players_probe_ReadsEnvironment did not build:\n${output}")
endif()
forbidden_calls(${ENV_PROBE} calls)
foreach(call getenv basic_ifstream)
  string(FIND "${calls}" "${call}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check of the players' symbols missed ${call} in:\n${calls}")
  endif()
endforeach()
