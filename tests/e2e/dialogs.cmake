# End-to-end runs of the common dialogs: the real program, headless, with the developer panel that
# opens each dialog (--dev-dialogs) and a script that presses their buttons (tests/e2e/scripts/
# dialogs_*.txt, one case each). Every case starts from a fresh data directory and must exit 0.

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
  return()
endif()

file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${TENFOLD} --headless --data-dir ${DATA_DIR} --lang en --seed 11
                        --start-time 2026-03-02T10:00:00 --dev-dialogs --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dialogs script ${CASE} exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
