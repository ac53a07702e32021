#include "runtime/Graphics_API/VertexFormat.h"

#include <cctype>

#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

constexpr int kBucketCount = 128;
constexpr int kMaxElements = 32;

struct FormatNode {
  VertexFormat* format;
  FormatNode* next;
};

FormatNode* buckets[kBucketCount];
VertexFormat* lastFound = nullptr;
int32_t nextFormatNumber = 0;

// The format under way and the write bit its next element takes.
VertexFormat* building = nullptr;
uint32_t buildingMask = 0;

const char* const kSemanticNames[] = {"INVALID",  "POSITION",  "COLOR",   "NORMAL",     "TEXCOORD",
                                      "BLENDWEIGHT", "BLENDINDICES", "PSIZE", "TANGENT", "BINORMAL",
                                      "TESSFACTOR", "POSITIONT", "FOG",     "DEPTH",      "SAMPLE"};

bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

void FreeFormat(VertexFormat* format) {
  MEM_FREE(format->elements);
  MEM_FREE(format->layout);
  delete format;
}

void BuildLayout(VertexFormat* format) {
  format->layout = static_cast<VertexLayoutElement*>(
      MEM_ALLOC(sizeof(VertexLayoutElement) * (format->elementCount > 0 ? format->elementCount : 1), true));
  for (int i = 0; i < format->elementCount; ++i) {
    const VertexFormatElement& element = format->elements[i];
    int sameUsageBefore = 0;
    for (int j = 0; j < i; ++j) sameUsageBefore += format->elements[j].usage == element.usage;
    format->layout[i] = {element.usage, sameUsageBefore, VertexElementType_Format(element.type), element.offset};
  }
}

}  // namespace

int32_t VertexElementType_Size(int32_t type) {
  switch (type) {
    case eType_Float1: return 4;
    case eType_Float2: return 8;
    case eType_Float3: return 12;
    case eType_Float4: return 16;
    case eType_Colour:
    case eType_UByte4: return 4;
    default: return 0;
  }
}

int32_t VertexElementType_Format(int32_t type) {
  switch (type) {
    case eType_Float1: return eElementFormat_R32_Float;
    case eType_Float2: return eElementFormat_R32G32_Float;
    case eType_Float3: return eElementFormat_R32G32B32_Float;
    case eType_Float4: return eElementFormat_R32G32B32A32_Float;
    case eType_Colour: return eElementFormat_R8G8B8A8_UNorm;
    case eType_UByte4: return eElementFormat_R8G8B8A8_UInt;
    default: return eElementFormat_Unknown;
  }
}

const char* VertexUsage_SemanticName(int32_t usage) {
  return usage >= 0 && usage <= eUsage_Sample ? kSemanticNames[usage] : kSemanticNames[0];
}

int32_t VertexUsage_FromSemanticName(const char* name) {
  if (name == nullptr) return eUsage_Texcoord;
  for (int usage = eUsage_Position; usage <= eUsage_Fog; ++usage) {
    if (EqualIgnoringCase(name, kSemanticNames[usage])) return usage;
  }
  return eUsage_Texcoord;
}

VertexFormat* VertexFormat_Lookup(int32_t id) {
  if (lastFound != nullptr && lastFound->id == id) return lastFound;
  for (FormatNode* node = buckets[id & (kBucketCount - 1)]; node != nullptr; node = node->next) {
    if (node->format->id == id) return lastFound = node->format;
  }
  return nullptr;
}

int32_t VertexFormat_StrideOf(int32_t format) {
  if (!IsUserVertexFormat(format)) return format;
  const VertexFormat* found = VertexFormat_Lookup(format);
  if (found != nullptr) return found->stride;
  DebugConsole->Output("Invalid vertex format: 0x%x\n", unsigned(format));
  return 0;
}

FormatBuildResult VertexFormat_Begin() {
  if (building != nullptr) return FormatBuildResult::kAlreadyStarted;
  building = new VertexFormat();
  buildingMask = 1;
  return FormatBuildResult::kOk;
}

bool VertexFormat_IsBuilding() { return building != nullptr; }

FormatBuildResult VertexFormat_Add(int32_t type, int32_t usage) {
  if (building == nullptr) return FormatBuildResult::kNotStarted;
  if (buildingMask == 0 || building->elementCount >= kMaxElements) return FormatBuildResult::kTooMany;
  if (type < eType_Float1 || type > eType_UByte4) return FormatBuildResult::kIllegalType;
  if (usage < eUsage_Position || usage > eUsage_Sample) return FormatBuildResult::kIllegalUsage;
  // Blend weights and indices are carried as texture coordinates.
  if (usage == eUsage_BlendWeight || usage == eUsage_BlendIndices) usage = eUsage_Texcoord;
  const int n = building->elementCount;
  building->elements = static_cast<VertexFormatElement*>(
      MEM_REALLOC(building->elements, sizeof(VertexFormatElement) * (n + 1)));
  building->elements[n] = {building->stride, type, usage, buildingMask};
  building->elementCount = n + 1;
  building->stride += VertexElementType_Size(type);
  building->allBits |= buildingMask;
  building->usageMask |= 1u << usage;
  buildingMask <<= 1;
  return FormatBuildResult::kOk;
}

int32_t VertexFormat_End() {
  if (building == nullptr) return -1;
  VertexFormat* format = building;
  building = nullptr;
  format->id = kVertexFormatIdBit | nextFormatNumber++;
  BuildLayout(format);
  FormatNode*& head = buckets[format->id & (kBucketCount - 1)];
  head = new FormatNode{format, head};
  return format->id;
}

void VertexFormat_Delete(int32_t id) {
  for (FormatNode** link = &buckets[id & (kBucketCount - 1)]; *link != nullptr; link = &(*link)->next) {
    FormatNode* node = *link;
    if (node->format->id != id) continue;
    Batch_Flush();
    if (lastFound == node->format) lastFound = nullptr;
    *link = node->next;
    FreeFormat(node->format);
    delete node;
    return;
  }
}

void VertexFormat_DeleteAll() {
  Batch_Flush();
  for (FormatNode*& head : buckets) {
    while (head != nullptr) {
      FormatNode* node = head;
      head = node->next;
      FreeFormat(node->format);
      delete node;
    }
  }
  lastFound = nullptr;
  if (building != nullptr) FreeFormat(building);
  building = nullptr;
}
