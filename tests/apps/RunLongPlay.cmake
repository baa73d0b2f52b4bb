# A short long play: the bot plays LEVELS levels headless in one process with the policies in turn
# (--autoplay mixed) and reports its memory every EVERY levels. Fails unless the game exits 0 (a
# sanitizer report aborts it), plays every level, plays every policy equally often, moves past its first level scene, and its heap in use
# after the last level is within MARGIN_KB of that after the first report.
# Arguments: GAME, DATA_DIR, LEVELS, EVERY, MARGIN_KB.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          ${GAME} --headless --autoplay mixed --levels ${LEVELS} --report-memory ${EVERY}
          --log-level error --data-dir ${DATA_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game exited with ${status}")
endif()
foreach(text "runtime error:" "Sanitizer")
  string(FIND "${out}${err}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a sanitizer report: \"${text}\"")
  endif()
endforeach()

string(REGEX MATCHALL "level [0-9]+ policy [a-z]+ outcome (win|fail)" lines "${out}")
list(LENGTH lines played)
if(NOT played EQUAL LEVELS)
  message(FATAL_ERROR "played ${played} of ${LEVELS} levels")
endif()
math(EXPR each "${LEVELS} / 4")
foreach(policy best worst random idle)
  string(REGEX MATCHALL "policy ${policy} outcome" turns "${out}")
  list(LENGTH turns count)
  if(NOT count EQUAL each)
    message(FATAL_ERROR "policy ${policy} played ${count} levels, not ${each}")
  endif()
endforeach()
# Wins move the game on: the run goes past its first level scene.
string(REGEX MATCHALL "scene [0-9]+\n" scenes "${out}")
list(REMOVE_DUPLICATES scenes)
list(LENGTH scenes distinct)
if(distinct LESS 2)
  message(FATAL_ERROR "the run never left its first level scene")
endif()

string(REGEX MATCHALL "memory levels [0-9]+ rss [0-9]+ kB heap [0-9]+ kB" reports "${out}")
list(LENGTH reports count)
math(EXPR expected "${LEVELS} / ${EVERY}")
if(NOT count EQUAL expected)
  message(FATAL_ERROR "${count} memory reports, not ${expected}")
endif()
list(GET reports 0 first)
list(GET reports -1 last)
string(REGEX REPLACE ".* rss ([0-9]+) kB heap ([0-9]+) kB" "\\1;\\2" first "${first}")
string(REGEX REPLACE ".* rss ([0-9]+) kB heap ([0-9]+) kB" "\\1;\\2" last "${last}")
list(GET first 0 first_rss)
list(GET first 1 first_heap)
list(GET last 1 last_heap)
if(first_rss LESS 1000 OR first_heap LESS 100)
  message(FATAL_ERROR "implausible memory figures: rss ${first_rss} kB, heap ${first_heap} kB")
endif()
math(EXPR growth "${last_heap} - ${first_heap}")
message("heap in use: ${first_heap} kB after ${EVERY} levels, ${last_heap} kB after ${LEVELS} "
        "(${growth} kB; at most ${MARGIN_KB})")
if(growth GREATER MARGIN_KB)
  message(FATAL_ERROR "the heap grew by ${growth} kB between level ${EVERY} and ${LEVELS}")
endif()
