/*
 * Loads the registered tables one at a time in a coroutine: it builds a path, requests the file,
 * waits frame by frame for the answer and passes the bytes to the parser of that table. The
 * load-end actions run once after the last table.
 */
#include "game/data/ConfigDataMgr.h"

#include <memory>

#include "engine/platform/StreamingAssets.h"
#include "game/data/DataInitTab.h"
#include "game/flow/Logger.h"
#include "game/tool/FileLocation.h"

namespace game {

void ConfigDataMgr::AddLoadEndCall(std::function<void()> call) {
    _loadEndCalls.push_back(std::move(call));
}

std::string ConfigDataMgr::GetTableFilePath(std::string_view tableName) {
    if (tableName.empty()) {
        Logger::LogError("ConfigDataManager ----------------> tableName is null !!");
        return {};
    }
    return FileLocation::Streaming("Config/" + std::string(tableName) + ".bytes");
}

engine::Routine ConfigDataMgr::LoadDataFromFile() {
    for (const auto& table : DataInitTab::dataInitFuncTab) {
        const std::string path = GetTableFilePath(table.tableName);
        // The request completes on the main thread; the routine waits for it before asking for the next.
        auto result = std::make_shared<engine::FileRequestResult>();
        // Both results are shared with the callback, so it still has valid memory to write to if
        // the routine is destroyed while the request is pending.
        auto done = std::make_shared<bool>(false);
        _streamingAssets.Request(path, [result, done](const engine::FileRequestResult& received) {
            *result = received;
            *done = true;
        });
        while (!*done) {
            co_await engine::NextFrame{};
        }
        if (!result->Ok()) {
            Logger::LogError("Error while downloading: " + result->error);
            continue;
        }
        if (table.parse(result->bytes)) {
            Logger::Log("ConfigDataMgr: read table {}", table.tableName);
        }
    }
    // Iterating over a copy lets an action add another or clear the list; one added now does not
    // run in this pass.
    const auto calls = _loadEndCalls;
    for (const auto& call : calls) {
        call();
    }
}

}  // namespace game
