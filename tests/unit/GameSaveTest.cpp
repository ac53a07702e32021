// Saved games: a running game written into a snapshot and brought back,
// damaged snapshots refused without touching the running game, rooms with a
// physics world refused, and the run commands that change rooms.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "runtime/Buffer/IBuffer.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/GameSave.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Variable/GlobalVariables.h"
#include "tests/fuzz/GameLoadFuzz.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/RunTestSupport.h"
#include "tests/unit/ValueTestSupport.h"
#include "tests/unit/LayerTestSupport.h"

namespace {

using runtest::Placement;

constexpr int32_t kUnit = 0;

class GameSaveTest : public runtest::RunFixture {
 protected:
  LayerEra era_;  // before the fixture's own state, undone after it

  void SetUp() override {
    RunFixture::SetUp();
    ResetGameScore();
    MakeObject(kUnit, "ob_unit");
    SetRooms({DefineRoom("rm_first", {{kUnit, 200001, -1, -1, 10.0f}, {kUnit, 200002, -1, -1, 20.0f}}),
              DefineRoom("rm_second", {}), DefineRoom("rm_third", {})});
    StartRunFromFirstRoom();
    SetLastInstanceId(300000);  // as the header would: past every placed id
    CreateLayer(CurrentRoom(), 50, "Decor");
  }
  void TearDown() override {
    delete snapshot_;
    ResetGameScore();
    RunFixture::TearDown();
  }

  // Everything a load restores, as text (element ids and sprite frames are
  // not saved, so they are left out).
  static std::string Describe() {
    std::ostringstream out;
    CRoom* room = CurrentRoom();
    out << "room " << CurrentRoomIndex << " code " << NewRoomCode << " score " << GameScore.score << " ids "
        << LastInstanceId << "/" << LastTileId << "\n";
    for (CInstance* i = room->activeInstances.first; i != nullptr; i = i->roomNext) {
      out << "instance " << i->id << " at " << i->x << "," << i->y << " depth " << i->depth << " layer "
          << i->layerId << " on " << ((i->instanceFlags & INSTANCE_ON_LAYER) != 0) << " found "
          << (FindInstanceById(i->id) == i) << "\n";
    }
    for (const CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
      // Saves group elements by kind: the order across kinds is not kept.
      std::multiset<uint32_t> kinds;
      for (const CLayerElement* e = layer->head; e != nullptr; e = e->next) kinds.insert(e->type);
      out << "layer " << layer->id << " '" << layer->name << "' depth " << layer->depth << " x " << layer->x
          << " dynamic " << layer->dynamic << " elements";
      for (uint32_t kind : kinds) out << " " << kind;
      out << "\n";
    }
    for (const RoomTile& tile : room->tiles) out << "tile " << tile.id << " at " << tile.x << "\n";
    for (const RoomView& view : room->views) out << "view " << view.wview << "\n";
    return out.str();
  }

  void Save() {
    delete snapshot_;
    snapshot_ = NewBuffer(1024, eBuffer_Grow, 1);
    ASSERT_TRUE(WriteGameSnapshot(*snapshot_));
  }

  // A fixed buffer holding the first `length` bytes of the snapshot.
  IBuffer* Copy(int32_t length) const {
    IBuffer* copy = NewBuffer(length, eBuffer_Fixed, 1);
    std::memcpy(copy->data, snapshot_->data, size_t(length));
    return copy;
  }

  // Changes every part of the state the snapshot holds.
  static void PlayOn() {
    CRoom* room = CurrentRoom();
    CInstance* first = FindInstanceById(200001);
    first->SetPosition(99.0f, 42.0f);
    DestroyInstanceWithEvents(FindInstanceById(200002));
    room->RemoveDestroyedInstances();
    room->CreateInstanceAtDepth(5.0f, 5.0f, 300.0f, kUnit);
    FindLayerByName(room, "Decor")->x = -7.0f;
    room->DeleteTileAt(0);
    room->views[0].wview = 123.0f;
    GameScore.score = 99;
    NewRoomCode = ROOM_NONE;
  }

  IBuffer* snapshot_ = nullptr;
};

TEST_F(GameSaveTest, ALoadBringsBackTheSavedRoomInstancesLayersAndTiles) {
  CRoom* room = CurrentRoom();
  CLayer* decor = FindLayerByName(room, "Decor");
  AddLayerElement(room, decor, NewLayerElement(LAYER_ELEMENT_SPRITE), true);
  auto* map = static_cast<CLayerTilemapElement*>(NewLayerElement(LAYER_ELEMENT_TILEMAP));
  ResizeTileMapCells(map, 3, 2);
  map->cells[4] = 0x10000002;
  AddLayerElement(room, decor, map, true);
  RemoveInstanceFromLayer(room, FindInstanceById(200002));
  AddInstanceToLayer(room, decor, FindInstanceById(200002));
  RoomTile tile;
  tile.x = 3.0f;
  room->AddTile(tile);
  room->views[0].wview = 300.75f;
  GameScore.score = 7;
  RoomGoto(2);  // a pending room change is part of the saved state
  const int32_t tileIdBefore = LastTileId;
  Save();
  room->views[0].wview = 300.0f;  // saved truncated
  const std::string saved = Describe();

  PlayOn();
  ASSERT_NE(Describe(), saved);
  snapshot_->Seek(eBuffer_SeekStart, 0);
  ASSERT_TRUE(ApplyGameSnapshot(*snapshot_));
  EXPECT_EQ(Describe(), saved);
  EXPECT_EQ(LastTileId, tileIdBefore);
  CLayer* restored = FindLayerByName(CurrentRoom(), "decor");
  ASSERT_NE(restored, nullptr);
  const CLayerElement* element = restored->head;
  while (element != nullptr && element->type != LAYER_ELEMENT_TILEMAP) element = element->next;
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(static_cast<const CLayerTilemapElement*>(element)->cells[4], 0x10000002u);
  EXPECT_FALSE(CurrentRoom()->clearViewBackground);
}

TEST_F(GameSaveTest, ADamagedSnapshotLeavesTheRunningGameAsItWas) {
  CurrentRoom()->AddTile(RoomTile());
  Save();
  PlayOn();
  const std::string running = Describe();
  const int32_t size = snapshot_->usedSize;
  for (int32_t cut : {0, 4, 40, size / 2, size - 1}) {
    IBuffer* part = Copy(cut);
    EXPECT_FALSE(ApplyGameSnapshot(*part)) << cut;
    delete part;
    EXPECT_EQ(Describe(), running) << cut;
  }
  // A count that the bytes left cannot hold.
  IBuffer* damaged = Copy(size);
  const int32_t marker = 853;
  std::memcpy(damaged->data, &marker, 4);
  EXPECT_FALSE(ApplyGameSnapshot(*damaged));
  delete damaged;
  EXPECT_EQ(Describe(), running);
}

// Every byte of a save changed in turn: each load either reads whole or is
// refused, and never reads outside the save (the sanitizer build checks).
TEST_F(GameSaveTest, EveryDamagedByteIsReadSafely) {
  ScriptErrorCapture capture;
  Save();
  const std::vector<uint8_t> bytes(snapshot_->data, snapshot_->data + snapshot_->usedSize);
  int32_t refused = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::vector<uint8_t> damaged = bytes;
    damaged[i] ^= 0xA5;
    if (!RunGameLoadInput(damaged.data(), damaged.size())) ++refused;
    capture.Clear();
    ClearQuitRequest();
  }
  EXPECT_GT(refused, 0);
  EXPECT_TRUE(RunGameLoadInput(bytes.data(), bytes.size())) << "the undamaged save still loads";
}

TEST_F(GameSaveTest, LoadsAreQueuedOnceAndAppliedAtTheNextStep) {
  Save();
  const int32_t index = AddBufferToTable(Copy(snapshot_->usedSize));
  PlayOn();
  EXPECT_TRUE(QueueGameLoad(index));
  EXPECT_FALSE(QueueGameLoad(index)) << "a second load before the first is applied is ignored";
  EXPECT_FALSE(QueueGameLoad(9999));
  EXPECT_TRUE(ApplyPendingGameLoad());
  EXPECT_NE(FindInstanceById(200002), nullptr);
  EXPECT_EQ(FindLayerByName(CurrentRoom(), "Decor")->x, 0.0f);
  EXPECT_FALSE(ApplyPendingGameLoad()) << "nothing pending";
  Buffer_Free(index);
}

TEST_F(GameSaveTest, SaveFilesAreWrittenWholeAndLoadedFromTheSaveArea) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("game_save_test_" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(root / "save" / "folder");
  std::filesystem::create_directories(root / "game");
  SetSaveAreaFolder((root / "save").string().append("/").c_str());
  SetBundleFolder((root / "game").string().append("/").c_str());
  RecordingConsole console;
  tagIConsole* savedConsole = OutputConsole;
  OutputConsole = &console;

  const std::string saved = Describe();
  EXPECT_TRUE(SaveGame("slot.sav"));
  EXPECT_TRUE(std::filesystem::exists(root / "save" / "slot.sav"));
  EXPECT_FALSE(SaveGame("folder")) << "a folder cannot be replaced by the save";
  EXPECT_TRUE(console.Contains("WARNING: Game save failed, could not write folder"));
  PlayOn();
  LoadGame("slot.sav");
  EXPECT_TRUE(ApplyPendingGameLoad());
  EXPECT_EQ(Describe(), saved);
  LoadGame("missing.sav");
  EXPECT_TRUE(console.Contains("WARNING: Game load failed, "));
  EXPECT_TRUE(console.Contains("missing.sav not found"));
  EXPECT_FALSE(ApplyPendingGameLoad());

  OutputConsole = savedConsole;
  SetSaveAreaFolder(nullptr);
  SetBundleFolder(nullptr);
  std::filesystem::remove_all(root);
}

TEST_F(GameSaveTest, ARoomWithAPhysicsWorldCannotBeSaved) {
  ScriptErrorCapture capture;
  CurrentRoom()->physicsWorldEnabled = true;
  IBuffer* buffer = NewBuffer(16, eBuffer_Grow, 1);
  EXPECT_FALSE(WriteGameSnapshot(*buffer));
  EXPECT_EQ(buffer->usedSize, 0);
  EXPECT_EQ(capture.Message(), "ERROR: game_save unavailable for rooms using physics");
  EXPECT_EQ(NewRoomCode, ROOM_STOP_RUN);
  delete buffer;
  CurrentRoom()->physicsWorldEnabled = false;
  ClearQuitRequest();
}

TEST_F(GameSaveTest, RoomCommandsFollowTheRoomOrderAndStopAtItsEnds) {
  ScriptErrorCapture capture;
  struct Case {
    int32_t current;
    void (*command)();
    int32_t code;
    const char* error;
  } cases[] = {
      {1, RoomGotoNext, 2, ""},
      {1, RoomGotoPrevious, 0, ""},
      {1, RoomRestart, 1, ""},
      {2, RoomGotoNext, ROOM_STOP_RUN, "Moving to next room after the last room."},
      {0, RoomGotoPrevious, ROOM_STOP_RUN, "Moving to previous room before the first room."},
      {0, GameRestart, ROOM_RESTART, ""},
  };
  for (const Case& c : cases) {
    capture.Clear();
    ClearQuitRequest();
    CurrentRoomIndex = c.current;
    NewRoomCode = ROOM_NONE;
    c.command();
    EXPECT_EQ(NewRoomCode, c.code) << c.current;
    EXPECT_EQ(capture.Message(), c.error) << c.current;
  }
  capture.Clear();
  RoomGoto(7);
  EXPECT_EQ(capture.Message(), "Unexisting room number: 7");
  EXPECT_EQ(NewRoomCode, ROOM_STOP_RUN);
  EXPECT_EQ(RoomNextOf(0), 1);
  EXPECT_EQ(RoomNextOf(2), -1);
  EXPECT_EQ(RoomPreviousOf(0), -1);
  EXPECT_EQ(RoomPreviousOf(9), -1);
  ClearQuitRequest();
  CurrentRoomIndex = 0;
  NewRoomCode = ROOM_NONE;
}

}  // namespace
