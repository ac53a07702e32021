#include "gamedata/tool/GameMedia.h"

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
  return true;
}

}  // namespace datawriter
