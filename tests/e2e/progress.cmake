# End-to-end runs of the progression loop: the real program, headless, on the real tables, played through
# the real main screen by the scripts under scripts/progress_*.txt, with --print-state read after each.
# Included by tests/CMakeLists.txt to register the tests; run with `cmake -P` (CASE=...) to perform one.
#
# invest: a first run earns 60,000 gold (granted minutes of income); the second signs sponsor 1 (role 1's
#   income ×2, seen on the statistics panel) and then signs all it can in order (2, 3 and 4).
# milestone: role 1 levels from 1 by ten across its milestone at 10: the banner shows the bonus, the
#   showdowns panel counts it and the state reports the last reached milestone.
# tour / tour_kept: a save with the lifetime gold for a tour (written by progress_seed_save); the tour is
#   set off plainly, or keeping the levels after the development video plays out: gold and sponsors
#   cleared, the roles back to their start or not, renown and multiplier shown and applied to income, the
#   rest counting, and a second tour refused until the rest is skipped by video.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_executable(progress_seed_save ${CMAKE_CURRENT_LIST_DIR}/progress_seed_save.cpp)
  target_link_libraries(progress_seed_save PRIVATE tenfold_engine)
  tenfold_warnings(progress_seed_save)
  foreach(_case invest milestone tour tour_kept)
    tenfold_e2e_test(e2e.progress.${_case} CASE ${_case} DATA_DIR progress_${_case} DUMMY_SDL
                     DEFINES SCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts SEED=$<TARGET_FILE:progress_seed_save>)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

set(_common --headless --data-dir ${DATA_DIR} --lang en --seed 7)

function(run_progress)
  cmake_parse_arguments(R "" "STATE" "ARGS" ${ARGN})
  tenfold_e2e_run(STATE _state ARGS ${_common} ${R_ARGS} --print-state)
  set(${R_STATE} "${_state}" PARENT_SCOPE)
endfunction()

# The value at the path after `expected` ("null" checks for a JSON null).
function(expect_json state expected)
  if(expected STREQUAL "null")
    string(JSON _type TYPE "${state}" ${ARGN})
    if(NOT _type STREQUAL "NULL")
      message(FATAL_ERROR "state ${ARGN} is of type ${_type}, expected null")
    endif()
    return()
  endif()
  string(JSON _value GET "${state}" ${ARGN})
  if(NOT "${_value}" STREQUAL "${expected}")
    message(FATAL_ERROR "state ${ARGN} is '${_value}', expected '${expected}'")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})

if(CASE STREQUAL "invest")
  # 100 minutes of role 1's 10 gold a second.
  run_progress(ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 --grant 99998:100 STATE _s)
  run_progress(ARGS --start-time 2026-03-01T09:00:01 --script ${SCRIPTS}/progress_invest.txt STATE _s)
  expect_json("${_s}" 4 invest count)
  expect_json("${_s}" "[ 1, 2, 3, 4 ]" invest ids)

elseif(CASE STREQUAL "milestone")
  run_progress(ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 --grant 99998:100 STATE _s)
  run_progress(ARGS --start-time 2026-03-01T09:00:01 --script ${SCRIPTS}/progress_milestone.txt STATE _s)
  expect_json("${_s}" 11 roles 0 level)
  expect_json("${_s}" 10 roles 0 lastBattleLevel)
  expect_json("${_s}" null roles 1 lastBattleLevel)
  expect_json("${_s}" 1 battle complete)

elseif(CASE STREQUAL "tour" OR CASE STREQUAL "tour_kept")
  # A first start makes the save; then lifetime gold of 5 × 10^30 (inside a tour bracket), gold to spend
  # and role 1 at level 60 with its milestones up to 50 reached.
  run_progress(ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 STATE _s)
  execute_process(COMMAND ${SEED} ${DATA_DIR}/tenfold.db save_key_total_gold=double:5 save_key_total_goldUnit=int:10
                          save_key_gold=double:5 save_key_goldUnit=int:10 role_1=int:60
                  RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "seeding the save failed (${_rc})")
  endif()
  run_progress(ARGS --start-time 2026-03-01T09:00:01 --script ${SCRIPTS}/progress_${CASE}.txt STATE _s)
  expect_json("${_s}" 1 jitian count)
  expect_json("${_s}" 0 invest count)
  # The wallet was cleared: what it holds now is what the roles earned since, far below a million.
  string(JSON _unit GET "${_s}" gold unit)
  if(_unit GREATER 1)
    message(FATAL_ERROR "gold unit is ${_unit} after the tour; the wallet was not cleared")
  endif()
  string(JSON _cooldown GET "${_s}" jitian cooldownSeconds)
  if(_cooldown LESS 10700 OR _cooldown GREATER 10800)
    message(FATAL_ERROR "the rest has ${_cooldown} s left, expected about 10800")
  endif()
  string(JSON _sl GET "${_s}" jitian sl num)
  if(NOT _sl GREATER 0)
    message(FATAL_ERROR "renown is ${_sl} after the tour")
  endif()
  if(CASE STREQUAL "tour")
    expect_json("${_s}" 1 roles 0 level)
    expect_json("${_s}" null roles 0 lastBattleLevel)
  else()
    expect_json("${_s}" 60 roles 0 level)
    expect_json("${_s}" 50 roles 0 lastBattleLevel)
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
