// 3D models: lists of drawing commands (primitives, vertices, shapes) that
// scripts build, save and load in a small text format and draw at a
// position with a texture. A model's first draw with a texture replays its
// commands into a graphics recorder, which keeps the vertices on the GPU
// for the draws that follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GraphicsRecorder;
class IBuffer;

// Command kinds, in the order of the model built-ins.
enum D3DModelCommandKind : uint32_t {
  eModel_PrimitiveBegin = 0,
  eModel_PrimitiveEnd,
  eModel_Vertex,
  eModel_VertexColour,
  eModel_VertexTexture,
  eModel_VertexTextureColour,
  eModel_VertexNormal,
  eModel_VertexNormalColour,
  eModel_VertexNormalTexture,
  eModel_VertexNormalTextureColour,
  eModel_Block,
  eModel_Cylinder,
  eModel_Cone,
  eModel_Ellipsoid,
  eModel_Wall,
  eModel_Floor,
  eModel_KindCount
};

// Ten fields, each a float unless the kind keeps it as an integer (colours,
// the closed flag, steps).
union D3DModelValue {
  float f;
  int32_t i;
};

struct D3DModelCommand {
  uint32_t kind;
  D3DModelValue values[10];
};

// Whether field `index` of a command of `kind` is an integer.
bool D3DModel_IsIntegerField(uint32_t kind, int32_t index);

struct D3DModel {
  std::vector<D3DModelCommand> commands;
  GraphicsRecorder* recordersHead = nullptr;
  GraphicsRecorder* recordersTail = nullptr;
  int32_t recorderCount = 0;

  D3DModel() = default;
  D3DModel(const D3DModel&) = delete;
  D3DModel& operator=(const D3DModel&) = delete;
  ~D3DModel();
};

// The model table: a handle is an index; a freed slot is reused first.
int32_t D3DModel_Create();
// Null for a handle that names no model.
D3DModel* D3DModel_Get(int32_t handle);
void D3DModel_Destroy(int32_t handle);
void D3DModel_DestroyAll();

void D3DModel_AddCommand(D3DModel* model, const D3DModelCommand& command);
// Frees every command and recorder.
void D3DModel_Clear(D3DModel* model);
// texture: -1 untextured, a texture page index or an entry handle.
void D3DModel_Draw(D3DModel* model, float x, float y, float z, int64_t texture);
// Replays the commands through the primitive builder with a texture.
void D3DModel_Replay(const D3DModel* model, int64_t texture);

// The text forms. Loading clears the model and answers whether the format
// tag matched; never reads past the data.
bool D3DModel_LoadText(D3DModel* model, const uint8_t* data, size_t size);
// File form ("\r\n" line ends, "%10.4f" fields) or buffer form (one
// zero-terminated text per line, "%.4f" fields).
std::string D3DModel_FileText(const D3DModel* model);
void D3DModel_SaveBuffer(const D3DModel* model, IBuffer* buffer);
bool D3DModel_LoadBuffer(D3DModel* model, IBuffer* buffer);
// Save-area file; false when it cannot be written.
bool D3DModel_SaveFile(const D3DModel* model, const char* name);
// Looks in the save area, then the bundle. found: whether a file was there;
// the result: whether it held a model.
bool D3DModel_LoadFile(D3DModel* model, const char* name, bool* found);
