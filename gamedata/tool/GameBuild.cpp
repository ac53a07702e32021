#include "gamedata/tool/GameBuild.h"

#include <algorithm>
#include <filesystem>

#include "game/CodeTable.h"
#include "gamedata/tool/CompiledGame.h"
#include "gamedata/tool/GameExtensions.h"
#include "gamedata/tool/GameSettings.h"
#include "gamedata/tool/GameSprites.h"
#include "gamedata/tool/GameValidator.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "gamedata/tool/RoomChunkWriter.h"
#include "gamedata/tool/RoomSource.h"

namespace datawriter {

namespace {

int32_t ObjectNumber(const std::string& name) {
  for (const GameObjectEntry& object : kGameObjects) {
    if (name == object.name) return object.number;
  }
  return -1;
}

std::vector<ObjectFacts> CompiledObjectFacts() {
  std::vector<ObjectFacts> facts;
  for (const GameObjectEntry& object : kGameObjects) {
    facts.push_back({object.name, object.number, object.parent, object.sprite, object.mask});
  }
  return facts;
}

}  // namespace

bool DescribeGameFromSources(const std::string& dataFolder, const std::string& codeFolder, GameDescription& game,
                             std::vector<std::string>& problems) {
  std::string error;
  if (!ReadGameSettingsFile(dataFolder + "/game.ini", game, &error)) {
    problems.push_back(error);
    return false;
  }
  DescribeCompiledGame(game);
  AddObjectChunk(game, DescribeCompiledObjects());
  // A game without a sprite catalogue (a small test game) has no sprites,
  // and its sprite numbers go unchecked.
  std::vector<SpriteEntry> sprites;
  const bool hasSprites = std::filesystem::exists(dataFolder + "/sprites.tsv");
  if (hasSprites && !ReadGameSprites(dataFolder, sprites, &error)) {
    problems.push_back(error);
    return false;
  }

  std::vector<RoomSource> rooms = ReadRoomFolder(dataFolder + "/rooms", problems);
  const GameNames names{ObjectNumber, [](const std::string& name) { return GameCodeIndex(name); }};
  for (RoomSource& room : rooms) ResolveRoomSource(room, names, problems);

  GameToValidate check;
  check.objects = CompiledObjectFacts();
  check.rooms = &rooms;
  if (hasSprites) check.spriteCount = int32_t(sprites.size());
  check.dataFolder = dataFolder;
  check.codeFolder = codeFolder;
  const std::vector<std::string> found = ValidateGame(check);
  problems.insert(problems.end(), found.begin(), found.end());
  if (!problems.empty()) return false;

  uint32_t lastInstanceId = 0;
  std::vector<std::optional<RoomDescription>> table = RoomTable(rooms, kFirstPlacedInstanceId, lastInstanceId);
  // The room order is the rooms by number: the start-up room first, and
  // each room's successor (room_goto_next) the next number.
  game.header->roomOrder.clear();
  for (const RoomSource& room : rooms) game.header->roomOrder.push_back(room.number);
  game.header->lastInstanceId = std::max(lastInstanceId, kFirstPlacedInstanceId - 1);
  AddRoomChunk(game, std::move(table));
  DescribeGameExtensions(game);
  if (hasSprites && !AddGameSprites(game, sprites, &error)) {
    problems.push_back(error);
    return false;
  }
  return true;
}

}  // namespace datawriter
