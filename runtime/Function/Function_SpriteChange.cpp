// The sprite built-ins that make sprites or change them while the game
// runs: from files, the screen or a surface; copies, merges and deletion;
// collision settings; saving frames as PNG files.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Function/PixelCapture.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// --- Creation ---------------------------------------------------------------

RESOURCE_BUILTIN(F_SpriteAdd) {
  AnswerReal(result, Sprite_Add(KVGS(args, 0), KVGI32(args, 1), false, KVGB(args, 2), KVGB(args, 3), false,
                                KVGI32(args, 4), KVGI32(args, 5)));
}

// The screen and surface forms: a new sprite whose index is the result even
// when nothing could be read (it then stays empty).
void CreateFromCapture(ScriptValue& result, const CapturedPixels& captured, ScriptValue* args, int first,
                       bool preload) {
  const int32_t index = Sprite_AddNew();
  AnswerReal(result, index);
  const bool removeBack = KVGB(args, first);
  if (std::unique_ptr<TBitmap> bitmap = captured.Bitmap()) {
    Sprite_FromIndex(index)->CreateFromBitmap(bitmap.get(), true, removeBack, KVGB(args, first + 1), preload,
                                              KVGI32(args, first + 2), KVGI32(args, first + 3), !removeBack);
  }
}

RESOURCE_BUILTIN(F_SpriteCreateFromScreen) {
  CapturedPixels captured;
  CapturedPixels::FromScreen(captured, KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3));
  CreateFromCapture(result, captured, args, 4, true);
}

RESOURCE_BUILTIN(F_SpriteCreateFromSurface) {
  CapturedPixels captured;
  CapturedPixels::FromSurface(captured, KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3),
                              KVGI32(args, 4));
  CreateFromCapture(result, captured, args, 5, false);
}

RESOURCE_BUILTIN(F_SpriteDuplicate) {
  const CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite != nullptr && sprite->kind == SPRITE_KIND_VECTOR) {
    return ReportRuntimeError("sprite_duplicate: not supported for vector sprites", false);
  }
  if (sprite != nullptr && sprite->kind == SPRITE_KIND_SKELETON) {
    return ReportRuntimeError("sprite_duplicate: not supported for skeleton based sprites", false);
  }
  AnswerReal(result, Sprite_Duplicate(KVGI32(args, 0)));
}

// --- Frames added from the screen or a surface -------------------------------

void AddCapturedFrame(CSprite* sprite, const CapturedPixels& captured, ScriptValue* args, int first) {
  const bool removeBack = KVGB(args, first);
  if (std::unique_ptr<TBitmap> bitmap = captured.Bitmap()) {
    sprite->AddFrameFromBitmap(bitmap.get(), removeBack, KVGB(args, first + 1), !removeBack);
  }
}

RESOURCE_BUILTIN(F_SpriteAddFromScreen) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError("sprite_add_from_screen: not supported with vector sprites", false);
  }
  CapturedPixels captured;
  CapturedPixels::FromScreen(captured, KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
  AddCapturedFrame(sprite, captured, args, 5);
}

RESOURCE_BUILTIN(F_SpriteAddFromSurface) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError("sprite_add_from_surface: not supported with vector sprites", false);
  }
  if (sprite->bitmaps == nullptr) {
    return ReportRuntimeError("sprite_add_from_surface() requires the destination sprite to have been duplicated",
                              false);
  }
  CapturedPixels captured;
  CapturedPixels::FromSurface(captured, KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4), KVGI32(args, 5));
  AddCapturedFrame(sprite, captured, args, 6);
}

// --- Replacing, copying, merging, deleting ------------------------------------

RESOURCE_BUILTIN(F_SpriteReplace) {
  AnswerReal(result, Sprite_Replace(KVGI32(args, 0), KVGS(args, 1), KVGI32(args, 2), true, KVGB(args, 3),
                                    KVGB(args, 4), true, KVGI32(args, 5), KVGI32(args, 6)));
}

// The refusals sprite_assign and sprite_merge share, in their order; the
// texts differ only in the verb. True when both sprites may take part.
bool PairAllowed(const char* verb, const CSprite* destination, const CSprite* source) {
  char text[160];
  const auto refuse = [&](const char* format) {
    std::snprintf(text, sizeof text, format, verb);
    ReportRuntimeError(text, false);
    return false;
  };
  if (destination == nullptr || source == nullptr) return refuse("Cannot %s to or from non-existing sprite");
  if (destination->kind == SPRITE_KIND_VECTOR)
    return refuse("sprite_%s: not supported for vector sprites - destination sprite is a vector sprite");
  if (source->kind == SPRITE_KIND_VECTOR)
    return refuse("sprite_%s: not supported for vector sprites - source sprite is a vector sprite");
  if (destination->kind == SPRITE_KIND_SKELETON)
    return refuse("sprite_%s: not supported for skeleton based sprites - destination sprite is a skeleton sprite");
  if (source->kind == SPRITE_KIND_SKELETON)
    return refuse("sprite_%s: not supported for skeleton based sprites - source sprite is a skeleton sprite");
  return true;
}

RESOURCE_BUILTIN(F_SpriteAssign) {
  const int32_t destination = KVGI32(args, 0), source = KVGI32(args, 1);
  if (!PairAllowed("assign", Sprite_FromIndex(destination), Sprite_FromIndex(source))) return;
  if (!Sprite_Assign(destination, source)) ReportRuntimeError("Error assigning a sprite.", false);
}

RESOURCE_BUILTIN(F_SpriteMerge) {
  CSprite* destination = Sprite_FromIndex(KVGI32(args, 0));
  const CSprite* source = Sprite_FromIndex(KVGI32(args, 1));
  if (PairAllowed("merge", destination, source)) destination->Merge(source);
}

RESOURCE_BUILTIN(F_SpriteDelete) { AnswerReal(result, Sprite_Delete(KVGI32(args, 0)) ? 1 : -1); }

// --- Collision settings --------------------------------------------------------

RESOURCE_BUILTIN(F_SpriteSetBboxMode) {
  const int32_t index = KVGI32(args, 0);
  CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) return;
  sprite->SetBoundingBoxMode(KVGI32(args, 1));
  RefreshInstancesOfSprite(index);
}

RESOURCE_BUILTIN(F_SpriteSetBbox) {
  const int32_t index = KVGI32(args, 0);
  CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) return;
  sprite->SetBoundingBox(KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
  RefreshInstancesOfSprite(index);
}

RESOURCE_BUILTIN(F_SpriteSetPrecise) {
  const int32_t index = KVGI32(args, 0);
  CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) return;
  const bool precise = KVGR(args, 1) > 0.5;
  if (precise && sprite->kind != SPRITE_KIND_BITMAP && sprite->mask_count == 0) {
    return ReportRuntimeError(
        "sprite_set_precise: can't set precise collision on vector sprite with no collision masks generated", false);
  }
  sprite->SetPrecise(precise);
  RefreshInstancesOfSprite(index);
}

RESOURCE_BUILTIN(F_SpriteCollisionMask) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr || sprite->number < 1) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError("sprite_collision_mask: not supported for vector sprites", false);
  }
  sprite->precise = true;
  const SpriteRect box{KVGI32(args, 3), KVGI32(args, 4), KVGI32(args, 5), KVGI32(args, 6)};
  sprite->SetCollisionMask(KVGR(args, 1) > 0.5, KVGI32(args, 2), box, KVGI32(args, 7),
                           uint32_t(KVGI32(args, 8)) << 24);
}

RESOURCE_BUILTIN(F_SpriteSetAlphaFromSprite) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  const CSprite* alpha = Sprite_FromIndex(KVGI32(args, 1));
  if (sprite == nullptr || alpha == nullptr) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError(
        "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite",
        false);
  }
  if (alpha->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError(
        "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency from is a "
        "vector sprite",
        false);
  }
  sprite->SetAlphaFromSprite(alpha);
}

RESOURCE_BUILTIN(F_SpriteSetSpeed) {
  const int32_t index = KVGI32(args, 0);
  CSprite* sprite = Sprite_FromIndex(index);
  if (sprite == nullptr) return OutputConsole->Output("Sprite id %d not found\n", index);
  sprite->speed = KVGF(args, 1);
  sprite->speed_type = KVGI32(args, 2);
}

// --- Saving ------------------------------------------------------------------

// The frame's run-time bitmap, or null when the frame is out of range or the
// sprite keeps no bitmaps (its frames live on data-file texture pages).
const SpriteBitmap* FrameBitmap(const CSprite& sprite, int32_t frame) {
  if (sprite.bitmaps == nullptr || frame < 0 || frame >= sprite.number || frame >= sprite.bitmap_count) {
    return nullptr;
  }
  const SpriteBitmap& bitmap = sprite.bitmaps[frame];
  return bitmap.pixels != nullptr ? &bitmap : nullptr;
}

RESOURCE_BUILTIN(F_SpriteSave) {
  const CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return;
  if (sprite->kind != SPRITE_KIND_BITMAP) return ReportRuntimeError("sprite_save: not supported for vector sprites", false);
  const SpriteBitmap* bitmap = FrameBitmap(*sprite, KVGI32(args, 1));
  if (bitmap == nullptr) return OutputConsole->Output("sprite_save() failed - no bitmap data available\n");
  write_png_file(KVGS(args, 2), reinterpret_cast<const uint8_t*>(bitmap->pixels), bitmap->width, bitmap->height);
}

RESOURCE_BUILTIN(F_SpriteSaveStrip) {
  const CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  const char* file = KVGS(args, 1);
  if (sprite == nullptr || file == nullptr || *file == '\0') return;
  if (sprite->kind != SPRITE_KIND_BITMAP) {
    return ReportRuntimeError("sprite_save_strip: not supported for vector sprites", false);
  }
  if (sprite->number <= 0) return;
  const int32_t w = sprite->width, h = sprite->height, stripWidth = sprite->number * w;
  std::vector<uint32_t> strip(size_t(stripWidth) * size_t(h), 0xFF000000u);
  for (int32_t i = 0; i < sprite->number; ++i) {
    const SpriteBitmap* frame = FrameBitmap(*sprite, i);
    if (frame == nullptr) return OutputConsole->Output("sprite_save_strip() failed - Missing bitmap data\n");
    // Frames of another size (none should have one) are clipped to the cell.
    const int32_t cw = std::min(w, frame->width), ch = std::min(h, frame->height);
    for (int32_t y = 0; y < ch; ++y) {
      std::copy_n(frame->pixels + size_t(y) * size_t(frame->width), cw,
                  strip.begin() + ptrdiff_t(size_t(y) * size_t(stripWidth) + size_t(i) * size_t(w)));
    }
  }
  write_png_file(file, reinterpret_cast<const uint8_t*>(strip.data()), stripWidth, h);
}

// --- Compatibility members that do nothing --------------------------------------

RESOURCE_BUILTIN(F_SpriteUnsupported) {
  OutputConsole->Output("unsupported function");
  AnswerReal(result, -1);
}
RESOURCE_BUILTIN(F_SpriteSetCacheSize) { AnswerReal(result, 0); }

constexpr ResourceBuiltinEntry kSpriteChangeEntries[] = {
    {"sprite_add", F_SpriteAdd, 6},
    {"sprite_replace", F_SpriteReplace, 7},
    {"sprite_create_from_screen", F_SpriteCreateFromScreen, 8},
    {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9},
    {"sprite_add_from_screen", F_SpriteAddFromScreen, 7},
    {"sprite_add_from_surface", F_SpriteAddFromSurface, 8},
    {"sprite_duplicate", F_SpriteDuplicate, 1},
    {"sprite_assign", F_SpriteAssign, 2},
    {"sprite_merge", F_SpriteMerge, 2},
    {"sprite_delete", F_SpriteDelete, 1},
    {"sprite_set_bbox_mode", F_SpriteSetBboxMode, 2},
    {"sprite_set_bbox", F_SpriteSetBbox, 5},
    {"sprite_set_precise", F_SpriteSetPrecise, 2},
    {"sprite_collision_mask", F_SpriteCollisionMask, 9},
    {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2},
    {"sprite_set_speed", F_SpriteSetSpeed, 3},
    {"sprite_save", F_SpriteSave, 3},
    {"sprite_save_strip", F_SpriteSaveStrip, 2},
    {"sprite_add_sprite", F_SpriteUnsupported, -1},
    {"sprite_replace_sprite", F_SpriteUnsupported, -1},
    {"sprite_set_cache_size", F_SpriteSetCacheSize, 2},
    {"sprite_set_cache_size_ext", F_SpriteSetCacheSize, 3},
};

}  // namespace

void RegisterSpriteFileFunctions() { RegisterResourceEntries(kSpriteChangeEntries); }
