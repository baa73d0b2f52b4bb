/*
 * Follows pictures, their description lines and fonts from a resources folder into AtlasManager's
 * static tables, and checks what the lookups answer from them. LoadAllSprite fills the tables;
 * until then the lookups log an error and return null. AtlasFixture writes a small folder of its
 * own, while ShippedArt loads the real resources. Both register the asset kinds and publish the
 * loader before anything is loaded, and both call Reset before and after a test because the tables
 * outlive it.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/ui/atlas/AtlasManager.h"
#include "game/ui/atlas/UIFontMap.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::LogLevel;

// Pairs a description line with the values it must yield. After the name come four border fields,
// then x, y, width and height, then the two pivot fields: "btn;60;61;62;63;0;0;360;128;0.5;0.5"
// has border (60, 61, 62, 63), a 360 by 128 rectangle at the origin and a central pivot.
struct LineCase {
    const char* line;
    SpriteRect rect;
    glm::vec2 pivot;
    glm::vec4 border;
};

TEST(SpriteInfo, ReadsRectanglePivotAndBorderFromItsLine) {
    // The "btn" line ends in a carriage return, as a text with Windows line ends would after
    // splitting, and its last 0.5 must still be read. In "half" the field 1.5x counts as 0 and not
    // as 1.5, while the fields after it keep their places.
    const LineCase cases[] = {
        {"coin;0;0;0;0;16;32;64;64;0.5;0", {16, 32, 64, 64}, {0.5f, 0.0f}, {0, 0, 0, 0}},
        {"btn;60;61;62;63;0;0;360;128;0.5;0.5\r", {0, 0, 360, 128}, {0.5f, 0.5f}, {60, 61, 62, 63}},
        // Fields that are not numbers, and fields past the end of a short line, count as 0.
        {"odd;;;;;x;5;abc;7;0.25;y", {0, 5, 0, 7}, {0.25f, 0.0f}, {0, 0, 0, 0}},
        {"short;1;2", {0, 0, 0, 0}, {0.0f, 0.0f}, {1, 2, 0, 0}},
        {"half;0;0;0;0;1.5x;2;3;4;0.5;1", {0, 2, 3, 4}, {0.5f, 1.0f}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The name is "s" for all the lines although none begins with it: the constructor reads
        // the fields it is handed and leaves the matching of names to its caller.
        const SpriteInfo info("s", nullptr, std::string_view(c.line));
        EXPECT_EQ(info.CurRect, c.rect) << c.line;
        EXPECT_EQ(info.PivotVec, c.pivot) << c.line;
        EXPECT_EQ(info.Border, c.border) << c.line;
    }
    // Without a line the pivot is the corner (0, 0), not the centre, which lets other tests tell
    // an undescribed sprite from a described one.
    const SpriteInfo bare("s", nullptr, std::nullopt);
    EXPECT_EQ(bare.CurRect, SpriteRect{});
    EXPECT_EQ(bare.PivotVec, glm::vec2(0.0f, 0.0f));
}

/// A resources folder made for the test: two atlases, a sub-folder, equipment and a texture.
class AtlasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Png("UI/Atlas/main/coin");
        Png("UI/Atlas/main/coin_bar");
        Png("UI/Atlas/main/btn_green");
        Text("UI/Atlas/main/main.txt",
             "coin;0;0;0;0;16;32;64;64;0.5;0\ncoin_bar;0;0;0;0;0;0;260;76;0.5;0.5\n");
        // A second description text in the same folder, so that a loader reading just one of them
        // would leave btn_green without its border.
        Text("UI/Atlas/main/more.txt", "btn_green;60;60;60;60;0;0;360;128;0.5;0.5\n");
        Png("UI/Atlas/Icons/icon_gear");
        Png("UI/Atlas/Skins/Skin_Red");
        // The two pictures named Sword differ in width, 2 against 3, so a lookup's result reveals
        // which folder it came from.
        Png("Sprites/Equips/Weapon/Sword", 2);
        Png("Sprites/Equips/Shield/Sword", 3);
        Png("Sprites/Equips/Shield/Buckler");
        Png("UI/Texture/logo_en", 4);
        engine::RegisterRenderAssetKinds(resources);
        engine::ui::RegisterUIAssetKinds(resources);
        world.GetServices().resources = &resources;
        AtlasManager::Reset();
    }
    void TearDown() override { AtlasManager::Reset(); }

    void Png(const std::string& path, int width = 1) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        // One row of pixels with 4 bytes each, so a width of 3 needs 12 bytes. The content is
        // uniform; width is what tells the pictures apart.
        engine::Image image{width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4u, 200)};
        // A failed ASSERT leaves just this helper, so SetUp carries on writing, but the test body
        // is then skipped.
        ASSERT_TRUE(image.WritePng(folder.Path() / (path + ".png")));
    }
    void Text(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        // Binary mode keeps the line ends exactly as given, and the temporary stream closes the
        // file at the end of the statement, before anything loads it.
        std::ofstream(folder.Path() / path, std::ios::binary) << text;
    }

    // The order of these members matters: resources takes the folder's path and the world's
    // completions when it is built, and is destroyed before either of them.
    engine::test::TempFolder folder;
    engine::World world;
    engine::Resources resources{folder.Path(), world.Completions()};
};

TEST_F(AtlasFixture, LookupsBeforeLoadingLogTheirMissesAndReturnNull) {
    engine::LogCapture capture;
    EXPECT_EQ(AtlasManager::GetAtlasSprite("coin"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "can not get atlas sprite = coin"));
    EXPECT_EQ(AtlasManager::GetFont("Avenir"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "can not get font = Avenir"));
    EXPECT_EQ(AtlasManager::GetEquipSprite("Sword"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "can not get equipName sprite = Sword"));
    // With the whole atlas missing the message says "sprite"; when the atlas exists but lacks the
    // picture it says "Sprite", so the two cases can be told apart in the log.
    EXPECT_EQ(AtlasManager::GetSprite("coin", "main"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "can not get sprite = coin in atlas = main"));
}

TEST_F(AtlasFixture, LoadAllSpriteBuildsAtlasesFromTheirDescriptions) {
    AtlasManager::LoadAllSprite();
    // The three are "main" once and "Icons" twice. Skins has a picture too but forms no atlas of
    // its own; it is reached through the flat table.
    ASSERT_EQ(AtlasManager::allAtlas.size(), 3u) << "\"Icons\" is listed, and loaded, twice";
    const SpriteInfo* coin = AtlasManager::GetSprite("coin", "main");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->CurRect, (SpriteRect{16, 32, 64, 64}));
    EXPECT_EQ(coin->PivotVec, glm::vec2(0.5f, 0.0f));
    ASSERT_NE(coin->CurSprite, nullptr);
    const SpriteInfo* button = AtlasManager::GetSprite("btn_green", "main");
    ASSERT_NE(button, nullptr) << "lines come from every description text of the folder";
    EXPECT_EQ(button->Border, glm::vec4(60, 60, 60, 60));
    ASSERT_NE(AtlasManager::GetSprite("icon_gear", "Icons"), nullptr);
    // Comparing addresses shows which duplicate answered, as their contents are equal. It also
    // shows that GetSprite points into allAtlas itself, so a result is good only while that table
    // stays unchanged.
    EXPECT_EQ(AtlasManager::GetSprite("icon_gear", "Icons"), &AtlasManager::allAtlas[1].SpriteInfos[0])
        << "the first of the two \"Icons\" atlases answers";

    engine::LogCapture capture;
    EXPECT_EQ(AtlasManager::GetSprite("nothing", "main"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "can not get Sprite = nothing in atlas = main"));
}

TEST_F(AtlasFixture, AShorterNameTakesTheFirstLineThatBeginsWithIt) {
    const auto sprites = resources.LoadAll<engine::Texture>("UI/Atlas/main/");
    // The fixture's main.txt has coin before coin_bar; here they are reversed. Lines are matched
    // by how they begin, so "coin" stops at "coin_bar;..." and gets 260 by 76 instead of its own
    // 64 by 64. In a description text the shorter name therefore has to come first.
    const auto swapped = std::make_shared<engine::TextAsset>(
        "coin_bar;0;0;0;0;0;0;260;76;0.5;0.5\ncoin;0;0;0;0;16;32;64;64;0.5;0\n");
    const UIAtlas atlas("main", sprites, {swapped});
    const SpriteInfo* coin = atlas.GetSprite("coin");
    const SpriteInfo* bar = atlas.GetSprite("coin_bar");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->CurRect, (SpriteRect{0, 0, 260, 76}));
    EXPECT_EQ(coin->CurRect, (SpriteRect{0, 0, 260, 76}))
        << "coin_bar's line is the first to begin with coin";
    // The text passed in has no line for this picture. The sprite is still kept in the atlas, just
    // with nothing described.
    const SpriteInfo* button = atlas.GetSprite("btn_green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->CurRect, SpriteRect{}) << "a sprite without a line has an empty rectangle";
}

TEST_F(AtlasFixture, FlatTableEquipmentAndTextures) {
    AtlasManager::LoadAllSprite();
    EXPECT_NE(AtlasManager::GetAtlasSprite("Skin_Red"), nullptr) << "sub-folders of UI/Atlas/ are included";
    EXPECT_NE(AtlasManager::GetAtlasSprite("icon_gear"), nullptr);
    const auto sword = AtlasManager::GetEquipSprite("Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Width(), 2) << "the weapon's sprite wins over the shield's of the same name";
    EXPECT_NE(AtlasManager::GetEquipSprite("Buckler"), nullptr);
    const auto logo = AtlasManager::GetTexture("logo_en");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 4);
    EXPECT_EQ(AtlasManager::GetTexture("nothing"), nullptr);

    engine::LogCapture capture;
    EXPECT_EQ(AtlasManager::GetAssets<engine::Texture>(""), nullptr);
    EXPECT_TRUE(AtlasManager::GetAllAssetsSync<engine::Texture>("").empty());
    // One error for each of the two calls above, which differ only in how they report having
    // nothing: a null pointer or an empty list.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetManager GetAllAssets  assetDir is null!"));
}

TEST_F(AtlasFixture, FontsComeFromTheMapsFirstInstalledFileAndAreAddedOnce) {
    // Avenir has to get past a folder that does not exist and a file that is not there before its
    // second file is found. Ghost runs out of files and Escape climbs out of the folders with
    // "..", so neither is stored and the table ends with one font.
    Text("Fonts/FontMap.json", R"({"folders": ["/no/such/folder", "/usr/share/fonts/truetype"],
        "fonts": [{"name": "Avenir", "files": ["none/Missing.ttf", "dejavu/DejaVuSans-Bold.ttf"]},
                  {"name": "Ghost", "files": ["none/Missing.ttf"]},
                  {"name": "Escape", "files": ["../../etc/passwd"]}]})");
    engine::LogCapture capture;
    AtlasManager::LoadAllSprite();
    const auto avenir = AtlasManager::GetFont("Avenir");
    ASSERT_NE(avenir, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no file of the font 'Ghost' is installed"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "font 'Escape' names a file outside the font folders"));
    EXPECT_EQ(AtlasManager::allFonts.size(), 1u);

    // The same pointer must come back, since texts may already hold the stored font and a
    // replacement would leave them with a different object.
    AtlasManager::LoadAllSprite();
    EXPECT_EQ(AtlasManager::allFonts.size(), 1u);
    EXPECT_EQ(AtlasManager::GetFont("Avenir"), avenir) << "a second load keeps the stored font";
}

TEST(UIFontMap, RejectsWhatIsNotAMapAndKeepsTheGoodEntries) {
    engine::LogCapture capture;
    // The first input is not complete JSON and the second has no folders; either one rejects the
    // map as a whole, unlike a bad entry inside a valid map.
    EXPECT_FALSE(UIFontMap::Parse("{", "broken").has_value());
    EXPECT_FALSE(UIFontMap::Parse(R"({"fonts": []})", "no folders").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "FontMap 'broken' is not a font map"));
    // Cleared so that the count at the end covers the entries of the mixed map alone.
    capture.Clear();

    // A gives an absolute path and B gives no files, so each is dropped with one error, which
    // makes the 2 counted below, and C remains.
    const auto map = UIFontMap::Parse(R"({"folders": ["/usr/share/fonts"], "fonts": [
        {"name": "A", "files": ["/etc/passwd"]}, {"name": "B"}, {"name": "C", "files": ["c/C.ttf"]}]})",
                                      "mixed");
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->Entries().size(), 1u);
    EXPECT_EQ(map->Entries()[0].name, "C");
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

/// The shipped resources: every picture the screens ask for by name is there and described.
class ShippedArt : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderAssetKinds(resources);
        engine::ui::RegisterUIAssetKinds(resources);
        world.GetServices().resources = &resources;
        AtlasManager::Reset();
        AtlasManager::LoadAllSprite();
    }
    void TearDown() override { AtlasManager::Reset(); }

    engine::World world;
    engine::Resources resources{std::string(MARBLEMOB_ASSETS) + "/Resources", world.Completions()};
};

TEST_F(ShippedArt, TheNamesTheScreensUseAreThereAndDescribed) {
    // SetUp has loaded the tables by now, so the final count of 0 errors covers the lookups in
    // this test and not messages from the load.
    engine::LogCapture capture;
    EXPECT_NE(AtlasManager::GetTexture("logo_en"), nullptr);
    EXPECT_NE(AtlasManager::GetAtlasSprite("perfect_en"), nullptr);
    for (const char* picture : {"UI/start_en", "UI/completed_en", "UI/failure_en"}) {
        EXPECT_NE(resources.Load<engine::Texture>(picture), nullptr) << picture;
    }
    // An exact count, so adding or removing a picture in this folder means changing the number
    // here.
    EXPECT_EQ(AtlasManager::GetAllAssetsSync<engine::Texture>("UI/Atlas/球/").size(), 16u);
    for (const char* font : {"Avenir", "number_02", "Chinese"}) {
        EXPECT_NE(AtlasManager::GetFont(font), nullptr) << font;
    }
    const auto flowlight = resources.Load<engine::Material>("Flowlight");
    ASSERT_NE(flowlight, nullptr);
    EXPECT_TRUE(flowlight->HasFloat("_XOffset"));
    EXPECT_NE(AtlasManager::GetTexture("flowlight"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    // Every atlas sprite has its own description line, with its picture's size as its rectangle.
    for (const auto& atlas : AtlasManager::allAtlas) {
        EXPECT_FALSE(atlas.SpriteInfos.empty()) << atlas.AtlasName;
        for (const auto& info : atlas.SpriteInfos) {
            // Stops the test on a null sprite, because the next two lines read its size.
            ASSERT_NE(info.CurSprite, nullptr);
            // A sprite without a line would show 0 here, and one that took the line of a longer
            // name would usually show that picture's size, so this also guards the order of the
            // lines in the description texts.
            EXPECT_EQ(info.CurRect.width, static_cast<float>(info.CurSprite->Width())) << info.SpName;
            EXPECT_EQ(info.CurRect.height, static_cast<float>(info.CurSprite->Height())) << info.SpName;
            EXPECT_EQ(info.PivotVec, glm::vec2(0.5f, 0.5f)) << info.SpName;
        }
    }
}

}  // namespace
}  // namespace game
