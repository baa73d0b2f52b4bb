#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/HiddenSpheres.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay2D.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Font;
class GlProgram;
class GlRenderTarget;
class GlWindow;
class Material;
class Mesh;
class Texture;

struct RendererSettings {
    /// Draw sphere meshes as camera-facing impostors shaded per pixel (the balls): a software
    /// rasteriser is bound by triangles, and a ball then costs one.
    bool sphereImpostors = true;
    /// Impostors wholly inside the view drawn as one point each, a square on the screen, instead of
    /// a triangle around the outline: a third of the vertices and less area to rasterise. Only for
    /// opaque balls in single-sampled frames.
    bool pointImpostors = true;
    /// Opaque impostors that nearer balls hide at every pixel are left out (see `HiddenSpheres`):
    /// the picture is the same. Single-sampled frames only.
    bool cullHiddenBalls = true;
    /// All copies of one mesh with one material in one draw call; off, one call per copy.
    bool instancing = true;
    /// Meshes whose faces are all flat (boxes, planes; found at upload) lit once per vertex and
    /// filled with that colour, in every look but "Ramp" (its rim follows the eye across a face);
    /// "Unlit" meshes too, whatever their normals. Off: every mesh lit per pixel, as for smooth
    /// ones. The two differ by the light's rounding only.
    bool facetsPerVertex = true;
    /// Batches that no fog can reach (none set, or a mesh batch's world box or every centre of a
    /// batch of balls nearer than its start) drawn without the fog's arithmetic; the picture is the
    /// same to the bit.
    bool fogOnlyWhereReached = true;
    /// Light that reaches every surface of "Lit" materials.
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    /// Samples per pixel for smooth edges, in the window and offscreen alike: 1 draws straight into
    /// the target; more draws into a multisampled buffer resolved into it at the end of the frame
    /// (the driver's limit caps it). A software rasteriser pays for each sample in memory and fill.
    int samples = 1;
    /// The tint of blob shadows; their darkness is each shadow's own.
    Color shadowColor{0.08f, 0.1f, 0.22f, 1.0f};
};

/// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    std::size_t triangles = 0;
    /// Balls left out because nearer balls hide them (counted in `instances`, not in `triangles`).
    std::size_t hiddenBalls = 0;
    /// Mesh batches lit once per vertex (see `RendererSettings::facetsPerVertex`), and batches
    /// (meshes or balls) drawn without fog arithmetic.
    int litPerVertex = 0;
    int withoutFog = 0;
};

/// Draws the enabled cameras' views of one world with OpenGL 3.3, then the 2D layer, into the window
/// or an offscreen target; as a System it does so in `Render` and presents the window. Needs the
/// window's context current on the calling thread for its whole life.
class GlRenderer final : public System, public CameraCapture {
public:
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Null, after an error line, when a shader does not build.
    [[nodiscard]] static std::unique_ptr<GlRenderer> Create(GlWindow& window, RendererSettings settings = {});

    [[nodiscard]] RendererSettings& Settings() { return _settings; }
    /// Draws into `target` (not owned) instead of the window; null: the window again. While a target
    /// is set the window is not presented.
    void SetTarget(GlRenderTarget* target) { _target = target; }
    /// The layer drawn over the 3D picture; emptied after each frame.
    [[nodiscard]] Overlay2D& Overlay() { return _overlay; }

    /// Draws one frame, then writes a requested screenshot and presents the window.
    void Render(World& world) override;
    /// Draws one frame and nothing else.
    void DrawFrame(World& world);
    /// The pixels now in the target (call after `DrawFrame`, before presenting), rows from the top.
    [[nodiscard]] Image Capture() const;
    /// Draws `cameras` into a target of their own (see `CameraCapture`); the frame's target, the 2D
    /// layer and the cameras' pixel sizes are as before afterwards.
    [[nodiscard]] std::optional<Image> RenderCameras(World& world, std::span<Camera* const> cameras,
                                                     int width, int height) override;
    /// The next `Render` writes its picture to `file` as a PNG (an error line if it cannot).
    void RequestScreenshot(std::filesystem::path file) { _screenshot = std::move(file); }
    /// True when the last requested screenshot was written.
    [[nodiscard]] bool ScreenshotWritten() const { return _screenshotWritten; }
    /// Waits until the GPU has finished the frame (benchmarks).
    void Finish() const;
    [[nodiscard]] const RenderStats& LastFrameStats() const { return _stats; }

private:
    struct Programs;
    struct GpuMesh;
    struct GpuTexture;
    struct Batch;
    struct SpriteVertex;

    GlRenderer(GlWindow& window, RendererSettings settings);
    bool Build();
    void TargetSize(int& width, int& height) const;
    void DrawCamera(World& world, Camera& camera, int width, int height);
    void GatherBatches(World& world);
    void DrawBatches(bool transparent, const glm::mat4& view, const glm::mat4& projection);
    void DrawBatch(const Batch& batch, const glm::mat4& view, const glm::mat4& projection,
                   bool fogReaches = true);
    void DrawParticles(World& world, const glm::mat4& view, const glm::mat4& projection);
    void DrawShadows(World& world, const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawSky(const Camera& camera, const glm::mat4& viewProjection);
    void UseEnvironment(World& world);
    /// Texts drawn with the depth test (`onTop` false) or over everything (`onTop` true).
    void DrawTexts(World& world, const Camera& camera, const glm::mat4& viewProjection, bool onTop);
    /// Binds the framebuffer the frame is drawn into: a multisampled one when `samples` asks for it.
    void BeginTarget(int width, int height);
    /// Resolves the multisampled frame into the real target.
    void ResolveTarget(int width, int height);
    [[nodiscard]] unsigned OutputFramebuffer() const;
    void DrawOverlay(int width, int height);
    static constexpr std::size_t kNoCover = static_cast<std::size_t>(-1);
    /// The last 2D-layer quad that is opaque and covers the whole target, or `kNoCover`.
    std::size_t OverlayCover(int width, int height);
    void SetShading(const GlProgram& program, const Material& material) const;
    void SetLighting(const GlProgram& program) const;
    void DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture, const glm::mat4& matrix);
    GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    unsigned TextureFor(const std::shared_ptr<const Font>& font);
    bool TextureOpaque(const std::shared_ptr<const Texture>& texture);
    void UploadInstances(const void* data, std::size_t bytes);
    void DrawImpostors(const Batch& batch, const glm::mat4& view, const glm::mat4& projection);
    void SetImpostorUniforms(const GlProgram& program, const Batch& batch, const glm::mat4& view,
                             const glm::mat4& projection) const;
    /// The ball (world centre, radius) lies wholly inside the view and fits the largest point.
    /// Whether the fog set reaches a point this far (squared) from the eye.
    [[nodiscard]] bool FogReaches(float squaredDistance) const;
    [[nodiscard]] bool FitsAsPoint(const glm::vec4& sphere) const;
    void ForgetDeadResources();

    GlWindow& _window;
    RendererSettings _settings;
    GlRenderTarget* _target = nullptr;
    std::unique_ptr<GlRenderTarget> _multisampled;  // made for the target's size and sample count
    Overlay2D _overlay;
    std::unique_ptr<Programs> _programs;
    RenderStats _stats;
    std::optional<std::filesystem::path> _screenshot;
    bool _screenshotWritten = false;

    unsigned _instanceBuffer = 0;
    unsigned _impostorVao = 0;
    unsigned _impostorIndices = 0;
    std::size_t _impostorIndexCapacity = 0;  // balls the impostor index buffer holds
    unsigned _particleVao = 0;
    unsigned _spriteVao = 0;
    unsigned _spriteBuffer = 0;
    unsigned _whiteTexture = 0;
    unsigned _skyVao = 0;
    unsigned _blobVao = 0;

    glm::vec3 _toLightView{0.0f, 1.0f, 0.0f};
    glm::vec3 _lightColor{1.0f};
    glm::vec2 _fog{1e30f, 0.0f};  // start, 1 / (end - start); the start out of reach: no fog
    glm::vec3 _fogColor{0.0f};
    glm::vec3 _skyTop{0.0f};
    glm::vec3 _skyBottom{0.0f};
    bool _hasSky = false;

    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<const void*, std::unique_ptr<GpuTexture>> _textures;
    std::vector<Camera*> _cameras;
    std::vector<Batch> _batches;
    std::size_t _batchCount = 0;
    /// Mesh batches in drawing order (index, squared distance from the eye: opaque ones nearest first).
    std::vector<std::pair<std::size_t, float>> _meshOrder;
    std::vector<float> _scratch;
    std::vector<float> _pointScratch;
    HiddenSpheres _hiddenSpheres;
    std::vector<std::uint8_t> _hidden;
    float _maxPointSize = 1.0f;
    glm::vec2 _viewportSize{1.0f};
    /// The view's six planes (inside: positive, unit normals), its clip w row, the eye and the
    /// pixels a unit spans at unit depth, for the impostors' choice of points.
    std::array<glm::vec4, 6> _viewPlanes{};
    glm::vec4 _viewRowW{0.0f};
    glm::vec3 _eye{0.0f};
    float _pixelsPerUnit = 1.0f;
    std::vector<SpriteVertex> _spriteScratch;
    int _frame = 0;
};

}  // namespace engine
