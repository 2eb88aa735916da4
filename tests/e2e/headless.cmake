# End-to-end runs of the headless program. Included by tests/CMakeLists.txt to register the tests; run
# with `cmake -P` (CASE=...) to perform one of them.
#
# two_runs: two 60-second runs on the same fresh data directory. Both must exit 0, the first must leave
# the save database and the log behind, and the second must open that database rather than a new one
# (its log says "existing") and append to the same log. That the second run reads the gold the first
# one flushed is checked with the wallet's state in economy.cmake.
# bad_option: a bad option or value exits 2 with one line on stderr and touches no data directory.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  tenfold_e2e_test(e2e.headless.two_runs_share_the_save CASE two_runs DATA_DIR two_runs)
  # name | arguments separated by '|'
  tenfold_e2e_bad_options(e2e.headless.bad_option bad_
    "unknown_option|--bogus"
    "missing_value|--run-seconds"
    "negative_seconds|--run-seconds|-1"
    "seed_not_a_number|--seed|12x"
    "unknown_language|--lang|fr"
    "impossible_date|--start-time|2026-02-30T10:00:00"
    "value_on_a_flag|--headless=yes")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

if(CASE STREQUAL "two_runs")
  file(REMOVE_RECURSE ${DATA_DIR})
  set(_run --headless --data-dir ${DATA_DIR} --run-seconds 60 --start-time 2026-03-01T09:00:00 --seed 7)

  tenfold_e2e_run(WHAT "first run" OUT out ERR err ARGS ${_run})
  foreach(_file tenfold.db tenfold.log)
    if(NOT EXISTS ${DATA_DIR}/${_file})
      message(FATAL_ERROR "first run left no ${_file} in ${DATA_DIR}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
  endforeach()
  file(SIZE ${DATA_DIR}/tenfold.db _db_size)
  if(_db_size EQUAL 0)
    message(FATAL_ERROR "first run left an empty save database")
  endif()
  tenfold_e2e_expect_in_file(${DATA_DIR}/tenfold.log "save database [^\n]*tenfold\\.db \\(new\\)"
                             "first run did not create a new save database")

  tenfold_e2e_run(WHAT "second run" ARGS ${_run})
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
  tenfold_e2e_run(WHAT "'${_args}'" EXPECT 2 ERR err ARGS --data-dir ${DATA_DIR} ${_args})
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
