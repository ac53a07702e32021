// The draw_sprite family.
#include <cstdio>

#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;

float F(Args args, int i) { return KVGF(args, i); }
uint32_t C(Args args, int i) { return uint32_t(KVGI32(args, i)); }

// The refusal of a built-in that draws bitmap frames only.
bool BitmapOnly(const CSprite* sprite, const char* name) {
  if (sprite->kind == SPRITE_KIND_BITMAP) return true;
  char text[128];
  std::snprintf(text, sizeof text, "%s: not supported for %s", name,
                sprite->kind == SPRITE_KIND_VECTOR ? "vector sprites" : "skeleton based sprites");
  ReportRuntimeError(text, false);
  return false;
}

void RoomSize(float* width, float* height) {
  const CRoom* room = CurrentRoom();
  *width = room != nullptr ? float(room->width) : 0.0f;
  *height = room != nullptr ? float(room->height) : 0.0f;
}

GRAPHICS_BUILTIN(F_DrawSprite) {
  CSprite* sprite;
  int32_t frame;
  if (GetSpriteDrawArgs(self, args, &sprite, &frame)) sprite->Draw(frame, F(args, 2), F(args, 3));
}

GRAPHICS_BUILTIN(F_DrawSpriteExt) {
  CSprite* sprite;
  int32_t frame;
  if (GetSpriteDrawArgs(self, args, &sprite, &frame))
    sprite->DrawExt(float(frame), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), C(args, 7), F(args, 8));
}

GRAPHICS_BUILTIN(F_DrawSpriteGeneral) {
  CSprite* sprite;
  int32_t frame;
  if (!GetSpriteDrawArgs(self, args, &sprite, &frame) || !BitmapOnly(sprite, "draw_sprite_general")) return;
  sprite->DrawGeneral(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                      F(args, 9), F(args, 10), C(args, 11), C(args, 12), C(args, 13), C(args, 14), F(args, 15));
}

GRAPHICS_BUILTIN(F_DrawSpritePart) {
  CSprite* sprite;
  int32_t frame;
  if (!GetSpriteDrawArgs(self, args, &sprite, &frame) || !BitmapOnly(sprite, "draw_sprite_part")) return;
  sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), 1, 1, 0xFFFFFF,
                   GetDrawAlpha());
}

GRAPHICS_BUILTIN(F_DrawSpritePartExt) {
  CSprite* sprite;
  int32_t frame;
  if (!GetSpriteDrawArgs(self, args, &sprite, &frame) || !BitmapOnly(sprite, "draw_sprite_part_ext")) return;
  sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                   F(args, 9), C(args, 10), F(args, 11));
}

// Reads its own sprite and uses the subimage as given (wrapped).
GRAPHICS_BUILTIN(F_DrawSpritePos) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) return ReportRuntimeError("Trying to draw non-existing sprite.", false);
  if (!BitmapOnly(sprite, "draw_sprite_pos")) return;
  sprite->DrawPos(KVGI32(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                  F(args, 9), 0xFFFFFFFFu, F(args, 10));
}

GRAPHICS_BUILTIN(F_DrawSpriteStretched) {
  CSprite* sprite;
  int32_t frame;
  if (GetSpriteDrawArgs(self, args, &sprite, &frame))
    sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), 0xFFFFFF, GetDrawAlpha());
}

GRAPHICS_BUILTIN(F_DrawSpriteStretchedExt) {
  CSprite* sprite;
  int32_t frame;
  if (GetSpriteDrawArgs(self, args, &sprite, &frame))
    sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}

GRAPHICS_BUILTIN(F_DrawSpriteTiled) {
  CSprite* sprite;
  int32_t frame;
  float w, h;
  RoomSize(&w, &h);
  if (GetSpriteDrawArgs(self, args, &sprite, &frame))
    sprite->DrawTiled(frame, F(args, 2), F(args, 3), 1, 1, true, true, 0, 0, w, h, 0xFFFFFF, GetDrawAlpha());
}

GRAPHICS_BUILTIN(F_DrawSpriteTiledExt) {
  CSprite* sprite;
  int32_t frame;
  float w, h;
  RoomSize(&w, &h);
  if (GetSpriteDrawArgs(self, args, &sprite, &frame))
    sprite->DrawTiled(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), true, true, 0, 0, w, h, C(args, 6),
                      F(args, 7));
}

// The sprite of a vector-shape built-in; a missing one is reported.
CSprite* ShapeSprite(Args args) {
  CSprite* sprite = Sprite_FromIndex(KVGI32(args, 0));
  if (sprite == nullptr) ReportRuntimeError("Trying to draw non-existing sprite.", false);
  return sprite;
}

// Registered with all twelve arguments it reads (the alpha is the last).
GRAPHICS_BUILTIN(F_DrawShape) {
  if (CSprite* sprite = ShapeSprite(args))
    sprite->DrawShape(KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), F(args, 4), F(args, 5), F(args, 6),
                      F(args, 7), F(args, 8), C(args, 9), C(args, 10), F(args, 11));
}

// Text shapes are not part of the vector data; the built-in draws nothing.
GRAPHICS_BUILTIN(F_DrawShapeString) {}

GRAPHICS_BUILTIN(F_CollisionShape) {
  CSprite* sprite = ShapeSprite(args);
  const bool hit = sprite != nullptr && sprite->HitShape(KVGI32(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                                        F(args, 5), F(args, 6), F(args, 7), F(args, 8));
  AssignValueReal(result, hit ? 1.0 : 0.0);
}

constexpr GraphicsRegistration kSpriteDrawFunctions[] = {
    {"draw_shape", F_DrawShape, 12},
    {"draw_shape_string", F_DrawShapeString, 11},
    {"collision_shape", F_CollisionShape, 9},
    {"draw_sprite", F_DrawSprite, 4},
    {"draw_sprite_ext", F_DrawSpriteExt, 9},
    {"draw_sprite_general", F_DrawSpriteGeneral, 16},
    {"draw_sprite_part", F_DrawSpritePart, 8},
    {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
    {"draw_sprite_pos", F_DrawSpritePos, 11},
    {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
    {"draw_sprite_tiled", F_DrawSpriteTiled, 4},
    {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8},
};

}  // namespace

GraphicsRegistrationTable SpriteDrawFunctionTable() { return MakeTable(kSpriteDrawFunctions); }
