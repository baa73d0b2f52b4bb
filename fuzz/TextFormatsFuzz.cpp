// Feeds arbitrary bytes to the parsers of the engine's own text formats: scene files and templates,
// the build list and pointer replay scripts. Each must refuse bad input with an error line, never crash.

#include "engine/core/Log.h"
#include "engine/input/PointerScript.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::SceneDocument::Parse(text, "fuzz");
    (void)engine::BuildList::Parse(text, "fuzz");
    (void)engine::PointerScript::Parse(text, "fuzz");
    return 0;
}
