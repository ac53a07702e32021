// The background, font and sound built-ins that make, replace, copy, save
// and delete resources while the game runs.
#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Font/Font_Class.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/PixelCapture.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Option/Options.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

int32_t fontDynamicTextureSize = 1024;

// ---------------------------------------------------------------------------
// Backgrounds

RESOURCE_BUILTIN(F_BackgroundAdd) {
  AnswerReal(result, AddBackgroundFromFile(KVGS(args, 0), KVGB(args, 1), KVGB(args, 2), true));
}

RESOURCE_BUILTIN(F_BackgroundCreateColour) {
  const int32_t index = Background_AddNew();
  Background_FromIndex(index)->CreateColour(KVGI32(args, 0), KVGI32(args, 1), uint32_t(KVGI32(args, 2)), true);
  AnswerReal(result, index);
}

RESOURCE_BUILTIN(F_BackgroundCreateGradient) {
  const int32_t index = Background_AddNew();
  Background_FromIndex(index)->CreateGradient(KVGI32(args, 0), KVGI32(args, 1), uint32_t(KVGI32(args, 2)),
                                              uint32_t(KVGI32(args, 3)), KVGI32(args, 4), true);
  AnswerReal(result, index);
}

// The screen and surface forms: a new background whose index is the result
// even when nothing could be read (it then stays empty).
void CreateFromCapture(ScriptValue& result, const CapturedPixels& captured, bool removeBack, bool smooth,
                       bool preload) {
  const int32_t index = Background_AddNew();
  AnswerReal(result, index);
  if (std::unique_ptr<TBitmap> bitmap = captured.Bitmap()) {
    Background_FromIndex(index)->CreateFromBitmap(bitmap.get(), removeBack, smooth, preload, !removeBack);
  }
}

// The screen form reads its two switches as integers above 0 (0.7 is off),
// the surface form as flags (0.7 is on).
RESOURCE_BUILTIN(F_BackgroundCreateFromScreen) {
  CapturedPixels captured;
  CapturedPixels::FromScreen(captured, KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3));
  CreateFromCapture(result, captured, KVGI32(args, 4) > 0, KVGI32(args, 5) > 0, false);
}

RESOURCE_BUILTIN(F_BackgroundCreateFromSurface) {
  CapturedPixels captured;
  CapturedPixels::FromSurface(captured, KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3),
                              KVGI32(args, 4));
  CreateFromCapture(result, captured, KVGB(args, 5), KVGB(args, 6), true);
}

RESOURCE_BUILTIN(F_BackgroundReplace) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Background_Exists(index), "Trying to replace non-existing background.", 0, [&] {
    return ReplaceBackgroundFromFile(index, KVGS(args, 1), KVGB(args, 2), KVGB(args, 3), true) ? 1 : 0;
  });
}

RESOURCE_BUILTIN(F_BackgroundDuplicate) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Background_Exists(index), "Trying to duplicate non-existing background.", -1,
                 [&] { return Background_Duplicate(index); });
}

RESOURCE_BUILTIN(F_BackgroundAssign) {
  if (!Background_Assign(KVGI32(args, 0), KVGI32(args, 1))) ReportRuntimeError("Error assigning a background.", false);
}

RESOURCE_BUILTIN(F_BackgroundDelete) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Background_Exists(index), "Trying to delete non-existing background.", 0,
                 [&] { return Background_Delete(index) ? 1 : 0; });
}

RESOURCE_BUILTIN(F_BackgroundSetAlphaFromBackground) {
  CBackground* background = Background_FromIndex(KVGI32(args, 0));
  const CBackground* alpha = Background_FromIndex(KVGI32(args, 1));
  if (background != nullptr && alpha != nullptr) background->SetAlphaFromBackground(alpha);
}

RESOURCE_BUILTIN(F_BackgroundSave) {
  const CBackground* background = Background_FromIndex(KVGI32(args, 0));
  const char* file = KVGS(args, 1);
  if (background == nullptr || file == nullptr) {
    return ReportRuntimeError("Trying to save non-existing background bitmap.", false);
  }
  const CBitmap32* bitmap = background->GetBitmap();
  if (bitmap == nullptr || !bitmap->IsValid()) {
    return OutputConsole->Output("background_save() failed - no bitmap data available\n");
  }
  write_png_file(file, reinterpret_cast<const uint8_t*>(bitmap->Pixels()), bitmap->GetWidth(), bitmap->GetHeight());
}

RESOURCE_BUILTIN(F_Unsupported) {
  OutputConsole->Output("unsupported function");
  AnswerReal(result, -1);
}

// ---------------------------------------------------------------------------
// Fonts

RESOURCE_BUILTIN(F_FontAdd) {
  AnswerReal(result, Font_AddTrueType(KVGS(args, 0), KVGF(args, 1), KVGB(args, 2), KVGB(args, 3), KVGI32(args, 4),
                                      KVGI32(args, 5)));
}
RESOURCE_BUILTIN(F_FontAddEnableAa) { FontAddAntialias = KVGB(args, 0); }
RESOURCE_BUILTIN(F_FontAddGetEnableAa) { AnswerReal(result, FontAddAntialias ? 1 : 0); }
RESOURCE_BUILTIN(F_FontSetDynamicTextureSize) { fontDynamicTextureSize = KVGI32(args, 0); }
RESOURCE_BUILTIN(F_FontGetDynamicTextureSize) { AnswerReal(result, fontDynamicTextureSize); }

// ---------------------------------------------------------------------------
// Sounds of the older sound layer

RESOURCE_BUILTIN(F_SoundGetKind) {
  const CSound* sound = Sound_FromIndex(KVGI32(args, 0));
  AnswerReal(result, sound != nullptr ? sound->kind : -1);
}

RESOURCE_BUILTIN(F_SoundGetPreload) {
  const CSound* sound = Sound_FromIndex(KVGI32(args, 0));
  AnswerReal(result, sound != nullptr && sound->preload ? 1 : 0);
}

// With the audio engine selected, sounds are audio assets: nothing is added.
RESOURCE_BUILTIN(F_SoundAdd) {
  if (GameOptions.useAudioEngine) return;
  AnswerReal(result, Sound_Add(KVGS(args, 0), KVGI32(args, 1), KVGB(args, 2)));
}

RESOURCE_BUILTIN(F_SoundReplace) {
  const int32_t index = KVGI32(args, 0);
  const bool replaced = Sound_Exists(index) && Sound_Replace(index, KVGS(args, 1), KVGI32(args, 2), KVGB(args, 3));
  AnswerReal(result, replaced ? 1 : 0);
}

RESOURCE_BUILTIN(F_SoundDelete) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Sound_Exists(index), "Trying to delete non-existing sound.", 0,
                 [&] { return Sound_Delete(index) ? 1 : 0; });
}

// The hardware buffer is given up, and made again from the sound's data.
RESOURCE_BUILTIN(F_SoundDiscard) {
  if (CSound* sound = Sound_FromIndex(KVGI32(args, 0))) sound->ReleaseHardwareId();
}
RESOURCE_BUILTIN(F_SoundRestore) {
  if (CSound* sound = Sound_FromIndex(KVGI32(args, 0))) sound->GetHardwareId();
}

constexpr ResourceBuiltinEntry kAssetChangeEntries[] = {
    {"background_create_color", F_BackgroundCreateColour, 3},
    {"background_create_colour", F_BackgroundCreateColour, 3},
    {"background_replace", F_BackgroundReplace, 4},
    {"background_create_from_screen", F_BackgroundCreateFromScreen, 6},
    {"background_create_from_surface", F_BackgroundCreateFromSurface, 7},
    {"background_create_gradient", F_BackgroundCreateGradient, 5},
    {"background_add", F_BackgroundAdd, 3},
    {"background_add_background", F_Unsupported, 1},
    {"background_replace_background", F_Unsupported, 2},
    {"background_delete", F_BackgroundDelete, 1},
    {"background_duplicate", F_BackgroundDuplicate, 1},
    {"background_assign", F_BackgroundAssign, 2},
    {"background_save", F_BackgroundSave, 2},
    {"background_set_alpha_from_background", F_BackgroundSetAlphaFromBackground, 2},
    {"sound_get_kind", F_SoundGetKind, 1},
    {"sound_get_preload", F_SoundGetPreload, 1},
    {"sound_discard", F_SoundDiscard, 1},
    {"sound_restore", F_SoundRestore, 1},
    {"sound_add", F_SoundAdd, 3},
    {"sound_replace", F_SoundReplace, 4},
    {"sound_delete", F_SoundDelete, 1},
    {"audio_delete", F_SoundDelete, 1},
    {"font_add_enable_aa", F_FontAddEnableAa, 1},
    {"font_add_get_enable_aa", F_FontAddGetEnableAa, 0},
    {"font_add", F_FontAdd, 6},
    {"font_set_dynamic_texture_size", F_FontSetDynamicTextureSize, 1},
    {"font_get_dynamic_texture_size", F_FontGetDynamicTextureSize, 0},
};

}  // namespace

void RegisterAssetChangeFunctions() { RegisterResourceEntries(kAssetChangeEntries); }
