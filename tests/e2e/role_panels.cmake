# End-to-end runs of the role panels: the real program, headless, on the real tables and a fresh data
# directory, played by the scripts in scripts/role_*.txt. Included by tests/CMakeLists.txt to register
# the tests; run with `cmake -P` (CASE=...) to perform one. Each run leaves its screenshots in its data
# directory (${SHOTS} in the scripts).
#
# fresh_start: role 1 earning and role 2 locked behind its cover; the selector's four steps with the
#   prices and the Max count; hiring role 2 once the gold suffices, with its countdown; a level-up; the
#   talk bubble; the room's arrows skipping locked roles.
# unlock_by_video: a first run hires roles 2 to 5 with granted gold; the second offers role 7 by video,
#   lets the development video play out and sees role 7 join and the offer move to role 9.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  # The scripts take screenshots, which need the window backend.
  if(NOT TENFOLD_WINDOW)
    return()
  endif()
  set(_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  foreach(_case fresh_start unlock_by_video)
    add_test(NAME e2e.role.${_case}
      COMMAND ${CMAKE_COMMAND} -DCASE=${_case} -DTENFOLD=$<TARGET_FILE:tenfold>
              -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -DDATA_DIR=${_e2e_dir}/role_${_case}
              -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(e2e.role.${_case} PROPERTIES LABELS e2e TIMEOUT 180
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
  return()
endif()

set(_common --headless --data-dir ${DATA_DIR} --lang en --seed 3)

# Runs the program; fails the test unless it exits 0.
function(run_tenfold)
  execute_process(COMMAND ${TENFOLD} ${_common} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

# Plays scripts/<name> with its screenshots going to the data directory.
function(run_script name start)
  file(READ ${SCRIPTS}/${name} _script)
  string(REPLACE "\${SHOTS}" "${DATA_DIR}" _script "${_script}")
  file(WRITE ${DATA_DIR}/${name} "${_script}")
  run_tenfold(--start-time ${start} --script ${DATA_DIR}/${name})
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
if(CASE STREQUAL "fresh_start")
  run_script(role_fresh_unlock.txt 2026-03-01T09:00:00)

elseif(CASE STREQUAL "unlock_by_video")
  # 30000 minutes of role 1's 10 gold a second pay for roles 2 to 5 (about 15.4M).
  run_tenfold(--start-time 2026-03-01T09:00:00 --run-seconds 1 --grant 99998:30000
              --buy unlock:2,unlock:3,unlock:4,unlock:5)
  # A few seconds later, so no offline panel opens.
  run_script(role_ad_unlock.txt 2026-03-01T09:00:05)

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
