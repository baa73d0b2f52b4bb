#pragma once

#include <memory>

namespace engine {

/// An offscreen framebuffer of a fixed size (RGBA8 colour, 24-bit depth) to draw into instead of the
/// window: screenshots of a set size, tests, benchmarks; multisampled when made with more than one
/// sample (then it is drawn into and resolved, not read). Needs a current context.
class GlRenderTarget {
public:
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// Null, after an error line, for a size outside 1..8192 or an incomplete framebuffer. `samples`
    /// above the driver's limit is lowered to it.
    [[nodiscard]] static std::unique_ptr<GlRenderTarget> Create(int width, int height, int samples = 1);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] unsigned Framebuffer() const { return _framebuffer; }
    /// Samples per pixel as made (1: not multisampled).
    [[nodiscard]] int Samples() const { return _samples; }

private:
    GlRenderTarget(int width, int height, int samples) : _width(width), _height(height), _samples(samples) {}

    int _width;
    int _height;
    int _samples;
    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
};

}  // namespace engine
