// The sprite chunk ("SPRT") with its frames packed onto texture pages
// ("TPAG" entries, "TXTR" pages) and the texture groups ("TGIN").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/TexturePacker.h"

namespace datawriter {

// How the collision masks of a sprite are made.
enum class MaskShape {
  Precise,    // solid where the frame's alpha is not 0, one mask per frame
  Rectangle,  // the bounding box
  Ellipse,    // the ellipse inside the bounding box
  Diamond,    // the diamond inside the bounding box
};

struct SpriteDescription {
  std::string name;
  int32_t width = 0, height = 0;  // taken from the first frame when 0
  int32_t originX = 0, originY = 0;
  // Bounding box mode 0 (automatic: the opaque part of all frames), 1 (full
  // frame) or 2 (manual: the box below).
  int32_t bboxMode = 0;
  int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
  int32_t collisionKind = 1;  // 1 precise, 2 rotated box, 0 box
  bool transparent = true, smooth = false, preload = true;
  MaskShape mask = MaskShape::Precise;
  bool separateMasks = true;  // false: one mask for all frames
  bool writeMasks = true;
  float speed = 30.0f;
  int32_t speedType = 0;
  bool extendedForm = true;  // the frame count -1 form with kind and speed
  std::vector<ImageDescription> frames;
  // Kinds 1 (vector) and 2 (skeleton) write `kindPart` after the record's
  // header in place of frames and masks: the vector part (its version word,
  // then the vector data) or the skeleton block.
  int32_t kind = 0;
  std::vector<uint8_t> kindPart;
};

struct TextureGroupDescription {
  std::string name;
  std::vector<int32_t> pages;  // texture numbers of "TXTR"
  // True: `pages` becomes every page of the game's texture-page set when
  // the file is written (the one group of a game whose pages are not known
  // before packing).
  bool allPages = false;
  std::vector<int32_t> sprites, skeletonSprites, fonts, tilesets;
};

// The packed bits of one mask: rows of (width + 7) / 8 bytes, most
// significant bit leftmost.
std::vector<uint8_t> PackMask(const std::vector<uint8_t>& solid, int32_t width, int32_t height);

// Adds "SPRT", "TPAG", "TXTR" and (when groups are given) "TGIN" to the
// game. Frames are trimmed and packed onto pages of `pageSize`.
void AddSpriteChunks(GameDescription& game, std::vector<SpriteDescription> sprites,
                     std::vector<TextureGroupDescription> groups = {}, int32_t pageSize = 1024);

// A group with allPages takes every page of `pages` as the file is written.
ChunkDescription TextureGroupChunk(std::vector<TextureGroupDescription> groups,
                                   std::shared_ptr<const TexturePageSet> pages = nullptr);

}  // namespace datawriter
