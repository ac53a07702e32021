// The texture chunk ("TXTR": the image data of every texture page) and the
// texture-page-entry chunk ("TPAG": which rectangle of which page holds an
// image), and the "RAW " image encoding the runtime reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

struct TextureDescription {
  uint32_t flags = 0;   // bit 0: the page may be scaled down
  uint32_t group = 0;   // written from header major version 2 on
  std::vector<uint8_t> data;  // PNG or "RAW " bytes
};

// One 22-byte texture-page entry; `page` is the texture's number in "TXTR".
struct TexturePageEntryDescription {
  int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  int16_t targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
  int16_t boundingWidth = 0, boundingHeight = 0;
  int16_t page = 0;
};

// The label of texture-page entry i of "TPAG", for records that refer to
// it (ImageWriter::LabelReference).
std::string TexturePageEntryLabel(size_t index);

// "RAW " data: magic, width, height, depth word (0: 32 bits per pixel as
// red, green, blue, alpha bytes), then the pixels, rows from the top.
std::vector<uint8_t> EncodeRawImage(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);

// Chunk contents. Records are {flags, data offset} before major version 2
// and {flags, group, data offset} from 2; the data follows the records,
// each block 16-byte aligned. Offsets are from the start of the file.
void WriteTextureChunkContent(ImageWriter& writer, const std::vector<TextureDescription>& textures,
                              int majorVersion);
// Answers the file offset of each entry (sprites, backgrounds and fonts
// refer to entries by these).
std::vector<uint32_t> WriteTexturePageChunkContent(ImageWriter& writer,
                                                   const std::vector<TexturePageEntryDescription>& entries);

// The texture pages and entries of a game, shared by every module that adds
// images (GameDescription::texturePages). Entry i is written as TPAG entry
// i; pages are TXTR textures in order.
struct TexturePageSet {
  std::vector<TextureDescription> pages;
  std::vector<TexturePageEntryDescription> entries;
};

// The chunks, for GameDescription::extraChunks (placed where the format
// keeps them). The major version is the header's.
ChunkDescription TextureChunk(std::vector<TextureDescription> textures, int majorVersion);
ChunkDescription TexturePageChunk(std::vector<TexturePageEntryDescription> entries);
void AddTextureChunks(GameDescription& game, std::vector<TextureDescription> textures,
                      std::vector<TexturePageEntryDescription> entries);

}  // namespace datawriter
