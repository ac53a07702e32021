// The sprite table: every sprite of the running game by index, with its
// name. Slots are only ever added while the game runs; a deleted sprite
// leaves an empty slot, so indices never move.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Sprite/Sprite.h"

namespace {

// A sprite's name points at its slot's text, which lives on the heap so
// that growing the table never moves it.
struct Slot {
  CSprite* sprite = nullptr;
  std::unique_ptr<std::string> name = std::make_unique<std::string>();
  bool owned = true;  // false for sprites entered by tests
};

std::vector<Slot> table;
std::unordered_map<std::string, int32_t> names;

void SetName(int32_t index, const std::string& name) {
  Slot& slot = table[size_t(index)];
  *slot.name = name;
  names[name] = index;
  if (slot.sprite != nullptr) {
    slot.sprite->index = index;
    slot.sprite->name = slot.name->c_str();
  }
}

int32_t Grow() {
  const int32_t index = int32_t(table.size());
  table.emplace_back();
  char text[256];
  std::snprintf(text, sizeof text, "__newsprite%d", index);
  *table.back().name = text;
  return index;
}

void Place(int32_t index, CSprite* sprite) {
  Slot& slot = table[size_t(index)];
  slot.sprite = sprite;
  slot.owned = true;
  SetName(index, std::string(*slot.name));
}

void DestroySlot(Slot& slot) {
  if (slot.owned) delete slot.sprite;
  slot.sprite = nullptr;
}

}  // namespace

CInstance* CurrentDrawInstance = nullptr;

bool Sprite_Load(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image, uint32_t imageSize,
                 int32_t majorVersion) {
  Sprite_ClearAll();
  uint32_t count = 0;
  if (payloadSize < 4) return false;
  std::memcpy(&count, payload, 4);
  if (uint64_t(count) * 4 + 4 > payloadSize) return false;
  table.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset;
    std::memcpy(&offset, payload + 4 + 4 * size_t(i), 4);
    if (offset == 0) continue;
    auto* sprite = new CSprite();
    uint32_t nameOffset = 0;
    if (uint64_t(offset) + 4 <= imageSize) std::memcpy(&nameOffset, image + offset, 4);
    const char* name = nullptr;
    if (nameOffset != 0 && nameOffset < imageSize && std::memchr(image + nameOffset, 0, imageSize - nameOffset))
      name = reinterpret_cast<const char*>(image + nameOffset);
    if (!sprite->LoadFromChunk(image, imageSize, offset, majorVersion)) {
      delete sprite;
      Sprite_ClearAll();
      return false;
    }
    table[i].sprite = sprite;
    table[i].owned = true;
    SetName(int32_t(i), name != nullptr ? name : "");
  }
  return true;
}

void Sprite_InitTextures() {
  for (Slot& slot : table) {
    if (slot.sprite == nullptr) continue;
    slot.sprite->CreateFrameTextures();
    slot.sprite->CreateFrameEntries();
  }
}

CSprite* Sprite_FromIndex(int32_t index) {
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)].sprite : nullptr;
}

bool Sprite_Exists(int32_t index) { return Sprite_FromIndex(index) != nullptr; }

int32_t Sprite_FindByName(const char* name) {
  if (name == nullptr) return -1;
  auto found = names.find(name);
  return found != names.end() ? found->second : -1;
}

const char* Sprite_GetName(int32_t index) {
  if (index < 0 || size_t(index) >= table.size() || table[size_t(index)].sprite == nullptr) return "<undefined>";
  return table[size_t(index)].name->c_str();
}

int32_t Sprite_Count() { return int32_t(table.size()); }

int32_t Sprite_CountExisting() {
  int32_t count = 0;
  for (const Slot& slot : table) count += slot.sprite != nullptr ? 1 : 0;
  return count;
}

int32_t Sprite_AddNew() { return Sprite_Append(new CSprite()); }

int32_t Sprite_Append(CSprite* sprite) {
  const int32_t index = Grow();
  Place(index, sprite);
  return index;
}

int32_t Sprite_Duplicate(int32_t index) {
  const CSprite* source = Sprite_FromIndex(index);
  if (source == nullptr) return -1;
  const int32_t copyIndex = Grow();
  auto* copy = new CSprite();
  copy->CopyFrom(*source);
  if (copy->bitmap_count == 0 && copy->frames != nullptr && copy->ReadBackBitmaps()) {
    // Keep the logical frame size of frames stored at a reduced scale.
    std::vector<TexturePageEntry> kept(size_t(copy->number));
    for (int32_t i = 0; i < copy->number; ++i)
      if (copy->frames[i] != nullptr) kept[size_t(i)] = *copy->frames[i];
    if (!copy->owns_frames) {
      copy->frames = nullptr;  // the source's array stays the source's
      copy->frames_shared = false;
    }
    copy->CreateFrameTextures();
    copy->CreateFrameEntries();
    for (int32_t i = 0; i < copy->owned_frame_count && i < copy->number; ++i) {
      const TexturePageEntry& k = kept[size_t(i)];
      const int32_t s = k.sourceWidth > 0 ? std::max(1, k.targetWidth / k.sourceWidth) : 1;
      TexturePageEntry* e = copy->frames[i];
      e->targetWidth = e->boundingWidth = int16_t(e->targetWidth * s);
      e->targetHeight = e->boundingHeight = int16_t(e->targetHeight * s);
    }
  }
  Place(copyIndex, copy);
  return copyIndex;
}

bool Sprite_Assign(int32_t destination, int32_t source) {
  if (destination < 0 || size_t(destination) >= table.size()) return false;
  const CSprite* from = Sprite_FromIndex(source);
  if (from == nullptr) return false;
  Slot& slot = table[size_t(destination)];
  if (slot.sprite == nullptr) {
    slot.sprite = new CSprite();
    slot.owned = true;
  }
  slot.sprite->CopyFrom(*from);
  slot.sprite->index = destination;
  slot.sprite->name = slot.name->c_str();
  return true;
}

bool Sprite_Delete(int32_t index) {
  if (!Sprite_Exists(index)) return false;
  RefreshInstancesOfSprite(index);  // no instance keeps state of what goes
  Slot& slot = table[size_t(index)];
  DestroySlot(slot);
  auto found = names.find(*slot.name);
  if (found != names.end() && found->second == index) names.erase(found);
  slot.name->clear();
  return true;
}

void Sprite_ClearAll() {
  for (Slot& slot : table) DestroySlot(slot);
  table.clear();
  names.clear();
}

void Sprite_FreeAll() {
  for (Slot& slot : table)
    if (slot.sprite != nullptr && slot.owned) slot.sprite->FreeTextures();
  Sprite_ClearAll();
}

void AddSprite(int32_t index, CSprite* sprite) {
  if (index < 0) return;
  if (size_t(index) >= table.size()) table.resize(size_t(index) + 1);
  Slot& slot = table[size_t(index)];
  DestroySlot(slot);
  slot.sprite = sprite;
  slot.owned = false;
}

void ClearSprites() { Sprite_ClearAll(); }

void Sprite_SetNamesForTesting(const std::vector<std::string>& list) {
  Sprite_ClearAll();
  table.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].empty()) continue;
    table[i].sprite = new CSprite();
    SetName(int32_t(i), list[i]);
  }
}

int GetSpriteCount() { return Sprite_CountExisting(); }
