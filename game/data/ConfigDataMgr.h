#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class StreamingAssets;
}

namespace game {

/// Reads every registered table file in turn, hands its bytes to the table's parser and then runs the
/// load-end actions. A missing or bad table is logged and skipped: the load-end actions run anyway.
class ConfigDataMgr {
public:
    /// Reads through `streamingAssets`, which must outlive the loading routine.
    explicit ConfigDataMgr(engine::StreamingAssets& streamingAssets) : _streamingAssets(streamingAssets) {}

    void AddLoadEndCall(std::function<void()> call);
    /// The loading routine; the caller runs it on one of its components.
    [[nodiscard]] engine::Routine LoadDataFromFile();
    /// The streaming-assets location of "Config/<tableName>.bytes" (`FileLocation::Streaming`), which the
    /// file request reads; empty (with an error line) for an empty name or without a streaming folder.
    [[nodiscard]] static std::string GetTableFilePath(std::string_view tableName);
    /// Drops the load-end actions.
    void OnDestroy() { _loadEndCalls.clear(); }

private:
    engine::StreamingAssets& _streamingAssets;
    std::vector<std::function<void()>> _loadEndCalls;
};

}  // namespace game
