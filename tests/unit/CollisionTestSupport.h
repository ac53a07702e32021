// A running room for the collision tests: objects with logging collision
// handlers, 16 x 16 box sprites, instances placed in the current room, and
// the collision tree switched on or off per test.
#pragma once

#include <gtest/gtest.h>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/EventTestSupport.h"

namespace collisiontest {

constexpr int32_t kBoxSprite = 0;        // 16 x 16, origin at the top left
constexpr int32_t kRotatedSprite = 1;    // 16 x 16, turns with the instance, origin at its centre
constexpr int32_t kAnimatedSprite = 2;   // 16 x 16 precise, three frames

class CollisionFixture : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    saved_ = CollisionOptions;
    CollisionOptions = CollisionOptionsRecord{};
    CollisionOptions.treeInUse = true;
    CollisionOptions.secondOption = true;
    for (CSprite* sprite : {&box_, &rotated_, &animated_}) {
      sprite->width = sprite->height = 16;
      sprite->number = 1;
      sprite->precise = false;
      sprite->bbox_right = sprite->bbox_bottom = 15;
    }
    rotated_.rotated_bbox = true;
    rotated_.xoffset = rotated_.yoffset = 8;
    animated_.precise = true;
    animated_.number = 3;
    AddSprite(kBoxSprite, &box_);
    AddSprite(kRotatedSprite, &rotated_);
    AddSprite(kAnimatedSprite, &animated_);
    SetCurrentRoom(&room_);
    SetLastInstanceId(100000);
    DestroyedCount = 0;
  }

  void TearDown() override {
    room_.Clear();
    SetCurrentRoom(nullptr);
    DeleteCollisionTree();
    FreeObjectEventLists();
    ClearSprites();
    DestroyedCount = 0;
    CollisionOptions = saved_;
    ObjectFixture::TearDown();
  }

  // An object drawn with the box sprite.
  CGameObject& BoxObject(int32_t index, const char* name, int32_t sprite = kBoxSprite) {
    CGameObject& object = MakeObject(index, name);
    object.spriteIndex = sprite;
    return object;
  }

  // Links the objects and builds the event lists (collision flags).
  void Prepare() {
    ASSERT_TRUE(LinkObjectParents());
    BuildObjectEventLists();
  }

  CInstance* Place(int32_t object, float x, float y) { return room_.CreateInstance(x, y, object); }

  // The step's positions move on: what the frame loop does before motion.
  void BeginStep() {
    for (CInstance* i = room_.activeInstances.first; i != nullptr; i = i->roomNext) {
      i->xPrevious = i->x;
      i->yPrevious = i->y;
    }
  }

  CRoom room_;
  CSprite box_, rotated_, animated_;
  CollisionOptionsRecord saved_;
};

}  // namespace collisiontest
