// Texture pages and texture-page entries, as backgrounds and fonts use them:
// the page table, pages made from bitmaps and CPU-backed glyph pages, and
// the quad drawing of pages and entries into the vertex batch.
//
// SEAM: the texture-page module (page table, "TPAG"/"TXTR" binding, the
// full quad family with corner ids) belongs to the sprites and drawing
// share. Until it lands, this small table over the existing textures and
// vertex batch stands in with the same names and contracts. Every quad goes
// through TexturePage_DrawQuad, so the switch to the real module is one
// place. Tiled drawing is not built here: it logs once and draws nothing.
#pragma once

#include <cstdint>

struct Texture;
class CBitmap32;

// Where an image lies on a page (22 bytes as the game data file stores it).
#pragma pack(push, 1)
struct TexturePageEntry {
  int16_t sourceX, sourceY, sourceWidth, sourceHeight;
  int16_t targetX, targetY, targetWidth, targetHeight;
  int16_t boundingWidth, boundingHeight;
  int16_t page;
};
#pragma pack(pop)
static_assert(sizeof(TexturePageEntry) == 22, "the entry is read in place from the game data file");

struct TexturePage {
  Texture* texture;
  int16_t width, height;
  float texelWidth, texelHeight;
  uint8_t inUse;
};

// Pages.
int32_t TexturePage_CreateFromPixels(int32_t width, int32_t height, const uint32_t* pixels);
// A page of the bitmap's pixels (bytes red, green, blue, alpha); -1 for null.
int32_t TexturePage_CreateFromBitmap(const CBitmap32* bitmap);
// A page of width x height; with renderTarget false it keeps a CPU copy
// that Texture_UpdateRegion uploads piece by piece (glyph caches).
int32_t TexturePage_CreateTarget(int32_t width, int32_t height, bool renderTarget, bool withFormat, int32_t format);
bool TexturePage_Exists(int32_t index);
TexturePage* TexturePage_Get(int32_t index);
Texture* TexturePage_GetTexture(int32_t index);
TexturePage* TexturePage_Prepare(int32_t index);
void TexturePage_Free(int32_t index);
void TexturePage_FreeAll();

// The drawing depth: the z of 2D vertices, clamped to -16000..16000.
void Draw_SetDepth(float depth);
float Draw_GetDepth();

// Six vertices of the 24-byte format (TL, TR, BR, BR, BL, TL). False when
// the batch has no room.
bool TexturePage_DrawQuad(Texture* texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, float uLeft, float vTop, float uRight, float vBottom, uint32_t c1, uint32_t c2,
                          uint32_t c3, uint32_t c4);

// Entries (angles in radians; colours 0xBBGGRR, alpha 0..1).
bool TPE_Draw(TexturePageEntry* entry, float x, float y);
bool TPE_DrawExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                 float angle, uint32_t colour, float alpha);
bool TPE_DrawPart(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                  float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool TPE_DrawGeneral(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     float alpha);
bool TPE_DrawTiled(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                   float yScale, bool hTiled, bool vTiled, float viewX, float viewY, float viewW, float viewH,
                   uint32_t colour, float alpha);

// Whole pages.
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

// Colour with one alpha: the truncation of alpha × 255, clamped, on top.
uint32_t Colour_WithAlphaByte(uint32_t colour, float alpha);
