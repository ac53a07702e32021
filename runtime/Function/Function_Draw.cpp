// The draw_ built-ins of primitives, backgrounds (sprites in data files of
// version 2 and later), the draw state, the user primitive and its
// vertices, and reading back screen pixels.
#include <algorithm>
#include <cstring>

#include "runtime/Background/Background_Main.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Colour.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Path/Path.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"

bool DrawEventsEnabled = true;
bool VectorSpriteAntialias = false;
float VectorSpriteAntialiasLevel = 1.0f;
bool SkeletonBlendModesEnabled = true;

namespace {

using Args = ScriptValue*;

float F(Args args, int i) { return KVGF(args, i); }
uint32_t C(Args args, int i) { return uint32_t(KVGI32(args, i)); }
bool B(Args args, int i) { return KVGB(args, i); }

// --- Primitives ---

GRAPHICS_BUILTIN(F_DrawPoint) { DrawPoint(F(args, 0), F(args, 1)); }
GRAPHICS_BUILTIN(F_DrawPointColour) { DrawPointColour(F(args, 0), F(args, 1), C(args, 2)); }
GRAPHICS_BUILTIN(F_DrawLine) { DrawLine(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }
GRAPHICS_BUILTIN(F_DrawLineColour) {
  DrawLineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
GRAPHICS_BUILTIN(F_DrawLineWidth) { DrawLineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }
GRAPHICS_BUILTIN(F_DrawLineWidthColour) {
  DrawLineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
GRAPHICS_BUILTIN(F_DrawArrow) { DrawArrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }
GRAPHICS_BUILTIN(F_DrawRectangle) { DrawRectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
GRAPHICS_BUILTIN(F_DrawRectangleColour) {
  DrawRectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6), C(args, 7),
                      B(args, 8));
}
GRAPHICS_BUILTIN(F_DrawRoundRect) { DrawRoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10, 10, B(args, 4)); }
GRAPHICS_BUILTIN(F_DrawRoundRectExt) {
  DrawRoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6) > 0.0f);
}
GRAPHICS_BUILTIN(F_DrawRoundRectColour) {
  DrawRoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10, 10, C(args, 4), C(args, 5), B(args, 6));
}
GRAPHICS_BUILTIN(F_DrawRoundRectColourExt) {
  DrawRoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), C(args, 7),
                      B(args, 8));
}
GRAPHICS_BUILTIN(F_DrawCircle) { DrawCircle(F(args, 0), F(args, 1), F(args, 2), B(args, 3)); }
GRAPHICS_BUILTIN(F_DrawCircleColour) {
  DrawCircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), B(args, 5));
}
GRAPHICS_BUILTIN(F_DrawEllipse) { DrawEllipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
GRAPHICS_BUILTIN(F_DrawEllipseColour) {
  DrawEllipseColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), B(args, 6));
}
GRAPHICS_BUILTIN(F_DrawButton) { DrawButton(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4)); }
GRAPHICS_BUILTIN(F_DrawHealthbar) {
  const uint32_t minColour = C(args, 6), maxColour = C(args, 7);
  DrawHealthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minColour,
                Colour_Merge(minColour, maxColour, 0.5f), maxColour, KVGI32(args, 8), B(args, 9), B(args, 10));
}
GRAPHICS_BUILTIN(F_DrawClear) { DrawClear(C(args, 0)); }
GRAPHICS_BUILTIN(F_DrawClearAlpha) { DrawClearAlpha(C(args, 0), F(args, 1)); }
GRAPHICS_BUILTIN(F_DrawPrimitiveBegin) { Primitive_Begin(KVGI32(args, 0), -1); }
GRAPHICS_BUILTIN(F_DrawPrimitiveBeginTexture) { Primitive_Begin(KVGI32(args, 0), int64_t(KVGPTR(args, 1))); }
GRAPHICS_BUILTIN(F_DrawPrimitiveEnd) { Primitive_End(); }
GRAPHICS_BUILTIN(F_DrawSelf) { DrawSelf(self); }

// draw_triangle reads its outline as a number above 0, draw_triangle_colour
// as a bool: 0.5 draws an outline with the first and a filled shape with the
// second.
GRAPHICS_BUILTIN(F_DrawTriangle) {
  DrawTriangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6) > 0.0f);
}
GRAPHICS_BUILTIN(F_DrawTriangleColour) {
  DrawTriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), C(args, 7),
                     C(args, 8), B(args, 9));
}
GRAPHICS_BUILTIN(F_DrawVertex) { Primitive_AddVertex(F(args, 0), F(args, 1)); }
GRAPHICS_BUILTIN(F_DrawVertexColour) { Primitive_AddVertexColour(F(args, 0), F(args, 1), C(args, 2), F(args, 3)); }
GRAPHICS_BUILTIN(F_DrawVertexTexture) { Primitive_AddVertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }
GRAPHICS_BUILTIN(F_DrawVertexTextureColour) {
  Primitive_AddVertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}

// --- Backgrounds: frame 0 of a sprite in data files of version 2 on ---

CSprite* BackgroundSprite(Args args) {
  CSprite* sprite = NewDataFormat ? Sprite_FromIndex(KVGI32(args, 0)) : nullptr;
  if (sprite == nullptr) ReportRuntimeError("Trying to draw non-existing background.", false);
  return sprite;
}

void RoomSize(float* width, float* height) {
  const CRoom* room = CurrentRoom();
  *width = room != nullptr ? float(room->width) : 0.0f;
  *height = room != nullptr ? float(room->height) : 0.0f;
}

GRAPHICS_BUILTIN(F_DrawBackground) {
  if (CSprite* s = BackgroundSprite(args)) s->Draw(0, F(args, 1), F(args, 2));
}
GRAPHICS_BUILTIN(F_DrawBackgroundExt) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawExt(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
GRAPHICS_BUILTIN(F_DrawBackgroundGeneral) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawGeneral(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                   F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13), F(args, 14));
}
GRAPHICS_BUILTIN(F_DrawBackgroundPart) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawPart(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1, 0xFFFFFF,
                GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawBackgroundPartExt) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawPart(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                C(args, 9), F(args, 10));
}
GRAPHICS_BUILTIN(F_DrawBackgroundStretched) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawStretched(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), 0xFFFFFF, GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawBackgroundStretchedExt) {
  if (CSprite* s = BackgroundSprite(args))
    s->DrawStretched(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}
GRAPHICS_BUILTIN(F_DrawBackgroundTiled) {
  float w, h;
  RoomSize(&w, &h);
  if (CSprite* s = BackgroundSprite(args))
    s->DrawTiled(0, F(args, 1), F(args, 2), 1, 1, true, true, 0, 0, w, h, 0xFFFFFF, GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawBackgroundTiledExt) {
  float w, h;
  RoomSize(&w, &h);
  if (CSprite* s = BackgroundSprite(args))
    s->DrawTiled(0, F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0, 0, w, h, C(args, 5), F(args, 6));
}

// --- Draw state ---

GRAPHICS_BUILTIN(F_DrawSetColour) { SetDrawColour(C(args, 0)); }
GRAPHICS_BUILTIN(F_DrawGetColour) { AssignValueReal(result, double(GetDrawColour() & 0xFFFFFFu)); }
GRAPHICS_BUILTIN(F_DrawSetAlpha) { SetDrawAlpha(F(args, 0)); }
GRAPHICS_BUILTIN(F_DrawGetAlpha) { AssignValueReal(result, double(GetDrawAlpha())); }
GRAPHICS_BUILTIN(F_DrawSetCirclePrecision) { SetCirclePrecision(KVGI32(args, 0)); }
GRAPHICS_BUILTIN(F_DrawGetCirclePrecision) { AssignValueReal(result, GetCirclePrecision()); }
GRAPHICS_BUILTIN(F_DrawSetAlphaTest) { Graphics_SetAlphaTestEnable(B(args, 0)); }
GRAPHICS_BUILTIN(F_DrawGetAlphaTest) { AssignValueReal(result, Graphics_GetAlphaTestEnable() ? 1.0 : 0.0); }
GRAPHICS_BUILTIN(F_DrawSetAlphaTestRef) { Graphics_SetAlphaTestRef(uint32_t(KVGI32(args, 0))); }
GRAPHICS_BUILTIN(F_DrawGetAlphaTestRef) { AssignValueReal(result, double(Graphics_GetAlphaTestRef())); }
GRAPHICS_BUILTIN(F_DrawSetBlendMode) { GPUState_SetBlendMode(KVGI32(args, 0)); }
GRAPHICS_BUILTIN(F_DrawSetBlendModeExt) { GPUState_SetBlendModeExt(C(args, 0), C(args, 1)); }
GRAPHICS_BUILTIN(F_DrawSetColourWriteEnable) {
  GPUState_SetColourWriteEnable(B(args, 0), B(args, 1), B(args, 2), B(args, 3));
}
GRAPHICS_BUILTIN(F_DrawEnableDrawEvent) { DrawEventsEnabled = B(args, 0); }
GRAPHICS_BUILTIN(F_DrawEnableSwfAA) { VectorSpriteAntialias = B(args, 0); }
GRAPHICS_BUILTIN(F_DrawSetSwfAALevel) { VectorSpriteAntialiasLevel = std::clamp(F(args, 0), 0.0f, 1.0f); }
GRAPHICS_BUILTIN(F_DrawGetSwfAALevel) { AssignValueReal(result, double(VectorSpriteAntialiasLevel)); }
GRAPHICS_BUILTIN(F_DrawEnableSkeletonBlendModes) {
  SkeletonBlendModesEnabled = B(args, 0);
  AssignValueReal(result, -1.0);
}
GRAPHICS_BUILTIN(F_DrawGetEnableSkeletonBlendModes) { AssignValueReal(result, SkeletonBlendModesEnabled ? 1.0 : 0.0); }
GRAPHICS_BUILTIN(F_ShaderEnableCornerId) { SetCornerIdEnabled(B(args, 0)); }

// --- Screen pixels ---

bool ScreenPixel(Args args, uint32_t* pixel) {
  int32_t x = 0, y = 0;
  View_RoomToPort(DrawState.viewCurrent, F(args, 0), F(args, 1), &x, &y);
  Batch_Flush();
  Texture* screen = Texture_GetBackBuffer();
  if (screen == nullptr || x < 0 || y < 0 || x >= screen->width || y >= screen->height) return false;
  uint8_t* bytes = Texture_ReadPixels(screen, x, y, 1, 1);
  if (bytes == nullptr) return false;
  std::memcpy(pixel, bytes, 4);
  MEM_FREE(bytes);
  return true;
}

GRAPHICS_BUILTIN(F_DrawGetPixelExt) {
  uint32_t pixel = 0;
  AssignValueReal(result, ScreenPixel(args, &pixel) ? double(pixel) : 0.0);
}
GRAPHICS_BUILTIN(F_DrawGetPixel) {
  uint32_t pixel = 0;
  AssignValueReal(result, ScreenPixel(args, &pixel) ? double(pixel & 0xFFFFFFu) : 0.0);
}

// An absolute path draws where it lies; a relative one starts at (x, y).
GRAPHICS_BUILTIN(F_DrawPath) {
  const int32_t index = KVGI32(args, 0);
  const float x = F(args, 1), y = F(args, 2);
  const bool absolute = B(args, 3);
  const CPath* path = GetPath(index);
  if (path == nullptr) {
    ReportRuntimeError("Trying to drawn non-existing path.", false);
    return;
  }
  if (absolute) path->Draw(0.0f, 0.0f, true);
  else path->Draw(x, y, false);
}

constexpr GraphicsRegistration kDrawFunctions[] = {
    {"draw_point", F_DrawPoint, 2},
    {"draw_point_colour", F_DrawPointColour, 3},
    {"draw_point_color", F_DrawPointColour, 3},
    {"draw_line", F_DrawLine, 4},
    {"draw_line_colour", F_DrawLineColour, 6},
    {"draw_line_color", F_DrawLineColour, 6},
    {"draw_line_width", F_DrawLineWidth, 5},
    {"draw_line_width_colour", F_DrawLineWidthColour, 7},
    {"draw_line_width_color", F_DrawLineWidthColour, 7},
    {"draw_arrow", F_DrawArrow, 5},
    {"draw_rectangle", F_DrawRectangle, 5},
    {"draw_rectangle_colour", F_DrawRectangleColour, 9},
    {"draw_rectangle_color", F_DrawRectangleColour, 9},
    {"draw_roundrect", F_DrawRoundRect, 5},
    {"draw_roundrect_ext", F_DrawRoundRectExt, 7},
    {"draw_roundrect_colour", F_DrawRoundRectColour, 7},
    {"draw_roundrect_color", F_DrawRoundRectColour, 7},
    {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9},
    {"draw_roundrect_color_ext", F_DrawRoundRectColourExt, 9},
    {"draw_circle", F_DrawCircle, 4},
    {"draw_circle_colour", F_DrawCircleColour, 6},
    {"draw_circle_color", F_DrawCircleColour, 6},
    {"draw_ellipse", F_DrawEllipse, 5},
    {"draw_ellipse_colour", F_DrawEllipseColour, 7},
    {"draw_ellipse_color", F_DrawEllipseColour, 7},
    {"draw_button", F_DrawButton, 5},
    {"draw_healthbar", F_DrawHealthbar, 11},
    {"draw_clear", F_DrawClear, 1},
    {"draw_clear_alpha", F_DrawClearAlpha, 2},
    {"draw_primitive_begin", F_DrawPrimitiveBegin, 1},
    {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2},
    {"draw_primitive_end", F_DrawPrimitiveEnd, 0},
    {"draw_path", F_DrawPath, 4},
    {"draw_self", F_DrawSelf, 0},
    {"draw_triangle", F_DrawTriangle, 7},
    {"draw_triangle_colour", F_DrawTriangleColour, 10},
    {"draw_triangle_color", F_DrawTriangleColour, 10},
    {"draw_vertex", F_DrawVertex, 2},
    {"draw_vertex_colour", F_DrawVertexColour, 4},
    {"draw_vertex_color", F_DrawVertexColour, 4},
    {"draw_vertex_texture", F_DrawVertexTexture, 4},
    {"draw_vertex_texture_colour", F_DrawVertexTextureColour, 6},
    {"draw_vertex_texture_color", F_DrawVertexTextureColour, 6},
    {"draw_background", F_DrawBackground, 3},
    {"draw_background_ext", F_DrawBackgroundExt, 8},
    {"draw_background_general", F_DrawBackgroundGeneral, 15},
    {"draw_background_part", F_DrawBackgroundPart, 7},
    {"draw_background_part_ext", F_DrawBackgroundPartExt, 11},
    {"draw_background_stretched", F_DrawBackgroundStretched, 5},
    {"draw_background_stretched_ext", F_DrawBackgroundStretchedExt, 7},
    {"draw_background_tiled", F_DrawBackgroundTiled, 3},
    {"draw_background_tiled_ext", F_DrawBackgroundTiledExt, 7},
    {"draw_set_colour", F_DrawSetColour, 1},
    {"draw_set_color", F_DrawSetColour, 1},
    {"draw_get_colour", F_DrawGetColour, 0},
    {"draw_get_color", F_DrawGetColour, 0},
    {"draw_set_alpha", F_DrawSetAlpha, 1},
    {"draw_get_alpha", F_DrawGetAlpha, 0},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1},
    {"draw_get_circle_precision", F_DrawGetCirclePrecision, 0},
    {"draw_set_alpha_test", F_DrawSetAlphaTest, 1},
    {"draw_get_alpha_test", F_DrawGetAlphaTest, 0},
    {"draw_set_alpha_test_ref_value", F_DrawSetAlphaTestRef, 1},
    {"draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRef, 0},
    {"draw_set_blend_mode", F_DrawSetBlendMode, 1},
    {"draw_set_blend_mode_ext", F_DrawSetBlendModeExt, 2},
    {"draw_set_colour_write_enable", F_DrawSetColourWriteEnable, 4},
    {"draw_set_color_write_enable", F_DrawSetColourWriteEnable, 4},
    {"draw_enable_drawevent", F_DrawEnableDrawEvent, 1},
    {"draw_enable_swf_aa", F_DrawEnableSwfAA, 1},
    {"draw_set_swf_aa_level", F_DrawSetSwfAALevel, 1},
    {"draw_get_swf_aa_level", F_DrawGetSwfAALevel, 0},
    {"draw_enable_skeleton_blendmodes", F_DrawEnableSkeletonBlendModes, 1},
    {"draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendModes, 0},
    {"shader_enable_corner_id", F_ShaderEnableCornerId, 1},
    {"draw_getpixel", F_DrawGetPixel, 2},
    {"draw_getpixel_ext", F_DrawGetPixelExt, 2},
};

}  // namespace

GraphicsRegistrationTable DrawFunctionTable() { return MakeTable(kDrawFunctions); }
