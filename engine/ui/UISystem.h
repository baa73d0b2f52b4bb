#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRect.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {
class Overlay2D;
}

namespace engine::ui {

class Canvas;
class Graphic;

/// One graphic under a point.
struct RaycastResult {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

/// The interface of one world: lays out its canvases, turns the pointer's events into interface
/// events, draws the canvases into the renderer's 2D layer, and answers what lies under a point.
///
/// As a frame-loop system (registered after the input, before the renderer) it lays out and handles
/// the frame's pointer events in `BeginFrame`, so handlers run before the components' Update, and
/// lays out again and draws in `Render`. Events go to the topmost graphic under the pointer (the one
/// drawn last), then up its ancestors to the first with a handler (`EventHandlers.h`): down, up,
/// click (release over the object that took the press), enter, exit, begin drag, drag, end drag
/// (after the pointer moved `DragThreshold` pixels while pressed; a drag taken by another object
/// than the press cancels the click), and select / deselect / update-selected for the selected
/// object. Main thread only.
class UISystem final : public System {
public:
    static constexpr float DragThreshold = 10.0f;

    explicit UISystem(World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    /// The screen size used when the world's services give none (no renderer).
    void SetScreenSize(int width, int height);
    [[nodiscard]] glm::ivec2 ScreenSize() const;

    /// Fits every canvas to the screen and lays out its tree, top-down.
    void Layout();
    /// Graphics under `screenPoint` that take ray casts, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
    [[nodiscard]] GameObject* RaycastTop(glm::vec2 screenPoint);
    [[nodiscard]] bool IsPointOverUI(glm::vec2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }
    /// True when the pointer's current position is over any interface graphic.
    [[nodiscard]] bool IsPointerOverUI();

    /// Handles one pointer event (the system does this for every event of the frame).
    void HandlePointerEvent(const PointerEvent& event);
    /// Sends update-selected to the selected object.
    void UpdateSelected();
    [[nodiscard]] GameObject* Selected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);
    [[nodiscard]] const PointerEventData& Pointer() const { return _pointer; }

    /// Draws every canvas into `overlay`; returns the number of quads.
    int Paint(Overlay2D& overlay);

    void BeginFrame(World& world) override;
    void Render(World& world) override;

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        int order;  // enabling order, for equal sorting orders
    };

    std::vector<Canvas*> SortedCanvases();
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Move();
    void Release(GameObject* hit);

    World& _world;
    std::vector<CanvasEntry> _canvases;
    int _enableCount = 0;
    glm::ivec2 _screenSize{540, 960};
    PointerEventData _pointer;
    bool _pressed = false;
    std::vector<Ref<GameObject>> _hovered;
    Ref<GameObject> _selected;
    std::vector<RaycastResult> _scratchHits;
};

}  // namespace engine::ui
