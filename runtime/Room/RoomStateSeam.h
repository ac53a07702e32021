// The running room as instances, built-in variables and with-iteration see
// it: its instance lists, size, speed, backgrounds, views, layers and physics
// world.
//
// Stand-in until the room module arrives: a CRoom record with the fields
// other modules read and write, the current room pointer (set by whoever
// starts a room; tests set it directly), and the layer operations reduced to
// bookkeeping on the record.
#pragma once

#include <cstdint>

#include "runtime/Object/Instance.h"

class CPhysicsWorld;

struct CLayer {
  int32_t id = 0;
  bool dynamic = false;  // made by the runtime for a depth
};

struct RoomBackground {
  bool visible, foreground;
  int32_t index;
  float x, y;
  bool htiled, vtiled;
  float hspeed, vspeed, xscale, yscale;
  uint32_t blend;
  float alpha;
};

struct RoomView {
  bool visible;
  float xview, yview, wview, hview;
  int32_t xport, yport, wport, hport;
  float angle;
  int32_t hborder, vborder, hspeed, vspeed;
  int32_t object;
  int32_t surfaceId;
  int32_t camera;
};

constexpr int ROOM_BACKGROUND_COUNT = 8;
constexpr int ROOM_VIEW_COUNT = 8;
constexpr int ROOM_MAX_LAYERS = 64;

struct CRoom {
  InstanceList activeInstances;
  InstanceList deactivatedInstances;
  int32_t width = 0;
  int32_t height = 0;
  int32_t speed = 30;
  bool persistent = false;
  char* caption = nullptr;  // memory-manager block or null
  uint32_t backgroundColour = 0;
  bool showBackgroundColour = false;
  bool viewsEnabled = false;
  RoomBackground backgrounds[ROOM_BACKGROUND_COUNT] = {};
  RoomView views[ROOM_VIEW_COUNT] = {};
  CLayer* layers[ROOM_MAX_LAYERS] = {};  // not owned
  int32_t layerCount = 0;
  CPhysicsWorld* physicsWorld = nullptr;
};

// The room that runs, or null before the first room starts.
CRoom* CurrentRoom();
void SetCurrentRoom(CRoom* room);

// The layer of the room with that id, or null.
CLayer* FindLayerById(CRoom* room, int32_t id);
// Takes the instance off its layer: layer id -1, on-layer flag cleared.
void RemoveInstanceFromLayer(CRoom* room, CInstance* instance);
// Puts the instance on the layer; nothing when it is already on a layer.
void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);

// Instances re-activated during the current step (appended by the activation
// built-ins), emptied with the other deferred lists.
extern PendingInstanceList ReactivationList;

// Raised at the start of every per-step pass over instances; an instance
// created during a pass carries the new value and is left to the next pass.
extern uint64_t StepPassCounter;

// The instance destructor's exit from the room's activation bookkeeping.
void RemoveInstanceFromActivationList(CInstance* instance);
// Marks the room's cached lists of live instances out of date.
void MarkLiveInstanceListsDirty();
