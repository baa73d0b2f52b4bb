/*
 * Checks line breaking, best fit, fallback glyphs and text effects through the numbers Text and
 * the painter report. A test changes the text, calls Paint and then reads the line count, the
 * shown font size or the quads drawn. No picture is compared.
 */
#include "UITestWorld.h"

#include "engine/render/Overlay2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFont.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using testing::UITestWorld;

class TextLayout : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, so a body may use the default font unchecked.
    void SetUp() override {
        if (!UIFont::Default()) {
            GTEST_SKIP() << "no system font";
        }
    }
    Text& AddText(glm::vec2 size, std::string value) {
        auto& text = ui.Add("Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size).AddComponent<Text>();
        text.SetText(std::move(value));
        return text;
    }
    // Layout comes first so that the text is painted in its current rectangle; the overlay is
    // dropped and just the quad count is kept.
    int Paint() {
        Overlay2D overlay;
        ui.ui.Layout();
        return ui.ui.Paint(overlay);
    }
    UITestWorld ui;
};

TEST_F(TextLayout, WrapsAtSpacesAndBreaksLinesOnRequest) {
    Text& text = AddText({300, 400}, "one two three four five six seven");
    text.SetFontSize(40);
    Paint();
    EXPECT_GT(text.LineCount(), 1);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Paint();
    EXPECT_EQ(text.LineCount(), 1);
    // Overflow is still on, so both lines come from the line break alone.
    text.SetText("up\ndown");
    Paint();
    EXPECT_EQ(text.LineCount(), 2);
}

TEST_F(TextLayout, BestFitShrinksTheSizeUntilTheTextFits) {
    Text& text = AddText({200, 60}, "Continue playing");
    // Without wrapping the whole text has to fit 200 units on one line, so the width drives the
    // size down.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetBestFit(true, 10, 60);
    Paint();
    const int fitted = text.ShownFontSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GT(fitted, 10);
    text.SetFontSize(fitted);
    EXPECT_LE(text.PreferredWidth(), 202.0f) << "fits at the size chosen";
    text.SetFontSize(fitted + 3);
    EXPECT_GT(text.PreferredWidth(), 200.0f) << "a few sizes larger would not";
    text.SetText("Go");
    Paint();
    EXPECT_GT(text.ShownFontSize(), fitted) << "a short text may be larger";
    EXPECT_LT(text.ShownFontSize(), 60) << "but not taller than its 60 units";
}

TEST_F(TextLayout, ChineseTextDrawsFromTheFallbackFace) {
    if (UIFont::Default()->FaceCount() < 2) {
        GTEST_SKIP() << "no Chinese face installed";
    }
    Text& text = AddText({400, 100}, "实时左右移动速度：");
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const int quads = Paint();
    EXPECT_EQ(quads, 9) << "one quad per character, none missing";
    EXPECT_GT(text.PreferredWidth(), 9 * 20.0f) << "full-width characters";
}

TEST_F(TextLayout, OutlineAndShadowDrawCopiesUnderTheText) {
    Text& text = AddText({400, 100}, "AB");
    const int plain = Paint();
    EXPECT_EQ(plain, 2);
    text.SetOutline(true);
    // The text's two quads plus four copies of them for the outline: 2 + 8 = 10.
    EXPECT_EQ(Paint(), 2 * 5);
    text.SetOutline(false);
    text.SetShadow(true);
    EXPECT_EQ(Paint(), 2 * 2);
}

}  // namespace
}  // namespace engine::ui
