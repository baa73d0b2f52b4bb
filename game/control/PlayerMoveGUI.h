#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

class PlayerMovePart;

/// A tuning tool for `PlayerMovePart`: the live sideways speed top-left and a "设置" button top-right
/// (immediate-mode widgets), and a panel of the interface toolkit whose text fields and drop-down
/// lists write the steering numbers and methods at once. While the panel is open, steering pauses.
///
/// It also drives the part: it calls `MovePart->OnUpdate(true)` every frame, so a tuning scene needs
/// no other owner. Every field is set in the scene.
class PlayerMoveGUI final : public engine::Component {
public:
    engine::Ref<PlayerMovePart> MovePart;
    engine::Ref<engine::ui::InputField> VSpeedInput;
    engine::Ref<engine::ui::InputField> AInput;
    engine::Ref<engine::ui::InputField> CInput;
    engine::Ref<engine::ui::InputField> DInput;
    engine::Ref<engine::ui::Text> HSpeedText;
    engine::Ref<engine::ui::InputField> MinInput;
    engine::Ref<engine::ui::InputField> MaxInput;
    engine::Ref<engine::ui::Dropdown> HDropdown;
    engine::Ref<engine::ui::Dropdown> VDropdown;
    engine::Ref<engine::ui::Button> CloseBtn;
    engine::Ref<engine::GameObject> PanelGo;
    /// Present on the panel; its changes have no effect.
    engine::Ref<engine::ui::InputField> AniSpeedInput;

    /// The number `text` reads as, or none for text that is not a number (an empty field included).
    [[nodiscard]] static std::optional<float> ParseNumber(const std::string& text);
    /// Shows the panel and pauses steering, as the "设置" button does.
    void OpenPanel();

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BindInput(engine::ui::InputField* input, float PlayerMovePart::*field);
    void DrawOverlay();
};
