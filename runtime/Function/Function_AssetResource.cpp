// Background, font and sound resource queries, and the sprite fonts the
// game makes and replaces at run time.
#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Font/Font_Class.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Option/Options.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"

namespace {

#define ASSET_BUILTIN(name) RESOURCE_BUILTIN(name)

template <typename Read>
void AnswerBackground(ScriptValue& result, ScriptValue* args, Read&& read) {
  AnswerResourceField(result, KVGI32(args, 0), Background_FromIndex, read, -1.0);
}
template <typename Read>
void AnswerFont(ScriptValue& result, ScriptValue* args, Read&& read, double missing) {
  AnswerResourceField(result, KVGI32(args, 0), Font_FromIndex, read, missing);
}

ASSET_BUILTIN(F_BackgroundExists) { AnswerReal(result, Background_Exists(KVGI32(args, 0)) ? 1 : 0); }
ASSET_BUILTIN(F_BackgroundGetName) { AssignValueString(result, Background_GetName(KVGI32(args, 0))); }
ASSET_BUILTIN(F_BackgroundGetWidth) { AnswerBackground(result, args, [](const CBackground& b) { return b.GetWidth(); }); }
ASSET_BUILTIN(F_BackgroundGetHeight) {
  AnswerBackground(result, args, [](const CBackground& b) { return b.GetHeight(); });
}
ASSET_BUILTIN(F_BackgroundGetTransparent) {
  AnswerBackground(result, args, [](const CBackground& b) { return b.GetTransparent() ? 1 : 0; });
}
ASSET_BUILTIN(F_BackgroundGetSmooth) {
  AnswerBackground(result, args, [](const CBackground& b) { return b.GetSmooth() ? 1 : 0; });
}
ASSET_BUILTIN(F_BackgroundGetPreload) {
  AnswerBackground(result, args, [](const CBackground& b) { return b.GetPreload() ? 1 : 0; });
}

ASSET_BUILTIN(F_FontExists) { AnswerReal(result, Font_Exists(KVGI32(args, 0)) ? 1 : 0); }
ASSET_BUILTIN(F_FontGetName) { AssignValueString(result, Font_GetName(KVGI32(args, 0))); }
ASSET_BUILTIN(F_FontGetFontName) {
  const CFontTS* font = Font_FromIndex(KVGI32(args, 0));
  AssignValueString(result, font != nullptr ? font->DisplayName().c_str() : "");
}
ASSET_BUILTIN(F_FontGetSize) { AnswerFont(result, args, [](const CFontTS& f) { return f.Size(); }, 0.0); }
ASSET_BUILTIN(F_FontGetBold) { AnswerFont(result, args, [](const CFontTS& f) { return f.Bold() ? 1 : 0; }, 0.0); }
ASSET_BUILTIN(F_FontGetItalic) { AnswerFont(result, args, [](const CFontTS& f) { return f.Italic() ? 1 : 0; }, 0.0); }
ASSET_BUILTIN(F_FontGetFirst) { AnswerFont(result, args, [](const CFontTS& f) { return f.First(); }, -1.0); }
ASSET_BUILTIN(F_FontGetLast) { AnswerFont(result, args, [](const CFontTS& f) { return f.Last(); }, -1.0); }

// font_add_sprite and its string-map form: the sprite must exist.
template <typename Add>
void AddSpriteFont(ScriptValue& result, ScriptValue* args, Add&& add) {
  const int32_t sprite = KVGI32(args, 0);
  if (!Sprite_Exists(sprite)) {
    ReportRuntimeError("Trying to create font from non-existing sprite.", false);
    AnswerReal(result, -1);
    return;
  }
  AnswerReal(result, add(sprite));
}
ASSET_BUILTIN(F_FontAddSprite) {
  AddSpriteFont(result, args, [args](int32_t s) { return Font_AddSprite(s, KVGI32(args, 1), KVGB(args, 2), KVGI32(args, 3)); });
}
ASSET_BUILTIN(F_FontAddSpriteExt) {
  AddSpriteFont(result, args,
                [args](int32_t s) { return Font_AddSpriteExt(s, KVGS(args, 1), KVGB(args, 2), KVGI32(args, 3)); });
}

// font_replace_sprite and its string-map form: a missing font is reported
// and the replacement still tried; a missing sprite ends it with 0.
template <typename Replace>
void ReplaceSpriteFont(ScriptValue& result, ScriptValue* args, Replace&& replace) {
  const int32_t font = KVGI32(args, 0), sprite = KVGI32(args, 1);
  if (!Font_Exists(font)) ReportRuntimeError("Trying to replace non-existing font.", false);
  if (!Sprite_Exists(sprite)) {
    ReportRuntimeError("Trying to replace font from non-existing sprite.", false);
    AnswerReal(result, 0);
    return;
  }
  AnswerReal(result, replace(font, sprite) ? 1 : 0);
}
ASSET_BUILTIN(F_FontReplaceSprite) {
  ReplaceSpriteFont(result, args, [args](int32_t f, int32_t s) {
    return Font_ReplaceSprite(f, s, KVGI32(args, 2), KVGB(args, 3), KVGI32(args, 4));
  });
}
ASSET_BUILTIN(F_FontReplaceSpriteExt) {
  ReplaceSpriteFont(result, args, [args](int32_t f, int32_t s) {
    return Font_ReplaceSpriteExt(f, s, KVGS(args, 2), KVGB(args, 3), KVGI32(args, 4));
  });
}
ASSET_BUILTIN(F_FontDelete) {
  const int32_t font = KVGI32(args, 0);
  AnswerIfExists(result, Font_Exists(font), "Trying to delete non-existing font.", 0,
                 [&] { return Font_Delete(font) ? 1 : 0; });
}

ASSET_BUILTIN(F_SoundExists) {
  const int32_t sound = KVGI32(args, 0);
  AnswerReal(result, (GameOptions.useAudioEngine ? Audio_Exists(sound) : Sound_Exists(sound)) ? 1 : 0);
}
ASSET_BUILTIN(F_SoundGetName) {
  const int32_t sound = KVGI32(args, 0);
  AssignValueString(result, GameOptions.useAudioEngine ? Audio_GetName(sound) : Sound_GetName(sound));
}

constexpr ResourceBuiltinEntry kEntries[] = {
    {"background_name", F_BackgroundGetName, 1},
    {"background_exists", F_BackgroundExists, 1},
    {"background_get_name", F_BackgroundGetName, 1},
    {"tileset_get_name", F_BackgroundGetName, 1},
    {"background_get_width", F_BackgroundGetWidth, 1},
    {"background_get_height", F_BackgroundGetHeight, 1},
    {"background_get_transparent", F_BackgroundGetTransparent, 1},
    {"background_get_smooth", F_BackgroundGetSmooth, 1},
    {"background_get_preload", F_BackgroundGetPreload, 1},
    {"font_name", F_FontGetName, 1},
    {"font_exists", F_FontExists, 1},
    {"font_get_name", F_FontGetName, 1},
    {"font_get_fontname", F_FontGetFontName, 1},
    {"font_get_size", F_FontGetSize, 1},
    {"font_get_bold", F_FontGetBold, 1},
    {"font_get_italic", F_FontGetItalic, 1},
    {"font_get_first", F_FontGetFirst, 1},
    {"font_get_last", F_FontGetLast, 1},
    {"font_add_sprite", F_FontAddSprite, 4},
    {"font_add_sprite_ext", F_FontAddSpriteExt, 4},
    {"font_replace_sprite", F_FontReplaceSprite, 5},
    {"font_replace_sprite_ext", F_FontReplaceSpriteExt, 5},
    {"font_delete", F_FontDelete, 1},
    {"sound_name", F_SoundGetName, 1},
    {"sound_exists", F_SoundExists, 1},
    {"sound_get_name", F_SoundGetName, 1},
};

}  // namespace

void RegisterAssetResourceFunctions() {
  for (const ResourceBuiltinEntry& e : kEntries) {
    int index = -1;
    // A family that landed earlier keeps its own registration of a name.
    if (!FindFunctionIndex(e.name, &index)) AddBuiltinFunction(e.name, e.handler, e.argc, 1);
  }
}
