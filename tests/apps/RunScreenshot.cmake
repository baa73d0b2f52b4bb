# The game's screenshot option at its edges, headless: a run of one frame ends and writes its PNG, and
# a screenshot that cannot be written makes the run fail. Arguments: GAME, OUT_DIR.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
function(run_game status_var log_var shot)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            ${GAME} --headless --frames 1 --screenshot ${shot} --data-dir ${OUT_DIR}/data
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  set(${status_var} "${status}" PARENT_SCOPE)
  set(${log_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_game(status log ${OUT_DIR}/one.png)
message("${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--frames 1 --screenshot exited with ${status}")
endif()
string(FIND "${log}" "ran 1 frames headless" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the log lacks \"ran 1 frames headless\"")
endif()
file(READ ${OUT_DIR}/one.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "one.png is not a PNG (${signature})")
endif()

run_game(status log ${OUT_DIR}/no-such-folder/shot.png)
message("${log}")
if(status EQUAL 0)
  message(FATAL_ERROR "a screenshot that cannot be written still exited 0")
endif()
string(FIND "${log}" "was not written" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the log lacks \"was not written\"")
endif()
