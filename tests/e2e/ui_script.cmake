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
  set(_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  foreach(_case launch_script failing_check bad_script)
    add_test(NAME e2e.ui.${_case}
      COMMAND ${CMAKE_COMMAND} -DCASE=${_case} -DTENFOLD=$<TARGET_FILE:tenfold>
              -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -DDATA_DIR=${_e2e_dir}/ui_${_case}
              -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(e2e.ui.${_case} PROPERTIES LABELS e2e TIMEOUT 120
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
  return()
endif()

set(_common --headless --data-dir ${DATA_DIR} --start-time 2026-03-01T09:00:00 --seed 3)

# Width and height of a PNG from its header.
function(png_size file out_var)
  file(READ ${file} _hex OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${_hex}" 0 8 _w)
  string(SUBSTRING "${_hex}" 8 8 _h)
  math(EXPR _w "0x${_w}")
  math(EXPR _h "0x${_h}")
  set(${out_var} "${_w}x${_h}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "launch_script")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR})
  # The script names its screenshot; fill in where it goes.
  file(READ ${SCRIPTS}/ui_launch.txt _script)
  string(REPLACE "\${SHOT}" "${DATA_DIR}/from_script.png" _script "${_script}")
  file(WRITE ${DATA_DIR}/launch.txt "${_script}")
  execute_process(COMMAND ${TENFOLD} ${_common} --script ${DATA_DIR}/launch.txt --screenshot ${DATA_DIR}/at_end.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the boot screen script exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  foreach(_shot from_script at_end)
    if(NOT EXISTS ${DATA_DIR}/${_shot}.png)
      message(FATAL_ERROR "no ${_shot}.png written\nstderr:\n${err}")
    endif()
    png_size(${DATA_DIR}/${_shot}.png _size)
    if(NOT _size STREQUAL "720x1280")
      message(FATAL_ERROR "${_shot}.png is ${_size}, not the 720x1280 design size")
    endif()
  endforeach()

elseif(CASE STREQUAL "failing_check")
  file(REMOVE_RECURSE ${DATA_DIR})
  execute_process(COMMAND ${TENFOLD} ${_common} --script ${SCRIPTS}/ui_failing_check.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "a failed check exited ${rc}, expected 1\nstderr:\n${err}")
  endif()
  if(NOT err MATCHES "ui_failing_check\\.txt:4: no object Canvas/NoSuchPanel")
    message(FATAL_ERROR "the failure should name the file and line 4, got:\n${err}")
  endif()

elseif(CASE STREQUAL "bad_script")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR})
  file(WRITE ${DATA_DIR}/bad.txt "wait 1\ntap ProgressBar\n")
  execute_process(COMMAND ${TENFOLD} ${_common} --script ${DATA_DIR}/bad.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "a script that does not parse exited ${rc}, expected 2\nstderr:\n${err}")
  endif()
  if(NOT err MATCHES "bad\\.txt:2: unknown command \"tap\"")
    message(FATAL_ERROR "the refusal should name line 2, got:\n${err}")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
