#pragma once

// GLSL 3.30 sources of the renderer's programs. All lighting happens in view space.

namespace engine::shaders {

/// The two-tone, lit and unlit looks, shared by meshes and sphere impostors so that both match.
inline constexpr const char* kShade = R"(
uniform int uShader;            // 0 toon, 1 lit, 2 unlit
uniform vec4 uColor;            // "_Color"
uniform vec4 uShadeColor;       // "_SColor"
uniform float uThreshold;       // "_Threshold"
uniform float uSmoothness;      // "_Smoothness"
uniform vec3 uToLight;          // unit, view space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec4 Shade(vec3 normal) {
    float ndl = dot(normalize(normal), uToLight);
    if (uShader == 0) {
        float lit = smoothstep(uThreshold - uSmoothness, uThreshold + uSmoothness, ndl);
        return vec4(mix(uShadeColor.rgb, uColor.rgb, lit), uColor.a);
    }
    if (uShader == 1) {
        return vec4(uColor.rgb * (uAmbient + uLightColor * max(ndl, 0.0)), uColor.a);
    }
    return uColor;
}
)";

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
void main() {
    vNormal = mat3(uView) * (mat3(aModel) * aNormal);
    gl_Position = uProjection * (uView * (aModel * vec4(aPosition, 1.0)));
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
out vec4 fragColor;
void main() { fragColor = Shade(vNormal); }
)";

/// One triangle per ball, square to the ray from the eye, around the sphere's outline (the tangent
/// cone's section through the centre): Mesa's software rasteriser pays per triangle more than per
/// pixel at ball sizes. The fragment stage reads the surface off the triangle's own coordinates
/// instead of tracing a ray per pixel: the outline is exact, the normal a close fit for balls small
/// against their distance.
inline constexpr const char* kImpostorVertex = R"(#version 330 core
layout(location = 0) in vec4 aSphere;  // world centre, radius; the same for a ball's four corners
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vDisc;
flat out vec3 vCentre;
flat out vec3 vRight;
flat out vec3 vUp;
flat out vec3 vToEye;
flat out float vRadius;
void main() {
    // The triangle around the unit circle: corners at twice its radius, 120 degrees apart.
    int k = gl_VertexID % 3;
    vec2 corner = k == 0 ? vec2(0.0, 2.0) : (k == 1 ? vec2(-1.7320508, -1.0) : vec2(1.7320508, -1.0));
    vec3 centre = (uView * vec4(aSphere.xyz, 1.0)).xyz;
    float radius = aSphere.w;
    float distance = length(centre);
    vec3 toEye = -centre / max(distance, 1e-6);
    vec3 side = abs(toEye.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(side, toEye));
    vec3 up = cross(toEye, right);
    float halfSize = distance > radius * 1.001
                         ? radius * distance / sqrt(distance * distance - radius * radius)
                         : radius * 1000.0;
    vDisc = corner;
    vCentre = centre;
    vRight = right;
    vUp = up;
    vToEye = toEye;
    vRadius = radius;
    gl_Position = uProjection * vec4(centre + (right * corner.x + up * corner.y) * halfSize, 1.0);
}
)";

inline constexpr const char* kImpostorFragment = R"(
in vec2 vDisc;
flat in vec3 vCentre;
flat in vec3 vRight;
flat in vec3 vUp;
flat in vec3 vToEye;
flat in float vRadius;
uniform mat4 uProjection;
out vec4 fragColor;
void main() {
    float outward = dot(vDisc, vDisc);
    if (outward > 1.0) {
        discard;
    }
    vec3 normal = vRight * vDisc.x + vUp * vDisc.y + vToEye * sqrt(1.0 - outward);
    vec4 clip = uProjection * vec4(vCentre + normal * vRadius, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    fragColor = Shade(normal);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
    vec3 centre = (uView * vec4(aPositionSize.xyz, 1.0)).xyz;
    vCorner = corner;
    vColor = aColor;
    gl_Position = uProjection * vec4(centre + vec3(corner * aPositionSize.w * 0.5, 0.0), 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner)));
    if (alpha < 0.004) {
        discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

/// World-space text and the 2D layer: textured, tinted triangles.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
    if (fragColor.a < 0.004) {
        discard;
    }
}
)";

}  // namespace engine::shaders
