#pragma once

#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class UIFont;
}

namespace game {

/// The interface text of the counters: switches fonts by name and expands "\n" written as two
/// characters into line breaks.
class UIText final : public engine::ui::Text {
public:
    /// Finds a font by name ("Avenir", "number_02"); null when there is none. Set by the atlas
    /// catalogue; by default the resource "Fonts/" + name is loaded.
    static inline std::function<std::shared_ptr<engine::ui::UIFont>(std::string_view)> FontLookup;

    /// The last text id given.
    std::string curStrId;

    /// Font "Avenir" when `isChange`, else "number_02"; then the number in decimal.
    void SetNumText(long long data, bool isChange);
    void SetNumText(long long data);
    void SetNumText(std::string_view data);
    void SetEmpty();
    /// These store `id` only; the text shown does not change.
    void SetText(std::string_view id, std::string_view connectStr);
    void SetFormatText(std::string_view id, const std::vector<std::string>& conStr);
    void SetFormatText(std::string_view id, std::string_view conStr1, std::string_view constr2);

    using engine::ui::Text::SetText;

private:
    void ShowExpanded(std::string text);
};

}  // namespace game
