#include "gamedata/tool/GameMedia.h"

#include "gamedata/tool/GameSounds.h"

namespace datawriter {

bool DescribeGameMedia(const std::string& gamedata, GameDescription& game, BundleFiles* bundle, std::string* error) {
  GameSounds sounds;
  if (!BuildGameSounds(gamedata, &sounds, error)) return false;
  AddGameSoundChunks(game, sounds);
  bundle->merge(sounds.files);
  return true;
}

}  // namespace datawriter
