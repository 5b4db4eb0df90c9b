# Run after a simulated players' library links; the build fails, and the
# library is removed so that the next build links it again, unless:
# - every file its sources include lies in the players' folder, the controls'
#   folder or the compiler's own system folders, whatever path reached it;
# - every symbol it takes from elsewhere is maths, memory or the C++ runtime
#   (no weak or unversioned symbol, nothing that reads the environment, a
#   file, a clock or looks symbols up);
# - it gives the program nothing but the players' interface, so that no
#   definition of its own stands in for the game's or a library's.
# Run as
#   cmake -DLIBRARY=... -DNM=... -DCXXFILT=... -DCXX=... -DSTD=... -DALLOWED=dir:dir
#         -DSOURCES=a.cpp:b.cpp -DSANITIZED=ON|OFF -P CheckPlayers.cmake

set(faults "")
string(REPLACE ":" ";" ALLOWED "${ALLOWED}")
string(REPLACE ":" ";" SOURCES "${SOURCES}")

function(run_or_fail what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    file(REMOVE "${LIBRARY}")
    message(FATAL_ERROR "The simulated players ${LIBRARY}: cannot be checked: ${what}: ${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
  set(run_errors "${err}" PARENT_SCOPE)
endfunction()

# The compiler's own folders for #include <...>.
run_or_fail("the compiler's include folders" ${CXX} -xc++ -E -v - INPUT_FILE /dev/null)
string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)End of search list" found "${run_errors}")
string(REPLACE "\n" ";" system_dirs "${CMAKE_MATCH_1}")
set(allowed "")
foreach(dir IN LISTS system_dirs ALLOWED)
  string(STRIP "${dir}" dir)
  string(REGEX REPLACE " \\(framework directory\\)$" "" dir "${dir}")
  if(dir)
    get_filename_component(dir "${dir}" REALPATH)
    list(APPEND allowed "${dir}/")
  endif()
endforeach()

# Every file each source includes, by the compiler's own account.
set(include_args "")
foreach(dir IN LISTS ALLOWED)
  list(APPEND include_args "-I${dir}")
endforeach()
foreach(source IN LISTS SOURCES)
  run_or_fail("the files ${source} includes" ${CXX} ${STD} ${include_args} -M ${source})
  string(REGEX REPLACE "\\\\\n" " " deps "${run_output}")
  string(REGEX REPLACE "^[^:]*: *" "" deps "${deps}")
  string(REGEX REPLACE "[ \n]+" ";" deps "${deps}")
  foreach(dep IN LISTS deps)
    if(NOT dep OR dep STREQUAL source)
      continue()
    endif()
    get_filename_component(real "${dep}" REALPATH)
    set(inside FALSE)
    foreach(dir IN LISTS allowed)
      string(FIND "${real}" "${dir}" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      string(APPEND faults "  ${source} includes ${dep}, outside the players and controls\n")
    endif()
  endforeach()
endforeach()

# What the library takes from elsewhere: weak symbols are none but those the
# toolchain's start-up files leave; C library symbols are maths and memory;
# the C++ runtime's are all but the clocks, files, threads and the device's
# randomness. Sanitized builds also take the sanitizers' runtime.
set(toolchain_weak "^(__gmon_start__|_ITM_deregisterTMCloneTable|_ITM_registerTMCloneTable|__cxa_finalize|__cxa_pure_virtual)$")
set(maths "(a?sin|a?cos|a?tan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|sqrt|cbrt|hypot|floor|ceil|round|lround|llround|trunc|rint|lrint|llrint|nearbyint|fmod|remainder|fabs|fmin|fmax|fdim|fma|frexp|ldexp|scalbn|modf|copysign|nextafter|erf|erfc|tgamma|lgamma|sincos)[fl]?")
set(memory "malloc|calloc|realloc|free|aligned_alloc|posix_memalign|memcpy|memmove|memset|memcmp|memchr|strlen|strcmp|__stack_chk_fail|__assert_fail|abort|__cxa_[a-z_]+|__errno_location")
set(cxx_forbidden "std::chrono::.*::now\\(|std::(__cxx11::)?(basic_filebuf|__basic_file|basic_ifstream|basic_ofstream|basic_fstream)|std::filesystem::|std::random_device|std::this_thread|std::thread")
run_or_fail("its symbols" ${NM} -D --undefined-only ${LIBRARY})
string(REPLACE "\n" ";" lines "${run_output}")
set(kinds "")
set(names "")
set(libraries "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *([UwWv]) ([^@ ]+)(@+([A-Z]+)[^ ]*)?$")
    list(APPEND kinds "${CMAKE_MATCH_1}")
    list(APPEND names "${CMAKE_MATCH_2}")
    list(APPEND libraries "${CMAKE_MATCH_4}-")
  endif()
endforeach()
set(readables "")
if(names)
  run_or_fail("its symbols' names" ${CXXFILT} ${names})
  string(REGEX REPLACE "\n$" "" readables "${run_output}")
  string(REPLACE ";" "," readables "${readables}")
  string(REPLACE "\n" ";" readables "${readables}")
endif()
list(LENGTH names count)
foreach(i RANGE ${count})
  if(i EQUAL count)
    break()
  endif()
  list(GET kinds ${i} kind)
  list(GET names ${i} name)
  list(GET libraries ${i} library)
  list(GET readables ${i} readable)
  if(NOT kind STREQUAL "U")
    if(NOT name MATCHES "${toolchain_weak}")
      string(APPEND faults "  ${readable}: declared weak, so it may be given or not\n")
    endif()
  elseif(library STREQUAL "GLIBC-")
    if(NOT name MATCHES "^(${maths}|${memory})$")
      string(APPEND faults "  ${readable}: from the C library, which is not maths or memory\n")
    endif()
  elseif(library MATCHES "^(GLIBCXX|CXXABI|GCC)-$")
    if(readable MATCHES "${cxx_forbidden}")
      string(APPEND faults "  ${readable}: a clock, a file, a thread or the device's randomness\n")
    endif()
  elseif(SANITIZED AND library STREQUAL "-"
         AND name MATCHES "^(__(asan|ubsan|lsan|sanitizer)_.*|${maths}|${memory}|_Zn[wa].*|_Zd[la].*)$")
    # The sanitizers' runtime gives its own, unversioned, and stands in for
    # the memory functions and the C++ runtime's new and delete.
  else()
    string(APPEND faults "  ${readable}: from no library the players may use\n")
  endif()
endforeach()

# What it gives: the players' interface alone.
set(interface "^(PlayThrough::Sim::(kindName|isOneSwitch|makePlayer)\\(|PlayThrough::Sim::I_Player::|(typeinfo|typeinfo name|vtable) for PlayThrough::Sim::I_Player$)")
run_or_fail("its symbols" ${NM} -D -C --defined-only ${LIBRARY})
string(REPLACE "\n" ";" lines "${run_output}")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]* +([A-Za-z]) (.*)$")
    set(kind "${CMAKE_MATCH_1}")
    set(readable "${CMAKE_MATCH_2}")
    if(NOT kind STREQUAL "A" AND NOT readable MATCHES "${interface}" AND NOT readable MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
      string(APPEND faults "  ${readable}: given to the program, beside the players' interface\n")
    endif()
  endif()
endforeach()

if(faults)
  file(REMOVE "${LIBRARY}")
  message(FATAL_ERROR "The simulated players ${LIBRARY}: removed: they reach beyond what a person has:\n${faults}")
endif()
