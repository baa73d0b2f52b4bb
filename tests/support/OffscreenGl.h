#pragma once

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

/// Set to write the reference pictures anew from what is drawn.
inline constexpr const char* kUpdateReferencesVariable = "MARBLEMOB_UPDATE_RENDER_REFERENCES";

/// One GL context, renderer and render target of `Width` x `Height` pixels for a whole suite:
/// opening and closing SDL's video for every case costs more than the cases themselves. Each suite
/// deriving from it (named as `Suite`) has a context of its own. A case is skipped where no context can be
/// had, and fails where a context opened but its renderer or target could not be made.
template <class Suite, int Width, int Height>
class OffscreenGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The context lives until the process ends, and the leak checker stops every thread then: a
        // software rasteriser's worker threads can crash its tracer. Drawing on this thread alone (and
        // no shader-cache thread) leaves it nothing to stop.
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::LogCapture capture;
        window = engine::GlWindow::OpenOffscreen("offscreen tests", Width, Height).release();
        if (window != nullptr) {
            renderer = engine::GlRenderer::Create(*window).release();
            target = engine::GlRenderTarget::Create(Width, Height).release();
        }
        for (const auto& entry : capture.Entries()) {
            if (entry.level >= engine::LogLevel::Error) {
                whyNoContext += entry.text + "; ";
            }
        }
    }
    // The window stays open until the process ends: closing SDL's video unloads the GL driver, and
    // the leak checker can then no longer tell the driver's own leftovers from ours.
    static void TearDownTestSuite() {
        delete target;
        delete renderer;
        target = nullptr;
        renderer = nullptr;
    }

    /// A suite's own `SetUp` calls this first and returns when `HasContext` is false.
    void SetUp() override {
        if (window == nullptr) {
            GTEST_SKIP() << "no OpenGL 3.3 core context could be created on SDL's offscreen driver: "
                         << whyNoContext;
        }
        ASSERT_NE(renderer, nullptr) << whyNoContext;
        ASSERT_NE(target, nullptr) << whyNoContext;
        renderer->SetTarget(target);
    }

    /// Whether the case may draw: false once `SetUp` skipped or failed it.
    [[nodiscard]] bool HasContext() const { return !IsSkipped() && !HasFatalFailure(); }

    static inline std::string whyNoContext;
    static inline engine::GlWindow* window = nullptr;
    static inline engine::GlRenderer* renderer = nullptr;
    static inline engine::GlRenderTarget* target = nullptr;
};

/// Compares `picture` with the reference picture at `reference`: at most `maxDifferingFraction` of the
/// pixels may differ by more than `channelTolerance` in a channel. Another software rasteriser may round
/// edges and glyphs differently: the defaults allow small colour changes anywhere and larger ones on a
/// sliver of edge pixels. A differing picture is written to the test temp folder for a look. With
/// `kUpdateReferencesVariable` set, the reference is written from `picture` and the case skipped.
inline void ExpectLikeReference(const engine::Image& picture, const std::filesystem::path& reference,
                                int channelTolerance = 24, double maxDifferingFraction = 0.01) {
    if (const char* update = std::getenv(kUpdateReferencesVariable); update != nullptr && *update != '\0') {
        ASSERT_TRUE(picture.WritePng(reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    const auto expected = engine::Image::ReadFile(reference);
    ASSERT_TRUE(expected.has_value())
        << "no reference picture " << reference << "; run once with " << kUpdateReferencesVariable << "=1";
    const auto difference = engine::CompareImages(picture, *expected, channelTolerance);
    ASSERT_TRUE(difference.has_value()) << reference.filename() << ": the reference has another size";
    const auto drawn = std::filesystem::path(::testing::TempDir()) /
                       (reference.stem().string() + ".actual" + reference.extension().string());
    if (difference->Fraction(picture) > maxDifferingFraction) {
        (void)picture.WritePng(drawn);
    }
    EXPECT_LE(difference->Fraction(picture), maxDifferingFraction)
        << reference.filename() << ": " << difference->differingPixels << " pixels differ by more than "
        << channelTolerance << " (largest difference " << difference->maxChannelDifference
        << "); the picture drawn is " << drawn;
}

}  // namespace testing_support
