# End-to-end runs of the main screen: the real program on the real tables, headless, played by the
# scripts under scripts/main_*.txt, with --print-state read after a run where the wallet matters.
# Included by tests/CMakeLists.txt to register the tests; run with `cmake -P` (CASE=...) to perform one.
#
# fresh_start: a first start's labels, role panels, statistics and time buttons; role 1 keeps earning.
# name: an empty name is refused with the tip, a name is saved; the next start still shows it.
# offline_collect / offline_double: a first run saves and quits; the second starts an hour later and
#   collects the offline gold once, or twice through the rewarded video.
# double_gold: the double-gold offer's video adds three hours and the label counts them down.
# screenshots: the main screen and each small panel render in all three languages at the design size.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_cases fresh_start name offline_collect offline_double double_gold)
  if(TENFOLD_WINDOW)
    list(APPEND _cases screenshots)
  endif()
  foreach(_case ${_cases})
    tenfold_e2e_test(e2e.main.${_case} CASE ${_case} DATA_DIR main_${_case} DUMMY_SDL
                     DEFINES SCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

set(_common --headless --data-dir ${DATA_DIR} --lang en --seed 5)

# Runs the program; fails the test unless it exits 0. With PRINT_STATE the JSON state lands in STATE.
function(run_main)
  cmake_parse_arguments(R "PRINT_STATE" "STATE" "ARGS" ${ARGN})
  if(R_PRINT_STATE)
    tenfold_e2e_run(STATE _state ARGS ${_common} ${R_ARGS} --print-state)
    set(${R_STATE} "${_state}" PARENT_SCOPE)
  else()
    tenfold_e2e_run(ARGS ${_common} ${R_ARGS})
  endif()
endfunction()

# The wallet's gold in whole units from the state's display text (exact below a million: "36,040").
function(state_gold out_var state)
  string(JSON _text GET "${state}" gold text)
  string(REPLACE "," "" _digits "${_text}")
  if(NOT _digits MATCHES "^[0-9]+$")
    message(FATAL_ERROR "gold '${_text}' is not a whole amount below a million")
  endif()
  set(${out_var} ${_digits} PARENT_SCOPE)
endfunction()

function(expect_range what value low high)
  if(value LESS low OR value GREATER high)
    message(FATAL_ERROR "${what} is ${value}, expected ${low} to ${high}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})

if(CASE STREQUAL "fresh_start")
  run_main(ARGS --start-time 2026-03-01T09:00:00 --script ${SCRIPTS}/main_fresh_start.txt PRINT_STATE STATE _s)
  # 324,000 from the time buttons, then 10 gold a second for the last five seconds or so.
  state_gold(_gold "${_s}")
  expect_range("gold after the time buttons and five seconds" ${_gold} 324040 324070)
  string(JSON _level1 GET "${_s}" roles 0 level)
  string(JSON _level2 GET "${_s}" roles 1 level)
  if(NOT _level1 EQUAL 1 OR NOT _level2 EQUAL 0)
    message(FATAL_ERROR "role 1 should stay at level 1 and role 2 locked, got ${_level1} and ${_level2}")
  endif()

elseif(CASE STREQUAL "name")
  run_main(ARGS --start-time 2026-03-01T09:00:00 --script ${SCRIPTS}/main_name.txt)
  run_main(ARGS --start-time 2026-03-01T09:01:00 --script ${SCRIPTS}/main_name_kept.txt)

elseif(CASE STREQUAL "offline_collect" OR CASE STREQUAL "offline_double")
  # The first run's quit saves the login time at 09:00:05; the second starts exactly an hour later.
  run_main(ARGS --start-time 2026-03-01T09:00:00 --run-seconds 5 PRINT_STATE STATE _first)
  state_gold(_before "${_first}")
  run_main(ARGS --start-time 2026-03-01T10:00:05 --script ${SCRIPTS}/main_${CASE}.txt PRINT_STATE STATE _second)
  state_gold(_after "${_second}")
  string(JSON _waiting TYPE "${_second}" offlineGold)
  if(NOT _waiting STREQUAL "NULL")
    message(FATAL_ERROR "the offline gold is still waiting after it was collected:\n${_second}")
  endif()
  math(EXPR _gained "${_after} - ${_before}")
  if(CASE STREQUAL "offline_collect")
    # Collected before role 1's first payout of the run: exactly the offline gold.
    expect_range("gold collected once" ${_gained} 36000 36000)
  else()
    # Twice the offline gold, plus 10 gold a second while the video played.
    expect_range("gold collected twice" ${_gained} 72000 72100)
  endif()

elseif(CASE STREQUAL "double_gold")
  run_main(ARGS --start-time 2026-03-01T09:00:00 --script ${SCRIPTS}/main_double_gold.txt PRINT_STATE STATE _s)
  string(JSON _left GET "${_s}" doubleGoldSeconds)
  string(REGEX REPLACE "\\..*$" "" _left "${_left}")
  expect_range("double-gold seconds left" ${_left} 10794 10797)

elseif(CASE STREQUAL "screenshots")
  # One script per language opens each panel in turn and photographs it.
  foreach(_lang en zh-Hans zh-Hant)
    set(_dir ${DATA_DIR}/${_lang})
    file(MAKE_DIRECTORY ${_dir})
    file(READ ${SCRIPTS}/main_screenshots.txt _script)
    string(REPLACE "\${DIR}" "${_dir}" _script "${_script}")
    file(WRITE ${_dir}/shots.txt "${_script}")
    tenfold_e2e_run(WHAT "the ${_lang} screenshot script" ERR err
                    ARGS --headless --data-dir ${_dir} --lang ${_lang} --seed 5 --start-time 2026-03-01T09:00:00
                         --script ${_dir}/shots.txt)
    foreach(_shot main info name double)
      tenfold_e2e_expect_design_png(${_dir}/${_shot}.png "${_lang} screenshot ${_shot}.png" "\nstderr:\n${err}")
    endforeach()
  endforeach()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
