// Draws every screen of the game offscreen and writes a PNG of each into the folder given:
// marblemob_screenshots OUT_DIR. The game is driven as in the screen tests, by scripted pointer input.

#include "../game/ui/panels/GameScreens.h"

#include "engine/render/gl/GlRenderer.h"
#include "game/ui/UISetEnergyState.h"
#include "game/ui/UIUpdateEnergyEvent.h"

#include <cstdlib>
#include <iostream>

namespace {

using game::GameState;
using game::testing::GameScreens;

// Saves single frames of one running game as PNG files in one folder. It keeps a reference to the
// game, so the game must outlive it.
class Shooter {
public:
    Shooter(GameScreens& game, std::filesystem::path folder) : _game(game), _folder(std::move(folder)) {
        // The renderer is null when there is no OpenGL context; Shot then reports that and fails.
        if (auto* renderer = _game.engine->Renderer()) {
            renderer->Settings().samples = 4;  // as the game draws in its window
        }
    }

    // Gives false, with a line on stderr, when nothing can be drawn or the file was not written.
    bool Shot(const std::string& name) {
        auto* renderer = _game.engine->Renderer();
        if (renderer == nullptr) {
            std::cerr << "screenshots: nothing is drawn (no OpenGL context)\n";
            return false;
        }
        const auto file = _folder / (name + ".png");
        // The request comes before the frame because drawing that frame is what fills the file;
        // asking afterwards would leave nothing to check below.
        renderer->RequestScreenshot(file);
        _game.Frames(1);
        if (!renderer->ScreenshotWritten()) {
            std::cerr << "screenshots: " << file << " was not written\n";
            return false;
        }
        std::cout << "screenshots: " << file.string() << "\n";
        return true;
    }

private:
    GameScreens& _game;
    std::filesystem::path _folder;
};

// Passes ok through unchanged and names the screen that was not reached, so it can wrap a
// condition inside an && chain.
bool Step(bool ok, const char* what) {
    if (!ok) {
        std::cerr << "screenshots: could not reach " << what << "\n";
    }
    return ok;
}

// Walks one game through its screens in play order. Once ok is false, the && chains skip the later
// clicks and shots, so the first failure decides the result; the plain Frames and ChangeState
// calls between them still run.
bool Portrait(const std::filesystem::path& folder) {
    GameScreens game("screenshots", true);
    if (!Step(game.Ready(), "the main scene")) {
        return false;
    }
    Shooter shooter(game, folder);
    const bool loading =
        Step(game.RunUntil([&] { return game.Shown("UILoadingPanel"); }), "the loading screen");
    // Lets the loading screen run for 40 frames before its picture is taken.
    game.Frames(40);
    bool ok = loading && shooter.Shot("loading");
    ok = ok && Step(game.ToStartScreen(), "the start screen");
    game.Frames(5);
    ok = ok && shooter.Shot("start");
    ok = ok && Step(game.Click("UIStartPanel", "Active/Setting"), "the settings");
    game.Frames(5);
    ok = ok && shooter.Shot("start-settings");
    // The same button is clicked again after the picture, so the walk goes on from the start
    // screen to the store.
    ok = ok && game.Click("UIStartPanel", "Active/Setting");

    // The store, after two purchases: one skin owned, one worn, the notice up.
    game::GameDataAdapter::AddCoin(1000);
    ok = ok && Step(game.Click("", "UILayer2/StoreBtn/Store"), "the store button");
    ok = ok && game.RunUntil([&] { return game.Shown("UIStorePanel"); });
    game.Frames(3);
    ok = ok && game.Click("UIStorePanel", "ScrollViewRoot1/ScrollView/Content/ItemPrefab1/Item1/Icon");
    ok = ok && game.Click("UIStorePanel", "ScrollViewRoot1/ScrollView/Content/ItemPrefab1/Item3/Icon");
    game.Frames(10);
    ok = ok && shooter.Shot("store-purchase");
    // The wait sets the picture with the purchase notice apart from the plain store picture that
    // follows.
    game.Frames(150);
    ok = ok && shooter.Shot("store");
    ok = ok && Step(game.Click("UIStorePanel", "ToggleGroup/Toggle2"), "the second tab");
    game.Frames(5);
    ok = ok && shooter.Shot("store-tab2");
    ok = ok && game.Click("UIStorePanel", "ButtonClose");

    ok = ok && Step(game.ToPlay(), "play");
    game.Frames(90);
    ok = ok && shooter.Shot("level");
    game.Mgr().ChangeState(GameState::Battle);
    game.Frames(10);
    // Sends the energy value by event, as 0.65, so the battle picture shows a partly filled state;
    // the two frames after it let the screen take the value up.
    game::Tool::EventManager::TriggerEvent(game::UIUpdateEnergyEvent(0.65f));
    game.Frames(2);
    ok = ok && shooter.Shot("battle");
    game.Mgr().ChangeState(GameState::None);
    game.Mgr().ChangeState(GameState::LevelWin);
    ok = ok && Step(game.RunUntil([&] { return game.Shown("UISucessPanel"); }), "the win screen");
    game.Frames(30);
    ok = ok && shooter.Shot("win");
    ok = ok && game.Click("UISucessPanel", "Active/Continue");
    ok = ok && Step(game.ToPlay(), "the next level");
    game.Mgr().ChangeState(GameState::LevelFail);
    ok = ok && Step(game.RunUntil([&] { return game.Shown("UIFailPanel"); }), "the fail screen");
    game.Frames(200);  // past the 3 s of "No,Thanks"
    ok = ok && shooter.Shot("fail");
    // A second failure in one level (after a granted revive) offers the replay instead.
    game.Panel<game::UIBase>("UIFailPanel")->OnClose();
    // Together with the second LevelFail below, this brings up the other form of the fail screen.
    game::GameDataAdapter::ReviveCount = 0;
    game.Mgr().ChangeState(GameState::LevelPlaying);
    game.Mgr().ChangeState(GameState::LevelFail);
    game.Frames(20);
    return ok && shooter.Shot("fail-replay");
}

/// Colour-blind marks on the colour zone of level 7, the switch turned on from the settings.
bool ColourMarks(const std::filesystem::path& folder) {
    GameScreens game("screenshots-marks", true);
    Shooter shooter(game, folder);
    bool ok = Step(game.Ready() && game.ToStartScreen(), "the start screen");
    ok = ok && game.Click("UIStartPanel", "Active/Setting") &&
         Step(game.Click("UIStartPanel", "Active/Item/ColorBlindCloseIcon"), "the colour-blind switch") &&
         game.Click("UIStartPanel", "Active/Setting");
    ok = ok && Step(game.ToPlay(), "play");
    // Six upgrades, for level = 1 to 6, take a new game from level 1 to level 7.
    for (int level = 1; level < 7; ++level) {
        game::GameDataAdapter::UpgradeLevel();
    }
    game.Mgr().ChangeState(GameState::LevelStart);  // as the restart button does
    // Loading is awaited with a limit of 1200, so a level that does not load ends in a message
    // instead of an endless wait.
    ok = ok && Step(game.RunUntil([&] { return game.Mgr().LoadedLevel() == 7; }, 1200), "level 7");
    ok = ok && Step(game.ToPlay(), "play in level 7");
    game.Frames(100);  // close to the zone's kettles
    return ok && shooter.Shot("level-colour-marks");
}

// Takes the start screen and the store again in a 960 by 540 window, where the layout has more
// width than height.
bool Landscape(const std::filesystem::path& folder) {
    GameScreens game("screenshots-landscape", true, 960, 540);
    Shooter shooter(game, folder);
    bool ok = Step(game.Ready() && game.ToStartScreen(), "the start screen in a landscape window");
    game.Frames(5);
    ok = ok && shooter.Shot("start-landscape");
    ok = ok && game.Click("", "UILayer2/StoreBtn/Store") &&
         game.RunUntil([&] { return game.Shown("UIStorePanel"); });
    game.Frames(3);
    return ok && shooter.Shot("store-landscape");
}

}  // namespace

// Gives 2 for a wrong argument count, 1 when a run failed and 0 when the three runs succeeded.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: marblemob_screenshots OUT_DIR\n";
        return 2;
    }
    // The last argument 0 keeps a value already set in the environment. The call comes before the
    // first GameScreens so that SDL sees it when it starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path folder = argv[1];
    // An existing folder is fine here; a folder that cannot be made throws.
    std::filesystem::create_directories(folder);
    // The results are stored before they are combined, so a failure in one run does not keep the
    // next from drawing its pictures.
    const bool portrait = Portrait(folder);
    const bool marks = ColourMarks(folder);
    const bool landscape = Landscape(folder);
    return portrait && marks && landscape ? 0 : 1;
}
