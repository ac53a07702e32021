// Vertex format and vertex buffer built-ins: declaring formats, filling
// buffers vertex by vertex (a checked handler set, and a fast set without
// checks for release builds of the game), freezing and submitting them.
#include <algorithm>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBuffer.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Support/Error.h"

namespace {

void Fatal(const char* text) { ReportRuntimeError(text, true); }
void NonFatal(const char* text) { ReportRuntimeError(text, false); }

// ---------------------------------------------------------------------------
// Formats

void F_VertexFormatBegin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue*) {
  AssignValueReal(result, -1);
  if (argc != 0) {
    NonFatal("vertex_format_begin(): Illegal argument count");
    return;
  }
  if (VertexFormat_Begin() == FormatBuildResult::kAlreadyStarted) {
    NonFatal("vertex_format_begin(): Can't start a new format, still creating another one.");
  }
}

void AddFixedElement(const char* name, int32_t type, int32_t usage) {
  char text[160];
  switch (VertexFormat_Add(type, usage)) {
    case FormatBuildResult::kNotStarted:
      std::snprintf(text, sizeof text, "%s(): haven't started a new format.", name);
      NonFatal(text);
      break;
    case FormatBuildResult::kTooMany:
      std::snprintf(text, sizeof text, "%s(): Too many elements", name);
      NonFatal(text);
      break;
    default: break;
  }
}

void F_VertexFormatAddPosition(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AddFixedElement("vertex_format_add_position", eType_Float2, eUsage_Position);
}
void F_VertexFormatAddPosition3D(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AddFixedElement("vertex_format_add_position_3d", eType_Float3, eUsage_Position);
}
void F_VertexFormatAddColour(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AddFixedElement("vertex_format_add_colour", eType_Colour, eUsage_Colour);
}
void F_VertexFormatAddNormal(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AddFixedElement("vertex_format_add_normal", eType_Float3, eUsage_Normal);
}
void F_VertexFormatAddTexcoord(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AddFixedElement("vertex_format_add_textcoord", eType_Float2, eUsage_Texcoord);
}

// Without a format under way, or past the element limit, the custom element
// reports like its siblings.
void F_VertexFormatAddCustom(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  switch (VertexFormat_Add(KVGI32(args, 0), KVGI32(args, 1))) {
    case FormatBuildResult::kIllegalType: NonFatal("vertex_format_add_custom(): illegal types"); break;
    case FormatBuildResult::kIllegalUsage: NonFatal("vertex_format_add_custom(): illegal usage"); break;
    case FormatBuildResult::kNotStarted: NonFatal("vertex_format_add_custom(): haven't started a new format."); break;
    case FormatBuildResult::kTooMany: NonFatal("vertex_format_add_custom(): Too many elements"); break;
    default: break;
  }
}

void F_VertexFormatEnd(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const int32_t id = VertexFormat_End();
  if (id == -1) NonFatal("vertex_format_end(): Can't end format, you haven't started one yet.");
  AssignValueReal(result, id);
}

void F_VertexFormatDelete(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  VertexFormat_Delete(KVGI32(args, 0));
}

// ---------------------------------------------------------------------------
// Buffers

void F_VertexCreateBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue*) {
  if (argc != 0) {
    Fatal("vertex_create_buffer: Illegal argument count");
    return;
  }
  AssignValueReal(result, VertexBuffer_Create(kVertexBufferDefaultBytes));
}

void F_VertexCreateBufferExt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int64_t size = std::clamp<int64_t>(KVGI64(args, 0), 256, kBufferMaxSize);
  AssignValueReal(result, VertexBuffer_Create(uint32_t(size)));
}

// A new vertex buffer from a data buffer's bytes; `ext` reads an offset and
// vertex count as well.
void CreateFromBuffer(ScriptValue& result, int32_t argc, ScriptValue* args, bool ext) {
  AssignValueReal(result, -1);
  const char* prefix = ext ? "vertex_create_buffer_from_buffer_ext: " : "vertex_create_buffer_from_buffer: ";
  char text[200];
  auto fail = [&](const char* what) {
    std::snprintf(text, sizeof text, "%s%s", prefix, what);
    Fatal(text);
  };
  if (argc != (ext ? 4 : 2)) return fail("Illegal argument count");
  IBuffer* source = GetBufferByIndex(KVGI32(args, 0));
  if (source == nullptr) return fail("specified buffer doesn't exists");
  const int32_t formatId = KVGI32(args, 1);
  const VertexFormat* format = VertexFormat_Lookup(formatId);
  if (format == nullptr || format->stride <= 0) return fail("specified vertex format doesn't exist");
  int64_t bytes = source->size;
  int64_t offset = 0;
  if (ext) {
    offset = KVGI64(args, 2);
    bytes = int64_t(format->stride) * std::max<int64_t>(0, KVGI64(args, 3));
  }
  if (bytes > kBufferMaxSize || offset < 0) return fail("could not create vertex buffer");
  const int32_t index = VertexBuffer_Create(uint32_t(std::max<int64_t>(256, bytes)));
  VertexBuffer* buffer = VertexBuffer_FromIndex(index);
  IBuffer_CopyOut(buffer->bytes, buffer->capacity, source->data, source->size, offset, bytes, 0, false,
                  source->kind == eBuffer_Wrap);
  buffer->offset = uint32_t(bytes);
  buffer->vertexCount = int32_t(bytes / format->stride);
  buffer->formatId = formatId;
  buffer->buildingFormat = -1;
  AssignValueReal(result, index);
}

void F_VertexCreateBufferFromBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  CreateFromBuffer(result, argc, args, false);
}

void F_VertexCreateBufferFromBufferExt(ScriptValue& result, CInstance*, CInstance*, int32_t argc,
                                       ScriptValue* args) {
  CreateFromBuffer(result, argc, args, true);
}

void F_VertexDeleteBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1);
  if (argc != 1) return Fatal("vertex_delete_buffer: Illegal argument count");
  if (!VertexBuffer_Delete(KVGI32(args, 0))) Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
}

void F_VertexBegin(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  VertexBuffer_Begin(KVGI32(args, 0), KVGI32(args, 1));
}

void F_VertexEnd(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { VertexBuffer_End(KVGI32(args, 0)); }

// The buffer a checked writer writes to; null after the fatal report.
VertexBuffer* CheckedBuffer(int32_t argc, int32_t expected, ScriptValue* args) {
  if (argc != expected) {
    Fatal("VERTEX BUILDER: Illegal argument count");
    return nullptr;
  }
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr || buffer->frozen) {
    Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
    return nullptr;
  }
  if (buffer->buildingFormat == -1) {
    Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    return nullptr;
  }
  return buffer;
}

void WriteFloats(uint8_t* at, ScriptValue* args, int count) {
  if (at == nullptr) return;
  for (int k = 0; k < count; ++k) {
    const float value = KVGF(args, 1 + k);
    std::memcpy(at + 4 * k, &value, 4);
  }
}

void WriteWord(uint8_t* at, uint32_t word) {
  if (at != nullptr) std::memcpy(at, &word, 4);
}

uint32_t ColourArgument(ScriptValue* args) {
  const int32_t alpha = std::clamp(int32_t(KVGR(args, 2) * 255.0), 0, 255);
  return (KVGU32(args, 1) & 0xFFFFFFu) | (uint32_t(alpha) << 24);
}

uint32_t UByte4Argument(ScriptValue* args) {
  uint32_t word = 0;
  for (int k = 0; k < 4; ++k) word |= (KVGU32(args, 1 + k) & 0xFFu) << (8 * k);
  return word;
}

// A checked usage writer: (name, usage, type, float count).
#define CHECKED_FLOAT_WRITER(Function, Name, Usage, Type, Count, Argc)                                   \
  void Function(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {                \
    VertexBuffer* buffer = CheckedBuffer(argc, Argc, args);                                              \
    if (buffer != nullptr) WriteFloats(VertexBuffer_CheckedElement(buffer, Usage, Type, Name), args, Count); \
  }

CHECKED_FLOAT_WRITER(F_VertexPosition, "vertex_position", eUsage_Position, eType_Float2, 2, 3)
CHECKED_FLOAT_WRITER(F_VertexPosition3D, "vertex_position_3d", eUsage_Position, eType_Float3, 3, 4)
CHECKED_FLOAT_WRITER(F_VertexTexcoord, "vertex_texcoord", eUsage_Texcoord, eType_Float2, 2, 3)
CHECKED_FLOAT_WRITER(F_VertexNormal, "vertex_normal", eUsage_Normal, eType_Float3, 3, 4)
CHECKED_FLOAT_WRITER(F_VertexFloat1, "vertex_float1", -1, eType_Float1, 1, 2)
CHECKED_FLOAT_WRITER(F_VertexFloat2, "vertex_float2", -1, eType_Float2, 2, 3)
CHECKED_FLOAT_WRITER(F_VertexFloat3, "vertex_float3", -1, eType_Float3, 3, 4)
CHECKED_FLOAT_WRITER(F_VertexFloat4, "vertex_float4", -1, eType_Float4, 4, 5)

void F_VertexColour(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  VertexBuffer* buffer = CheckedBuffer(argc, 3, args);
  if (buffer != nullptr) WriteWord(VertexBuffer_CheckedElement(buffer, eUsage_Colour, eType_Colour, "vertex_colour"), ColourArgument(args));
}

void F_VertexArgb(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  VertexBuffer* buffer = CheckedBuffer(argc, 2, args);
  if (buffer != nullptr) WriteWord(VertexBuffer_CheckedElement(buffer, eUsage_Colour, eType_Colour, "vertex_argb"), KVGU32(args, 1));
}

void F_VertexUByte4(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  VertexBuffer* buffer = CheckedBuffer(argc, 5, args);
  if (buffer != nullptr) WriteWord(VertexBuffer_CheckedElement(buffer, -1, eType_UByte4, "vertex_ubyte4"), UByte4Argument(args));
}

void F_VertexFreeze(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc != 1) return Fatal("vertex_freeze: Illegal argument count");
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr || buffer->frozen) return Fatal("vertex_freeze: Illegal vertex buffer specified.");
  if (buffer->buildingFormat != -1) return Fatal("vertex_freeze: must end the vertex builder first");
  VertexBuffer_Freeze(buffer);
}

Texture* SubmitTexture(ScriptValue* args) {
  Texture* texture = nullptr;
  TextureRef_Resolve(int64_t(KVGPTR(args, 2)), &texture);
  return texture;
}

void Submit(VertexBuffer* buffer, int32_t kind, ScriptValue* args) {
  Shader_ApplyPending();
  const char* error = VertexBuffer_Submit(buffer, kind, SubmitTexture(args), Shader_CurrentProgram() != nullptr);
  if (error != nullptr) Fatal(error);
}

void F_VertexSubmit(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1);
  if (argc != 3) return Fatal("vertex_submit: Illegal argument count");
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr) return Fatal("vertex_submit: Illegal vertex buffer specified.");
  if (buffer->buildingFormat != -1) return Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
  const int32_t kind = KVGI32(args, 1);
  const int32_t lastKind = buffer->frozen ? ePrim_TriangleStrip : ePrim_TriangleFan;
  if (kind < ePrim_PointList || kind > lastKind) return Fatal("vertex_submit: Primitive type error.");
  Submit(buffer, kind, args);
}

void F_VertexGetNumber(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, 0);
  if (argc != 1) return Fatal("vertex_get_number: Illegal argument count");
  const VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr) return Fatal("vertex_get_number: specified vertex buffer doesn't exists");
  AssignValueReal(result, buffer->vertexCount);
}

void F_VertexGetBufferSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr) {
    AssignValueReal(result, -1);
    ReportScriptError("Vertex Buffer index is out of range");
    return;
  }
  AssignValueReal(result, buffer->capacity);
}

// ---------------------------------------------------------------------------
// The fast set: no argument, order or state checks beyond staying inside
// the buffer table and the buffer's bytes (calls that break the callers'
// contract are ignored).

VertexBuffer* FastBuffer(ScriptValue* args) {
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  return buffer != nullptr && buffer->buildingFormat != -1 ? buffer : nullptr;
}

uint8_t* FastElement(ScriptValue* args) {
  VertexBuffer* buffer = FastBuffer(args);
  return buffer != nullptr ? VertexBuffer_FastElement(buffer) : nullptr;
}

#define FAST_FLOAT_WRITER(Function, Count)                                           \
  void Function(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { \
    WriteFloats(FastElement(args), args, Count);                                     \
  }

FAST_FLOAT_WRITER(Fast_Float1, 1)
FAST_FLOAT_WRITER(Fast_Float2, 2)
FAST_FLOAT_WRITER(Fast_Float3, 3)
FAST_FLOAT_WRITER(Fast_Float4, 4)

void Fast_Colour(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  WriteWord(FastElement(args), ColourArgument(args));
}
void Fast_Argb(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  WriteWord(FastElement(args), KVGU32(args, 1));
}
void Fast_UByte4(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  WriteWord(FastElement(args), UByte4Argument(args));
}

void Fast_Freeze(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer != nullptr && !buffer->frozen && buffer->buildingFormat == -1) VertexBuffer_Freeze(buffer);
}

void Fast_Submit(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1);
  VertexBuffer* buffer = VertexBuffer_FromIndex(KVGI32(args, 0));
  if (buffer == nullptr || buffer->buildingFormat != -1) return;
  Submit(buffer, KVGI32(args, 1), args);
}

struct HandlerPair {
  const char* name;
  BuiltinFunction checked;
  BuiltinFunction fast;
};

const HandlerPair kSwitchable[] = {
    {"vertex_position", F_VertexPosition, Fast_Float2},
    {"vertex_position_3d", F_VertexPosition3D, Fast_Float3},
    {"vertex_colour", F_VertexColour, Fast_Colour},
    {"vertex_color", F_VertexColour, Fast_Colour},
    {"vertex_argb", F_VertexArgb, Fast_Argb},
    {"vertex_texcoord", F_VertexTexcoord, Fast_Float2},
    {"vertex_normal", F_VertexNormal, Fast_Float3},
    {"vertex_float1", F_VertexFloat1, Fast_Float1},
    {"vertex_float2", F_VertexFloat2, Fast_Float2},
    {"vertex_float3", F_VertexFloat3, Fast_Float3},
    {"vertex_float4", F_VertexFloat4, Fast_Float4},
    {"vertex_ubyte4", F_VertexUByte4, Fast_UByte4},
    {"vertex_submit", F_VertexSubmit, Fast_Submit},
    {"vertex_freeze", F_VertexFreeze, Fast_Freeze},
};

const int32_t kSwitchableArgc[] = {3, 4, 3, 3, 2, 3, 4, 2, 3, 4, 5, 5, 3, 1};

}  // namespace

void VertexFunctions_SelectHandlers(bool fast) {
  for (const HandlerPair& pair : kSwitchable) ReplaceBuiltinHandler(pair.name, fast ? pair.fast : pair.checked);
}

void RegisterVertexFormatFunctions() {
  AddBuiltinFunction("vertex_format_begin", F_VertexFormatBegin, 0, 1);
  AddBuiltinFunction("vertex_format_add_position", F_VertexFormatAddPosition, 0, 1);
  AddBuiltinFunction("vertex_format_add_position_3d", F_VertexFormatAddPosition3D, 0, 1);
  AddBuiltinFunction("vertex_format_add_colour", F_VertexFormatAddColour, 0, 1);
  AddBuiltinFunction("vertex_format_add_color", F_VertexFormatAddColour, 0, 1);
  AddBuiltinFunction("vertex_format_add_normal", F_VertexFormatAddNormal, 0, 1);
  AddBuiltinFunction("vertex_format_add_textcoord", F_VertexFormatAddTexcoord, 0, 1);
  AddBuiltinFunction("vertex_format_add_texcoord", F_VertexFormatAddTexcoord, 0, 1);
  AddBuiltinFunction("vertex_format_add_custom", F_VertexFormatAddCustom, 2, 1);
  AddBuiltinFunction("vertex_format_end", F_VertexFormatEnd, 0, 1);
  AddBuiltinFunction("vertex_format_delete", F_VertexFormatDelete, 1, 1);
}

void RegisterVertexFunctions() {
  AddBuiltinFunction("vertex_create_buffer", F_VertexCreateBuffer, 0, 1);
  AddBuiltinFunction("vertex_create_buffer_ext", F_VertexCreateBufferExt, 1, 1);
  AddBuiltinFunction("vertex_create_buffer_from_buffer", F_VertexCreateBufferFromBuffer, 2, 1);
  AddBuiltinFunction("vertex_create_buffer_from_buffer_ext", F_VertexCreateBufferFromBufferExt, 4, 1);
  AddBuiltinFunction("vertex_delete_buffer", F_VertexDeleteBuffer, 1, 1);
  AddBuiltinFunction("vertex_begin", F_VertexBegin, 2, 1);
  AddBuiltinFunction("vertex_end", F_VertexEnd, 1, 1);
  for (size_t i = 0; i < sizeof kSwitchable / sizeof kSwitchable[0]; ++i) {
    AddBuiltinFunction(kSwitchable[i].name, kSwitchable[i].checked, kSwitchableArgc[i], 1);
  }
  AddBuiltinFunction("vertex_get_number", F_VertexGetNumber, 1, 1);
  AddBuiltinFunction("vertex_get_buffer_size", F_VertexGetBufferSize, 1, 1);
}
