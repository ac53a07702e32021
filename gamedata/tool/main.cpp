// datawriter: writes the game data file from the game's sources.
//
//   datawriter <gamedata folder> <output file>
//
// The code, scripts, global scripts, variables and objects come from the
// compiled game's generated lists (game/CodeTable.h, made from the game's
// code and gamedata/objects.tsv); the header, options and constants from
// <gamedata folder>/game.ini; the extension packages from GameExtensions;
// the sprites from <gamedata folder>/sprites.tsv, drawn by gamedata/tool/art.
#include <cstdio>
#include <string>

#include "gamedata/tool/CompiledGame.h"
#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/GameExtensions.h"
#include "gamedata/tool/GameSettings.h"
#include "gamedata/tool/GameSprites.h"
#include "gamedata/tool/ObjectChunkWriter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <gamedata folder> <output file>\n", argv[0]);
    return 2;
  }
  const std::string sources = argv[1];
  const std::string output = argv[2];

  datawriter::GameDescription game;
  std::string error;
  if (!datawriter::ReadGameSettingsFile(sources + "/game.ini", game, &error)) {
    std::fprintf(stderr, "datawriter: %s\n", error.c_str());
    return 1;
  }
  datawriter::DescribeCompiledGame(game);
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  datawriter::DescribeGameExtensions(game);
  if (!datawriter::AddGameSprites(game, sources, &error)) {
    std::fprintf(stderr, "datawriter: %s\n", error.c_str());
    return 1;
  }
  if (!datawriter::WriteGameDataFile(game, output, &error)) {
    std::fprintf(stderr, "datawriter: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
