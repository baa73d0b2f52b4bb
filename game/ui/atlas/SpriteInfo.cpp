#include "game/ui/atlas/SpriteInfo.h"

#include <charconv>
#include <vector>

namespace game {

namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(';', start);
        fields.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

/// Field `index` as a number; 0 when the line is shorter or the field is not a whole number text
/// (the description files are written by a tool, and a short line must not read past its end).
float NumberField(const std::vector<std::string_view>& fields, std::size_t index) {
    if (index >= fields.size()) {
        return 0.0f;
    }
    std::string_view text = Trimmed(fields[index]);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return 0.0f;
    }
    return value;
}

}  // namespace

SpriteInfo::SpriteInfo(std::string name, std::shared_ptr<const engine::Texture> sp,
                       std::optional<std::string_view> str)
    : SpName(std::move(name)), CurSprite(std::move(sp)) {
    if (!str) {
        return;
    }
    const auto fields = SplitFields(*str);
    Border = {NumberField(fields, 1), NumberField(fields, 2), NumberField(fields, 3), NumberField(fields, 4)};
    CurRect = {NumberField(fields, 5), NumberField(fields, 6), NumberField(fields, 7),
               NumberField(fields, 8)};
    PivotVec = {NumberField(fields, 9), NumberField(fields, 10)};
}

}  // namespace game
