# The game's screenshot option at its edges, headless: a run of one frame ends and writes its PNG, and
# a screenshot that cannot be written makes the run fail. Arguments: GAME, OUT_DIR.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/RunGame.cmake)
macro(shoot shot)
  run_game(ENV --unset=SDL_VIDEODRIVER TIMEOUT 60
           ARGS --headless --frames 1 --screenshot ${shot} --data-dir ${OUT_DIR}/data)
endmacro()

shoot(${OUT_DIR}/one.png)
message("${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--frames 1 --screenshot exited with ${status}")
endif()
expect_in("the log" "${log}" "ran 1 frames headless")
file(READ ${OUT_DIR}/one.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "one.png is not a PNG (${signature})")
endif()

shoot(${OUT_DIR}/no-such-folder/shot.png)
message("${log}")
if(status EQUAL 0)
  message(FATAL_ERROR "a screenshot that cannot be written still exited 0")
endif()
expect_in("the log" "${log}" "was not written")
