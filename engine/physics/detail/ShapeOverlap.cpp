/*
 * Brings collider shapes into world space and decides whether two of them intersect. `ToWorld`
 * folds the transform's scale into radii and half extents and also yields a bounding box, which a
 * caller can use for a cheap first rejection; `Overlaps` then picks the test for the pair of
 * kinds. A capsule is handled as a segment with a radius, so its tests, like those of the sphere,
 * compare a squared distance with a squared reach. Nothing is kept between calls.
 */
#include "engine/physics/detail/ShapeOverlap.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {
namespace {

// A zero vector comes back unchanged, so a column scaled to nothing does not become NaN through a
// division by zero.
glm::vec3 SafeNormalize(const glm::vec3& v, float length) {
    return length > 0.0f ? v / length : v;
}

/// Squared distance from `point` to the box, zero inside.
float SquaredDistanceToBox(const glm::vec3& point, const WorldShape& box) {
    const glm::vec3 d = point - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        // Only the part of the offset beyond each half extent counts. For an axis-aligned box with
        // half extents (1, 1, 1) and a point (3, 2, 0) from its centre, the excesses are 2 and 1
        // and the sum is 5.
        const float excess = std::abs(along) - box.half[i];
        if (excess > 0.0f) {
            sum += excess * excess;
        }
    }
    return sum;
}

// The end points are the centres of the round caps, not the tips; with `half.x` at zero they
// coincide and the capsule acts as a sphere.
void SegmentOf(const WorldShape& capsule, glm::vec3& p0, glm::vec3& p1) {
    const glm::vec3 offset = capsule.axes[0] * capsule.half.x;
    p0 = capsule.center - offset;
    p1 = capsule.center + offset;
}

float SquaredDistancePointSegment(const glm::vec3& point, const glm::vec3& p0, const glm::vec3& p1) {
    const glm::vec3 d = p1 - p0;
    const float lengthSquared = glm::dot(d, d);
    float t = lengthSquared > 0.0f ? glm::dot(point - p0, d) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 closest = p0 + d * t;
    return glm::dot(point - closest, point - closest);
}

// Closest points of two segments, after Ericson, Real-Time Collision Detection, 5.1.9.
float SquaredDistanceSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
    constexpr float kEpsilon = 1e-12f;
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        return glm::dot(r, r);
    }
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments give a zero denominator and have no single best s, so 0 is taken
            // and t follows from it.
            s = denom != 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end point, s must be computed again for that point. For
            // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t starts at -0.5 and becomes 0, s is 6/4
            // clamped to 1, and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 c1 = p1 + d1 * s;
    const glm::vec3 c2 = p2 + d2 * t;
    return glm::dot(c1 - c2, c1 - c2);
}

// Separating axes of two oriented boxes (Gottschalk's 15 axes).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;
    glm::mat3 rot;
    glm::mat3 absRot;
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rot[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // Parallel edges have a zero cross product, for which the edge tests below would
            // compare 0 >= 0 and report a gap between boxes that intersect. The small addition
            // keeps the right-hand side above zero there.
            absRot[i][j] = std::abs(rot[i][j]) + kParallel;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absRot[i][0] + b.half[1] * absRot[i][1] + b.half[2] * absRot[i][2];
        if (std::abs(t[i]) >= a.half[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absRot[0][j] + a.half[1] * absRot[1][j] + a.half[2] * absRot[2][j];
        const float along = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
        if (std::abs(along) >= ra + b.half[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absRot[i2][j] + a.half[i2] * absRot[i1][j];
            const float rb = b.half[j1] * absRot[i][j2] + b.half[j2] * absRot[i][j1];
            // The edge cross products are not normalised: both sides of the comparison carry the
            // same length factor, so the result does not change.
            const float along = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
            if (std::abs(along) >= ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// The distance from a point on the segment to a box is convex along the segment, so a golden-section
// search finds its minimum; 40 rounds shrink the interval below 1e-8 of the segment.
bool CapsuleBoxOverlap(const WorldShape& capsule, const WorldShape& box) {
    glm::vec3 p0;
    glm::vec3 p1;
    SegmentOf(capsule, p0, p1);
    const float limit = capsule.radius * capsule.radius;
    auto distanceAt = [&](float t) { return SquaredDistanceToBox(p0 + (p1 - p0) * t, box); };
    // The search below only probes inside the interval and never evaluates the ends themselves, so
    // they are tested first.
    if (distanceAt(0.0f) < limit || distanceAt(1.0f) < limit) {
        return true;
    }
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = distanceAt(x1);
    float f2 = distanceAt(x2);
    for (int round = 0; round < 40; ++round) {
        if (f1 < limit || f2 < limit) {
            return true;
        }
        // The minimum cannot lie beyond the worse probe, so that part is cut off. The golden ratio
        // lets the better probe serve again: from 0.382 and 0.618, cutting at 0.618 makes 0.382
        // the new x2, and only x1 = 0.236 needs an evaluation.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = distanceAt(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = distanceAt(x2);
        }
    }
    return std::min(f1, f2) < limit;
}

}  // namespace

WorldShape ToWorld(const ColliderShape& local, const glm::mat4& m, Aabb& bounds) {
    WorldShape shape;
    shape.kind = local.kind;
    shape.center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    const glm::vec3 c0(m[0]);
    const glm::vec3 c1(m[1]);
    const glm::vec3 c2(m[2]);
    switch (local.kind) {
        case ShapeKind::Sphere: {
            const float scale =
                std::sqrt(std::max(glm::dot(c0, c0), std::max(glm::dot(c1, c1), glm::dot(c2, c2))));
            // A sphere stays a sphere under uneven scale and takes the largest one: radius 0.5
            // under scale (1, 2, 1) becomes 1.
            shape.radius = std::abs(local.radius) * scale;
            bounds.min = shape.center - glm::vec3(shape.radius);
            bounds.max = shape.center + glm::vec3(shape.radius);
            break;
        }
        case ShapeKind::Box: {
            const glm::vec3 scale(glm::length(c0), glm::length(c1), glm::length(c2));
            shape.axes =
                glm::mat3(SafeNormalize(c0, scale.x), SafeNormalize(c1, scale.y), SafeNormalize(c2, scale.z));
            shape.half = glm::abs(local.size) * 0.5f * scale;
            glm::vec3 extent(0.0f);
            for (int i = 0; i < 3; ++i) {
                // Each world axis collects the reach of all three box axes. A box with half
                // extents of 1, turned 45 degrees about z, reaches about 1.414 along x and y.
                extent += glm::abs(shape.axes[i]) * shape.half[i];
            }
            bounds.min = shape.center - extent;
            bounds.max = shape.center + extent;
            break;
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(local.direction, 0, 2);
            const glm::vec3 columns[3] = {c0, c1, c2};
            const float axisScale = glm::length(columns[axis]);
            const float sideScale =
                std::sqrt(std::max(glm::dot(columns[(axis + 1) % 3], columns[(axis + 1) % 3]),
                                   glm::dot(columns[(axis + 2) % 3], columns[(axis + 2) % 3])));
            shape.radius = std::abs(local.radius) * sideScale;
            shape.axes[0] = SafeNormalize(columns[axis], axisScale);
            // `height` includes the caps, so the radius is taken off: height 2 and radius 0.5 at
            // scale 1 leave half a segment of 0.5. A capsule no taller than its diameter ends at
            // 0, a sphere.
            shape.half.x = std::max(0.0f, std::abs(local.height) * 0.5f * axisScale - shape.radius);
            const glm::vec3 extent = glm::abs(shape.axes[0]) * shape.half.x + glm::vec3(shape.radius);
            bounds.min = shape.center - extent;
            bounds.max = shape.center + extent;
            break;
        }
    }
    return shape;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    // Ordering the kinds leaves one case per combination, and the swap happens at most once. The
    // switch relies on the enum running Sphere, Box, Capsule; a new or reordered kind needs its
    // cases checked here.
    if (a.kind > b.kind) {
        return Overlaps(b, a);
    }
    glm::vec3 p0;
    glm::vec3 p1;
    switch (a.kind) {
        case ShapeKind::Sphere:
            switch (b.kind) {
                case ShapeKind::Sphere: {
                    const glm::vec3 d = a.center - b.center;
                    const float reach = a.radius + b.radius;
                    return glm::dot(d, d) < reach * reach;
                }
                case ShapeKind::Box:
                    return SquaredDistanceToBox(a.center, b) < a.radius * a.radius;
                case ShapeKind::Capsule: {
                    SegmentOf(b, p0, p1);
                    const float reach = a.radius + b.radius;
                    return SquaredDistancePointSegment(a.center, p0, p1) < reach * reach;
                }
            }
            break;
        case ShapeKind::Box:
            return b.kind == ShapeKind::Box ? BoxesOverlap(a, b) : CapsuleBoxOverlap(b, a);
        case ShapeKind::Capsule: {
            glm::vec3 q0;
            glm::vec3 q1;
            SegmentOf(a, p0, p1);
            SegmentOf(b, q0, q1);
            const float reach = a.radius + b.radius;
            return SquaredDistanceSegments(p0, p1, q0, q1) < reach * reach;
        }
    }
    return false;
}

}  // namespace engine::physics_detail
