#include "runtime/Graphics_API/D3DModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/Buffer/IBuffer.h"
#include "runtime/Graphics_API/GraphicsRecorder.h"
#include "runtime/Graphics_API/Primitive3D.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

constexpr const char* kFormatTag = "100";
constexpr int64_t kNoTexture = -1;

std::vector<D3DModel*> models;

// ---------------------------------------------------------------------------
// Recorders

void Unlink(D3DModel* model, GraphicsRecorder* r) {
  (r->prev ? r->prev->next : model->recordersHead) = r->next;
  (r->next ? r->next->prev : model->recordersTail) = r->prev;
  r->next = r->prev = nullptr;
  --model->recorderCount;
}

void Append(D3DModel* model, GraphicsRecorder* r) {
  r->prev = model->recordersTail;
  (model->recordersTail ? model->recordersTail->next : model->recordersHead) = r;
  model->recordersTail = r;
  ++model->recorderCount;
}

GraphicsRecorder* FindRecorder(D3DModel* model, int64_t texture) {
  for (GraphicsRecorder* r = model->recordersHead; r != nullptr; r = r->next) {
    if (r->textureValue == texture) return r;
  }
  return nullptr;
}

// The texture a handle draws with: the page of an entry or the page itself.
Texture* TextureOf(int64_t texture) {
  TextureRefTarget target;
  if (texture == kNoTexture || !TextureRef_Lookup(texture, &target) || target.page < 0) return nullptr;
  return TexturePage_GetTexture(target.page);
}

// A recorder made for a page index goes stale when the page's texture
// changes; untextured and entry recorders stay valid.
bool RecorderStillValid(const GraphicsRecorder* r, int64_t texture) {
  if (texture == kNoTexture || texture > 0x4000) return true;
  return TexturePage_Exists(int32_t(texture)) && TexturePage_GetTexture(int32_t(texture)) == r->texture;
}

// Only shapes and the colourless vertex commands take the draw colour.
bool UsesDrawColour(const D3DModel* model) {
  for (const D3DModelCommand& c : model->commands) {
    switch (c.kind) {
      case eModel_PrimitiveBegin:
      case eModel_PrimitiveEnd:
      case eModel_VertexColour:
      case eModel_VertexTextureColour:
      case eModel_VertexNormalColour:
      case eModel_VertexNormalTextureColour: break;
      default: return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Text form

// Skips line ends and zero bytes, then takes the bytes up to the next one
// or the end of the data. False when no line is left.
bool ReadTextLine(const uint8_t* data, size_t size, size_t* at, std::string* line) {
  auto isEnd = [](uint8_t c) { return c == '\n' || c == '\r' || c == 0; };
  size_t i = *at;
  while (i < size && isEnd(data[i])) ++i;
  const size_t start = i;
  while (i < size && !isEnd(data[i])) ++i;
  *at = i;
  line->assign(reinterpret_cast<const char*>(data + start), i - start);
  return !line->empty();
}

// A parsed number as a 32-bit integer field: truncated, and held inside the
// integer range so that a damaged file cannot make the conversion undefined.
int32_t ToIntegerField(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return int32_t(value);
}

void FormatCommand(char* out, size_t size, const D3DModelCommand& c, const char* fieldFormat, const char* end) {
  int n = std::snprintf(out, size, "%d", int(c.kind));
  for (int32_t i = 0; i < 10 && n >= 0 && size_t(n) < size; ++i) {
    const double v = D3DModel_IsIntegerField(c.kind, i) ? double(c.values[i].i) : double(c.values[i].f);
    n += std::snprintf(out + n, size - size_t(n), fieldFormat, v);
  }
  if (n >= 0 && size_t(n) < size) std::snprintf(out + n, size - size_t(n), "%s", end);
}

}  // namespace

bool D3DModel_IsIntegerField(uint32_t kind, int32_t index) {
  switch (kind) {
    case eModel_VertexColour: return index == 3;
    case eModel_VertexTextureColour: return index == 5;
    case eModel_VertexNormalColour: return index == 6;
    case eModel_VertexNormalTextureColour: return index == 8;
    case eModel_Cylinder:
    case eModel_Cone: return index == 8 || index == 9;
    case eModel_Ellipsoid: return index == 8;
    default: return false;
  }
}

D3DModel::~D3DModel() { D3DModel_Clear(this); }

int32_t D3DModel_Create() {
  for (size_t i = 0; i < models.size(); ++i) {
    if (models[i] == nullptr) {
      models[i] = new D3DModel;
      return int32_t(i);
    }
  }
  models.push_back(new D3DModel);
  return int32_t(models.size() - 1);
}

D3DModel* D3DModel_Get(int32_t handle) {
  return handle >= 0 && size_t(handle) < models.size() ? models[size_t(handle)] : nullptr;
}

void D3DModel_Destroy(int32_t handle) {
  D3DModel* model = D3DModel_Get(handle);
  if (model == nullptr) return;
  delete model;
  models[size_t(handle)] = nullptr;
}

void D3DModel_DestroyAll() {
  for (D3DModel* model : models) delete model;
  models.clear();
}

void D3DModel_AddCommand(D3DModel* model, const D3DModelCommand& command) {
  if (model->commands.size() == model->commands.capacity()) {
    model->commands.reserve(model->commands.empty() ? 32 : model->commands.size() * 2);
  }
  model->commands.push_back(command);
}

void D3DModel_Clear(D3DModel* model) {
  model->commands.clear();
  model->commands.shrink_to_fit();
  while (GraphicsRecorder* r = model->recordersHead) {
    Unlink(model, r);
    delete r;
  }
}

void D3DModel_Replay(const D3DModel* model, int64_t texture) {
  for (const D3DModelCommand& c : model->commands) {
    auto f = [&c](int i) { return c.values[i].f; };
    auto i32 = [&c](int i) { return c.values[i].i; };
    const ShapeBox box = {f(0), f(1), f(2), f(3), f(4), f(5)};
    switch (c.kind) {
      case eModel_PrimitiveBegin: Primitive3D_Begin(int32_t(std::lround(f(0))), texture); break;
      case eModel_PrimitiveEnd: Primitive3D_End(); break;
      case eModel_Vertex: Primitive3D_Vertex(f(0), f(1), f(2)); break;
      case eModel_VertexColour: Primitive3D_VertexColour(f(0), f(1), f(2), uint32_t(i32(3)), f(4)); break;
      case eModel_VertexTexture: Primitive3D_VertexTexture(f(0), f(1), f(2), f(3), f(4)); break;
      case eModel_VertexTextureColour:
        Primitive3D_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), uint32_t(i32(5)), f(6));
        break;
      case eModel_VertexNormal: Primitive3D_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5)); break;
      case eModel_VertexNormalColour:
        Primitive3D_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), uint32_t(i32(6)), f(7));
        break;
      case eModel_VertexNormalTexture:
        Primitive3D_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7));
        break;
      case eModel_VertexNormalTextureColour:
        Primitive3D_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), uint32_t(i32(8)),
                                              f(9));
        break;
      case eModel_Block: Shape3D_Block(box, texture, f(6), f(7)); break;
      case eModel_Cylinder: Shape3D_Cylinder(box, texture, f(6), f(7), i32(8) != 0, i32(9)); break;
      case eModel_Cone: Shape3D_Cone(box, texture, f(6), f(7), i32(8) != 0, i32(9)); break;
      case eModel_Ellipsoid: Shape3D_Ellipsoid(box, texture, f(6), f(7), i32(8)); break;
      case eModel_Wall: Shape3D_Wall(box, texture, f(6), f(7)); break;
      case eModel_Floor: Shape3D_Floor(box, texture, f(6), f(7)); break;
      default: break;
    }
  }
}

void D3DModel_Draw(D3DModel* model, float x, float y, float z, int64_t texture) {
  const uint32_t key = Primitive3D_DrawColourKey();
  if (GraphicsRecorder* r = FindRecorder(model, texture)) {
    if (RecorderStillValid(r, texture)) {
      if (uint32_t(r->colourKey) != key) GraphicsRecorder_ReplaceColour(r, key);
      GraphicsRecorder_Draw(r, x, y, z);
      return;
    }
    Unlink(model, r);
    delete r;
  }
  auto* r = new GraphicsRecorder;
  r->colourKey = int32_t(key);
  r->textureValue = texture;
  r->texture = TextureOf(texture);
  Append(model, r);
  Primitive3D_SetRecorder(r);
  D3DModel_Replay(model, texture);
  Primitive3D_SetRecorder(nullptr);
  if (!UsesDrawColour(model)) r->colourKey = 0;
  GraphicsRecorder_Draw(r, x, y, z);
}

bool D3DModel_LoadText(D3DModel* model, const uint8_t* data, size_t size) {
  D3DModel_Clear(model);
  size_t at = 0;
  std::string line;
  if (!ReadTextLine(data, size, &at, &line) || line != kFormatTag) return false;
  long count = 0;
  if (ReadTextLine(data, size, &at, &line)) count = std::strtol(line.c_str(), nullptr, 10);
  // Each command needs at least two bytes of data, so a count beyond that
  // is a damaged file and is not trusted for the reservation.
  const size_t reserve = size_t(std::max(0L, std::min<long>(count, long((size - at) / 2))));
  model->commands.reserve(reserve);
  // A field a line leaves out keeps the value of the line before it.
  int kind = 0;
  double fields[10] = {};
  for (long n = 0; n < count && ReadTextLine(data, size, &at, &line); ++n) {
    std::sscanf(line.c_str(), "%d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &kind, &fields[0], &fields[1],
                &fields[2], &fields[3], &fields[4], &fields[5], &fields[6], &fields[7], &fields[8], &fields[9]);
    D3DModelCommand c{};
    c.kind = uint32_t(kind);
    for (int32_t i = 0; i < 10; ++i) {
      if (D3DModel_IsIntegerField(c.kind, i)) c.values[i].i = ToIntegerField(fields[i]);
      else c.values[i].f = float(fields[i]);
    }
    model->commands.push_back(c);
  }
  return true;
}

std::string D3DModel_FileText(const D3DModel* model) {
  std::string text = std::string(kFormatTag) + "\r\n" + std::to_string(model->commands.size()) + "\r\n";
  char line[2048];
  for (const D3DModelCommand& c : model->commands) {
    FormatCommand(line, sizeof(line), c, " %10.4f", "\r\n");
    text += line;
  }
  return text;
}

void D3DModel_SaveBuffer(const D3DModel* model, IBuffer* buffer) {
  buffer->WriteString("100\n");
  buffer->WriteString((std::to_string(model->commands.size()) + "\n").c_str());
  char line[2048];
  for (const D3DModelCommand& c : model->commands) {
    FormatCommand(line, sizeof(line), c, " %.4f", "\n");
    buffer->WriteString(line);
  }
}

bool D3DModel_LoadBuffer(D3DModel* model, IBuffer* buffer) {
  if (buffer->data == nullptr || buffer->size <= 0) {
    D3DModel_Clear(model);
    return false;
  }
  return D3DModel_LoadText(model, buffer->data, size_t(buffer->size));
}

bool D3DModel_SaveFile(const D3DModel* model, const char* name) {
  const std::string text = D3DModel_FileText(model);
  return SaveFileData(name, text.data(), int64_t(text.size()));
}

bool D3DModel_LoadFile(D3DModel* model, const char* name, bool* found) {
  int64_t size = 0;
  uint8_t* data = LoadFileFromSaveArea(name, &size);
  if (data == nullptr) data = LoadFileFromBundle(name, &size);
  *found = data != nullptr;
  if (data == nullptr) return false;
  const bool loaded = D3DModel_LoadText(model, data, size_t(size));
  MEM_FREE(data);
  return loaded;
}
