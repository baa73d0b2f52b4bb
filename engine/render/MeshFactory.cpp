/*
 * Generates triangle meshes for basic shapes, with normals, uvs and a bounding radius. Sphere,
 * cylinder, capsule and cone describe their profile as a list of rings, bottom to top, and
 * PushRings turns it into a surface; PushDisc adds flat caps, and the two box shapes run over a
 * table of six faces. PushRings and PushDisc append to the lists they are given and count indices
 * from the vertices already there, so parts can follow one another. Builtin makes each stock shape
 * on first request and hands out that same mesh afterwards.
 */
#include "engine/render/MeshFactory.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The faces of a box: each one's normal and two in-plane axes u, v with u × v = normal.
const std::array<std::array<glm::vec3, 3>, 6> kBoxFaces = {{
    {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
    {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
    {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)},
    {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
    {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
    {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
}};

using Index = std::uint32_t;

Index At(std::size_t index) {
    return static_cast<Index>(index);
}

/// Pushes the two triangles of the quad a-b-c-d (counter-clockwise seen from its front).
void PushQuad(std::vector<Index>& indices, Index a, Index b, Index c, Index d) {
    // Splits along a-c: corners 0, 1, 2, 3 become triangles 0 1 2 and 0 2 3, and both keep the
    // quad's winding.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

/// A grid of rings around y: ring r has `segments + 1` vertices (the seam is doubled for uvs).
/// `ringAt(r)` gives the ring's height, radius and normal's y and radial parts.
struct Ring {
    float y;
    float radius;
    // The two normal parts needn't have unit length, as PushRings normalises them, but they
    // mustn't both be zero.
    float normalY;
    float normalRadial;
};

// Joins neighbouring rings with quads. Needs at least two rings, since v divides by their count
// less one, and rings listed by rising y, since the winding counts on it; in the other order the
// faces would point inwards.
void PushRings(std::vector<MeshVertex>& vertices, std::vector<Index>& indices, const std::vector<Ring>& rings,
               int segments) {
    const Index first = At(vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // Runs one past the last segment: the extra vertex sits where the first does but has u =
        // 1, so the texture doesn't run backwards across the last quad.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * glm::two_pi<float>();
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            const Ring& ring = rings[r];
            vertices.push_back(
                {{ring.radius * cx, ring.y, ring.radius * cz},
                 glm::normalize(glm::vec3(ring.normalRadial * cx, ring.normalY, ring.normalRadial * cz)),
                 {u, static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
        }
    }
    // Vertices per ring. With 4 segments it is 5, so vertex 2 of ring 1 is first + 7.
    const Index stride = At(static_cast<std::size_t>(segments) + 1);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (Index s = 0; s < At(static_cast<std::size_t>(segments)); ++s) {
            // Rings run upwards and angles towards +z from +x: seen from outside, (r, s+1) is to the left.
            const Index a = first + At(r) * stride + s;
            const Index b = a + 1;
            const Index c = b + stride;
            const Index d = a + stride;
            if (rings[r].radius > 0.0f || rings[r + 1].radius > 0.0f) {
                PushQuad(indices, a, d, c, b);
            }
        }
    }
}

// Makes a fan around a centre vertex. The disc has its own rim vertices rather than sharing the
// side's, as its normal points straight up or down and the edge must stay sharp.
void PushDisc(std::vector<MeshVertex>& vertices, std::vector<Index>& indices, float y, float radius,
              int segments, bool up) {
    const Index centre = At(vertices.size());
    const glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
    vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
        vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)},
                            normal,
                            {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}});
    }
    for (Index s = 0; s < At(static_cast<std::size_t>(segments)); ++s) {
        const Index a = centre + 1 + s;
        // Angles run from +x to +z, and centre, a, a + 1 in that order faces -y, so the upward
        // disc swaps the last two.
        if (up) {
            indices.insert(indices.end(), {centre, a + 1, a});
        } else {
            indices.insert(indices.end(), {centre, a, a + 1});
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> grid;
    for (int r = 0; r <= rings; ++r) {
        // Runs from pi down to 0 so that the rings rise, as PushRings needs: with rings = 2, y
        // goes -radius, 0, radius.
        const float polar = glm::pi<float>() * (1.0f - static_cast<float>(r) / static_cast<float>(rings));
        grid.push_back(
            {radius * std::cos(polar), radius * std::sin(polar), std::cos(polar), std::sin(polar)});
    }
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    PushRings(vertices, indices, grid, segments);
    // Quads at the poles degenerate into one triangle and one empty triangle: drop the empty ones.
    std::vector<Index> kept;
    kept.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const auto& a = vertices[indices[i]].position;
        const auto& b = vertices[indices[i + 1]].position;
        const auto& c = vertices[indices[i + 2]].position;
        // The cross product's length is twice the triangle's area, and scaling the limit by radius
        // squared keeps the test independent of the sphere's size. With 3 segments and 2 rings, 6
        // of the 12 triangles stay.
        if (glm::length(glm::cross(b - a, c - a)) > 1e-6f * radius * radius) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    return std::make_shared<Mesh>(MeshShape::Sphere, std::move(vertices), std::move(kept), radius);
}

std::shared_ptr<Mesh> MeshFactory::Box(float sizeX, float sizeY, float sizeZ) {
    const glm::vec3 half(sizeX * 0.5f, sizeY * 0.5f, sizeZ * 0.5f);
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    // Faces share no vertices: the 8 corners become 24 vertices, so that each face keeps its own
    // normal and its own full uv square.
    for (const auto& [normal, u, v] : kBoxFaces) {
        const Index first = At(vertices.size());
        const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
        for (const auto& corner : corners) {
            // The normal, u and v are unit axes, so the sum is a corner of the cube from -1 to 1,
            // which half then stretches. For a unit box, the +x face's first corner (1, -1, 1)
            // becomes (0.5, -0.5, 0.5).
            const glm::vec3 p = (normal + u * corner.x + v * corner.y) * half;
            vertices.push_back({p, normal, corner * 0.5f + 0.5f});
        }
        PushQuad(indices, first, first + 1, first + 2, first + 3);
    }
    return std::make_shared<Mesh>(MeshShape::Box, std::move(vertices), std::move(indices), glm::length(half));
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    PushRings(vertices, indices, {{-half, radius, 0, 1}, {half, radius, 0, 1}}, segments);
    PushDisc(vertices, indices, half, radius, segments, true);
    PushDisc(vertices, indices, -half, radius, segments, false);
    // The farthest vertices lie on the two rims: radius 3 and height 8 give sqrt(9 + 16) = 5.
    return std::make_shared<Mesh>(MeshShape::Cylinder, std::move(vertices), std::move(indices),
                                  std::sqrt(radius * radius + half * half));
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part, as height includes both caps: radius 0.5 and height 2
    // leave 0.5. A height below the diameter gives a plain sphere, which is then taller than
    // asked.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Ring> grid;
    for (int r = 0; r <= capRings; ++r) {
        // The bottom cap goes from the pole (polar = pi / 2) up to its equator (0), and the next
        // loop from the equator to the top pole, so y never falls.
        const float polar =
            glm::half_pi<float>() * (1.0f - static_cast<float>(r) / static_cast<float>(capRings));
        grid.push_back({-straight - radius * std::sin(polar), radius * std::cos(polar), -std::sin(polar),
                        std::cos(polar)});
    }
    // Starts with a second equator ring; the band between the two equators is the straight wall.
    for (int r = 0; r <= capRings; ++r) {
        const float polar = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        grid.push_back({straight + radius * std::sin(polar), radius * std::cos(polar), std::sin(polar),
                        std::cos(polar)});
    }
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    PushRings(vertices, indices, grid, segments);
    return std::make_shared<Mesh>(MeshShape::Capsule, std::move(vertices), std::move(indices),
                                  straight + radius);
}

std::shared_ptr<Mesh> MeshFactory::Plane(float sizeX, float sizeZ) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    const glm::vec3 up(0, 1, 0);
    std::vector<MeshVertex> vertices = {{{-hx, 0, -hz}, up, {0, 0}},
                                        {{-hx, 0, hz}, up, {0, 1}},
                                        {{hx, 0, hz}, up, {1, 1}},
                                        {{hx, 0, -hz}, up, {1, 0}}};
    std::vector<Index> indices;
    // The corners go from -z to +z along the -x side, then across to +x, which makes (b-a) x (c-a)
    // point along +y like the normal.
    PushQuad(indices, 0, 1, 2, 3);
    return std::make_shared<Mesh>(MeshShape::Plane, std::move(vertices), std::move(indices),
                                  std::sqrt(hx * hx + hz * hz));
}

std::shared_ptr<Mesh> MeshFactory::Quad(float sizeX, float sizeY) {
    const float hx = sizeX * 0.5f;
    const float hy = sizeY * 0.5f;
    const glm::vec3 back(0, 0, -1);
    std::vector<MeshVertex> vertices = {{{hx, -hy, 0}, back, {1, 0}},
                                        {{-hx, -hy, 0}, back, {0, 0}},
                                        {{-hx, hy, 0}, back, {0, 1}},
                                        {{hx, hy, 0}, back, {1, 1}}};
    std::vector<Index> indices;
    PushQuad(indices, 0, 1, 2, 3);
    return std::make_shared<Mesh>(MeshShape::Quad, std::move(vertices), std::move(indices),
                                  std::sqrt(hx * hx + hy * hy));
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    // The side's normal leans up by the slope; the tip ring of zero radius keeps one normal per angle.
    const float slant = std::sqrt(radius * radius + height * height);
    // The side normal is perpendicular to the slope: radius 3 and height 4 give slant 5 and normal
    // parts 0.6 up and 0.8 outwards. The floor on slant prevents a division by zero.
    const float normalY = radius / std::max(slant, 1e-6f);
    const float normalRadial = height / std::max(slant, 1e-6f);
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    PushRings(vertices, indices,
              {{-half, radius, normalY, normalRadial}, {half, 0.0f, normalY, normalRadial}}, segments);
    PushDisc(vertices, indices, -half, radius, segments, false);
    return std::make_shared<Mesh>(MeshShape::Cone, std::move(vertices), std::move(indices),
                                  std::max(half, std::sqrt(radius * radius + half * half)));
}

std::shared_ptr<Mesh> MeshFactory::Torus(float radius, float thickness, int segments, int tubeSegments) {
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    // The radius reaches to the middle of the tube, so the outer edge lies at radius + tube:
    // radius 1 and thickness 0.5 give 1.25.
    const float tube = thickness * 0.5f;
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(u * glm::two_pi<float>()), 0.0f, std::sin(u * glm::two_pi<float>()));
        for (int t = 0; t <= tubeSegments; ++t) {
            const float v = static_cast<float>(t) / static_cast<float>(tubeSegments);
            const float angle = v * glm::two_pi<float>();
            const glm::vec3 normal = out * std::cos(angle) + glm::vec3(0, 1, 0) * std::sin(angle);
            vertices.push_back({out * radius + normal * tube, normal, {u, v}});
        }
    }
    const Index stride = At(static_cast<std::size_t>(tubeSegments) + 1);
    for (Index s = 0; s < At(static_cast<std::size_t>(segments)); ++s) {
        for (Index t = 0; t < At(static_cast<std::size_t>(tubeSegments)); ++t) {
            const Index a = s * stride + t;
            // Around the ring towards +z from +x and around the tube upwards from outside.
            PushQuad(indices, a, a + 1, a + stride + 1, a + stride);
        }
    }
    return std::make_shared<Mesh>(MeshShape::Torus, std::move(vertices), std::move(indices), radius + tube);
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(glm::vec3 size, float bevel, int bevelSegments) {
    const glm::vec3 half = size * 0.5f;
    // The bevel can't pass half the shortest side, or the inner box would turn inside out. Sizes
    // mustn't be negative: std::clamp needs its upper limit at or above its lower one.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    bevelSegments = std::max(bevelSegments, 1);
    const glm::vec3 inner = half - glm::vec3(bevel);
    // Grid coordinates along one face axis from -1 to 1: the bevel in steps, then one flat span.
    const auto steps = [&](float halfSide) {
        std::vector<float> at;
        // The share of the half side that stays flat. Half side 1, bevel 0.25 and 2 bevel segments
        // give 0.75 and the coordinates -1, -0.875, -0.75, 0.75, 0.875, 1.
        const float flat = (halfSide - bevel) / std::max(halfSide, 1e-6f);
        for (int i = 0; i <= bevelSegments; ++i) {
            at.push_back(-1.0f + (1.0f - flat) * static_cast<float>(i) / static_cast<float>(bevelSegments));
        }
        for (int i = bevelSegments; i >= 0; --i) {
            at.push_back(1.0f - (1.0f - flat) * static_cast<float>(i) / static_cast<float>(bevelSegments));
        }
        return at;
    };
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    const auto extent = [&](const glm::vec3& axis) { return glm::dot(glm::abs(axis), half); };
    for (const auto& [normal, u, v] : kBoxFaces) {
        const std::vector<float> us = steps(extent(u));
        const std::vector<float> vs = steps(extent(v));
        const Index first = At(vertices.size());
        for (float b : vs) {
            for (float a : us) {
                // A point on the box's surface, pulled onto the rounded shell around the inner box.
                const glm::vec3 onBox = (normal + u * a + v * b) * half;
                // The nearest point of the inner box. With half 1 and bevel 0.25, the corner (1,
                // 1, 1) gives a core of 0.75 on each axis and ends at about 0.894, while (1, 0, 0)
                // stays where it is.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 away = onBox - core;
                const float length = glm::length(away);
                // Without a bevel the point lies on the inner box and has no direction of its own,
                // so the face normal steps in and the result is a sharp box.
                const glm::vec3 direction = length > 1e-6f ? away / length : normal;
                vertices.push_back({core + direction * bevel, direction, {a * 0.5f + 0.5f, b * 0.5f + 0.5f}});
            }
        }
        const Index row = At(us.size());
        for (Index j = 0; j + 1 < At(vs.size()); ++j) {
            for (Index i = 0; i + 1 < row; ++i) {
                const Index a = first + j * row + i;
                PushQuad(indices, a, a + 1, a + row + 1, a + row);
            }
        }
    }
    // This is the radius of the box with sharp corners, an upper bound, as the bevel only pulls
    // points inwards.
    return std::make_shared<Mesh>(MeshShape::RoundedBox, std::move(vertices), std::move(indices),
                                  glm::length(half));
}

std::shared_ptr<Mesh> MeshFactory::Arrow(float length, float width, float height) {
    // The outline seen from above, counter-clockwise from +y: a shaft half as wide as the head, the
    // head the front 45 % of the length.
    const float h = length * 0.5f;
    // With length 2, h is 1 and the neck sits at z = 0.1, so the head covers 0.9. The outline's
    // points are (x, z) pairs.
    const float neck = h - length * 0.45f;
    const float shaft = width * 0.25f;
    const float head = width * 0.5f;
    const std::array<glm::vec2, 7> outline = {
        {{shaft, -h}, {shaft, neck}, {head, neck}, {0.0f, h}, {-head, neck}, {-shaft, neck}, {-shaft, -h}}};
    std::vector<MeshVertex> vertices;
    std::vector<Index> indices;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? height : 0.0f;
        const glm::vec3 normal(0.0f, side == 0 ? 1.0f : -1.0f, 0.0f);
        const Index first = At(vertices.size());
        for (const auto& p : outline) {
            vertices.push_back({{p.x, y, p.y}, normal, {p.x / width + 0.5f, p.y / length + 0.5f}});
        }
        // Shaft (0, 1, 5, 6) and head (2, 3, 4); seen from above, x to the left of +z is clockwise.
        const std::array<Index, 9> top = {0, 6, 5, 0, 5, 1, 2, 4, 3};
        for (std::size_t i = 0; i < top.size(); i += 3) {
            // Each triple goes against the outline's order, which makes it face +y; the underside
            // swaps the last two indices to face -y.
            if (side == 0) {
                indices.insert(indices.end(), {first + top[i], first + top[i + 1], first + top[i + 2]});
            } else {
                indices.insert(indices.end(), {first + top[i], first + top[i + 2], first + top[i + 1]});
            }
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = glm::normalize(b - a);
        // The edge turned a quarter outwards: edge 0 to 1 runs along +z and gets the normal +x.
        // This relies on the outline's order, and the normalising on neighbours being apart, so
        // length and width mustn't be zero.
        const glm::vec3 normal(edge.y, 0.0f, -edge.x);
        const Index first = At(vertices.size());
        vertices.push_back({{a.x, 0.0f, a.y}, normal, {0, 0}});
        vertices.push_back({{b.x, 0.0f, b.y}, normal, {1, 0}});
        vertices.push_back({{b.x, height, b.y}, normal, {1, 1}});
        vertices.push_back({{a.x, height, a.y}, normal, {0, 1}});
        PushQuad(indices, first, first + 3, first + 2, first + 1);
    }
    // Uses the full height because the arrow stands on y = 0 instead of being centred on it.
    // Combining the largest x, y and z gives a bound that no vertex passes.
    return std::make_shared<Mesh>(MeshShape::Arrow, std::move(vertices), std::move(indices),
                                  std::sqrt(h * h + head * head + height * height));
}

std::shared_ptr<Mesh> MeshFactory::Builtin(std::string_view shapeName) {
    static constexpr std::array<std::pair<std::string_view, MeshShape>, 10> kNames = {{
        {"Sphere", MeshShape::Sphere},
        {"Box", MeshShape::Box},
        {"Cylinder", MeshShape::Cylinder},
        {"Capsule", MeshShape::Capsule},
        {"Plane", MeshShape::Plane},
        {"Quad", MeshShape::Quad},
        {"Cone", MeshShape::Cone},
        {"Torus", MeshShape::Torus},
        {"RoundedBox", MeshShape::RoundedBox},
        {"Arrow", MeshShape::Arrow},
    }};
    // The match is exact and case-sensitive. Custom has no entry, so "Custom" gives null like an
    // unknown name.
    for (const auto& [name, shape] : kNames) {
        if (name == shapeName) {
            return Builtin(shape);
        }
    }
    return nullptr;
}

std::shared_ptr<Mesh> MeshFactory::Builtin(MeshShape shape) {
    // One slot for each enumerator, indexed by its value, so a new shape needs a larger array as
    // well as a case below and a name above. The slots keep their meshes until the program ends.
    static std::array<std::shared_ptr<Mesh>, 11> cache;
    auto& slot = cache[static_cast<std::size_t>(shape)];
    if (!slot) {
        switch (shape) {
            case MeshShape::Sphere:
                slot = Sphere();
                break;
            case MeshShape::Box:
                slot = Box();
                break;
            case MeshShape::Cylinder:
                slot = Cylinder();
                break;
            case MeshShape::Capsule:
                slot = Capsule();
                break;
            case MeshShape::Plane:
                slot = Plane();
                break;
            case MeshShape::Quad:
                slot = Quad();
                break;
            case MeshShape::Cone:
                slot = Cone();
                break;
            case MeshShape::Torus:
                slot = Torus();
                break;
            case MeshShape::RoundedBox:
                slot = RoundedBox();
                break;
            case MeshShape::Arrow:
                slot = Arrow();
                break;
            case MeshShape::Custom:
                return nullptr;
        }
    }
    return slot;
}

}  // namespace engine
