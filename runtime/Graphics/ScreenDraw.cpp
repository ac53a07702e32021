// The drawing of a frame: each visible view of the current room through its
// camera (or the whole room when views are off), the room's instances from
// the greatest depth to the least, each by its Draw event or its sprite.
// Also the step's view following. Backgrounds, layers, tiles and the GUI
// layer belong to their own modules and are not drawn here yet.
#include <cstdint>

#include "runtime/Graphics/DrawSeam.h"
#include "runtime/Graphics/DrawStateSeam.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Sprite/Sprite.h"

extern bool DrawEventsEnabled;

namespace {

void DrawInstance(CInstance* instance) {
  CurrentDrawInstance = instance;
  const CGameObject* object = instance->object;
  if (DrawEventsEnabled && object != nullptr && object->HasEvent(ev_draw, 0)) {
    PerformEvent(instance, instance, instance->objectIndex, ev_draw, 0);
  } else if (CSprite* sprite = Sprite_FromIndex(instance->spriteIndex)) {
    sprite->DrawInstance(instance);
  }
  CurrentDrawInstance = nullptr;
}

void DrawRoom(CRoom& room) {
  for (CInstance* instance = room.activeInstances.last; instance != nullptr;) {
    CInstance* next = instance->roomPrevious;
    if ((instance->instanceFlags & INSTANCE_VISIBLE) != 0 && instance->IsLive()) DrawInstance(instance);
    instance = next;
  }
  Batch_Flush();
}

// The camera a view names, or null.
Camera* ViewCamera(const RoomView& view, int32_t index) {
  if (Camera* bound = CameraManager_GetViewCamera(index); bound != nullptr && bound->id == view.camera) return bound;
  return CameraManager_Find(view.camera);
}

void DrawView(CRoom& room, int32_t index) {
  RoomView& view = room.views[index];
  DrawState.viewCurrent = index;
  Graphics_SetViewport(view.xport, view.yport, view.wport, view.hport);
  if (NewDataFormat) {
    Camera* camera = ViewCamera(view, index);
    if (camera == nullptr) return;
    View_RecordTransform(index, float(view.xport), float(view.yport), float(view.wport), float(view.hport), camera->x,
                         camera->y, camera->width, camera->height, camera->angle, view.surfaceId, camera->id);
    CameraManager_SetActive(camera->id);
    Camera_RunBeginScript(camera);
    Camera_Apply(camera);
    DrawRoom(room);
    Camera_RunEndScript(camera);
    CameraManager_SetActive(-1);
  } else {
    View_RecordTransform(index, float(view.xport), float(view.yport), float(view.wport), float(view.hport), view.xview,
                         view.yview, view.wview, view.hview, view.angle, view.surfaceId, -1);
    Graphics_SetView(view.xview, view.yview, view.wview, view.hview, view.angle);
    DrawRoom(room);
  }
}

void DrawWholeRoom(CRoom& room) {
  int32_t width = 0, height = 0;
  Graphics_GetSize(&width, &height);
  Graphics_SetViewport(0, 0, width, height);
  Camera* camera = NewDataFormat ? CameraManager_Find(DefaultCameraId) : nullptr;
  if (camera != nullptr) {
    camera->x = camera->y = 0.0f;
    camera->width = float(room.width);
    camera->height = float(room.height);
    camera->angle = 0.0f;
    Camera_BuildOrthoDefault(camera, camera->width / 2.0f, camera->height / 2.0f);
    Camera_Apply(camera);
  } else {
    Graphics_SetView(0.0f, 0.0f, float(room.width), float(room.height), 0.0f);
  }
  DrawRoom(room);
}

}  // namespace

void DrawScreen() {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  if (room->showBackgroundColour) {
    Batch_Flush();
    Graphics_Clear((room->backgroundColour & 0xFFFFFFu) | 0xFF000000u, 1.0f, 0, 7);
  }
  if (!room->viewsEnabled) {
    DrawWholeRoom(*room);
    return;
  }
  for (int32_t i = 0; i < ROOM_VIEW_COUNT; ++i) {
    if (room->views[i].visible) DrawView(*room, i);
    else View_ClearTransform(i);
  }
  DrawState.viewCurrent = 0;
}

void Views_FollowTargets(CRoom* room) {
  if (room == nullptr || !room->viewsEnabled || !NewDataFormat) return;
  for (int32_t i = 0; i < ROOM_VIEW_COUNT; ++i) {
    if (!room->views[i].visible) continue;
    DrawState.viewCurrent = i;
    Camera_Update(ViewCamera(room->views[i], i));
  }
  DrawState.viewCurrent = 0;
}
