// Fonts for tests: baked with FreeType from the Debian fonts at test time,
// written into a FONT chunk with the data-file writer, read back by the font
// table, and given texture pages the way the texture loader binds them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/tool/FontBaker.h"
#include "gamedata/tool/FontChunkWriter.h"
#include "gamedata/tool/TextureChunkWriter.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "tests/support/GameDataFixtures.h"

namespace fonttest {

inline const char* kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Latin, Cyrillic, Chinese and Japanese in one face.
inline const char* kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline datawriter::BakedFont Bake(const char* file, float size, const std::vector<uint32_t>& codes,
                                  int32_t pageWidth = 512) {
  datawriter::BakeRequest request;
  request.fontFile = file;
  request.sizePoints = size;
  request.codes = codes;
  request.pageWidth = pageWidth;
  datawriter::BakedFont font;
  std::string error;
  EXPECT_TRUE(datawriter::BakeFont(request, &font, &error)) << error;
  return font;
}

// A font of plain metrics: the space advances 5; "a" to "z", "#", "\\",
// "2" and "4" are 8 × 12 pictures that advance 10, drawn one pixel right of
// the pen.
inline datawriter::BakedFont SyntheticFont() {
  datawriter::BakedFont font;
  font.pageWidth = font.pageHeight = 64;
  font.pixels.assign(64 * 64, 0xFFFFFFFFu);
  font.lineHeight = 12;
  font.glyphs.push_back({' ', 0, 0, 0, 0, 5, 0, {}});
  std::vector<uint32_t> codes = {'#', '\\', '2', '4'};
  for (uint32_t c = 'a'; c <= 'z'; ++c) codes.push_back(c);
  std::sort(codes.begin(), codes.end());
  for (uint32_t c : codes) font.glyphs.push_back({c, 2, 2, 8, 12, 10, 1, {}});
  return font;
}

// A game image whose FONT chunk holds the fonts, each on its own page entry;
// the font table is filled from it and each entry is bound to a texture
// page of its baked pixels.
class LoadedFonts {
 public:
  void Load(const std::vector<datawriter::BakedFont>& baked, const std::vector<std::string>& names) {
    datawriter::GameDescription game = fixtures::MinimalGame();
    std::vector<std::optional<datawriter::FontDescription>> fonts;
    std::vector<datawriter::TexturePageEntryDescription> entries;
    for (size_t i = 0; i < baked.size(); ++i) {
      fonts.push_back(datawriter::DescribeBakedFont(names[i], "face " + names[i], 12.0f, baked[i], i));
      datawriter::TexturePageEntryDescription e;
      e.sourceWidth = e.targetWidth = e.boundingWidth = int16_t(baked[i].pageWidth);
      e.sourceHeight = e.targetHeight = e.boundingHeight = int16_t(baked[i].pageHeight);
      e.page = int16_t(i);
      entries.push_back(e);
    }
    game.extraChunks.push_back(datawriter::FontChunk(fonts, game.header->formatVersion));
    datawriter::AddTextureChunks(game, {}, entries);
    image_ = fixtures::WriteImage(game);
    GameHeader.formatVersion = game.header->formatVersion;
    const auto font = fixtures::FindChunk(image_, "FONT");
    ASSERT_TRUE(font.has_value());
    Chunk chunk{MakeChunkTag("FONT"), font->payloadOffset,
                DataView(image_.data() + font->payloadOffset, font->payloadLength)};
    ASSERT_TRUE(Font_LoadChunk(chunk, DataView(image_.data(), uint32_t(image_.size()))));
    for (size_t i = 0; i < baked.size(); ++i) {
      const int32_t page = TexturePage_CreateFromPixels(baked[i].pageWidth, baked[i].pageHeight,
                                                        reinterpret_cast<const uint8_t*>(baked[i].pixels.data()),
                                                        baked[i].pixels.size() * 4);
      Font_FromIndex(int32_t(i))->Entry()->page = int16_t(page);
      pages_.push_back(page);
    }
  }
  ~LoadedFonts() {
    Font_Init();
    for (int32_t page : pages_) TexturePage_Free(page);
  }
  std::vector<uint8_t>& Image() { return image_; }

 private:
  std::vector<uint8_t> image_;
  std::vector<int32_t> pages_;
};

// The vertices waiting in the batch (24-byte format: u, v, colour, x, y, z).
struct QuadVertex {
  float u, v;
  uint32_t colour;
  float x, y, z;
};
inline std::vector<QuadVertex> PendingVertices(Texture* texture) {
  const int32_t count = Batch_PendingVertexCount();
  if (count == 0) return {};
  // An empty reservation of the same kind answers the end of what waits.
  auto* end = static_cast<QuadVertex*>(Batch_Alloc(ePrim_TriangleList, texture, 24, 0));
  return std::vector<QuadVertex>(end - count, end);
}

// Makes the batch's staging area hold `vertices` so that a test's draws are
// not flushed for room before PendingVertices reads them.
inline void ReserveBatchRoom(Texture* texture, int32_t vertices = 3000) {
  Batch_Flush();
  Batch_Alloc(ePrim_TriangleList, texture, 24, vertices);
  Batch_Unreserve(vertices);
}

// The codes of a UTF-8 text, zero-terminated.
inline std::vector<uint32_t> Codes(const std::string& utf8) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t lead = uint8_t(utf8[i]);
    const int n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = n == 1 ? lead : lead & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) code = code << 6 | (uint8_t(utf8[i + size_t(k)]) & 0x3F);
    codes.push_back(code);
    i += size_t(n);
  }
  codes.push_back(0);
  return codes;
}

}  // namespace fonttest
