# Shared by the scripts that run the game in a test: no desktop of the machine reaches them.
#
# run_game([ENV <name=value | --unset=name>...] [TIMEOUT <seconds>] ARGS <argument>...)
#   runs GAME with DISPLAY and WAYLAND_DISPLAY unset and sets `status` (its exit code) and `log` (its
#   output, then its errors) in the caller's scope.
# expect_in(<what> <text> <expected>...)
#   fails, naming <what>, unless <text> holds every <expected>.
function(run_game)
  cmake_parse_arguments(PARSE_ARGV 0 run "" "TIMEOUT" "ENV;ARGS")
  set(timeout)
  if(run_TIMEOUT)
    set(timeout TIMEOUT ${run_TIMEOUT})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${run_ENV} ${GAME} ${run_ARGS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    ${timeout})
  set(status "${result}" PARENT_SCOPE)
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_in what text)
  foreach(expected ${ARGN})
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks \"${expected}\"")
    endif()
  endforeach()
endfunction()
