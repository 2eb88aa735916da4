# End-to-end runs of the common dialogs: the real program, headless, with the developer panel that
# opens each dialog (--dev-dialogs) and a script that presses their buttons (tests/e2e/scripts/
# dialogs_*.txt, one case each). Every case starts from a fresh data directory and must exit 0.
# screenshots_<lang>: every dialog, the ad video and the shop photographed in that language; each
# PNG must be written at the 720 x 1280 design size (they are for looking at: build/.../e2e/).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(_case tip confirm reward reward_closed_early)
    tenfold_e2e_test(e2e.dialogs.${_case} CASE ${_case} DATA_DIR dialogs_${_case} DUMMY_SDL
                     DEFINES SCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/dialogs_${_case}.txt)
  endforeach()
  if(TENFOLD_WINDOW)
    foreach(_lang en zh-Hans zh-Hant)
      tenfold_e2e_test(e2e.dialogs.screenshots_${_lang} CASE screenshots DATA_DIR dialogs_screenshots_${_lang} DUMMY_SDL
                       DEFINES LANG=${_lang} SCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/dialogs_screenshots.txt)
    endforeach()
  endif()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

if(CASE STREQUAL "screenshots")
  file(REMOVE_RECURSE ${DATA_DIR})
  file(MAKE_DIRECTORY ${DATA_DIR}/shots)
  file(READ ${SCRIPT} _script)
  string(REPLACE "\${SHOTS}" "${DATA_DIR}/shots" _script "${_script}")
  file(WRITE ${DATA_DIR}/script.txt "${_script}")
  tenfold_e2e_run(WHAT "the screenshot script in ${LANG}"
                  ARGS --headless --data-dir ${DATA_DIR} --lang ${LANG} --seed 11 --start-time 2026-03-02T10:00:00
                       --dev-dialogs --script ${DATA_DIR}/script.txt)
  string(REGEX MATCHALL "\nscreenshot [^\n]+" _shots "${_script}")
  foreach(_line ${_shots})
    string(REPLACE "\nscreenshot " "" _file "${_line}")
    tenfold_e2e_expect_design_png(${_file} ${_file})
  endforeach()
  return()
endif()

file(REMOVE_RECURSE ${DATA_DIR})
tenfold_e2e_run(WHAT "dialogs script ${CASE}"
                ARGS --headless --data-dir ${DATA_DIR} --lang en --seed 11 --start-time 2026-03-02T10:00:00
                     --dev-dialogs --script ${SCRIPT})
