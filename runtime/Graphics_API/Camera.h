// Cameras: what part of the world a view shows and how. A camera owns its
// view and projection matrices (with their product and inverses), the
// viewed rectangle, an angle and the rules by which it follows an instance.
// The camera manager keeps every camera in one slot table whose index is
// the camera's id, the camera being drawn (the active one), the default
// camera and the cameras bound to the eight views of the current room.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/Matrix.h"

class IBuffer;
class CInstance;

struct Camera {
  Camera();

  Matrix44 projection;
  Matrix44 view;
  Matrix44 viewProjection;
  Matrix44 inverseProjection;
  Matrix44 inverseView;
  Matrix44 inverseViewProjection;
  float x = 0, y = 0, width = 0, height = 0;
  float speedX = 0, speedY = 0, borderX = 0, borderY = 0;
  float angle = 0;
  int32_t target = -1;
  int32_t id = -1;
  int32_t beginScript = -1, endScript = -1, updateScript = -1;
  uint8_t is2D = 1;
  uint8_t dirty = 0;
  uint8_t roomOwned = 0;
  uint8_t keepWithRoom = 0;
};

// The camera used when views are disabled or the screen is drawn whole.
extern int32_t DefaultCameraId;

void Camera_SetViewMat(Camera* c, const Matrix44& matrix);
void Camera_SetProjMat(Camera* c, const Matrix44& matrix);
void Camera_BuildOrthoDefault(Camera* c, float centreX, float centreY);
void Camera_BuildPerspectiveDefault(Camera* c, float centreX, float centreY);
void Camera_RebuildDefault(Camera* c);
void Camera_Apply(Camera* c);
void Camera_Update(Camera* c);
void Camera_RunScript(Camera* c, int32_t script);
void Camera_RunBeginScript(Camera* c);
void Camera_RunEndScript(Camera* c);
void Camera_CopyFrom(Camera* c, const Camera* other);
inline bool Camera_Is2D(const Camera* c) { return c->is2D != 0; }
inline bool Camera_IsDirty(const Camera* c) { return c->dirty != 0; }
// A perspective projection has element 11 set.
inline bool Camera_IsOrthographic(const Camera* c) { return c->projection[11] == 0.0f; }
// The projection as the GPU receives it: multiplied by the y-flip.
Matrix44 Camera_GetGpuProjection(const Camera* c);
void Camera_Write(const Camera* c, IBuffer* buffer);
void Camera_Read(Camera* c, IBuffer* buffer);

Camera* CameraManager_NewCamera();
void CameraManager_Insert(Camera* camera, int32_t slot);
Camera* CameraManager_Find(int32_t id);
int32_t CameraManager_SlotOf(int32_t id);
void CameraManager_Remove(int32_t id);
Camera* CameraManager_GetActive();
Camera* CameraManager_SetActive(int32_t id);
// A camera outside the table (the runtime's own camera of surface targets).
void CameraManager_SetActiveCamera(Camera* camera);
Camera* CameraManager_Clone(int32_t id);
// From a room view of the game data file: visible, x, y, width, height, port
// x, y, width, height, borders, speeds and followed object (14 words).
Camera* CameraManager_CreateFromView(const int32_t record[14]);
void CameraManager_SetViewCameras();
// The camera bound to view 0..7 of the current room, or the default (-1).
Camera* CameraManager_GetViewCamera(int32_t view);
void CameraManager_ClearRoomCameras();
void CameraManager_FreeAll();
// Placing room-definition cameras is over; later cameras come after them.
void CameraManager_MarkRuntimeStart();
// The window-to-room mapping's reads: the camera's inverse view-projection
// (rebuilt first when dirty) and its view-projection; false when no such
// camera exists.
bool Camera_GetInverseViewProjection(int32_t cameraId, float out[16]);
bool Camera_GetViewProjMat(int32_t cameraId, float out[16]);
void CameraManager_Write(IBuffer* buffer);
void CameraManager_Read(IBuffer* buffer);

// Where the matrices set by Camera_Apply and the room size read by it come
// from; the running room's size unless a test sets another.
void Camera_SetRoomSizeForTesting(int32_t width, int32_t height);
