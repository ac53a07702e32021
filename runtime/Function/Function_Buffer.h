// The buffer built-ins: scripts create, read, write, copy, hash, encode,
// compress, save and load data buffers by index. An index that names no
// buffer is the fatal "Illegal Buffer Index %d" unless a built-in says
// otherwise.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define BUFFER_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

// Function_Buffer.cpp
BUFFER_BUILTIN(F_BufferCreate);
BUFFER_BUILTIN(F_BufferDelete);
BUFFER_BUILTIN(F_BufferWrite);
BUFFER_BUILTIN(F_BufferRead);
BUFFER_BUILTIN(F_BufferPoke);
BUFFER_BUILTIN(F_BufferPeek);
BUFFER_BUILTIN(F_BufferSeek);
BUFFER_BUILTIN(F_BufferSave);
BUFFER_BUILTIN(F_BufferSaveExt);
BUFFER_BUILTIN(F_BufferLoad);
BUFFER_BUILTIN(F_BufferLoadExt);
BUFFER_BUILTIN(F_BufferLoadPartial);
BUFFER_BUILTIN(F_BufferCopy);
BUFFER_BUILTIN(F_BufferExists);
BUFFER_BUILTIN(F_BufferGetType);
BUFFER_BUILTIN(F_BufferGetAlignment);
BUFFER_BUILTIN(F_BufferFill);
BUFFER_BUILTIN(F_BufferGetSize);
BUFFER_BUILTIN(F_BufferTell);
BUFFER_BUILTIN(F_BufferResize);
BUFFER_BUILTIN(F_BufferMd5);
BUFFER_BUILTIN(F_BufferSha1);
BUFFER_BUILTIN(F_BufferBase64Encode);
BUFFER_BUILTIN(F_BufferBase64Decode);
BUFFER_BUILTIN(F_BufferBase64DecodeExt);
BUFFER_BUILTIN(F_BufferSizeof);
BUFFER_BUILTIN(F_BufferGetAddress);
BUFFER_BUILTIN(F_BufferCompress);
BUFFER_BUILTIN(F_BufferDecompress);

// Function_BufferAsync.cpp
BUFFER_BUILTIN(F_BufferSaveAsync);
BUFFER_BUILTIN(F_BufferLoadAsync);
BUFFER_BUILTIN(F_BufferAsyncGroupBegin);
BUFFER_BUILTIN(F_BufferAsyncGroupEnd);
BUFFER_BUILTIN(F_BufferAsyncGroupOption);

// Function_BufferGraphics.cpp
BUFFER_BUILTIN(F_BufferGetSurface);
BUFFER_BUILTIN(F_BufferSetSurface);
BUFFER_BUILTIN(F_BufferCreateFromVertexBuffer);
BUFFER_BUILTIN(F_BufferCreateFromVertexBufferExt);
BUFFER_BUILTIN(F_BufferCopyFromVertexBuffer);

#undef BUFFER_BUILTIN

// The buffer named by argument i; null after "Illegal Buffer Index %d".
class IBuffer;
IBuffer* BufferArgument(ScriptValue* args, int i);
