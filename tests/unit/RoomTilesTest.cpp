// The running room's legacy tile array: ids, areas with negative scales,
// depth groups and the stable depth sort.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Room/Room.h"

namespace {

RoomTile Tile(float x, float y, int32_t size, float depth, float xscale = 1.0f) {
  RoomTile tile;
  tile.x = x;
  tile.y = y;
  tile.width = tile.height = size;
  tile.depth = depth;
  tile.xscale = xscale;
  return tile;
}

class RoomTilesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLastTileId(10000000); }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const RoomTile& tile : room_.tiles) ids.push_back(tile.id);
    return ids;
  }
  CRoom room_;
};

TEST_F(RoomTilesTest, NewTilesTakeTheNextIdsAndAreFoundById) {
  EXPECT_EQ(room_.AddTile(Tile(0, 0, 16, 10)), 0);
  EXPECT_EQ(room_.AddTile(Tile(0, 0, 16, 10)), 1);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10000001, 10000002}));
  EXPECT_EQ(room_.FindTileIndexById(10000001), 0);
  EXPECT_EQ(room_.lastTileIndex, 0);
  EXPECT_EQ(room_.FindTileIndexById(42), -1);
  EXPECT_EQ(room_.lastTileIndex, 0) << "a miss leaves the last index";
  room_.DeleteTileAt(5);  // outside: nothing
  room_.DeleteTileAt(0);
  room_.DeleteTileAt(0);
  EXPECT_EQ(room_.tiles.capacity(), 0u) << "the last removal frees the array";
  room_.AddTile(Tile(0, 0, 16, 10));
  EXPECT_EQ(room_.tiles.capacity(), 10u);
}

TEST_F(RoomTilesTest, AreasIncludeTheirLeftAndTopEdgesOnly) {
  room_.AddTile(Tile(100, 0, 16, 5, -1.0f));  // covers 84 <= x < 100
  room_.AddTile(Tile(0, 0, 16, 5));
  struct Case {
    float x, y;
    int32_t found;
  } cases[] = {{84, 0, 0}, {99.9f, 15, 0}, {100, 0, -1}, {83.9f, 0, -1}, {0, 0, 1}, {16, 0, -1}, {0, 16, -1}};
  for (const Case& c : cases) EXPECT_EQ(room_.FindTileAtPoint(5, c.x, c.y), c.found) << c.x << "," << c.y;
  EXPECT_EQ(room_.FindTileAtPoint(6, 0, 0), -1) << "another depth";
}

TEST_F(RoomTilesTest, TheNearestCentreWinsAndDepthGroupsChangeTogether) {
  room_.AddTile(Tile(0, 0, 32, 5));
  room_.AddTile(Tile(8, 8, 8, 5));  // its centre (12, 12) is nearer to (11, 11)
  room_.AddTile(Tile(0, 0, 32, 7));
  EXPECT_EQ(room_.FindTileAtPoint(5, 11, 11), 1);
  room_.ShiftTiles(5, 100, 0);
  EXPECT_EQ(room_.tiles[0].x, 100.0f);
  EXPECT_EQ(room_.tiles[2].x, 0.0f);
  room_.SetTilesVisible(5, false);
  EXPECT_FALSE(room_.tiles[1].visible);
  EXPECT_TRUE(room_.tiles[2].visible);
  room_.DeleteTilesAtPoint(5, 101, 1);
  EXPECT_EQ(room_.tiles.size(), 2u);
  room_.ChangeTilesDepth(7, 5);
  room_.DeleteTilesAtDepth(5);
  EXPECT_TRUE(room_.tiles.empty());
}

TEST_F(RoomTilesTest, SortingByDepthKeepsTheOrderOfEqualDepths) {
  for (float depth : {1.0f, 5.0f, 1.0f, 9.0f, 5.0f}) room_.AddTile(Tile(0, 0, 1, depth));
  room_.SortTilesByDepth();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10000004, 10000002, 10000005, 10000001, 10000003}));
}

}  // namespace
