// User vertex formats: the elements a game declares between
// vertex_format_begin and vertex_format_end, their strides and usages, and
// the registry that finds a format by id.
#pragma once

#include <cstdint>

// Vertex usage codes, shared with the shader inputs.
enum VertexUsage : int32_t {
  eUsage_Invalid = 0,
  eUsage_Position = 1,
  eUsage_Colour = 2,
  eUsage_Normal = 3,
  eUsage_Texcoord = 4,
  eUsage_BlendWeight = 5,
  eUsage_BlendIndices = 6,
  eUsage_PSize = 7,
  eUsage_Tangent = 8,
  eUsage_Binormal = 9,
  eUsage_TessFactor = 10,
  eUsage_PositionT = 11,
  eUsage_Fog = 12,
  eUsage_Depth = 13,
  eUsage_Sample = 14,
};

// Element types and their byte sizes.
enum VertexElementType : int32_t {
  eType_Float1 = 1,
  eType_Float2 = 2,
  eType_Float3 = 3,
  eType_Float4 = 4,
  eType_Colour = 5,
  eType_UByte4 = 6,
};

// Device element formats a vertex element is read as.
enum VertexElementFormat : int32_t {
  eElementFormat_Unknown = 0,
  eElementFormat_R32_Float,
  eElementFormat_R32G32_Float,
  eElementFormat_R32G32B32_Float,
  eElementFormat_R32G32B32A32_Float,
  eElementFormat_R8G8B8A8_UNorm,
  eElementFormat_R8G8B8A8_UInt,
};

inline constexpr int32_t kVertexFormatIdBit = 0x1000000;
inline bool IsUserVertexFormat(int32_t format) { return (format & kVertexFormatIdBit) != 0; }

struct VertexFormatElement {
  int32_t offset;
  int32_t type;
  int32_t usage;
  uint32_t writeBit;
};

// One entry of a format's device element list.
struct VertexLayoutElement {
  int32_t usage;          // semantic
  int32_t semanticIndex;  // earlier elements of the format with the same usage
  int32_t format;         // VertexElementFormat
  int32_t offset;
};

struct VertexFormat {
  int32_t stride = 0;  // sum of the element sizes
  int32_t id = 0;
  int32_t elementCount = 0;
  VertexFormatElement* elements = nullptr;
  VertexLayoutElement* layout = nullptr;  // built by VertexFormat_End
  uint32_t allBits = 0;                   // OR of the elements' write bits
  uint32_t usageMask = 0;                 // OR of 1 << usage
};

int32_t VertexElementType_Size(int32_t type);
int32_t VertexElementType_Format(int32_t type);
// "POSITION", "COLOR"... for usage codes 0..14; "INVALID" otherwise.
const char* VertexUsage_SemanticName(int32_t usage);
// A shader input's semantic name as a usage code: "POSITION".."FOG"
// compared ignoring case give 1..12, anything else 4 (texcoord).
int32_t VertexUsage_FromSemanticName(const char* name);

// The format of an id; null when none. Stand-in tables of tests may
// override what VertexFormat_Find (VertexBufferSeam.h) answers; this one
// always reads the registry.
VertexFormat* VertexFormat_Lookup(int32_t id);
// Stride of a format argument: a plain stride, or the stride of the user
// format it names; 0 (after "Invalid vertex format: 0x%x\n") for an unknown
// user format.
int32_t VertexFormat_StrideOf(int32_t format);

// Declaration, as the format built-ins drive it. Each returns false when
// refused; the refusal text is in *error.
enum class FormatBuildResult { kOk, kNotStarted, kTooMany, kAlreadyStarted, kIllegalType, kIllegalUsage };
FormatBuildResult VertexFormat_Begin();
FormatBuildResult VertexFormat_Add(int32_t type, int32_t usage);
bool VertexFormat_IsBuilding();
// Gives the format under way its id and enters it; -1 without one.
int32_t VertexFormat_End();
// Frees one format (the batch is flushed first); unknown ids do nothing.
void VertexFormat_Delete(int32_t id);
// Frees every format (shut-down). Ids are not reused afterwards.
void VertexFormat_DeleteAll();
