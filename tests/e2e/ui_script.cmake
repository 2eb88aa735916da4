# End-to-end runs of the script runner and screenshots through the real program, headless.
#
# launch_script: a script on the boot screen passes, takes a screenshot (720 x 1280 PNG) and the run's
#   own --screenshot is written too; exit status 0.
# failing_check: a script whose check fails exits 1 and names its file and line on stderr.
# bad_script: a script with an unknown command runs nothing and exits 2.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(NOT TENFOLD_WINDOW)
    return()
  endif()
  foreach(_case launch_script failing_check bad_script)
    tenfold_e2e_test(e2e.ui.${_case} CASE ${_case} DATA_DIR ui_${_case} DUMMY_SDL
                     DEFINES SCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

set(_common --headless --data-dir ${DATA_DIR} --start-time 2026-03-01T09:00:00 --seed 3)

if(CASE STREQUAL "launch_script")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR})
  # The script names its screenshot; fill in where it goes.
  file(READ ${SCRIPTS}/ui_launch.txt _script)
  string(REPLACE "\${SHOT}" "${DATA_DIR}/from_script.png" _script "${_script}")
  file(WRITE ${DATA_DIR}/launch.txt "${_script}")
  tenfold_e2e_run(WHAT "the boot screen script" ERR err
                  ARGS ${_common} --script ${DATA_DIR}/launch.txt --screenshot ${DATA_DIR}/at_end.png)
  foreach(_shot from_script at_end)
    tenfold_e2e_expect_design_png(${DATA_DIR}/${_shot}.png ${_shot}.png "\nstderr:\n${err}")
  endforeach()

elseif(CASE STREQUAL "failing_check")
  file(REMOVE_RECURSE ${DATA_DIR})
  tenfold_e2e_run(WHAT "a failed check" EXPECT 1 ERR err ARGS ${_common} --script ${SCRIPTS}/ui_failing_check.txt)
  if(NOT err MATCHES "ui_failing_check\\.txt:4: no object Canvas/NoSuchPanel")
    message(FATAL_ERROR "the failure should name the file and line 4, got:\n${err}")
  endif()

elseif(CASE STREQUAL "bad_script")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR})
  file(WRITE ${DATA_DIR}/bad.txt "wait 1\ntap ProgressBar\n")
  tenfold_e2e_run(WHAT "a script that does not parse" EXPECT 2 ERR err ARGS ${_common} --script ${DATA_DIR}/bad.txt)
  if(NOT err MATCHES "bad\\.txt:2: unknown command \"tap\"")
    message(FATAL_ERROR "the refusal should name line 2, got:\n${err}")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
