// Shader programs of the game: a vertex blob and a pixel blob (each with
// its reflection tables of constant buffers, variables, samplers and
// inputs, and GLSL source in place of byte code) linked into device shaders,
// CPU copies of the constant buffers, a table of uniforms and a cache of
// input layouts per vertex format. Also the shader table read from the
// game data file and the current shader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/d3d11/Device.h"
#include "runtime/Graphics_API/Matrix.h"

// ---------------------------------------------------------------------------
// Blobs

struct BlobConstantBuffer {
  const char* name;
  int32_t slot;
  int32_t size;
};
struct BlobVariable {
  const char* name;
  int32_t buffer;  // within its own blob
  int32_t offset;
  int32_t size;
  int32_t type;
  int32_t columns;
  int32_t rows;
  int32_t elements;  // 0 for a non-array
};
struct BlobSampler {
  const char* name;
  int32_t slot;
};
struct BlobInput {
  const char* name;
  int32_t index;
};

// A blob loaded into memory of its own; names point into `strings`.
struct ShaderBlob {
  int32_t constantBufferCount = 0, variableCount = 0, samplerCount = 0, inputCount = 0;
  BlobConstantBuffer* constantBuffers = nullptr;
  BlobVariable* variables = nullptr;
  BlobSampler* samplers = nullptr;
  BlobInput* inputs = nullptr;
  uint8_t* code = nullptr;
  uint32_t codeSize = 0;
  char* strings = nullptr;
};

inline constexpr int kShaderBlobHeaderBytes = 52;

// Reads a blob of at most `available` bytes; false (and *blob empty) when a
// count, offset or name reaches past the end.
bool ShaderBlob_Load(const uint8_t* bytes, size_t available, ShaderBlob* blob);
void ShaderBlob_Free(ShaderBlob* blob);

// ---------------------------------------------------------------------------
// Programs

struct ShaderConstantBuffer {
  int32_t slot = -1;
  int32_t size = 0;
  int32_t stage = 0;  // 0 vertex, 1 pixel
  uint8_t* block = nullptr;
  ID3D11Buffer* buffer = nullptr;
  bool dirty = true;
};

struct ShaderUniform {
  const char* name = nullptr;
  uint8_t* data = nullptr;
  int32_t buffer = -1;
  int32_t offset = 0;
  int32_t size = 4;
  int32_t type = 5;
  int32_t columns = 1;
  int32_t rows = 0;
  int32_t elements = 1;
};

struct ShaderSampler {
  const char* name;
  int32_t slot;
  int32_t stage;
};

struct ShaderInput {
  int32_t usage;
  int32_t index;
};

struct InputLayoutEntry {
  int32_t format;
  ID3D11InputLayout* layout;
};

struct InputLayoutCache {
  InputLayoutEntry* entries = nullptr;
  int32_t count = 0;
  int32_t lastHit = -1;
};

struct ShaderProgram {
  ID3D11VertexShader* vertexShader = nullptr;
  ID3D11PixelShader* pixelShader = nullptr;
  ShaderBlob vertexBlob, pixelBlob;
  uint8_t flag = 0;
  int32_t constantBufferCount = 0;
  ShaderConstantBuffer* constantBuffers = nullptr;
  int32_t samplerCount = 0;
  ShaderSampler* samplers = nullptr;
  int32_t uniformCount = 0;
  ShaderUniform* uniforms = nullptr;
  int32_t inputCount = 0;
  ShaderInput* inputs = nullptr;
  InputLayoutCache layouts;
};

// A program from two raw blobs: its index; -1 when the vertex shader cannot
// be created, -2 for the pixel shader (and -1 for a blob that cannot be
// read). With no device the program keeps its tables without device
// objects, so uniforms still behave.
int32_t Shader_Create(const uint8_t* vertexBlob, size_t vertexBytes, const uint8_t* pixelBlob, size_t pixelBytes,
                      uint8_t flag);
ShaderProgram* ShaderProgram_Get(int32_t index);
int32_t ShaderProgram_Count();
// Uploads dirty constant buffers and binds every buffer to its stage.
void ShaderProgram_Apply(ShaderProgram* program);
ID3D11InputLayout* ShaderProgram_GetInputLayout(ShaderProgram* program, int32_t format);
// A cached or new input layout for a vertex format against a shader's inputs.
ID3D11InputLayout* Shader_GetInputLayout(int32_t format, InputLayoutCache* cache, const ShaderInput* inputs,
                                         int32_t inputCount, const uint8_t* code, uint32_t codeSize);
void InputLayoutCache_Release(InputLayoutCache* cache);
// Around a device rebuild; uniform values survive.
void Shader_ReleaseAllD3D();
void Shader_RecreateAllD3D();
// Every program (shut-down and tests).
void Shader_DeleteAllPrograms();

// Stores n bytes into a uniform with the packing rules of its buffer;
// `shaderType` is the shader's type word (1: matrices are transposed).
void Shader_SetUniformData(ShaderProgram* program, int32_t uniform, const void* data, int32_t n, int32_t shaderType);

// ---------------------------------------------------------------------------
// Shader records and the shader table

enum ShaderBuiltinUniform {
  eShaderU_Matrices,
  eShaderU_LightsDirection,
  eShaderU_LightsPosRange,
  eShaderU_LightsColour,
  eShaderU_AmbientColour,
  eShaderU_LightingEnabled,
  eShaderU_Count
};

struct Shader {
  int32_t index = 0;
  const char* name = "";
  int32_t type = 0;
  const uint8_t* vertexBlob = nullptr;
  size_t vertexBytes = 0;
  const uint8_t* pixelBlob = nullptr;
  size_t pixelBytes = 0;
  char* errorText = nullptr;
  int32_t errorKind = 0;
  int32_t attributeCount = 0;
  const char** attributes = nullptr;
  int32_t program = -1;
  int32_t baseTextureSlot = -1;
  int32_t builtinUniforms[eShaderU_Count] = {-1, -1, -1, -1, -1, -1};
};

bool Shader_Link(Shader* shader);
int32_t Shader_GetSamplerSlot(const Shader* shader, const char* name);
int32_t Shader_GetUniformIndex(const Shader* shader, const char* name);

// Reads the "SHDR" chunk (body of `size` bytes at `chunk`) of the file
// image `file` of `fileSize` bytes; offsets are file offsets. Replaces the
// table. False when the chunk is malformed (the table then holds the
// records read before the fault).
bool Shader_LoadAll(const uint8_t* chunk, size_t size, const uint8_t* file, size_t fileSize);
Shader* Shader_Get(int32_t index);
bool Shader_Exists(int32_t index);
int32_t Shader_Count();
// Appends a record made in code (tests and the writer's round trip).
int32_t Shader_Add(Shader* shader);
void Shader_DeleteAll();
// The first shader with that name, or -1.
int32_t Shader_Find(const char* name);
// Test hook: the table becomes one record per name, holding only the name.
void Shader_SetNamesForTesting(const std::vector<std::string>& names);

// ---------------------------------------------------------------------------
// The current shader

Shader* Shader_Current();
Shader* Shader_Pending();
// The current shader when it has a linked program, else null.
ShaderProgram* Shader_CurrentProgram();
int32_t Shader_CurrentBaseTextureSlot();
void Shader_SetPending(Shader* shader);
// -1: none; any other index outside the table is an error ("Illegal
// shader handle") and changes nothing; false then.
bool Shader_Set(int32_t index);
void Shader_Reset();
void Shader_Apply();
// Applies a pending shader, if any, before a uniform is set or a draw reads it.
void Shader_ApplyPending();
void Shader_ReportError(const Shader* shader);
// Direct-call form of shader_set_uniform_f for compiled code: handle and
// up to four values as value pointers.
struct ScriptValue;
void Shader_SetUniformF(int32_t argc, ScriptValue** args);

// Uniform setters on the current shader; false when nothing was set.
bool Shader_SetUniformFloat(int32_t index, int32_t count, float a, float b, float c, float d);
bool Shader_SetUniformInt(int32_t index, int32_t count, double a, double b, double c, double d);
bool Shader_SetUniformIntValues(int32_t index, int32_t count, int32_t a, int32_t b, int32_t c, int32_t d);
bool Shader_SetUniformFloatArray(int32_t index, int32_t count, const float* values);
bool Shader_SetUniformIntArray(int32_t index, int32_t count, const int32_t* values);
bool Shader_SetUniformMatrices(int32_t index, int32_t count, const Matrix44* matrices);

// The light table as the built-in uniforms carry it: ambient colour, eight
// direction records, eight colours (times each light's on/off value) and
// eight position-and-range records.
struct ShaderLights {
  float ambient[4];
  float direction[32];
  float colour[32];
  float posRange[32];
};
void Shader_GetLights(ShaderLights* out);

// ---------------------------------------------------------------------------
// Transform matrices: 0 view, 1 projection, 2 world, 3 world-view,
// 4 world-view-projection.

enum GraphicsMatrix { eMatrix_View, eMatrix_Projection, eMatrix_World, eMatrix_WorldView, eMatrix_WorldViewProjection };
void Graphics_SetMatrix(int32_t which, const Matrix44& matrix);
void Graphics_SetMatrices(const Matrix44* world, const Matrix44* view, const Matrix44* projection);
void Graphics_GetMatrix(int32_t which, Matrix44* out);
