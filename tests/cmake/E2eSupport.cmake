# What the end-to-end files under tests/e2e/ share. Each of them is read twice: by tests/CMakeLists.txt,
# which includes this file first, to register its tests; then by `cmake -P` to perform one case, when
# it includes this file itself.
#
#   tenfold_e2e_test / tenfold_e2e_bad_options   register tests
#   tenfold_e2e_run                              runs the program and checks its exit status
#   tenfold_e2e_expect_design_png / _in_file     check what a run left behind

# Registers the end-to-end test NAME: `cmake -P SCRIPT` (the calling file when not given) with
# -DCASE=CASE, -DTENFOLD=<the program>, -DDATA_DIR=<tests build folder>/e2e/DATA_DIR and a -D for each
# of DEFINES. Labelled e2e and stopped after TIMEOUT seconds (120 when not given); DUMMY_SDL puts SDL on
# its dummy video and audio drivers, so no display or sound card is needed.
function(tenfold_e2e_test name)
  cmake_parse_arguments(PARSE_ARGV 1 T "DUMMY_SDL" "CASE;DATA_DIR;SCRIPT;TIMEOUT" "DEFINES")
  if(NOT T_SCRIPT)
    set(T_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(_defines)
  foreach(_define ${T_DEFINES})
    list(APPEND _defines "-D${_define}")
  endforeach()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DCASE=${T_CASE} -DTENFOLD=$<TARGET_FILE:tenfold> ${_defines}
            -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/${T_DATA_DIR} -P ${T_SCRIPT})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT ${T_TIMEOUT})
  if(T_DUMMY_SDL)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()

# One test PREFIX.<name> for each "name|argument|argument..." entry after the prefixes, each on a fresh
# data directory <DATA_PREFIX><name>: headless.cmake's bad_option case, where the program must refuse
# the command line.
function(tenfold_e2e_bad_options prefix data_prefix)
  get_filename_component(_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../e2e/headless.cmake ABSOLUTE)
  foreach(_case ${ARGN})
    string(REPLACE "|" ";" _parts "${_case}")
    list(POP_FRONT _parts _name)
    string(REPLACE ";" "|" _args "${_parts}")
    tenfold_e2e_test(${prefix}.${_name} CASE bad_option DEFINES "ARGS=${_args}" DATA_DIR ${data_prefix}${_name}
                     SCRIPT ${_script} TIMEOUT 60)
  endforeach()
endfunction()

# Runs the program (TENFOLD, given to the script) with the words after ARGS and fails the test unless
# it exits with EXPECT (0 when not given): the message starts with WHAT (the arguments when not given)
# and shows what the program printed. OUT and ERR name variables for its stdout and stderr. STATE names
# one for the JSON state it printed (--print-state); a run that printed none fails.
function(tenfold_e2e_run)
  cmake_parse_arguments(PARSE_ARGV 0 R "" "WHAT;EXPECT;OUT;ERR;STATE" "ARGS")
  if(NOT DEFINED R_EXPECT)
    set(R_EXPECT 0)
  endif()
  if(NOT DEFINED R_WHAT)
    set(R_WHAT "'${R_ARGS}'")
  endif()
  execute_process(COMMAND ${TENFOLD} ${R_ARGS} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL R_EXPECT)
    set(_expected "")
    if(NOT R_EXPECT EQUAL 0)
      set(_expected ", expected ${R_EXPECT}")
    endif()
    message(FATAL_ERROR "${R_WHAT} exited ${_rc}${_expected}\nstdout:\n${_out}\nstderr:\n${_err}")
  endif()
  if(R_OUT)
    set(${R_OUT} "${_out}" PARENT_SCOPE)
  endif()
  if(R_ERR)
    set(${R_ERR} "${_err}" PARENT_SCOPE)
  endif()
  if(R_STATE)
    string(STRIP "${_out}" _state)
    string(JSON _type ERROR_VARIABLE _bad TYPE "${_state}")
    if(_bad OR NOT _type STREQUAL "OBJECT")
      message(FATAL_ERROR "${R_WHAT} printed no JSON state:\n${_state}\nstderr:\n${_err}")
    endif()
    set(${R_STATE} "${_state}" PARENT_SCOPE)
  endif()
endfunction()

# Fails unless FILE is a PNG at the 720 x 1280 design size, read from its header. WHAT names it in the
# messages; a third argument is added to the one for a missing file (what the program said, say).
function(tenfold_e2e_expect_design_png file what)
  set(_more "")
  if(ARGC GREATER 2)
    set(_more "${ARGV2}")
  endif()
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no ${what} written${_more}")
  endif()
  file(READ ${file} _hex OFFSET 16 LIMIT 8 HEX)
  if(NOT _hex STREQUAL "000002d000000500")
    message(FATAL_ERROR "${what} is not 720 x 1280 (header ${_hex})")
  endif()
endfunction()

# Fails with MESSAGE, followed by the file's text, unless that text matches REGEX.
function(tenfold_e2e_expect_in_file file regex message)
  file(READ ${file} _text)
  if(NOT _text MATCHES "${regex}")
    message(FATAL_ERROR "${message}:\n${_text}")
  endif()
endfunction()
