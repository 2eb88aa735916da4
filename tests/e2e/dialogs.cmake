# End-to-end runs of the common dialogs: the real program, headless, with the developer panel that
# opens each dialog (--dev-dialogs) and a script that presses their buttons (tests/e2e/scripts/
# dialogs_*.txt, one case each). Every case starts from a fresh data directory and must exit 0.
# screenshots_<lang>: every dialog, the ad video and the shop photographed in that language; each
# PNG must be written at the 720 x 1280 design size (they are for looking at: build/.../e2e/).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  foreach(_case tip confirm reward reward_closed_early)
    add_test(NAME e2e.dialogs.${_case}
      COMMAND ${CMAKE_COMMAND} -DCASE=${_case} -DTENFOLD=$<TARGET_FILE:tenfold>
              -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/dialogs_${_case}.txt -DDATA_DIR=${_e2e_dir}/dialogs_${_case}
              -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(e2e.dialogs.${_case} PROPERTIES LABELS e2e TIMEOUT 120
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
  if(TENFOLD_WINDOW)
    foreach(_lang en zh-Hans zh-Hant)
      add_test(NAME e2e.dialogs.screenshots_${_lang}
        COMMAND ${CMAKE_COMMAND} -DCASE=screenshots -DLANG=${_lang} -DTENFOLD=$<TARGET_FILE:tenfold>
                -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/dialogs_screenshots.txt
                -DDATA_DIR=${_e2e_dir}/dialogs_screenshots_${_lang} -P ${CMAKE_CURRENT_LIST_FILE})
      set_tests_properties(e2e.dialogs.screenshots_${_lang} PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endforeach()
  endif()
  return()
endif()

if(CASE STREQUAL "screenshots")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR}/shots)
  file(READ ${SCRIPT} _script)
  string(REPLACE "\${SHOTS}" "${DATA_DIR}/shots" _script "${_script}")
  file(WRITE ${DATA_DIR}/script.txt "${_script}")
  execute_process(COMMAND ${TENFOLD} --headless --data-dir ${DATA_DIR} --lang ${LANG} --seed 11
                          --start-time 2026-03-02T10:00:00 --dev-dialogs --script ${DATA_DIR}/script.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot script in ${LANG} exited ${rc}\nstderr:\n${err}")
  endif()
  string(REGEX MATCHALL "\nscreenshot [^\n]+" _shots "${_script}")
  foreach(_line ${_shots})
    string(REPLACE "\nscreenshot " "" _file "${_line}")
    if(NOT EXISTS ${_file})
      message(FATAL_ERROR "no ${_file} written")
    endif()
    file(READ ${_file} _hex OFFSET 16 LIMIT 8 HEX)
    if(NOT _hex STREQUAL "000002d000000500")
      message(FATAL_ERROR "${_file} is not 720 x 1280 (header ${_hex})")
    endif()
  endforeach()
  return()
endif()

file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${TENFOLD} --headless --data-dir ${DATA_DIR} --lang en --seed 11
                        --start-time 2026-03-02T10:00:00 --dev-dialogs --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dialogs script ${CASE} exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
