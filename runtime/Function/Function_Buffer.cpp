#include "runtime/Function/Function_Buffer.h"

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

IBuffer* BufferArgument(ScriptValue* args, int i) {
  const int32_t index = KVGI32(args, i);
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) ReportScriptError("Illegal Buffer Index %d", index);
  return buffer;
}

namespace {

// The buffer an argument names when it is a number, a text or a bool;
// null without a report of its own for other kinds and free indices.
IBuffer* QuietBufferArgument(ScriptValue* args, int i) {
  switch (args[i].Kind()) {
    case KIND_REAL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_STRING: return GetBufferByIndex(KVGI32(args, i));
    default: return nullptr;
  }
}

// A buffer made outside the table (load, decode) joins it on success and
// is deleted on failure.
void ReturnNewBuffer(ScriptValue& result, IBuffer* buffer, bool made) {
  if (!made) {
    delete buffer;
    return;
  }
  AssignValueReal(result, AddBufferToTable(buffer));
}

// The script sees no result from the savers; a write that failed is still
// said on the console rather than passing for done.
void SaveRange(IBuffer* buffer, const char* builtin, const char* name, int32_t offset, int32_t count) {
  if (!buffer->SaveToFile(name, offset, count))
    DebugConsole->Output("%s: unable to write '%s'\n", builtin, name);
}

}  // namespace

void F_BufferCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  const int32_t size = KVGI32(args, 0);
  const int32_t kind = KVGI32(args, 1);
  const int32_t alignment = KVGI32(args, 2);
  if (size < 0 || size > kBufferMaxSize) {
    ReportScriptError("buffer_create: Illegal size %d", size);
    return;
  }
  if (alignment < 1 || alignment > 1024) {
    ReportScriptError("buffer_create: Illegal alignment size %d", alignment);
    return;
  }
  AssignValueReal(result, CreateBuffer(size, kind, alignment));
}

void F_BufferDelete(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) return;
  if (buffer->useCount > 0) {
    ReportScriptError("Cannot delete buffer, it's in use by %d others", buffer->useCount);
    return;
  }
  Buffer_Free(index);
}

void F_BufferWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer == nullptr) return;
  AssignValueReal(result, buffer->Write(KVGI32(args, 1), args[2]));
}

void F_BufferRead(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer == nullptr) return;
  const int status = buffer->Read(KVGI32(args, 1), result);
  if (status != kBufferOk && result.Kind() == KIND_REAL && result.real == kBufferReadOutside) {
    ReportScriptError("Attempting to read from outside the buffer, returning 0");
    AssignValueReal(result, 0.0);
  }
}

void F_BufferPoke(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->Poke(KVGI32(args, 1), KVGI32(args, 2), args[3]);
}

void F_BufferPeek(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->Peek(KVGI32(args, 1), KVGI32(args, 2), result);
}

void F_BufferSeek(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) AssignValueReal(result, buffer->Seek(KVGI32(args, 1), KVGI32(args, 2)));
}

void F_BufferTell(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) AssignValueReal(result, buffer->position);
}

void F_BufferFill(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->Fill(KVGI32(args, 1), KVGI32(args, 4), KVGI32(args, 2), args[3], -1, true);
}

void F_BufferSizeof(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, BufferTypeSize(KVGI32(args, 0)));
}

void F_BufferGetSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) AssignValueReal(result, buffer->size);
}

void F_BufferGetType(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = QuietBufferArgument(args, 0);
  AssignValueReal(result, buffer != nullptr ? buffer->kind : -1);
}

void F_BufferGetAlignment(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = QuietBufferArgument(args, 0);
  AssignValueReal(result, buffer != nullptr ? buffer->alignment : -1);
}

void F_BufferExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueBool(result, QuietBufferArgument(args, 0) != nullptr);
}

void F_BufferGetAddress(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) {
    FreeValue(result);
    result = MakePointerValue(buffer->data);
  }
}

void F_BufferResize(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer == nullptr) return;
  const int32_t newSize = KVGI32(args, 1);
  if (newSize >= 0) buffer->Resize(newSize);
}

void F_BufferCopy(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  const int32_t sourceIndex = KVGI32(args, 0);
  const int32_t destinationIndex = KVGI32(args, 3);
  IBuffer* source = GetBufferByIndex(sourceIndex);
  if (source == nullptr) {
    ReportScriptError("Illegal Source Buffer Index %d", sourceIndex);
    return;
  }
  IBuffer* destination = GetBufferByIndex(destinationIndex);
  if (destination == nullptr) {
    ReportScriptError("Illegal Destination Buffer Index %d", destinationIndex);
    return;
  }
  if (source == destination) {
    ReportScriptError("Source and Destination buffers can't be the same");
    return;
  }
  source->CopyTo(KVGI32(args, 1), KVGI32(args, 2), destination, KVGI32(args, 4));
}

void F_BufferSave(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) SaveRange(buffer, "buffer_save", KVGS(args, 1), 0, -1);
}

void F_BufferSaveExt(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) SaveRange(buffer, "buffer_save_ext", KVGS(args, 1), KVGI32(args, 2), KVGI32(args, 3));
}

void F_BufferLoad(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  const char* name = KVGS(args, 0);
  IBuffer* buffer = NewEmptyBuffer();
  const bool loaded = buffer->LoadFromFile(name, 0, -1, 0);
  if (!loaded) DebugConsole->Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n", name);
  ReturnNewBuffer(result, buffer, loaded);
}

void F_BufferLoadExt(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->LoadFromFile(KVGS(args, 1), 0, -1, KVGI32(args, 2));
}

void F_BufferLoadPartial(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->LoadFromFile(KVGS(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
}

void F_BufferMd5(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->Md5(result, KVGI32(args, 1), KVGI32(args, 2));
}

void F_BufferSha1(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->Sha1(result, KVGI32(args, 1), KVGI32(args, 2));
}

void F_BufferBase64Encode(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->ToBase64(result, KVGI32(args, 1), KVGI32(args, 2));
}

void F_BufferBase64Decode(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = NewEmptyBuffer();
  ReturnNewBuffer(result, buffer, buffer->FromBase64(KVGS(args, 0), 0, -1));
}

void F_BufferBase64DecodeExt(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  IBuffer* buffer = BufferArgument(args, 0);
  if (buffer != nullptr) buffer->FromBase64(KVGS(args, 1), KVGI32(args, 2), -1);
}

namespace {

// A new fixed buffer around a block that compression made; -1 for none.
void ReturnPackedBuffer(ScriptValue& result, uint8_t* block, int32_t length) {
  if (block == nullptr || length <= 0) {
    MEM_FREE(block);
    return;
  }
  AssignValueReal(result, CreateBufferFromMemory(block, length, true));
}

}  // namespace

void F_BufferCompress(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = GetBufferByIndex(KVGI32(args, 0));
  if (buffer == nullptr) {
    ReportRuntimeError("Error in buffer_compress(): Illegal Buffer Index", false);
    return;
  }
  int32_t length = 0;
  uint8_t* block = buffer->Compress(KVGI32(args, 1), KVGI32(args, 2), &length);
  ReturnPackedBuffer(result, block, length);
}

void F_BufferDecompress(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  IBuffer* buffer = GetBufferByIndex(KVGI32(args, 0));
  if (buffer == nullptr) {
    ReportRuntimeError("Error in buffer_decompress(): Illegal Buffer Index", false);
    return;
  }
  int32_t length = 0;
  uint8_t* block = buffer->Decompress(&length);
  ReturnPackedBuffer(result, block, length);
}

void RegisterBufferFunctions() {
  BufferTable_CreateLock();
  AddBuiltinFunction("buffer_create", F_BufferCreate, 3, 0);
  AddBuiltinFunction("buffer_delete", F_BufferDelete, 1, 0);
  AddBuiltinFunction("buffer_write", F_BufferWrite, 3, 0);
  AddBuiltinFunction("buffer_read", F_BufferRead, 2, 0);
  AddBuiltinFunction("buffer_poke", F_BufferPoke, 4, 0);
  AddBuiltinFunction("buffer_peek", F_BufferPeek, 3, 0);
  AddBuiltinFunction("buffer_seek", F_BufferSeek, 3, 0);
  AddBuiltinFunction("buffer_save", F_BufferSave, 2, 0);
  AddBuiltinFunction("buffer_save_ext", F_BufferSaveExt, 4, 0);
  AddBuiltinFunction("buffer_load", F_BufferLoad, 1, 0);
  AddBuiltinFunction("buffer_load_ext", F_BufferLoadExt, 3, 0);
  AddBuiltinFunction("buffer_load_partial", F_BufferLoadPartial, 5, 0);
  AddBuiltinFunction("buffer_save_async", F_BufferSaveAsync, 4, 0);
  AddBuiltinFunction("buffer_load_async", F_BufferLoadAsync, 4, 0);
  AddBuiltinFunction("buffer_async_group_begin", F_BufferAsyncGroupBegin, 1, 0);
  AddBuiltinFunction("buffer_async_group_end", F_BufferAsyncGroupEnd, 0, 0);
  AddBuiltinFunction("buffer_async_group_option", F_BufferAsyncGroupOption, 2, 0);
  AddBuiltinFunction("buffer_copy", F_BufferCopy, 5, 0);
  AddBuiltinFunction("buffer_exists", F_BufferExists, 1, 0);
  AddBuiltinFunction("buffer_get_type", F_BufferGetType, 1, 0);
  AddBuiltinFunction("buffer_get_alignment", F_BufferGetAlignment, 1, 0);
  AddBuiltinFunction("buffer_fill", F_BufferFill, 5, 0);
  AddBuiltinFunction("buffer_get_size", F_BufferGetSize, 1, 0);
  AddBuiltinFunction("buffer_tell", F_BufferTell, 1, 0);
  AddBuiltinFunction("buffer_resize", F_BufferResize, 2, 0);
  AddBuiltinFunction("buffer_md5", F_BufferMd5, 3, 0);
  AddBuiltinFunction("buffer_sha1", F_BufferSha1, 3, 0);
  AddBuiltinFunction("buffer_base64_encode", F_BufferBase64Encode, 3, 0);
  AddBuiltinFunction("buffer_base64_decode", F_BufferBase64Decode, 1, 0);
  AddBuiltinFunction("buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3, 0);
  AddBuiltinFunction("buffer_sizeof", F_BufferSizeof, 1, 0);
  AddBuiltinFunction("buffer_get_address", F_BufferGetAddress, 1, 0);
  AddBuiltinFunction("buffer_get_surface", F_BufferGetSurface, 5, 0);
  AddBuiltinFunction("buffer_set_surface", F_BufferSetSurface, 5, 0);
  AddBuiltinFunction("buffer_create_from_vertex_buffer", F_BufferCreateFromVertexBuffer, 3, 0);
  AddBuiltinFunction("buffer_create_from_vertex_buffer_ext", F_BufferCreateFromVertexBufferExt, 5, 0);
  AddBuiltinFunction("buffer_copy_from_vertex_buffer", F_BufferCopyFromVertexBuffer, 5, 0);
  AddBuiltinFunction("buffer_compress", F_BufferCompress, 3, 0);
  AddBuiltinFunction("buffer_decompress", F_BufferDecompress, 1, 0);
}
