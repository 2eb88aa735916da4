# End-to-end runs at the edges of a headless run: no game time at all, the screenshot drawn last and
# written whole, and refusals that come before the data directory is opened. Included by
# tests/CMakeLists.txt to register the tests; run with `cmake -P` (CASE=...) to perform one.
#
# zero_seconds: --run-seconds 0 (and less than three frames) boots, grants, buys and prints the state;
#   game seconds count from the end of start-up.
# screenshot_last: the screenshot shows the grants (two runs without a grant draw the same picture, the
#   run with one draws another).
# screenshot_full_disk: a screenshot that cannot be written whole (/dev/full) exits 1.
# script_refused_first: a script that does not parse exits 2 before the data directory is made.
# clock_ahead: after a fast run whose clock ran ahead of the wall clock, the next run measures no
#   negative absence.
# Missing script files and missing folders for written files exit 2 (the bad-option check).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_cases zero_seconds script_refused_first clock_ahead)
  if(TENFOLD_WINDOW)
    list(APPEND _cases screenshot_last screenshot_full_disk)
  endif()
  foreach(_case ${_cases})
    tenfold_e2e_test(e2e.run_edges.${_case} CASE ${_case} DATA_DIR run_edges_${_case} DUMMY_SDL)
  endforeach()
  tenfold_e2e_bad_options(e2e.run_edges.bad bad_edge_
    "script_missing|--script|/nonexistent-tenfold-folder/play.txt"
    "screenshot_folder_missing|--screenshot|/nonexistent-tenfold-folder/shot.png"
    "export_folder_missing|--export-save|/nonexistent-tenfold-folder/save.db")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

set(_common --headless --start-time 2026-03-01T09:00:00 --seed 7 --lang en)

if(CASE STREQUAL "zero_seconds")
  foreach(_seconds 0 0.05)
    file(REMOVE_RECURSE ${DATA_DIR})
    tenfold_e2e_run(WHAT "--run-seconds ${_seconds}" STATE state ERR err
                    ARGS ${_common} --data-dir ${DATA_DIR} --run-seconds ${_seconds} --print-state
                         --grant 99999:5 --buy level:1:1)
    string(JSON _diamonds GET "${state}" diamond)
    if(NOT _diamonds EQUAL 5)
      message(FATAL_ERROR "--run-seconds ${_seconds}: the grant of 5 diamonds gave ${_diamonds}\n${state}")
    endif()
    if(NOT err MATCHES "refused level:1:1")
      message(FATAL_ERROR "--run-seconds ${_seconds}: the purchase was not tried:\n${err}")
    endif()
  endforeach()
  tenfold_e2e_expect_in_file(${DATA_DIR}/tenfold.log "tenfold stopped after 0\\.1 s of game time"
                             "0.05 s rounds up to two frames after start-up")

elseif(CASE STREQUAL "screenshot_last")
  file(REMOVE_RECURSE ${DATA_DIR})
  foreach(_run plain plain_again granted)
    set(_grant)
    if(_run STREQUAL "granted")
      set(_grant --grant 99998:6000)
    endif()
    file(MAKE_DIRECTORY ${DATA_DIR}/${_run})
    tenfold_e2e_run(WHAT "the ${_run} run" ERR err
                    ARGS ${_common} --data-dir ${DATA_DIR}/${_run} --run-seconds 0 ${_grant}
                         --screenshot ${DATA_DIR}/${_run}.png)
    tenfold_e2e_expect_design_png(${DATA_DIR}/${_run}.png "the ${_run} run's screenshot" "\nstderr:\n${err}")
    file(SHA256 ${DATA_DIR}/${_run}.png _hash_${_run})
  endforeach()
  if(NOT _hash_plain STREQUAL _hash_plain_again)
    message(FATAL_ERROR "two runs alike drew different screenshots; the comparison below means nothing")
  endif()
  if(_hash_granted STREQUAL _hash_plain)
    message(FATAL_ERROR "the screenshot was drawn before the grant of 6000 minutes of gold applied")
  endif()

elseif(CASE STREQUAL "screenshot_full_disk")
  if(NOT EXISTS /dev/full)
    message(STATUS "no /dev/full here; nothing to check")
    return()
  endif()
  file(REMOVE_RECURSE ${DATA_DIR})
  tenfold_e2e_run(WHAT "a screenshot to /dev/full" EXPECT 1 ERR err
                  ARGS ${_common} --data-dir ${DATA_DIR} --run-seconds 0 --screenshot /dev/full)
  if(NOT err MATCHES "/dev/full: cannot write the whole file")
    message(FATAL_ERROR "the failed screenshot should be named on stderr, got:\n${err}")
  endif()

elseif(CASE STREQUAL "script_refused_first")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR}/scripts)
  file(WRITE ${DATA_DIR}/scripts/bad.txt "wait 1\ntap ProgressBar\n")
  tenfold_e2e_run(WHAT "a script that does not parse" EXPECT 2 ERR err
                  ARGS ${_common} --data-dir ${DATA_DIR}/data --script ${DATA_DIR}/scripts/bad.txt)
  if(NOT err MATCHES "bad\\.txt:2: unknown command \"tap\"")
    message(FATAL_ERROR "the refusal should name line 2, got:\n${err}")
  endif()
  if(EXISTS ${DATA_DIR}/data)
    message(FATAL_ERROR "the data directory was made although the script was refused")
  endif()

elseif(CASE STREQUAL "clock_ahead")
  # Without --start-time a fast run's clock starts at the wall clock and runs ahead of it.
  file(REMOVE_RECURSE ${DATA_DIR})
  tenfold_e2e_run(WHAT "the fast run" ARGS --headless --data-dir ${DATA_DIR} --seed 7 --run-seconds 120)
  tenfold_e2e_run(WHAT "the next run" STATE state
                  ARGS --headless --data-dir ${DATA_DIR} --seed 7 --run-seconds 0 --print-state)
  string(JSON _seconds GET "${state}" offlineSeconds)
  if(NOT _seconds EQUAL 0)
    message(FATAL_ERROR "the next run measured ${_seconds} s away from a save made ahead of the clock")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
