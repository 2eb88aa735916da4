# End-to-end runs of the role room in the three languages: the real program, headless, on the real
# tables and a fresh data directory. A first run grants card copies of role 1 (16, 24 and 66 of its
# first three cards); the second plays scripts/room_cards.txt: the stars of each card by tier, the
# progress counts, the top-star text, the quality frames and the arrows staying on the only unlocked
# role. Each language's room screenshot stays in its data directory. Included by tests/CMakeLists.txt to
# register the tests; run with `cmake -P` (CASE=<language>) to perform one.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  # The script takes a screenshot, which needs the window backend.
  if(NOT TENFOLD_WINDOW)
    return()
  endif()
  set(_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
  foreach(_lang en zh-Hans zh-Hant)
    add_test(NAME e2e.room.cards.${_lang}
      COMMAND ${CMAKE_COMMAND} -DCASE=${_lang} -DTENFOLD=$<TARGET_FILE:tenfold>
              -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts -DDATA_DIR=${_e2e_dir}/room_${_lang}
              -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(e2e.room.cards.${_lang} PROPERTIES LABELS e2e TIMEOUT 120
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
  return()
endif()

# The language table's "levelMax" text in each language.
if(CASE STREQUAL "en")
  set(_max_stars "Max stars")
elseif(CASE STREQUAL "zh-Hans")
  set(_max_stars "已满星")
elseif(CASE STREQUAL "zh-Hant")
  set(_max_stars "已滿星")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

set(_common --headless --data-dir ${DATA_DIR} --lang ${CASE} --seed 3)
function(run_tenfold)
  execute_process(COMMAND ${TENFOLD} ${_common} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' exited ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
run_tenfold(--start-time 2026-03-01T09:00:00 --run-seconds 1 --grant 1011:16,1012:24,1013:66)
file(READ ${SCRIPTS}/room_cards.txt _script)
string(REPLACE "\${SHOTS}" "${DATA_DIR}" _script "${_script}")
string(REPLACE "\${MAX_STARS}" "${_max_stars}" _script "${_script}")
file(WRITE ${DATA_DIR}/room_cards.txt "${_script}")
# A few seconds later, so no offline panel opens.
run_tenfold(--start-time 2026-03-01T09:00:05 --script ${DATA_DIR}/room_cards.txt)
if(NOT EXISTS ${DATA_DIR}/room.png)
  message(FATAL_ERROR "the room script wrote no screenshot")
endif()
