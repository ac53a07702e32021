#include "gamedata/tool/SpriteChunkWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace datawriter {

namespace {

struct Box {
  int32_t left, top, right, bottom;
};

// The opaque part of all frames; (0, 0, 0, 0) when every pixel is clear.
Box OpaqueBox(const SpriteDescription& s) {
  Box box{s.width - 1, s.height - 1, 0, 0};
  bool any = false;
  for (const ImageDescription& frame : s.frames)
    for (int32_t y = 0; y < frame.height; ++y)
      for (int32_t x = 0; x < frame.width; ++x)
        if ((frame.pixels[size_t(y) * frame.width + x] >> 24) != 0) {
          any = true;
          box.left = std::min(box.left, x), box.top = std::min(box.top, y);
          box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
        }
  return any ? box : Box{0, 0, 0, 0};
}

Box BoundingBox(const SpriteDescription& s) {
  if (s.bboxMode == 2) return {s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom};
  if (s.bboxMode == 1 || !s.transparent) return {0, 0, s.width - 1, s.height - 1};
  return OpaqueBox(s);
}

// One solid/empty byte per pixel of a frame for the chosen shape.
std::vector<uint8_t> ShapeMask(const SpriteDescription& s, const Box& box, const ImageDescription* frame) {
  std::vector<uint8_t> solid(size_t(s.width) * s.height, 0);
  const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const float rx = float(cx - box.left) + 0.5f, ry = float(cy - box.top) + 0.5f;
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      const bool inBox = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      const float dx = (float(x) - float(cx)) / rx, dy = (float(y) - float(cy)) / ry;
      bool on = false;
      switch (s.mask) {
        case MaskShape::Precise:
          on = frame != nullptr && x < frame->width && y < frame->height &&
               (frame->pixels[size_t(y) * frame->width + x] >> 24) != 0;
          break;
        case MaskShape::Rectangle: on = inBox; break;
        case MaskShape::Ellipse: on = inBox && dx * dx + dy * dy < 1.0f; break;
        case MaskShape::Diamond: on = inBox && std::fabs(dx) + std::fabs(dy) < 1.0f; break;
      }
      solid[size_t(y) * s.width + x] = on ? 1 : 0;
    }
  }
  return solid;
}

std::vector<std::vector<uint8_t>> Masks(const SpriteDescription& s, const Box& box) {
  std::vector<std::vector<uint8_t>> masks;
  if (!s.writeMasks || s.frames.empty()) return masks;
  if (s.separateMasks) {
    for (const ImageDescription& frame : s.frames) masks.push_back(ShapeMask(s, box, &frame));
    return masks;
  }
  std::vector<uint8_t> united = ShapeMask(s, box, &s.frames[0]);
  for (size_t f = 1; f < s.frames.size(); ++f) {
    const std::vector<uint8_t> more = ShapeMask(s, box, &s.frames[f]);
    for (size_t i = 0; i < united.size(); ++i) united[i] |= more[i];
  }
  masks.push_back(std::move(united));
  return masks;
}

// What the sprite chunk leaves for the entry chunk: the places of frame
// references, filled once the entries have their offsets.
struct EntryLinks {
  std::vector<std::pair<uint32_t, int32_t>> slots;  // {position, entry index}
};

void WriteSpriteRecord(ImageWriter& writer, const SpriteDescription& s, const std::vector<int32_t>& frameEntries,
                       int majorVersion, EntryLinks& links) {
  const Box box = BoundingBox(s);
  writer.Text(s.name);
  for (int32_t v : {s.width, s.height, box.left, box.right, box.bottom, box.top}) writer.I32(v);
  for (bool flag : {s.transparent, s.smooth, s.preload}) writer.I32(flag ? 1 : 0);
  for (int32_t v : {s.bboxMode, s.collisionKind, s.originX, s.originY}) writer.I32(v);
  if (s.extendedForm || s.kind != 0) {
    writer.I32(-1);
    writer.U32(1);  // version word
    writer.I32(s.kind);
    if (majorVersion >= 2) {
      writer.F32(s.speed);
      writer.I32(s.speedType);
    }
    if (s.kind != 0) {
      writer.Bytes(s.kindPart.data(), s.kindPart.size());
      writer.Align(4);
      return;
    }
    if (majorVersion >= 2) writer.U32(uint32_t(frameEntries.size()));
  } else {
    writer.U32(uint32_t(frameEntries.size()));
    // A plain count of 0 makes newer readers take the next word as the count.
    if (frameEntries.empty() && majorVersion >= 2) writer.U32(0);
  }
  for (int32_t entry : frameEntries) links.slots.push_back({writer.Reserve32(), entry});
  const std::vector<std::vector<uint8_t>> masks = Masks(s, box);
  writer.U32(uint32_t(masks.size()));
  for (const std::vector<uint8_t>& mask : masks) {
    const std::vector<uint8_t> packed = PackMask(mask, s.width, s.height);
    writer.Bytes(packed.data(), packed.size());
  }
  writer.Align(4);
}

void WriteGroup(ImageWriter& writer, const TextureGroupDescription& group) {
  uint32_t fields[6];
  for (uint32_t& field : fields) field = writer.Reserve32();
  writer.PatchText(fields[0], group.name);
  const std::vector<int32_t>* lists[5] = {&group.pages, &group.sprites, &group.skeletonSprites, &group.fonts,
                                          &group.tilesets};
  for (int i = 0; i < 5; ++i) {
    writer.PatchU32(fields[i + 1], writer.Position());
    writer.U32(uint32_t(lists[i]->size()));
    for (int32_t value : *lists[i]) writer.I32(value);
  }
}

}  // namespace

std::vector<uint8_t> PackMask(const std::vector<uint8_t>& solid, int32_t width, int32_t height) {
  const int32_t stride = (width + 7) / 8;
  std::vector<uint8_t> packed(size_t(stride) * height, 0);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (solid[size_t(y) * width + x]) packed[size_t(y) * stride + size_t(x / 8)] |= uint8_t(0x80u >> (x % 8));
  return packed;
}

ChunkDescription TextureGroupChunk(std::vector<TextureGroupDescription> groups,
                                   std::shared_ptr<const TexturePageSet> pages) {
  return ChunkDescription{"TGIN", [groups = std::move(groups), pages](ImageWriter& writer) mutable {
                            // An every-page group takes the pages the game
                            // holds when the file is written (fonts add
                            // theirs after the sprites).
                            for (TextureGroupDescription& group : groups)
                              if (group.allPages && pages)
                                for (size_t page = group.pages.size(); page < pages->pages.size(); ++page)
                                  group.pages.push_back(int32_t(page));
                            writer.U32(1);  // version
                            ImageWriter::RecordTable table(writer, uint32_t(groups.size()));
                            for (const TextureGroupDescription& group : groups) {
                              table.BeginRecord();
                              WriteGroup(writer, group);
                            }
                          }};
}

void AddSpriteChunks(GameDescription& game, std::vector<SpriteDescription> sprites,
                     std::vector<TextureGroupDescription> groups, int32_t pageSize) {
  const int major = game.header ? int(game.header->majorVersion) : 2;
  auto packer = std::make_shared<TexturePacker>(pageSize);
  std::vector<std::vector<int32_t>> frameEntries;
  for (SpriteDescription& s : sprites) {
    if (!s.frames.empty() && s.width == 0) s.width = s.frames[0].width;
    if (!s.frames.empty() && s.height == 0) s.height = s.frames[0].height;
    std::vector<int32_t> entries;
    for (const ImageDescription& frame : s.frames) entries.push_back(packer->Add(frame));
    frameEntries.push_back(std::move(entries));
  }
  packer->Pack();
  auto links = std::make_shared<EntryLinks>();

  game.extraChunks.push_back(
      {"SPRT", [sprites = std::move(sprites), frameEntries, major, links](ImageWriter& writer) {
         ImageWriter::RecordTable table(writer, uint32_t(sprites.size()));
         for (size_t i = 0; i < sprites.size(); ++i) {
           table.BeginRecord();
           WriteSpriteRecord(writer, sprites[i], frameEntries[i], major, *links);
         }
       }});
  // The pages and entries go into the game's shared set, so that modules
  // added later (fonts) put theirs after them in the same two chunks.
  auto pages = std::make_shared<TexturePageSet>(TexturePageSet{packer->Pages(), packer->Entries()});
  game.texturePages = pages;
  game.extraChunks.push_back({"TPAG", [pages, links](ImageWriter& writer) {
                                const std::vector<uint32_t> offsets = WriteTexturePageChunkContent(writer, pages->entries);
                                for (const auto& [position, entry] : links->slots)
                                  writer.PatchU32(position, offsets[size_t(entry)]);
                              }});
  if (!groups.empty()) game.extraChunks.push_back(TextureGroupChunk(std::move(groups), pages));
  game.extraChunks.push_back({"TXTR", [pages, major](ImageWriter& writer) {
                                WriteTextureChunkContent(writer, pages->pages, major);
                              }});
}

}  // namespace datawriter
