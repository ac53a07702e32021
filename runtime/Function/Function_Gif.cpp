#include "runtime/Function/Function_Gif.h"

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Graphics/GifWriter.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

void F_GifOpen(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  if (argc < 2) return ReportRuntimeError("gif_open: must specify dimensions for gif", false);
  const bool hasBackground = argc >= 3;
  const uint32_t background = hasBackground ? uint32_t(KVGI32(args, 2)) : 0;
  AssignValueReal(result, Gif_Open(KVGI32(args, 0), KVGI32(args, 1), hasBackground, background));
}

void F_GifAddSurface(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  const int32_t slot = KVGI32(args, 0), surface = KVGI32(args, 1);
  if (!Gif_IsOpen(slot) || !Surface_Exists(surface)) return;
  const int32_t x = argc >= 5 ? KVGI32(args, 3) : 0, y = argc >= 5 ? KVGI32(args, 4) : 0;
  const bool quantised = argc >= 6 ? KVGI32(args, 5) != 0 : true;
  const int32_t width = Surface_GetWidth(surface), height = Surface_GetHeight(surface);
  uint8_t* pixels = Surface_ReadPixels(surface, 0, 0, width, height);
  if (pixels == nullptr) return;
  AssignValueReal(result, Gif_AddFrame(slot, reinterpret_cast<const uint32_t*>(pixels), width, height,
                                       KVGI32(args, 2), x, y, quantised));
  MEM_FREE(pixels);
}

void F_GifSave(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  const int32_t buffer = Gif_Finish(KVGI32(args, 0));
  if (buffer < 0) return;
  if (IBuffer* b = GetBufferByIndex(buffer)) b->SaveToFile(KVGS(args, 1), 0, -1);
  Buffer_Free(buffer);
  AssignValueReal(result, 0.0);
}

void F_GifSaveBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Gif_Finish(KVGI32(args, 0)));
}
