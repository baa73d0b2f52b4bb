// Colour-blind marks: the family of each colour, the marks on kettles, gates and score boards as the
// switch turns them on and off, and the shipped levels' colours told apart by their marks.

#include "engine/core/ColorJson.h"
#include "engine/core/FieldReader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/BuildList.h"
#include "game/data/GameDataAdapter.h"
#include "game/level/ColorTirgger.h"
#include "game/level/ColourMark.h"
#include "game/level/ColourVoxelTirgger.h"
#include "game/level/PaintKettleTrigger.h"
#include "game/level/ScoreBoard.h"
#include "tests/game/level/LevelTestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game::level_test {
namespace {

// ParseColor takes JSON, so the text is wrapped as a JSON string first. The result is unwrapped
// without a check, so callers must pass text that parses.
engine::Color Hex(const char* text) {
    return engine::ParseColor(nlohmann::json(text)).value();
}

/// Turns colour-blind mode on for one test, and off again whatever happens.
struct ColourBlindOn {
    ColourBlindOn() { GameDataAdapter::ColorBlind = 1; }
    // Writes 0 rather than the value found at construction, so an inner guard would switch the
    // mode off for an outer one.
    ~ColourBlindOn() { GameDataAdapter::ColorBlind = 0; }
};

TEST(ColourMarkFamilies, EachColourFamilyHasItsOwnLetterAndShape) {
    // Sixteen colours that fall into ten letters. R, K, Y, B, W and D appear twice with different
    // shades, which checks that a family covers a range and not one exact value.
    const std::pair<const char*, const char*> cases[] = {
        {"#FF3B3B", "R"}, {"#FF4D4D", "R"}, {"#E0105A", "K"}, {"#FF9F1C", "O"},
        {"#FFD23B", "Y"}, {"#FFE03B", "Y"}, {"#3DDC84", "G"}, {"#20E0E0", "C"},
        {"#3DA5FF", "B"}, {"#2040FF", "B"}, {"#B46BFF", "P"}, {"#FF66CC", "K"},
        {"#FFFFFF", "W"}, {"#C8C8C8", "W"}, {"#202020", "D"}, {"#000000", "D"}};
    for (const auto& [colour, letter] : cases) {
        EXPECT_EQ(ColourMark::MarkOf(Hex(colour)).Letter, letter) << colour;
    }
    // A string_view copies no characters, so the set relies on the letter text of each mark living
    // past the loop.
    std::set<std::string_view> letters;
    std::set<MarkShape> shapes;
    for (const auto& [colour, letter] : cases) {
        const ColourMarkInfo& mark = ColourMark::MarkOf(Hex(colour));
        letters.insert(mark.Letter);
        shapes.insert(mark.Shape);
    }
    EXPECT_EQ(letters.size(), 10u);
    // If two letters drew the same shape while each letter kept one shape, this set would stop at
    // nine.
    EXPECT_EQ(shapes.size(), 10u) << "no two families share a shape";
}

class ColourMarkTest : public LevelTestWorld {
protected:
    // The flag is static and outlives the world of a test, so it is cleared here as well.
    ~ColourMarkTest() override { GameDataAdapter::ColorBlind = 0; }
    template <class T>
    T& Element(const char* name, const engine::Color& main) {
        // The element stays inactive until its colours are read, so it wakes with them in place,
        // as an object loaded from a scene would. The shadow is black for each element, which
        // leaves the main colour as the only difference between them.
        T& element = Dormant<T>(name);
        nlohmann::json fields = {{"_mainColor", {main.r, main.g, main.b, 1}}, {"_shadowColor", {0, 0, 0, 1}}};
        engine::FieldReader reader(fields, nullptr, nullptr, "test");
        element.ReadFields(reader);
        element.GetGameObject().SetActive(true);
        return element;
    }
};

TEST_F(ColourMarkTest, KettlesAndGatesShowTheirMarkOnlyInColourBlindMode) {
    auto& kettle = Element<PaintKettleTrigger>("Kettle", Hex("#FFD23B"));
    auto& gate = Element<ColourVoxelTirgger>("Gate", Hex("#FFFFFF"));
    Steps(1);
    // Both marks must exist while the mode is off. The same two pointers are used after each flip
    // below, so a flip has to show or hide the mark and not rebuild it.
    ColourMark* kettleMark = ColourMark::Of(kettle.GetGameObject());
    ColourMark* gateMark = ColourMark::Of(gate.GetGameObject());
    ASSERT_NE(kettleMark, nullptr);
    ASSERT_NE(gateMark, nullptr);
    EXPECT_FALSE(kettleMark->Shown()) << "the normal look has no marks";
    EXPECT_FALSE(gateMark->Shown());

    ColourBlindOn on;
    Steps(1);  // the switch flipped on the start screen, after the level loaded
    EXPECT_TRUE(kettleMark->Shown());
    EXPECT_EQ(kettleMark->DrawnLetter(), "Y");
    // The shape is a child named after the family, so finding it by path proves which shape was
    // built, not just which letter is drawn.
    EXPECT_NE(kettle.GetTransform().Find("ColourMark/Sign/Shapeyellow"), nullptr);
    EXPECT_EQ(gateMark->DrawnLetter(), "W");

    // Only the main colour decides the mark: #3DA5FF belongs to B, and the second argument is the
    // shadow.
    gate.Initi(Hex("#3DA5FF"), Hex("#1E5A99"));  // a kettle of the zone was hit
    Steps(1);
    EXPECT_EQ(gateMark->DrawnLetter(), "B");
    EXPECT_NE(gate.GetTransform().Find("ColourMark/Sign/Shapeblue"), nullptr);
    EXPECT_EQ(gate.GetTransform().Find("ColourMark/Sign/Shapewhite"), nullptr) << "the old shape is gone";

    // Cleared by hand while the guard is still alive. Its destructor writes 0 once more, which
    // changes nothing.
    GameDataAdapter::ColorBlind = 0;
    Steps(1);
    EXPECT_FALSE(kettleMark->Shown());
    EXPECT_FALSE(gateMark->Shown());
}

TEST_F(ColourMarkTest, AScoreBoardCarriesItsHighlightColoursMarkAndAPooledOneIsRelabelled) {
    ColourBlindOn on;
    auto& board = Dormant<ScoreBoard>("ScoreBoard");
    board.GetGameObject().SetActive(true);
    // The mark has to follow the third argument. The grey in the second is the same in both calls,
    // so the change from R to G can only come from the highlight.
    board.Initi(1.1f, {0.5f, 0.5f, 0.5f, 1}, Hex("#FF4D4D"));
    Steps(1);
    ColourMark* mark = ColourMark::Of(board.GetGameObject());
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->Shown());
    EXPECT_EQ(mark->DrawnLetter(), "R");
    board.Initi(2.6f, {0.5f, 0.5f, 0.5f, 1}, Hex("#3DDC84"));
    Steps(1);
    EXPECT_EQ(mark->DrawnLetter(), "G");
    // The board is built here without children of its own, so a second mark made by the second
    // Initi would raise the count to 2.
    EXPECT_EQ(board.GetTransform().ChildCount(), 1) << "one mark, made once";
}

/// The `#RRGGBB` texts of `key` in a scene file: a single colour, or each colour of a list.
std::vector<engine::Color> ColoursOf(const std::string& text, const std::string& key) {
    std::vector<engine::Color> colours;
    // The quotes are part of the search, so a longer key that merely contains this one does not
    // match.
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        std::size_t cursor = text.find(':', at) + 1;
        while (cursor < text.size() && (text[cursor] == ' ')) {
            ++cursor;
        }
        const bool list = text[cursor] == '[';
        // A list runs to its closing bracket, a single colour to the next comma or brace. Without
        // this end the search for '#' would run on into the colours of later fields.
        const std::size_t end = list ? text.find(']', cursor) : text.find_first_of(",}", cursor);
        for (std::size_t hash = text.find('#', cursor); hash != std::string::npos && hash < end;
             hash = text.find('#', hash + 1)) {
            // Takes '#' and six digits. A colour written as numbers has no '#' and adds nothing to
            // the result.
            colours.push_back(Hex(text.substr(hash, 7).c_str()));
        }
    }
    return colours;
}

// The largest difference in one channel, with alpha left out: {1, 0.2, 0} against {0.95, 0.5, 0}
// gives 0.3.
float Distance(const engine::Color& a, const engine::Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(ShippedLevelColours, NoTwoDifferentColoursOfALevelShareAMark) {
    const std::filesystem::path scenes = std::filesystem::path(MARBLEMOB_ASSETS) / "Scenes";
    const auto list = engine::BuildList::Load(scenes / "BuildList.json");
    ASSERT_TRUE(list.has_value());
    int levelsWithKettles = 0;
    // Entry 0 of the build list is skipped.
    for (std::size_t index = 1; index < list->Size(); ++index) {
        const std::string& path = list->PathOf(static_cast<int>(index));
        std::ifstream in(scenes / path);
        std::stringstream text;
        // A scene that cannot be opened leaves the text empty, and the check for score boards
        // below then fails with its path.
        text << in.rdbuf();
        std::vector<engine::Color> colours = ColoursOf(text.str(), "_mainColor");  // kettles and gates
        // Counted before the board colours are appended, so a level with boards alone does not
        // count.
        levelsWithKettles += colours.empty() ? 0 : 1;
        const auto boards = ColoursOf(text.str(), "_totalColors");
        ASSERT_FALSE(boards.empty()) << path << ": every level ends in score boards";
        colours.insert(colours.end(), boards.begin(), boards.end());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                // Compares addresses, which works because MarkOf returns a reference to one shared
                // mark per family.
                const bool sameMark = &ColourMark::MarkOf(colours[i]) == &ColourMark::MarkOf(colours[j]);
                // Colours this close are one colour to every eye; any others need marks of their own.
                EXPECT_EQ(sameMark, Distance(colours[i], colours[j]) < 0.1f)
                    << path << ": colours " << i << " and " << j << " share the mark "
                    << ColourMark::MarkOf(colours[i]).Letter;
            }
        }
    }
    // Keeps the test from passing on boards alone if the kettle and gate colours were no longer
    // found in the scenes.
    EXPECT_GE(levelsWithKettles, 10) << "the colour zones were found";
}

}  // namespace
}  // namespace game::level_test
