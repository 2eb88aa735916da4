# End-to-end runs of the economy: the real program on the real tables, twice on one data directory,
# with --start-time moving the clock between the runs and --print-state reporting after each. Included
# by tests/CMakeLists.txt to register the tests; run with `cmake -P` (CASE=...) to perform one.
#
# offline_between_runs: run 1 plays 60 s from 09:00, grants gold minutes and buys role 2; run 2 starts
# at 10:01, an hour after run 1's final flush. Run 2 must report 3600 s away, offline gold of 3600 s of
# its income per second (waiting, not yet in the wallet), the gold run 1 flushed plus at most one second
# of income, and run 1's purchases.
# Bad --buy and --grant specs exit 2 with one line (the bad-option check of headless.cmake).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  tenfold_e2e_test(e2e.economy.offline_gold_between_runs CASE offline_between_runs DATA_DIR economy_two_runs)
  tenfold_e2e_bad_options(e2e.economy.bad_spec bad_spec_
    "buy_role_out_of_range|--buy|unlock:11"
    "buy_unknown_step|--buy|level:1:5"
    "buy_unknown_kind|--buy|sell:1"
    "buy_empty_entry|--buy|unlock:1,,unlock:2"
    "grant_item_zero|--grant|0:5"
    "grant_no_count|--grant|101"
    "grant_count_not_a_number|--grant|101:many")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

# A big number {"num", "unit"} as an integer count of millionths (values up to about 10^12). The
# mantissa may be written with an exponent ("2.5e-05").
function(big_to_micro out_var json)
  string(JSON _num GET "${json}" num)
  string(JSON _unit GET "${json}" unit)
  if(NOT _num MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?([eE]([-+]?[0-9]+))?$")
    message(FATAL_ERROR "mantissa '${_num}' is not a number")
  endif()
  set(_sign "${CMAKE_MATCH_1}")
  set(_digits "${CMAKE_MATCH_2}${CMAKE_MATCH_4}")
  string(LENGTH "${CMAKE_MATCH_4}" _decimals)
  set(_exp 0)
  if(CMAKE_MATCH_6)
    set(_exp "${CMAKE_MATCH_6}")
  endif()
  # value = digits × 10^(exp − decimals); in millionths, times 1000 per unit.
  math(EXPR _shift "${_exp} - ${_decimals} + 6 + 3 * ${_unit}")
  if(_shift GREATER_EQUAL 0)
    string(REPEAT "0" ${_shift} _zeros)
    string(APPEND _digits "${_zeros}")
  else()
    math(EXPR _cut "0 - ${_shift}")
    string(LENGTH "${_digits}" _len)
    if(_cut GREATER_EQUAL _len)
      set(_digits 0)
    else()
      math(EXPR _keep "${_len} - ${_cut}")
      string(SUBSTRING "${_digits}" 0 ${_keep} _digits)
    endif()
  endif()
  string(REGEX REPLACE "^0+([0-9])" "\\1" _digits "${_digits}")
  set(${out_var} "${_sign}${_digits}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "offline_between_runs")
  file(REMOVE_RECURSE ${DATA_DIR})
  set(_common --headless --data-dir ${DATA_DIR} --seed 7 --print-state)

  tenfold_e2e_run(STATE first ERR err1 ARGS ${_common} --start-time 2026-03-01T09:00:00 --run-seconds 60
                  --grant 99998:600 --buy unlock:2,level:1:10)
  if(NOT err1 MATCHES "granted 99998:600" OR NOT err1 MATCHES "(bought|refused) unlock:2")
    message(FATAL_ERROR "run 1 did not report its grant and purchases:\n${err1}")
  endif()
  string(JSON _offline1 TYPE "${first}" offlineGold)
  if(NOT _offline1 STREQUAL "NULL")
    message(FATAL_ERROR "a fresh install has no offline gold:\n${first}")
  endif()

  tenfold_e2e_run(STATE second ERR err2 ARGS ${_common} --start-time 2026-03-01T10:01:00 --run-seconds 1)
  string(JSON _seconds GET "${second}" offlineSeconds)
  if(NOT _seconds EQUAL 3600)
    message(FATAL_ERROR "run 2 should be 3600 s after run 1's final flush, reports ${_seconds}\n${second}")
  endif()
  string(JSON _offline_type TYPE "${second}" offlineGold)
  if(NOT _offline_type STREQUAL "OBJECT")
    message(FATAL_ERROR "run 2 reports no offline gold after an hour away:\n${second}")
  endif()
  string(JSON _offline GET "${second}" offlineGold)
  string(JSON _income GET "${second}" incomePerSecond)
  big_to_micro(_offline_u "${_offline}")
  big_to_micro(_income_u "${_income}")
  math(EXPR _expected "${_income_u} * 3600")
  math(EXPR _diff "${_offline_u} - ${_expected}")
  if(_diff LESS 0)
    math(EXPR _diff "0 - ${_diff}")
  endif()
  math(EXPR _tolerance "${_expected} / 100000 + 3600")
  if(_diff GREATER _tolerance)
    message(FATAL_ERROR "offline gold ${_offline} is not 3600 s of income ${_income}\n${second}")
  endif()

  # The wallet holds what run 1 flushed (the offline gold waits to be collected) plus run 2's second.
  string(JSON _gold1 GET "${first}" gold)
  string(JSON _gold2 GET "${second}" gold)
  big_to_micro(_gold1_u "${_gold1}")
  big_to_micro(_gold2_u "${_gold2}")
  math(EXPR _earned "${_gold2_u} - ${_gold1_u}")
  math(EXPR _limit "${_income_u} + ${_income_u} / 1000 + 1")
  if(_earned LESS 0 OR _earned GREATER _limit)
    message(FATAL_ERROR "run 2's gold ${_gold2} is not run 1's ${_gold1} plus at most 1 s of income ${_income}")
  endif()

  foreach(_role 0 1)
    string(JSON _level1 GET "${first}" roles ${_role} level)
    string(JSON _level2 GET "${second}" roles ${_role} level)
    if(NOT _level1 EQUAL _level2)
      math(EXPR _type "${_role} + 1")
      message(FATAL_ERROR "role ${_type} was at level ${_level1} after run 1 and ${_level2} in run 2")
    endif()
  endforeach()
  if(err1 MATCHES "bought ")
    string(JSON _total1 GET "${first}" totalGold)
    big_to_micro(_total1_u "${_total1}")
    if(NOT _total1_u GREATER _gold1_u)
      message(FATAL_ERROR "run 1 spent gold, so its lifetime total ${_total1} must exceed its gold ${_gold1}")
    endif()
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
