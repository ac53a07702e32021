#include "runtime/Graphics/ScreenDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/RoomDraw.h"
#include "runtime/Graphics/ScreenView.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/Legacy3D.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/GlobalVariables.h"

DrawStateRecord DrawState;

void MarkRenderStateDirty() { DrawState.renderStateDirty = true; }

namespace {

constexpr int32_t kViewCount = ROOM_VIEW_COUNT;
constexpr float kGuiDepth = 16000.0f;

bool guiPassRunning = false;
GuiTransform guiTransform = [] {
  GuiTransform t{};
  MatrixIdentity(*reinterpret_cast<Matrix44*>(t.matrix));
  MatrixIdentity(*reinterpret_cast<Matrix44*>(t.inverse));
  t.scaleX = t.scaleY = 1.0f;
  return t;
}();

struct FrameCaptures {
  int32_t framesDrawn = 0;
  std::map<int32_t, std::string> paths;
};
FrameCaptures captures;

int32_t BackBufferWidth() { return Display.displayWidth; }
int32_t BackBufferHeight() { return Display.displayHeight; }

void ShowScreenRect(float x, float y, float w, float h) {
  if (NewDataFormat) {
    SetScreenCameraForRect(x, y, w, h, 0.0f);
  } else {
    Graphics_SetView(x, y, w, h, 0.0f);
  }
}

// The camera a view names: the one bound to the view, else the table's.
Camera* ViewCamera(const RoomView& view, int32_t index) {
  if (Camera* bound = CameraManager_GetViewCamera(index); bound != nullptr && bound->id == view.camera) return bound;
  return CameraManager_Find(view.camera);
}

// Made, re-made or freed as the switches ask; answers whether it is in use.
bool PrepareApplicationSurface() {
  ApplicationSurfaceSwitches& switches = AppSurfaceSwitches();
  if (switches.enabled) {
    if (!switches.inUse && switches.restoreWidth > 0 && switches.restoreHeight > 0) {
      ApplicationSurface.width = switches.restoreWidth;
      ApplicationSurface.height = switches.restoreHeight;
    }
    if (ApplicationSurface.width <= 0 || ApplicationSurface.height <= 0) {
      ApplicationSurface.width = std::max(1, Display.applicationWidth > 0 ? Display.applicationWidth : BackBufferWidth());
      ApplicationSurface.height =
          std::max(1, Display.applicationHeight > 0 ? Display.applicationHeight : BackBufferHeight());
    }
    if (!Surface_Exists(ApplicationSurface.id)) {
      const int32_t width = ApplicationSurface.width, height = ApplicationSurface.height;
      ApplicationSurface.id = kNoApplicationSurface;
      ApplicationSurface.id = Surface_Create(width, height, -1);
      if (ApplicationSurface.id < 0) ApplicationSurface.id = kNoApplicationSurface;
      ApplicationSurface.width = width;
      ApplicationSurface.height = height;
    }
    if (ApplicationSurface.resizePending) {
      ApplicationSurface.resizePending = false;
      if (Surface_Resize(ApplicationSurface.id, ApplicationSurface.pendingWidth, ApplicationSurface.pendingHeight)) {
        ApplicationSurface.width = ApplicationSurface.pendingWidth;
        ApplicationSurface.height = ApplicationSurface.pendingHeight;
      }
    }
  } else {
    ApplicationSurface.width = BackBufferWidth();
    ApplicationSurface.height = BackBufferHeight();
    if (ApplicationSurface.id != kNoApplicationSurface) {
      Surface_Free(ApplicationSurface.id, true);
      ApplicationSurface.id = kNoApplicationSurface;
    }
  }
  switches.inUse = switches.enabled && ApplicationSurface.id != kNoApplicationSurface;
  ViewMapping.surfaceWidth = ApplicationSurface.width;
  ViewMapping.surfaceHeight = ApplicationSurface.height;
  ViewMapping.surfaceDrawn = switches.inUse && switches.autoDraw;
  return switches.inUse;
}

void RecordViewTransforms(const CRoom& room) {
  float minX = 1e30f, minY = 1e30f, maxRight = -1e30f, maxBottom = -1e30f;
  for (int32_t i = 0; i < kViewCount; ++i) {
    View_ClearTransform(i);
    const RoomView& view = room.views[i];
    if (!view.visible) continue;
    float vx = view.xview, vy = view.yview, vw = view.wview, vh = view.hview, angle = view.angle;
    if (NewDataFormat) {
      if (Camera* camera = ViewCamera(view, i)) {
        vx = camera->x;
        vy = camera->y;
        vw = camera->width;
        vh = camera->height;
        angle = camera->angle;
      }
    }
    const Camera* camera = NewDataFormat ? ViewCamera(view, i) : nullptr;
    View_RecordTransform(i, float(view.xport), float(view.yport), float(view.wport), float(view.hport), vx, vy, vw, vh,
                         angle, view.surfaceId, camera != nullptr ? camera->id : -1);
    minX = std::min(minX, float(view.xport));
    minY = std::min(minY, float(view.yport));
    maxRight = std::max(maxRight, float(view.xport + view.wport));
    maxBottom = std::max(maxBottom, float(view.yport + view.hport));
  }
  if (maxRight > minX) DrawState.portScaleX = float(ApplicationSurface.width) / (maxRight - minX);
  if (maxBottom > minY) DrawState.portScaleY = float(ApplicationSurface.height) / (maxBottom - minY);
  ViewMapping.portScaleX = DrawState.portScaleX;
  ViewMapping.portScaleY = DrawState.portScaleY;
}

// An older game's view keeps its instance within its borders.
void FollowInstance(const CRoom& room, RoomView& view) {
  CInstance* target = nullptr;
  if (view.object >= FIRST_ROOM_INSTANCE_ID) {
    target = FindInstanceById(view.object);
  } else if (CGameObject* object = FindObjectByIndex(view.object)) {
    for (const ObjectInstanceList::Node* node = object->ownInstances.first; node != nullptr; node = node->next) {
      if (node->instance->IsLive()) {
        target = node->instance;
        break;
      }
    }
  }
  if (target == nullptr || !target->IsLive()) return;
  const float px = std::floor(target->x), py = std::floor(target->y);
  auto follow = [](float position, float current, float size, float border, float roomSize, float speed) {
    float edge = current;
    if (size <= 2.0f * border) edge = position - size / 2.0f;
    else if (current > position - border) edge = position - border;
    else if (current < position + border - size) edge = position + border - size;
    if (edge < 0.0f) edge = 0.0f;
    if (edge > roomSize - size) edge = roomSize - size;
    if (speed >= 0.0f) edge = std::clamp(edge, current - speed, current + speed);
    return edge;
  };
  view.xview = follow(px, view.xview, view.wview, float(view.hborder), float(room.width), float(view.hspeed));
  view.yview = follow(py, view.yview, view.hview, float(view.vborder), float(room.height), float(view.vspeed));
}

void DrawView(CRoom& room, int32_t index) {
  RoomView& view = room.views[index];
  DrawState.viewCurrent = index;
  if (!view.visible) return;
  const float scaleX = DrawState.portScaleX, scaleY = DrawState.portScaleY;
  bool toSurface = false;
  if (view.surfaceId != -1 && Surface_Exists(view.surfaceId)) {
    Batch_Flush();
    if (Camera* camera = NewDataFormat ? ViewCamera(view, index) : nullptr) CameraManager_SetActive(camera->id);
    toSurface = Surface_SetTarget(0, view.surfaceId);
    if (toSurface) Graphics_SetViewport(0, 0, Surface_GetWidth(view.surfaceId), Surface_GetHeight(view.surfaceId));
  }
  if (!toSurface) {
    Graphics_SetViewport(int32_t(float(view.xport) * scaleX), int32_t(float(view.yport) * scaleY),
                         int32_t(float(view.wport) * scaleX), int32_t(float(view.hport) * scaleY));
  }
  Camera* camera = nullptr;
  if (NewDataFormat) {
    camera = ViewCamera(view, index);
    if (camera != nullptr) {
      CameraManager_SetActive(camera->id);
      Camera_RunBeginScript(camera);
      Camera_Apply(camera);
    }
  } else {
    Graphics_SetView(view.xview, view.yview, view.wview, view.hview, view.angle);
  }
  const int32_t area[4] = {GraphicsFrontEnd.visibleLeft, GraphicsFrontEnd.visibleTop, GraphicsFrontEnd.visibleRight,
                           GraphicsFrontEnd.visibleBottom};
  DrawRoom(area);
  if (toSurface) Surface_ResetTarget();
  DrawState.portScaleX = scaleX;
  DrawState.portScaleY = scaleY;
  if (NewDataFormat) {
    if (Camera* active = CameraManager_GetActive(); active != nullptr && active == camera) Camera_RunEndScript(active);
    CameraManager_SetActive(-1);
  }
}

void DrawRoomThroughViews(CRoom& room) {
  if (room.clearViewBackground) DrawClear(Window_GetColour());
  for (int32_t i = 0; i < kViewCount; ++i) DrawView(room, i);
  Batch_Flush();
}

void DrawWholeRoom(CRoom& room) {
  DrawState.viewCurrent = 0;
  Batch_Flush();
  Graphics_SetViewport(0, 0, ApplicationSurface.width, ApplicationSurface.height);
  ShowScreenRect(0.0f, 0.0f, float(room.width), float(room.height));
  const int32_t area[4] = {0, 0, room.width, room.height};
  DrawRoom(area);
}

void SetGUIProjection() {
  guiTransform = ComputeGUITransform();
  Matrix44 view;
  std::copy(std::begin(guiTransform.matrix), std::end(guiTransform.matrix), view.m);
  Graphics_SetMatrices(nullptr, &view, nullptr);
  const float w = float(BackBufferWidth()), h = float(BackBufferHeight());
  const float sx = guiTransform.scaleX, sy = guiTransform.scaleY;
  const float ox = guiTransform.offsetX, oy = guiTransform.offsetY;
  DrawState.viewArea[0] = int32_t(std::floor((-w / 2 - ox) / sx));
  DrawState.viewArea[2] = int32_t(std::ceil((w / 2 - ox) / sx));
  DrawState.viewArea[1] = int32_t(std::floor((-h / 2 - oy) / sy));
  DrawState.viewArea[3] = int32_t(std::ceil((h / 2 - oy) / sy));
  Graphics_SetVisibleRect(float(DrawState.viewArea[0]), float(DrawState.viewArea[1]),
                          float(DrawState.viewArea[2] - DrawState.viewArea[0]),
                          float(DrawState.viewArea[3] - DrawState.viewArea[1]), 0.0f);
  MarkRenderStateDirty();
}

void SetGUIMatrices() {
  const int32_t w = BackBufferWidth(), h = BackBufferHeight();
  Graphics_SetViewport(0, 0, w, h);
  Matrix44 projection;
  Matrix_BuildOrtho(projection, float(w), -float(h), 1.0f, 32000.0f);
  Graphics_SetMatrices(nullptr, nullptr, &projection);
  SetGUIProjection();
}

void DrawCursorSprite() {
  CSprite* sprite = Sprite_FromIndex(CursorSprite);
  if (sprite == nullptr) return;
  Matrix44 view;
  MatrixIdentity(view);
  view[12] = -float(BackBufferWidth()) / 2.0f;
  view[13] = -float(BackBufferHeight()) / 2.0f;
  view[14] = kGuiDepth;
  Graphics_SetMatrices(nullptr, &view, nullptr);
  const bool savedCulling = SpriteCullingDisabled;
  SpriteCullingDisabled = true;
  sprite->DrawExt(float(Step.stepCounter), float(Input.deviceX[0]), float(Input.deviceY[0]), 1.0f, 1.0f, 0.0f,
                  0xFFFFFF, 1.0f);
  SpriteCullingDisabled = savedCulling;
}

// Tests of the runner choose frames through the environment:
// RUNNER_FRAME_CAPTURE="5=/tmp/a.png;60=/tmp/b.png" (frame numbers from 0).
void ReadCaptureRequests() {
  static bool read = false;
  if (read) return;
  read = true;
  const char* requests = std::getenv("RUNNER_FRAME_CAPTURE");
  if (requests == nullptr) return;
  std::string text = requests;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string request = text.substr(start, end - start);
    const size_t equals = request.find('=');
    if (equals != std::string::npos && equals > 0) {
      char* rest = nullptr;
      const long frame = std::strtol(request.c_str(), &rest, 10);
      if (rest == request.c_str() + equals && frame >= 0 && frame < 100000000)
        captures.paths[int32_t(frame)] = request.substr(equals + 1);
    }
    start = end + 1;
  }
}

void WriteCapturedFrame() {
  const int32_t frame = captures.framesDrawn++;
  auto found = captures.paths.find(frame);
  if (found == captures.paths.end()) return;
  Batch_Flush();
  const int32_t w = BackBufferWidth(), h = BackBufferHeight();
  if (uint8_t* pixels = Texture_ReadPixels(Texture_GetBackBuffer(), 0, 0, w, h)) {
    for (int32_t i = 0; i < w * h; ++i) pixels[size_t(i) * 4 + 3] = 255;
    write_png_file_at(found->second.c_str(), pixels, w, h);
    MEM_FREE(pixels);
  }
  captures.paths.erase(found);
}

// Steps 3 to 11: everything drawn into the back buffer before the
// application surface is shown; false when the surface stack was left
// unbalanced (the rest of the frame is then skipped).
bool DrawRoomPasses(CRoom* room, bool inUse) {
  const int32_t w = BackBufferWidth(), h = BackBufferHeight();
  const int32_t screen[4] = {0, 0, w, h};
  const bool saved3D = Draw3DMode;
  if (LayerSystemActive) Draw3DMode = false;
  Graphics_SetViewport(0, 0, w, h);
  ShowScreenRect(0.0f, 0.0f, float(w), float(h));
  DrawState.portScaleX = DrawState.portScaleY = 1.0f;
  const bool clearRequested = room != nullptr && room->clearDisplayBuffer && inUse;
  const bool clearOwed = clearRequested && !PreDrawEventPass(screen, ev_draw, ev_draw_pre, clearRequested);
  if (LayerSystemActive) Draw3DMode = saved3D;

  const bool intoSurface = inUse && Surface_SetTarget(0, ApplicationSurface.id);
  ApplicationSurface.drawnInto = intoSurface;
  UpdateViewsForDraw();
  if (room != nullptr) {
    if (room->layers.count == 0) room->SortTilesByDepth();
    if (room->viewsEnabled) DrawRoomThroughViews(*room);
    else DrawWholeRoom(*room);
  }
  if (intoSurface) {
    Surface_ResetTarget();
    ApplicationSurface.drawnInto = false;
  }

  Draw3DMode = false;
  Graphics_SetViewport(0, 0, w, h);
  Graphics_SetView(0.0f, 0.0f, float(w), float(h), 0.0f);
  const float portX = DrawState.portScaleX, portY = DrawState.portScaleY;
  DrawState.portScaleX = DrawState.portScaleY = 1.0f;
  if (clearOwed) DrawClear(Window_GetColour());
  DrawEventPass(screen, ev_draw, ev_draw_post);
  Draw3DMode = saved3D;

  if (Surface_StackDepth() > 0) {
    ShowErrorMessage("Unbalanced surface stack. You MUST use surface_reset_target() for each set.", false);
    while (Surface_StackDepth() > 0) Surface_ResetTarget();
    DrawState.viewCurrent = 0;
    return false;
  }
  DrawState.portScaleX = portX;
  DrawState.portScaleY = portY;
  if (LayerSystemActive) Draw_SetDepth(0.0f);
  return true;
}

}  // namespace

GuiLayerSettings& GuiLayer() {
  static GuiLayerSettings settings;
  return settings;
}

ApplicationSurfaceSwitches& AppSurfaceSwitches() {
  static ApplicationSurfaceSwitches flags;
  return flags;
}

bool GuiDrawEventsRunning() { return guiPassRunning; }

void Gui_RecomputeMatrices() { SetGUIProjection(); }

void GetApplicationSurfaceRect(float& left, float& top, float& right, float& bottom) {
  int32_t l = 0, t = 0, r = 0, b = 0;
  Display_GetLetterbox(&l, &t, &r, &b);
  left = float(l);
  top = float(t);
  right = float(r);
  bottom = float(b);
}

GuiTransform ComputeGUITransform() {
  const GuiLayerSettings& gui = GuiLayer();
  const bool surface = AppSurfaceSwitches().enabled && ApplicationSurface.width > 0;
  const float W = float(BackBufferWidth()), H = float(BackBufferHeight());
  float guiW = float(gui.width), guiH = float(gui.height);
  if (gui.width < 0) guiW = surface ? float(ApplicationSurface.width) : W;
  if (gui.height < 0) guiH = surface ? float(ApplicationSurface.height) : H;
  float x1, y1, x2, y2;
  GetApplicationSurfaceRect(x1, y1, x2, y2);

  GuiTransform t{};
  if (gui.maximise) {
    t.offsetX = -std::floor(W / 2.0f) + (gui.xOffset != kGuiOffsetUnset ? gui.xOffset : 0.0f);
    t.offsetY = -std::floor(H / 2.0f) + (gui.yOffset != kGuiOffsetUnset ? gui.yOffset : 0.0f);
    t.scaleX = gui.xScale;
    t.scaleY = gui.yScale;
  } else {
    t.scaleX = guiW > 0.0f ? (x2 - x1) / guiW : 1.0f;
    t.scaleY = guiH > 0.0f ? (y2 - y1) / guiH : 1.0f;
    t.offsetX = -std::floor((x2 - x1) / 2.0f);
    t.offsetY = -std::floor((y2 - y1) / 2.0f);
  }
  if (t.scaleX == 0.0f) t.scaleX = 1.0f;
  if (t.scaleY == 0.0f) t.scaleY = 1.0f;
  Matrix44& m = *reinterpret_cast<Matrix44*>(t.matrix);
  Matrix44& inv = *reinterpret_cast<Matrix44*>(t.inverse);
  MatrixIdentity(m);
  MatrixIdentity(inv);
  for (int row = 0; row < 3; ++row) {
    m[row * 4 + 0] *= t.scaleX;
    m[row * 4 + 1] *= t.scaleY;
    inv[row * 4 + 0] /= t.scaleX;
    inv[row * 4 + 1] /= t.scaleY;
  }
  m[12] += t.offsetX;
  m[13] += t.offsetY;
  m[14] += kGuiDepth;
  inv[12] -= (W / 2.0f + t.offsetX) / t.scaleX;
  inv[13] -= (H / 2.0f + t.offsetY) / t.scaleY;
  inv[14] -= 1.0f;
  return t;
}

GuiInverseMatrix GetGuiInverseMatrix() {
  const GuiTransform t = ComputeGUITransform();
  const float* m = t.inverse;
  return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

void UpdateViewsForDraw() {
  CRoom* room = CurrentRoom();
  DrawState.portScaleX = DrawState.portScaleY = 1.0f;
  if (room == nullptr || !room->viewsEnabled) {
    for (int32_t i = 0; i < kViewCount; ++i) View_ClearTransform(i);
    ViewMapping.portScaleX = ViewMapping.portScaleY = 1.0f;
    return;
  }
  // Cameras follow their targets in the step (Views_FollowTargets); the
  // views of older games follow theirs here.
  if (!NewDataFormat) {
    for (RoomView& view : room->views)
      if (view.visible) FollowInstance(*room, view);
  }
  RecordViewTransforms(*room);
}

void PresentApplicationSurface(int32_t surface, float x, float y, float w, float h, bool keepAspect, bool setStates) {
  Batch_Flush();
  if (Surface_GetTexture(surface) < 0) return;
  if (setStates) {
    for (int32_t state : {eRS_CullMode, eRS_ZEnable, eRS_Lighting, eRS_FogEnable, eRS_AlphaBlendEnable,
                          eRS_AlphaTestEnable, eRS_StencilEnable})
      GPUState_SetRenderState(state, 0);
  }
  const float sw = float(Surface_GetWidth(surface)), sh = float(Surface_GetHeight(surface));
  float ox = 0.0f, oy = 0.0f, dw = w, dh = h;
  if (keepAspect && sw > 0.0f && sh > 0.0f) {
    const float aspect = sw / sh;
    if (h > w / aspect) {
      dh = sh / sw * w;
      oy = (h - dh) / 2.0f;
    } else if (h < w / aspect) {
      dw = h * aspect;
      ox = (w - dw) / 2.0f;
    }
  }
  Surface_DrawStretched(surface, x + ox, y + oy, dw, dh, 0xFFFFFF, 1.0f);
  Batch_Flush();
  if (setStates) {
    for (int32_t state : {eRS_CullMode, eRS_ZEnable, eRS_Lighting, eRS_FogEnable, eRS_AlphaBlendEnable,
                          eRS_AlphaTestEnable, eRS_StencilEnable})
      GPUState_SetRenderState(state, GPUState.appliedRender[state]);
    GPUState_CommitAll();
  }
}

void DrawScreen() {
  // Without a device (tools, tests of the step) there is nothing to draw into.
  if (GR_D3D_Device == nullptr) return;
  ReadCaptureRequests();
  CRoom* room = CurrentRoom();
  const bool inUse = PrepareApplicationSurface();
  const int32_t w = BackBufferWidth(), h = BackBufferHeight();
  const bool saved3D = Draw3DMode;
  if (DrawRoomPasses(room, inUse)) {
    if (inUse && AppSurfaceSwitches().autoDraw) {
      Graphics_SetViewport(0, 0, w, h);
      Graphics_SetView(0.0f, 0.0f, float(w), float(h), 0.0f);
      PresentApplicationSurface(ApplicationSurface.id, 0.0f, 0.0f, float(w), float(h), Display.keepAspect, true);
    }
    Set3DMode(false);
    if (!LayerSystemActive) Draw_SetDepth(0.0f);
    guiPassRunning = true;
    SetGUIMatrices();
    const int32_t area[4] = {DrawState.viewArea[0], DrawState.viewArea[1], DrawState.viewArea[2],
                             DrawState.viewArea[3]};
    for (int32_t subtype : {ev_gui_begin, ev_gui, ev_gui_end}) DrawEventPass(area, ev_draw, subtype);
    guiPassRunning = false;
    DrawCursorSprite();
    Batch_Flush();
  }
  Set3DMode(saved3D);
  DrawState.viewCurrent = 0;
  WriteCapturedFrame();
}

void ResizeWindowToRoom(CRoom* room) {
  if (room == nullptr) return;
  int32_t width = room->width, height = room->height;
  if (room->viewsEnabled) {
    width = height = 8;
    for (const RoomView& view : room->views) {
      if (!view.visible) continue;
      width = std::max(width, view.xport + view.wport);
      height = std::max(height, view.yport + view.hport);
    }
  }
  if (Display.desktopWidth > 0) width = std::min(width, Display.desktopWidth);
  if (Display.desktopHeight > 0) height = std::min(height, Display.desktopHeight);
  int32_t currentW = 0, currentH = 0;
  Graphics_GetSize(&currentW, &currentH);
  if (width == currentW && height == currentH) return;
  Graphics_SetSize(width, height);
}

void GPUState_Reset() {
  Batch_Flush();
  Set3DMode(false);
  GPUState_Init();
  GPUState_SetDefaults2D();
  if (GPUStateLink_HasDevice()) GPUState_CommitAll();
}

void ResetDrawingDefaults() {
  ResetDrawState();
  Shader_Reset();
  CursorSprite = -1;
  AppSurfaceSwitches().enabled = true;
  AppSurfaceSwitches().autoDraw = true;
  GuiLayer() = GuiLayerSettings();
}

void SetCursorCode(int32_t code) { Window_SetCursor(code); }

void ScreenDraw_CaptureFrame(int32_t frame, const char* path) {
  if (path == nullptr || path[0] == 0) {
    captures = FrameCaptures();
    return;
  }
  captures.paths[frame] = path;
}

int32_t ScreenDraw_FramesDrawn() { return captures.framesDrawn; }

void Views_FollowTargets(CRoom* room) {
  if (room == nullptr || !room->viewsEnabled || !NewDataFormat) return;
  for (int32_t i = 0; i < ROOM_VIEW_COUNT; ++i) {
    if (!room->views[i].visible) continue;
    DrawState.viewCurrent = i;
    Camera_Update(ViewCamera(room->views[i], i));
  }
  DrawState.viewCurrent = 0;
}
