# Runs the game in a window on SDL's offscreen video driver twice: the first run must write the
# window's place into settings.json, the second must open where the settings say. Arguments: GAME,
# DATA_DIR.
file(REMOVE_RECURSE ${DATA_DIR})

function(run_game out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
            ${GAME} --frames 20 --data-dir ${DATA_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_game(first)
foreach(expected "Window: " "frame cap" "ran 20 frames")
  string(FIND "${first}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the first run's log lacks \"${expected}\"")
  endif()
endforeach()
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
run_game(second)
foreach(expected "Window: 300x533" "frame cap off")
  string(FIND "${second}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the second run's log lacks \"${expected}\"")
  endif()
endforeach()
