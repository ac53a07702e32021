#include "runtime/Graphics_API/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Script/Script.h"

int32_t DefaultCameraId = -1;

namespace {

constexpr int32_t kViewCameraCount = 9;
constexpr int32_t kBufferS32 = 6;
constexpr int32_t kBufferF32 = 8;

struct CameraManagerState {
  Camera* active = nullptr;
  CInstance* scriptInstance = nullptr;
  std::vector<Camera*> slots = std::vector<Camera*>(1, nullptr);
  Camera* viewCameras[kViewCameraCount] = {};
  int32_t firstRuntimeSlot = 0;
  int32_t lastFound = -1;

  // The table owns its cameras: those still listed when the process ends
  // go with it.
  ~CameraManagerState() {
    for (Camera* camera : slots) delete camera;
  }
} manager;

bool testRoomSize = false;
int32_t testRoomWidth = 1, testRoomHeight = 1;

void RoomSize(float* width, float* height) {
  if (testRoomSize) {
    *width = float(testRoomWidth);
    *height = float(testRoomHeight);
    return;
  }
  const CRoom* room = CurrentRoom();
  *width = room != nullptr ? float(room->width) : 1.0f;
  *height = room != nullptr ? float(room->height) : 1.0f;
}

void Invert(Matrix44& inverse, const Matrix44& source) {
  inverse = source;
  Matrix_Invert(inverse);  // a singular matrix leaves the copy as it is
}

void UpdateDerived(Camera* c) {
  Matrix_Multiply(c->viewProjection, c->view, c->projection);
  Invert(c->inverseViewProjection, c->viewProjection);
  const float* p = c->projection.m;
  const float* v = c->view.m;
  const float terms[9] = {p[11], p[4], p[8], p[1], p[9], p[2], p[6], v[2], v[6]};
  bool flat = true;
  for (float t : terms) flat = flat && t == 0.0f;  // NaN compares unequal: not 2D
  c->is2D = flat ? 1 : 0;
}

void BuildDefault(Camera* c, float cx, float cy, bool perspective) {
  const float a = -c->angle * kDegreesToRadians;
  const float up[3] = {std::sin(a), std::cos(a), 0.0f};
  const float target[3] = {cx, cy, 0.0f};
  const float eye[3] = {cx, cy, perspective ? -c->width : -16000.0f};
  Matrix44 view, projection;
  Matrix_BuildLookAt(view, eye, target, up);
  if (perspective) Matrix_BuildPerspective(projection, 1.0f, -c->height / c->width, 1.0f, 32000.0f);
  else Matrix_BuildOrtho(projection, c->width, c->height, 0.0f, 32000.0f);
  Camera_SetViewMat(c, view);
  Camera_SetProjMat(c, projection);
  c->dirty = 0;
}

float Length3(float a, float b, float c) {
  const float squared = a * a + b * b + c * c;
  return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

CInstance* FollowedInstance(int32_t target) {
  if (target < 0) return nullptr;
  if (target > 99999) {
    CInstance* instance = FindInstanceById(target);
    return instance != nullptr && instance->IsLive() ? instance : nullptr;
  }
  CGameObject* object = FindObjectByIndex(target);
  if (object == nullptr) return nullptr;
  for (auto* node = object->ownInstances.first; node != nullptr; node = node->next)
    if (node->instance != nullptr && node->instance->IsLive()) return node->instance;
  return nullptr;
}

// The new corner along one axis: keep the instance `border` inside.
float Follow(float position, float size, float border, float at) {
  if (size <= 2.0f * border) return at - size / 2.0f;
  if (position > at - border) return at - border;
  if (at + border > position + size) return at + border - size;
  return position;
}

float ClampToRoom(float position, float size, float roomSize) {
  position = std::max(0.0f, position);
  if (position + size > roomSize) position = roomSize - size;
  return position;
}

float LimitSpeed(float from, float to, float speed) {
  if (speed < 0.0f) return to;
  if (from > to && from - to > speed) return from - speed;
  if (from < to && to - from > speed) return from + speed;
  return to;
}

void ForgetEverywhere(Camera* camera) {
  if (manager.active == camera) manager.active = nullptr;
  for (Camera*& bound : manager.viewCameras)
    if (bound == camera) bound = nullptr;
}

void GrowSlots(size_t capacity) {
  if (capacity > manager.slots.size()) manager.slots.resize(capacity, nullptr);
}

void WriteInt(IBuffer* buffer, int32_t value) { buffer->Write(kBufferS32, MakeRealValue(double(value))); }
void WriteFloat(IBuffer* buffer, float value) { buffer->Write(kBufferF32, MakeRealValue(double(value))); }

// A number of the saved form; false once the data has run out.
bool ReadNumber(IBuffer* buffer, int type, double* number) {
  ScriptValue value;
  const bool read = buffer->Read(type, value) == kBufferOk;
  *number = read ? ValueToReal(value) : 0.0;  // whole-number types come back as integers
  FreeValue(value);
  return read;
}

double ReadNumber(IBuffer* buffer, int type) {
  double number;
  ReadNumber(buffer, type, &number);
  return number;
}

// The first free slot at or after the first run-time slot; the table
// doubles when none is free.
void PlaceInFreeSlot(Camera* camera) {
  size_t slot = size_t(std::max(0, manager.firstRuntimeSlot));
  while (slot < manager.slots.size() && manager.slots[slot] != nullptr) ++slot;
  if (slot >= manager.slots.size()) {
    slot = manager.slots.size();
    GrowSlots(std::max<size_t>(manager.slots.size() * 2, slot + 1));
  }
  manager.slots[slot] = camera;
  camera->id = int32_t(slot);
  manager.lastFound = int32_t(slot);
}

}  // namespace

Camera::Camera() {
  MatrixIdentity(projection);
  MatrixIdentity(view);
  MatrixIdentity(inverseProjection);
  MatrixIdentity(inverseView);
  std::memset(&viewProjection, 0, sizeof viewProjection);
  std::memset(&inverseViewProjection, 0, sizeof inverseViewProjection);
}

void Camera_SetViewMat(Camera* c, const Matrix44& matrix) {
  c->view = matrix;
  Invert(c->inverseView, matrix);
  UpdateDerived(c);
}

void Camera_SetProjMat(Camera* c, const Matrix44& matrix) {
  c->projection = matrix;
  Invert(c->inverseProjection, matrix);
  UpdateDerived(c);
}

void Camera_BuildOrthoDefault(Camera* c, float cx, float cy) { BuildDefault(c, cx, cy, false); }
void Camera_BuildPerspectiveDefault(Camera* c, float cx, float cy) { BuildDefault(c, cx, cy, true); }

void Camera_RebuildDefault(Camera* c) {
  BuildDefault(c, c->x + c->width / 2.0f, c->y + c->height / 2.0f, c->projection[11] != 0.0f);
}

Matrix44 Camera_GetGpuProjection(const Camera* c) {
  Matrix44 flip, out;
  MatrixIdentity(flip);
  flip[5] = -1.0f;
  Matrix_Multiply(out, c->projection, flip);
  return out;
}

void Camera_Apply(Camera* c) {
  if (c == nullptr) return;
  if (c->dirty) Camera_RebuildDefault(c);
  float rect[5] = {0, 0, 0, 0, 0};
  if (c->projection[11] != 0.0f) {
    RoomSize(&rect[2], &rect[3]);
  } else {
    const float* m = c->inverseViewProjection.m;
    rect[2] = 2.0f * Length3(m[0], m[1], m[2]);
    const float upLength = Length3(m[4], m[5], m[6]);
    rect[3] = 2.0f * upLength;
    rect[0] = c->inverseView[12] - rect[2] / 2.0f;
    rect[1] = c->inverseView[13] - rect[3] / 2.0f;
    if (upLength > 0.0f) {
      const float ux = m[4] / upLength, uy = m[5] / upLength;
      float degrees = std::acos(std::clamp(uy, -1.0f, 1.0f)) * 180.0f / float(M_PI);
      if (ux < 0.0f) degrees = 360.0f - degrees;
      rect[4] = degrees;
    }
  }
  std::memcpy(GraphicsFrontEnd.view, rect, sizeof rect);
  Graphics_SetVisibleRect(rect[0], rect[1], rect[2], rect[3], rect[4]);
  const Matrix44 projection = Camera_GetGpuProjection(c);
  Graphics_SetMatrices(nullptr, &c->view, &projection);
  Graphics_MarkCullBoundsDirty();
}

void Camera_Update(Camera* c) {
  if (c == nullptr) return;
  if (c->updateScript >= 0) {
    Camera_RunScript(c, c->updateScript);
  } else if (CInstance* instance = FollowedInstance(c->target)) {
    instance->BoundingBox();  // brought up to date when marked stale
    float roomWidth, roomHeight;
    RoomSize(&roomWidth, &roomHeight);
    float nx = Follow(c->x, c->width, c->borderX, std::floor(instance->x));
    float ny = Follow(c->y, c->height, c->borderY, std::floor(instance->y));
    nx = LimitSpeed(c->x, ClampToRoom(nx, c->width, roomWidth), c->speedX);
    ny = LimitSpeed(c->y, ClampToRoom(ny, c->height, roomHeight), c->speedY);
    c->x = nx;
    c->y = ny;
    Camera_RebuildDefault(c);
  }
  if (c->dirty) Camera_RebuildDefault(c);
}

void Camera_RunScript(Camera* c, int32_t script) {
  if (c == nullptr || script == -1 || manager.scriptInstance == nullptr) return;
  const int savedObject = CurrentEvent.objectIndex;
  CurrentEvent.objectIndex = c->id;
  ScriptValue result;
  ExecuteScriptByIndex(script, manager.scriptInstance, manager.scriptInstance, 0, nullptr, &result);
  FreeValue(result);
  CurrentEvent.objectIndex = savedObject;
}

void Camera_RunBeginScript(Camera* c) {
  if (c != nullptr) Camera_RunScript(c, c->beginScript);
}

void Camera_RunEndScript(Camera* c) {
  if (c != nullptr) Camera_RunScript(c, c->endScript);
}

void Camera_CopyFrom(Camera* c, const Camera* other) {
  c->projection = other->projection;
  c->view = other->view;
  c->viewProjection = other->viewProjection;
  c->inverseProjection = other->inverseProjection;
  c->inverseView = other->inverseView;
  c->inverseViewProjection = other->inverseViewProjection;
  c->x = other->x;
  c->y = other->y;
  c->width = other->width;
  c->height = other->height;
  c->angle = other->angle;
}

void Camera_Write(const Camera* c, IBuffer* buffer) {
  WriteInt(buffer, c->id);
  for (const Matrix44* m : {&c->projection, &c->view, &c->viewProjection, &c->inverseProjection, &c->inverseView,
                            &c->inverseViewProjection})
    for (float f : m->m) WriteFloat(buffer, f);
  for (float f : {c->x, c->y, c->width, c->height, c->speedX, c->speedY, c->borderX, c->borderY, c->angle})
    WriteFloat(buffer, f);
  for (int32_t i : {c->target, c->beginScript, c->endScript, c->updateScript}) WriteInt(buffer, i);
  WriteInt(buffer, c->is2D);
  WriteInt(buffer, c->dirty);
}

void Camera_Read(Camera* c, IBuffer* buffer) {
  c->id = int32_t(ReadNumber(buffer, kBufferS32));
  for (Matrix44* m : {&c->projection, &c->view, &c->viewProjection, &c->inverseProjection, &c->inverseView,
                      &c->inverseViewProjection})
    for (float& f : m->m) f = float(ReadNumber(buffer, kBufferF32));
  for (float* f : {&c->x, &c->y, &c->width, &c->height, &c->speedX, &c->speedY, &c->borderX, &c->borderY, &c->angle})
    *f = float(ReadNumber(buffer, kBufferF32));
  for (int32_t* i : {&c->target, &c->beginScript, &c->endScript, &c->updateScript})
    *i = int32_t(ReadNumber(buffer, kBufferS32));
  c->is2D = ReadNumber(buffer, kBufferS32) > 0.5 ? 1 : 0;
  c->dirty = ReadNumber(buffer, kBufferS32) > 0.5 ? 1 : 0;
}

bool Camera_GetInverseViewProjection(int32_t cameraId, float out[16]) {
  Camera* c = CameraManager_Find(cameraId);
  if (c == nullptr) return false;
  if (c->dirty) Camera_Update(c);
  std::memcpy(out, c->inverseViewProjection.m, sizeof c->inverseViewProjection.m);
  return true;
}

bool Camera_GetViewProjMat(int32_t cameraId, float out[16]) {
  const Camera* c = CameraManager_Find(cameraId);
  if (c == nullptr) return false;
  std::memcpy(out, c->viewProjection.m, sizeof c->viewProjection.m);
  return true;
}

// ---------------------------------------------------------------------------
// Manager

Camera* CameraManager_NewCamera() {
  auto* camera = new Camera();
  PlaceInFreeSlot(camera);
  return camera;
}

void CameraManager_Insert(Camera* camera, int32_t slot) {
  if (camera == nullptr) return;
  if (slot == -1) return PlaceInFreeSlot(camera);
  if (slot < 0) return;
  if (size_t(slot) >= manager.slots.size())
    GrowSlots(std::max(manager.slots.size() * 2, size_t(slot) + 16));
  if (manager.slots[size_t(slot)] != nullptr && manager.slots[size_t(slot)] != camera) CameraManager_Remove(slot);
  manager.slots[size_t(slot)] = camera;
  camera->id = slot;
}

int32_t CameraManager_SlotOf(int32_t id) {
  if (manager.lastFound >= 0 && size_t(manager.lastFound) < manager.slots.size()) {
    const Camera* last = manager.slots[size_t(manager.lastFound)];
    if (last != nullptr && last->id == id) return manager.lastFound;
  }
  for (size_t i = 0; i < manager.slots.size(); ++i) {
    if (manager.slots[i] != nullptr && manager.slots[i]->id == id) {
      manager.lastFound = int32_t(i);
      return int32_t(i);
    }
  }
  return -1;
}

Camera* CameraManager_Find(int32_t id) {
  if (manager.lastFound >= 0 && size_t(manager.lastFound) < manager.slots.size()) {
    Camera* last = manager.slots[size_t(manager.lastFound)];
    if (last != nullptr && last->id == id) return last;
  }
  for (Camera* bound : manager.viewCameras)
    if (bound != nullptr && bound->id == id) return bound;
  if (id == -1) return nullptr;
  const int32_t slot = CameraManager_SlotOf(id);
  return slot >= 0 ? manager.slots[size_t(slot)] : nullptr;
}

void CameraManager_Remove(int32_t id) {
  const int32_t slot = CameraManager_SlotOf(id);
  if (slot < 0) return;
  Camera* camera = manager.slots[size_t(slot)];
  ForgetEverywhere(camera);
  delete camera;
  manager.slots[size_t(slot)] = nullptr;
  if (manager.lastFound == slot) manager.lastFound = -1;
}

Camera* CameraManager_GetActive() { return manager.active; }

Camera* CameraManager_SetActive(int32_t id) {
  manager.active = id == -1 ? nullptr : CameraManager_Find(id);
  return manager.active;
}

void CameraManager_SetActiveCamera(Camera* camera) { manager.active = camera; }

Camera* CameraManager_Clone(int32_t id) {
  const Camera* source = CameraManager_Find(id);
  if (source == nullptr) return nullptr;
  const Camera copy = *source;  // the new camera may move the slot table
  Camera* camera = CameraManager_NewCamera();
  camera->x = copy.x;
  camera->y = copy.y;
  camera->width = copy.width;
  camera->height = copy.height;
  camera->speedX = copy.speedX;
  camera->speedY = copy.speedY;
  camera->borderX = copy.borderX;
  camera->borderY = copy.borderY;
  camera->angle = copy.angle;
  camera->target = copy.target;
  camera->beginScript = copy.beginScript;
  camera->endScript = copy.endScript;
  camera->updateScript = copy.updateScript;
  Camera_SetViewMat(camera, copy.view);
  Camera_SetProjMat(camera, copy.projection);
  camera->roomOwned = 1;
  camera->keepWithRoom = copy.keepWithRoom;
  return camera;
}

Camera* CameraManager_CreateFromView(const int32_t record[14]) {
  Camera* camera = CameraManager_NewCamera();
  camera->x = float(record[1]);
  camera->y = float(record[2]);
  camera->width = float(record[3]);
  camera->height = float(record[4]);
  camera->borderX = float(record[9]);
  camera->borderY = float(record[10]);
  camera->speedX = float(record[11]);
  camera->speedY = float(record[12]);
  camera->target = record[13];
  camera->angle = 0.0f;
  Camera_BuildOrthoDefault(camera, camera->x + camera->width / 2.0f, camera->y + camera->height / 2.0f);
  return camera;
}

void CameraManager_SetViewCameras() {
  if (manager.scriptInstance == nullptr) {
    manager.scriptInstance = new CInstance(0.0f, 0.0f, 0, -1, false);
    // A bare instance of no object: it is on no object's lists, and must not
    // keep a pointer to an object that a reload frees before it.
    manager.scriptInstance->object = nullptr;
  }
  const int32_t defaultSlot = CameraManager_SlotOf(DefaultCameraId);
  manager.viewCameras[0] = defaultSlot >= 0 ? manager.slots[size_t(defaultSlot)] : nullptr;
  const CRoom* room = CurrentRoom();
  for (int32_t i = 0; i < kViewCameraCount - 1; ++i) {
    const int32_t id = room != nullptr ? room->views[i].camera : -1;
    manager.viewCameras[i + 1] = id == -1 ? nullptr : CameraManager_Find(id);
  }
}

Camera* CameraManager_GetViewCamera(int32_t view) {
  if (view < -1 || view >= kViewCameraCount - 1) return nullptr;
  return manager.viewCameras[view + 1];
}

void CameraManager_ClearRoomCameras() {
  delete manager.scriptInstance;
  manager.scriptInstance = nullptr;
  for (size_t i = size_t(std::max(0, manager.firstRuntimeSlot)); i < manager.slots.size(); ++i) {
    Camera* camera = manager.slots[i];
    if (camera != nullptr && camera->roomOwned && !camera->keepWithRoom) CameraManager_Remove(camera->id);
  }
  for (Camera*& bound : manager.viewCameras) bound = nullptr;
}

void CameraManager_FreeAll() {
  for (Camera*& camera : manager.slots) {
    delete camera;
    camera = nullptr;
  }
  for (Camera*& bound : manager.viewCameras) bound = nullptr;
  manager.active = nullptr;
  delete manager.scriptInstance;
  manager.scriptInstance = nullptr;
  manager.lastFound = -1;
  manager.firstRuntimeSlot = 0;
}

void CameraManager_MarkRuntimeStart() { manager.firstRuntimeSlot = std::max(0, manager.lastFound); }

void CameraManager_Write(IBuffer* buffer) {
  WriteInt(buffer, int32_t(manager.slots.size()));
  for (const Camera* camera : manager.slots) {
    WriteInt(buffer, camera != nullptr ? 1 : 0);
    if (camera != nullptr) Camera_Write(camera, buffer);
  }
}

void CameraManager_Read(IBuffer* buffer) {
  for (Camera* camera : manager.slots)
    if (camera != nullptr) CameraManager_Remove(camera->id);
  const int32_t count = int32_t(ReadNumber(buffer, kBufferS32));
  for (int32_t i = 0; i < count; ++i) {
    double present;
    if (!ReadNumber(buffer, kBufferS32, &present)) break;  // the save ends early
    if (present <= 0.5) continue;
    auto* camera = new Camera();
    Camera_Read(camera, buffer);
    // A saved id outside any sane table is not trusted to size the table.
    if (camera->id < 0 || camera->id > count + 16) {
      delete camera;
      continue;
    }
    CameraManager_Insert(camera, camera->id);
  }
}

void Camera_SetRoomSizeForTesting(int32_t width, int32_t height) {
  testRoomSize = width > 0 && height > 0;
  testRoomWidth = width;
  testRoomHeight = height;
}
