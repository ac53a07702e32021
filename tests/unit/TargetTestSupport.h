// A small world for the tests of targets and with blocks: a current room,
// game objects with parents and instances placed in the room, all released
// when the world goes out of scope.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Object/GameObjectSeam.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/RoomStateSeam.h"

class TargetWorld {
 public:
  TargetWorld() { SetCurrentRoom(&room); }
  ~TargetWorld() {
    for (CInstance* instance : instances_) DestroyInstance(instance, &room.activeInstances);
    ChangedObjectList.Clear();
    ReactivationList.Clear();
    ClearGameObjects();
    SetCurrentRoom(nullptr);
  }
  TargetWorld(const TargetWorld&) = delete;
  TargetWorld& operator=(const TargetWorld&) = delete;

  CGameObject* AddObject(int32_t index, const char* name, CGameObject* parent = nullptr) {
    auto object = std::make_unique<CGameObject>();
    object->index = index;
    object->name = name;
    object->parent = parent;
    AddGameObject(object.get());
    objects_.push_back(std::move(object));
    return objects_.back().get();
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
  std::vector<std::unique_ptr<CGameObject>> objects_;
  std::vector<CInstance*> instances_;
  int32_t nextId_ = FIRST_ROOM_INSTANCE_ID;
};
