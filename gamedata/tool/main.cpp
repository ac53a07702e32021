// datawriter: writes the game data file from the game's sources.
//
//   datawriter <gamedata folder> <game code folder> <output file>
//
// The code, scripts, global scripts, variables and objects come from the
// compiled game's generated lists (game/CodeTable.h, made from the game's
// code and gamedata/objects.tsv); the header, options and constants from
// <gamedata folder>/game.ini; the rooms from <gamedata folder>/rooms/; the
// extension packages from GameExtensions; the sounds, shaders, fonts,
// paths and 3D models from their catalogues in the gamedata folder. The
// validator checks that the data holds what the code uses before anything
// is written. Files the runtime reads beside the data file (audio groups,
// streamed sounds, models) are written into the output's folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/GameBuild.h"
#include "gamedata/tool/GameMedia.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <gamedata folder> <game code folder> <output file>\n", argv[0]);
    return 2;
  }
  datawriter::GameDescription game;
  std::vector<std::string> problems;
  if (!datawriter::DescribeGameFromSources(argv[1], argv[2], game, problems)) {
    for (const std::string& problem : problems) std::fprintf(stderr, "datawriter: %s\n", problem.c_str());
    return 1;
  }
  std::string error;
  datawriter::BundleFiles bundle;
  if (!datawriter::DescribeGameMedia(argv[1], game, &bundle, &error)) {
    std::fprintf(stderr, "datawriter: %s\n", error.c_str());
    return 1;
  }
  const std::string folder = std::filesystem::absolute(argv[3]).parent_path().string();
  if (!datawriter::WriteBundleFiles(folder, bundle, &error) || !datawriter::WriteGameDataFile(game, argv[3], &error)) {
    std::fprintf(stderr, "datawriter: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
