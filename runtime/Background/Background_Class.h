// CBackground: one background or tile-set resource. An image with its
// flags, the texture page it is drawn from and, for tile sets, the tile
// layout. Backgrounds come from the game data file's BGND records, or are
// made at run time from a colour, a gradient, an image file or another
// background.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Graphics_API/TexturePage.h"

class CBitmap32;
class TBitmap;
class DataView;

// The BGND record: its size up to the tile frames, and where they start.
inline constexpr uint32_t kBackgroundRecordSize = 64;

class CBackground {
 public:
  CBackground();
  ~CBackground();
  CBackground(const CBackground&) = delete;
  CBackground& operator=(const CBackground&) = delete;

  // Back to empty: bitmap, sizes, flags, texture page, own entry and tile
  // layout cleared (frames per tile, tile count, frame time and tile frames
  // keep their values).
  void Clear();
  void Delete();

  // Reads a BGND record lying at `recordOffset` of the file image (entry
  // and tile frames are used in place). False when a field it follows
  // leaves the image; the background is then left empty. `layerFormat`:
  // the data file is of the layer era (tile-set fields are read).
  bool LoadFromRecord(const DataView& image, uint32_t recordOffset, bool layerFormat);

  void CreateColour(int32_t width, int32_t height, uint32_t colour, bool preload);
  void CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind, bool preload);
  void CreateFromBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth, bool preload, bool keepAlpha);
  // Reads the file from the save area, else the bundle, and decodes it.
  // True in every case (a missing or undecodable file leaves it empty).
  bool LoadFromFile(const char* fileName, bool removeBackground, bool smooth, bool preload, bool keepAlpha);
  // Decodes JPEG, GIF or PNG bytes into the background; false, with
  // "Failed to decode background data in %s\n", when nothing decodes.
  bool DecodeImage(const char* fileName, const uint8_t* data, size_t size, bool removeBackground, bool smooth,
                   bool preload, bool keepAlpha);
  void Assign(const CBackground* other);
  // Fetches a data-file background's pixels from its texture page, so that
  // pixel operations can work on it. False when it already has a bitmap or
  // the pixels cannot be read.
  bool ReadBackPixels();
  void SetAlphaFromBackground(const CBackground* other);

  void MakeTexture();
  void RecreateTexture();
  void FreeTexture();
  void MakeEntry();

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  bool GetTransparent() const { return transparent_; }
  bool GetSmooth() const { return smooth_; }
  bool GetPreload() const { return preload_; }
  // The entry when there is one, else the texture page index.
  intptr_t GetTexture() const;
  int32_t GetTexturePage() const { return texture_; }
  TexturePageEntry* GetEntry() const { return entry_; }
  bool OwnsEntry() const { return entryOwned_; }
  const CBitmap32* GetBitmap() const { return bitmap_; }

  // Tile sets.
  int32_t TileWidth() const { return tileWidth_; }
  int32_t TileHeight() const { return tileHeight_; }
  int32_t OutputBorderX() const { return borderX_; }
  int32_t OutputBorderY() const { return borderY_; }
  int32_t TileColumns() const { return tileColumns_; }
  int32_t FramesPerTile() const { return framesPerTile_; }
  int32_t TileCount() const { return tileCount_; }
  int64_t FrameTime() const { return frameTime_; }
  // Tile count × frames per tile texture tile numbers, in the file image
  // (unaligned: read with memcpy).
  const uint8_t* TileFrames() const { return tileFrames_; }

  // Drawing (angles in degrees).
  void Draw(float x, float y) const;
  void DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour, float alpha) const;
  void DrawPart(float left, float top, float width, float height, float x, float y, float xScale, float yScale,
                uint32_t colour, float alpha) const;
  void DrawGeneral(float left, float top, float width, float height, float x, float y, float xScale, float yScale,
                   float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) const;
  void DrawStretched(float x, float y, float width, float height, uint32_t colour, float alpha) const;
  void DrawTiled(float x, float y, float xScale, float yScale, bool hTiled, bool vTiled, float viewX, float viewY,
                 float viewW, float viewH, uint32_t colour, float alpha) const;

 private:
  void FreeOwnEntry();
  void ReplaceBitmap(CBitmap32* bitmap);

  int32_t width_ = 0;
  int32_t height_ = 0;
  bool transparent_ = false;
  bool smooth_ = false;
  bool preload_ = false;
  int32_t texture_ = -1;
  CBitmap32* bitmap_ = nullptr;
  TexturePageEntry* entry_ = nullptr;
  bool entryOwned_ = false;
  int32_t tileWidth_ = 0;
  int32_t tileHeight_ = 0;
  int32_t borderX_ = 0;
  int32_t borderY_ = 0;
  int32_t tileColumns_ = 0;
  int32_t framesPerTile_ = 0;
  int32_t tileCount_ = 0;
  int64_t frameTime_ = 0;
  const uint8_t* tileFrames_ = nullptr;
};
