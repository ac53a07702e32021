// Packs images into texture pages: each image is trimmed of its transparent
// border, placed on a page by rows (tallest first), and described by a
// texture-page entry. The pages are encoded as PNG.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/tool/TextureChunkWriter.h"

namespace datawriter {

// A 32-bit image: 0xAABBGGRR pixels (red, green, blue, alpha bytes), rows
// from the top.
struct ImageDescription {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// PNG bytes of the image (8-bit RGBA).
std::vector<uint8_t> EncodePng(const ImageDescription& image);

class TexturePacker {
 public:
  explicit TexturePacker(int32_t pageSize = 1024, int32_t padding = 1) : pageSize_(pageSize), padding_(padding) {}

  // Queues an image; answers the index of its entry in Entries().
  int32_t Add(ImageDescription image);
  // Places every queued image (once) and answers the pages as "TXTR"
  // records and the entries, in Add order.
  void Pack();
  const std::vector<TextureDescription>& Pages() const { return pages_; }
  const std::vector<TexturePageEntryDescription>& Entries() const { return entries_; }

 private:
  int32_t pageSize_, padding_;
  bool packed_ = false;
  std::vector<ImageDescription> images_;
  std::vector<TextureDescription> pages_;
  std::vector<TexturePageEntryDescription> entries_;
};

}  // namespace datawriter
