// The game's fonts from the font catalogue (gamedata/fonts.tsv): each is
// rendered with FreeType onto a glyph page of its own, which becomes a
// texture page with one entry covering it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/FontChunkWriter.h"
#include "gamedata/tool/TextureChunkWriter.h"

namespace datawriter {

struct GameFonts {
  std::vector<std::optional<FontDescription>> fonts;  // by font number
  std::vector<TextureDescription> pages;              // one per font, in font order
  std::vector<TexturePageEntryDescription> entries;   // one per font, covering its page
};

// The characters a catalogue cell names (see gamedata/fonts.tsv), sorted and
// distinct. False, with the reason, for an unknown set or an unreadable list.
bool FontCharacters(const std::string& gamedata, const std::string& cell, std::vector<uint32_t>* codes,
                    std::string* error);

// Renders every font. `firstPage` and `firstEntry` are the numbers the
// fonts' pages and entries will have in the texture chunks. False, with
// "<file>:<line>: reason", for a bad row or a font file FreeType refuses.
bool BuildGameFonts(const std::string& gamedata, size_t firstPage, size_t firstEntry, GameFonts* fonts,
                    std::string* error);

}  // namespace datawriter
