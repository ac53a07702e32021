// The game's sprites: every catalogue line drawn by its generator and
// turned into the sprite records, texture pages and texture group the data
// file carries.
#pragma once

#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/SpriteCatalogue.h"
#include "gamedata/tool/SpriteChunkWriter.h"

namespace datawriter {

// Texture pages are this wide: the largest sprites (the overworld map and
// its land mask) are 4096 pixels square with a clear border.
constexpr int32_t kGameTexturePageSize = 4096;

// Checks that every line names a known generator. False, with the sprite
// number in `error`, at the first that does not.
bool CheckSpriteCatalogue(const std::vector<SpriteEntry>& entries, std::string* error);

// One sprite record with its frames drawn.
SpriteDescription DrawGameSprite(const SpriteEntry& entry);
// Every sprite, drawn on up to `threads` threads (0: as many as the machine
// has, at most 8). The result does not depend on the thread count. Throws
// std::runtime_error naming the first sprite that could not be drawn.
std::vector<SpriteDescription> DrawGameSprites(const std::vector<SpriteEntry>& entries, unsigned threads = 0);

// Reads <sources>/sprites.tsv and checks its generators. False, with the
// reason in `error`, when it cannot be read or names an unknown generator.
bool ReadGameSprites(const std::string& sources, std::vector<SpriteEntry>& entries, std::string* error);

// Draws the sprites and adds the sprite, texture-page and texture chunks
// and the "Default" texture group (every sprite, every page) to the game.
// False, with the sprite in `error`, when one cannot be drawn.
bool AddGameSprites(GameDescription& game, const std::vector<SpriteEntry>& entries, std::string* error);

}  // namespace datawriter
