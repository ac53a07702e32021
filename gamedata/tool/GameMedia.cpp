#include "gamedata/tool/GameMedia.h"

#include <filesystem>

#include "gamedata/tool/GameFonts.h"
#include "gamedata/tool/TextureChunkWriter.h"
#include "gamedata/tool/GameModels.h"
#include "gamedata/tool/GamePaths.h"
#include "gamedata/tool/GameShaders.h"
#include "gamedata/tool/GameSounds.h"

namespace datawriter {

namespace {

// A game whose folder has no catalogue of a kind (a small fixture game) has
// none of that kind: its chunk is left out.
bool Has(const std::string& gamedata, const char* catalogue) {
  return std::filesystem::exists(std::filesystem::path(gamedata) / catalogue);
}

}  // namespace

bool DescribeGameMedia(const std::string& gamedata, GameDescription& game, BundleFiles* bundle, std::string* error) {
  if (Has(gamedata, "sounds.tsv")) {
    GameSounds sounds;
    if (!BuildGameSounds(gamedata, &sounds, error)) return false;
    AddGameSoundChunks(game, sounds);
    bundle->merge(sounds.files);
  }
  if (Has(gamedata, "shaders.tsv")) {
    std::vector<std::optional<ShaderDescription>> shaders;
    if (!BuildGameShaders(gamedata, &shaders, error)) return false;
    game.extraChunks.push_back(ShaderChunk(std::move(shaders)));
  }
  if (Has(gamedata, "paths.tsv")) {
    std::vector<std::optional<PathDescription>> paths;
    if (!BuildGamePaths(gamedata, &paths, error)) return false;
    AddPathChunk(game, std::move(paths));
  }
  if (Has(gamedata, "fonts.tsv")) {
    // The fonts' glyph pages are the texture pages of the game so far.
    // When the sprites have added pages already, the fonts' pages and
    // entries follow theirs in the same chunks.
    TexturePageSet* shared = game.texturePages.get();
    GameFonts fonts;
    if (!BuildGameFonts(gamedata, shared ? shared->pages.size() : 0, shared ? shared->entries.size() : 0, &fonts, error))
      return false;
    game.extraChunks.push_back(FontChunk(std::move(fonts.fonts), game.header ? game.header->formatVersion : 17));
    if (shared) {
      shared->pages.insert(shared->pages.end(), fonts.pages.begin(), fonts.pages.end());
      shared->entries.insert(shared->entries.end(), fonts.entries.begin(), fonts.entries.end());
    } else {
      AddTextureChunks(game, std::move(fonts.pages), std::move(fonts.entries));
    }
  }
  return !Has(gamedata, "models.tsv") || BuildGameModels(gamedata, bundle, error);
}

}  // namespace datawriter
