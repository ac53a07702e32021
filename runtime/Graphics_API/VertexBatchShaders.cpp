#include "runtime/Graphics_API/VertexBatchShaders.h"

// Matrices are stored row by row and points are row vectors (p x M), so the
// blocks are row_major and the products put the vector on the left. The
// constant buffer layouts are those the state manager fills.
namespace {

#define SHADER_HEADER "#version 330 core\n"

#define MATRIX_BLOCK                                   \
  "layout(std140, row_major) uniform ModelViewProjectionConstantBuffer_b0 {\n" \
  "  mat4 worldmat;\n"                                 \
  "  mat4 worldviewmat;\n"                             \
  "  mat4 worldviewprojmat;\n"                         \
  "};\n"                                               \
  "layout(std140) uniform MaterialConstantBuffer_b1 {\n" \
  "  int lightingenable;\n"                            \
  "  int fogenable;\n"                                 \
  "  float fogstart;\n"                                \
  "  float rcpfogrange;\n"                             \
  "};\n"

#define FOG_VALUE                                                                   \
  "float FogValue(vec4 p) {\n"                                                      \
  "  return fogenable != 0 ? ((p * worldviewmat).z - fogstart) * rcpfogrange : 0.0;\n" \
  "}\n"

const char kUntexturedVertex[] = SHADER_HEADER MATRIX_BLOCK FOG_VALUE
    "in vec3 POSITION0;\n"
    "in vec4 COLOR0;\n"
    "out vec4 vColour;\n"
    "out float vFog;\n"
    "void main() {\n"
    "  vec4 p = vec4(POSITION0, 1.0);\n"
    "  gl_Position = p * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "  vFog = FogValue(p);\n"
    "}\n";

const char kTexturedVertex[] = SHADER_HEADER MATRIX_BLOCK FOG_VALUE
    "in vec3 POSITION0;\n"
    "in vec4 COLOR0;\n"
    "in vec2 TEXCOORD0;\n"
    "out vec4 vColour;\n"
    "out vec2 vTexcoord;\n"
    "out float vFog;\n"
    "void main() {\n"
    "  vec4 p = vec4(POSITION0, 1.0);\n"
    "  gl_Position = p * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "  vTexcoord = TEXCOORD0;\n"
    "  vFog = FogValue(p);\n"
    "}\n";

#define VERTEX_3D_INPUTS \
  "in vec3 POSITION0;\n" \
  "in vec3 NORMAL0;\n"   \
  "in vec4 COLOR0;\n"    \
  "in vec2 TEXCOORD0;\n" \
  "out vec4 vColour;\n"  \
  "out vec2 vTexcoord;\n" \
  "out float vFog;\n"

const char kUnlitVertex[] = SHADER_HEADER MATRIX_BLOCK FOG_VALUE VERTEX_3D_INPUTS
    "void main() {\n"
    "  vec4 p = vec4(POSITION0, 1.0);\n"
    "  gl_Position = p * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "  vTexcoord = TEXCOORD0;\n"
    "  vFog = FogValue(p);\n"
    "}\n";

const char kLitVertex[] = SHADER_HEADER MATRIX_BLOCK FOG_VALUE VERTEX_3D_INPUTS
    "struct Light { vec4 posdir_range; vec4 diffusecol; };\n"
    "layout(std140) uniform LightingConstantBuffer_b2 {\n"
    "  vec4 ambientcol;\n"
    "  Light dirlights[8];\n"
    "  Light pointlights[8];\n"
    "};\n"
    "vec3 Lighting(vec4 p, vec3 normal) {\n"
    "  vec3 n = normalize(normal * mat3(worldmat));\n"
    "  vec3 w = (p * worldmat).xyz;\n"
    "  vec3 sum = vec3(0.0);\n"
    "  for (int i = 0; i < 8; ++i) {\n"
    "    sum += max(0.0, dot(-n, dirlights[i].posdir_range.xyz)) * dirlights[i].diffusecol.rgb;\n"
    "    vec3 offset = w - pointlights[i].posdir_range.xyz;\n"
    "    float distance = length(offset);\n"
    "    if (distance < pointlights[i].posdir_range.w) {\n"
    "      sum += max(0.0, dot(-n, offset / distance)) * pointlights[i].diffusecol.rgb;\n"
    "    }\n"
    "  }\n"
    "  return sum;\n"
    "}\n"
    "void main() {\n"
    "  vec4 p = vec4(POSITION0, 1.0);\n"
    "  gl_Position = p * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "  if (lightingenable != 0) {\n"
    "    vColour.rgb = min(Lighting(p, NORMAL0) * COLOR0.rgb + ambientcol.rgb, vec3(1.0));\n"
    "  }\n"
    "  vTexcoord = TEXCOORD0;\n"
    "  vFog = FogValue(p);\n"
    "}\n";

#define PIXEL_MATERIAL                                   \
  "layout(std140) uniform PixelMaterialConstantBuffer_b0 {\n" \
  "  int pfogenable;\n"                                  \
  "  float fogcolr;\n"                                   \
  "  float fogcolg;\n"                                   \
  "  float fogcolb;\n"                                   \
  "  int alphatestenable;\n"                             \
  "  float alpharef;\n"                                  \
  "};\n"                                                 \
  "layout(location = 0) out vec4 outColour;\n"          \
  "vec4 Finish(vec4 c) {\n"                              \
  "  if (alphatestenable != 0 && alpharef >= c.a) discard;\n" \
  "  if (pfogenable != 0) {\n"                           \
  "    float f = clamp(vFog, 0.0, 1.0);\n"               \
  "    c.rgb = c.rgb + f * (vec3(fogcolr, fogcolg, fogcolb) - c.rgb);\n" \
  "  }\n"                                                \
  "  return c;\n"                                        \
  "}\n"

const char kUntexturedPixel[] = SHADER_HEADER
    "in vec4 vColour;\n"
    "in float vFog;\n" PIXEL_MATERIAL
    "void main() { outColour = Finish(vColour); }\n";

const char kTexturedPixel[] = SHADER_HEADER
    "in vec4 vColour;\n"
    "in vec2 vTexcoord;\n"
    "in float vFog;\n"
    "uniform sampler2D baseTexture_t0;\n" PIXEL_MATERIAL
    "void main() { outColour = Finish(texture(baseTexture_t0, vTexcoord) * vColour); }\n";

// Without fog and alpha test, which most 2D drawing has off: a software
// rasteriser runs every branch of a pixel program, so the plain ones are
// what the batch uses whenever it can.
const char kUntexturedPlainVertex[] = SHADER_HEADER MATRIX_BLOCK
    "in vec3 POSITION0;\n"
    "in vec4 COLOR0;\n"
    "out vec4 vColour;\n"
    "void main() {\n"
    "  gl_Position = vec4(POSITION0, 1.0) * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "}\n";

const char kTexturedPlainVertex[] = SHADER_HEADER MATRIX_BLOCK
    "in vec3 POSITION0;\n"
    "in vec4 COLOR0;\n"
    "in vec2 TEXCOORD0;\n"
    "out vec4 vColour;\n"
    "out vec2 vTexcoord;\n"
    "void main() {\n"
    "  gl_Position = vec4(POSITION0, 1.0) * worldviewprojmat;\n"
    "  vColour = COLOR0;\n"
    "  vTexcoord = TEXCOORD0;\n"
    "}\n";

const char kUntexturedPlainPixel[] = SHADER_HEADER
    "in vec4 vColour;\n"
    "layout(location = 0) out vec4 outColour;\n"
    "void main() { outColour = vColour; }\n";

const char kTexturedPlainPixel[] = SHADER_HEADER
    "in vec4 vColour;\n"
    "in vec2 vTexcoord;\n"
    "uniform sampler2D baseTexture_t0;\n"
    "layout(location = 0) out vec4 outColour;\n"
    "void main() { outColour = texture(baseTexture_t0, vTexcoord) * vColour; }\n";

}  // namespace

const char* BuiltinVertexShaderSource(int pair) {
  switch (pair) {
    case eBuiltin_Untextured: return kUntexturedVertex;
    case eBuiltin_Textured: return kTexturedVertex;
    case eBuiltin_Unlit3D: return kUnlitVertex;
    default: return kLitVertex;
  }
}

// The textured, unlit and lit pairs share one pixel program.
const char* BuiltinPixelShaderSource(int pair) {
  return pair == eBuiltin_Untextured ? kUntexturedPixel : kTexturedPixel;
}

const char* BuiltinPlainVertexShaderSource(int pair) {
  switch (pair) {
    case eBuiltin_Untextured: return kUntexturedPlainVertex;
    case eBuiltin_Textured: return kTexturedPlainVertex;
    default: return nullptr;
  }
}

const char* BuiltinPlainPixelShaderSource(int pair) {
  return pair == eBuiltin_Untextured ? kUntexturedPlainPixel : kTexturedPlainPixel;
}
