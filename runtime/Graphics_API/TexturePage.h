// Texture pages: every image the game draws lives on a page, a texture
// registered in one global table under a small index. Sprite frames,
// backgrounds and glyphs hold a texture-page entry that says which rectangle
// of which page holds their (trimmed) image. This module owns the page
// table, the entry record, the handle rule by which a script value names a
// page or an entry, the chunks that describe pages ("TXTR", "TPAG", "EMBI",
// "TGIN") and the quads that draw a page or an entry through the batch.
#pragma once

#include <cstddef>
#include <cstdint>

struct Texture;

// One page-table slot; allocated zero-filled and kept for the table's life.
struct TexturePage {
  Texture* texture;
  int16_t width, height;
  float texelWidth, texelHeight;  // 1 / the texture's size
  uint8_t inUse;
};

// 22 bytes, read in place from the game data file (or owned by a run-time
// sprite). `page` holds the texture number of "TXTR" in the file and the
// page index once the texture chunk has been read.
struct __attribute__((packed)) TexturePageEntry {
  int16_t sourceX, sourceY, sourceWidth, sourceHeight;
  int16_t targetX, targetY, targetWidth, targetHeight;
  int16_t boundingWidth, boundingHeight;
  int16_t page;
};
static_assert(sizeof(TexturePageEntry) == 22);

// ---------------------------------------------------------------------------
// Page table

int32_t TexturePage_AllocSlot();
int32_t TexturePage_AddTexture(Texture* texture, int32_t width, int32_t height);
int32_t TexturePage_CreateFromData(const uint8_t* data, size_t size, bool mayScale);
int32_t TexturePage_CreateFromFile(const uint8_t* data, size_t size);
// size == width * height * 4: raw 32-bit pixels; otherwise encoded data.
int32_t TexturePage_CreateFromPixels(int32_t width, int32_t height, const uint8_t* pixels, size_t size);
// White pixels with the 8-bit coverage as alpha; -1 when the upload fails.
int32_t TexturePage_CreateFromAlpha(int32_t width, int32_t height, const uint8_t* coverage);
int32_t TexturePage_CreateTarget(int32_t width, int32_t height, bool renderTarget, bool withFormat, int32_t format);
bool TexturePage_Exists(int32_t index);
TexturePage* TexturePage_Get(int32_t index);
Texture* TexturePage_GetTexture(int32_t index);
float TexturePage_GetWidthRatio(int32_t index);
float TexturePage_GetHeightRatio(int32_t index);
int32_t TexturePage_SlotCount();
void TexturePage_Free(int32_t index);
// Residency hooks; nothing to do on this platform.
TexturePage* TexturePage_Prepare(int32_t index);
TexturePage* TexturePage_SetPriority(int32_t index, int32_t priority);
// Shut-down: every page's texture, record and the array; surfaces forgotten.
void TexturePage_FreeAll();
// Graphics start-up: records and array go, textures are left alone.
void TexturePage_ResetTable();
// Surface depth buffers for new targets (surface_depth_disable).
void TexturePage_SetTargetDepth(bool enabled);
bool TexturePage_GetTargetDepth();

// ---------------------------------------------------------------------------
// Entries and the script handle

// Entries that are not in the data file's "TPAG" list (run-time sprites,
// fonts made at run time) are registered while they live, so that a handle
// from a script is only ever taken as an entry when one was issued.
void TexturePageEntry_Register(const TexturePageEntry* entry);
void TexturePageEntry_Unregister(const TexturePageEntry* entry);
bool TexturePageEntry_IsIssued(const TexturePageEntry* entry);
// The page of an issued entry whose page is valid, else null.
TexturePage* TexturePageEntry_GetPage(const TexturePageEntry* entry);

// A script texture handle: a valid page index, an issued entry, or nothing.
struct TextureRefTarget {
  int32_t page = -1;                          // the page drawn from; -1 none
  const TexturePageEntry* entry = nullptr;    // set when the handle is an entry
};
// Page index first; -1 and 0..slot count are "no texture"; otherwise an
// issued entry whose page is valid. False when the handle names nothing.
bool TextureRef_Lookup(int64_t handle, TextureRefTarget* target);

// The texture a handle names for binding (texture_set_stage, vertex_submit).
enum class TextureRefResult {
  kNone,     // -1, a small number that is no page, or an entry whose page is gone: bind no texture
  kTexture,  // *texture set
  kInvalid,  // a number no page or entry was issued under: change nothing
};
TextureRefResult TextureRef_Resolve(int64_t handle, Texture** texture);
// Size in pixels of the texture a handle names; false when none.
bool TextureRef_Size(int64_t handle, int32_t* width, int32_t* height);

// ---------------------------------------------------------------------------
// Chunks

// "TXTR": one page per record; then the "TPAG" entries' texture numbers and
// the texture groups' page lists become page indices. False when a record
// lies outside the image.
bool TexturePage_LoadTextureChunk(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image,
                                  uint32_t imageSize, int32_t majorVersion);
// "TPAG": the entry list is remembered (and checked) for the texture chunk.
bool TexturePage_LoadEntryChunk(uint8_t* payload, uint32_t payloadSize, uint8_t* image, uint32_t imageSize);
// The page index made for a texture number of "TXTR", -1 when none.
int32_t TexturePage_ForTextureNumber(int32_t number);
// Forgets the chunk tables and frees the pages of the file's textures (a
// new data file is loaded).
void TexturePage_ForgetChunks();

struct EmbeddedTexture {
  const char* name;
  const TexturePageEntry* entry;
};
// "EMBI": version 1 only (false otherwise, nothing kept).
bool EmbeddedTexture_LoadChunk(const uint8_t* payload, uint32_t payloadSize, uint8_t* image, uint32_t imageSize);
const EmbeddedTexture* EmbeddedTexture_Find(const char* name, bool partial);

struct TextureGroup {
  const char* name;
  int32_t pageCount, spriteCount, skeletonSpriteCount, fontCount, tilesetCount;
  int32_t* pages;  // owned
  int32_t fileListCount;  // how many of `pages` came from the file's list
  const uint8_t* sprites;  // u32 lists in the file image (unaligned)
  const uint8_t* skeletonSprites;
  const uint8_t* fonts;
  const uint8_t* tilesets;
};
// "TGIN": version above 1 refuses (false, nothing kept).
bool TextureGroup_LoadAll(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image, uint32_t imageSize);
void TextureGroup_RemapPages();
const TextureGroup* TextureGroup_Find(const char* name);
const TextureGroup* TextureGroup_FindContaining(int32_t pageIndex);
int32_t TextureGroup_Count();

// Built-in images the program carries: a u32 count, count {u32 size, u32
// offset from the table start}, then the data.
void EmbeddedImages_SetTable(const uint8_t* table, size_t size);
int32_t EmbeddedImages_CreateTexture(int32_t n);
bool EmbeddedImages_Contains(const void* address);

// ---------------------------------------------------------------------------
// Quads. Angles in radians; colours 0xBBGGRR with alpha on top. Each answers
// false when the page or entry is not valid, true when it drew (or had
// nothing to draw). Vertices take the current draw depth as z.

bool TexturePage_DrawQuad(Texture* texture, const float corners[8], float uLeft, float vTop, float uRight,
                          float vBottom, const uint32_t colours[4]);
bool TexturePage_Draw(int32_t page, float x, float y);
bool TexturePage_DrawExt(int32_t page, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                         float angle, uint32_t colour, float alpha);
bool TexturePage_DrawPart(int32_t page, float left, float top, float width, float height, float x, float y,
                          float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool TexturePage_DrawGeneral(int32_t page, float left, float top, float width, float height, float x, float y,
                             float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha);
bool TexturePage_DrawTiled(int32_t page, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                           bool hTiled, bool vTiled, float viewX, float viewY, float viewW, float viewH,
                           uint32_t colour, float alpha);

bool TPE_Draw(TexturePageEntry* entry, float x, float y);
bool TPE_DrawExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                 float angle, uint32_t colour, float alpha);
// Corners TL, TR, BR, BL as x, y pairs.
bool TPE_DrawStretched(const TexturePageEntry* entry, const float corners[8], uint32_t colour, float alpha);
bool TPE_DrawPart(const TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                  float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool TPE_DrawGeneral(const TexturePageEntry* entry, float left, float top, float width, float height, float x,
                     float y, float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                     uint32_t c4, float alpha);
bool TPE_DrawTiled(const TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                   float yScale, bool hTiled, bool vTiled, float viewX, float viewY, float viewW, float viewH,
                   uint32_t colour, float alpha);
