# Runs the game headless as a player would start it, three times over one data folder; fails unless
# each run exits 0 and its log shows what start-up must do. Arguments: GAME, DATA_DIR, SQLITE3.
#  1. A fresh folder: both tables read, no store record, the first level loaded, the analytics file
#     holding the start-up reports.
#  2. A stored skin record (as the game's own save writes it): read at start-up.
#  3. A damaged record: reported at start-up, and the game still reaches the first level.
file(REMOVE_RECURSE ${DATA_DIR})

function(run_game frames out_log)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            ${GAME} --headless --frames ${frames} --data-dir ${DATA_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(log "${out}${err}")
  message("${log}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}")
  endif()
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

function(expect_in text)
  foreach(expected ${ARGN})
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing \"${expected}\"")
    endif()
  endforeach()
endfunction()

function(store_record text)
  execute_process(
    COMMAND ${SQLITE3} ${DATA_DIR}/prefs.sqlite3
            "INSERT OR REPLACE INTO preferences (key, value) VALUES ('StoreData', '${text}');"
    RESULT_VARIABLE status
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot store the skin record: ${err}")
  endif()
endfunction()

run_game(200 log)
expect_in("${log}" "GameState -> GameStart" "GameState -> LevelStart" "level scene 1 'Level1' loaded"
          "ran 200 frames headless" "ConfigDataMgr: read table BasicConfig"
          "ConfigDataMgr: read table VendingMachine" "StoreDataMgr: no \"StoreData\" record")
string(FIND "${log}" "GameState -> GameStart" start)
string(FIND "${log}" "GameState -> LevelStart" level)
if(NOT start LESS level)
  message(FATAL_ERROR "LevelStart came before GameStart")
endif()
string(FIND "${log}" "[error]" error_at)
if(NOT error_at EQUAL -1)
  message(FATAL_ERROR "a fresh start logged an error")
endif()
set(report ${DATA_DIR}/analytics.jsonl)
if(NOT EXISTS ${report})
  message(FATAL_ERROR "no analytics file at ${report}")
endif()
file(READ ${report} reports)
expect_in("${reports}" "{\"service\":\"game_analytics\",\"event\":\"Game_start\""
          "\"event\":\"progression\",\"fields\":{\"status\":\"start\",\"progression01\":\"1\""
          "{\"service\":\"mobile_analytics\",\"event\":\"LevelStarted\"")

store_record([=[{"Datas":[{"SkinID":3,"State":2},{"SkinID":5,"State":1}],"SelectedSkin":3}]=])
run_game(30 log)
expect_in("${log}" "StoreDataMgr: read \"StoreData\": 2 skins recorded, skin 5 in use")

store_record([=[{"Datas":[{"SkinID":]=])
run_game(200 log)
expect_in("${log}" "[error]" "\"StoreData\"" "level scene 1 'Level1' loaded")
