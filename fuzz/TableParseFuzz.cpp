// Feeds arbitrary bytes to both table parsers and the store pages built from them, and checks what a
// parsed table promises its callers.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "game/data/BasicConfig.h"
#include "game/data/VendingMachineMgr.h"
#include "game/tool/Utf8Text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class Table>
void CheckTable(const Table& table) {
    Require(table.GetDataDic().size() <= table.GetKeyList().size());
    for (const auto& key : table.GetKeyList()) {
        Require(table.GetDataDic().contains(key));
    }
}

void CheckPages(int tab) {
    for (const auto& page : game::VendingMachineMgr::GetItemsByTab(tab)) {
        Require(page.front().has_value());
        bool seenEmpty = false;
        for (const auto& slot : page) {
            Require(!(seenEmpty && slot.has_value()));
            seenEmpty = seenEmpty || !slot.has_value();
            if (slot) {
                Require(slot->Tab == (tab == 1 ? "1" : "2"));
                Require(game::Utf8Text::IsValid(slot->Mat) && game::Utf8Text::IsValid(slot->UIName));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Nearly every input is malformed; printing each report would slow the search to a crawl.
    engine::Log::SetConsoleMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto basic = game::BasicConfig::Create(bytes, true);
    CheckTable(basic);
    for (const auto& [key, row] : basic.GetDataDic()) {
        Require(game::Utf8Text::IsValid(row.Param));
    }

    game::VendingMachineMgr::InitData(bytes);
    CheckPages(1);
    CheckPages(2);
    return 0;
}
