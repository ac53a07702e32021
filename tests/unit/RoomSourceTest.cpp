// Room source files: what a room file turns into (size, speed, colour,
// views, layers, placed instances with their creation code and ids), the
// reasons a malformed line is refused, and the references that do not
// resolve against the game's lists.
#include "gamedata/tool/RoomSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameDataFixtures.h"

namespace {

using namespace datawriter;

constexpr const char* kHangar = R"(# a comment line
room 2 rm_hangar
size 1280 720
speed 30
colour 0x102030      # red 0x10, green 0x20, blue 0x30
persistent 1
view 0 0 960 540 0 0 1920 1080 follow ob_camera
background Sky 100000 0xFF8000
layer Instances 0
instance ob_menu 10 20
instance ob_bar 30 -40 code 1
layer Front -100
instance ob_menu 50 60
)";

RoomSource Parse(const std::string& text) {
  RoomSource source;
  std::string error;
  EXPECT_TRUE(ParseRoomSource(text, "rooms/x.room", source, &error)) << error;
  return source;
}

GameNames Names() {
  return {[](const std::string& name) -> int32_t {
            if (name == "ob_menu") return 5;
            if (name == "ob_bar") return 6;
            if (name == "ob_camera") return 7;
            return -1;
          },
          [](const std::string& name) -> int32_t { return name == "tsl_RoomCC_rm_hangar_1_Create" ? 12 : -1; }};
}

TEST(RoomSourceTest, ARoomFileBecomesItsRecord) {
  RoomSource source = Parse(kHangar);
  std::vector<std::string> problems;
  ResolveRoomSource(source, Names(), problems);
  EXPECT_TRUE(problems.empty());

  const RoomDescription& room = source.room;
  EXPECT_EQ(source.number, 2);
  EXPECT_EQ(room.name, "rm_hangar");
  EXPECT_EQ(room.width, 1280);
  EXPECT_EQ(room.height, 720);
  EXPECT_EQ(room.speed, 30);
  EXPECT_TRUE(room.persistent);
  // Written as 0xRRGGBB, held as the runtime's colour word (red low).
  EXPECT_EQ(room.colour, 0x302010u);
  EXPECT_EQ(room.version, 2);

  EXPECT_TRUE(room.flags & ROOM_VIEWS_ENABLED);
  const RoomViewDescription& view = room.views[0];
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.wview, 960);
  EXPECT_EQ(view.hport, 1080);
  EXPECT_EQ(view.object, 7);
  EXPECT_FALSE(room.views[1].visible);

  ASSERT_EQ(room.layers.size(), 3u);
  EXPECT_EQ(room.layers[0].type, ROOM_LAYER_BACKGROUND);
  EXPECT_EQ(room.layers[0].depth, 100000);
  EXPECT_EQ(room.layers[0].background.colour, 0xFF0080FFu);
  EXPECT_EQ(room.layers[1].type, ROOM_LAYER_INSTANCES);
  EXPECT_EQ(room.layers[2].depth, -100);
  EXPECT_NE(room.layers[1].id, room.layers[2].id);

  ASSERT_EQ(room.instances.size(), 3u);
  EXPECT_EQ(room.instances[0].objectIndex, 5);
  EXPECT_EQ(room.instances[0].creationCode, -1);
  EXPECT_EQ(room.instances[1].objectIndex, 6);
  EXPECT_EQ(room.instances[1].x, 30);
  EXPECT_EQ(room.instances[1].y, -40);
  EXPECT_EQ(room.instances[1].creationCode, 12);
}

TEST(RoomSourceTest, TheTableGivesIdsRoomByRoomAndLayersListTheirOwn) {
  RoomSource hangar = Parse(kHangar);
  RoomSource start = Parse("room 0 rm_start\nlayer A 0\ninstance ob_menu 0 0\n");
  std::vector<std::string> problems;
  ResolveRoomSource(hangar, Names(), problems);
  ResolveRoomSource(start, Names(), problems);
  uint32_t last = 0;
  const auto table = RoomTable({start, hangar}, 100001, last);
  ASSERT_EQ(table.size(), 3u);
  ASSERT_TRUE(table[0] && table[2]);
  EXPECT_FALSE(table[1].has_value()) << "a number without a room is an empty slot";
  EXPECT_EQ(table[0]->instances[0].id, 100001);
  EXPECT_EQ(table[2]->instances[0].id, 100002);
  EXPECT_EQ(table[2]->instances[2].id, 100004);
  EXPECT_EQ(last, 100004u);
  EXPECT_EQ(table[2]->layers[1].instanceIds, (std::vector<int32_t>{100002, 100003}));
  EXPECT_EQ(table[2]->layers[2].instanceIds, (std::vector<int32_t>{100004}));
}

TEST(RoomSourceTest, MalformedLinesAreRefusedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case kCases[] = {
      {"size 10 10\n", "rooms/x.room:1: a room file starts with \"room <number> <name>\""},
      {"room x rm\n", "rooms/x.room:1: a room number is 0 to 65535"},
      {"room 1 rm\nroom 2 rm2\n", "rooms/x.room:2: a room file names one room"},
      {"room 1 rm\nsize 10\n", "rooms/x.room:2: \"size\" takes 2 numbers"},
      {"room 1 rm\nsize 0 10\n", "rooms/x.room:2: a room's size is positive"},
      {"room 1 rm\nspeed fast\n", "rooms/x.room:2: \"fast\" is not a whole number"},
      {"room 1 rm\ninstance ob 0 0\n", "rooms/x.room:2: an instance comes after the \"layer\" it is placed on"},
      {"room 1 rm\nlayer A 0\ninstance ob 0\n",
       "rooms/x.room:3: \"instance\" takes an object, x, y and optionally \"code <n>\""},
      {"room 1 rm\nlayer A 0\ninstance ob 0 0 code -1\n", "rooms/x.room:3: a creation code piece is a number from 0"},
      {"room 1 rm\nview 0 0 10 10 0 0 10\n",
       "rooms/x.room:2: \"view\" takes xview yview wview hview xport yport wport hport [follow <object>]"},
      {"room 1 rm\nview 0 0 0 10 0 0 10 10\n", "rooms/x.room:2: a view's sizes are positive"},
      {"room 1 rm\ntiles 3\n", "rooms/x.room:2: unknown key \"tiles\""},
      {"# only a comment\n", "rooms/x.room: names no room (\"room <number> <name>\")"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    RoomSource source;
    std::string error;
    EXPECT_FALSE(ParseRoomSource(c.text, "rooms/x.room", source, &error));
    EXPECT_EQ(error, c.error);
  }
  // A ninth view has no slot.
  std::string nine = "room 1 rm\n";
  for (int i = 0; i < 9; ++i) nine += "view 0 0 10 10 0 0 10 10\n";
  RoomSource source;
  std::string error;
  EXPECT_FALSE(ParseRoomSource(nine, "rooms/x.room", source, &error));
  EXPECT_EQ(error, "rooms/x.room:10: a room has at most 8 views");
}

TEST(RoomSourceTest, UnresolvedReferencesNameTheThingAndTheRoom) {
  RoomSource source = Parse(
      "room 3 rm_x\nview 0 0 10 10 0 0 10 10 follow ob_lost\nlayer A 0\ninstance ob_gone 0 0 code 4\n");
  std::vector<std::string> problems;
  ResolveRoomSource(source, Names(), problems);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "rooms/x.room:2: unknown object ob_lost (followed by a view in room rm_x)",
                          "rooms/x.room:4: unknown object ob_gone (placed in room rm_x)",
                          "rooms/x.room:4: missing creation code tsl_RoomCC_rm_x_4_Create (used in room rm_x)",
                      }));
}

TEST(RoomSourceTest, AFolderRefusesTwoRoomsWithOneNumberOrName) {
  fixtures::TempFolder folder;
  const auto write = [&](const char* name, const char* text) { std::ofstream(folder.File(name)) << text; };
  write("a.room", "room 0 rm_a\n");
  write("b.room", "room 0 rm_b\n");
  write("c.room", "room 1 rm_a\n");
  write("d.room", "room 2 rm_d\n");
  write("notes.txt", "not a room\n");
  std::vector<std::string> problems;
  const std::vector<RoomSource> rooms = ReadRoomFolder(folder.Path().string(), problems);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].room.name, "rm_a");
  EXPECT_EQ(rooms[1].room.name, "rm_d");
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "gamedata/rooms/b.room: room number 0 is also that of gamedata/rooms/a.room",
                          "gamedata/rooms/c.room: room name rm_a is also that of gamedata/rooms/a.room",
                      }));
}

}  // namespace
