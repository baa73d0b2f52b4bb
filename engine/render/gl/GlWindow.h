#pragma once

#include "engine/core/Color.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

/// An SDL2 window with an OpenGL 3.3 core context, current on the thread that opened it. The
/// renderer draws into it. Needs SDL's video subsystem, which `Open` starts.
class GlWindow {
public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Null, after an error line saying why, when no window or context can be had.
    [[nodiscard]] static std::unique_ptr<GlWindow> Open(const std::string& title, int width, int height);
    /// The same, on SDL's offscreen video driver: no display needed, the same GL picture (headless
    /// runs, tests, benchmarks).
    [[nodiscard]] static std::unique_ptr<GlWindow> OpenOffscreen(const std::string& title, int width,
                                                                 int height);

    void Clear(const Color& color);
    void Present();
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    /// Size of the framebuffer in pixels (larger than the window on high-density screens).
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    [[nodiscard]] SDL_Window* Handle() const { return _window; }

private:
    GlWindow(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context;
};

}  // namespace engine
