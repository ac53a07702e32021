// sprite-sheet: writes PNG contact sheets of the game's sprites for review.
//
//   sprite-sheet <gamedata folder> <output folder> [first last]
//
// One band per sprite: its number, then its frames (scaled down to fit the
// band, evenly picked when there are more than fit), on a checkerboard so
// that clear pixels show; the origin is marked on the first frame with a
// small red cross. Sheets are named sprites_<first>.png, 40 sprites each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gamedata/tool/GameSprites.h"
#include "gamedata/tool/TexturePacker.h"

namespace {

using datawriter::ImageDescription;

constexpr int32_t kSheetWidth = 1600, kBand = 72, kCell = 64, kLabel = 56, kPerSheet = 40;

// 3 x 5 digit shapes, one row of three bits per line, top first.
const uint16_t kDigits[10] = {075557, 022222, 071747, 071717, 055711, 074717, 074757, 071111, 075757, 075717};

void Blend(ImageDescription& sheet, int32_t x, int32_t y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
  uint32_t& d = sheet.pixels[size_t(y) * sheet.width + x];
  const uint32_t a = pixel >> 24;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = (pixel >> shift) & 255, t = (d >> shift) & 255;
    out |= ((s * a + t * (255 - a)) / 255) << shift;
  }
  d = out;
}

void DrawNumber(ImageDescription& sheet, int32_t number, int32_t x, int32_t y) {
  const std::string text = std::to_string(number);
  for (char ch : text) {
    const uint16_t glyph = kDigits[ch - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph & (1u << ((4 - row) * 3 + (2 - col))))
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) Blend(sheet, x + col * 2 + dx, y + row * 2 + dy, 0xFFFFFFFFu);
    x += 8;
  }
}

void DrawFrame(ImageDescription& sheet, const ImageDescription& frame, int32_t x, int32_t y, float scale) {
  const int32_t w = std::max(1, int32_t(float(frame.width) * scale)), h = std::max(1, int32_t(float(frame.height) * scale));
  for (int32_t ty = 0; ty < h; ++ty)
    for (int32_t tx = 0; tx < w; ++tx) {
      const int32_t sx = std::min(frame.width - 1, int32_t(float(tx) / scale));
      const int32_t sy = std::min(frame.height - 1, int32_t(float(ty) / scale));
      Blend(sheet, x + tx, y + ty, frame.pixels[size_t(sy) * frame.width + sx]);
    }
}

void DrawSprite(ImageDescription& sheet, const datawriter::SpriteEntry& entry, int32_t top) {
  DrawNumber(sheet, entry.number, 4, top + 4);
  const datawriter::SpriteDescription sprite = datawriter::DrawGameSprite(entry);
  const float scale = std::min(1.0f, float(kCell) / float(std::max(entry.width, entry.height)));
  const int32_t step = std::max(1, int32_t(float(entry.width) * scale)) + 4;
  const int32_t fit = std::max(1, (kSheetWidth - kLabel) / step);
  const int32_t shown = std::min<int32_t>(fit, int32_t(sprite.frames.size()));
  for (int32_t i = 0; i < shown; ++i) {
    const size_t f = shown > 1 ? size_t(int64_t(i) * (int64_t(sprite.frames.size()) - 1) / (shown - 1)) : 0;
    DrawFrame(sheet, sprite.frames[f], kLabel + i * step, top + 4, scale);
  }
  const int32_t ox = kLabel + int32_t(float(entry.originX) * scale), oy = top + 4 + int32_t(float(entry.originY) * scale);
  for (int32_t d = -3; d <= 3; ++d) {
    Blend(sheet, ox + d, oy, 0xFF0000FFu);
    Blend(sheet, ox, oy + d, 0xFF0000FFu);
  }
}

ImageDescription Sheet(const std::vector<datawriter::SpriteEntry>& entries, size_t first, size_t last) {
  ImageDescription sheet;
  sheet.width = kSheetWidth;
  sheet.height = int32_t(last - first) * kBand;
  sheet.pixels.resize(size_t(sheet.width) * sheet.height);
  for (int32_t y = 0; y < sheet.height; ++y)
    for (int32_t x = 0; x < sheet.width; ++x)
      sheet.pixels[size_t(y) * sheet.width + x] = ((x / 8 + y / 8) % 2) ? 0xFF3A3A3Au : 0xFF2A2A2Au;
  for (size_t i = first; i < last; ++i) DrawSprite(sheet, entries[i], int32_t(i - first) * kBand);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s <gamedata folder> <output folder> [first last]\n", argv[0]);
    return 2;
  }
  std::vector<datawriter::SpriteEntry> entries;
  std::string error;
  if (!datawriter::ReadGameSprites(argv[1], entries, &error)) {
    std::fprintf(stderr, "sprite-sheet: %s\n", error.c_str());
    return 1;
  }
  const size_t first = argc == 5 ? size_t(std::atoi(argv[3])) : 0;
  const size_t last = argc == 5 ? std::min(entries.size(), size_t(std::atoi(argv[4])) + 1) : entries.size();
  for (size_t start = first; start < last; start += kPerSheet) {
    const size_t end = std::min(last, start + kPerSheet);
    const std::vector<uint8_t> png = datawriter::EncodePng(Sheet(entries, start, end));
    const std::string path = std::string(argv[2]) + "/sprites_" + std::to_string(start) + ".png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
