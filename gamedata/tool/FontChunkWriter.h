// The font chunk ("FONT"): one record per font with its glyph records,
// referring to the texture-page entry of its glyph page in "TPAG".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/FontBaker.h"
#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

struct FontDescription {
  std::string name;
  std::string displayName;
  float size = 12.0f;
  bool fractionalSize = false;  // written with bit 31 and the float's bits (format 17 and later)
  bool bold = false;
  bool italic = false;
  uint16_t first = 32;
  uint8_t characterSet = 0;     // 0 keeps the runtime's default
  uint8_t antialiasPlusOne = 0; // antialiasing level + 1; 0 keeps the default
  uint32_t last = 127;
  std::optional<size_t> entry;  // index of the glyph page's texture-page entry
  float scaleX = 1.0f, scaleY = 1.0f;
  int32_t verticalOffset = 0;   // format 17 and later
  std::vector<BakedGlyph> glyphs;  // sorted by code
};

// Records take the layout of the header's format version (17 and later
// carry the vertical offset). Absent entries are empty slots.
void WriteFontChunkContent(ImageWriter& writer, const std::vector<std::optional<FontDescription>>& fonts,
                           int formatVersion);
ChunkDescription FontChunk(std::vector<std::optional<FontDescription>> fonts, int formatVersion);

// A font description of a baked font, its glyphs on texture-page entry
// `entry`.
FontDescription DescribeBakedFont(const std::string& name, const std::string& displayName, float size,
                                  const BakedFont& baked, size_t entry);

}  // namespace datawriter
