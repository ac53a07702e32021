// Buffer built-ins that move bytes between buffers and the graphics side:
// surface pixels, and the CPU bytes of user vertex buffers.
#include <algorithm>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Buffer.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/VertexBufferSeam.h"
#include "runtime/Support/Error.h"

namespace {

// The buffer and the surface of a surface copy; false after the fatal
// report of either.
bool SurfaceCopyArguments(ScriptValue* args, IBuffer** buffer, int* surface) {
  *buffer = BufferArgument(args, 0);
  if (*buffer == nullptr) return false;
  *surface = KVGI32(args, 1);
  if (!Surface_Exists(*surface)) {
    ReportScriptError("surface does not exist %d", *surface);
    return false;
  }
  return true;
}

// A vertex buffer that can give its bytes: exists, not frozen, not empty.
// The texts differ per built-in only in their wording, so each passes its
// own.
struct VertexSourceTexts {
  const char* missing;
  const char* frozen;
  const char* empty;
};

VertexBufferRecord* UsableVertexBuffer(int index, const VertexSourceTexts& texts) {
  VertexBufferRecord* record = VertexBuffer_Get(index);
  const char* refusal = nullptr;
  if (record == nullptr) {
    refusal = texts.missing;
  } else if (record->frozen) {
    refusal = texts.frozen;
  } else if (record->vertexCount <= 0 || record->formatId == -1 || record->bytes == nullptr) {
    refusal = texts.empty;
  }
  if (refusal == nullptr) return record;
  ReportRuntimeError(refusal, false);
  return nullptr;
}

// A new buffer holding `count` vertices from `first` on; -1 when it cannot
// be made (reported with `failure`).
int32_t BufferFromVertices(const VertexBufferRecord& record, const VertexFormat& format, int32_t kind,
                           int32_t alignment, int64_t first, int64_t count, const char* failure) {
  const int64_t length = int64_t(format.stride) * count;
  const int32_t index = (format.stride > 0 && length <= kBufferMaxSize)
                            ? CreateBuffer(int32_t(length), kind, alignment)
                            : -1;
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    ReportRuntimeError(failure, false);
    return -1;
  }
  // Vertex bytes keep their layout: this platform needs no byte-order swap.
  const int64_t total = int64_t(format.stride) * record.vertexCount;
  IBuffer_CopyRange(buffer, record.bytes, total, first * format.stride, length, 0, false, false, false);
  return index;
}

}  // namespace

void F_BufferGetSurface(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer;
  int surface;
  if (SurfaceCopyArguments(args, &buffer, &surface))
    buffer->GetSurface(surface, KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
}

void F_BufferSetSurface(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer;
  int surface;
  if (SurfaceCopyArguments(args, &buffer, &surface)) buffer->SetSurface(surface, KVGI32(args, 3), KVGI32(args, 4));
}

void F_BufferCreateFromVertexBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  VertexBufferRecord* record = UsableVertexBuffer(
      KVGI32(args, 0), {"buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist.",
                        "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.",
                        "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."});
  if (record == nullptr) return;
  const int32_t alignment = KVGI32(args, 2);
  if (alignment < 1 || alignment > 1024) {
    ReportRuntimeError("buffer_create_from_vertex_buffer: Illegal alignment size", false);
    return;
  }
  const VertexFormat* format = VertexFormat_Find(record->formatId);
  if (format == nullptr) return;
  AssignValueReal(result, BufferFromVertices(*record, *format, KVGI32(args, 1), alignment, 0, record->vertexCount,
                                             "buffer_create_from_vertex_buffer: Error occurred created buffer"));
}

void F_BufferCreateFromVertexBufferExt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  VertexBufferRecord* record = UsableVertexBuffer(
      KVGI32(args, 0), {"buffer_create_from_vertex_buffer_ext: Specified vertex buffer doesn't exist.",
                        "buffer_create_from_vertex_buffer_ext: Can't create buffer from frozen vertex buffer.",
                        "buffer_create_from_vertex_buffer_ext: Can't create buffer from empty vertex buffer."});
  if (record == nullptr) return;
  const int32_t alignment = KVGI32(args, 2);
  const int32_t first = KVGI32(args, 3);
  int32_t count = KVGI32(args, 4);
  const char* refusal = nullptr;
  const VertexFormat* format = nullptr;
  if (alignment < 1 || alignment > 1024) {
    refusal = "buffer_create_from_vertex_buffer_ext: Illegal alignment size";
  } else if (count <= 0) {
    refusal = "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid.";
  } else if (first < 0 || first >= record->vertexCount) {
    refusal = "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range.";
  } else if ((format = VertexFormat_Find(record->formatId)) == nullptr) {
    refusal = "buffer_create_from_vertex_buffer_ext: vertex format is invalid.";
  }
  if (refusal != nullptr) {
    ReportRuntimeError(refusal, false);
    return;
  }
  count = std::min(count, record->vertexCount - first);
  AssignValueReal(result, BufferFromVertices(*record, *format, KVGI32(args, 1), alignment, first, count,
                                             "buffer_create_from_vertex_buffer_ext: Error occurred created buffer"));
}

void F_BufferCopyFromVertexBuffer(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  VertexBufferRecord* record = UsableVertexBuffer(
      KVGI32(args, 0), {"buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index",
                        "buffer_copy_from_vertex_buffer: Can't copy from frozen vertex buffer.",
                        "buffer_copy_from_vertex_buffer: Can't copy from empty vertex buffer."});
  if (record == nullptr) return;
  const int32_t first = KVGI32(args, 1);
  int32_t count = KVGI32(args, 2);
  const VertexFormat* format = nullptr;
  IBuffer* destination = nullptr;
  const char* refusal = nullptr;
  if (count <= 0) {
    refusal = "buffer_copy_from_vertex_buffer: Specified number of verts invalid.";
  } else if (first < 0 || first >= record->vertexCount) {
    refusal = "buffer_copy_from_vertex_buffer: Specified start vertex out of range.";
  } else if ((format = VertexFormat_Find(record->formatId)) == nullptr) {
    refusal = "buffer_copy_from_vertex_buffer: vertex format is invalid.";
  } else if ((destination = GetBufferByIndex(KVGI32(args, 3))) == nullptr) {
    refusal = "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index";
  }
  if (refusal != nullptr) {
    ReportRuntimeError(refusal, false);
    return;
  }
  count = std::min(count, record->vertexCount - first);
  const int64_t stride = format->stride;
  IBuffer_CopyRange(destination, record->bytes, stride * record->vertexCount, stride * first, stride * count,
                    KVGI32(args, 4), destination->kind == eBuffer_Grow || destination->size == 0,
                    destination->kind == eBuffer_Wrap, false);
}
