// The shader table of the game data file ("SHDR"), linking of its records,
// the current shader and the uniform setters that act on it.
#include <algorithm>
#include <deque>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/ShaderErrorState.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

std::vector<Shader*> table;
Shader* current = nullptr;
Shader* pending = nullptr;
bool dirty = false;
int32_t currentBaseTextureSlot = -1;

const char* const kBuiltinUniformNames[eShaderU_Count] = {"ts_Matrices",      "ts_Lights_Direction",
                                                          "ts_Lights_PosRange", "ts_Lights_Colour",
                                                          "ts_AmbientColour",   "ts_LightingEnabled"};

void SetErrorText(Shader* shader, const char* text, int32_t kind) {
  MEM_FREE(shader->errorText);
  shader->errorText = DuplicateString(text);
  shader->errorKind = kind;
  shader->program = -1;
}

// A blob that holds a compiler message instead of a blob: its text, up to
// the end of the bytes at hand.
std::string BlobText(const uint8_t* blob, size_t available) {
  if (blob == nullptr) return "";
  const void* end = std::memchr(blob, 0, available);
  const size_t length = end != nullptr ? size_t(static_cast<const uint8_t*>(end) - blob) : available;
  return std::string(reinterpret_cast<const char*>(blob), std::min<size_t>(length, 4096));
}

void FreeRecord(Shader* shader) {
  MEM_FREE(shader->errorText);
  delete[] shader->attributes;
  delete shader;
}

}  // namespace

// ---------------------------------------------------------------------------
// Linking and lookups

bool Shader_Link(Shader* shader) {
  if (shader->vertexBlob != nullptr && shader->pixelBlob != nullptr) {
    const int32_t program =
        Shader_Create(shader->vertexBlob, shader->vertexBytes, shader->pixelBlob, shader->pixelBytes, 0);
    if (program == -1) {
      SetErrorText(shader, "Vertex shader not compatible with this device", 0);
      return false;
    }
    if (program == -2) {
      SetErrorText(shader, "Pixel shader not compatible with this device", 1);
      return false;
    }
    shader->program = program;
    shader->baseTextureSlot = Shader_GetSamplerSlot(shader, "ts_BaseTexture");
    for (int i = 0; i < eShaderU_Count; ++i) {
      shader->builtinUniforms[i] = Shader_GetUniformIndex(shader, kBuiltinUniformNames[i]);
    }
    return true;
  }
  if (shader->vertexBlob != nullptr) {
    SetErrorText(shader, BlobText(shader->vertexBlob, shader->vertexBytes).c_str(), 0);
  } else if (shader->pixelBlob != nullptr) {
    SetErrorText(shader, BlobText(shader->pixelBlob, shader->pixelBytes).c_str(), 1);
  }
  shader->program = -1;
  return false;
}

namespace {
// name, or prefix followed by name.
bool NameMatches(const char* candidate, const char* prefix, const char* name) {
  if (std::strcmp(candidate, name) == 0) return true;
  const size_t n = std::strlen(prefix);
  return std::strncmp(candidate, prefix, n) == 0 && std::strcmp(candidate + n, name) == 0;
}
}  // namespace

int32_t Shader_GetSamplerSlot(const Shader* shader, const char* name) {
  if (shader == nullptr || name == nullptr) return -1;
  const ShaderProgram* p = ShaderProgram_Get(shader->program);
  if (p == nullptr) return -1;
  for (int32_t i = 0; i < p->samplerCount; ++i) {
    if (NameMatches(p->samplers[i].name, "sampler__", name)) return p->samplers[i].slot;
  }
  return -1;
}

int32_t Shader_GetUniformIndex(const Shader* shader, const char* name) {
  if (shader == nullptr || name == nullptr) return -1;
  const ShaderProgram* p = ShaderProgram_Get(shader->program);
  if (p == nullptr) return -1;
  for (int32_t i = 0; i < p->uniformCount; ++i) {
    if (NameMatches(p->uniforms[i].name, "_", name)) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// The table

namespace {

class ChunkReader {
 public:
  ChunkReader(const uint8_t* file, size_t fileSize) : file_(file), size_(fileSize) {}
  bool Word(size_t at, uint32_t* out) const {
    if (at > size_ || size_ - at < 4) return false;
    std::memcpy(out, file_ + at, 4);
    return true;
  }
  // A name at a file offset; "" for 0; false when unterminated or outside.
  bool Name(uint32_t offset, const char** out) const {
    if (offset == 0) {
      *out = "";
      return true;
    }
    if (offset >= size_ || std::memchr(file_ + offset, 0, size_ - offset) == nullptr) return false;
    *out = reinterpret_cast<const char*>(file_ + offset);
    return true;
  }
  // A blob at a file offset: its bytes up to the end of the file.
  void Blob(uint32_t offset, const uint8_t** blob, size_t* bytes) const {
    if (offset == 0 || offset >= size_) {
      *blob = nullptr;
      *bytes = 0;
      return;
    }
    *blob = file_ + offset;
    *bytes = size_ - offset;
  }

 private:
  const uint8_t* file_;
  size_t size_;
};

bool ReadRecord(const ChunkReader& reader, uint32_t at, Shader* shader) {
  uint32_t nameOffset, type, vertex, pixel, attributeCount;
  if (!reader.Word(at, &nameOffset) || !reader.Word(at + 4, &type) || !reader.Word(at + 32, &vertex) ||
      !reader.Word(at + 36, &pixel) || !reader.Word(at + 40, &attributeCount)) {
    return false;
  }
  if (!reader.Name(nameOffset, &shader->name)) return false;
  shader->type = int32_t(type & 0x7FFFFFFFu);
  reader.Blob(vertex, &shader->vertexBlob, &shader->vertexBytes);
  reader.Blob(pixel, &shader->pixelBlob, &shader->pixelBytes);
  if (attributeCount > 0x10000) return false;
  shader->attributeCount = int32_t(attributeCount);
  shader->attributes = new const char*[attributeCount + 1];
  for (uint32_t i = 0; i < attributeCount; ++i) {
    uint32_t offset;
    if (!reader.Word(at + 44 + 4 * size_t(i), &offset) || !reader.Name(offset, &shader->attributes[i])) return false;
  }
  return true;
}

}  // namespace

bool Shader_LoadAll(const uint8_t* chunk, size_t size, const uint8_t* file, size_t fileSize) {
  Shader_DeleteAll();
  if (chunk == nullptr || size < 4) return size == 0;
  uint32_t count;
  std::memcpy(&count, chunk, 4);
  if (count > (size - 4) / 4) return false;
  const ChunkReader reader(file, fileSize);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset;
    std::memcpy(&offset, chunk + 4 + 4 * size_t(i), 4);
    if (offset == 0) continue;
    auto* shader = new Shader();
    if (!ReadRecord(reader, offset, shader)) {
      FreeRecord(shader);
      return false;
    }
    Shader_Add(shader);
    if (!Shader_Link(shader) && shader->errorText == nullptr) {
      DebugConsole->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                           shader->name);
      SetErrorText(shader, "Invalid shader", 0);
    }
  }
  return true;
}

int32_t Shader_Add(Shader* shader) {
  shader->index = int32_t(table.size());
  table.push_back(shader);
  return shader->index;
}

Shader* Shader_Get(int32_t index) {
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : nullptr;
}
bool Shader_Exists(int32_t index) { return Shader_Get(index) != nullptr; }
int32_t Shader_Count() { return int32_t(table.size()); }

void Shader_DeleteAll() {
  for (Shader* shader : table) FreeRecord(shader);
  table.clear();
  current = pending = nullptr;
  dirty = false;
  currentBaseTextureSlot = -1;
}

int32_t Shader_Find(const char* name) {
  if (name == nullptr) return -1;
  for (const Shader* shader : table) {
    if (shader != nullptr && shader->name != nullptr && std::strcmp(shader->name, name) == 0) return shader->index;
  }
  return -1;
}

void Shader_SetNamesForTesting(const std::vector<std::string>& names) {
  // Records point at their names: the texts live as long as the process.
  static std::deque<std::string> kept;
  Shader_DeleteAll();
  for (const std::string& name : names) {
    Shader* shader = new Shader();
    shader->name = kept.emplace_back(name).c_str();
    Shader_Add(shader);
  }
}

// ---------------------------------------------------------------------------
// The current shader

Shader* Shader_Current() { return current; }
Shader* Shader_Pending() { return pending; }
int32_t Shader_CurrentBaseTextureSlot() { return currentBaseTextureSlot; }

ShaderProgram* Shader_CurrentProgram() {
  return current != nullptr ? ShaderProgram_Get(current->program) : nullptr;
}

void Shader_SetPending(Shader* shader) {
  pending = shader;
  dirty = pending != current;
}

bool Shader_Set(int32_t index) {
  Shader* shader = nullptr;
  if (index != -1) {
    shader = Shader_Get(index);
    if (shader == nullptr) {
      ReportRuntimeError("Illegal shader handle", false);
      return false;
    }
  }
  const bool wasDirtyForIt = dirty && pending == shader;
  pending = shader;
  dirty = shader != current || wasDirtyForIt;
  if (dirty) Shader_Apply();
  return true;
}

void Shader_Reset() {
  Batch_Flush();
  if (pending != nullptr) {
    pending = nullptr;
    dirty = current != nullptr;
  }
  if (dirty) Shader_Apply();
}

void Shader_ApplyPending() {
  if (dirty) Shader_Apply();
}

void Shader_ReportError(const Shader* shader) {
  if (shader == nullptr || shader->errorText == nullptr) return;
  const EventRecord saved = CurrentEvent;
  ShaderErrorState.shaderName = shader->name;
  ShaderErrorState.fragmentShader = shader->errorKind == 1;
  CurrentEvent.type = EVENT_SHADER_COMPILATION;
  ReportRuntimeError(shader->errorText, false);
  CurrentEvent = saved;
  ShaderErrorState.shaderName = nullptr;
}

namespace {

void UploadBuiltinUniforms(const Shader* shader) {
  Matrix44 matrices[5];
  for (int i = 0; i < 5; ++i) Graphics_GetMatrix(i, &matrices[i]);
  Shader_SetUniformMatrices(shader->builtinUniforms[eShaderU_Matrices], 5, matrices);
  ShaderLights lights;
  Shader_GetLights(&lights);
  Shader_SetUniformFloatArray(shader->builtinUniforms[eShaderU_AmbientColour], 4, lights.ambient);
  Shader_SetUniformFloatArray(shader->builtinUniforms[eShaderU_LightsDirection], 32, lights.direction);
  Shader_SetUniformFloatArray(shader->builtinUniforms[eShaderU_LightsColour], 32, lights.colour);
  Shader_SetUniformFloatArray(shader->builtinUniforms[eShaderU_LightsPosRange], 32, lights.posRange);
  Shader_SetUniformIntValues(shader->builtinUniforms[eShaderU_LightingEnabled], 1,
                             GPUState_GetRenderState(eRS_Lighting) != 0 ? 1 : 0, 0, 0, 0);
}

}  // namespace

void Shader_Apply() {
  Batch_Flush();
  current = pending;
  dirty = false;
  if (current != nullptr && current->errorText != nullptr) Shader_ReportError(current);
  if (current == nullptr) {
    currentBaseTextureSlot = -1;
    return;
  }
  UploadBuiltinUniforms(current);
  currentBaseTextureSlot = current->baseTextureSlot;
}

// ---------------------------------------------------------------------------
// Uniform setters

namespace {

// The current shader's program when `index` names one of its uniforms.
ShaderProgram* UniformTarget(int32_t index) {
  if (index < 0 || current == nullptr) return nullptr;
  ShaderProgram* p = ShaderProgram_Get(current->program);
  return p != nullptr && index < p->uniformCount ? p : nullptr;
}

bool Store(int32_t index, const void* data, int64_t bytes) {
  ShaderProgram* p = UniformTarget(index);
  if (p == nullptr) return false;
  Shader_SetUniformData(p, index, data, int32_t(std::min<int64_t>(bytes, 0x7FFFFFFF)), current->type);
  return true;
}

}  // namespace

// Counts above four store the four values held; nothing beyond them is read.
bool Shader_SetUniformFloat(int32_t index, int32_t count, float a, float b, float c, float d) {
  const float values[4] = {a, b, c, d};
  return Store(index, values, 4 * int64_t(std::clamp(count, 0, 4)));
}

bool Shader_SetUniformInt(int32_t index, int32_t count, double a, double b, double c, double d) {
  return Shader_SetUniformIntValues(index, count, int32_t(a), int32_t(b), int32_t(c), int32_t(d));
}

bool Shader_SetUniformIntValues(int32_t index, int32_t count, int32_t a, int32_t b, int32_t c, int32_t d) {
  const int32_t values[4] = {a, b, c, d};
  return Store(index, values, 4 * int64_t(std::clamp(count, 0, 4)));
}

bool Shader_SetUniformFloatArray(int32_t index, int32_t count, const float* values) {
  return Store(index, values, 4 * int64_t(std::max(count, 0)));
}

bool Shader_SetUniformIntArray(int32_t index, int32_t count, const int32_t* values) {
  return Store(index, values, 4 * int64_t(std::max(count, 0)));
}

bool Shader_SetUniformMatrices(int32_t index, int32_t count, const Matrix44* matrices) {
  return Store(index, matrices, 64 * int64_t(std::max(count, 0)));
}
