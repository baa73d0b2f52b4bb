# Record and replay: the bot plays LEVELS levels with the policies in turn (a lost level is played
# again) and records them; the recording must replay to the same state hash every second, and a
# recording with one hash changed must fail, naming that second.
# Arguments: GAME, DATA_DIR, LEVELS.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(rec ${DATA_DIR}/recording)
function(run_game)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${GAME} --headless
            --log-level error ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(status ${status} PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

run_game(--autoplay mixed --levels ${LEVELS} --record ${rec} --data-dir ${DATA_DIR}/record)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "recording: the game exited with ${status}")
endif()
string(FIND "${out}" "outcome fail" lost)
if(lost EQUAL -1)
  message(FATAL_ERROR "the recorded run lost no level: nothing was played again")
endif()

run_game(--replay ${rec} --data-dir ${DATA_DIR}/replay)
message("${out}")
if(NOT status EQUAL 0 OR NOT out MATCHES "replay: all [0-9]+ seconds match the recording")
  message(FATAL_ERROR "the recording did not replay to its own state hashes (exit ${status})")
endif()

# Second 5's hash changed by one digit.
file(READ ${rec}.hashes hashes)
string(REGEX MATCH "\n5 [0-9a-f]+" line "${hashes}")
if(line STREQUAL "")
  message(FATAL_ERROR "no hash for second 5 in the recording")
endif()
string(REGEX REPLACE "[0-9a-f]$" "" cut "${line}")
string(REGEX MATCH "[0-9a-f]$" digit "${line}")
if(digit STREQUAL "0")
  set(other "1")
else()
  set(other "0")
endif()
string(REPLACE "${line}" "${cut}${other}" tampered "${hashes}")
file(COPY_FILE ${rec} ${rec}-tampered)
file(WRITE ${rec}-tampered.hashes "${tampered}")
run_game(--replay ${rec}-tampered --data-dir ${DATA_DIR}/tampered)
message("${out}")
if(status EQUAL 0 OR NOT out MATCHES "replay: second 5 differs from the recording")
  message(FATAL_ERROR "a tampered recording was not caught at second 5 (exit ${status})")
endif()
