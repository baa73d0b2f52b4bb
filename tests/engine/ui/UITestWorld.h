#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <string>

namespace engine::ui::testing {

/// A world with an interface on a 375 x 667 screen (half the design size: 0.5 pixels per unit),
/// scripted pointer and keyboard input, and tweens, advanced frame by frame.
class UITestWorld {
public:
    static constexpr int kScreenWidth = 375;
    static constexpr int kScreenHeight = 667;

    UITestWorld() {
        auto backend = std::make_unique<ScriptedPointerBackend>();
        pointer = backend.get();
        input = std::make_unique<PointerInput>(std::move(backend));
        world.CreateScene("UI");
        Services& services = world.GetServices();
        services.input = input.get();
        services.keyboard = &keyboard;
        services.tweens = &tweens;
        services.ui = &ui;
        ui.SetScreenSize(kScreenWidth, kScreenHeight);
        loop.AddSystem(inputSystem);
        loop.AddSystem(ui);
        loop.AddSystem(tweens);
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
        ui.Layout();
    }
    ~UITestWorld() { world.GetServices().ui = nullptr; }

    /// An object with a rectangle under `parent` (default: the canvas).
    GameObject& Add(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size, Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent != nullptr ? parent : &canvas->GetTransform());
        object.AddComponent<RectTransform>().Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
        return object;
    }
    /// A centred box with an image that takes the pointer.
    GameObject& AddBox(const std::string& name, glm::vec2 position, glm::vec2 size,
                       Transform* parent = nullptr) {
        GameObject& object = Add(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
        object.AddComponent<Image>();
        return object;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(1.0f / 60.0f);
        }
    }
    /// Queues a pointer event for the next frame (screen pixels, y up).
    void Queue(PointerEventKind kind, glm::vec2 position) {
        (void)pointer->Add({pointer->NextFrame(), {kind, position}});
    }
    /// Press and release at `position` in one frame.
    void Click(glm::vec2 position) {
        Queue(PointerEventKind::Down, position);
        Queue(PointerEventKind::Up, position);
        Frame();
    }
    /// The screen point of a design point relative to the canvas centre.
    static glm::vec2 Screen(glm::vec2 design) {
        return glm::vec2(kScreenWidth, kScreenHeight) * 0.5f + design * 0.5f;
    }

    World world;
    FrameLoop loop{world};
    KeyboardInput keyboard;
    ScriptedPointerBackend* pointer = nullptr;
    std::unique_ptr<PointerInput> input;
    TweenManager tweens;
    UISystem ui{world};
    Canvas* canvas = nullptr;

private:
    class InputSystem final : public System {
    public:
        explicit InputSystem(UITestWorld& owner) : _owner(owner) {}
        void BeginFrame(World&) override {
            _owner.input->BeginFrame();
            _owner.keyboard.BeginFrame();
        }

    private:
        UITestWorld& _owner;
    };
    InputSystem inputSystem{*this};
};

}  // namespace engine::ui::testing
