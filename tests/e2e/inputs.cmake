# End-to-end runs of values that enter from outside: grants on the command line and the settings file.
#
# diamonds: granting 2147483647 diamonds and then one more stops at 2147483647 (it wrapped to
#   -2147483648); a second run on the same save may spend them all but not one more; an item id outside
#   the item table (--grant 5:10) is reported as refused and never stored.
# settings_number_beyond_double: a settings value of 1e309 aborted every start (exit 134); the game now
#   starts, names the setting in the log and keeps the other settings.
# settings_pipe: a pipe in place of settings.json hung the start; the game now names the file in the log,
#   runs on the default settings and quits.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(_case diamonds settings_number_beyond_double settings_pipe)
    tenfold_e2e_test(e2e.inputs.${_case} CASE ${_case} DATA_DIR inputs_${_case} TIMEOUT 60)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(_common --headless --data-dir ${DATA_DIR} --run-seconds 1 --start-time 2026-03-02T10:00:00 --seed 3)

function(expect_diamonds state expected what)
  string(JSON _d GET "${state}" diamond)
  if(NOT _d EQUAL expected)
    message(FATAL_ERROR "${what}: ${_d} diamonds, expected ${expected}")
  endif()
endfunction()

if(CASE STREQUAL "diamonds")
  tenfold_e2e_run(WHAT "granting past the largest count" STATE _state ERR _err
                  ARGS ${_common} --grant 99999:2147483647 --grant 99999:1,5:10 --print-state)
  expect_diamonds("${_state}" 2147483647 "after granting 2147483647 and 1")
  if(NOT _err MATCHES "refused grant 5:10 \\(no such item\\)")
    message(FATAL_ERROR "the grant of item 5 was not reported as refused:\n${_err}")
  endif()
  string(JSON _items GET "${_state}" items)
  if(_items MATCHES "\"5\"")
    message(FATAL_ERROR "item 5 was stored: ${_items}")
  endif()
  tenfold_e2e_run(WHAT "spending all and one more" STATE _state ERR _err
                  ARGS ${_common} --grant 99999:-2147483647 --grant 99999:-1 --print-state)
  expect_diamonds("${_state}" 0 "after spending 2147483647 and then 1")
  if(NOT _err MATCHES "refused grant 99999:-1")
    message(FATAL_ERROR "spending a diamond that was not there was not refused:\n${_err}")
  endif()
elseif(CASE STREQUAL "settings_number_beyond_double")
  file(WRITE ${DATA_DIR}/settings.json "{\"ads\": {\"videoSeconds\": 1e309, \"simulate\": true}}\n")
  tenfold_e2e_run(WHAT "a start with videoSeconds 1e309" ARGS ${_common})
  tenfold_e2e_expect_in_file(${DATA_DIR}/tenfold.log "settings.json: \"ads.videoSeconds\""
                             "the log does not name the broken setting")
  file(READ ${DATA_DIR}/tenfold.log _log)
  if(_log MATCHES "not valid JSON")
    message(FATAL_ERROR "the whole file was given up instead of the one setting:\n${_log}")
  endif()
elseif(CASE STREQUAL "settings_pipe")
  execute_process(COMMAND mkfifo ${DATA_DIR}/settings.json RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "mkfifo failed")
  endif()
  tenfold_e2e_run(WHAT "a start with a pipe as settings.json" ARGS ${_common})
  tenfold_e2e_expect_in_file(${DATA_DIR}/tenfold.log "settings.json: is not a regular file"
                             "the log does not name the settings file")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
