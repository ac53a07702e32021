// Rooms: the ROOM chunk written by the data-file writer and read back, the
// refusal of damaged records, the room table's lookups and the room order,
// a running room built from its definition, the removal of destroyed
// instances, the activation changes, and the selection of instances.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/RoomChunkWriter.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Code/CCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/EventTestSupport.h"

namespace {

using datawriter::RoomDescription;
using datawriter::RoomInstanceDescription;
using eventtest::LoggedHandlers;

class RoomTest : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    Room_FreeAll();
    ActivationChangeList.Clear();
    ChangedObjectList.Clear();
    DestroyedCount = 0;
    SetLastInstanceId(FIRST_ROOM_INSTANCE_ID);
  }
  void TearDown() override {
    SetCurrentRoom(nullptr);
    running_.reset();
    Room_FreeAll();
    FreeCodeTable();
    ActivationChangeList.Clear();
    ChangedObjectList.Clear();
    DestroyedCount = 0;
    ObjectFixture::TearDown();
  }

  // Writes the rooms and hands the image's ROOM chunk to its reader; `edit`
  // may damage the image first (offsets from the chunk payload).
  bool LoadRooms(std::vector<std::optional<RoomDescription>> rooms, int format = 17,
                 const std::function<void(std::vector<uint8_t>&, uint32_t payload)>& edit = nullptr) {
    datawriter::GameDescription game = fixtures::MinimalGame();
    game.header->formatVersion = uint8_t(format);
    datawriter::AddRoomChunk(game, std::move(rooms));
    roomImage_ = fixtures::WriteImage(game);
    const std::optional<fixtures::ChunkLocation> where = fixtures::FindChunk(roomImage_, "ROOM");
    if (!where) {
      ADD_FAILURE() << "the writer wrote no ROOM chunk";
      return false;
    }
    if (edit) edit(roomImage_, where->payloadOffset);
    GameHeader.formatVersion = format;
    GameHeader.roomOrder = game.header->roomOrder;
    const DataView image(roomImage_.data(), uint32_t(roomImage_.size()));
    Chunk chunk{CHUNK_ROOM, where->payloadOffset, DataView()};
    image.Sub(where->payloadOffset, where->payloadLength, chunk.payload);
    return FindChunkReader(CHUNK_ROOM)(chunk, image);
  }

  // A running room made current, built from `definition`.
  CRoom& Run(const CRoom* definition) {
    running_ = std::make_unique<CRoom>();
    SetCurrentRoom(running_.get());
    running_->CopyDefinition(definition, false, true);
    return *running_;
  }

  // A current room with instances of the objects, in this order.
  std::vector<CInstance*> Populate(std::initializer_list<int32_t> objects) {
    CRoom& room = Run(nullptr);
    std::vector<CInstance*> made;
    for (int32_t object : objects) made.push_back(room.CreateInstance(0.0f, 0.0f, object));
    return made;
  }

  std::vector<CInstance*> Visit(int32_t selector, bool includeDeactivated, CInstance* self = nullptr) {
    std::vector<CInstance*> visited;
    InstanceIterator it;
    it.Init(selector, self, nullptr, includeDeactivated);
    for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
      visited.push_back(instance);
    }
    return visited;
  }

  std::vector<uint8_t> roomImage_;
  std::unique_ptr<CRoom> running_;
};

RoomDescription NamedRoom(const char* name) {
  RoomDescription room;
  room.name = name;
  return room;
}

// ---------------------------------------------------------------------------
// The chunk

TEST_F(RoomTest, ReadsBackEveryFieldTheWriterWrote) {
  RoomDescription room = NamedRoom("rm_field");
  room.caption = "Field";
  room.width = 1280;
  room.height = 720;
  room.speed = 45;
  room.persistent = true;
  room.colour = 0x336699;
  room.showColour = false;
  room.flags = datawriter::ROOM_VIEWS_ENABLED | datawriter::ROOM_KEEP_DISPLAY_BUFFER;
  room.physicsWorld = true;
  room.gravityX = 2.75f;
  room.gravityY = -9.5f;
  room.pixelsToMetres = 0.25f;
  room.backgrounds[2] = {true, true, 7, 10, 20, false, true, 3, -4, false};
  room.views[3] = {true, 1, 2, 300, 200, 5, 6, 600, 400, 40, 50, 7, 8, 9};
  RoomInstanceDescription placed;
  placed.x = 12;
  placed.y = 34;
  placed.objectIndex = 0;
  placed.id = 100005;
  placed.xscale = 2.0f;
  placed.colour = 0x80FF0000;
  room.instances = {placed};
  room.tiles = {{16, 32, 4, 1, 2, 30, 40, 1000, 10000001, 1.0f, 2.0f, 0xFF00FF00}};
  ASSERT_TRUE(LoadRooms({room}));

  const CRoom* loaded = GetRoom(0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "rm_field");
  EXPECT_EQ(loaded->caption, "Field");
  EXPECT_EQ(loaded->width, 1280);
  EXPECT_EQ(loaded->height, 720);
  EXPECT_EQ(loaded->speed, 45);
  EXPECT_TRUE(loaded->persistent);
  EXPECT_EQ(loaded->backgroundColour, 0x336699u);
  EXPECT_FALSE(loaded->showBackgroundColour);
  EXPECT_TRUE(loaded->viewsEnabled);
  EXPECT_FALSE(loaded->clearViewBackground);
  EXPECT_FALSE(loaded->clearDisplayBuffer);
  EXPECT_TRUE(loaded->physicsWorldEnabled);
  EXPECT_EQ(loaded->gravityX, 2);  // truncated towards zero
  EXPECT_EQ(loaded->gravityY, -9);
  EXPECT_FLOAT_EQ(loaded->pixelsToMetres, 0.25f);

  const RoomBackground& background = loaded->backgrounds[2];
  EXPECT_TRUE(background.visible && background.foreground);
  EXPECT_EQ(background.index, 7);
  EXPECT_FLOAT_EQ(background.x, 10.0f);
  EXPECT_FALSE(background.htiled);
  EXPECT_FLOAT_EQ(background.vspeed, -4.0f);
  const RoomView& view = loaded->views[3];
  EXPECT_TRUE(view.visible);
  EXPECT_FLOAT_EQ(view.wview, 300.0f);
  EXPECT_EQ(view.hport, 400);
  EXPECT_EQ(view.vborder, 50);
  EXPECT_EQ(view.object, 9);

  ASSERT_EQ(loaded->instanceRecords.size(), 1u);
  const RoomInstanceRecord& record = loaded->instanceRecords[0];
  EXPECT_EQ(record.x, 12);
  EXPECT_EQ(record.id, 100005);
  EXPECT_FLOAT_EQ(record.xscale, 2.0f);
  EXPECT_EQ(record.colour, 0x80FF0000u);
  EXPECT_EQ(GetCode(record.creationCode), nullptr);  // no code entry named
  ASSERT_EQ(loaded->tileRecords.size(), 1u);
  EXPECT_EQ(loaded->tileRecords[0].depth, 1000);
  EXPECT_EQ(loaded->tileRecords[0].id, 10000001);
  EXPECT_FLOAT_EQ(loaded->tileRecords[0].yscale, 2.0f);
}

TEST_F(RoomTest, ReadsThePhysicsBlockOnlyFromFormatSixAndKeepsEmptySlots) {
  struct Case {
    int format;
    bool physics;
  };
  for (const Case& c : {Case{5, false}, Case{6, true}, Case{17, true}}) {
    SCOPED_TRACE(c.format);
    RoomDescription room = NamedRoom("rm_world");
    room.physicsWorld = true;
    ASSERT_TRUE(LoadRooms({std::nullopt, room}, c.format));
    EXPECT_EQ(GetRoomCount(), 2);
    EXPECT_FALSE(RoomExists(0));
    ASSERT_TRUE(RoomExists(1));
    EXPECT_EQ(GetRoom(1)->physicsWorldEnabled, c.physics);
    EXPECT_EQ(GetFirstRoom(), 1);  // the writer's order lists the present rooms
  }
}

// A definition asking for physics gets its world at load, its gravity
// truncated to whole numbers; the running room gets a copy of its own.
TEST_F(RoomTest, PhysicsRoomsGetAWorldOfTruncatedGravity) {
  struct Case {
    float gravityX, gravityY;
    float worldX, worldY;
  };
  for (const Case& c : {Case{0.0f, 9.8f, 0.0f, 9.0f}, Case{-0.5f, 3.7f, 0.0f, 3.0f}}) {
    RoomDescription room = NamedRoom("rm_world");
    room.physicsWorld = true;
    room.gravityX = c.gravityX;
    room.gravityY = c.gravityY;
    room.pixelsToMetres = 0.05f;
    room.speed = 45;
    ASSERT_TRUE(LoadRooms({room}));
    const CRoom* definition = GetRoom(0);
    ASSERT_NE(definition->physicsWorld, nullptr);
    EXPECT_EQ(definition->physicsWorld->world->GetGravity(), b2Vec2(c.worldX, c.worldY));
    EXPECT_EQ(definition->physicsWorld->scale, 0.05f);
    EXPECT_EQ(definition->physicsWorld->updateSpeed, NewDataFormat ? int32_t(FrameRate_Get()) : 45);
    CRoom& running = Run(definition);
    ASSERT_NE(running.physicsWorld, nullptr);
    EXPECT_NE(running.physicsWorld, definition->physicsWorld);
    EXPECT_EQ(running.physicsWorld->world->GetGravity(), b2Vec2(c.worldX, c.worldY));
    SetCurrentRoom(nullptr);
    running_.reset();
  }
  RoomDescription plain = NamedRoom("rm_plain");
  ASSERT_TRUE(LoadRooms({plain}));
  EXPECT_EQ(GetRoom(0)->physicsWorld, nullptr);
}

// A damaged record is refused as a whole; nothing of it is kept.
TEST_F(RoomTest, RefusesRecordsThatLeaveTheFile) {
  struct Damage {
    const char* what;
    void (*edit)(std::vector<uint8_t>& image, uint32_t payload);
  };
  const Damage damages[] = {
      {"record offset past the end",
       [](std::vector<uint8_t>& image, uint32_t payload) { fixtures::WriteU32(image, payload + 4, 0xFFFFFF00u); }},
      {"room count past the payload",
       [](std::vector<uint8_t>& image, uint32_t payload) { fixtures::WriteU32(image, payload, 0x40000000u); }},
      {"instance list past the end",
       [](std::vector<uint8_t>& image, uint32_t payload) {
         const uint32_t record = fixtures::ReadU32(image, payload + 4);
         fixtures::WriteU32(image, record + 48, uint32_t(image.size() - 2));
       }},
      {"instance list count past the end",
       [](std::vector<uint8_t>& image, uint32_t payload) {
         const uint32_t record = fixtures::ReadU32(image, payload + 4);
         fixtures::WriteU32(image, fixtures::ReadU32(image, record + 48), 0x10000000u);
       }},
      {"instance entry outside the file",
       [](std::vector<uint8_t>& image, uint32_t payload) {
         const uint32_t record = fixtures::ReadU32(image, payload + 4);
         const uint32_t list = fixtures::ReadU32(image, record + 48);
         fixtures::WriteU32(image, list + 4, uint32_t(image.size() - 8));
       }},
      {"name outside the file",
       [](std::vector<uint8_t>& image, uint32_t payload) {
         const uint32_t record = fixtures::ReadU32(image, payload + 4);
         fixtures::WriteU32(image, record, uint32_t(image.size() + 100));
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    Room_FreeAll();
    RoomDescription room = NamedRoom("rm_damaged");
    room.instances = {RoomInstanceDescription{}};
    EXPECT_FALSE(LoadRooms({room}, 17, damage.edit));
    EXPECT_EQ(GetRoomCount(), 0);
  }
}

// ---------------------------------------------------------------------------
// The table

TEST_F(RoomTest, AnswersLookupsByNameIndexAndOrder) {
  std::vector<CRoom*> rooms;
  for (const char* name : {"rm_a", "rm_b", "", "rm_b"}) {
    CRoom* room = nullptr;
    if (*name != '\0') {
      room = new CRoom();
      room->name = name;
    }
    rooms.push_back(room);
  }
  rooms[0]->width = 321;
  Room_SetRoomTable(std::move(rooms), {1, 0, 3});

  EXPECT_EQ(FindRoomByName("rm_b"), 1);   // the first match
  EXPECT_EQ(FindRoomByName("RM_B"), -1);  // case-sensitive
  EXPECT_STREQ(GetRoomName(2), "<undefined>");
  EXPECT_STREQ(GetRoomName(-1), "<undefined>");
  EXPECT_STREQ(GetRoomName(9), "<undefined>");
  EXPECT_EQ(GetFirstRoom(), 1);
  EXPECT_EQ(GetLastRoom(), 3);
  EXPECT_EQ(NextRoomInOrder(1), 0);
  EXPECT_EQ(NextRoomInOrder(3), -1);
  EXPECT_EQ(PreviousRoomInOrder(0), 1);
  EXPECT_EQ(PreviousRoomInOrder(1), -1);

  // Rooms made at run time take the next index and stay out of the order.
  EXPECT_EQ(Room_Add(), 4);
  EXPECT_STREQ(GetRoomName(4), "__newroom4");
  EXPECT_EQ(NextRoomInOrder(4), -1);
  EXPECT_EQ(Room_Duplicate(0), 5);
  EXPECT_STREQ(GetRoomName(5), "__newroom5");
  EXPECT_EQ(GetRoom(5)->width, 321);
  EXPECT_EQ(Room_Duplicate(2), -1);
  EXPECT_TRUE(Room_Assign(1, 0));
  EXPECT_EQ(GetRoom(1)->width, 321);
  EXPECT_STREQ(GetRoomName(1), "rm_b");
  EXPECT_FALSE(Room_Assign(2, 0));
}

// ---------------------------------------------------------------------------
// The running room

TEST_F(RoomTest, BuildsInstancesAndTilesFromTheDefinition) {
  MakeObject(0, "ob_placed");
  CRoom definition;
  RoomInstanceRecord scaled;
  scaled.x = 10;
  scaled.y = 20;
  scaled.objectIndex = 0;
  scaled.id = 100001;
  scaled.xscale = 2.0f;
  scaled.colour = 0x80FF0000;
  RoomInstanceRecord nothing;  // object -1: no instance
  nothing.id = 100002;
  RoomInstanceRecord plain;
  plain.objectIndex = 0;
  plain.id = 100003;
  definition.instanceRecords = {scaled, nothing, plain};
  RoomTileRecord tile;
  tile.depth = 5;
  tile.colour = 0x40123456;
  definition.tileRecords = {tile};

  CRoom& room = Run(&definition);
  EXPECT_EQ(room.createdIds, (std::vector<int32_t>{100001, 100003}));
  EXPECT_EQ(room.activeInstances.count, 2);
  CInstance* first = FindInstanceById(100001);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->x, 10.0f);
  EXPECT_FLOAT_EQ(first->imageXScale, 2.0f);
  EXPECT_EQ(first->imageBlend, 0xFF0000u);
  EXPECT_FLOAT_EQ(first->imageAlpha, 128.0f / 255.0f);
  EXPECT_EQ(first->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  EXPECT_NE(FindInstanceById(100003)->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  EXPECT_EQ(FindInstanceById(100002), nullptr);
  EXPECT_EQ(FindObjectByIndex(0)->ownInstances.count, 2);
  ASSERT_EQ(room.tiles.size(), 1u);
  EXPECT_FLOAT_EQ(room.tiles[0].depth, 5.0f);
  EXPECT_EQ(room.tiles[0].blend, 0x123456u);
  EXPECT_FLOAT_EQ(room.tiles[0].alpha, 64.0f / 255.0f);
  EXPECT_TRUE(LoggedHandlers().empty());  // building runs no event
}

TEST_F(RoomTest, RemovesDestroyedActiveInstancesButKeepsDeactivatedOnes) {
  MakeObject(0, "ob_thing");
  std::vector<CInstance*> made = Populate({0, 0, 0});
  const int32_t goneId = made[0]->id;
  made[0]->instanceFlags |= INSTANCE_DESTROYED;
  made[1]->SetDeactivated(true);
  ActivationChangeList.AppendOnce(made[1]);
  running_->ApplyActivationChanges();
  made[1]->instanceFlags |= INSTANCE_DESTROYED;
  DestroyedCount = 2;

  running_->RemoveDestroyedInstances();
  EXPECT_EQ(DestroyedCount, 0);
  EXPECT_EQ(FindInstanceById(goneId), nullptr);
  EXPECT_EQ(running_->activeInstances.count, 1);
  EXPECT_EQ(running_->activeInstances.first, made[2]);
  EXPECT_EQ(running_->deactivatedInstances.count, 1);  // stays until the room is cleared
}

TEST_F(RoomTest, ActivationChangesMoveInstancesBetweenTheLists) {
  CGameObject& object = MakeObject(0, "ob_thing");
  std::vector<CInstance*> made = Populate({0, 0});
  made[0]->SetDeactivated(true);
  running_->ApplyActivationChanges();
  EXPECT_EQ(running_->activeInstances.count, 1);
  EXPECT_EQ(running_->deactivatedInstances.first, made[0]);
  EXPECT_FALSE(object.ownInstances.Contains(made[0]));

  made[0]->SetDeactivated(false);
  running_->ApplyActivationChanges();
  EXPECT_EQ(running_->activeInstances.count, 2);
  EXPECT_EQ(running_->deactivatedInstances.count, 0);
  EXPECT_TRUE(object.ownInstances.Contains(made[0]));
}

// ---------------------------------------------------------------------------
// Selection

TEST_F(RoomTest, AnObjectSelectorVisitsDescendantsThenThePendingLists) {
  MakeObject(0, "ob_parent");
  MakeObject(1, "ob_child", 0);
  MakeObject(2, "ob_other");
  ASSERT_TRUE(LinkObjectParents());
  std::vector<CInstance*> made = Populate({0, 1, 2, 2});

  EXPECT_EQ(Visit(0, false), (std::vector<CInstance*>{made[0], made[1]}));
  // Changed to ob_parent this step: found through the change list; a
  // change to the child would not be.
  made[2]->ChangeObject(0);
  made[3]->ChangeObject(1);
  EXPECT_EQ(Visit(0, false), (std::vector<CInstance*>{made[0], made[1], made[2]}));
  CommitChangedObjects();

  // Deactivated this step: still in the object's list and again in the
  // activation list; callers skip it by its flag.
  made[0]->SetDeactivated(true);
  ActivationChangeList.AppendOnce(made[0]);
  EXPECT_EQ(Visit(0, false).size(), 5u);
  EXPECT_FALSE(InstanceExists(nullptr, nullptr, made[0]->id));
  EXPECT_EQ(CountInstances(nullptr, nullptr, 0), 3);
  running_->ApplyActivationChanges();
  ActivationChangeList.Clear();

  // With deactivated instances, the deactivated child of ob_parent comes last.
  made[1]->SetDeactivated(true);
  running_->ApplyActivationChanges();
  const std::vector<CInstance*> withDeactivated = Visit(0, true);
  ASSERT_FALSE(withDeactivated.empty());
  EXPECT_EQ(withDeactivated.back(), made[1]);
  EXPECT_EQ(Visit(0, false).size(), 2u);  // made[2] and made[3], now of ob_parent and ob_child
}

TEST_F(RoomTest, SelectorsOfSelfOtherAllAndNothing) {
  MakeObject(0, "ob_thing");
  std::vector<CInstance*> made = Populate({0, 0});
  EXPECT_EQ(Visit(SELECT_SELF, false, made[1]), (std::vector<CInstance*>{made[1]}));
  EXPECT_EQ(Visit(SELECT_ALL, false).size(), 2u);
  EXPECT_TRUE(Visit(SELECT_NOONE, false).empty());
  EXPECT_TRUE(Visit(57, false).empty());      // no such object
  EXPECT_TRUE(Visit(999999, false).empty());  // no such id
  EXPECT_EQ(CountInstances(made[0], nullptr, SELECT_OTHER), 0);
  EXPECT_EQ(CountInstances(made[0], nullptr, SELECT_SELF), 1);
  EXPECT_EQ(CountInstances(nullptr, nullptr, SELECT_ALL), 2);
  EXPECT_TRUE(InstanceExists(nullptr, nullptr, made[1]->id));
}

TEST_F(RoomTest, ActivatingSelfListsItWithoutOtherChanges) {
  MakeObject(0, "ob_thing");
  std::vector<CInstance*> made = Populate({0});
  InstanceActivateObject(made[0], nullptr, SELECT_SELF);
  EXPECT_TRUE(ActivationChangeList.Contains(made[0]));
  EXPECT_FALSE(made[0]->IsDeactivated());
  EXPECT_EQ(running_->activeInstances.count, 1);
}

TEST_F(RoomTest, ActivatingAnObjectReachesDeactivatedDescendants) {
  MakeObject(0, "ob_parent");
  MakeObject(1, "ob_child", 0);
  ASSERT_TRUE(LinkObjectParents());
  std::vector<CInstance*> made = Populate({1, 1});
  for (CInstance* instance : made) instance->SetDeactivated(true);
  running_->ApplyActivationChanges();

  InstanceActivateObject(nullptr, nullptr, 0);
  EXPECT_FALSE(made[0]->IsDeactivated());
  EXPECT_FALSE(made[1]->IsDeactivated());
  EXPECT_EQ(ActivationChangeList.Count(), 2);
  running_->ApplyActivationChanges();
  EXPECT_EQ(running_->activeInstances.count, 2);
}

TEST_F(RoomTest, SnapshotsAreTheSameWithAndWithoutACallback) {
  MakeObject(0, "ob_thing");
  std::vector<CInstance*> made = Populate({0, 0, 0});
  made[1]->SetDeactivated(true);
  static int calls;
  calls = 0;
  const InstanceSnapshot withCallback = GetActiveInstances([](CInstance*) { ++calls; });
  const std::vector<CInstance*> first(withCallback.items, withCallback.items + withCallback.count);
  const InstanceSnapshot cached = GetActiveInstances(nullptr);
  EXPECT_EQ(std::vector<CInstance*>(cached.items, cached.items + cached.count), first);
  EXPECT_EQ(first, (std::vector<CInstance*>{made[0], made[2]}));
  EXPECT_EQ(calls, 2);
  // Still on the active list (no activation change applied yet), but
  // deactivated: in the deactivated snapshot only while changes are pending.
  EXPECT_EQ(GetDeactivatedInstances(nullptr).count, 0);
  ActivationChangeList.AppendOnce(made[1]);
  MarkLiveInstanceListsDirty();
  EXPECT_EQ(GetDeactivatedInstances(nullptr).count, 1);
}

TEST_F(RoomTest, DestroyingRunsDestroyAndCleanUpOnce) {
  CGameObject& object = MakeObject(0, "ob_thing");
  eventtest::AddHandler(object, ev_destroy, 0, 1);
  eventtest::AddHandler(object, ev_cleanup, 0, 2);
  std::vector<CInstance*> made = Populate({0, 0});
  // The destroy handler destroys the instance again: nothing more runs.
  eventtest::Actions()[1] = [](CInstance* self, CInstance*) { DestroyInstanceWithEvents(self); };

  DestroyInstances(nullptr, nullptr, 0, true);
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(made[0]->IsDestroyed() && made[1]->IsDestroyed());
  EXPECT_EQ(DestroyedCount, 2);
  EXPECT_FALSE(InstanceExists(nullptr, nullptr, 0));

  // Without the destroy event only clean-up runs.
  eventtest::Log().clear();
  running_->RemoveDestroyedInstances();
  Populate({0});
  DestroyInstances(nullptr, nullptr, SELECT_ALL, false);
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{2}));
}

}  // namespace
