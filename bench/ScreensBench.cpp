// The interface's CPU cost per frame of two screens of the running game at 540 x 960: the store with
// 16 skin cards, and the in-level screen in the battle (energy bar and tap hint up). One frame of the
// interface is its layout and its painting into the 2D layer, as `UISystem::Render` does it.

#include "../tests/game/ui/panels/GameScreens.h"

#include "engine/render/Overlay2D.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UISetEnergyState.h"
#include "game/ui/UIUpdateEnergyEvent.h"

#include <benchmark/benchmark.h>

namespace {

using game::testing::GameScreens;

void InterfaceFrames(benchmark::State& state, GameScreens& game) {
    engine::ui::UISystem& ui = game.engine->UI();
    engine::Overlay2D overlay;
    int quads = 0;
    for (auto _ : state) {
        overlay.Clear();
        ui.Layout();
        quads = ui.Paint(overlay);
        benchmark::DoNotOptimize(overlay);
    }
    state.counters["quads"] = quads;
}

void BM_StoreFrame(benchmark::State& state) {
    GameScreens game("bench-store");
    if (!game.Ready() || !game.ToStartScreen() || !game.Click("", "UILayer2/StoreBtn/Store") ||
        !game.RunUntil([&] { return game.Shown("UIStorePanel"); })) {
        state.SkipWithError("the store did not open");
        return;
    }
    // Both tabs' lists at once: 16 cards (a player sees one tab, 8 cards, at a time).
    game.Find("UIStorePanel", "ScrollViewRoot2/ScrollView")->SetActive(true);
    game.Frames(3);
    InterfaceFrames(state, game);
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond);

void BM_InLevelFrame(benchmark::State& state) {
    GameScreens game("bench-level");
    if (!game.Ready() || !game.ToPlay()) {
        state.SkipWithError("the level did not start");
        return;
    }
    game::Tool::EventManager::TriggerEvent(game::UISetEnergyState(true));
    game::Tool::EventManager::TriggerEvent(game::UIUpdateEnergyEvent(0.5f));
    game.Frames(2);
    InterfaceFrames(state, game);
}
BENCHMARK(BM_InLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
