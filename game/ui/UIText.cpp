/*
 * Puts numbers and raw strings on screen as counter text. The three `SetNumText` forms end in
 * `ShowExpanded`, which builds the final string and passes it to the base class's `SetText`. The
 * setters that take an id never reach that step.
 */
#include "game/ui/UIText.h"
#include "game/flow/Logger.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UIFont.h"
#include "game/ui/atlas/AtlasManager.h"

namespace game {

void UIText::ShowExpanded(std::string text) {
    // Copied rather than replaced in place: g++ 12 at -O3 misreads the in-place replace as overlapping.
    std::string expanded;
    // The result is never longer than the input, since a pair of characters shrinks to one, so
    // this one reservation is enough.
    expanded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps a backslash at the very end as an ordinary character. The four
        // characters a, \, n, b come out as three: a, line break, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            expanded += '\n';
            // Steps over the 'n'; otherwise the next pass would append it after the line break.
            ++i;
        } else {
            expanded += text[i];
        }
    }
    Text::SetText(std::move(expanded));
}

void UIText::SetNumText(long long data, bool isChange) {
    const std::string_view name = isChange ? "Avenir" : "number_02";
    std::shared_ptr<engine::ui::UIFont> font;
    // Searched directly rather than through `AtlasManager::GetFont`, which would log an error on a
    // miss that the resources may still fill.
    if (const auto stored = AtlasManager::allFonts.find(std::string(name)); stored != AtlasManager::allFonts.end()) {
        font = stored->second.Fonts;
    } else if (auto* resources = GetWorld().GetServices().resources) {
        font = resources->Load<engine::ui::UIFont>(AtlasManager::fontPath + std::string(name));
    }
    if (!font) {
        game::Logger::LogError("can not get font = {}", name);
    }
    SetFont(std::move(font));
    ShowExpanded(std::to_string(data));
}

void UIText::SetNumText(long long data) {
    ShowExpanded(std::to_string(data));
}

void UIText::SetNumText(std::string_view data) {
    ShowExpanded(std::string(data));
}

void UIText::SetEmpty() {
    Text::SetText(std::string());
}

void UIText::SetText(std::string_view id, std::string_view connectStr) {
    (void)connectStr;
    curStrId = std::string(id);
}

void UIText::SetFormatText(std::string_view id, const std::vector<std::string>& conStr) {
    (void)conStr;
    curStrId = std::string(id);
}

void UIText::SetFormatText(std::string_view id, std::string_view conStr1, std::string_view constr2) {
    (void)conStr1;
    (void)constr2;
    curStrId = std::string(id);
}

}  // namespace game
