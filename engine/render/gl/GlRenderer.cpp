/*
 * Draws a World with OpenGL. A frame or a capture gathers the scene's renderers into batches, then
 * draws them for each camera in passes: opaque, sky, blob shadows, see-through, particles, texts;
 * a frame ends with the overlay. GPU copies of meshes, textures and fonts are made on first use,
 * keyed by address with a weak owner, and swept from time to time. The passes share scratch
 * vectors, one instance buffer and the fog, light and view members, so each pass has to fill,
 * upload and draw before the next begins.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SphereSet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlWindow.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace engine {
namespace {

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer; this
// makes such an offset.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

GLsizei Count(std::size_t count) {
    return static_cast<GLsizei>(count);
}

GLsizeiptr Bytes(std::size_t bytes) {
    return static_cast<GLsizeiptr>(bytes);
}

/// The window pixels (x, y, width, height) whose view ray may point above the horizon, or none. The
/// far plane maps to the world affinely, so a ray's height is affine over the picture: the picture's
/// outline clipped where that height turns positive gives the region, widened by a pixel.
std::optional<glm::ivec4> AboveTheHorizon(const glm::mat4& inverseViewProjection, const glm::vec3& eye,
                                          glm::vec2 size) {
    // Corners go round the outline in order, so that each one and its successor span an edge of
    // the picture.
    const std::array<glm::vec2, 4> corners{glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f),
                                           glm::vec2(1.0f, 1.0f), glm::vec2(-1.0f, 1.0f)};
    std::array<float, 4> heights{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The corner's point on the far plane; the divide by w undoes the perspective. Its height
        // above the eye is positive where the ray through that corner climbs.
        const glm::vec4 far = inverseViewProjection * glm::vec4(corners[i], 1.0f, 1.0f);
        heights[i] = far.y / far.w - eye.y;
    }
    // Both start beyond the -1..1 range on the wrong side, so the first point taken replaces them.
    glm::vec2 low(2.0f);
    glm::vec2 high(-2.0f);
    bool any = false;
    const auto take = [&](glm::vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
        any = true;
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::size_t next = (i + 1) % corners.size();
        if (heights[i] > 0.0f) {
            take(corners[i]);
        }
        if ((heights[i] > 0.0f) != (heights[next] > 0.0f)) {
            // Heights of 3 and -1 put the crossing 3 / (3 + 1) = 0.75 of the way to the next
            // corner. The divisor cannot be zero, since one height is positive and the other is
            // not.
            take(glm::mix(corners[i], corners[next], heights[i] / (heights[i] - heights[next])));
        }
    }
    if (!any) {
        return std::nullopt;
    }
    // From -1..1 to pixels, clipped to the picture: with the horizon halfway up 600 rows, the
    // region starts at 300 - 1 = 299 and ends at 600, so it is 301 rows high.
    const glm::vec2 from = glm::max(glm::floor((low * 0.5f + 0.5f) * size) - 1.0f, glm::vec2(0.0f));
    const glm::vec2 to = glm::min(glm::ceil((high * 0.5f + 0.5f) * size) + 1.0f, size);
    return glm::ivec4(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
                      static_cast<int>(to.y - from.y));
}

// The index picks the row in the program tables and is also the SHADER value that Build compiles
// into that row, so the two have to change together. A value outside the enumerators falls back to
// the unlit row.
std::size_t ShaderIndex(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Toon:
            return 0;
        case ShaderKind::Lit:
            return 1;
        case ShaderKind::Unlit:
            return 2;
        case ShaderKind::Ramp:
            return 3;
    }
    return 2;
}

constexpr std::size_t kShaderKinds = 4;
// This and the next constant repeat numbers from ShaderIndex and must follow it.
constexpr std::size_t kRampIndex = 3;
constexpr std::size_t kUnlitIndex = 2;
/// Mesh program variants: lit per pixel or per vertex, each with the fog or without.
constexpr std::size_t kMeshVariants = 4;

// Per pixel without fog is 0, with fog 1; per vertex without fog is 2, with fog 3.
std::size_t MeshVariant(bool perVertex, bool fog) {
    return (perVertex ? 2u : 0u) + (fog ? 1u : 0u);
}
constexpr std::size_t kMatrixFloats = 16;
constexpr std::size_t kSphereFloats = 4;
// An impostor drawn as a triangle repeats the ball's record once per corner. The index count
// follows from the corner count as (corners - 2) * 3.
constexpr std::uint32_t kImpostorCorners = 3;
constexpr std::size_t kImpostorIndices = 3;

}  // namespace

// Build fills this table or fails as a whole, so the drawing code uses the entries without a null
// check. The slots it leaves empty are ones DrawBatch does not select.
struct GlRenderer::Programs {
    // [look][`MeshVariant`], looks in `ShaderIndex` order; the ramp look has no per-vertex ones.
    std::array<std::array<std::unique_ptr<GlProgram>, kMeshVariants>, kShaderKinds> mesh;
    // [look][edge coverage][fog]: edge coverage for multisampled frames.
    std::array<std::array<std::array<std::unique_ptr<GlProgram>, 2>, 2>, kShaderKinds> impostor;
    // [look][fog]: balls as points (single-sampled frames).
    std::array<std::array<std::unique_ptr<GlProgram>, 2>, kShaderKinds> impostorPoint;
    std::unique_ptr<GlProgram> sky;
    std::unique_ptr<GlProgram> blob;
    std::unique_ptr<GlProgram> particle;
    std::unique_ptr<GlProgram> sprite;
};

// GPU side of one Mesh. The weak owner tells whether the mesh this was made from is still alive,
// because a later mesh can get the same address. Destruction deletes GL objects, so it needs the
// context current.
struct GlRenderer::GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    /// Every triangle's three normals equal: see `Mesh::HasFlatFaces`.
    bool flatFaces = false;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
    }
};

// GPU side of a Texture or of a Font's atlas. The owner is a pointer to void so that both kinds
// fit in one map.
struct GlRenderer::GpuTexture {
    std::weak_ptr<const void> owner;
    GLuint id = 0;
    /// Every texel's alpha is 1 (a picture, not a cut-out).
    bool opaque = false;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

// The copies of one mesh in one material. `data` holds 4 floats a copy for impostors (centre,
// radius) and 16 for meshes (the matrix), `count` copies in all. The mesh is kept alive by the
// batch but the material is a plain pointer, so a batch is good only while the renderers it was
// gathered from keep their materials.
struct GlRenderer::Batch {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;
    bool impostor = false;
    bool transparent = false;
    std::size_t count = 0;
    std::vector<float> data;
    /// World box around every copy (mesh batches only).
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Uploaded as it lies in memory: Build points the sprite attributes at these fields, so a new
// field needs an attribute there and in the sprite shader.
struct GlRenderer::SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec3 light{0.0f};  // place, band centre, band half width; width 0: no band
};

GlRenderer::GlRenderer(GlWindow& window, RendererSettings settings)
    : _window(window), _settings(settings), _programs(std::make_unique<Programs>()) {
}

GlRenderer::~GlRenderer() {
    // Another renderer may have taken over as the current capture since; that one is left in
    // place.
    if (CameraCapture::Current() == this) {
        CameraCapture::SetCurrent(nullptr);
    }
    // These entries delete GL objects as they go, and so do the programs and the multisampled
    // target, which are destroyed as members after this body. The context therefore has to outlive
    // the whole object.
    _meshes.clear();
    _textures.clear();
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_spriteBuffer);
    glDeleteBuffers(1, &_impostorIndices);
    glDeleteVertexArrays(1, &_impostorVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteVertexArrays(1, &_spriteVao);
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteVertexArrays(1, &_blobVao);
    glDeleteTextures(1, &_whiteTexture);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(GlWindow& window, RendererSettings settings) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(window, settings));
    if (!renderer->Build()) {
        return nullptr;
    }
    // Set only after Build has succeeded, so a capture cannot reach a half-built renderer.
    CameraCapture::SetCurrent(renderer.get());
    return renderer;
}

bool GlRenderer::Build() {
    // Compiles 42 programs up front: 14 for meshes (four for each look but the ramp, which has
    // two), 16 for impostor triangles, 8 for impostor points and the 4 single ones below. One
    // failure ends the build.
    for (std::size_t kind = 0; kind < kShaderKinds; ++kind) {
        const std::string defines = "#define SHADER " + std::to_string(kind) + "\n";
        for (int fog = 0; fog < 2; ++fog) {
            // GLSL wants #version ahead of any other code, so the defines come after it and before
            // the shared shading source that reads them.
            const std::string shade = "#version 330 core\n" + defines + "#define FOG " + std::to_string(fog) +
                                      "\n" + shaders::kShade;
            auto& perPixel = _programs->mesh[kind][MeshVariant(false, fog != 0)];
            perPixel =
                GlProgram::Build("mesh", shaders::kMeshVertex, (shade + shaders::kMeshFragment).c_str());
            if (!perPixel) {
                return false;
            }
            if (kind == kRampIndex) {
                continue;
            }
            auto& perVertex = _programs->mesh[kind][MeshVariant(true, fog != 0)];
            perVertex = GlProgram::Build("mesh facets", (shade + shaders::kMeshFacetVertex).c_str(),
                                         (shade + shaders::kMeshFacetFragment).c_str());
            if (!perVertex) {
                return false;
            }
        }
        for (int fog = 0; fog < 2; ++fog) {
            const std::string head = "#version 330 core\n#define FOG " + std::to_string(fog) + "\n";
            const std::string triangleVertex = head + shaders::kImpostorFrame + shaders::kImpostorVertex;
            const auto fogIndex = static_cast<std::size_t>(fog);
            for (int edges = 0; edges < 2; ++edges) {
                const std::string fragment = head + "#define POINT_SPRITE 0\n#define EDGE_AA " +
                                             std::to_string(edges) + "\n" + defines + shaders::kShade +
                                             shaders::kImpostorFragment;
                // Indexed by look, then edges, then fog; the loops here nest the other way round,
                // so take care with the order.
                auto& program = _programs->impostor[kind][static_cast<std::size_t>(edges)][fogIndex];
                program = GlProgram::Build("impostor", triangleVertex.c_str(), fragment.c_str());
                if (!program) {
                    return false;
                }
            }
            const std::string pointVertex = head + shaders::kImpostorFrame + shaders::kImpostorPointVertex;
            const std::string pointFragment = head + "#define POINT_SPRITE 1\n#define EDGE_AA 0\n" + defines +
                                              shaders::kShade + shaders::kImpostorFragment;
            auto& point = _programs->impostorPoint[kind][fogIndex];
            point = GlProgram::Build("impostor point", pointVertex.c_str(), pointFragment.c_str());
            if (!point) {
                return false;
            }
        }
    }
    _programs->particle = GlProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    _programs->sprite = GlProgram::Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment);
    _programs->sky = GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    _programs->blob = GlProgram::Build("blob shadow", shaders::kBlobVertex, shaders::kBlobFragment);
    if (!_programs->particle || !_programs->sprite || !_programs->sky || !_programs->blob) {
        return false;
    }
    // This vertex array gets no attributes: the sky draw reads no buffer, but a core profile still
    // wants a vertex array bound.
    glGenVertexArrays(1, &_skyVao);
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_spriteBuffer);

    glGenVertexArrays(1, &_impostorVao);
    glGenBuffers(1, &_impostorIndices);
    glBindVertexArray(_impostorVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // The index buffer binding belongs to the vertex array, so binding _impostorVao later brings
    // it back. The array buffer binding does not; glVertexAttribPointer records it at the time of
    // the call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _impostorIndices);
    glEnableVertexAttribArray(0);

    glGenVertexArrays(1, &_particleVao);
    glGenVertexArrays(1, &_blobVao);
    for (const GLuint vao : {_particleVao, _blobVao}) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint attribute = 0; attribute < 2; ++attribute) {
            glEnableVertexAttribArray(attribute);
            // One record per instance: the four corners of the strip all read the same one.
            glVertexAttribDivisor(attribute, 1);
        }
    }

    glGenVertexArrays(1, &_spriteVao);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, light)));
    glBindVertexArray(0);

    // Starts at 1 so that a query that yields nothing leaves the limit below the 8 pixels
    // DrawImpostors asks for before it uses points.
    std::array<GLfloat, 2> pointSizes{1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes.data());
    _maxPointSize = pointSizes[1];

    // One white texel, bound for overlay quads that have neither a font nor a texture, so that
    // they go through the same sprite program. All four bytes are equal, so byte order does not
    // matter.
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL keeps an error until it is asked for, so this one check covers the calls above.
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::Render(World& world) {
    DrawFrame(world);
    if (_screenshot) {
        // Read before Present, because the back buffer's contents are undefined after a swap.
        _screenshotWritten = Capture().WritePng(*_screenshot);
        if (_screenshotWritten) {
            Log::Info("Renderer: screenshot written to '{}'", _screenshot->string());
        }
        // Dropped whether or not the write worked, so a path that cannot be written is not tried
        // again each frame; _screenshotWritten keeps the outcome.
        _screenshot.reset();
    }
    if (_target == nullptr) {
        _window.Present();
    }
}

void GlRenderer::TargetSize(int& width, int& height) const {
    if (_target != nullptr) {
        width = _target->Width();
        height = _target->Height();
    } else {
        width = _window.DrawableWidth();
        height = _window.DrawableHeight();
    }
}

// 0 is the window's own framebuffer. During a multisampled frame this is where the picture ends
// up, not where it is being drawn.
unsigned GlRenderer::OutputFramebuffer() const {
    return _target != nullptr ? _target->Framebuffer() : 0;
}

// Chooses where the frame is drawn: straight into the output, or into a multisampled target that
// ResolveTarget later copies there. Each call has to be paired with a ResolveTarget before the
// picture is read or shown.
void GlRenderer::BeginTarget(int width, int height) {
    if (_settings.samples <= 1) {
        _multisampled.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, OutputFramebuffer());
        return;
    }
    // A lower sample count than asked for is no reason to rebuild: with 16 asked and a driver
    // limit of 8 the target has 8, and a test for equality would make a new one each frame.
    if (!_multisampled || _multisampled->Width() != width || _multisampled->Height() != height ||
        _multisampled->Samples() > _settings.samples) {
        _multisampled = GlRenderTarget::Create(width, height, _settings.samples);
    }
    // Create leaves framebuffer 0 bound, so binding comes after it. If no multisampled target
    // could be made, the frame is drawn straight into the output, and ResolveTarget then does
    // nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled ? _multisampled->Framebuffer() : OutputFramebuffer());
}

void GlRenderer::ResolveTarget(int width, int height) {
    if (!_multisampled || _settings.samples <= 1) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, OutputFramebuffer());
    // Averages the samples into the output. A multisampled source allows no scaling here, so both
    // rectangles are the same size; depth is not copied, as nothing reads it afterwards.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, OutputFramebuffer());
}

void GlRenderer::DrawFrame(World& world) {
    // Counters cover one frame; RenderCameras saves and restores them around its own drawing.
    _stats = {};
    int width = 0;
    int height = 0;
    TargetSize(width, height);
    BeginTarget(width, height);
    glViewport(0, 0, width, height);

    _cameras.clear();
    if (auto* scene = RenderScene::Find(world)) {
        // A copy, so that sorting leaves the scene's own list in its order.
        _cameras = scene->Cameras();
    }
    // Lower depth is drawn first and higher depth over it; cameras of equal depth keep the scene's
    // order.
    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    if (_cameras.empty()) {
        // Without a camera nothing else would clear the target, and the overlay below still needs
        // a clean picture to lie on.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (OverlayCover(width, height) != kNoCover) {
        // An opaque picture over the whole target hides the 3D scene: only the cameras' pixel
        // sizes are kept current, for projections made before the next frame.
        for (auto* camera : _cameras) {
            camera->SetPixelSize(width, height);
        }
    } else {
        GatherBatches(world);
        UseEnvironment(world);
        for (auto* camera : _cameras) {
            DrawCamera(world, *camera, width, height);
        }
    }
    DrawOverlay(width, height);
    // The overlay lasts one frame, so its quads have to be added again for the next.
    _overlay.Clear();
    ResolveTarget(width, height);
    // Dead meshes and textures are swept at frames 120, 240 and so on, which spares the other
    // frames the walk over both maps. Captures do not count as frames.
    if (++_frame % 120 == 0) {
        ForgetDeadResources();
    }
}

// Draws the cameras into a target of their own and reads it back, without the overlay. It borrows
// the members a frame uses, so the output target, the statistics and the cameras' pixel sizes are
// put back at the end; batches, fog and light are not, as DrawFrame works them out afresh.
std::optional<Image> GlRenderer::RenderCameras(World& world, std::span<Camera* const> cameras, int width,
                                               int height) {
    // Made with one sample so that it can be read back; when multisampling is on, BeginTarget
    // still draws through the multisampled target.
    auto target = GlRenderTarget::Create(width, height);
    if (!target) {
        Log::Error("Renderer: no {} x {} target to capture cameras into", width, height);
        return std::nullopt;
    }
    GlRenderTarget* frameTarget = _target;
    const RenderStats frameStats = _stats;
    _target = target.get();
    // Drawing sets each camera's pixel size: the frame's sizes come back afterwards, so screen
    // projections made before the next frame still use the screen.
    std::vector<std::pair<int, int>> sizes;
    for (Camera* camera : cameras) {
        // Null cameras get an entry too, so that the sizes line up with the cameras by index
        // below.
        sizes.emplace_back(camera != nullptr ? camera->PixelWidth() : 0,
                           camera != nullptr ? camera->PixelHeight() : 0);
    }
    BeginTarget(width, height);
    glViewport(0, 0, width, height);
    // Alpha starts at 0, so where the cameras neither clear colour nor draw anything the picture
    // stays transparent.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GatherBatches(world);
    UseEnvironment(world);
    for (Camera* camera : cameras) {
        if (camera != nullptr) {
            DrawCamera(world, *camera, width, height);
        }
    }
    ResolveTarget(width, height);
    // Capture takes its size and framebuffer from _target, so it runs while that is still the
    // capture's, and after the resolve, which is what fills it.
    Image picture = Capture();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i] != nullptr) {
            cameras[i]->SetPixelSize(sizes[i].first, sizes[i].second);
        }
    }
    // Restored before the local target is destroyed, and before the bind below, which asks for the
    // output framebuffer again.
    _target = frameTarget;
    _stats = frameStats;
    glBindFramebuffer(GL_FRAMEBUFFER, OutputFramebuffer());
    return picture;
}

// Sets the fog and sky members for the cameras drawn next. Only the first environment in the scene
// counts.
void GlRenderer::UseEnvironment(World& world) {
    // Means no fog: a start out of reach and a slope of zero, which is what FogReaches tests.
    _fog = {1e30f, 0.0f};
    _hasSky = false;
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr || scene->Environments().empty()) {
        return;
    }
    const RenderEnvironment& environment = *scene->Environments().front();
    _hasSky = true;
    _skyTop = {environment.SkyTop().r, environment.SkyTop().g, environment.SkyTop().b};
    _skyBottom = {environment.SkyBottom().r, environment.SkyBottom().g, environment.SkyBottom().b};
    if (environment.FogEnabled()) {
        // Kept as start and slope, so no division is left for later: fog from 20 to 70 becomes 20
        // and 1 / 50 = 0.02 per unit.
        _fog = {environment.FogStart(), 1.0f / (environment.FogEnd() - environment.FogStart())};
        _fogColor = {environment.FogColor().r, environment.FogColor().g, environment.FogColor().b};
    }
}

// Draws the whole scene for one camera into the bound framebuffer. Batches and environment have to
// be ready; the light is worked out here because the shaders take it in this camera's view space.
void GlRenderer::DrawCamera(World& world, Camera& camera, int width, int height) {
    // Comes before the matrices are read, since the camera's projections go by its pixel size.
    camera.SetPixelSize(width, height);
    _viewportSize = {static_cast<float>(width), static_cast<float>(height)};
    const bool sky = camera.ClearFlags() == CameraClear::Sky && _hasSky;
    if (sky) {
        // Below the horizon the sky is its bottom colour: cleared to it, the gradient is drawn only
        // where the view can look above the horizon (`DrawSky`).
        glClearColor(_skyBottom.r, _skyBottom.g, _skyBottom.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags() == CameraClear::SolidColor || camera.ClearFlags() == CameraClear::Sky) {
        // A camera that asks for the sky in a world without an environment also comes here and
        // gets its plain background colour.
        const Color& background = camera.BackgroundColor();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags() == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 eye = camera.GetTransform().Position();

    // Direction and white colour for a world without a light; otherwise the first light in the
    // scene replaces both.
    glm::vec3 direction = glm::normalize(glm::vec3(-0.3f, -1.0f, 0.6f));
    _lightColor = glm::vec3(1.0f);
    if (auto* scene = RenderScene::Find(world); scene != nullptr && !scene->Lights().empty()) {
        const DirectionalLight& light = *scene->Lights().front();
        direction = light.Direction();
        _lightColor =
            glm::vec3(light.LightColor().r, light.LightColor().g, light.LightColor().b) * light.Intensity();
    }
    // Negated because the shaders want the way to the light rather than the way it shines; the 3x3
    // part turns it into view space without moving it.
    _toLightView = glm::normalize(glm::mat3(view) * -direction);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Opaque batches go first, with depth writes on and blending off, so that the passes below are
    // tested against a finished depth buffer.
    DrawBatches(false, view, projection);

    // From here on depth is tested but not written: see-through things are hidden by opaque ones
    // but do not cut holes into each other.
    glDepthMask(GL_FALSE);
    if (sky) {
        DrawSky(camera, viewProjection);
    }
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75. With the colour's factors it would come out as 0.5, which would show in
    // captures on a clear background.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawShadows(world, viewProjection, eye);
    DrawBatches(true, view, projection);
    DrawParticles(world, view, projection);
    DrawTexts(world, camera, viewProjection, false);
    glDisable(GL_DEPTH_TEST);
    DrawTexts(world, camera, viewProjection, true);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so leaving it off would keep the next camera or frame from
    // clearing depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProjection) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 eye = camera.GetTransform().Position();
    const auto box = AboveTheHorizon(inverse, eye, _viewportSize);
    // The view looks wholly at or below the horizon, where the clear colour already is the sky.
    if (!box) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Scissor boxes count from the lower left corner, as the box from AboveTheHorizon does.
    glScissor(box->x, box->y, box->z, box->w);
    const GlProgram& program = *_programs->sky;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program.Uniform("uSkyTop"), 1, glm::value_ptr(_skyTop));
    glUniform3fv(program.Uniform("uSkyBottom"), 1, glm::value_ptr(_skyBottom));
    glBindVertexArray(_skyVao);
    // Three vertices without any attribute, so the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Clears and framebuffer copies obey the scissor test as well, so it must not stay on past
    // this pass.
    glDisable(GL_SCISSOR_TEST);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

// Draws the blob shadows as one instanced strip of four corners each. They come after the opaque
// batches, which they darken, and before the see-through ones, which then blend over them.
void GlRenderer::DrawShadows(World& world, const glm::mat4& viewProjection, const glm::vec3& eye) {
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr || scene->Shadows().empty()) {
        return;
    }
    _scratch.clear();
    std::size_t count = 0;
    for (const BlobShadow* shadow : scene->Shadows()) {
        const float darkness = shadow->CurrentOpacity();
        if (darkness <= 0.0f || shadow->Radius() <= 0.0f) {
            continue;
        }
        const glm::mat4& model = shadow->GetTransform().LocalToWorldMatrix();
        // A matrix column's length is the scale along that axis. A radius of 0.5 under an x scale
        // of 2 becomes 1; a turn of the object about the vertical is not passed on.
        const float scaleX = glm::length(glm::vec3(model[0]));
        const float scaleZ = glm::length(glm::vec3(model[2]));
        // Lifted a little off the ground so that it wins the depth test against it.
        _scratch.insert(_scratch.end(), {model[3].x, shadow->GroundHeight() + 0.01f, model[3].z, darkness,
                                         shadow->Radius() * scaleX, shadow->Radius() * scaleZ, 0.0f, 0.0f});
        ++count;
    }
    if (count == 0) {
        return;
    }
    const GlProgram& program = *_programs->blob;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform2fv(program.Uniform("uFog"), 1, glm::value_ptr(_fog));
    glUniform3f(program.Uniform("uShadowColor"), _settings.shadowColor.r, _settings.shadowColor.g,
                _settings.shadowColor.b);
    UploadInstances(_scratch.data(), _scratch.size() * sizeof(float));
    glBindVertexArray(_blobVao);
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
    // A record is 8 floats: position and darkness, then the two radii at byte 16. The last two
    // floats are filler that the stride steps over.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(4 * sizeof(float)));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadow's depth towards the viewer, which helps at distances where
    // the small lift is lost in the depth buffer's precision.
    glPolygonOffset(-1.0f, -1.0f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, Count(count));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.instances += count;
    _stats.triangles += 2 * count;
}

// Sorts the scene's mesh renderers and sphere sets into batches by mesh and material, copying the
// per-copy data. The result serves all cameras of the frame or capture, so nothing here depends on
// a view.
void GlRenderer::GatherBatches(World& world) {
    for (std::size_t i = 0; i < _batchCount; ++i) {
        // Batches are emptied rather than destroyed, so their vectors keep their memory for the
        // next frame; letting go of the mesh allows it to die.
        _batches[i].mesh.reset();
        _batches[i].data.clear();
        _batches[i].count = 0;
    }
    _batchCount = 0;
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr) {
        return;
    }
    Batch* last = nullptr;
    // Renderers of one kind tend to come together (a crowd's balls): the last batch is tried first.
    const auto batchFor = [&](const std::shared_ptr<Mesh>& mesh, const Material* material) -> Batch& {
        if (last != nullptr && last->mesh.get() == mesh.get() && last->material == material) {
            return *last;
        }
        last = nullptr;
        for (std::size_t i = 0; i < _batchCount; ++i) {
            if (_batches[i].mesh.get() == mesh.get() && _batches[i].material == material) {
                last = &_batches[i];
                return *last;
            }
        }
        if (_batchCount == _batches.size()) {
            // Growing may move the batches, so a reference from an earlier batchFor call must not
            // be used after the next one; `last` is set again right below.
            _batches.emplace_back();
        }
        last = &_batches[_batchCount++];
        last->mesh = mesh;
        last->material = material;
        last->impostor = _settings.sphereImpostors && mesh->Shape() == MeshShape::Sphere;
        // Decides the pass: a main colour with alpha below 0.999 is drawn blended after the opaque
        // batches.
        last->transparent = material->MainColor().a < 0.999f;
        return *last;
    };
    // The mesh's box in the world: its centre moved, its half-size through |rotation × scale|.
    const auto addBox = [](Batch& batch, const glm::mat4& model, const Mesh& mesh) {
        const glm::vec3 centre =
            glm::vec3(model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
        const glm::vec3 half = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
        const glm::mat3 axes(model);
        // Absolute values make the box cover a turned mesh: half sizes of 1 under a 45 degree turn
        // about y reach 0.707 + 0.707 = 1.414 along x and z.
        const glm::vec3 extent =
            glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
        // A count of 0 marks the first copy, which starts the box instead of widening a stale one.
        // So addBox has to run before the count goes up.
        batch.boundsMin = batch.count == 0 ? centre - extent : glm::min(batch.boundsMin, centre - extent);
        batch.boundsMax = batch.count == 0 ? centre + extent : glm::max(batch.boundsMax, centre + extent);
    };
    for (MeshRenderer* renderer : scene->MeshRenderers()) {
        const auto& mesh = renderer->GetMesh();
        const Material* material = renderer->SharedMaterial().get();
        // A renderer without a mesh or material is skipped; batchFor reads through both.
        if (!mesh || material == nullptr) {
            continue;
        }
        Batch& batch = batchFor(mesh, material);
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        if (batch.impostor) {
            // An impostor is round, so the largest of the three scales counts: scales of 1, 2 and
            // 1 with a mesh radius of 0.5 give a ball of radius 1.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            batch.data.insert(batch.data.end(),
                              {model[3].x, model[3].y, model[3].z, mesh->BoundingRadius() * scale});
        } else {
            const float* values = glm::value_ptr(model);
            // The matrix goes in column by column, the order in which DrawBatch points its four
            // attributes.
            batch.data.insert(batch.data.end(), values, values + kMatrixFloats);
            addBox(batch, model, *mesh);
        }
        ++batch.count;
    }
    // Sets of spheres go in as they are: their owners keep them as the impostors' records.
    for (SphereSet* set : scene->SphereSets()) {
        const auto& mesh = set->GetMesh();
        const Material* material = set->SharedMaterial().get();
        // This runs the owner's source function, once for each gathering, so a capture within a
        // frame asks again.
        const auto spheres = set->Spheres();
        if (!mesh || material == nullptr || spheres.empty()) {
            continue;
        }
        Batch& batch = batchFor(mesh, material);
        if (batch.impostor) {
            // Spheres lie one after another as 4 floats each, the impostor's own layout, so the
            // whole span is copied at once. front() needs the check for an empty span above.
            const float* values = glm::value_ptr(spheres.front());
            batch.data.insert(batch.data.end(), values, values + spheres.size() * kSphereFloats);
        } else {
            // Turns a ball's radius into a scale for the mesh: a ball of 0.3 drawn with a mesh of
            // radius 0.5 is scaled by 0.6. The lower bound keeps a mesh without extent from
            // dividing by zero.
            const float toScale = 1.0f / std::max(mesh->BoundingRadius(), 1e-6f);
            for (const glm::vec4& sphere : spheres) {
                // This constructor puts the scale on the whole diagonal, the last element too, so
                // the last column is then replaced by the position and a 1.
                glm::mat4 model(sphere.w * toScale);
                model[3] = glm::vec4(glm::vec3(sphere), 1.0f);
                const float* values = glm::value_ptr(model);
                batch.data.insert(batch.data.end(), values, values + kMatrixFloats);
                addBox(batch, model, *mesh);
                ++batch.count;
            }
            // These spheres were counted one at a time, as addBox needs, so the sum below is
            // skipped.
            continue;
        }
        batch.count += spheres.size();
    }
}

// glUniform acts on the program in use, so Use comes before this. Location -1 is silently ignored,
// which lets one function serve variants that lack some of these uniforms.
void GlRenderer::SetLighting(const GlProgram& program) const {
    glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(_toLightView));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(_lightColor));
    glUniform3f(program.Uniform("uAmbient"), _settings.ambient.r, _settings.ambient.g, _settings.ambient.b);
    glUniform2fv(program.Uniform("uFog"), 1, glm::value_ptr(_fog));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(_fogColor));
}

void GlRenderer::SetShading(const GlProgram& program, const Material& material) const {
    const Color main = material.MainColor();
    const Color shade = material.GetColor("_SColor");
    glUniform4f(program.Uniform("uColor"), main.r, main.g, main.b, main.a);
    glUniform4f(program.Uniform("uShadeColor"), shade.r, shade.g, shade.b, shade.a);
    glUniform1f(program.Uniform("uThreshold"), material.GetFloat("_Threshold", 0.1f));
    // The floor keeps the width of the light-to-shade step above zero even for a material that
    // asks for a hard edge.
    glUniform1f(program.Uniform("uSmoothness"), std::max(material.GetFloat("_Smoothness", 0.05f), 1e-4f));
    if (material.Shader() == ShaderKind::Ramp) {
        const Color highlight =
            material.HasColor("_HColor") ? material.GetColor("_HColor") : Color{1.0f, 1.0f, 1.0f, 0.5f};
        glUniform4f(program.Uniform("uHighlightColor"), highlight.r, highlight.g, highlight.b, highlight.a);
        glUniform1f(program.Uniform("uHighlight"), material.GetFloat("_Highlight", 0.8f));
        glUniform1f(program.Uniform("uRim"), material.GetFloat("_Rim", 0.35f));
    }
}

// Replaces the whole buffer, so the driver can hand out fresh memory instead of waiting for draws
// that still read the old. It leaves _instanceBuffer bound, and the glVertexAttribPointer calls
// that follow in each pass rely on that.
void GlRenderer::UploadInstances(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, Bytes(bytes), data, GL_STREAM_DRAW);
}

void GlRenderer::DrawBatches(bool transparent, const glm::mat4& view, const glm::mat4& projection) {
    // Balls first: the track and props behind a crowd then fail the depth test before their pixels
    // are shaded, which the balls (writing their own depth) cannot do.
    for (std::size_t b = 0; b < _batchCount; ++b) {
        Batch& batch = _batches[b];
        if (batch.transparent == transparent && batch.count != 0 && batch.impostor) {
            DrawBatch(batch, view, projection);
        }
    }
    // Then the opaque meshes nearest first, for the same reason: what stands on the track before
    // the track, the track before the ground it covers. A software rasteriser pays for every pixel
    // shaded. Nearest by the box's farthest corner: a box that reaches far (the track, the ground)
    // holds points near the eye too, so its nearest point would put it before the boards and gates
    // lying on it. Transparent ones keep the scene's order.
    _meshOrder.clear();
    // The last column of the inverse view matrix is the eye's place in the world.
    const glm::vec3 eye(glm::inverse(view)[3]);
    const auto farthest = [&eye](const Batch& batch) {
        // Takes the farther face on each axis: seen from x = 0, a box from 2 to 10 counts as 10.
        // The result stays squared, which is enough for sorting and is what FogReaches takes.
        const glm::vec3 corner = glm::max(glm::abs(batch.boundsMin - eye), glm::abs(batch.boundsMax - eye));
        return glm::dot(corner, corner);
    };
    for (std::size_t b = 0; b < _batchCount; ++b) {
        const Batch& batch = _batches[b];
        if (batch.transparent == transparent && batch.count != 0 && !batch.impostor) {
            // Equal keys under a stable sort leave the see-through batches in the order they were
            // gathered.
            _meshOrder.emplace_back(b, transparent ? 0.0f : farthest(batch));
        }
    }
    std::stable_sort(_meshOrder.begin(), _meshOrder.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // A box's farthest corner bounds every pixel's distance.
    for (const auto& [index, distance] : _meshOrder) {
        const Batch& batch = _batches[index];
        const bool fogReaches = !_settings.fogOnlyWhereReached || FogReaches(farthest(batch));
        DrawBatch(batch, view, projection, fogReaches);
    }
    // Culling is for the meshes only; the passes that follow draw flat quads and do not set it
    // themselves.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws one batch in the bound framebuffer. The fog argument matters for meshes alone, as
// DrawImpostors works out its own from the balls it draws.
void GlRenderer::DrawBatch(const Batch& batch, const glm::mat4& view, const glm::mat4& projection,
                           bool fogReaches) {
    if (batch.impostor) {
        DrawImpostors(batch, view, projection);
        return;
    }
    {
        GpuMesh& gpu = MeshFor(batch.mesh);
        const std::size_t kind = ShaderIndex(batch.material->Shader());
        // "Unlit" ignores the normals: per vertex is exact for any mesh.
        const bool perVertex =
            _settings.facetsPerVertex && kind != kRampIndex && (gpu.flatFaces || kind == kUnlitIndex);
        // A face whose corners share a normal takes lighting per vertex, which is cheaper; the
        // ramp look is kept out of it because Build makes no such programs for it.
        _stats.litPerVertex += perVertex ? 1 : 0;
        _stats.withoutFog += fogReaches ? 0 : 1;
        const GlProgram& program = *_programs->mesh[kind][MeshVariant(perVertex, fogReaches)];
        program.Use();
        glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
        glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
        SetLighting(program);
        SetShading(program, *batch.material);
        _stats.instances += batch.count;
        UploadInstances(batch.data.data(), batch.data.size() * sizeof(float));

        // Our view flips z, which turns the outside faces' winding clockwise on screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glBindVertexArray(gpu.vao);
        // Points attributes 3 to 6 at the four columns of a matrix, 16 bytes apart with 64 bytes
        // from one copy to the next. It reads the array buffer left bound by UploadInstances.
        const auto pointTo = [](std::size_t base) {
            const auto stride = static_cast<GLsizei>(kMatrixFloats * sizeof(float));
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + column * 4 * sizeof(float)));
            }
        };
        if (_settings.instancing) {
            pointTo(0);
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, Offset(0),
                                    Count(batch.count));
            ++_stats.drawCalls;
        } else {
            for (std::size_t i = 0; i < batch.count; ++i) {
                // A plain draw counts as instance 0, so attributes that advance per instance stay
                // on their first element. Moving the base does the stepping: copy 2 starts at byte
                // 128.
                pointTo(i * kMatrixFloats * sizeof(float));
                glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, Offset(0));
                ++_stats.drawCalls;
            }
        }
        _stats.triangles += batch.mesh->TriangleCount() * batch.count;
    }
}

// True where a point at this squared distance may carry fog. Comparing squares saves the root: a
// start of 50 becomes 49.95 and is compared as about 2495.
bool GlRenderer::FogReaches(float squaredDistance) const {
    // A thousandth to spare for the shaders' rounding of the distance; no fog set: a zero slope.
    const float start = _fog.x * 0.999f;
    return _fog.y > 0.0f && squaredDistance >= start * start;
}

// Tells whether a ball may be drawn as a single point. It reads _viewPlanes, _viewRowW and
// _pixelsPerUnit, which DrawImpostors sets only when points are in use, so it must not be called
// otherwise.
bool GlRenderer::FitsAsPoint(const glm::vec4& sphere) const {
    const glm::vec3 centre(sphere);
    const float radius = sphere.w;
    // Wholly inside every plane of the view, with room to spare for rounding.
    const float margin = radius * 1.01f + 1e-4f;
    for (const glm::vec4& plane : _viewPlanes) {
        // The planes are normalised and face inwards, so this is the centre's distance inside the
        // plane in world units. A ball that crosses an edge of the view goes to the triangles,
        // because GL may drop a point as soon as its centre is outside.
        if (glm::dot(glm::vec3(plane), centre) + plane.w <= margin) {
            return false;
        }
    }
    // Its outline's reach on the screen, stretched away from the view's axis by up to 1 / cos^2 of
    // the angle to it, must fit the largest point the rasteriser draws.
    const float depth = glm::dot(glm::vec3(_viewRowW), centre) + _viewRowW.w - radius;
    // The nearest depth is paired with the farthest distance, so the estimate errs on the large
    // side.
    const float distance = glm::length(centre - _eye) + radius;
    // The ball reaches the plane of the eye, where the division below has no meaning.
    if (depth <= 0.0f) {
        return false;
    }
    // Straight ahead and far off this comes near radius * _pixelsPerUnit / depth; towards the
    // picture's edge the squared ratio of distance to depth adds the stretch.
    const float reach = radius * _pixelsPerUnit * distance * distance / (depth * depth * depth);
    // Diameter plus a fifth plus 4 pixels: a reach of 20 needs a point of 2 * 20 * 1.2 + 4 = 52
    // pixels.
    return 2.0f * reach * 1.2f + 4.0f <= _maxPointSize;
}

void GlRenderer::SetImpostorUniforms(const GlProgram& program, const Batch& batch, const glm::mat4& view,
                                     const glm::mat4& projection) const {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    SetLighting(program);
    SetShading(program, *batch.material);
}

// Mesa's software pipeline runs its vertex stage once per instance, at a cost of about a
// microsecond each: for thousands of balls that overhead would outweigh the drawing. So the balls
// go as one plain draw: a point each where the ball lies wholly inside the view, a triangle each
// for the rest (and for multisampled or see-through balls, whose edges and order the points would
// change).
void GlRenderer::DrawImpostors(const Batch& batch, const glm::mat4& view, const glm::mat4& projection) {
    // Sorts the batch's balls into hidden ones, points and triangles, then makes up to two draws.
    // Splitting the batch changes the order in which its balls are drawn, which the depth test
    // evens out for opaque balls; see-through ones all go as triangles in their gathered order.
    const std::size_t kind = ShaderIndex(batch.material->Shader());
    const bool edges = _settings.samples > 1;
    _stats.instances += batch.count;
    // Not with multisampling: there a ball's outline fades over its last pixel (alpha to coverage),
    // so a ball behind it can show in a few samples of the pixels its inner disc counts as covered.
    const bool cull = _settings.cullHiddenBalls && !batch.transparent && !edges;
    if (cull) {
        // Fills _hidden with one flag a ball, nonzero for hidden, and returns how many to add to
        // the statistics. The flags are read below only under the same `cull`, as they are
        // otherwise left over from another batch.
        _stats.hiddenBalls += _hiddenSpheres.Find(
            std::span<const float>(batch.data.data(), batch.count * kSphereFloats), view, projection,
            static_cast<int>(_viewportSize.x), static_cast<int>(_viewportSize.y), _hidden);
    }

    // With a limit of 8 pixels FitsAsPoint still accepts a reach of (8 - 4) / 2.4, about 1.7
    // pixels; much below that no ball would pass and testing each would be wasted.
    const bool points = _settings.pointImpostors && !edges && !batch.transparent && _maxPointSize >= 8.0f;
    _eye = glm::vec3(glm::inverse(view)[3]);
    if (points) {
        const glm::mat4 viewProjection = projection * view;
        // glm stores columns, so a row is picked together from the four of them.
        const auto row = [&](int i) {
            return glm::vec4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                             viewProjection[3][i]);
        };
        _viewRowW = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                // A point is in view where -w <= x <= w, and likewise for y and z, so w + x and w
                // - x are the distances to a pair of planes. Dividing by the normal's length turns
                // them into world units.
                const glm::vec4 plane = side == 0 ? _viewRowW + row(axis) : _viewRowW - row(axis);
                _viewPlanes[static_cast<std::size_t>(axis * 2 + side)] =
                    plane / glm::length(glm::vec3(plane));
            }
        }
        // Pixels covered by one unit at depth 1, on the axis where that is more: a projection
        // factor of 2 over 600 rows gives 0.5 * 2 * 600 = 600.
        _pixelsPerUnit =
            0.5f * std::max(projection[0][0] * _viewportSize.x, projection[1][1] * _viewportSize.y);
    }
    _pointScratch.clear();
    _scratch.clear();
    // A ball's fog is taken at its centre: none where every centre drawn is nearer than the start.
    bool fog = !_settings.fogOnlyWhereReached;
    for (std::size_t i = 0; i < batch.count; ++i) {
        if (cull && _hidden[i] != 0) {
            continue;
        }
        const float* sphere = batch.data.data() + i * kSphereFloats;
        // One program draws all balls of a draw, so a single ball that fog reaches turns it on for
        // the lot, and the test stops there.
        if (!fog) {
            const glm::vec3 offset = glm::make_vec3(sphere) - _eye;
            fog = FogReaches(glm::dot(offset, offset));
        }
        if (points && FitsAsPoint(glm::make_vec4(sphere))) {
            _pointScratch.insert(_pointScratch.end(), sphere, sphere + kSphereFloats);
            continue;
        }
        // The three corners get equal records; the vertex shader has to tell them apart by the
        // vertex number.
        for (std::uint32_t corner = 0; corner < kImpostorCorners; ++corner) {
            _scratch.insert(_scratch.end(), sphere, sphere + kSphereFloats);
        }
    }
    const auto stride = static_cast<GLsizei>(kSphereFloats * sizeof(float));
    _stats.withoutFog += fog ? 0 : 1;
    const auto fogIndex = static_cast<std::size_t>(fog ? 1 : 0);
    // One primitive a ball drawn, a point or a triangle.
    _stats.triangles += (_pointScratch.size() + _scratch.size() / kImpostorCorners) / kSphereFloats;

    // Counts are in floats until divided: 12 floats are three points.
    if (const std::size_t count = _pointScratch.size() / kSphereFloats; count != 0) {
        const GlProgram& program = *_programs->impostorPoint[kind][fogIndex];
        SetImpostorUniforms(program, batch, view, projection);
        // Window pixel p to the view ray through it: ndc = p * 2 / size - 1, ray = (ndc + shift) / scale.
        const glm::vec2 scale(projection[0][0], projection[1][1]);
        const glm::vec2 shift(projection[2][0], projection[2][1]);
        // With 800 columns, a scale of 1 and no shift the factor is 0.0025 and the offset -1, so
        // pixel 400 looks straight ahead.
        glUniform4f(program.Uniform("uPixelToRay"), 2.0f / (_viewportSize.x * scale.x),
                    2.0f / (_viewportSize.y * scale.y), (shift.x - 1.0f) / scale.x,
                    (shift.y - 1.0f) / scale.y);
        glUniform2f(program.Uniform("uViewportHalf"), 0.5f * _viewportSize.x, 0.5f * _viewportSize.y);
        UploadInstances(_pointScratch.data(), _pointScratch.size() * sizeof(float));
        glDisable(GL_CULL_FACE);
        // Without this GL ignores the size written by the vertex shader and uses a fixed one.
        glEnable(GL_PROGRAM_POINT_SIZE);
        glBindVertexArray(_impostorVao);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
        if (_settings.instancing) {
            glDrawArrays(GL_POINTS, 0, Count(count));
            ++_stats.drawCalls;
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                glDrawArrays(GL_POINTS, Count(i), 1);
                ++_stats.drawCalls;
            }
        }
        glDisable(GL_PROGRAM_POINT_SIZE);
        glBindVertexArray(0);
    }

    const std::size_t count = _scratch.size() / (kImpostorCorners * kSphereFloats);
    // All balls went as points or were hidden; drawing nothing would still cost the set-up below.
    if (count == 0) {
        return;
    }
    SetImpostorUniforms(*_programs->impostor[kind][edges ? 1 : 0][fogIndex], batch, view, projection);
    if (_impostorIndexCapacity < count) {
        // At least doubles, so a slowly growing crowd does not rebuild the list each frame: from
        // 1000, a need for 1001 gives 2000. The indices are the same for any batch, so the longest
        // list serves the shorter ones.
        _impostorIndexCapacity = std::max(count, _impostorIndexCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(_impostorIndexCapacity * kImpostorIndices);
        for (std::uint32_t ball = 0; ball < static_cast<std::uint32_t>(_impostorIndexCapacity); ++ball) {
            const std::uint32_t first = ball * kImpostorCorners;
            // Splits the corners into a fan from the first one; with three corners that is one
            // triangle, so ball 0 gets 0, 1, 2 and ball 1 gets 3, 4, 5.
            for (std::uint32_t t = 1; t + 1 < kImpostorCorners; ++t) {
                indices.insert(indices.end(), {first, first + t, first + t + 1});
            }
        }
        // The index buffer is reached through the bound vertex array; without this bind the data
        // would go to whichever one was bound before.
        glBindVertexArray(_impostorVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, Bytes(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_DYNAMIC_DRAW);
    }
    UploadInstances(_scratch.data(), _scratch.size() * sizeof(float));
    glDisable(GL_CULL_FACE);
    const bool coverage = edges && !batch.transparent;
    if (coverage) {
        // Turns a pixel's alpha into the share of its samples that are written, which smooths the
        // ball's outline without sorting. The second switch then sets the alpha to 1, so the rim
        // does not leave a see-through edge in the target. See-through balls need their alpha for
        // blending and are left out.
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glEnable(GL_SAMPLE_ALPHA_TO_ONE);
    }
    glBindVertexArray(_impostorVao);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
    if (_settings.instancing) {
        glDrawElements(GL_TRIANGLES, Count(count * kImpostorIndices), GL_UNSIGNED_INT, Offset(0));
        ++_stats.drawCalls;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            glDrawElements(GL_TRIANGLES, Count(kImpostorIndices), GL_UNSIGNED_INT,
                           Offset(i * kImpostorIndices * sizeof(std::uint32_t)));
            ++_stats.drawCalls;
        }
    }
    // Otherwise the alpha of later batches and sprites would be taken as coverage too.
    if (coverage) {
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glDisable(GL_SAMPLE_ALPHA_TO_ONE);
    }
    glBindVertexArray(0);
}

// Collects the particles of all emitters into one instanced draw of four-cornered strips. They are
// not sorted, and since depth writes are off at this point they blend in emitter order.
void GlRenderer::DrawParticles(World& world, const glm::mat4& view, const glm::mat4& projection) {
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr || scene->Emitters().empty()) {
        return;
    }
    _scratch.clear();
    std::size_t count = 0;
    for (const ParticleEmitter* emitter : scene->Emitters()) {
        for (const Particle& particle : emitter->Particles()) {
            // Fades evenly over the particle's life: at age 0.5 of 2 the factor is 0.75. The lower
            // bound guards against a lifetime of zero.
            const float fade = 1.0f - particle.age / std::max(particle.lifetime, 1e-6f);
            _scratch.insert(_scratch.end(),
                            {particle.position.x, particle.position.y, particle.position.z, particle.size,
                             particle.color.r, particle.color.g, particle.color.b, particle.color.a * fade});
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    const GlProgram& program = *_programs->particle;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    UploadInstances(_scratch.data(), _scratch.size() * sizeof(float));
    glBindVertexArray(_particleVao);
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
    // Position and size fill the first 16 bytes of a record, the faded colour the next 16.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(4 * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, Count(count));
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.instances += count;
    _stats.triangles += 2 * count;
}

// Turns the texts of one kind into world-space triangles and draws them in scene order. DrawCamera
// calls it twice: first for texts that the depth test may hide, then with that test off for the
// ones on top.
void GlRenderer::DrawTexts(World& world, const Camera& camera, const glm::mat4& viewProjection, bool onTop) {
    auto* scene = RenderScene::Find(world);
    if (scene == nullptr || scene->Texts().empty()) {
        return;
    }
    const Transform& eye = camera.GetTransform();
    const glm::vec3 right = eye.Right();
    const glm::vec3 up = eye.Up();
    const glm::vec3 forward = eye.Forward();
    // One draw per run of texts sharing a font; nearly always a single run.
    std::shared_ptr<Font> runFont;
    _spriteScratch.clear();
    for (TextMesh* text : scene->Texts()) {
        if (text->OnTop() != onTop) {
            continue;
        }
        // Lays the text out again if it has changed, so the quads match its present font.
        const auto& quads = text->Quads();
        const auto& font = text->GetFont();
        if (!font || quads.empty()) {
            continue;
        }
        // Glyphs gathered so far belong to the previous font's atlas and have to be drawn before
        // the first of another is added.
        if (runFont && font != runFont) {
            DrawSprites(_spriteScratch, TextureFor(std::shared_ptr<const Font>(runFont)), viewProjection);
            _spriteScratch.clear();
        }
        runFont = font;
        glm::mat4 placed = text->GetTransform().LocalToWorldMatrix();
        if (text->Billboard()) {
            // The object's position and scale, turned square to the camera.
            const float scaleX = glm::length(glm::vec3(placed[0]));
            const float scaleY = glm::length(glm::vec3(placed[1]));
            const float scaleZ = glm::length(glm::vec3(placed[2]));
            // The camera's axes replace the object's rotation, each stretched by the object's
            // scale; the last column keeps its position.
            placed = glm::mat4(glm::vec4(right * scaleX, 0.0f), glm::vec4(up * scaleY, 0.0f),
                               glm::vec4(forward * scaleZ, 0.0f), placed[3]);
        }
        const glm::mat4 model =
            placed * glm::scale(glm::mat4(1.0f), glm::vec3(text->Size(), text->Size(), 1.0f));
        const auto addGlyphs = [&](const Color& c, glm::vec2 offset) {
            const glm::vec4 color(c.r, c.g, c.b, c.a);
            for (const GlyphQuad& quad : quads) {
                const auto at = [&](float x, float y) {
                    return glm::vec3(model * glm::vec4(x + offset.x, y + offset.y, 0.0f, 1.0f));
                };
                // The atlas runs downwards while the text's y runs upwards, so the lower corners
                // take the larger v.
                const SpriteVertex a{at(quad.min.x, quad.min.y), {quad.uvMin.x, quad.uvMax.y}, color, {}};
                const SpriteVertex b{at(quad.max.x, quad.min.y), {quad.uvMax.x, quad.uvMax.y}, color, {}};
                const SpriteVertex d{at(quad.max.x, quad.max.y), {quad.uvMax.x, quad.uvMin.y}, color, {}};
                const SpriteVertex e{at(quad.min.x, quad.max.y), {quad.uvMin.x, quad.uvMin.y}, color, {}};
                _spriteScratch.insert(_spriteScratch.end(), {a, b, d, a, d, e});
            }
        };
        if (text->OutlineColor().a > 0.0f && text->OutlineWidth() > 0.0f) {
            // The outline: the glyphs in its colour, shifted eight ways round, under the text.
            const float w = text->OutlineWidth();
            // 0.7071 is the root of one half: a width of 0.1 goes 0.0707 along both axes, which
            // makes the diagonal copies lie 0.1 away like the others.
            const float diagonal = w * 0.7071f;
            for (const glm::vec2 offset :
                 {glm::vec2(w, 0.0f), glm::vec2(-w, 0.0f), glm::vec2(0.0f, w), glm::vec2(0.0f, -w),
                  glm::vec2(diagonal, diagonal), glm::vec2(-diagonal, diagonal),
                  glm::vec2(diagonal, -diagonal), glm::vec2(-diagonal, -diagonal)}) {
                addGlyphs(text->OutlineColor(), offset);
            }
        }
        // Added last, so it blends over its outline. An outlined text costs nine quads a glyph, 54
        // vertices.
        addGlyphs(text->TextColor(), glm::vec2(0.0f));
    }
    // Draws the final run, which no change of font has flushed.
    if (runFont && !_spriteScratch.empty()) {
        DrawSprites(_spriteScratch, TextureFor(std::shared_ptr<const Font>(runFont)), viewProjection);
    }
}

// Finds the topmost overlay quad that covers the whole target with no see-through part, or
// kNoCover. DrawFrame uses it to skip the 3D scene and DrawOverlay to skip what lies beneath, so
// the overlay must not change between the two calls.
std::size_t GlRenderer::OverlayCover(int width, int height) {
    const auto& quads = _overlay.Quads();
    // Tests before it counts down, so the unsigned index takes in 0 and stops without wrapping
    // round.
    for (std::size_t i = quads.size(); i-- > 0;) {
        const OverlayQuad& quad = quads[i];
        const bool whole = !quad.hasCorners && !quad.font && quad.color.a >= 1.0f && quad.min.x <= 0.0f &&
                           quad.min.y <= 0.0f && quad.max.x >= static_cast<float>(width) &&
                           quad.max.y >= static_cast<float>(height);
        // Asked last because TextureOpaque may upload the texture; the cheap tests rule out most
        // quads before that.
        if (whole && (!quad.texture || TextureOpaque(quad.texture))) {
            return i;
        }
    }
    return kNoCover;
}

void GlRenderer::DrawOverlay(int width, int height) {
    const auto& quads = _overlay.Quads();
    if (quads.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    // Top is 0 and bottom is the height, so overlay coordinates are pixels from the upper left
    // corner with y running down.
    const glm::mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    // Nothing under an opaque full-target quad shows: drawing starts there, and that quad needs
    // no blending (with alpha 1 the blend gives its own colour and alpha 1, bit for bit).
    std::size_t first = OverlayCover(width, height);
    if (first != kNoCover) {
        const OverlayQuad& cover = quads[first];
        const glm::vec4 color(cover.color.r, cover.color.g, cover.color.b, cover.color.a);
        const auto light = [&cover](std::size_t i) {
            return glm::vec3(cover.lightAt[i], cover.lightCentre, cover.lightWidth);
        };
        const SpriteVertex a{
            {cover.min.x, cover.min.y, 0.0f}, {cover.uvMin.x, cover.uvMin.y}, color, light(0)};
        const SpriteVertex b{
            {cover.max.x, cover.min.y, 0.0f}, {cover.uvMax.x, cover.uvMin.y}, color, light(1)};
        const SpriteVertex d{
            {cover.max.x, cover.max.y, 0.0f}, {cover.uvMax.x, cover.uvMax.y}, color, light(2)};
        const SpriteVertex e{
            {cover.min.x, cover.max.y, 0.0f}, {cover.uvMin.x, cover.uvMax.y}, color, light(3)};
        _spriteScratch.assign({a, b, d, a, d, e});
        glDisable(GL_BLEND);
        DrawSprites(_spriteScratch, cover.texture ? TextureFor(cover.texture) : _whiteTexture, pixels);
        // The cover is already drawn, so the loop starts with the quad above it.
        ++first;
    } else {
        // kNoCover is a marker, not an index, and must not reach subspan below.
        first = 0;
    }
    // Set here rather than taken for granted: the overlay is also drawn in frames where no camera
    // has set up blending.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    unsigned runTexture = 0;
    _spriteScratch.clear();
    for (const OverlayQuad& quad : std::span(quads).subspan(first)) {
        // The sprite shader discards below alpha 0.004 whatever the texture: a clear quad (one
        // that only takes the pointer) would be shaded over its whole area for no pixel.
        if (quad.color.a < 0.003f) {
            continue;
        }
        const unsigned texture = quad.font      ? TextureFor(quad.font)
                                 : quad.texture ? TextureFor(quad.texture)
                                                : _whiteTexture;
        // Quads are drawn in list order, as later ones lie on top, so only neighbours with the
        // same texture share a draw: textures A, A, B, A take three.
        if (texture != runTexture && !_spriteScratch.empty()) {
            DrawSprites(_spriteScratch, runTexture, pixels);
            _spriteScratch.clear();
        }
        runTexture = texture;
        const glm::vec4 color(quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        if (quad.hasCorners) {
            const auto& c = quad.corners;
            const auto& uv = quad.cornerUvs;
            const auto light = [&quad](std::size_t i) {
                return glm::vec3(quad.lightAt[i], quad.lightCentre, quad.lightWidth);
            };
            const SpriteVertex p0{{c[0].x, c[0].y, 0.0f}, uv[0], color, light(0)};
            const SpriteVertex p1{{c[1].x, c[1].y, 0.0f}, uv[1], color, light(1)};
            const SpriteVertex p2{{c[2].x, c[2].y, 0.0f}, uv[2], color, light(2)};
            const SpriteVertex p3{{c[3].x, c[3].y, 0.0f}, uv[3], color, light(3)};
            // Two triangles that share the edge from corner 0 to corner 2, so the four corners
            // have to go round the outline in order.
            _spriteScratch.insert(_spriteScratch.end(), {p0, p1, p2, p0, p2, p3});
            continue;
        }
        const auto light = [&quad](std::size_t i) {
            return glm::vec3(quad.lightAt[i], quad.lightCentre, quad.lightWidth);
        };
        // Here y runs down like the image rows, so the smaller v goes with the smaller y, unlike
        // the glyphs in DrawTexts.
        const SpriteVertex a{{quad.min.x, quad.min.y, 0.0f}, {quad.uvMin.x, quad.uvMin.y}, color, light(0)};
        const SpriteVertex b{{quad.max.x, quad.min.y, 0.0f}, {quad.uvMax.x, quad.uvMin.y}, color, light(1)};
        const SpriteVertex d{{quad.max.x, quad.max.y, 0.0f}, {quad.uvMax.x, quad.uvMax.y}, color, light(2)};
        const SpriteVertex e{{quad.min.x, quad.max.y, 0.0f}, {quad.uvMin.x, quad.uvMax.y}, color, light(3)};
        _spriteScratch.insert(_spriteScratch.end(), {a, b, d, a, d, e});
    }
    if (!_spriteScratch.empty()) {
        DrawSprites(_spriteScratch, runTexture, pixels);
    }
    // Puts back the state that the start of the next frame or a capture expects from this pass.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Draws a list of triangles with one texture. Blending and depth state are left to the caller, as
// texts, overlay and cover each need their own.
void GlRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture,
                             const glm::mat4& matrix) {
    const GlProgram& program = *_programs->sprite;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    // Refilling keeps the buffer's name, so the attribute pointers that Build stored in _spriteVao
    // stay valid.
    glBufferData(GL_ARRAY_BUFFER, Bytes(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, Count(vertices.size()));
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.triangles += vertices.size() / 3;
}

// Returns the mesh's GPU copy and uploads it on first use. A live mesh is not uploaded again, so
// later changes to its vertices do not show.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = _meshes[mesh.get()];
    // The key is an address, which a new mesh can inherit from a dead one; an expired owner means
    // the copy belongs to the old mesh and is replaced, which deletes its buffers.
    if (slot && !slot->owner.expired()) {
        return *slot;
    }
    slot = std::make_unique<GpuMesh>();
    slot->owner = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vertices);
    glGenBuffers(1, &slot->indices);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
    glBufferData(GL_ARRAY_BUFFER, Bytes(mesh->Vertices().size() * sizeof(MeshVertex)),
                 mesh->Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    // Bound while the vertex array is, so that it is stored there and DrawBatch needs to bind the
    // vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, Bytes(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    slot->indexCount = Count(mesh->Indices().size());
    slot->flatFaces = mesh->HasFlatFaces();
    // The per-copy matrix comes from the shared instance buffer, pointed at before each draw.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Locations 3 to 6, the ones DrawBatch's pointTo sets; both have to match the mesh vertex
    // shaders.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribDivisor(3 + column, 1);
    }
    return *slot;
}

// Returns the GL name of the picture's GPU copy, uploading it on first use under the same rule for
// reused addresses as MeshFor.
unsigned GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    auto& slot = _textures[texture.get()];
    if (slot && !slot->owner.expired()) {
        return slot->id;
    }
    slot = std::make_unique<GpuTexture>();
    slot->owner = texture;
    const Image& image = texture->GetImage();
    // Looks at each fourth byte, the alpha, and stops at the first that is not full. An image
    // without pixels does not count as opaque, so it cannot serve as a cover.
    slot->opaque = !image.pixels.empty();
    for (std::size_t i = 3; i < image.pixels.size() && slot->opaque; i += 4) {
        slot->opaque = image.pixels[i] == 0xFF;
    }
    glGenTextures(1, &slot->id);
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // No smaller levels are made here, so the filter must not ask for them: GL's default does, and
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return slot->id;
}

bool GlRenderer::TextureOpaque(const std::shared_ptr<const Texture>& texture) {
    // Called for its effect: it makes sure the entry exists and belongs to this texture before the
    // flag is read.
    TextureFor(texture);
    return _textures[texture.get()]->opaque;
}

unsigned GlRenderer::TextureFor(const std::shared_ptr<const Font>& font) {
    // Fonts share the map with textures; two live objects cannot have the same address, so their
    // keys do not clash.
    auto& slot = _textures[font.get()];
    if (slot && !slot->owner.expired()) {
        return slot->id;
    }
    slot = std::make_unique<GpuTexture>();
    slot->owner = font;
    glGenTextures(1, &slot->id);
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // Atlas rows are one byte a pixel with no padding. Under the default alignment of 4, a width
    // of 5 would make GL step 8 bytes a row and shear the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->Atlas().data());
    // Coverage becomes alpha over white, so text and sprites share one shader.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // World texts can be far smaller than the atlas on screen, where plain linear filtering would
    // flicker. Runs after the upload, since it works from the largest level.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return slot->id;
}

// Drops GPU copies whose mesh, texture or font has died. Erasing an entry deletes its GL objects,
// so the context has to be current.
void GlRenderer::ForgetDeadResources() {
    std::erase_if(_meshes, [](const auto& entry) { return entry.second->owner.expired(); });
    std::erase_if(_textures, [](const auto& entry) { return entry.second->owner.expired(); });
}

// Reads the output back as RGBA with the top row first. It reads the resolved picture, so with
// multisampling it has to follow ResolveTarget, and for the window it has to come before Present.
Image GlRenderer::Capture() const {
    int width = 0;
    int height = 0;
    TargetSize(width, height);
    Image image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, OutputFramebuffer());
    // An offscreen target has its picture in a colour attachment, the window in its back buffer;
    // neither name is valid for the other.
    glReadBuffer(_target != nullptr ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards; of 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

// Blocks until the GPU has carried out all commands given so far, so it costs the time they still
// need.
void GlRenderer::Finish() const {
    glFinish();
}

}  // namespace engine
