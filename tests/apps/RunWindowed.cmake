# Runs the game in a window on SDL's offscreen video driver twice: the first run must write the
# window's place into settings.json, the second must open where the settings say. Arguments: GAME,
# DATA_DIR.
file(REMOVE_RECURSE ${DATA_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/RunGame.cmake)

function(run_windowed)
  run_game(ENV SDL_VIDEODRIVER=offscreen ARGS --frames 20 --data-dir ${DATA_DIR})
  message("${log}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

run_windowed()
expect_in("the first run's log" "${log}" "Window: " "frame cap" "ran 20 frames")
file(READ ${DATA_DIR}/settings.json settings)
string(JSON width GET "${settings}" window width)
string(JSON height GET "${settings}" window height)
if(width GREATER_EQUAL height)
  message(FATAL_ERROR "the window is not portrait: ${width} x ${height}")
endif()
if(NOT EXISTS ${DATA_DIR}/logs/marblemob.log)
  message(FATAL_ERROR "no log file in ${DATA_DIR}/logs")
endif()

file(WRITE ${DATA_DIR}/settings.json
     "{\"version\": 1, \"window\": {\"x\": 10, \"y\": 20, \"width\": 300, \"height\": 533}, \"fps\": 0}")
run_windowed()
expect_in("the second run's log" "${log}" "Window: 300x533" "frame cap off")
