# Runs the engine demo headless and has it write a screenshot; fails unless it exits 0, the log shows
# the demo built and the ragdoll launched, and the file is a PNG. Arguments: GAME, OUT_DIR.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${GAME} --scene demo --headless --frames 260 --screenshot ${OUT_DIR}/demo.png --data-dir ${OUT_DIR}/data
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(log "${out}${err}")
message("${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the demo exited with ${status}")
endif()
foreach(expected "Demo: 2000 balls" "Demo: ragdoll launched" "screenshot written")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${expected}\"")
  endif()
endforeach()
file(READ ${OUT_DIR}/demo.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "demo.png is not a PNG (${signature})")
endif()
