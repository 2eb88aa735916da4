# End-to-end runs of the headless program. Included by tests/CMakeLists.txt to register the tests; run
# with `cmake -P` (CASE=...) to perform one of them.
#
# two_runs: two 60-second runs on the same fresh data directory. Both must exit 0, the first must leave
# the save database and the log behind, and the second must open that database rather than a new one
# (its log says "existing") and append to the same log. Once the wallet saves gold, this is the place
# to check that the second run reads the gold the first one flushed.
# bad_option: a bad option or value exits 2 with one line on stderr and touches no data directory.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  add_test(NAME e2e.headless.two_runs_share_the_save
    COMMAND ${CMAKE_COMMAND} -DCASE=two_runs -DTENFOLD=$<TARGET_FILE:tenfold>
            -DDATA_DIR=${_e2e_dir}/two_runs -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e.headless.two_runs_share_the_save PROPERTIES LABELS e2e TIMEOUT 120)

  # name | arguments separated by '|'
  set(_bad_options
    "unknown_option|--bogus"
    "missing_value|--run-seconds"
    "negative_seconds|--run-seconds|-1"
    "seed_not_a_number|--seed|12x"
    "unknown_language|--lang|fr"
    "impossible_date|--start-time|2026-02-30T10:00:00"
    "value_on_a_flag|--headless=yes")
  foreach(_case ${_bad_options})
    string(REPLACE "|" ";" _parts "${_case}")
    list(POP_FRONT _parts _name)
    string(REPLACE ";" "|" _args "${_parts}")
    add_test(NAME e2e.headless.bad_option.${_name}
      COMMAND ${CMAKE_COMMAND} -DCASE=bad_option -DTENFOLD=$<TARGET_FILE:tenfold> "-DARGS=${_args}"
              -DDATA_DIR=${_e2e_dir}/bad_${_name} -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(e2e.headless.bad_option.${_name} PROPERTIES LABELS e2e TIMEOUT 60)
  endforeach()
  return()
endif()

function(run_tenfold result_var log_var)
  execute_process(COMMAND ${TENFOLD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} "${rc}" PARENT_SCOPE)
  set(${log_var} "stdout:\n${out}\nstderr:\n${err}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "two_runs")
  file(REMOVE_RECURSE ${DATA_DIR})
  set(_run --headless --data-dir ${DATA_DIR} --run-seconds 60 --start-time 2026-03-01T09:00:00 --seed 7)

  run_tenfold(rc output ${_run})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "first run exited ${rc}\n${output}")
  endif()
  foreach(_file tenfold.db tenfold.log)
    if(NOT EXISTS ${DATA_DIR}/${_file})
      message(FATAL_ERROR "first run left no ${_file} in ${DATA_DIR}\n${output}")
    endif()
  endforeach()
  file(SIZE ${DATA_DIR}/tenfold.db _db_size)
  if(_db_size EQUAL 0)
    message(FATAL_ERROR "first run left an empty save database")
  endif()
  file(READ ${DATA_DIR}/tenfold.log _log)
  if(NOT _log MATCHES "save database [^\n]*tenfold\\.db \\(new\\)")
    message(FATAL_ERROR "first run did not create a new save database:\n${_log}")
  endif()

  run_tenfold(rc output ${_run})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "second run exited ${rc}\n${output}")
  endif()
  file(READ ${DATA_DIR}/tenfold.log _log)
  if(NOT _log MATCHES "save database [^\n]*tenfold\\.db \\(existing\\)")
    message(FATAL_ERROR "second run did not find the first run's save database:\n${_log}")
  endif()
  string(REGEX MATCHALL "tenfold stopped after 60\\.0 s of game time" _stops "${_log}")
  list(LENGTH _stops _stop_count)
  if(NOT _stop_count EQUAL 2)
    message(FATAL_ERROR "expected both runs to stop after 60 s in one log, found ${_stop_count}:\n${_log}")
  endif()

elseif(CASE STREQUAL "bad_option")
  file(REMOVE_RECURSE ${DATA_DIR})
  string(REPLACE "|" ";" _args "${ARGS}")
  execute_process(COMMAND ${TENFOLD} --data-dir ${DATA_DIR} ${_args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${_args}' exited ${rc}, expected 2\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  string(STRIP "${err}" _line)
  if(NOT _line MATCHES "^tenfold: [^\n]+$")
    message(FATAL_ERROR "'${_args}' should print one line starting with 'tenfold: ', got:\n${err}")
  endif()
  if(EXISTS ${DATA_DIR})
    message(FATAL_ERROR "'${_args}' created the data directory although the command line was refused")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
