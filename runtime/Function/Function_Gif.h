// The GIF built-ins: gif_open, gif_add_surface, gif_save and
// gif_save_buffer (registered by the miscellaneous family).
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define GIF_BUILTIN_DECLARATION(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

GIF_BUILTIN_DECLARATION(F_GifOpen);
GIF_BUILTIN_DECLARATION(F_GifAddSurface);
GIF_BUILTIN_DECLARATION(F_GifSave);
GIF_BUILTIN_DECLARATION(F_GifSaveBuffer);

#undef GIF_BUILTIN_DECLARATION
