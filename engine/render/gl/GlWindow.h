#pragma once

#include "engine/core/Color.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

/// An SDL2 window with an OpenGL 3.3 core context, current on the thread that opened it. The
/// renderer draws into it. Needs SDL's video subsystem, which `Open` starts.
class GlWindow {
public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Screen coordinates of the desktop: pixels, origin top-left, y down.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    /// How the frames wait for the display: adaptive (late frames tear instead of halving the rate),
    /// plain vertical sync, or not at all (the driver refused both).
    enum class Vsync { Adaptive, On, Off };

    /// Null, after an error line saying why, when no window or context can be had. Centred on the
    /// first display.
    [[nodiscard]] static std::unique_ptr<GlWindow> Open(const std::string& title, int width, int height);
    /// The same at a given place (the client area, in screen coordinates).
    [[nodiscard]] static std::unique_ptr<GlWindow> OpenAt(const std::string& title, const Rect& place);
    /// The usable bounds (less panels and docks) of every display, the first one first; starts SDL's
    /// video subsystem for the question. Empty when there is no display.
    [[nodiscard]] static std::vector<Rect> UsableDisplayBounds();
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

    /// The client area's place and size in screen coordinates.
    [[nodiscard]] Rect Place() const;
    /// The window manager's decorations around the client area; zeros when it reports none.
    [[nodiscard]] Rect Borders() const;  // x: left, y: top, width: right, height: bottom
    /// Borderless fullscreen on the window's display, or back to the window it was.
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool IsFullscreen() const;
    /// The window manager's icon; RGBA rows from the top. Ignored when the pixels do not match the size.
    void SetIcon(const unsigned char* rgba, int width, int height);
    [[nodiscard]] Vsync VsyncMode() const { return _vsync; }
    /// The refresh rate of the window's display in Hz; 0 when the display does not say.
    [[nodiscard]] int RefreshRate() const;

private:
    GlWindow(SDL_Window* window, void* context, Vsync vsync)
        : _window(window), _context(context), _vsync(vsync) {}
    static std::unique_ptr<GlWindow> Create(const std::string& title, int x, int y, int width, int height);

    SDL_Window* _window;
    void* _context;
    Vsync _vsync;
};

}  // namespace engine
