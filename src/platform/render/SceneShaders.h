#pragma once
// The scene's GLSL, in the OpenGL ES 3.0 dialect (GlProgram puts the version
// header in front). Vertex attributes follow GpuMesh and InstanceData.
namespace platform::shaders {

// Shared by every instanced vertex shader: the instance's matrix rows.
#define CAKESHOP_INSTANCE_INPUTS                                             \
  "layout(location = 5) in vec4 i_row0;\n"                                  \
  "layout(location = 6) in vec4 i_row1;\n"                                  \
  "layout(location = 7) in vec4 i_row2;\n"                                  \
  "layout(location = 8) in vec4 i_color;\n"                                 \
  "layout(location = 9) in vec4 i_params;\n"                                \
  "vec3 ToWorld(vec3 p) {\n"                                                \
  "  vec4 q = vec4(p, 1.0);\n"                                              \
  "  return vec3(dot(i_row0, q), dot(i_row1, q), dot(i_row2, q));\n"        \
  "}\n"                                                                     \
  "vec3 NormalToWorld(vec3 n) {\n"                                          \
  "  vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);\n"                       \
  "  vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);\n"                       \
  "  vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);\n"                       \
  "  /* The cofactor matrix: the inverse transpose up to scale, right under any scaling. */\n" \
  "  mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));\n"       \
  "  return cof * n * sign(dot(c0, cross(c1, c2)));\n"                      \
  "}\n"

// Lit meshes. Defines: TEXTURED (base colour times a texture), SHADOWS (the
// shadow map darkens the direct light).
//
// Ordinary meshes are lit per vertex: the shop's meshes are flat-shaded, so a
// face's three vertices share its normal and the light is the same as per pixel,
// while a software renderer pays for every instruction of a pixel. Only the
// shadow lookup stays per pixel.
constexpr const char* kMeshVertex =
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 1) in vec3 a_normal;\n"
    "layout(location = 2) in vec2 a_uv;\n"
    "layout(location = 3) in vec4 a_color;\n" CAKESHOP_INSTANCE_INPUTS
    R"(
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform float u_normalOffset;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_color;
out vec3 v_shadow;
out vec3 v_direct;
void main() {
  vec3 world = ToWorld(a_position);
  vec3 n = normalize(NormalToWorld(a_normal));
#ifdef TEXTURED
  v_uv = a_uv;
#endif
  vec4 base = mix(vec4(1.0), a_color, i_params.z) * i_color;
  // rgb: what the sky gives; v_direct: what the sun adds where nothing shadows it.
  v_color = vec4(base.rgb * mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5), base.a);
  v_direct = base.rgb * u_lightColor * max(dot(n, u_toLight), 0.0);
  // Pushed out along the normal before the lookup, so surfaces do not shadow themselves.
  v_shadow = (u_shadowMatrix * vec4(world + n * u_normalOffset, 1.0)).xyz;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
in vec4 v_color;
in vec3 v_shadow;
in vec3 v_direct;
uniform highp sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
out vec4 o_color;

float Lit(vec3 s) {
#ifdef SHADOWS
  // No test for the map's edges: its outermost texels stay at the far depth, and
  // the lookup clamps to them, so whatever lies beside the map is lit.
  // One filtered lookup: four comparisons blended, a soft edge a texel wide. More
  // lookups would soften it further, but a software renderer pays for every one
  // on every pixel (it runs both sides of a branch).
  return mix(1.0, texture(u_shadowMap, s), u_shadowStrength);
#else
  return 1.0;
#endif
}

void main() {
  vec4 c = vec4(v_color.rgb + v_direct * Lit(v_shadow), v_color.a);
#ifdef TEXTURED
  c *= texture(u_texture, v_uv);
#endif
  o_color = c;
}
)";

// A mesh a few pixels across, drawn as a lit ball on one point sprite: one vertex
// where a quad took four and a whole pipeline run per copy. Its instance data comes
// as plain vertex attributes (one point each), so a thousand icing drops are one
// short run through the vertex stage. The ball's world diameter is the length of
// the first row's xyz; it is in the shade or not as a whole, from one lookup at its
// sunlit top.
constexpr const char* kImpostorVertex =
    "layout(location = 5) in vec4 i_row0;\n"
    "layout(location = 6) in vec4 i_row1;\n"
    "layout(location = 7) in vec4 i_row2;\n"
    "layout(location = 8) in vec4 i_color;\n"
    R"(
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform float u_normalOffset;
uniform vec3 u_toLight;
uniform float u_pixelsPerUnit;  // pixels a world unit covers at one unit's distance
#ifdef SHADOWS
uniform highp sampler2DShadow u_shadowMap;
#endif
out vec4 v_color;
out float v_sunlit;
void main() {
  vec3 center = vec3(i_row0.w, i_row1.w, i_row2.w);
  float diameter = length(i_row0.xyz);
  v_color = i_color;
#ifdef SHADOWS
  vec3 top = center + u_toLight * (0.5 * diameter + u_normalOffset);
  v_sunlit = texture(u_shadowMap, (u_shadowMatrix * vec4(top, 1.0)).xyz);
#else
  v_sunlit = 1.0;
#endif
  gl_Position = u_viewProj * vec4(center, 1.0);
  gl_PointSize = max(diameter * u_pixelsPerUnit / gl_Position.w, 1.0);
}
)";

constexpr const char* kImpostorFragment = R"(
in vec4 v_color;
in float v_sunlit;
uniform float u_shadowStrength;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraForward;
uniform float u_pointUp;  // 1: the sprite's top is the camera's up; -1 in a picture drawn upside down
out vec4 o_color;
void main() {
  // The front half of a ball, facing the camera.
  vec2 d = vec2(gl_PointCoord.x - 0.5, (0.5 - gl_PointCoord.y) * u_pointUp) * 2.0;
  float r2 = dot(d, d);
  if (r2 > 1.0) discard;
  vec3 n = normalize(u_cameraRight * d.x + u_cameraUp * d.y - u_cameraForward * sqrt(1.0 - r2));
  float direct = max(dot(n, u_toLight), 0.0) * mix(1.0, v_sunlit, u_shadowStrength);
  vec3 ambient = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
  o_color = vec4(v_color.rgb * (ambient + u_lightColor * direct), v_color.a);
}
)";

// Depth only, from the light.
constexpr const char* kShadowVertex =
    "layout(location = 0) in vec3 a_position;\n" CAKESHOP_INSTANCE_INPUTS
    R"(
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * vec4(ToWorld(a_position), 1.0); }
)";

constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The outline's shell: the mesh pushed out along its outline normals by a fixed
// number of pixels on screen, in one flat colour.
constexpr const char* kOutlineVertex =
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 4) in vec3 a_outlineNormal;\n" CAKESHOP_INSTANCE_INPUTS
    R"(
uniform mat4 u_viewProj;
uniform vec2 u_viewport;
uniform float u_grow;  // 0: the object itself (stencil mark), 1: the shell
out vec4 v_color;
void main() {
  vec3 world = ToWorld(a_position);
  vec4 clip = u_viewProj * vec4(world, 1.0);
  vec3 n = normalize(NormalToWorld(a_outlineNormal));
  vec4 tip = u_viewProj * vec4(world + n * 0.01, 1.0);
  vec2 dir = tip.xy / tip.w - clip.xy / clip.w;
  float len = length(dir);
  if (len > 1e-6) clip.xy += dir / len * (u_grow * i_params.y) * 2.0 / u_viewport * clip.w;
  v_color = i_color;
  gl_Position = clip;
}
)";

constexpr const char* kFlatFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Sprites and particles: a textured quad (a_position in -0.5..0.5), tinted; a
// countdown ring shows only the part of its picture clockwise from the top up to
// its angle (i_params.x degrees; 360 or more shows all of it).
constexpr const char* kSpriteVertex =
    "layout(location = 0) in vec3 a_position;\n"
    "layout(location = 2) in vec2 a_uv;\n" CAKESHOP_INSTANCE_INPUTS
    R"(
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out float v_angle;
void main() {
  v_uv = a_uv;
  v_color = i_color;
  v_angle = i_params.x;
  gl_Position = u_viewProj * vec4(ToWorld(a_position), 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_angle;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 c = v_color * texture(u_texture, v_uv);
  if (v_angle < 360.0) {
    // uv y runs down the picture; the sweep starts at its top and turns clockwise.
    vec2 d = vec2(v_uv.x - 0.5, 0.5 - v_uv.y);
    float r = max(length(d), 1e-4);
    float a = degrees(atan(d.x, d.y));
    if (a < 0.0) a += 360.0;
    // Degrees per pixel here, for a soft edge one pixel wide.
    float aa = max(degrees(length(fwidth(v_uv)) / r), 1e-3);
    c.a *= clamp((v_angle - a) / aa + 0.5, 0.0, 1.0);
  }
  if (c.a <= 0.004) discard;
  o_color = c;
}
)";

// 3-D labels: glyph quads already in world space.
constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

constexpr const char* kTextFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 c = v_color * texture(u_texture, v_uv);
  if (c.a <= 0.004) discard;
  o_color = c;
}
)";

#undef CAKESHOP_INSTANCE_INPUTS

}  // namespace platform::shaders
