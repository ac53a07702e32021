#include "gamedata/tool/GameMedia.h"

#include "gamedata/tool/GameFonts.h"
#include "gamedata/tool/GameModels.h"
#include "gamedata/tool/GamePaths.h"
#include "gamedata/tool/GameShaders.h"
#include "gamedata/tool/GameSounds.h"

namespace datawriter {

bool DescribeGameMedia(const std::string& gamedata, GameDescription& game, BundleFiles* bundle, std::string* error) {
  GameSounds sounds;
  if (!BuildGameSounds(gamedata, &sounds, error)) return false;
  AddGameSoundChunks(game, sounds);
  bundle->merge(sounds.files);
  std::vector<std::optional<ShaderDescription>> shaders;
  if (!BuildGameShaders(gamedata, &shaders, error)) return false;
  game.extraChunks.push_back(ShaderChunk(std::move(shaders)));
  std::vector<std::optional<PathDescription>> paths;
  if (!BuildGamePaths(gamedata, &paths, error)) return false;
  AddPathChunk(game, std::move(paths));
  // The fonts' glyph pages are the texture pages of the game so far.
  GameFonts fonts;
  if (!BuildGameFonts(gamedata, 0, 0, &fonts, error)) return false;
  game.extraChunks.push_back(FontChunk(std::move(fonts.fonts), game.header ? game.header->formatVersion : 17));
  AddTextureChunks(game, std::move(fonts.pages), std::move(fonts.entries));
  return BuildGameModels(gamedata, bundle, error);
}

}  // namespace datawriter
