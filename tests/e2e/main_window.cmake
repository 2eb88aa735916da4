# The game in a real window under a virtual X display (Xvfb), played with real clicks (xdotool): the
# window keeps the target frame rate while the player taps the free hour buttons, hires role 2 and
# levels role 1, and closing the window (the close message a window manager sends) saves, so the next
# start shows the same gold, including what was gained just before the close. Skipped when Xvfb or
# xdotool is missing (scripts/install-deps --test installs them). Included by tests/CMakeLists.txt; run with `cmake -P` to perform it.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_package(X11 QUIET)
  if(NOT TENFOLD_WINDOW OR NOT X11_FOUND)
    return()
  endif()
  # The close button a window manager would have.
  add_executable(main_window_close ${CMAKE_CURRENT_LIST_DIR}/main_window_close.cpp)
  target_link_libraries(main_window_close PRIVATE X11::X11)
  tenfold_warnings(main_window_close)
  add_test(NAME e2e.main.window_play_and_close
    COMMAND ${CMAKE_COMMAND} -DTENFOLD=$<TARGET_FILE:tenfold> -DCLOSE=$<TARGET_FILE:main_window_close>
            -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/main_window -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e.main.window_play_and_close PROPERTIES LABELS e2e TIMEOUT 180
    SKIP_REGULAR_EXPRESSION "SKIPPED:" ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  return()
endif()

foreach(_tool Xvfb xdotool)
  find_program(_found_${_tool} ${_tool})
  if(NOT _found_${_tool})
    message("SKIPPED: ${_tool} is not installed")
    return()
  endif()
endforeach()

file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(_game_dir ${DATA_DIR}/game)

# Runs a shell line; its output in OUT_VAR.
function(sh out_var line)
  execute_process(COMMAND sh -c "${line}" OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  string(STRIP "${_out}" _out)
  set(${out_var} "${_out}" PARENT_SCOPE)
  set(${out_var}_RC "${_rc}" PARENT_SCOPE)
endfunction()

# Stops what this test started (by process id) and fails with a message.
function(fail message)
  if(_game_pid)
    sh(_ "kill ${_game_pid} 2>/dev/null")
  endif()
  if(_xvfb_pid)
    sh(_ "kill ${_xvfb_pid} 2>/dev/null")
  endif()
  file(READ ${_game_dir}/tenfold.log _log LIMIT 4000)
  message(FATAL_ERROR "${message}\nlog:\n${_log}")
endfunction()

# A display of its own: Xvfb picks a free number and writes it once it accepts clients.
sh(_xvfb_pid "Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp 3>'${DATA_DIR}/display' >/dev/null 2>&1 & echo $!")
foreach(_i RANGE 100)
  if(EXISTS ${DATA_DIR}/display)
    file(READ ${DATA_DIR}/display _display)
    string(STRIP "${_display}" _display)
    if(_display MATCHES "^[0-9]+$")
      break()
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT _display MATCHES "^[0-9]+$")
  fail("Xvfb did not start")
endif()
set(ENV{DISPLAY} ":${_display}")

sh(_game_pid "'${TENFOLD}' --data-dir '${_game_dir}' --lang en --print-state >'${DATA_DIR}/state.json' 2>'${DATA_DIR}/stderr.txt' & echo $!")
foreach(_i RANGE 200)
  sh(_window "xdotool search --name '^Tenfold$' 2>/dev/null | head -n 1")
  if(_window)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT _window)
  fail("no game window appeared")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2)

# The window opens at 450 x 800 points: canvas units times 0.625.
function(tap x y)
  sh(_ "xdotool mousemove --window ${_window} ${x} ${y} click 1")
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.4)
endfunction()
tap(335 111) # +1 hour
tap(335 111) # +1 hour
tap(373 369) # hire role 2
tap(373 240) # level up role 1
tap(335 140) # +8 hours
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 8)
# Eight more hours of income right before closing: only the close's own save can keep them, as the
# wallet's timed saves happened earlier.
tap(335 140)

# The close button of a window manager: a WM_DELETE_WINDOW message.
sh(_closed "'${CLOSE}' ${_window}")
if(NOT _closed_RC EQUAL 0)
  fail("could not send the close message: ${_closed}")
endif()
foreach(_i RANGE 100)
  sh(_alive "kill -0 ${_game_pid} 2>/dev/null")
  if(NOT _alive_RC EQUAL 0)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(_alive_RC EQUAL 0)
  fail("the game did not end after its window was closed")
endif()
set(_game_pid "")
sh(_ "kill ${_xvfb_pid} 2>/dev/null")
set(_xvfb_pid "")

# The frame rate the window kept, from the frames and the game time of the stop line (target 30).
file(READ ${_game_dir}/tenfold.log _log)
if(NOT _log MATCHES "stopped after ([0-9]+)\\.([0-9]) s of game time, ([0-9]+) frames")
  fail("the log has no stop line with the frame count")
endif()
math(EXPR _tenths "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_2}")
math(EXPR _fps_tenths "${CMAKE_MATCH_3} * 100 / ${_tenths}")
message("window: ${CMAKE_MATCH_3} frames in ${CMAKE_MATCH_1}.${CMAKE_MATCH_2} s")
if(_fps_tenths LESS 250)
  fail("the window ran ${CMAKE_MATCH_3} frames in ${CMAKE_MATCH_1}.${CMAKE_MATCH_2} s, below 25 a second")
endif()

# What the taps did, as the game printed it when the window closed.
file(READ ${DATA_DIR}/state.json _state)
string(JSON _gold GET "${_state}" gold text)
string(JSON _level2 GET "${_state}" roles 1 level)
if(NOT _level2 EQUAL 1)
  fail("the tap on role 2's unlock button did not hire it (level ${_level2})\nstate: ${_state}")
endif()

# The next start, headless, shows the gold the closed window saved.
file(WRITE ${DATA_DIR}/next.txt "wait 0.2\nexpect-text MainView/Header/GoldBar/Gold ${_gold}\nquit\n")
execute_process(COMMAND ${TENFOLD} --headless --data-dir ${_game_dir} --lang en --script ${DATA_DIR}/next.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the next start does not show the saved gold ${_gold}:\n${err}")
endif()
