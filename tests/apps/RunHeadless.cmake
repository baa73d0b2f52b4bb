# Runs the game headless as a player would start it, three times over one data folder; fails unless
# each run exits 0 and its log shows what start-up must do. Arguments: GAME, DATA_DIR, SQLITE3.
#  1. A fresh folder: both tables read, no store record, the first level loaded, the analytics file
#     holding the start-up reports.
#  2. A stored skin record (as the game's own save writes it): read at start-up.
#  3. A damaged record: reported at start-up, and the game still reaches the first level.
file(REMOVE_RECURSE ${DATA_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/RunGame.cmake)

function(run_frames frames)
  run_game(ENV --unset=SDL_VIDEODRIVER ARGS --headless --frames ${frames} --data-dir ${DATA_DIR})
  message("${log}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game exited with ${status}")
  endif()
  set(log "${log}" PARENT_SCOPE)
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

run_frames(200)
expect_in("the log" "${log}" "GameState -> GameStart" "GameState -> LevelStart" "level scene 1 'Level1' loaded"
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
expect_in("the analytics file" "${reports}" "{\"service\":\"game_analytics\",\"event\":\"Game_start\""
          "\"event\":\"progression\",\"fields\":{\"status\":\"start\",\"progression01\":\"1\""
          "{\"service\":\"mobile_analytics\",\"event\":\"LevelStarted\"")

store_record([=[{"Datas":[{"SkinID":3,"State":2},{"SkinID":5,"State":1}],"SelectedSkin":3}]=])
run_frames(30)
expect_in("the log" "${log}" "StoreDataMgr: read \"StoreData\": 2 skins recorded, skin 5 in use")

store_record([=[{"Datas":[{"SkinID":]=])
run_frames(200)
expect_in("the log" "${log}" "[error]" "\"StoreData\"" "level scene 1 'Level1' loaded")
