#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <span>

namespace engine {

class Camera;
class World;

/// Draws chosen cameras into a picture of their own, apart from the frame on screen (captures of a
/// view for a texture). The renderer that can do so registers itself as the current one while it
/// lives; code above the renderer reaches it through `Current` without knowing the renderer.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;

    /// Draws `cameras` in the order given, each clearing as its flags say, into a new target of
    /// `width` × `height` pixels with a depth buffer, and returns its pixels (rows from the top). The
    /// 2D layer is not drawn. Cameras are drawn whether or not they are enabled. None, after an error
    /// line, when the target cannot be made.
    [[nodiscard]] virtual std::optional<Image> RenderCameras(World& world, std::span<Camera* const> cameras,
                                                             int width, int height) = 0;

    /// The registered capturer; null when nothing draws (headless without a renderer).
    [[nodiscard]] static CameraCapture* Current();
    /// Registers `capture` (null: none). A renderer calls it when made and again when destroyed.
    static void SetCurrent(CameraCapture* capture);
};

}  // namespace engine
