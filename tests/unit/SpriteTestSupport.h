// Sprites for tests: written by the data-file writer (frames packed onto
// PNG pages) and read back through the page and sprite chunk readers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/SpriteChunkWriter.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/support/GameDataFixtures.h"

// A w x h image, clear but for the rectangle (left, top)..(right, bottom).
inline datawriter::ImageDescription FilledImage(int32_t w, int32_t h, uint32_t colour, int32_t left, int32_t top,
                                                int32_t right, int32_t bottom) {
  datawriter::ImageDescription image{w, h, std::vector<uint32_t>(size_t(w) * h, 0)};
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) image.pixels[size_t(y) * w + x] = colour;
  return image;
}

// The sprite, entry, group and texture chunks of a data file image, read by
// the runtime's readers. The image must outlive the sprites: their frames
// point into it.
inline void LoadSpriteChunks(std::vector<uint8_t>& image) {
  const auto payload = [&](const char* tag) {
    const auto where = fixtures::FindChunk(image, tag);
    EXPECT_TRUE(where.has_value()) << tag;
    return std::make_pair(image.data() + where->payloadOffset, where->payloadLength);
  };
  const auto [sprt, sprtSize] = payload("SPRT");
  const auto [tpag, tpagSize] = payload("TPAG");
  const auto [txtr, txtrSize] = payload("TXTR");
  const uint32_t size = uint32_t(image.size());
  ASSERT_TRUE(Sprite_Load(sprt, sprtSize, image.data(), size, 2));
  ASSERT_TRUE(TexturePage_LoadEntryChunk(tpag, tpagSize, image.data(), size));
  if (fixtures::FindChunk(image, "TGIN")) {
    const auto [tgin, tginSize] = payload("TGIN");
    ASSERT_TRUE(TextureGroup_LoadAll(tgin, tginSize, image.data(), size));
  }
  ASSERT_TRUE(TexturePage_LoadTextureChunk(txtr, txtrSize, image.data(), size, 2));
}

// Writes the sprites (and groups) into a data file image and loads it.
inline void LoadWrittenSprites(std::vector<uint8_t>& image, std::vector<datawriter::SpriteDescription> sprites,
                               std::vector<datawriter::TextureGroupDescription> groups = {}) {
  datawriter::GameDescription game;
  datawriter::AddSpriteChunks(game, std::move(sprites), std::move(groups), 64);
  image = datawriter::WriteGameData(game);
  LoadSpriteChunks(image);
}
