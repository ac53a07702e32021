#include "gamedata/tool/FontChunkWriter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "gamedata/tool/TextureChunkWriter.h"

namespace datawriter {

namespace {

constexpr int kFormatWithVerticalOffset = 17;

uint32_t SizeWord(const FontDescription& font, int formatVersion) {
  if (font.fractionalSize && formatVersion >= kFormatWithVerticalOffset) {
    uint32_t bits;
    std::memcpy(&bits, &font.size, 4);
    return 0x80000000u | (bits & 0x7FFFFFFFu);
  }
  return uint32_t(std::lround(font.size));
}

void WriteGlyph(ImageWriter& writer, const BakedGlyph& g) {
  if (g.code > 0xFFFF) throw std::invalid_argument("glyph codes are 16-bit");
  writer.U16(uint16_t(g.code));
  for (int16_t field : {g.x, g.y, g.width, g.height, g.shift, g.offset}) writer.U16(uint16_t(field));
  writer.U16(uint16_t(g.kerning.size()));
  for (const auto& [other, amount] : g.kerning) {
    writer.U16(other);
    writer.U16(uint16_t(amount));
  }
}

}  // namespace

void WriteFontChunkContent(ImageWriter& writer, const std::vector<std::optional<FontDescription>>& fonts,
                           int formatVersion) {
  ImageWriter::RecordTable table(writer, uint32_t(fonts.size()));
  for (const std::optional<FontDescription>& f : fonts) {
    if (!f) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    writer.Text(f->name);
    writer.Text(f->displayName);
    writer.U32(SizeWord(*f, formatVersion));
    writer.U32(f->bold);
    writer.U32(f->italic);
    writer.U32(uint32_t(f->first) | uint32_t(f->characterSet) << 16 | uint32_t(f->antialiasPlusOne) << 24);
    writer.U32(f->last);
    if (f->entry) writer.LabelReference(TexturePageEntryLabel(*f->entry));
    else writer.U32(0);
    writer.F32(f->scaleX);
    writer.F32(f->scaleY);
    if (formatVersion >= kFormatWithVerticalOffset) writer.I32(f->verticalOffset);
    writer.U32(uint32_t(f->glyphs.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < f->glyphs.size(); ++i) slots.push_back(writer.Reserve32());
    for (size_t i = 0; i < f->glyphs.size(); ++i) {
      writer.PatchU32(slots[i], writer.Position());
      WriteGlyph(writer, f->glyphs[i]);
    }
  }
}

ChunkDescription FontChunk(std::vector<std::optional<FontDescription>> fonts, int formatVersion) {
  return ChunkDescription{"FONT", [fonts = std::move(fonts), formatVersion](ImageWriter& writer) {
                            WriteFontChunkContent(writer, fonts, formatVersion);
                          }};
}

FontDescription DescribeBakedFont(const std::string& name, const std::string& displayName, float size,
                                  const BakedFont& baked, size_t entry) {
  FontDescription font;
  font.name = name;
  font.displayName = displayName;
  font.size = size;
  font.fractionalSize = size != std::floor(size);
  font.first = baked.glyphs.empty() ? 32 : uint16_t(baked.glyphs.front().code);
  font.last = baked.glyphs.empty() ? 32 : baked.glyphs.back().code;
  font.entry = entry;
  font.glyphs = baked.glyphs;
  return font;
}

}  // namespace datawriter
