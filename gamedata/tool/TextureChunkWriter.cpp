#include "gamedata/tool/TextureChunkWriter.h"

#include <cstring>
#include <stdexcept>

namespace datawriter {

std::string TexturePageEntryLabel(size_t index) { return "TPAG entry " + std::to_string(index); }

std::vector<uint8_t> EncodeRawImage(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
  if (pixels.size() != size_t(width) * height) throw std::invalid_argument("pixel count does not match the size");
  std::vector<uint8_t> data(16 + pixels.size() * 4);
  const uint32_t header[4] = {0x20574152u /* "RAW " */, width, height, 0};
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 4; ++b) data[size_t(i) * 4 + size_t(b)] = uint8_t(header[i] >> (8 * b));
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int b = 0; b < 4; ++b) data[16 + i * 4 + size_t(b)] = uint8_t(pixels[i] >> (8 * b));
  return data;
}

void WriteTextureChunkContent(ImageWriter& writer, const std::vector<TextureDescription>& textures,
                              int majorVersion) {
  ImageWriter::RecordTable table(writer, uint32_t(textures.size()));
  std::vector<uint32_t> dataOffsetSlots;
  for (const TextureDescription& texture : textures) {
    table.BeginRecord();
    writer.U32(texture.flags);
    if (majorVersion >= 2) writer.U32(texture.group);
    dataOffsetSlots.push_back(writer.Reserve32());
  }
  for (size_t i = 0; i < textures.size(); ++i) {
    writer.Align(16);
    writer.PatchU32(dataOffsetSlots[i], writer.Position());
    writer.Bytes(textures[i].data.data(), textures[i].data.size());
  }
}

std::vector<uint32_t> WriteTexturePageChunkContent(ImageWriter& writer,
                                                   const std::vector<TexturePageEntryDescription>& entries) {
  ImageWriter::RecordTable table(writer, uint32_t(entries.size()));
  std::vector<uint32_t> offsets;
  for (const TexturePageEntryDescription& e : entries) {
    table.BeginRecord();
    writer.DefineLabel(TexturePageEntryLabel(offsets.size()));
    offsets.push_back(writer.Position());
    for (int16_t field : {e.sourceX, e.sourceY, e.sourceWidth, e.sourceHeight, e.targetX, e.targetY, e.targetWidth,
                          e.targetHeight, e.boundingWidth, e.boundingHeight, e.page})
      writer.U16(uint16_t(field));
  }
  return offsets;
}

ChunkDescription TextureChunk(std::vector<TextureDescription> textures, int majorVersion) {
  return ChunkDescription{"TXTR", [textures = std::move(textures), majorVersion](ImageWriter& writer) {
                            WriteTextureChunkContent(writer, textures, majorVersion);
                          }};
}

ChunkDescription TexturePageChunk(std::vector<TexturePageEntryDescription> entries) {
  return ChunkDescription{"TPAG", [entries = std::move(entries)](ImageWriter& writer) {
                            WriteTexturePageChunkContent(writer, entries);
                          }};
}

void AddTextureChunks(GameDescription& game, std::vector<TextureDescription> textures,
                      std::vector<TexturePageEntryDescription> entries) {
  const int major = game.header ? int(game.header->majorVersion) : 2;
  game.extraChunks.push_back(TexturePageChunk(std::move(entries)));
  game.extraChunks.push_back(TextureChunk(std::move(textures), major));
}

}  // namespace datawriter
