/*
 * Builds the open list from ordinary interface objects under the outermost canvas: a transparent
 * full-screen blocker, then a list with one button row per option. A click on a row sets the value
 * and then hides the list; a click on the blocker only hides it. The list reference doubles as the
 * open flag, so `Show` and `Hide` must keep it current. Rows are made from the options at the
 * moment of `Show`; later changes to the options do not reach a list that is already open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// The outermost canvas above `object`, or null.
Canvas* RootCanvas(GameObject& object) {
    // The walk starts at the object itself and goes on past the first canvas it meets, because a
    // nested canvas is only a part of the outer one.
    Canvas* found = nullptr;
    for (Transform* node = &object.GetTransform(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetGameObject().GetComponent<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

}  // namespace

// Leaves the caption as it was; `RefreshShownValue` or one of the value setters updates it.
void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0. No options is a case of its own, since the
    // upper bound would be -1, below the lower one.
    _value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping: asking for 9 when the last of three options is already chosen calls
    // no listener.
    if (_value != before) {
        _onValueChanged.Invoke(_value);
    }
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = _captionText.Get()) {
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)]);
    }
}

void Dropdown::Show() {
    // A second call while the list is open must not build another one, as only one list and one
    // blocker are remembered.
    if (IsExpanded() || !IsInteractable()) {
        return;
    }
    Canvas* canvas = RootCanvas(GetGameObject());
    auto* self = GetGameObject().GetComponent<RectTransform>();
    if (canvas == nullptr || self == nullptr) {
        return;
    }
    World& world = GetWorld();
    RectTransform& root = canvas->Rect();

    GameObject& blocker = world.CreateObject("Blocker", &canvas->GetTransform());
    blocker.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A clear colour still catches clicks, because ray casts count the rectangle whether it is
    // transparent or not.
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<Button>().OnClick().AddListener([this] { Hide(); });
    _blocker = Ref<GameObject>(&blocker);

    // The list hangs from the drop-down's bottom-left corner, as wide as it.
    const auto corner = root.ScreenPointToLocalPoint(self->WorldRect().min).value_or(glm::vec2(0.0f));
    const float width = self->Size().x;
    const float height = _itemHeight * static_cast<float>(_options.size());
    GameObject& list = world.CreateObject("Dropdown List", &canvas->GetTransform());
    // The pivot (0, 1) is the list's top-left corner, so the list grows downwards from `corner`.
    // Five options at the default height of 60 make it 300 units tall.
    list.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, corner, {width, height});
    list.AddComponent<Image>().SetColor(_listColor);
    _list = Ref<GameObject>(&list);

    const Text* caption = _captionText.Get();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        GameObject& row = world.CreateObject("Item " + std::to_string(i), &list.GetTransform());
        // Hung from the list's top edge at its full width; row 2 starts 120 units down at the
        // default height.
        row.AddComponent<RectTransform>().Set(
            {0, 1}, {1, 1}, {0.5f, 1.0f}, {0.0f, -_itemHeight * static_cast<float>(i)}, {0.0f, _itemHeight});
        auto& background = row.AddComponent<Image>();
        background.SetColor(static_cast<int>(i) == _value ? Color{0.85f, 0.9f, 1.0f, 1.0f} : _listColor);
        const int index = static_cast<int>(i);
        row.AddComponent<Button>().OnClick().AddListener([this, index] {
            // The value is set before the list closes, so `OnValueChanged` listeners still see it
            // as expanded.
            SetValue(index);
            Hide();
        });
        GameObject& label = world.CreateObject("Item Label", &row.GetTransform());
        // A width 20 less than the row's, about a centred pivot, leaves 10 units free on each
        // side.
        label.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20.0f, 0.0f});
        auto& text = label.AddComponent<Text>();
        // The label lies over the row's image; without ray casts on it, the image is what the
        // pointer hits.
        text.SetRaycastTarget(false);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetColor(_itemTextColor);
        if (caption != nullptr) {
            text.SetFont(caption->GetFont());
            text.SetFontSize(caption->FontSize());
        }
        text.SetText(_options[i]);
    }
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) {
        GetWorld().Destroy(*list);
    }
    if (GameObject* blocker = _blocker.Get()) {
        GetWorld().Destroy(*blocker);
    }
    // Cleared here so that `IsExpanded` turns false within this call, whenever the destroyed
    // objects really go.
    _list = nullptr;
    _blocker = nullptr;
}

std::vector<GameObject*> Dropdown::ShownRows() const {
    std::vector<GameObject*> rows;
    if (GameObject* list = _list.Get()) {
        // The list's direct children are its rows; the labels sit one level deeper and are not
        // returned.
        for (auto* child : list->GetTransform().Children()) {
            rows.push_back(&child->GetGameObject());
        }
    }
    return rows;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) {
        Show();
    }
}

void Dropdown::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Read("options", _options);
    reader.Read("value", _value);
    reader.Read("captionText", _captionText);
    reader.Read("itemHeight", _itemHeight);
    reader.Read("listColor", _listColor);
    reader.Read("itemTextColor", _itemTextColor);
}

// The list and the blocker hang under the canvas, not under this object, and their listeners hold
// `this`, so they have to be taken down with the control.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace engine::ui
