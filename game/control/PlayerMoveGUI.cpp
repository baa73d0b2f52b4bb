/*
 * Connects a settings panel and an on-screen overlay to one `PlayerMovePart`, so its steering can
 * be tuned while it runs. `Awake` prepares the caption font, and `Start` fills the text fields
 * from the part and attaches listeners that write edits straight back into it. Each frame `Update`
 * steps the part, and `LateUpdate` draws the overlay while the panel is hidden. Opening and
 * closing the panel switch the part's `CanMove`, the flag that pauses steering. References are
 * null-checked before use, so one left unset costs only the function that depends on it.
 */
#include "game/control/PlayerMoveGUI.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/imgui/ImmediateGui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/control/PlayerMovePart.h"
#include "game/flow/Logger.h"
#include "game/tool/StringHelper.h"
#include "game/ui/atlas/UIFontMap.h"

#include <imgui.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kSettings = "设置";
constexpr const char* kLiveSpeed = "实时左右移动速度：";
constexpr float kFontSize = 23.0f;

std::string Text(float value) {
    return game::StringHelper::DefaultText(value);
}

// The captions need Chinese glyphs, merged into a Latin face for the digits: the "Default" and
// "Chinese" entries of the interface's font map.
void LoadCaptionFont(engine::World& world, engine::ImmediateGui& gui) {
    // Does nothing once a font has been added. A map that does not parse ends quietly, while a map
    // without both faces logs a warning.
    const engine::Resources* resources = world.GetServices().resources;
    if (gui.HasAddedFont() || resources == nullptr) {
        return;
    }
    std::ifstream file(resources->Root() / "Fonts/FontMap.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto map = game::UIFontMap::Parse(text.str(), "Fonts/FontMap.json");
    if (!map) {
        return;
    }
    std::optional<std::filesystem::path> latin;
    std::optional<std::filesystem::path> chinese;
    for (const auto& entry : map->Entries()) {
        if (entry.name == "Default") {
            latin = map->Resolve(entry);
        } else if (entry.name == "Chinese") {
            chinese = map->Resolve(entry);
        }
    }
    if (!latin || !chinese) {
        game::Logger::LogWarning(
            "PlayerMoveGUI: the Latin or the Chinese font is not installed; captions keep "
            "the built-in font");
        return;
    }
    (void)gui.AddFont(*latin, kFontSize, *chinese, std::string(kSettings) + kLiveSpeed);
}

}  // namespace

std::optional<float> PlayerMoveGUI::ParseNumber(const std::string& text) {
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // `from_chars` rejects a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "+2.5" gives 2.5, while "3x", " 4" and an empty text give
    // none, as does a number too large for a float.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

void PlayerMoveGUI::Awake() {
    if (auto* gui = GetWorld().GetServices().immediateGui) {
        LoadCaptionFont(GetWorld(), *gui);
    }
}

// `field` is a pointer to member, which lets one method serve all six number boxes. The initial
// text is set before the listener is added, and without notifying, so filling a box writes nothing
// back.
void PlayerMoveGUI::BindInput(engine::ui::InputField* input, float PlayerMovePart::*field) {
    if (input == nullptr) {
        return;
    }
    if (auto* part = MovePart.Get()) {
        input->SetTextWithoutNotify(Text(part->*field));
    }
    input->OnValueChanged().AddListener([this, field](const std::string& text) {
        // Looks the part up at each change instead of holding a pointer to it. Text that is no
        // number, such as a box emptied in mid-edit, leaves the field at its last value.
        auto* part = MovePart.Get();
        if (auto value = ParseNumber(text); value && part != nullptr) {
            part->*field = *value;
        }
    });
}

void PlayerMoveGUI::Start() {
    BindInput(VSpeedInput.Get(), &PlayerMovePart::MoveSpeed);
    BindInput(AInput.Get(), &PlayerMovePart::HorMinMoveSpeed);
    BindInput(CInput.Get(), &PlayerMovePart::HorFingerMoveDis);
    BindInput(DInput.Get(), &PlayerMovePart::HorMoveSpeedVal);
    BindInput(MinInput.Get(), &PlayerMovePart::MinX);
    BindInput(MaxInput.Get(), &PlayerMovePart::MaxX);
    // The order must match `PlayerMoveMethod`, since the listeners cast the chosen index straight
    // to it: index 3 is "Slerp" and `Slerp` is 3. `Max` is left out, so it cannot be picked here.
    const std::vector<std::string> methods{"SetPos", "Translate",   "Lerp",
                                           "Slerp",  "MoveTowards", "SmoothDamp"};
    for (engine::ui::Dropdown* dropdown : {HDropdown.Get(), VDropdown.Get()}) {
        if (dropdown == nullptr) {
            continue;
        }
        dropdown->ClearOptions();
        dropdown->AddOptions(methods);
        // Only sets what the list shows; the part keeps its own method until the user picks one.
        dropdown->SetValueWithoutNotify(0);
        dropdown->RefreshShownValue();
    }
    if (auto* dropdown = HDropdown.Get()) {
        dropdown->OnValueChanged().AddListener([this](int value) {
            if (auto* part = MovePart.Get()) {
                part->HorMoveMethod = static_cast<PlayerMoveMethod>(value);
            }
        });
    }
    if (auto* dropdown = VDropdown.Get()) {
        dropdown->OnValueChanged().AddListener([this](int value) {
            if (auto* part = MovePart.Get()) {
                part->VerMoveMethod = static_cast<PlayerMoveMethod>(value);
            }
        });
    }
    if (auto* close = CloseBtn.Get()) {
        close->OnClick().AddListener([this] {
            if (auto* panel = PanelGo.Get()) {
                panel->SetActive(false);
            }
            if (auto* part = MovePart.Get()) {
                part->CanMove = true;
            }
        });
    }
}

void PlayerMoveGUI::OpenPanel() {
    if (auto* panel = PanelGo.Get()) {
        panel->SetActive(true);
    }
    if (auto* part = MovePart.Get()) {
        part->CanMove = false;
    }
}

void PlayerMoveGUI::Update() {
    auto* part = MovePart.Get();
    if (part == nullptr) {
        return;
    }
    // Called with the panel open as well, since the part itself checks `CanMove`. Stepping first
    // lets the text below show this frame's speed.
    part->OnUpdate(true);
    if (auto* text = HSpeedText.Get()) {
        text->SetText(Text(part->HorMoveSpeed));
    }
}

void PlayerMoveGUI::LateUpdate() {
    const auto* panel = PanelGo.Get();
    if (panel == nullptr || !panel->ActiveSelf()) {
        DrawOverlay();
    }
}

void PlayerMoveGUI::DrawOverlay() {
    auto* gui = GetWorld().GetServices().immediateGui;
    // ImGui windows can be built only between the start and the end of its frame.
    if (gui == nullptr || !gui->InFrame()) {
        return;
    }
    const float width = ImGui::GetIO().DisplaySize.x;
    constexpr ImGuiWindowFlags kBare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing;
    // With no padding the 80 x 50 button fills its window. The push covers both windows and is
    // matched by the single pop at the end.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // An 80-pixel window placed 90 from the right edge leaves a 10-pixel margin: at width 1000 it
    // spans 910 to 990.
    ImGui::SetNextWindowPos(ImVec2(width - 90.0f, 45.0f));
    ImGui::SetNextWindowSize(ImVec2(80.0f, 50.0f));
    ImGui::Begin("PlayerMoveGUI.Settings", nullptr, kBare);
    if (ImGui::Button(kSettings, ImVec2(80.0f, 50.0f))) {
        OpenPanel();
    }
    ImGui::End();

    const auto* part = MovePart.Get();
    const std::string speed = part != nullptr ? Text(part->HorMoveSpeed) : std::string();
    const ImU32 red = IM_COL32(255, 0, 0, 255);
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, 60.0f));
    // `NoInputs` lets the pointer pass through this full-width strip, which would otherwise
    // capture presses meant for what lies beneath it.
    ImGui::Begin("PlayerMoveGUI.Speed", nullptr, kBare | ImGuiWindowFlags_NoInputs);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // Bold by a second pass one pixel to the right; the caption sits in 300 x 50 at (0, 5), the
    // number in 100 x 50 at (200, 5).
    for (float bold : {0.0f, 1.0f}) {
        draw.AddText(ImGui::GetFont(), kFontSize, ImVec2(0.0f + bold, 5.0f), red, kLiveSpeed);
        draw.AddText(ImGui::GetFont(), kFontSize, ImVec2(200.0f + bold, 5.0f), red, speed.c_str());
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

void PlayerMoveGUI::ReadFields(engine::FieldReader& reader) {
    reader.Read("MovePart", MovePart);
    reader.Read("VSpeedInput", VSpeedInput);
    reader.Read("AInput", AInput);
    reader.Read("CInput", CInput);
    reader.Read("DInput", DInput);
    reader.Read("HSpeedText", HSpeedText);
    reader.Read("MinInput", MinInput);
    reader.Read("MaxInput", MaxInput);
    reader.Read("HDropdown", HDropdown);
    reader.Read("VDropdown", VDropdown);
    reader.Read("CloseBtn", CloseBtn);
    reader.Read("PanelGo", PanelGo);
    reader.Read("AniSpeedInput", AniSpeedInput);
}
