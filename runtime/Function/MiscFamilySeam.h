// Handlers that the miscellaneous family registers in its place of the
// built-in table but that other modules own: the GIF writer.
//
// Stand-in until that module arrives: no GIF is written. Each handler answers what the absent facility gives (noted beside
// it). A module that lands defines its handlers and takes them out of this
// file.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define MISC_SEAM_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

MISC_SEAM_BUILTIN(F_GifOpen);             // -1: no GIF started
MISC_SEAM_BUILTIN(F_GifAddSurface);       // -1
MISC_SEAM_BUILTIN(F_GifSave);             // -1
MISC_SEAM_BUILTIN(F_GifSaveBuffer);       // -1

#undef MISC_SEAM_BUILTIN
