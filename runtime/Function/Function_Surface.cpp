// The surface_ built-ins and the draw_surface family.
#include <cstring>

#include "runtime/Code/Arguments.h"
#include "runtime/Debug/DebuggerMessageSeam.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;

constexpr const char* kMissingSurface = "Trying to use non-existing surface.";

float F(Args args, int i) { return KVGF(args, i); }
uint32_t C(Args args, int i) { return uint32_t(KVGI32(args, i)); }

// The surface of argument 0; false after the report when it is missing.
bool ExistingSurface(Args args, int32_t* id) {
  *id = KVGI32(args, 0);
  if (Surface_Exists(*id)) return true;
  ReportRuntimeError(kMissingSurface, false);
  return false;
}

void RoomSize(float* width, float* height) {
  const CRoom* room = CurrentRoom();
  *width = room != nullptr ? float(room->width) : 0.0f;
  *height = room != nullptr ? float(room->height) : 0.0f;
}

// --- Table ---

void CreateSurface(ScriptValue& result, Args args, bool withFormat) {
  const int32_t w = KVGI32(args, 0), h = KVGI32(args, 1);
  if (w == 0 || h == 0) {
    ReportScriptError("Can't create a surface with either a width or height of 0");
    AssignValueReal(result, -1.0);
    return;
  }
  const int32_t id = withFormat ? Surface_CreateWithFormat(w, h, -1, KVGI32(args, 2)) : Surface_Create(w, h, -1);
  if (NewDataFormat) Debug_QueueMessage(DEBUGGER_MESSAGE_SURFACE, "Create %ix%i surface (id %i)", w, h, id);
  AssignValueReal(result, id);
}

GRAPHICS_BUILTIN(F_SurfaceCreate) { CreateSurface(result, args, false); }
GRAPHICS_BUILTIN(F_SurfaceCreateSpecial) { CreateSurface(result, args, true); }
GRAPHICS_BUILTIN(F_SurfaceCreateExt) {
  ReportRuntimeError("surface_create_ext() not supported", false);
  AssignValueReal(result, -1.0);
}
GRAPHICS_BUILTIN(F_SurfaceExists) { AssignValueBool(result, Surface_Exists(KVGI32(args, 0))); }

GRAPHICS_BUILTIN(F_SurfaceFree) {
  const int32_t id = KVGI32(args, 0);
  if (id < 0) return;
  if (Surface_IsTarget(id)) {
    ShowErrorMessage(
        "Surface in use via surface_set_target(). It can not be freed until it has been removed from the surface "
        "stack.",
        false);
    return;
  }
  Surface_Free(id, false);
  if (NewDataFormat) Debug_QueueMessage(DEBUGGER_MESSAGE_SURFACE, "Free surface (id %i)", id);
}

GRAPHICS_BUILTIN(F_SurfaceGetWidth) { AssignValueReal(result, Surface_GetWidth(KVGI32(args, 0))); }
GRAPHICS_BUILTIN(F_SurfaceGetHeight) { AssignValueReal(result, Surface_GetHeight(KVGI32(args, 0))); }

GRAPHICS_BUILTIN(F_SurfaceGetTexture) {
  SetResultTextureRef(result, Surface_GetTexture(KVGI32(args, 0)));
}

GRAPHICS_BUILTIN(F_SurfaceGetPixel) {
  uint32_t pixel = 0;
  AssignValueReal(result, Surface_GetPixel(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), &pixel)
                              ? double(pixel & 0xFFFFFFu)
                              : 0.0);
}

GRAPHICS_BUILTIN(F_SurfaceGetPixelExt) {
  int32_t id;
  if (!ExistingSurface(args, &id)) return AssignValueReal(result, 0.0);
  uint32_t pixel = 0;
  AssignValueReal(result, Surface_GetPixel(id, KVGI32(args, 1), KVGI32(args, 2), &pixel) ? double(pixel) : 0.0);
}

GRAPHICS_BUILTIN(F_SurfaceGetTarget) { AssignValueReal(result, Surface_GetTarget()); }
GRAPHICS_BUILTIN(F_SurfaceGetTargetExt) { AssignValueReal(result, Surface_GetTargetExt(KVGI32(args, 0))); }
GRAPHICS_BUILTIN(F_SurfaceSetTarget) { AssignValueBool(result, Surface_SetTarget(0, KVGI32(args, 0))); }
GRAPHICS_BUILTIN(F_SurfaceSetTargetExt) {
  AssignValueBool(result, Surface_SetTarget(KVGI32(args, 0), KVGI32(args, 1)));
}
GRAPHICS_BUILTIN(F_SurfaceResetTarget) { AssignValueBool(result, Surface_ResetTarget()); }

GRAPHICS_BUILTIN(F_SurfaceResize) {
  const int32_t id = KVGI32(args, 0), w = KVGI32(args, 1), h = KVGI32(args, 2);
  if (w < 1 || w > 8192 || h < 1 || h > 8192) return ReportRuntimeError("Invalid surface dimensions", false);
  if (id == ApplicationSurface.id) {
    ApplicationSurface.pendingWidth = w;
    ApplicationSurface.pendingHeight = h;
    ApplicationSurface.resizePending = true;
    AssignValueReal(result, 1.0);
    return;
  }
  if (!Surface_Exists(id)) return ReportRuntimeError("Surface does not exist", false);
  if (Surface_Resize(id, w, h)) {
    AssignValueReal(result, 1.0);
    if (NewDataFormat) Debug_QueueMessage(DEBUGGER_MESSAGE_SURFACE, "Resize surface to %ix%i (id %i)", w, h, id);
  }
}

void SavePart(Args args, int32_t x, int32_t y, int32_t w, int32_t h) {
  int32_t id;
  if (!ExistingSurface(args, &id)) return;
  uint8_t* pixels = Surface_GetPixels(id, x, y, w, h);
  if (pixels == nullptr) return;
  write_png_file(KVGS(args, 1), pixels, w, h);
  MEM_FREE(pixels);
}

GRAPHICS_BUILTIN(F_SurfaceSave) {
  const int32_t id = KVGI32(args, 0);
  SavePart(args, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}
GRAPHICS_BUILTIN(F_SurfaceSavePart) {
  SavePart(args, KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4), KVGI32(args, 5));
}

void Copy(Args args, bool part) {
  const int32_t destination = KVGI32(args, 0), source = KVGI32(args, 3);
  if (!Surface_Exists(destination) || !Surface_Exists(source)) return ReportRuntimeError(kMissingSurface, false);
  if (part) {
    Surface_Copy(destination, KVGI32(args, 1), KVGI32(args, 2), source, KVGI32(args, 4), KVGI32(args, 5),
                 KVGI32(args, 6), KVGI32(args, 7));
  } else {
    Surface_Copy(destination, KVGI32(args, 1), KVGI32(args, 2), source, 0, 0, Surface_GetWidth(source),
                 Surface_GetHeight(source));
  }
}

GRAPHICS_BUILTIN(F_SurfaceCopy) { Copy(args, false); }
GRAPHICS_BUILTIN(F_SurfaceCopyPart) { Copy(args, true); }
GRAPHICS_BUILTIN(F_SurfaceDepthDisable) { TexturePage_SetTargetDepth(!KVGB(args, 0)); }
GRAPHICS_BUILTIN(F_SurfaceGetDepthDisable) { AssignValueBool(result, !TexturePage_GetTargetDepth()); }

// --- Drawing ---

GRAPHICS_BUILTIN(F_DrawSurface) {
  int32_t id;
  if (ExistingSurface(args, &id)) Surface_Draw(id, F(args, 1), F(args, 2));
}
GRAPHICS_BUILTIN(F_DrawSurfaceExt) {
  int32_t id;
  if (ExistingSurface(args, &id))
    Surface_DrawExt(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
GRAPHICS_BUILTIN(F_DrawSurfaceGeneral) {
  int32_t id;
  if (ExistingSurface(args, &id))
    Surface_DrawGeneral(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                        F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13), F(args, 14));
}
// The part variants ask their worker at once; it reports a missing surface.
GRAPHICS_BUILTIN(F_DrawSurfacePart) {
  Surface_DrawPart(KVGI32(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1,
                   0xFFFFFF, GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawSurfacePartExt) {
  Surface_DrawPart(KVGI32(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                   F(args, 7), F(args, 8), C(args, 9), F(args, 10));
}
GRAPHICS_BUILTIN(F_DrawSurfaceStretched) {
  int32_t id;
  if (ExistingSurface(args, &id))
    Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), 0xFFFFFF, GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawSurfaceStretchedExt) {
  int32_t id;
  if (ExistingSurface(args, &id))
    Surface_DrawStretched(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}
GRAPHICS_BUILTIN(F_DrawSurfaceTiled) {
  int32_t id;
  float w, h;
  RoomSize(&w, &h);
  if (ExistingSurface(args, &id))
    Surface_DrawTiled(id, F(args, 1), F(args, 2), 1, 1, true, true, 0, 0, w, h, 0xFFFFFF, GetDrawAlpha());
}
GRAPHICS_BUILTIN(F_DrawSurfaceTiledExt) {
  int32_t id;
  float w, h;
  RoomSize(&w, &h);
  if (ExistingSurface(args, &id))
    Surface_DrawTiled(id, F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0, 0, w, h, C(args, 5),
                      F(args, 6));
}

constexpr GraphicsRegistration kSurfaceFunctions[] = {
    {"surface_create", F_SurfaceCreate, 2},
    {"surface_create_ext", F_SurfaceCreateExt, 3},
    {"surface_create_special", F_SurfaceCreateSpecial, 3},
    {"surface_exists", F_SurfaceExists, 1},
    {"surface_free", F_SurfaceFree, 1},
    {"surface_get_width", F_SurfaceGetWidth, 1},
    {"surface_get_height", F_SurfaceGetHeight, 1},
    {"surface_get_texture", F_SurfaceGetTexture, 1},
    {"surface_getpixel", F_SurfaceGetPixel, 3},
    {"surface_getpixel_ext", F_SurfaceGetPixelExt, 3},
    {"surface_get_target", F_SurfaceGetTarget, 0},
    {"surface_get_target_ext", F_SurfaceGetTargetExt, 1},
    {"surface_set_target", F_SurfaceSetTarget, 1},
    {"surface_set_target_ext", F_SurfaceSetTargetExt, 2},
    {"surface_reset_target", F_SurfaceResetTarget, 0},
    {"surface_resize", F_SurfaceResize, 3},
    {"surface_save", F_SurfaceSave, 2},
    {"surface_save_part", F_SurfaceSavePart, 6},
    {"surface_copy", F_SurfaceCopy, 4},
    {"surface_copy_part", F_SurfaceCopyPart, 8},
    {"surface_depth_disable", F_SurfaceDepthDisable, 1},
    {"surface_get_depth_disable", F_SurfaceGetDepthDisable, 0},
    {"draw_surface", F_DrawSurface, 3},
    {"draw_surface_ext", F_DrawSurfaceExt, 8},
    {"draw_surface_general", F_DrawSurfaceGeneral, 15},
    {"draw_surface_part", F_DrawSurfacePart, 7},
    {"draw_surface_part_ext", F_DrawSurfacePartExt, 11},
    {"draw_surface_stretched", F_DrawSurfaceStretched, 5},
    {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7},
    {"draw_surface_tiled", F_DrawSurfaceTiled, 3},
    {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7},
};

}  // namespace

GraphicsRegistrationTable SurfaceFunctionTable() { return MakeTable(kSurfaceFunctions); }
