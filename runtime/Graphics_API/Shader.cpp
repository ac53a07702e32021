#include "runtime/Graphics_API/Shader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Graphics_API/VertexBatchLinks.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

// ---------------------------------------------------------------------------
// Blob reading: every count, offset and name is checked against the bytes
// at hand, so a damaged blob is refused instead of read past its end.

class BlobReader {
 public:
  BlobReader(const uint8_t* bytes, size_t available) : bytes_(bytes), available_(available) {}
  bool Word(size_t at, uint32_t* out) const {
    if (at > available_ || available_ - at < 4) return false;
    std::memcpy(out, bytes_ + at, 4);
    return true;
  }
  // A table of count records of recordBytes at offset; empty when count 0.
  bool Table(uint32_t offset, uint32_t count, uint32_t recordBytes) const {
    if (count == 0) return true;
    if (offset == 0 || count > available_ / recordBytes) return false;
    return offset <= available_ && available_ - offset >= size_t(count) * recordBytes;
  }
  // A zero-terminated name at offset (0: none, read as "").
  bool Name(uint32_t offset, std::string* out) const {
    if (offset == 0) {
      out->clear();
      return true;
    }
    if (offset >= available_) return false;
    const void* end = std::memchr(bytes_ + offset, 0, available_ - offset);
    if (end == nullptr) return false;
    out->assign(reinterpret_cast<const char*>(bytes_ + offset));
    return true;
  }

 private:
  const uint8_t* bytes_;
  size_t available_;
};

struct BlobHeader {
  uint32_t counts[6];  // word, cbuffers, variables, samplers, textures, inputs
  uint32_t codeSize;
  uint32_t offsets[6];  // cbuffers, variables, samplers, textures, inputs, code
};

// Names gathered while reading, then packed into one block.
struct NameList {
  std::vector<std::string> names;
  int Add(std::string name) {
    names.push_back(std::move(name));
    return int(names.size()) - 1;
  }
};

template <typename T>
T* AllocArray(int32_t count) {
  return count > 0 ? static_cast<T*>(MEM_ALLOC(sizeof(T) * size_t(count), true)) : nullptr;
}

bool ReadRecords(const BlobReader& reader, const BlobHeader& h, ShaderBlob* blob, NameList* names,
                 std::vector<int>* nameIndex) {
  for (uint32_t i = 0; i < h.counts[1]; ++i) {
    const size_t at = h.offsets[0] + size_t(i) * 20;
    uint32_t w[5] = {};
    for (int k = 0; k < 5; ++k) reader.Word(at + 4 * k, &w[k]);
    std::string name;
    if (!reader.Name(w[0], &name)) return false;
    nameIndex->push_back(names->Add(name));
    blob->constantBuffers[i] = {nullptr, int32_t(w[1]), int32_t(w[4])};
  }
  for (uint32_t i = 0; i < h.counts[2]; ++i) {
    const size_t at = h.offsets[1] + size_t(i) * 32;
    uint32_t w[8] = {};
    for (int k = 0; k < 8; ++k) reader.Word(at + 4 * k, &w[k]);
    std::string name;
    if (!reader.Name(w[0], &name)) return false;
    nameIndex->push_back(names->Add(name));
    blob->variables[i] = {nullptr,         int32_t(w[1]), int32_t(w[2]), int32_t(w[3]),
                          int32_t(w[4]),   int32_t(w[5]), int32_t(w[6]), int32_t(w[7])};
  }
  for (uint32_t i = 0; i < h.counts[3]; ++i) {
    const size_t at = h.offsets[2] + size_t(i) * 12;
    uint32_t w[2] = {};
    for (int k = 0; k < 2; ++k) reader.Word(at + 4 * k, &w[k]);
    std::string name;
    if (!reader.Name(w[0], &name)) return false;
    nameIndex->push_back(names->Add(name));
    blob->samplers[i] = {nullptr, int32_t(w[1])};
  }
  for (uint32_t i = 0; i < h.counts[5]; ++i) {
    const size_t at = h.offsets[4] + size_t(i) * 20;
    uint32_t w[2] = {};
    for (int k = 0; k < 2; ++k) reader.Word(at + 4 * k, &w[k]);
    std::string name;
    if (!reader.Name(w[0], &name)) return false;
    nameIndex->push_back(names->Add(name));
    blob->inputs[i] = {nullptr, int32_t(w[1])};
  }
  return true;
}

void PackNames(ShaderBlob* blob, const NameList& names) {
  size_t total = 1;
  for (const std::string& name : names.names) total += name.size() + 1;
  blob->strings = static_cast<char*>(MEM_ALLOC(total, true));
  std::vector<const char*> placed;
  char* at = blob->strings;
  for (const std::string& name : names.names) {
    std::memcpy(at, name.c_str(), name.size() + 1);
    placed.push_back(at);
    at += name.size() + 1;
  }
  size_t n = 0;
  for (int32_t i = 0; i < blob->constantBufferCount; ++i) blob->constantBuffers[i].name = placed[n++];
  for (int32_t i = 0; i < blob->variableCount; ++i) blob->variables[i].name = placed[n++];
  for (int32_t i = 0; i < blob->samplerCount; ++i) blob->samplers[i].name = placed[n++];
  for (int32_t i = 0; i < blob->inputCount; ++i) blob->inputs[i].name = placed[n++];
}

}  // namespace

bool ShaderBlob_Load(const uint8_t* bytes, size_t available, ShaderBlob* blob) {
  *blob = ShaderBlob();
  if (bytes == nullptr) return false;
  const BlobReader reader(bytes, available);
  BlobHeader h;
  for (int k = 0; k < 6; ++k) {
    if (!reader.Word(4 * k, &h.counts[k])) return false;
  }
  if (!reader.Word(24, &h.codeSize)) return false;
  for (int k = 0; k < 6; ++k) {
    if (!reader.Word(28 + 4 * k, &h.offsets[k])) return false;
  }
  if (!reader.Table(h.offsets[0], h.counts[1], 20) || !reader.Table(h.offsets[1], h.counts[2], 32) ||
      !reader.Table(h.offsets[2], h.counts[3], 12) || !reader.Table(h.offsets[4], h.counts[5], 20) ||
      !reader.Table(h.offsets[5], h.codeSize, 1)) {
    return false;
  }
  blob->constantBufferCount = int32_t(h.counts[1]);
  blob->variableCount = int32_t(h.counts[2]);
  blob->samplerCount = int32_t(h.counts[3]);
  blob->inputCount = int32_t(h.counts[5]);
  blob->constantBuffers = AllocArray<BlobConstantBuffer>(blob->constantBufferCount);
  blob->variables = AllocArray<BlobVariable>(blob->variableCount);
  blob->samplers = AllocArray<BlobSampler>(blob->samplerCount);
  blob->inputs = AllocArray<BlobInput>(blob->inputCount);
  NameList names;
  std::vector<int> nameIndex;
  if (!ReadRecords(reader, h, blob, &names, &nameIndex)) {
    ShaderBlob_Free(blob);
    return false;
  }
  PackNames(blob, names);
  blob->codeSize = h.codeSize;
  blob->code = static_cast<uint8_t*>(MEM_ALLOC(h.codeSize + 1, true));
  if (h.codeSize > 0) std::memcpy(blob->code, bytes + h.offsets[5], h.codeSize);
  return true;
}

void ShaderBlob_Free(ShaderBlob* blob) {
  MEM_FREE(blob->constantBuffers);
  MEM_FREE(blob->variables);
  MEM_FREE(blob->samplers);
  MEM_FREE(blob->inputs);
  MEM_FREE(blob->code);
  MEM_FREE(blob->strings);
  *blob = ShaderBlob();
}

// ---------------------------------------------------------------------------
// Programs

namespace {

std::vector<ShaderProgram*> programs;

void ReleaseDeviceObjects(ShaderProgram* p) {
  if (p->vertexShader != nullptr) p->vertexShader->Release();
  if (p->pixelShader != nullptr) p->pixelShader->Release();
  p->vertexShader = nullptr;
  p->pixelShader = nullptr;
  for (int32_t i = 0; i < p->constantBufferCount; ++i) {
    if (p->constantBuffers[i].buffer != nullptr) p->constantBuffers[i].buffer->Release();
    p->constantBuffers[i].buffer = nullptr;
  }
}

// The tables that follow from the blobs: samplers, uniforms and inputs.
void FreeTables(ShaderProgram* p) {
  MEM_FREE(p->samplers);
  MEM_FREE(p->uniforms);
  MEM_FREE(p->inputs);
  p->samplers = nullptr;
  p->uniforms = nullptr;
  p->inputs = nullptr;
  p->samplerCount = p->uniformCount = p->inputCount = 0;
  InputLayoutCache_Release(&p->layouts);
}

void DeleteProgram(ShaderProgram* p) {
  ReleaseDeviceObjects(p);
  FreeTables(p);
  for (int32_t i = 0; i < p->constantBufferCount; ++i) MEM_FREE(p->constantBuffers[i].block);
  delete[] p->constantBuffers;
  ShaderBlob_Free(&p->vertexBlob);
  ShaderBlob_Free(&p->pixelBlob);
  delete p;
}

void BuildConstantBuffers(ShaderProgram* p) {
  p->constantBufferCount = p->vertexBlob.constantBufferCount + p->pixelBlob.constantBufferCount;
  p->constantBuffers = new ShaderConstantBuffer[size_t(std::max(1, p->constantBufferCount))];
  int32_t n = 0;
  for (int stage = 0; stage < 2; ++stage) {
    const ShaderBlob& blob = stage == 0 ? p->vertexBlob : p->pixelBlob;
    for (int32_t i = 0; i < blob.constantBufferCount; ++i, ++n) {
      ShaderConstantBuffer& cb = p->constantBuffers[n];
      cb.slot = blob.constantBuffers[i].slot;
      cb.size = std::max(0, blob.constantBuffers[i].size);
      cb.stage = stage;
      cb.block = static_cast<uint8_t*>(MEM_ALLOC(size_t(cb.size) + 16, true));
      cb.dirty = true;
    }
  }
}

bool CreateShaders(ShaderProgram* p, int32_t* failure) {
  ID3D11Device* device = BatchLink_Device();
  if (device == nullptr) return true;
  if (FAILED(device->CreateVertexShader(p->vertexBlob.code, p->vertexBlob.codeSize, nullptr, &p->vertexShader))) {
    *failure = -1;
    return false;
  }
  if (FAILED(device->CreatePixelShader(p->pixelBlob.code, p->pixelBlob.codeSize, nullptr, &p->pixelShader))) {
    *failure = -2;
    return false;
  }
  return true;
}

void CreateConstantBuffers(ShaderProgram* p) {
  ID3D11Device* device = BatchLink_Device();
  if (device == nullptr) return;
  for (int32_t i = 0; i < p->constantBufferCount; ++i) {
    ShaderConstantBuffer& cb = p->constantBuffers[i];
    D3D11_BUFFER_DESC desc;
    desc.ByteWidth = uint32_t((cb.size + 15) / 16 * 16);
    desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    const HRESULT hr = device->CreateBuffer(&desc, nullptr, &cb.buffer);
    if (BatchLink_CheckResult(hr, "GR_D3D_Device->CreateBuffer", __LINE__, __FILE__)) cb.buffer = nullptr;
    cb.dirty = true;
  }
}

void BuildTables(ShaderProgram* p) {
  p->samplerCount = p->vertexBlob.samplerCount + p->pixelBlob.samplerCount;
  p->samplers = AllocArray<ShaderSampler>(p->samplerCount);
  int32_t n = 0;
  for (int stage = 0; stage < 2; ++stage) {
    const ShaderBlob& blob = stage == 0 ? p->vertexBlob : p->pixelBlob;
    for (int32_t i = 0; i < blob.samplerCount; ++i) p->samplers[n++] = {blob.samplers[i].name, blob.samplers[i].slot, stage};
  }
  p->uniforms = AllocArray<ShaderUniform>(p->vertexBlob.variableCount + p->pixelBlob.variableCount);
  p->uniformCount = 0;
  for (int stage = 0; stage < 2; ++stage) {
    const ShaderBlob& blob = stage == 0 ? p->vertexBlob : p->pixelBlob;
    const int32_t base = stage == 0 ? 0 : p->vertexBlob.constantBufferCount;
    for (int32_t i = 0; i < blob.variableCount; ++i) {
      const BlobVariable& v = blob.variables[i];
      // A variable outside its blob's buffers, or reaching past the end of
      // its buffer, has nowhere to live and is dropped.
      if (v.buffer < 0 || v.buffer >= blob.constantBufferCount) continue;
      ShaderConstantBuffer& cb = p->constantBuffers[base + v.buffer];
      if (v.offset < 0 || v.size < 0 || int64_t(v.offset) + v.size > cb.size) continue;
      ShaderUniform& u = p->uniforms[p->uniformCount++];
      u = ShaderUniform();
      u.name = v.name;
      u.buffer = base + v.buffer;
      u.data = cb.block + v.offset;
      u.offset = v.offset;
      u.size = v.size;
      u.type = v.type;
      u.columns = v.columns;
      u.rows = v.rows;
      u.elements = v.elements;
    }
  }
  p->inputCount = p->vertexBlob.inputCount;
  p->inputs = AllocArray<ShaderInput>(p->inputCount);
  for (int32_t i = 0; i < p->inputCount; ++i) {
    p->inputs[i] = {VertexUsage_FromSemanticName(p->vertexBlob.inputs[i].name), p->vertexBlob.inputs[i].index};
  }
}

}  // namespace

int32_t Shader_Create(const uint8_t* vertexBlob, size_t vertexBytes, const uint8_t* pixelBlob, size_t pixelBytes,
                      uint8_t flag) {
  auto* p = new ShaderProgram();
  p->flag = flag;
  if (!ShaderBlob_Load(vertexBlob, vertexBytes, &p->vertexBlob)) {
    DeleteProgram(p);
    return -1;
  }
  if (!ShaderBlob_Load(pixelBlob, pixelBytes, &p->pixelBlob)) {
    DeleteProgram(p);
    return -2;
  }
  BuildConstantBuffers(p);
  int32_t failure = 0;
  if (!CreateShaders(p, &failure)) {
    DeleteProgram(p);
    return failure;
  }
  CreateConstantBuffers(p);
  BuildTables(p);
  programs.push_back(p);
  return int32_t(programs.size()) - 1;
}

ShaderProgram* ShaderProgram_Get(int32_t index) {
  return index >= 0 && size_t(index) < programs.size() ? programs[size_t(index)] : nullptr;
}

int32_t ShaderProgram_Count() { return int32_t(programs.size()); }

void Shader_DeleteAllPrograms() {
  for (ShaderProgram* p : programs) DeleteProgram(p);
  programs.clear();
}

void ShaderProgram_Apply(ShaderProgram* p) {
  ID3D11DeviceContext* context = BatchLink_Context();
  if (context == nullptr || p == nullptr) return;
  for (int32_t i = 0; i < p->constantBufferCount; ++i) {
    ShaderConstantBuffer& cb = p->constantBuffers[i];
    if (cb.buffer == nullptr) continue;
    if (cb.dirty) {
      context->UpdateSubresource(cb.buffer, 0, nullptr, cb.block, 0, 0);
      cb.dirty = false;
    }
    if (cb.stage == 0) context->VSSetConstantBuffers(uint32_t(cb.slot), 1, &cb.buffer);
    else context->PSSetConstantBuffers(uint32_t(cb.slot), 1, &cb.buffer);
  }
}

void Shader_ReleaseAllD3D() {
  for (ShaderProgram* p : programs) {
    ReleaseDeviceObjects(p);
    FreeTables(p);
  }
}

void Shader_RecreateAllD3D() {
  for (ShaderProgram* p : programs) {
    int32_t failure = 0;
    if (!CreateShaders(p, &failure)) {
      ReleaseDeviceObjects(p);
      continue;
    }
    CreateConstantBuffers(p);
    BuildTables(p);
  }
}

// ---------------------------------------------------------------------------
// Uniform data

void Shader_SetUniformData(ShaderProgram* p, int32_t index, const void* data, int32_t n, int32_t shaderType) {
  if (p == nullptr || index < 0 || index >= p->uniformCount || data == nullptr || n <= 0) return;
  ShaderUniform& u = p->uniforms[index];
  ShaderConstantBuffer& cb = p->constantBuffers[u.buffer];
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (u.elements != 0 && u.rows <= 1 && u.columns < 4) {
    // Arrays of short vectors: each element takes a 16-byte slot.
    const int32_t elementBytes = std::max(1, u.columns) * 4;
    const int32_t elements = n / elementBytes;
    if (elements < 1) {
      DebugConsole->Output("Trying to set too little data for shader uniform %s...\n", u.name);
      return;
    }
    if (int64_t(elements - 1) * 16 + elementBytes > u.size) {
      DebugConsole->Output("Trying to set too much data for shader uniform %s...\n", u.name);
      return;
    }
    for (int32_t i = 0; i < elements; ++i) std::memcpy(u.data + 16 * i, bytes + elementBytes * i, size_t(elementBytes));
    // Bytes short of a whole element go to the next slot, as far as the
    // uniform reaches.
    const int32_t leftover = n - elements * elementBytes;
    const int32_t room = u.size - 16 * elements;
    if (leftover > 0 && room > 0) {
      std::memcpy(u.data + 16 * elements, bytes + elements * elementBytes, size_t(std::min(leftover, room)));
    }
  } else if (shaderType == 1 && u.columns == 4 && u.rows == 4 && u.type == 5) {
    // Whole matrices, each stored transposed; as many as the uniform holds.
    const int32_t matrices = std::min(n / 64, u.size / 64);
    for (int32_t m = 0; m < matrices; ++m) {
      float in[16], out[16];
      std::memcpy(in, bytes + 64 * m, 64);
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out[4 * r + c] = in[4 * c + r];
      }
      std::memcpy(u.data + 64 * m, out, 64);
    }
  } else {
    std::memcpy(u.data, bytes, size_t(std::min(n, u.size)));
  }
  cb.dirty = true;
}

// ---------------------------------------------------------------------------
// Input layouts

namespace {

DXGI_FORMAT DeviceFormat(int32_t elementFormat) {
  switch (elementFormat) {
    case eElementFormat_R32_Float: return DXGI_FORMAT_R32_FLOAT;
    case eElementFormat_R32G32_Float: return DXGI_FORMAT_R32G32_FLOAT;
    case eElementFormat_R32G32B32_Float: return DXGI_FORMAT_R32G32B32_FLOAT;
    case eElementFormat_R32G32B32A32_Float: return DXGI_FORMAT_R32G32B32A32_FLOAT;
    case eElementFormat_R8G8B8A8_UNorm: return DXGI_FORMAT_R8G8B8A8_UNORM;
    case eElementFormat_R8G8B8A8_UInt: return DXGI_FORMAT_R8G8B8A8_UINT;
    default: return DXGI_FORMAT_UNKNOWN;
  }
}

struct BuiltinElement {
  int32_t usage;
  DXGI_FORMAT format;
  uint32_t offset;
};

// The elements a built-in stride offers; false for any other stride.
bool BuiltinElements(int32_t stride, const BuiltinElement** elements, int* count) {
  static const BuiltinElement k16[] = {{eUsage_Position, DXGI_FORMAT_R32G32B32_FLOAT, 0},
                                       {eUsage_Colour, DXGI_FORMAT_R8G8B8A8_UNORM, 12}};
  static const BuiltinElement k24[] = {{eUsage_Position, DXGI_FORMAT_R32G32B32_FLOAT, 12},
                                       {eUsage_Colour, DXGI_FORMAT_R8G8B8A8_UNORM, 8},
                                       {eUsage_Texcoord, DXGI_FORMAT_R32G32_FLOAT, 0}};
  static const BuiltinElement k36[] = {{eUsage_Position, DXGI_FORMAT_R32G32B32_FLOAT, 0},
                                       {eUsage_Normal, DXGI_FORMAT_R32G32B32_FLOAT, 12},
                                       {eUsage_Colour, DXGI_FORMAT_R8G8B8A8_UNORM, 24},
                                       {eUsage_Texcoord, DXGI_FORMAT_R32G32_FLOAT, 28}};
  switch (stride) {
    case 16: *elements = k16; *count = 2; return true;
    case 24: *elements = k24; *count = 3; return true;
    case 36: *elements = k36; *count = 4; return true;
    default: return false;
  }
}

// The element list for a format against a shader's inputs; false when the
// format is unknown.
bool BuildElements(int32_t format, const ShaderInput* inputs, int32_t inputCount,
                   std::vector<D3D11_INPUT_ELEMENT_DESC>* out) {
  if (IsUserVertexFormat(format)) {
    const VertexFormat* f = VertexFormat_Lookup(format);
    if (f == nullptr) return false;
    for (int32_t i = 0; i < inputCount; ++i) {
      for (int32_t e = 0; e < f->elementCount; ++e) {
        const VertexLayoutElement& el = f->layout[e];
        if (el.usage != inputs[i].usage || el.semanticIndex != inputs[i].index) continue;
        out->push_back({VertexUsage_SemanticName(el.usage), uint32_t(inputs[i].index), DeviceFormat(el.format), 0,
                        uint32_t(el.offset), D3D11_INPUT_PER_VERTEX_DATA, 0});
        break;
      }
    }
    return true;
  }
  const BuiltinElement* elements;
  int count;
  if (!BuiltinElements(format, &elements, &count)) return false;
  for (int32_t i = 0; i < inputCount; ++i) {
    for (int e = 0; e < count; ++e) {
      if (elements[e].usage != inputs[i].usage) continue;
      out->push_back({VertexUsage_SemanticName(elements[e].usage), uint32_t(inputs[i].index), elements[e].format, 0,
                      elements[e].offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
      break;
    }
  }
  return true;
}

}  // namespace

ID3D11InputLayout* Shader_GetInputLayout(int32_t format, InputLayoutCache* cache, const ShaderInput* inputs,
                                         int32_t inputCount, const uint8_t* code, uint32_t codeSize) {
  if (cache->lastHit >= 0 && cache->lastHit < cache->count && cache->entries[cache->lastHit].format == format) {
    return cache->entries[cache->lastHit].layout;
  }
  for (int32_t i = 0; i < cache->count; ++i) {
    if (cache->entries[i].format == format) {
      cache->lastHit = i;
      return cache->entries[i].layout;
    }
  }
  std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
  ID3D11InputLayout* layout = nullptr;
  if (BuildElements(format, inputs, inputCount, &elements) && !elements.empty()) {
    ID3D11Device* device = BatchLink_Device();
    if (device != nullptr &&
        FAILED(device->CreateInputLayout(elements.data(), uint32_t(elements.size()), code, codeSize, &layout))) {
      layout = nullptr;
      DebugConsole->Output(
          "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
    }
  }
  cache->entries = static_cast<InputLayoutEntry*>(
      MEM_REALLOC(cache->entries, sizeof(InputLayoutEntry) * size_t(cache->count + 1)));
  cache->entries[cache->count] = {format, layout};
  cache->lastHit = cache->count++;
  return layout;
}

void InputLayoutCache_Release(InputLayoutCache* cache) {
  for (int32_t i = 0; i < cache->count; ++i) {
    if (cache->entries[i].layout != nullptr) cache->entries[i].layout->Release();
  }
  MEM_FREE(cache->entries);
  *cache = InputLayoutCache();
}

ID3D11InputLayout* ShaderProgram_GetInputLayout(ShaderProgram* p, int32_t format) {
  return Shader_GetInputLayout(format, &p->layouts, p->inputs, p->inputCount, p->vertexBlob.code,
                               p->vertexBlob.codeSize);
}
