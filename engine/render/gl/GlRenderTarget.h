#pragma once

#include <memory>

namespace engine {

/// An offscreen framebuffer of a fixed size (RGBA8 colour, 24-bit depth) to draw into instead of the
/// window: screenshots of a set size, tests, benchmarks. Needs a current context.
class GlRenderTarget {
public:
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// Null, after an error line, for a size outside 1..8192 or an incomplete framebuffer.
    [[nodiscard]] static std::unique_ptr<GlRenderTarget> Create(int width, int height);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] unsigned Framebuffer() const { return _framebuffer; }

private:
    GlRenderTarget(int width, int height) : _width(width), _height(height) {}

    int _width;
    int _height;
    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
};

}  // namespace engine
