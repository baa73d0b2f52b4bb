/*
 * Builds a UI world where panels open by name and their life-cycle calls can be read back as
 * strings. The constructor registers component types and asset kinds and publishes the loader
 * before it adds the layers and, last, the manager, whose OnInit thus finds all of them in place.
 * Panels write to the journal of the newest world through one static pointer.
 */
#pragma once

#include "../../engine/ui/UITestWorld.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UITypes.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITypes.h"

#include <string>
#include <vector>

namespace game::testing {

/// A panel that notes its life-cycle calls.
class RecordingPanel final : public UIBase {
public:
    // Null drops the calls. With two worlds alive the newer one gets the entries, and destroying
    // either stops the recording.
    static inline std::vector<std::string>* journal = nullptr;
    void OnInit() override { Note("OnInit"); }
    void OnOpen(const PanelArgs& objs) override {
        UIBase::OnOpen(objs);
        Note("OnOpen");
    }
    void OnClose() override {
        UIBase::OnClose();
        Note("OnClose");
    }
    void OnUpdateText() override { Note("OnUpdateText"); }

private:
    void Note(const char* call) {
        if (journal != nullptr) {
            // Entries read like "UIStartPanel.OnOpen", which keeps panels apart in one list.
            journal->push_back(PanelName + "." + call);
        }
    }
};

/// The interface world with a panel manager over four layers and the test templates.
class UIFrameworkWorld : public engine::ui::testing::UITestWorld {
public:
    UIFrameworkWorld() {
        engine::ui::RegisterUITypes();
        RegisterUITypes();
        engine::TypeRegistry::Global().Register<RecordingPanel>("RecordingPanel");
        engine::RegisterSceneAssetKinds(resources);
        engine::RegisterRenderAssetKinds(resources);
        engine::ui::RegisterUIAssetKinds(resources);
        world.GetServices().resources = &resources;
        RecordingPanel::journal = &journal;
        engine::GameObject& root = canvas->GetGameObject();
        root.SetName("UIManager");
        for (const char* name : {"UILayer1", "UILayer2", "UILayer3", "UILayer4"}) {
            Add(name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        }
        manager = &root.AddComponent<UIManager>();
        manager->OnInit();
    }
    // The journal is destroyed before the base class with its panels, so a late call must find
    // null here.
    ~UIFrameworkWorld() { RecordingPanel::journal = nullptr; }

    engine::Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
    std::vector<std::string> journal;
    UIManager* manager = nullptr;
};

}  // namespace game::testing
