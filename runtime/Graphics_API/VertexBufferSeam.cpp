#include "runtime/Graphics_API/VertexBufferSeam.h"

namespace {
VertexBufferAccess* installed = nullptr;
}

void SetVertexBufferAccess(VertexBufferAccess* access) { installed = access; }

VertexBufferRecord* VertexBuffer_Get(int index) {
  return installed != nullptr ? installed->Get(index) : nullptr;
}

VertexFormat* VertexFormat_Find(int formatId) {
  return installed != nullptr ? installed->FindFormat(formatId) : nullptr;
}
