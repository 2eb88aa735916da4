# End-to-end runs of the outside services through the real program, headless, with --dev-dialogs and
# scripts from tests/e2e/scripts/services_*.txt.
#
# first_start: a fresh data directory gets settings.json with both keys empty; each service without
#   its key warns once, naming the setting; the app-event file records the app open.
# shop_purchase: buying the 3,200-diamond pack through the store's confirmation leaves exactly 3,200
#   more diamonds than cancelling it does (both runs print the state).
# ad_not_ready: with the test switch rewardedReady off, the ad button only shows the tip and no video
#   starts (the screens' gate stops before the ad gate is asked).
# keys_kept_secret: with both keys set, a whole rewarded video is played; neither key appears in the
#   log or the analytics files, and install attribution is on (its file has the video's events).
# broken_settings: a settings file that is not JSON is named in the log, the game runs on the
#   defaults, and the file is left as it was.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  foreach(_case first_start shop_purchase ad_not_ready keys_kept_secret broken_settings)
    tenfold_e2e_test(e2e.services.${_case} CASE ${_case} DATA_DIR services_${_case} DUMMY_SDL
                     DEFINES SCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts)
  endforeach()
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/E2eSupport.cmake)

set(_common --headless --lang en --seed 13 --start-time 2026-03-02T10:00:00 --dev-dialogs)
set(_dev_key "Kq7Wm2Xp9Rz4Tn6Bv8Hc3L")
set(_ad_key "7c4A19eF")

# Runs the game on the data directory DIR; fails the test unless it exits 0. Its stdout lands in OUT_VAR.
function(run_game dir out_var)
  tenfold_e2e_run(WHAT "${CASE}: the game" OUT _out ARGS ${_common} --data-dir ${dir} ${ARGN})
  set(${out_var} "${_out}" PARENT_SCOPE)
endfunction()

function(count_matches text regex out_var)
  string(REGEX MATCHALL "${regex}" _found "${text}")
  list(LENGTH _found _n)
  set(${out_var} ${_n} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})

if(CASE STREQUAL "first_start")
  run_game(${DATA_DIR} out --run-seconds 2)
  file(READ ${DATA_DIR}/settings.json _settings)
  string(JSON _ad_key_set GET "${_settings}" ads appKey)
  string(JSON _dev_key_set GET "${_settings}" attribution devKey)
  if(NOT _ad_key_set STREQUAL "" OR NOT _dev_key_set STREQUAL "")
    message(FATAL_ERROR "the default settings must hold no key:\n${_settings}")
  endif()
  string(JSON _price GET "${_settings}" store prices diamond4)
  if(NOT _price EQUAL 11.99)
    message(FATAL_ERROR "diamond4 should cost 11.99 by default, the file says ${_price}")
  endif()
  file(READ ${DATA_DIR}/tenfold.log _log)
  foreach(_setting ads\\.appKey attribution\\.devKey)
    count_matches("${_log}" "\\[warning\\][^\n]*\"${_setting}\"" _n)
    if(NOT _n EQUAL 1)
      message(FATAL_ERROR "expected one warning naming ${_setting}, found ${_n}:\n${_log}")
    endif()
  endforeach()
  if(NOT _log MATCHES "running in local test mode")
    message(FATAL_ERROR "the ad service should say it runs in its test mode:\n${_log}")
  endif()
  tenfold_e2e_expect_in_file(${DATA_DIR}/analytics_app.jsonl "\"event\":\"app_open\""
                             "no app-open event in analytics_app.jsonl")
  if(EXISTS ${DATA_DIR}/analytics_attribution.jsonl)
    message(FATAL_ERROR "attribution without a developer key must stay off")
  endif()

elseif(CASE STREQUAL "shop_purchase")
  run_game(${DATA_DIR}/cancel cancelled --script ${SCRIPTS}/services_shop_cancel.txt --print-state)
  run_game(${DATA_DIR}/buy bought --script ${SCRIPTS}/services_shop_buy.txt --print-state)
  string(JSON _before GET "${cancelled}" diamond)
  string(JSON _after GET "${bought}" diamond)
  math(EXPR _gained "${_after} - ${_before}")
  if(NOT _gained EQUAL 3200)
    message(FATAL_ERROR "buying diamond4 should give 3200 diamonds more than cancelling, gave ${_gained}")
  endif()

elseif(CASE STREQUAL "ad_not_ready")
  file(MAKE_DIRECTORY ${DATA_DIR})
  file(WRITE ${DATA_DIR}/settings.json "{\"ads\": {\"rewardedReady\": false}}\n")
  run_game(${DATA_DIR} out --script ${SCRIPTS}/services_ad_not_ready.txt)
  file(READ ${DATA_DIR}/analytics_app.jsonl _app)
  if(_app MATCHES "ad_rewarded_begin")
    message(FATAL_ERROR "no video may start while none is ready:\n${_app}")
  endif()

elseif(CASE STREQUAL "keys_kept_secret")
  file(MAKE_DIRECTORY ${DATA_DIR})
  file(WRITE ${DATA_DIR}/settings.json
    "{\"ads\": {\"appKey\": \"${_ad_key}\"}, \"attribution\": {\"devKey\": \"${_dev_key}\"}}\n")
  run_game(${DATA_DIR} out --script ${SCRIPTS}/dialogs_reward.txt)
  foreach(_file tenfold.log analytics_app.jsonl analytics_attribution.jsonl)
    if(NOT EXISTS ${DATA_DIR}/${_file})
      message(FATAL_ERROR "no ${_file} was written")
    endif()
    file(READ ${DATA_DIR}/${_file} _text)
    foreach(_key ${_ad_key} ${_dev_key})
      string(FIND "${_text}" "${_key}" _at)
      if(NOT _at EQUAL -1)
        message(FATAL_ERROR "a key appears in ${_file}")
      endif()
    endforeach()
  endforeach()
  tenfold_e2e_expect_in_file(${DATA_DIR}/analytics_attribution.jsonl
                             "\"event\":\"ad_rewarded_complete_title\",\"values\":{\"\":\"\"}"
                             "attribution should hold the video's completion")
  file(READ ${DATA_DIR}/tenfold.log _log)
  if(_log MATCHES "ads\\.appKey|attribution\\.devKey")
    message(FATAL_ERROR "well-formed keys should raise no warning:\n${_log}")
  endif()

elseif(CASE STREQUAL "broken_settings")
  file(MAKE_DIRECTORY ${DATA_DIR})
  set(_broken "{\"ads\": {\"appKey\": \"${_ad_key}\",")
  file(WRITE ${DATA_DIR}/settings.json "${_broken}")
  run_game(${DATA_DIR} out --run-seconds 2)
  file(READ ${DATA_DIR}/tenfold.log _log)
  if(NOT _log MATCHES "settings\\.json: not valid JSON")
    message(FATAL_ERROR "the broken settings file should be named in the log:\n${_log}")
  endif()
  string(FIND "${_log}" "${_ad_key}" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "the log quotes the broken file's key")
  endif()
  file(READ ${DATA_DIR}/settings.json _after)
  if(NOT _after STREQUAL _broken)
    message(FATAL_ERROR "the broken settings file was changed")
  endif()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
