/*
 * Opens an SDL window with its OpenGL context, clears and presents its frames, and answers
 * questions about its place and display. The public ways to open one all end in `Create`, which
 * takes the video subsystem, the window and the context in that order and gives back what it holds
 * when a step fails. SDL counts video starts, so a live window keeps one count, which its
 * destructor returns. A frame is `Clear`, the drawing, then `Present`, with the context current on
 * the calling thread.
 */
#include "engine/render/gl/GlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

GlWindow::~GlWindow() {
    // Released in reverse order of `Create`: the context needs its window, and both need the video
    // subsystem.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, int width, int height) {
    // The centred position is an unsigned marker that SDL replaces with real coordinates, not a
    // position itself; the cast fits it to `Create`'s int parameters.
    return Create(title, static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  width, height);
}

std::unique_ptr<GlWindow> GlWindow::OpenAt(const std::string& title, const Rect& place) {
    return Create(title, place.x, place.y, place.width, place.height);
}

std::vector<GlWindow::Rect> GlWindow::UsableDisplayBounds() {
    std::vector<Rect> displays;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return displays;
    }
    // Negative on failure, in which case the loop does not run and the result stays empty.
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds{};
        // The usable area is tried first and the full bounds stand in for it. A display that
        // answers neither is left out, so positions in the result can differ from SDL's display
        // indices.
        if (SDL_GetDisplayUsableBounds(index, &bounds) == 0 || SDL_GetDisplayBounds(index, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    // Pairs with the start above; a window that is already open has its own count and keeps video
    // running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return displays;
}

std::unique_ptr<GlWindow> GlWindow::Create(const std::string& title, int x, int y, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    // The attributes are global SDL state read when the window and context are made, so they must
    // be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), x, y, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error("Window: cannot open a {}x{} window: {}", width, height, SDL_GetError());
        // SDL's error text is read before the cleanup, whose own calls could replace it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Creating the context also makes it current, which the swap interval and `glGetString` below
    // rely on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive sync lets a late frame tear rather than wait a whole refresh; not every driver has it.
    Vsync vsync = Vsync::Adaptive;
    // -1 asks for adaptive sync, 1 for plain sync; if both are refused the mode is reported as
    // off.
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        vsync = SDL_GL_SetSwapInterval(1) == 0 ? Vsync::On : Vsync::Off;
    }
    // Indexed by the value of `Vsync`, so the names must follow the order of the enum.
    static constexpr const char* kVsyncNames[] = {"adaptive", "on", "off"};
    Log::Info("Window: {}x{}, OpenGL {}, vsync {}", width, height,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), kVsyncNames[static_cast<int>(vsync)]);
    return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
}

std::unique_ptr<GlWindow> GlWindow::OpenOffscreen(const std::string& title, int width, int height) {
    // The hint only picks the driver when the video subsystem starts; restore it for later starts.
    const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied because setting the hint may free the string SDL returned; afterwards `previous`
    // serves just as a null test.
    const std::string saved = previous ? previous : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // If video is already running, `Open` joins it on the driver in use and the hint has no
    // effect.
    auto window = Open(title, width, height);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, previous ? saved.c_str() : nullptr);
    return window;
}

void GlWindow::Clear(const Color& color) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    // Set again at every clear so that drawing follows a resize or a move to a screen of another
    // density.
    glViewport(0, 0, width, height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlWindow::Present() {
    // May block until the display refreshes, depending on the swap interval. The back buffer's
    // content is undefined afterwards.
    SDL_GL_SwapWindow(_window);
}

int GlWindow::Width() const {
    int width = 0;
    SDL_GetWindowSize(_window, &width, nullptr);
    return width;
}

int GlWindow::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int GlWindow::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

GlWindow::Rect GlWindow::Place() const {
    Rect place;
    SDL_GetWindowPosition(_window, &place.x, &place.y);
    SDL_GetWindowSize(_window, &place.width, &place.height);
    return place;
}

GlWindow::Rect GlWindow::Borders() const {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0) {
        return {};
    }
    // SDL reports top, left, bottom, right; the result is reordered, so insets of top 30 and 1
    // elsewhere become {1, 30, 1, 1}.
    return {left, top, right, bottom};
}

void GlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window,
                                fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U) != 0) {
        Log::Warning("Window: cannot {} fullscreen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
    }
}

bool GlWindow::IsFullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// `rgba` must hold width * 4 bytes a row without padding: a 32x32 icon has rows of 128 bytes, 4096
// in all.
void GlWindow::SetIcon(const unsigned char* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // SDL only reads the pixels while it copies them into the window manager's icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning("Window: cannot set the icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    // Frees the surface alone; the pixels were borrowed and still belong to the caller.
    SDL_FreeSurface(surface);
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

int GlWindow::Height() const {
    int height = 0;
    SDL_GetWindowSize(_window, nullptr, &height);
    return height;
}

}  // namespace engine
