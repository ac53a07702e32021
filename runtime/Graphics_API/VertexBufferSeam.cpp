#include "runtime/Graphics_API/VertexBufferSeam.h"

#include "runtime/Graphics_API/VertexBuffer.h"

namespace {
VertexBufferAccess* installed = nullptr;
}

void SetVertexBufferAccess(VertexBufferAccess* access) { installed = access; }

VertexBufferRecord* VertexBuffer_Get(int index) {
  return installed != nullptr ? installed->Get(index) : VertexBuffer_FromIndex(index);
}

VertexFormat* VertexFormat_Find(int formatId) {
  return installed != nullptr ? installed->FindFormat(formatId) : VertexFormat_Lookup(formatId);
}
