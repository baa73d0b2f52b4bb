/*
 * Runs a real ImGui button through whole frames and checks what gets drawn and when a click is
 * reported. A scripted event is queued for the coming frame, the pointer input takes it in at its
 * own BeginFrame, and the gui reads it through the services of the world. Rendering then turns
 * ImGui's output into overlay quads that a test can search. The input must therefore begin its
 * frame before the gui does.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/imgui/ImmediateGui.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedPointerBackend.h"
#include "engine/render/Overlay2D.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ImmediateGuiTest : public ::testing::Test {
protected:
    ImmediateGuiTest() {
        auto backend = std::make_unique<ScriptedPointerBackend>();
        // Taken before the move: the pointer input owns the backend from then on, and this pointer
        // is good for as long as input lives.
        script = backend.get();
        input = std::make_unique<PointerInput>(std::move(backend));
        auto& services = world.GetServices();
        services.input = input.get();
        services.overlay = &overlay;
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
    }

    /// One frame with a button 80 x 50 at (450, 45) from the top-left; true when it was clicked.
    bool Frame() {
        // Starts from an empty overlay, so that a quad found by a test belongs to this frame.
        overlay.Clear();
        input->BeginFrame();
        world.GetTime().BeginFrame(1.0f / 60.0f);
        gui.BeginFrame(world);
        ImGui::SetNextWindowPos(ImVec2(450, 45));
        ImGui::SetNextWindowSize(ImVec2(80, 50));
        ImGui::Begin("tool", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove);
        ImGui::SetCursorPos(ImVec2(0, 0));
        const bool clicked = ImGui::Button("Set", ImVec2(80, 50));
        ImGui::End();
        gui.Render(world);
        return clicked;
    }

    // The pointer's origin is the bottom-left pixel.
    void Queue(PointerEventKind kind, float x, float yFromTop) {
        // Flips the row: 70 from the top becomes 960 - 1 - 70 = 889 from the bottom. A failed
        // ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(
            script->Add({script->NextFrame(), {kind, {x, static_cast<float>(kHeight) - 1.0f - yFromTop}}}));
    }

    // The order matters. The gui is built from the world, before the constructor body fills in the
    // services, and it is destroyed first.
    World world;
    Overlay2D overlay;
    ScriptedPointerBackend* script = nullptr;
    std::unique_ptr<PointerInput> input;
    ImmediateGui gui{world};
};

TEST_F(ImmediateGuiTest, AButtonIsDrawnWhereItWasPlacedAsRectangles) {
    Frame();
    ASSERT_GT(gui.LastQuadCount(), 1);  // the button's face and its caption's glyphs
    bool faceFound = false;
    for (const OverlayQuad& quad : overlay.Quads()) {
        // The far corner is position plus size: 450 + 80 = 530 and 45 + 50 = 95. The comparison is
        // exact, so a shift of half a pixel would fail.
        if (quad.min == glm::vec2(450, 45) && quad.max == glm::vec2(530, 95)) {
            faceFound = true;
        }
    }
    EXPECT_TRUE(faceFound);
}

TEST_F(ImmediateGuiTest, APressAndReleaseOverTheButtonClicksItOnce) {
    // (490, 70) is the middle of the button. This first frame also creates the window, which ImGui
    // can find under the pointer from the next frame on.
    Queue(PointerEventKind::Move, 490, 70);
    EXPECT_FALSE(Frame());
    Queue(PointerEventKind::Down, 490, 70);
    EXPECT_FALSE(Frame());
    Queue(PointerEventKind::Up, 490, 70);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
}

TEST_F(ImmediateGuiTest, AReleaseAwayFromTheButtonDoesNotClick) {
    Queue(PointerEventKind::Down, 490, 70);
    Frame();
    Queue(PointerEventKind::Move, 100, 500);
    Frame();
    Queue(PointerEventKind::Up, 100, 500);
    EXPECT_FALSE(Frame());
}

TEST_F(ImmediateGuiTest, AMissingFontFileIsAnErrorAndKeepsTheDefaultFont) {
    LogCapture log;
    EXPECT_EQ(gui.AddFont("no/such/font.ttf", 23.0f), nullptr);
    EXPECT_FALSE(gui.HasAddedFont());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no font file 'no/such/font.ttf'"));
    Frame();
    EXPECT_GT(gui.LastQuadCount(), 1);
}

}  // namespace
}  // namespace engine
