// A small world for the tests of targets and with blocks: a current room,
// game objects with parents and instances placed in the room, all released
// when the world goes out of scope.
#pragma once

#include <vector>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"

class TargetWorld {
 public:
  TargetWorld() { SetCurrentRoom(&room); }
  ~TargetWorld() {
    for (CInstance* instance : instances_) DestroyInstance(instance, &room.activeInstances);
    // The game code may have made instances of its own: they go before the
    // objects they belong to.
    room.Clear();
    ChangedObjectList.Clear();
    ReactivationList.Clear();
    Object_Init();
    SetCurrentRoom(nullptr);
  }
  TargetWorld(const TargetWorld&) = delete;
  TargetWorld& operator=(const TargetWorld&) = delete;

  // The object table owns the object.
  CGameObject* AddObject(int32_t index, const char* name, CGameObject* parent = nullptr) {
    CGameObject* object = new CGameObject(index);
    object->SetName(name);
    SetObject(object);
    if (parent != nullptr) SetObjectParent(object, parent->index);
    return object;
  }

  // An instance of the object, placed in the room after every earlier one.
  CInstance* AddInstance(int32_t objectIndex) {
    CInstance* instance = CreateInstance(0.0f, 0.0f, nextId_++, objectIndex);
    room.activeInstances.InsertByDepth(instance);
    instances_.push_back(instance);
    return instance;
  }

  CRoom room;

 private:
  std::vector<CInstance*> instances_;
  int32_t nextId_ = FIRST_ROOM_INSTANCE_ID;
};
