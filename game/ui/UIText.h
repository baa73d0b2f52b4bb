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
    /// The last text id given.
    std::string curStrId;

    /// Font "Avenir" when `isChange`, else "number_02" (the atlas catalogue's font of that name once
    /// it is loaded, else the resource "Fonts/" + name); then the number in decimal.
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
