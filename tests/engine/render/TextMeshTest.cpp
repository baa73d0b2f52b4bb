/*
 * Lays out short strings with a text mesh and checks the resulting glyph quads: their extent, line
 * spacing and fallback glyphs. Each test sets text on a fresh component and reads Quads back.
 * Without a default font the tests are skipped.
 */
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

struct Bounds {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

// Starts from inverted limits so the first quad replaces them all; with no quads the result stays
// inverted.
Bounds Measure(const std::vector<GlyphQuad>& quads) {
    Bounds bounds;
    for (const auto& quad : quads) {
        bounds.left = std::min(bounds.left, quad.min.x);
        bounds.right = std::max(bounds.right, quad.max.x);
        bounds.bottom = std::min(bounds.bottom, quad.min.y);
        bounds.top = std::max(bounds.top, quad.max.y);
    }
    return bounds;
}

class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip keeps the test body from running, so text is never used while null.
        if (!Font::Default()) {
            GTEST_SKIP() << "DejaVu Sans (Debian's fonts-dejavu-core) is not installed";
        }
        world.CreateScene("Test");
        text = &world.CreateObject("Label").AddComponent<TextMesh>();
    }

    World world;
    TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, ALabelIsCentredOnItsObjectAndLeftAlignedTextStartsThere) {
    text->SetText("X2.0");
    ASSERT_EQ(text->Quads().size(), 4u);
    const Bounds centred = Measure(text->Quads());
    EXPECT_NEAR(centred.left, -centred.right, 0.05f);
    EXPECT_NEAR(centred.bottom, -centred.top, 0.05f);
    EXPECT_GT(centred.right - centred.left, 1.0f);  // four characters, about 0.6 line heights each

    text->SetAlignment(TextAlignment::Left);
    const Bounds left = Measure(text->Quads());
    EXPECT_GE(left.left, 0.0f);
    EXPECT_LT(left.left, 0.1f);
}

TEST_F(TextMeshTest, EachLineBreakStartsALineOneLineHeightLower) {
    text->SetText("1\n1\n1");
    const auto& quads = text->Quads();
    ASSERT_EQ(quads.size(), 3u);
    // The same digit on every line makes the difference in min.y the line step alone; y grows
    // upwards.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, 1.0f, 0.02f);
    EXPECT_NEAR(quads[1].min.y - quads[2].min.y, 1.0f, 0.02f);
    EXPECT_EQ(quads[2].line, 2);
}

TEST_F(TextMeshTest, CharactersOutsideTheFontShowAsQuestionMarksAndBadBytesDoNotStopTheText) {
    // The literal is split because A is a hex digit: joined, it would be read as part of the \xA0
    // escape.
    text->SetText(
        "\xE4\xBD\xA0"
        "A\xFF");  // a CJK character, A, a stray byte
    ASSERT_EQ(text->Quads().size(), 3u);
    text->SetText("?A?");
    // Held by value, so the next SetText cannot change it.
    const auto expected = text->Quads();
    text->SetText(
        "\xE4\xBD\xA0"
        "A\xFF");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(text->Quads()[i].uvMin, expected[i].uvMin);
    }
}

}  // namespace
}  // namespace engine
