#include "gamedata/tool/GameSprites.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "gamedata/tool/art/SpriteGenerators.h"

namespace datawriter {

namespace {

MaskShape ShapeOf(CatalogueMask mask) {
  switch (mask) {
    case CatalogueMask::Rectangle: return MaskShape::Rectangle;
    case CatalogueMask::Ellipse: return MaskShape::Ellipse;
    case CatalogueMask::Diamond: return MaskShape::Diamond;
    default: return MaskShape::Precise;
  }
}

}  // namespace

bool CheckSpriteCatalogue(const std::vector<SpriteEntry>& entries, std::string* error) {
  for (const SpriteEntry& entry : entries)
    if (!art::IsKnownGenerator(entry.generator)) {
      if (error) *error = "sprite " + std::to_string(entry.number) + " (" + entry.name + "): unknown generator '" +
                          entry.generator + "'";
      return false;
    }
  return true;
}

SpriteDescription DrawGameSprite(const SpriteEntry& entry) {
  SpriteDescription sprite;
  sprite.name = entry.name;
  sprite.width = entry.width;
  sprite.height = entry.height;
  sprite.originX = entry.originX;
  sprite.originY = entry.originY;
  sprite.mask = ShapeOf(entry.mask);
  // A sprite nothing collides with carries no mask bits; a box mask is the
  // box itself, so the runtime tests it without a mask lookup.
  sprite.writeMasks = entry.mask != CatalogueMask::None;
  sprite.collisionKind = entry.mask == CatalogueMask::Rectangle ? 0 : 1;
  art::SpriteRequest request{entry.number, entry.width, entry.height, entry.frames, entry.parameters};
  for (int32_t frame = 0; frame < entry.frames; ++frame)
    sprite.frames.push_back(art::DrawSpriteFrame(entry.generator, request, frame));
  return sprite;
}

std::vector<SpriteDescription> DrawGameSprites(const std::vector<SpriteEntry>& entries, unsigned threads) {
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<SpriteDescription> sprites(entries.size());
  // Largest first, so that the two map-sized images start at once instead
  // of holding up the end.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return int64_t(entries[a].width) * entries[a].height * entries[a].frames >
           int64_t(entries[b].width) * entries[b].height * entries[b].frames;
  });
  std::atomic<size_t> next{0};
  // A failure on a drawing thread is carried back to the caller, naming the
  // sprite, instead of ending the process.
  std::mutex failureLock;
  std::string failure;
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < order.size();) {
      const SpriteEntry& entry = entries[order[i]];
      try {
        sprites[order[i]] = DrawGameSprite(entry);
      } catch (const std::exception& e) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (failure.empty()) failure = "sprite " + std::to_string(entry.number) + " (" + entry.name + "): " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  if (!failure.empty()) throw std::runtime_error(failure);
  return sprites;
}

bool ReadGameSprites(const std::string& sources, std::vector<SpriteEntry>& entries, std::string* error) {
  return ReadSpriteCatalogueFile(sources + "/sprites.tsv", entries, error) && CheckSpriteCatalogue(entries, error);
}

bool AddGameSprites(GameDescription& game, const std::vector<SpriteEntry>& entries, std::string* error) {
  TextureGroupDescription group;
  group.name = "Default";
  group.allPages = true;
  for (const SpriteEntry& entry : entries) group.sprites.push_back(entry.number);
  try {
    AddSpriteChunks(game, DrawGameSprites(entries), {group}, kGameTexturePageSize);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace datawriter
