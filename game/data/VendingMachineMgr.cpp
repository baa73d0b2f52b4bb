#include "game/data/VendingMachineMgr.h"
#include "game/flow/Logger.h"

#include "game/data/TrimmedKey.h"

namespace game {
namespace {

struct State {
    std::optional<VendingMachine> data;
    std::vector<VendingMachinePage> tab1List;
    std::vector<VendingMachinePage> tab2List;
};

State& Current() {
    static State state;
    return state;
}

const VendingMachine& TableOrEmpty() {
    static const VendingMachine empty = VendingMachine::Create({}, false);
    return Current().data ? *Current().data : empty;
}

// Pages fill from slot 0, so the first empty slot of the last page is the next free one.
void Place(std::vector<VendingMachinePage>& pages, VendingMachineItem item) {
    if (pages.empty() || pages.back().back().has_value()) {
        pages.emplace_back();
    }
    for (auto& slot : pages.back()) {
        if (!slot) {
            slot = std::move(item);
            return;
        }
    }
}

}  // namespace

bool VendingMachineMgr::InitData(std::span<const std::uint8_t> buf) {
    Current().data = VendingMachine::Create(buf, true);
    initTabs();
    // A repeated key is listed twice but is one skin.
    Logger::Log("VendingMachineMgr: {} skins; store pages: tab 1 {}, tab 2 {}",
                Current().data->GetDataDic().size(), GetItemsByTab(1).size(), GetItemsByTab(2).size());
    return Current().data->Parsed();
}

std::optional<VendingMachineItem> VendingMachineMgr::GetDataItemById(std::string_view id) {
    const VendingMachineItem* row = TableOrEmpty().GetColume(TrimmedKey(id));
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->Clone();
}

const std::vector<std::string>& VendingMachineMgr::GetAllKeys() {
    return TableOrEmpty().GetKeyList();
}

const std::vector<VendingMachinePage>& VendingMachineMgr::GetItemsByTab(int tab) {
    static const std::vector<VendingMachinePage> none;
    switch (tab) {
        case 1:
            return Current().tab1List;
        case 2:
            return Current().tab2List;
        default:
            return none;
    }
}

bool VendingMachineMgr::HasTable() {
    return Current().data.has_value();
}

void VendingMachineMgr::Reset() {
    Current() = State{};
}

void VendingMachineMgr::initTabs() {
    State& state = Current();
    state.tab1List.clear();
    state.tab2List.clear();
    // Walking the key list (not the rows) keeps file order; a repeated key yields its first row again.
    for (const std::string& key : GetAllKeys()) {
        auto item = GetDataItemById(key);
        if (!item) {
            continue;
        }
        if (item->Tab == "1") {
            Place(state.tab1List, std::move(*item));
        } else if (item->Tab == "2") {
            Place(state.tab2List, std::move(*item));
        }
    }
}

}  // namespace game
