// The running room's legacy tiles: a flat array in the room, addressed by
// tile id or by depth group, which the legacy tile built-ins, the room
// drawing (sorted by depth) and saved games use.
#include <algorithm>
#include <cfloat>

#include "runtime/Room/Room.h"

namespace {

constexpr size_t kTileArrayGrowth = 10;

// A point lies in a tile's area when min <= p < max on both axes; negative
// scales turn the corners round.
bool TileContains(const RoomTile& tile, float px, float py) {
  const float x2 = tile.x + float(tile.width) * tile.xscale;
  const float y2 = tile.y + float(tile.height) * tile.yscale;
  return px >= std::min(tile.x, x2) && px < std::max(tile.x, x2) && py >= std::min(tile.y, y2) &&
         py < std::max(tile.y, y2);
}

template <typename Predicate>
void RemoveTilesWhere(std::vector<RoomTile>& tiles, Predicate remove) {
  tiles.erase(std::remove_if(tiles.begin(), tiles.end(), remove), tiles.end());
  if (tiles.empty()) std::vector<RoomTile>().swap(tiles);
}

template <typename Change>
void ForTilesAtDepth(std::vector<RoomTile>& tiles, float depth, Change change) {
  for (RoomTile& tile : tiles) {
    if (tile.depth == depth) change(tile);
  }
}

}  // namespace

int32_t CRoom::AddTile(const RoomTile& tile) {
  if (tiles.size() == tiles.capacity()) tiles.reserve(tiles.capacity() + kTileArrayGrowth);
  tiles.push_back(tile);
  tiles.back().id = ++LastTileId;
  lastTileIndex = int32_t(tiles.size()) - 1;
  return lastTileIndex;
}

int32_t CRoom::FindTileIndexById(int32_t id) {
  const int32_t count = int32_t(tiles.size());
  if (lastTileIndex >= 0 && lastTileIndex < count && tiles[size_t(lastTileIndex)].id == id) return lastTileIndex;
  for (int32_t i = 0; i < count; ++i) {
    if (tiles[size_t(i)].id == id) {
      lastTileIndex = i;
      return i;
    }
  }
  return -1;
}

void CRoom::DeleteTileAt(int32_t index) {
  if (index < 0 || index >= int32_t(tiles.size())) return;
  tiles.erase(tiles.begin() + index);
  if (tiles.empty()) std::vector<RoomTile>().swap(tiles);
}

void CRoom::DeleteTilesAtDepth(float depth) {
  RemoveTilesWhere(tiles, [depth](const RoomTile& tile) { return tile.depth == depth; });
}

void CRoom::DeleteTilesAtPoint(float depth, float x, float y) {
  RemoveTilesWhere(tiles, [=](const RoomTile& tile) { return tile.depth == depth && TileContains(tile, x, y); });
}

int32_t CRoom::FindTileAtPoint(float depth, float x, float y) const {
  int32_t found = -1;
  float nearest = FLT_MAX;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const RoomTile& tile = tiles[i];
    if (tile.depth != depth || !TileContains(tile, x, y)) continue;
    const float dx = x - (tile.x + float(tile.width) * tile.xscale * 0.5f);
    const float dy = y - (tile.y + float(tile.height) * tile.yscale * 0.5f);
    const float distance = dx * dx + dy * dy;
    if (distance < nearest) {
      nearest = distance;
      found = int32_t(i);
    }
  }
  return found;
}

void CRoom::SetTilesVisible(float depth, bool visible) {
  ForTilesAtDepth(tiles, depth, [visible](RoomTile& tile) { tile.visible = visible; });
}

void CRoom::ShiftTiles(float depth, float dx, float dy) {
  ForTilesAtDepth(tiles, depth, [=](RoomTile& tile) {
    tile.x += dx;
    tile.y += dy;
  });
}

void CRoom::ChangeTilesDepth(float depth, float newDepth) {
  ForTilesAtDepth(tiles, depth, [newDepth](RoomTile& tile) { tile.depth = newDepth; });
}

// Already in order: nothing moves (the common case for the drawing, which
// sorts every frame).
void CRoom::SortTilesByDepth() {
  const auto deeperAfter = [](const RoomTile& a, const RoomTile& b) { return a.depth > b.depth; };
  if (std::is_sorted(tiles.begin(), tiles.end(), deeperAfter)) return;
  std::stable_sort(tiles.begin(), tiles.end(), deeperAfter);
}
