// The page table, entry handles and the chunks that describe pages.
#include "runtime/Graphics_API/TexturePage.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

std::vector<TexturePage*> pages;
bool targetDepth = true;

// Texture number of "TXTR" -> page index.
std::vector<int32_t> texturePages;
// The "TPAG" list: entries of the file image, in order.
std::vector<TexturePageEntry*> fileEntries;
// Every entry a script handle may name.
std::unordered_set<const TexturePageEntry*> issuedEntries;

std::vector<EmbeddedTexture> embedded;
std::vector<TextureGroup> groups;

const uint8_t* embeddedTable = nullptr;
size_t embeddedTableSize = 0;

uint32_t U32At(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

bool ReadU32(const uint8_t* base, uint32_t size, uint64_t offset, uint32_t* value) {
  if (offset + 4 > size) return false;
  *value = U32At(base + offset);
  return true;
}

// A text at an image offset lying wholly inside the image (null for 0).
bool TextAt(const uint8_t* image, uint32_t imageSize, uint32_t offset, const char** text) {
  *text = nullptr;
  if (offset == 0) return true;
  if (offset >= imageSize) return false;
  if (std::memchr(image + offset, 0, imageSize - offset) == nullptr) return false;
  *text = reinterpret_cast<const char*>(image + offset);
  return true;
}

bool EntryAt(uint8_t* image, uint32_t imageSize, uint32_t offset, TexturePageEntry** entry) {
  *entry = nullptr;
  if (offset == 0) return true;
  if (uint64_t(offset) + sizeof(TexturePageEntry) > imageSize) return false;
  *entry = reinterpret_cast<TexturePageEntry*>(image + offset);
  return true;
}

void SetSize(TexturePage* page, int32_t width, int32_t height, const Texture* texture) {
  page->width = int16_t(width);
  page->height = int16_t(height);
  const int32_t tw = texture != nullptr && texture->width > 0 ? texture->width : width;
  const int32_t th = texture != nullptr && texture->height > 0 ? texture->height : height;
  page->texelWidth = tw > 0 ? 1.0f / float(tw) : 1.0f;
  page->texelHeight = th > 0 ? 1.0f / float(th) : 1.0f;
}

int32_t NewPage(Texture* texture, int32_t width, int32_t height) {
  const int32_t index = TexturePage_AllocSlot();
  TexturePage* page = pages[size_t(index)];
  page->texture = texture;
  page->inUse = 1;
  SetSize(page, width, height, texture);
  if (texture != nullptr) texture->page = index;
  return index;
}

}  // namespace

// ---------------------------------------------------------------------------
// Page table

int32_t TexturePage_AllocSlot() {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i]->inUse) return int32_t(i);
  }
  pages.push_back(static_cast<TexturePage*>(MEM_ALLOC(sizeof(TexturePage), true)));
  return int32_t(pages.size() - 1);
}

int32_t TexturePage_AddTexture(Texture* texture, int32_t width, int32_t height) {
  const int32_t index = NewPage(texture, width, height);
  TexturePage* page = pages[size_t(index)];
  page->texelWidth = width > 0 ? 1.0f / float(width) : 1.0f;
  page->texelHeight = height > 0 ? 1.0f / float(height) : 1.0f;
  return index;
}

int32_t TexturePage_CreateFromData(const uint8_t* data, size_t size, bool mayScale) {
  TextureImageInfo info{};
  Texture* texture = Texture_CreateFromData(data, size, &info, 0, mayScale);
  if (texture == nullptr) return NewPage(nullptr, 0, 0);
  return NewPage(texture, info.width, info.height);
}

int32_t TexturePage_CreateFromFile(const uint8_t* data, size_t size) {
  return TexturePage_CreateFromData(data, size, false);
}

int32_t TexturePage_CreateFromPixels(int32_t width, int32_t height, const uint8_t* pixels, size_t size) {
  if (width > 0 && height > 0 && size == size_t(width) * size_t(height) * 4) {
    Texture* texture = Texture_CreateFromRGBA(reinterpret_cast<const uint32_t*>(pixels), width, height, nullptr);
    return NewPage(texture, width, height);
  }
  Texture* texture = Texture_CreateFromData(pixels, size, nullptr, 0, false);
  return NewPage(texture, width, height);
}

int32_t TexturePage_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* coverage) {
  if (width <= 0 || height <= 0 || coverage == nullptr) return -1;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFFFFFFu | uint32_t(coverage[i]) << 24;
  Texture* texture = Texture_Create(width, height, 0, 0, 6);
  const int32_t index = NewPage(texture, width, height);
  if (texture == nullptr || texture->pixels == nullptr) {
    TexturePage_Free(index);
    return -1;
  }
  Texture_UpdatePixels(texture, 0, width, height, pixels.data());
  return index;
}

int32_t TexturePage_CreateTarget(int32_t width, int32_t height, bool renderTarget, bool withFormat, int32_t format) {
  uint32_t flags = 0;
  if (renderTarget) flags = kCreateRenderTarget | (targetDepth ? kCreateOwnDepth : 0) | (withFormat ? 8 : 0);
  const int32_t textureFormat = format == 1 ? 12 : format == 2 ? 13 : 6;
  Texture* texture = Texture_Create(width, height, 0, flags, textureFormat);
  if (texture == nullptr) return -1;
  return NewPage(texture, width, height);
}

bool TexturePage_Exists(int32_t index) {
  return index >= 0 && size_t(index) < pages.size() && pages[size_t(index)]->inUse;
}

TexturePage* TexturePage_Get(int32_t index) { return TexturePage_Exists(index) ? pages[size_t(index)] : nullptr; }

Texture* TexturePage_GetTexture(int32_t index) {
  TexturePage* page = TexturePage_Get(index);
  return page != nullptr ? page->texture : nullptr;
}

float TexturePage_GetWidthRatio(int32_t index) {
  const TexturePage* page = TexturePage_Get(index);
  return page != nullptr ? float(page->width) * page->texelWidth : 1.0f;
}

float TexturePage_GetHeightRatio(int32_t index) {
  const TexturePage* page = TexturePage_Get(index);
  return page != nullptr ? float(page->height) * page->texelHeight : 1.0f;
}

int32_t TexturePage_SlotCount() { return int32_t(pages.size()); }

void TexturePage_Free(int32_t index) {
  TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return;
  if (page->texture != nullptr) Texture_Free(page->texture);
  page->texture = nullptr;
  page->inUse = 0;
}

TexturePage* TexturePage_Prepare(int32_t index) { return TexturePage_Get(index); }
TexturePage* TexturePage_SetPriority(int32_t index, int32_t) { return TexturePage_Get(index); }

void TexturePage_FreeAll() {
  for (TexturePage* page : pages) {
    if (page->inUse && page->texture != nullptr) Texture_Free(page->texture);
    MEM_FREE(page);
  }
  pages.clear();
  Surface_ForgetAll();
}

void TexturePage_ResetTable() {
  for (TexturePage* page : pages) MEM_FREE(page);
  pages.clear();
}

void TexturePage_SetTargetDepth(bool enabled) { targetDepth = enabled; }
bool TexturePage_GetTargetDepth() { return targetDepth; }

// ---------------------------------------------------------------------------
// Entries and handles

void TexturePageEntry_Register(const TexturePageEntry* entry) {
  if (entry != nullptr) issuedEntries.insert(entry);
}

void TexturePageEntry_Unregister(const TexturePageEntry* entry) { issuedEntries.erase(entry); }

bool TexturePageEntry_IsIssued(const TexturePageEntry* entry) {
  return entry != nullptr && issuedEntries.count(entry) != 0;
}

TexturePage* TexturePageEntry_GetPage(const TexturePageEntry* entry) {
  return entry != nullptr ? TexturePage_Get(entry->page) : nullptr;
}

bool TextureRef_Lookup(int64_t handle, TextureRefTarget* target) {
  *target = TextureRefTarget();
  if (handle >= 0 && handle < int64_t(pages.size()) && pages[size_t(handle)]->inUse) {
    target->page = int32_t(handle);
    return true;
  }
  if (handle >= -1 && handle <= int64_t(pages.size())) return false;
  // Only addresses this runtime handed out are ever read as entries.
  const auto* entry = reinterpret_cast<const TexturePageEntry*>(static_cast<uintptr_t>(handle));
  if (!TexturePageEntry_IsIssued(entry) || !TexturePage_Exists(entry->page)) return false;
  target->page = entry->page;
  target->entry = entry;
  return true;
}

TextureRefResult TextureRef_Resolve(int64_t handle, Texture** texture) {
  *texture = nullptr;
  TextureRefTarget target;
  if (TextureRef_Lookup(handle, &target)) {
    *texture = TexturePage_GetTexture(target.page);
    return *texture != nullptr ? TextureRefResult::kTexture : TextureRefResult::kNone;
  }
  // Numbers that cannot be addresses name no texture; an issued entry whose
  // page has gone names none either. Anything else was never issued.
  const auto* entry = reinterpret_cast<const TexturePageEntry*>(static_cast<uintptr_t>(handle));
  if (handle >= -1 && handle < 0x10000) return TextureRefResult::kNone;
  return TexturePageEntry_IsIssued(entry) ? TextureRefResult::kNone : TextureRefResult::kInvalid;
}

bool TextureRef_Size(int64_t handle, int32_t* width, int32_t* height) {
  Texture* texture = nullptr;
  if (TextureRef_Resolve(handle, &texture) != TextureRefResult::kTexture) return false;
  *width = texture->width;
  *height = texture->height;
  return true;
}

// ---------------------------------------------------------------------------
// "TXTR" and "TPAG"

bool TexturePage_LoadEntryChunk(uint8_t* payload, uint32_t payloadSize, uint8_t* image, uint32_t imageSize) {
  for (const TexturePageEntry* entry : fileEntries) issuedEntries.erase(entry);
  fileEntries.clear();
  uint32_t count = 0;
  if (!ReadU32(payload, payloadSize, 0, &count) || uint64_t(count) * 4 + 4 > payloadSize) return false;
  fileEntries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    TexturePageEntry* entry = nullptr;
    if (!EntryAt(image, imageSize, U32At(payload + 4 + 4 * size_t(i)), &entry)) return false;
    fileEntries.push_back(entry);
    TexturePageEntry_Register(entry);
  }
  return true;
}

bool TexturePage_LoadTextureChunk(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image,
                                  uint32_t imageSize, int32_t majorVersion) {
  texturePages.clear();
  uint32_t count = 0;
  if (!ReadU32(payload, payloadSize, 0, &count) || uint64_t(count) * 4 + 4 > payloadSize) return false;
  const uint32_t dataField = majorVersion >= 2 ? 8 : 4;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t record = U32At(payload + 4 + 4 * size_t(i));
    uint32_t flags = 0, group = 0, dataOffset = 0;
    if (!ReadU32(image, imageSize, record, &flags) || !ReadU32(image, imageSize, uint64_t(record) + dataField,
                                                                &dataOffset))
      return false;
    if (majorVersion >= 2) ReadU32(image, imageSize, uint64_t(record) + 4, &group);
    if (dataOffset >= imageSize) return false;
    // The data runs at most to the end of the image; the decoders stop at
    // the end of their own format.
    const int32_t index = TexturePage_CreateFromData(image + dataOffset, imageSize - dataOffset, (flags & 1) != 0);
    if (Texture* texture = TexturePage_GetTexture(index); texture != nullptr && group != 0)
      texture->flags |= kTextureMarkedForMips;
    texturePages.push_back(index);
  }
  for (TexturePageEntry* entry : fileEntries) {
    if (entry == nullptr) continue;
    if (entry->page < 0 || size_t(entry->page) >= texturePages.size()) {
      DebugConsole->Output("what!!!!\n");
      continue;
    }
    entry->page = int16_t(texturePages[size_t(entry->page)]);
  }
  TextureGroup_RemapPages();
  return true;
}

int32_t TexturePage_ForTextureNumber(int32_t number) {
  return number >= 0 && size_t(number) < texturePages.size() ? texturePages[size_t(number)] : -1;
}

void TexturePage_ForgetChunks() {
  for (const TexturePageEntry* entry : fileEntries) issuedEntries.erase(entry);
  fileEntries.clear();
  // The pages of the file's textures keep the file's bytes by reference: they
  // go with the file (a relaunch reads another one).
  for (int32_t page : texturePages) TexturePage_Free(page);
  texturePages.clear();
  embedded.clear();
  for (TextureGroup& group : groups) MEM_FREE(group.pages);
  groups.clear();
}

// ---------------------------------------------------------------------------
// "EMBI"

bool EmbeddedTexture_LoadChunk(const uint8_t* payload, uint32_t payloadSize, uint8_t* image, uint32_t imageSize) {
  embedded.clear();
  uint32_t version = 0, count = 0;
  if (!ReadU32(payload, payloadSize, 0, &version) || version != 1) return false;
  if (!ReadU32(payload, payloadSize, 4, &count) || uint64_t(count) * 8 + 8 > payloadSize) return false;
  std::vector<EmbeddedTexture> read;
  for (uint32_t i = 0; i < count; ++i) {
    EmbeddedTexture record{};
    TexturePageEntry* entry = nullptr;
    if (!TextAt(image, imageSize, U32At(payload + 8 + 8 * size_t(i)), &record.name) ||
        !EntryAt(image, imageSize, U32At(payload + 12 + 8 * size_t(i)), &entry))
      return false;
    record.entry = entry;
    read.push_back(record);
  }
  embedded = std::move(read);
  return true;
}

const EmbeddedTexture* EmbeddedTexture_Find(const char* name, bool partial) {
  if (name == nullptr) return nullptr;
  for (const EmbeddedTexture& record : embedded) {
    if (record.name == nullptr) continue;
    if (partial ? std::strstr(record.name, name) != nullptr : std::strcmp(record.name, name) == 0) return &record;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// "TGIN"

namespace {

// A u32 list {n, n values} at an image offset; false when it leaves the image.
bool ListAt(const uint8_t* image, uint32_t imageSize, uint32_t offset, int32_t* count, const uint8_t** values) {
  *count = 0;
  *values = nullptr;
  if (offset == 0) return true;
  uint32_t n = 0;
  if (!ReadU32(image, imageSize, offset, &n) || uint64_t(offset) + 4 + uint64_t(n) * 4 > imageSize) return false;
  *count = int32_t(n);
  *values = image + offset + 4;
  return true;
}

bool ReadGroup(const uint8_t* image, uint32_t imageSize, uint32_t record, TextureGroup* group) {
  uint32_t fields[6];
  for (int i = 0; i < 6; ++i)
    if (!ReadU32(image, imageSize, uint64_t(record) + 4 * uint64_t(i), &fields[i])) return false;
  const uint8_t* pageList = nullptr;
  int32_t filePages = 0;
  if (!TextAt(image, imageSize, fields[0], &group->name) ||
      !ListAt(image, imageSize, fields[1], &filePages, &pageList) ||
      !ListAt(image, imageSize, fields[2], &group->spriteCount, &group->sprites) ||
      !ListAt(image, imageSize, fields[3], &group->skeletonSpriteCount, &group->skeletonSprites) ||
      !ListAt(image, imageSize, fields[4], &group->fontCount, &group->fonts) ||
      !ListAt(image, imageSize, fields[5], &group->tilesetCount, &group->tilesets))
    return false;
  // The file's pages; skeleton sprites' atlas pages join them where the
  // group is used, since those sprites may load after the groups.
  group->fileListCount = filePages;
  group->pageCount = filePages;
  group->pages = static_cast<int32_t*>(MEM_ALLOC(uint32_t(std::max(filePages, 1)) * 4, true));
  for (int32_t i = 0; i < filePages; ++i) group->pages[i] = int32_t(U32At(pageList + 4 * size_t(i)));
  return true;
}

}  // namespace

bool TextureGroup_LoadAll(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image, uint32_t imageSize) {
  for (TextureGroup& group : groups) MEM_FREE(group.pages);
  groups.clear();
  uint32_t version = 0, count = 0;
  if (!ReadU32(payload, payloadSize, 0, &version) || version > 1) return false;
  if (!ReadU32(payload, payloadSize, 4, &count) || uint64_t(count) * 4 + 8 > payloadSize) return false;
  for (uint32_t i = 0; i < count; ++i) {
    TextureGroup group{};
    if (!ReadGroup(image, imageSize, U32At(payload + 8 + 4 * size_t(i)), &group)) {
      MEM_FREE(group.pages);
      for (TextureGroup& kept : groups) MEM_FREE(kept.pages);
      groups.clear();
      return false;
    }
    groups.push_back(group);
  }
  return true;
}

void TextureGroup_RemapPages() {
  for (TextureGroup& group : groups) {
    for (int32_t i = 0; i < group.fileListCount; ++i) {
      const int32_t number = group.pages[i];
      if (number >= 0 && size_t(number) < texturePages.size()) group.pages[i] = texturePages[size_t(number)];
    }
  }
}

const TextureGroup* TextureGroup_Find(const char* name) {
  if (name == nullptr) return nullptr;
  for (const TextureGroup& group : groups)
    if (group.name != nullptr && std::strcmp(group.name, name) == 0) return &group;
  return nullptr;
}

const TextureGroup* TextureGroup_FindContaining(int32_t pageIndex) {
  for (const TextureGroup& group : groups)
    for (int32_t i = 0; i < group.pageCount; ++i)
      if (group.pages[i] == pageIndex) return &group;
  return nullptr;
}

int32_t TextureGroup_Count() { return int32_t(groups.size()); }

// ---------------------------------------------------------------------------
// Built-in images

void EmbeddedImages_SetTable(const uint8_t* table, size_t size) {
  if (embeddedTable != nullptr) return;
  embeddedTable = table;
  embeddedTableSize = size;
}

int32_t EmbeddedImages_CreateTexture(int32_t n) {
  uint32_t count = 0, size = 0, offset = 0;
  const uint32_t tableSize = uint32_t(std::min<size_t>(embeddedTableSize, UINT32_MAX));
  if (embeddedTable == nullptr || !ReadU32(embeddedTable, tableSize, 0, &count) || n < 0 || uint32_t(n) >= count ||
      !ReadU32(embeddedTable, tableSize, 4 + 8 * uint64_t(n), &size) ||
      !ReadU32(embeddedTable, tableSize, 8 + 8 * uint64_t(n), &offset) || uint64_t(offset) + size > tableSize)
    return TexturePage_CreateFromData(nullptr, 0, true);
  return TexturePage_CreateFromData(embeddedTable + offset, size, true);
}

bool EmbeddedImages_Contains(const void* address) {
  const auto* p = static_cast<const uint8_t*>(address);
  return embeddedTable != nullptr && p >= embeddedTable && p < embeddedTable + embeddedTableSize;
}
