#pragma once

// GLSL 3.30 sources of the renderer's programs. All lighting happens in view space.

namespace engine::shaders {

/// The looks shared by meshes and sphere impostors so that both match, and the distance fog.
/// Each program is built once per look with SHADER defined (0 toon, 1 lit, 2 unlit, 3 ramp): a
/// software rasteriser runs both sides of a branch, so the looks are not chosen per pixel. Mesh
/// and ball programs come with FOG 1 and without (FOG 0) for batches that no fog reaches.
inline constexpr const char* kShade = R"(
uniform vec4 uColor;            // "_Color"
uniform vec4 uShadeColor;       // "_SColor"
uniform float uThreshold;       // "_Threshold"
uniform float uSmoothness;      // "_Smoothness"
uniform vec4 uHighlightColor;   // "_HColor", alpha its strength
uniform float uHighlight;       // "_Highlight"
uniform float uRim;             // "_Rim"
uniform vec3 uToLight;          // unit, view space
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;              // start distance, 1 / (end - start); no fog: a start out of reach
// `ndl`: the unit normal dotted with the direction to the light; `ndv`: with the direction to the eye.
vec4 Shade(float ndl, float ndv) {
#if SHADER == 0 || SHADER == 3
    float lit = smoothstep(uThreshold - uSmoothness, uThreshold + uSmoothness, ndl);
    vec3 color = mix(uShadeColor.rgb, uColor.rgb, lit);
#if SHADER == 3
    float band = smoothstep(uHighlight - uSmoothness, uHighlight + uSmoothness, ndl);
    color = mix(color, uHighlightColor.rgb, band * uHighlightColor.a);
    float edge = 1.0 - clamp(ndv, 0.0, 1.0);
    color = min(color + vec3(uRim * lit * edge * edge * edge), vec3(1.0));
#endif
    return vec4(color, uColor.a);
#elif SHADER == 1
    return vec4(uColor.rgb * (uAmbient + uLightColor * max(ndl, 0.0)), uColor.a);
#else
    return uColor;
#endif
}
float FogAmount(float distance) {
    return clamp((distance - uFog.x) * uFog.y, 0.0, 1.0);
}
)";

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec3 vViewPosition;
void main() {
    vNormal = mat3(uView) * (mat3(aModel) * aNormal);
    vec4 viewPosition = uView * (aModel * vec4(aPosition, 1.0));
    vViewPosition = viewPosition.xyz;
    gl_Position = uProjection * viewPosition;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vViewPosition;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
#if SHADER == 3
    float ndv = dot(normal, normalize(-vViewPosition));
#else
    float ndv = 1.0;
#endif
    vec4 color = Shade(dot(normal, uToLight), ndv);
#if FOG
    fragColor = vec4(mix(color.rgb, uFogColor, FogAmount(length(vViewPosition))), color.a);
#else
    fragColor = color;
#endif
}
)";

/// Meshes with flat faces (every triangle's three normals equal): a directional light gives a face
/// one colour, so the vertex stage shades and the pixels only take the fog, if any. llvmpipe's
/// fill is most of a frame, and the look's arithmetic on uniforms is most of a pixel's cost. Not
/// for the ramp look, whose rim follows the direction to the eye across a face.
inline constexpr const char* kMeshFacetVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
flat out vec4 vColor;
#if FOG
out vec3 vViewPosition;
#endif
void main() {
    vec3 normal = normalize(mat3(uView) * (mat3(aModel) * aNormal));
    vColor = Shade(dot(normal, uToLight), 1.0);
    vec4 viewPosition = uView * (aModel * vec4(aPosition, 1.0));
#if FOG
    vViewPosition = viewPosition.xyz;
#endif
    gl_Position = uProjection * viewPosition;
}
)";

inline constexpr const char* kMeshFacetFragment = R"(
flat in vec4 vColor;
#if FOG
in vec3 vViewPosition;
#endif
out vec4 fragColor;
void main() {
#if FOG
    fragColor = vec4(mix(vColor.rgb, uFogColor, FogAmount(length(vViewPosition))), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

/// A ball's frame, square to the ray from the eye, around the sphere's outline (the tangent cone's
/// section through the centre). The fragment stage reads the surface off the ball's own disc
/// coordinates instead of tracing a ray per pixel: the outline is exact, the normal a close fit for
/// balls small against their distance. The light and the view depth are linear in the surface
/// point's coordinates on the ball's frame, so the vertex stage hands over their coefficients and a
/// pixel costs a few dot products.
inline constexpr const char* kImpostorFrame = R"(
layout(location = 0) in vec4 aSphere;  // world centre, radius
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uToLight;
flat out vec3 vLight;    // the light direction on the ball's frame: right, up, towards the eye
flat out vec4 vViewZ;    // view z of the surface point (x, y, z, 1) on that frame
#if FOG
flat out float vFog;     // one fog amount for the whole ball, at its centre
uniform vec2 uFog;
float FogAmount(float distance) {
    return clamp((distance - uFog.x) * uFog.y, 0.0, 1.0);
}
#endif
struct Frame {
    vec3 centre;  // view space
    float distance;
    vec3 toEye;
    vec3 right;
    vec3 up;
    float halfSize;  // the outline's radius in the frame's plane
};
Frame BallFrame() {
    Frame frame;
    frame.centre = (uView * vec4(aSphere.xyz, 1.0)).xyz;
    float radius = aSphere.w;
    float distance = length(frame.centre);
    frame.distance = distance;
    frame.toEye = -frame.centre / max(distance, 1e-6);
    vec3 side = abs(frame.toEye.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    frame.right = normalize(cross(side, frame.toEye));
    frame.up = cross(frame.toEye, frame.right);
    frame.halfSize = distance > radius * 1.001
                         ? radius * distance / sqrt(distance * distance - radius * radius)
                         : radius * 1000.0;
    vLight = vec3(dot(frame.right, uToLight), dot(frame.up, uToLight), dot(frame.toEye, uToLight));
    vViewZ = vec4(vec3(frame.right.z, frame.up.z, frame.toEye.z) * radius, frame.centre.z);
#if FOG
    vFog = FogAmount(distance);
#endif
    return frame;
}
)";

/// One triangle per ball around its outline, corners at twice its radius: Mesa's software
/// rasteriser pays per triangle more than per pixel at ball sizes (a quad or an octagon, covering
/// less, measured slower). For balls that reach out of the view or come close to the eye.
inline constexpr const char* kImpostorVertex = R"(
out vec2 vDisc;
void main() {
    // The triangle around the unit circle: corners at twice its radius, 120 degrees apart.
    int k = gl_VertexID % 3;
    vec2 corner = k == 0 ? vec2(0.0, 2.0) : (k == 1 ? vec2(-1.7320508, -1.0) : vec2(1.7320508, -1.0));
    Frame frame = BallFrame();
    vDisc = corner;
    gl_Position = uProjection *
                  vec4(frame.centre + (frame.right * corner.x + frame.up * corner.y) * frame.halfSize, 1.0);
}
)";

/// One point per ball, a square on the screen around its outline: one vertex instead of three and
/// a square covering less than the triangle (the rasteriser takes a point as one primitive). Points
/// are dropped whole when their centre leaves the view, so only balls wholly inside it come here.
/// The disc coordinates of a pixel are projective in its window position: the view ray through it
/// meets the frame's plane.
inline constexpr const char* kImpostorPointVertex = R"(
uniform vec4 uPixelToRay;  // view ray through window pixel p: (p.x * x + z, p.y * y + w, -1)
uniform vec2 uViewportHalf;
flat out vec3 vDiscX;      // disc coordinates of window pixel p: (p, 1) . vDiscX / (p, 1) . vDiscW
flat out vec3 vDiscY;
flat out vec3 vDiscW;
vec3 OnPixels(vec3 axis) {
    return vec3(axis.x * uPixelToRay.x, axis.y * uPixelToRay.y,
                axis.x * uPixelToRay.z + axis.y * uPixelToRay.w - axis.z);
}
void main() {
    Frame frame = BallFrame();
    float scale = -frame.distance / frame.halfSize;
    vDiscX = OnPixels(frame.right) * scale;
    vDiscY = OnPixels(frame.up) * scale;
    vDiscW = OnPixels(frame.toEye);
    vec4 centre = uProjection * vec4(frame.centre, 1.0);
    // The square around the outline's square in the frame's plane, projected, holds the outline.
    vec2 reach = vec2(0.0);
    for (int i = 0; i < 4; ++i) {
        vec2 corner = vec2((i & 1) == 0 ? -1.0 : 1.0, (i & 2) == 0 ? -1.0 : 1.0);
        vec4 clip = uProjection *
                    vec4(frame.centre + (frame.right * corner.x + frame.up * corner.y) * frame.halfSize, 1.0);
        reach = max(reach, abs(clip.xy / clip.w - centre.xy / centre.w));
    }
    reach *= uViewportHalf;
    gl_PointSize = 2.0 * max(reach.x, reach.y) + 0.25;
    gl_Position = centre;
}
)";

inline constexpr const char* kImpostorFragment = R"(
#if POINT_SPRITE
flat in vec3 vDiscX;
flat in vec3 vDiscY;
flat in vec3 vDiscW;
#else
in vec2 vDisc;
#endif
flat in vec3 vLight;
flat in vec4 vViewZ;
#if FOG
flat in float vFog;
#endif
uniform mat4 uProjection;
out vec4 fragColor;
void main() {
#if POINT_SPRITE
    // Outside the outline before the division: |disc|^2 > 1 is |numerator|^2 > denominator^2.
    vec3 pixel = vec3(gl_FragCoord.xy, 1.0);
    vec2 onDisc = vec2(dot(pixel, vDiscX), dot(pixel, vDiscY));
    float across = dot(pixel, vDiscW);
    if (dot(onDisc, onDisc) > across * across * 1.0001) {
        discard;
    }
    vec2 vDisc = onDisc / across;
#endif
    float outward = dot(vDisc, vDisc);
#if EDGE_AA
    // With multisampling the outline's coverage goes to the samples (alpha to coverage): a pixel
    // half over the edge is half covered instead of all or nothing.
    float across = sqrt(outward);
    float pixel = max(fwidth(across), 1e-5);
    if (across > 1.0 + pixel) {
        discard;
    }
    float coverage = clamp((1.0 - across) / pixel + 0.5, 0.0, 1.0);
    outward = min(outward, 1.0);
#else
    if (outward > 1.0) {
        discard;
    }
    float coverage = 1.0;
#endif
    vec4 surface = vec4(vDisc, sqrt(1.0 - outward), 1.0);
    // A perspective projection: clip z = P[2][2] z + P[3][2] and clip w = -z.
    float viewZ = dot(surface, vViewZ);
    gl_FragDepth = 0.5 - 0.5 * (uProjection[2][2] + uProjection[3][2] / viewZ);
    vec4 color = Shade(dot(surface.xyz, vLight), surface.z);
#if FOG
    fragColor = vec4(mix(color.rgb, uFogColor, vFog), color.a * coverage);
#else
    fragColor = vec4(color.rgb, color.a * coverage);
#endif
}
)";

/// The sky: one triangle over the whole picture at the far plane, drawn after the opaque scene so
/// that only the pixels nothing covers are shaded. The gradient follows the view direction's height.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // At a fixed depth the picture maps to the world affinely, so the direction interpolates exactly.
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uEye;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    float height = normalize(vDirection).y;
    fragColor = vec4(mix(uSkyBottom, uSkyTop, smoothstep(0.0, 0.65, height)), 1.0);
}
)";

/// Blob shadows: a flat disc per shadow on its ground plane, darkest in the middle, one instance each.
inline constexpr const char* kBlobVertex = R"(#version 330 core
layout(location = 0) in vec4 aBlob;   // world x, ground y, world z, darkness
layout(location = 1) in vec2 aRadii;  // along world x and z
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec2 uFog;
out vec2 vCorner;
flat out float vDarkness;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
    vec3 position = vec3(aBlob.x + corner.x * aRadii.x, aBlob.y, aBlob.z + corner.y * aRadii.y);
    // Shadows fade into the fog with the ground they lie on.
    float fog = clamp((length(aBlob.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    vCorner = corner;
    vDarkness = aBlob.w * (1.0 - fog);
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(#version 330 core
in vec2 vCorner;
flat in float vDarkness;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    float outward = dot(vCorner, vCorner);
    if (outward > 1.0) {
        discard;
    }
    fragColor = vec4(uShadowColor, vDarkness * (1.0 - smoothstep(0.1, 1.0, outward)));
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
layout(location = 3) in vec3 aLight;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLight = aLight;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;  // place across the graphic, the band's centre, its half width (0: no band)
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
    if (fragColor.a < 0.004) {
        discard;
    }
    if (vLight.z > 0.0) {
        // A soft-edged white band, brightest at its centre, on the graphic's own pixels.
        float band = 1.0 - smoothstep(0.0, vLight.z, abs(vLight.x - vLight.y));
        fragColor.rgb = mix(fragColor.rgb, vec3(1.0), band * 0.85);
    }
}
)";

}  // namespace engine::shaders
