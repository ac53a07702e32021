// The game's sprite catalogue (gamedata/sprites.tsv): for every sprite
// number its name, frame size and count, origin, collision mask and the
// generator that draws it. The table is the one place these facts live; the
// writer turns it into the sprite chunk and the contact sheet shows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datawriter {

enum class CatalogueMask { None, Precise, Rectangle, Ellipse, Diamond };

struct SpriteEntry {
  int32_t number = 0;
  std::string name;
  int32_t width = 1, height = 1, frames = 1;
  int32_t originX = 0, originY = 0;
  CatalogueMask mask = CatalogueMask::None;
  std::string generator;
  std::map<std::string, std::string> parameters;
};

// Limits that keep a damaged table from asking for absurd images.
constexpr int32_t kMaxSpriteSide = 4096;
constexpr int32_t kMaxSpriteFrames = 1024;

// Parses the table text. Lines in number order from 0 with none missing;
// "#" starts a comment line. False, with "line N: reason" in `error`, at
// the first bad line.
bool ParseSpriteCatalogue(const std::string& text, std::vector<SpriteEntry>& entries, std::string* error);
bool ReadSpriteCatalogueFile(const std::string& path, std::vector<SpriteEntry>& entries, std::string* error);

}  // namespace datawriter
