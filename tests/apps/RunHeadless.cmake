# Runs the game headless for a number of frames; fails unless it exits 0 and its log shows the
# start-up reaching the first level. Arguments: GAME, DATA_DIR.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          ${GAME} --headless --frames 200 --data-dir ${DATA_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(log "${out}${err}")
message("${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game exited with ${status}")
endif()
foreach(expected "GameState -> GameStart" "GameState -> LevelStart" "level scene 1 'Level1' loaded"
                 "ran 200 frames headless")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${expected}\"")
  endif()
endforeach()
string(FIND "${log}" "GameState -> GameStart" start)
string(FIND "${log}" "GameState -> LevelStart" level)
if(NOT start LESS level)
  message(FATAL_ERROR "LevelStart came before GameStart")
endif()
