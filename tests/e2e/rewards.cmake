# End-to-end runs of the reward side: boxes, titles, the fan ranking and the daily tasks, the real
# program on the real tables through the real main screen, played by scripts/rewards_*.txt, with
# --print-state read after the runs. Included by tests/CMakeLists.txt to register the tests; run with
# `cmake -P` (CASE=...) to perform one.
#
# boxes: a held box and bought ones open and list their items; a box short of diamonds opens nothing;
#   the same seed gives the same boxes on a second data directory.
# title: eight hours of income earn the third title: header, reward dialog, saved title, analytics.
# ranking: one level more passes the last rival; its reward is claimed once.
# tasks: a done task is claimed once; the clock moved back resets nothing; the next day resets it.
# screenshots: each reward panel renders in all three languages at the design size.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_cases boxes title ranking tasks)
  if(TENFOLD_WINDOW)
    list(APPEND _cases screenshots)
  endif()
  foreach(_case ${_cases})
    tenfold_e2e_test(e2e.rewards.${_case} CASE ${_case} DATA_DIR rewards_${_case} DUMMY_SDL
                     DEFINES SCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

# Runs the program on DIR (the case's data directory when not given) and returns its printed state.
function(run_rewards out_state)
  cmake_parse_arguments(R "" "DIR" "ARGS" ${ARGN})
  if(NOT R_DIR)
    set(R_DIR ${DATA_DIR})
  endif()
  tenfold_e2e_run(STATE _state ARGS --headless --data-dir ${R_DIR} --lang en --seed 5 ${R_ARGS} --print-state)
  set(${out_state} "${_state}" PARENT_SCOPE)
endfunction()

function(expect_json state value what)
  string(JSON _actual GET "${state}" ${ARGN})
  if(NOT "${_actual}" STREQUAL "${value}")
    message(FATAL_ERROR "${what}: expected ${value}, got ${_actual}\nstate: ${state}")
  endif()
endfunction()

# Whether task `index` (0-based, table order) is complete and claimed, as "complete/claimed".
function(task_state out state index)
  string(JSON _complete GET "${state}" tasks list ${index} complete)
  string(JSON _claimed GET "${state}" tasks list ${index} claimed)
  set(${out} "${_complete}/${_claimed}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})

if(CASE STREQUAL "boxes")
  # One small box held and 2,000 diamonds; the script opens it, buys a small and a royal box and is
  # refused a second royal one. Played twice on fresh folders with the same seed.
  set(_states)
  foreach(_run first second)
    set(_dir ${DATA_DIR}/${_run})
    file(MAKE_DIRECTORY ${_dir})
    run_rewards(_ DIR ${_dir} ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 --grant 1:1,99999:2000)
    run_rewards(_s DIR ${_dir} ARGS --start-time 2026-03-01T09:00:10 --script ${SCRIPTS}/rewards_boxes.txt)
    expect_json("${_s}" 0 "small boxes held after opening the held one" boxes 1 held)
    expect_json("${_s}" 2 "small box draws counted (held and bought alike)" boxes 1 pledgeCount)
    expect_json("${_s}" 1 "royal box draws counted (the refused one is not)" boxes 4 pledgeCount)
    string(JSON _diamond GET "${_s}" diamond)
    # 2,000 − 60 − 1,200 plus what the boxes and titles gave: less than a second royal box costs.
    if(_diamond LESS 740 OR NOT _diamond LESS 1200)
      message(FATAL_ERROR "diamonds after paying 1,260: ${_diamond}\nstate: ${_s}")
    endif()
    string(JSON _items GET "${_s}" items)
    list(APPEND _states "${_items} ${_diamond}")
  endforeach()
  list(GET _states 0 _a)
  list(GET _states 1 _b)
  if(NOT _a STREQUAL _b)
    message(FATAL_ERROR "the same seed opened different boxes:\n${_a}\n${_b}")
  endif()

elseif(CASE STREQUAL "title")
  run_rewards(_s ARGS --start-time 2026-03-01T09:00:00 --script ${SCRIPTS}/rewards_title.txt)
  expect_json("${_s}" 3 "title after eight hours of income" title)
  tenfold_e2e_expect_in_file(${DATA_DIR}/analytics_app.jsonl "\"title_2\"" "the second title is not logged")
  tenfold_e2e_expect_in_file(${DATA_DIR}/analytics_app.jsonl "\"title_3\"" "the third title is not logged")
  # The title is saved: the next start shows it and has nothing more to pay.
  run_rewards(_next ARGS --start-time 2026-03-01T09:01:00 --run-seconds 8)
  expect_json("${_next}" 3 "title after a restart" title)

elseif(CASE STREQUAL "ranking")
  # Role 1 bought up to level 12: 12 fans, as many as the last rival.
  run_rewards(_first ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 --grant 99998:600
                          --buy level:1:10,level:1:1)
  expect_json("${_first}" 51 "place with as many fans as the last rival" ranking place)
  run_rewards(_s ARGS --start-time 2026-03-01T09:00:10 --script ${SCRIPTS}/rewards_ranking.txt)
  expect_json("${_s}" 50 "place after passing the last rival" ranking place)
  expect_json("${_s}" "[ 50 ]" "claimed rivals" ranking claimed)
  expect_json("${_s}" 1 "small boxes from the rival's reward" items 1)
  # A restart keeps the claim: the rival is passed again and nothing is left to claim.
  run_rewards(_next ARGS --start-time 2026-03-01T09:01:00 --run-seconds 1)
  expect_json("${_next}" "[ 50 ]" "claimed rivals after a restart" ranking claimed)
  expect_json("${_next}" "[ 50 ]" "passed rivals after a restart" ranking passed)

elseif(CASE STREQUAL "tasks")
  # 6 minutes of income and the second title's reward: about 12,000 gold, tasks 1 to 3 done.
  run_rewards(_s ARGS --start-time 2026-03-01T09:00:00 --run-seconds 0 --grant 99998:6)
  task_state(_t "${_s}" 0)
  if(NOT _t STREQUAL "ON/OFF")
    message(FATAL_ERROR "task 1 should be done and unclaimed, got ${_t}")
  endif()
  run_rewards(_s ARGS --start-time 2026-03-01T09:00:10 --script ${SCRIPTS}/rewards_tasks.txt)
  # Claimed today, kept with the clock moved back a day and again on its return: no second reset today.
  foreach(_when 2026-03-01T09:00:10 2026-02-28T09:00:00 2026-03-01T18:00:00)
    if(NOT _when STREQUAL "2026-03-01T09:00:10")
      run_rewards(_s ARGS --start-time ${_when} --run-seconds 1)
    endif()
    task_state(_t "${_s}" 0)
    if(NOT _t STREQUAL "ON/ON")
      message(FATAL_ERROR "task 1 should stay claimed at ${_when}, got ${_t}")
    endif()
  endforeach()
  # The next day starts every task over.
  run_rewards(_s ARGS --start-time 2026-03-02T09:00:00 --run-seconds 1)
  foreach(_i 0 1 2 3)
    task_state(_t "${_s}" ${_i})
    if(NOT _t STREQUAL "OFF/OFF")
      message(FATAL_ERROR "task ${_i} should be open on the next day, got ${_t}")
    endif()
  endforeach()

elseif(CASE STREQUAL "screenshots")
  foreach(_lang en zh-Hans zh-Hant)
    set(_dir ${DATA_DIR}/${_lang})
    file(MAKE_DIRECTORY ${_dir})
    # A small box held, some levels and a day's gold, so every panel has something in each state.
    tenfold_e2e_run(WHAT "the ${_lang} first run"
                    ARGS --headless --data-dir ${_dir} --lang ${_lang} --seed 3 --start-time 2026-03-01T09:00:00
                         --run-seconds 0 --grant 1:1,99998:3)
    file(READ ${SCRIPTS}/rewards_screenshots.txt _script)
    string(REPLACE "\${DIR}" "${_dir}" _script "${_script}")
    file(WRITE ${_dir}/shots.txt "${_script}")
    tenfold_e2e_run(WHAT "the ${_lang} screenshot script" ERR err
                    ARGS --headless --data-dir ${_dir} --lang ${_lang} --seed 3 --start-time 2026-03-01T09:00:10
                         --script ${_dir}/shots.txt)
    foreach(_shot box box_result rank task main)
      tenfold_e2e_expect_design_png(${_dir}/${_shot}.png "${_lang} screenshot ${_shot}.png" "\nstderr:\n${err}")
    endforeach()
  endforeach()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
