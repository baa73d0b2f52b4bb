// Parsing cost of a table file far larger than the shipped ones: 10,000 catalogue rows.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/data/BasicConfig.h"
#include "game/data/VendingMachine.h"
#include "game/data/VendingMachineMgr.h"
#include "tools/tablegen/TableWriter.h"

namespace {

// Both table builders and the items counters use this count, so the reported rows per second stay
// right when it changes.
constexpr int kRows = 10'000;

// Builds the table in memory with the project's own writer, so the benchmarks need no file on
// disk.
std::vector<std::uint8_t> SkinTable() {
    tools::TableFile file{.label = "VendingMachine",
                          .columns = {{"SkinId", "", "key"},
                                      {"Price", "", ""},
                                      {"UnlockType", "", ""},
                                      {"Tab", "", ""},
                                      {"UIName", "", ""},
                                      {"Mat", "", ""}}};
    for (int id = 1; id <= kRows; ++id) {
        // Values follow the order of the columns above. Id 2 gives price 20, tab "1" and
        // Skin_Icon_2; odd ids go to tab "2", so each tab gets 5,000 rows.
        file.rows.push_back({id, id * 10, std::string("Coin"), std::string(id % 2 == 0 ? "1" : "2"),
                             "Skin_Icon_" + std::to_string(id), "Ball_Material_" + std::to_string(id)});
    }
    return tools::TableWriter::Write(file);
}

// The narrow counterpart to SkinTable: two columns instead of six for the same number of rows.
std::vector<std::uint8_t> ParamTable() {
    tools::TableFile file{.label = "BasicConfig", .columns = {{"Id", "", "key"}, {"Param", "", ""}}};
    for (int id = 1; id <= kRows; ++id) {
        file.rows.push_back({id, "parameter value " + std::to_string(id)});
    }
    return tools::TableWriter::Write(file);
}

void BM_ParseVendingMachine(benchmark::State& state) {
    // Built once before the loop, so generating and writing the rows is not timed.
    const auto bytes = SkinTable();
    for (auto _ : state) {
        // The table goes out of scope within the iteration, so its destruction is timed along with
        // the parse.
        auto table = game::VendingMachine::Create(bytes, true);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseVendingMachine)->Unit(benchmark::kMillisecond);

void BM_ParseBasicConfig(benchmark::State& state) {
    const auto bytes = ParamTable();
    for (auto _ : state) {
        auto table = game::BasicConfig::Create(bytes, true);
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseBasicConfig)->Unit(benchmark::kMillisecond);

// Parsing plus the store pages, as the game does at start-up.
void BM_VendingMachineMgrInitData(benchmark::State& state) {
    const auto bytes = SkinTable();
    for (auto _ : state) {
        game::VendingMachineMgr::InitData(bytes);
        // Reads the page of tab 1, the even ids, so that the lookup is part of the measured work.
        benchmark::DoNotOptimize(game::VendingMachineMgr::GetItemsByTab(1).size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // InitData is called on the class, not on a local object, so the reset is explicit and comes
    // after the timed loop.
    game::VendingMachineMgr::Reset();
}
BENCHMARK(BM_VendingMachineMgrInitData)->Unit(benchmark::kMillisecond);

}  // namespace
