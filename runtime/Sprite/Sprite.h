// Sprites: numbered, named sequences of equally sized frames with an
// origin, a bounding box, per-pixel collision masks and a playback speed.
// Frames of data-file sprites are texture-page entries inside the loaded
// file; sprites made at run time own their bitmaps, pages and entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Graphics_API/TexturePage.h"

struct InstanceBBox;
class CInstance;

enum SpriteKind : int32_t {
  SPRITE_KIND_BITMAP = 0,
  SPRITE_KIND_VECTOR = 1,
  SPRITE_KIND_SKELETON = 2,
};

enum SpriteBBoxMode : int32_t {
  SPRITE_BBOX_AUTOMATIC = 0,
  SPRITE_BBOX_FULL = 1,
  SPRITE_BBOX_MANUAL = 2,
};

// One collision mask: width x height bytes, 1 for a solid pixel.
struct SpriteMask {
  int32_t size;
  uint8_t* bytes;
};

// A 32-bit image of a run-time frame (red, green, blue, alpha bytes).
struct SpriteBitmap {
  int32_t width, height;
  uint32_t* pixels;
};

// Where an instance poses the sprite for a mask test: the frame, the
// instance's bounding box in room pixels, its position (whole numbers; the
// callers round), scales and angle in degrees.
struct SpritePose {
  int32_t frame;
  const InstanceBBox* box;
  float x, y;
  float xScale, yScale, angle;
};

struct SpriteRect {
  int32_t left, top, right, bottom;
};

class IBitmapLoader;
class TBitmap;
struct VectorData;
class CSkeletonSprite;
struct HttpResponse;

class CSprite {
 public:
  CSprite();
  virtual ~CSprite();
  CSprite(const CSprite&) = delete;
  CSprite& operator=(const CSprite&) = delete;

  // Fills the sprite from its "SPRT" record (a view from the record to the
  // end of the image). False when the record leaves the image; the sprite
  // is then empty.
  bool LoadFromChunk(const uint8_t* image, uint32_t imageSize, uint32_t recordOffset, int32_t majorVersion);
  void Clear();
  void CopyFrom(const CSprite& source);
  void ComputeBoundingBox();
  void SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetBoundingBoxMode(int32_t mode);
  void SetPrecise(bool flag);
  void ExpandMasks();
  void BuildMasks();
  void SetCollisionMask(bool separate, int32_t bboxMode, SpriteRect rectangle, int32_t shape, uint32_t tolerance);
  void FreeMasks();
  void FreeTextures();
  void CreateFrameTextures();
  void CreateFrameEntries();
  bool ReadBackBitmaps();
  // The texture handle of a frame: its entry, else its page; -1 for none.
  int64_t GetFrameTexture(int32_t frame) const;
  SpriteRect GetFrameBounds(int32_t frame) const;
  // Frames from 32-bit images (the run-time path): bitmaps, pages,
  // entries, bounding box and masks, in that order.
  void SetBitmaps(const SpriteBitmap* bitmaps, int32_t count);
  // --- Frames made at run time (SpriteImages.cpp) ---
  // From an image file in the save area or else the bundle (JPEG, GIF, or
  // PNG for anything else), cut into `frames` frames of a horizontal strip.
  bool LoadFromFile(const char* path, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                    int32_t xorigin, int32_t yorigin, bool keepAlpha);
  // From a whole image file's bytes, its kind told by its first bytes.
  bool LoadFromBytes(const uint8_t* bytes, size_t size, int32_t frames, bool precise, bool transparent, bool smooth,
                     bool preload, int32_t xorigin, int32_t yorigin, bool keepAlpha);
  bool LoadFromJPEG(const uint8_t* bytes, size_t size, int32_t frames, bool precise, bool transparent, bool smooth,
                    int32_t xorigin, int32_t yorigin, bool keepAlpha);
  bool LoadFromGIF(const uint8_t* bytes, size_t size, int32_t frames, bool precise, bool transparent, bool smooth,
                   int32_t xorigin, int32_t yorigin, bool keepAlpha);
  bool LoadFromPNG(const uint8_t* bytes, size_t size, int32_t frames, bool precise, bool transparent, bool smooth,
                   int32_t xorigin, int32_t yorigin, bool keepAlpha);
  bool LoadFromPixels(const uint32_t* pixels, int32_t w, int32_t h, int32_t frames, bool precise, bool transparent,
                      bool smooth, int32_t xorigin, int32_t yorigin, bool keepAlpha);
  void LoadStrip(const IBitmapLoader* loader, bool transparent, bool smooth, int32_t frames, bool keepAlpha);
  // One frame from a bitmap (a captured surface or the screen).
  void CreateFromBitmap(const TBitmap* bitmap, bool precise, bool transparent, bool smooth, bool preload,
                        int32_t xorigin, int32_t yorigin, bool keepAlpha);
  void AddFrameFromBitmap(const TBitmap* bitmap, bool transparent, bool smooth, bool keepAlpha);
  void Merge(const CSprite* source);
  void SetAlphaFromSprite(const CSprite* source);
  // The entry of a frame, or null (no entries, or a null frame).
  TexturePageEntry* FrameEntry(int32_t frame) const;
  int32_t WrapFrame(int32_t frame) const;

  // --- Vector frames (VectorSpriteDraw.cpp) ---
  // Reads vector data (bounded by `size`) with the given origin; the sprite
  // takes its frames, box, masks and radius from it. False for no data or
  // damaged data (the sprite then has no vector frames).
  bool LoadVectorData(const uint8_t* data, size_t size, int32_t xorigin, int32_t yorigin);
  // From a vector sprite file in the save area or else the bundle; the
  // sprite becomes a vector sprite. False when the file is in neither place
  // or does not read.
  bool LoadVectorFile(const char* path, int32_t xorigin, int32_t yorigin);
  bool LoadSkeletonFile(const char* path);
  void DrawVectorFrame(int32_t frame, float xorigin, float yorigin, float x, float y, float xScale, float yScale,
                       float angle, uint32_t colour, float alpha);
  // The draw_shape worker: item id, or -1 (begin) / -2 (end) of a clip run.
  void DrawShape(int32_t id, int32_t depth, int32_t clipDepth, float x, float y, float xScale, float yScale,
                 float angle, uint32_t colour, uint32_t fringeColour, float alpha);
  bool HitShape(int32_t id, float x, float y, float angle, float xScale, float yScale, float px, float py) const;
  const struct VectorItem* FindVectorItem(int32_t id) const;

  // --- Drawing (angles in degrees; colours 0xBBGGRR) ---
  void Draw(int32_t frame, float x, float y);
  void DrawExt(float subimage, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
               float alpha);
  void DrawInstance(CInstance* instance);
  void DrawInstanceSimple(CInstance* instance);
  void DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y, float xScale,
                   float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
  void DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y, float xScale,
                float yScale, uint32_t colour, float alpha);
  void DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
               uint32_t colour, float alpha);
  void DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour, float alpha);
  void DrawTiled(int32_t frame, float x, float y, float xScale, float yScale, bool hTile, bool vTile, float left,
                 float top, float width, float height, uint32_t colour, float alpha);

  // --- Mask collision tests ---
  bool CollidePoint(const SpritePose& pose, int32_t px, int32_t py);
  bool CollideRectangle(const SpritePose& pose, SpriteRect rectangle);
  bool CollideLine(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  bool CollideEllipse(const SpritePose& pose, SpriteRect rectangle);
  bool CollideSprite(const SpritePose& pose, CSprite* other, const SpritePose& otherPose);

  // The entry points the instance collision code calls (tests put their own
  // behind them).
  virtual bool PreciseCollidePoint(const SpritePose& pose, int32_t px, int32_t py);
  virtual bool PreciseCollideRectangle(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideLine(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideEllipse(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideSprite(const SpritePose& pose, CSprite* other, const SpritePose& otherPose);

  int32_t mask_count = 0;
  SpriteMask* masks = nullptr;
  int32_t bitmap_count = 0;
  SpriteBitmap* bitmaps = nullptr;
  int32_t texture_count = 0;
  int32_t* textures = nullptr;
  TexturePageEntry** frames = nullptr;
  const uint8_t* mask_data = nullptr;
  VectorData* vector_data = nullptr;
  CSkeletonSprite* skeleton = nullptr;  // skeleton kind only
  const char* name = nullptr;
  int32_t bbox_mode = 0;
  int32_t bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
  int32_t number = 0;
  int32_t width = 1, height = 1;
  int32_t xoffset = 0, yoffset = 0;
  int32_t radius = 0;
  int32_t owned_frame_count = 0;
  int32_t index = 0;
  int32_t mask_data_count = 0;
  float speed = 30.0f;
  int32_t speed_type = 0;
  int32_t kind = SPRITE_KIND_BITMAP;
  bool vector_from_chunk = false;
  bool precise = true;
  bool rotated_bbox = false;
  bool masks_built = false;
  bool transparent = true;
  bool smooth = false;
  bool preload = true;
  bool separate_masks = true;
  bool owns_frames = false;
  bool frames_shared = false;  // `frames` is another sprite's array

 private:
  void ComputeRadius();
  void FreeBitmaps();
  void FreeOwnedEntries();
  const uint8_t* MaskFor(int32_t frame) const;
  bool DrawFailed(bool drew) const;
  bool CollideSpritePixels(const SpritePose& pose, CSprite* other, const SpritePose& otherPose);
};

// ---------------------------------------------------------------------------
// The sprite table

// "SPRT": the table sized to the record count and filled. False when a
// record lies outside the image.
bool Sprite_Load(const uint8_t* payload, uint32_t payloadSize, const uint8_t* image, uint32_t imageSize,
                 int32_t majorVersion);
void Sprite_InitTextures();
CSprite* Sprite_FromIndex(int32_t index);
bool Sprite_Exists(int32_t index);
int32_t Sprite_FindByName(const char* name);
const char* Sprite_GetName(int32_t index);
int32_t Sprite_Count();
int32_t Sprite_CountExisting();
// A new empty sprite at the end of the table ("__newsprite%d").
int32_t Sprite_AddNew();
// A sprite made by the caller appended to the table, which owns it from now.
int32_t Sprite_Append(CSprite* sprite);
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t destination, int32_t source);
bool Sprite_Delete(int32_t index);
// A new sprite from an image file: its index, or -1 when the local file is
// found in neither the save area nor the bundle or cannot be decoded (the
// table is then unchanged). A web address answers a new empty sprite whose
// frames arrive with the download.
int32_t Sprite_Add(const char* file, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                   int32_t xorigin, int32_t yorigin);
// The sprite's frames replaced from a file: 1 when a local file loaded, 0
// when it failed or is a web address (loaded later), -1 for no sprite.
int32_t Sprite_Replace(int32_t index, const char* file, int32_t frames, bool precise, bool transparent, bool smooth,
                       bool preload, int32_t xorigin, int32_t yorigin);
// The completion of a sprite download (the asynchronous "image loaded" event).
int Sprite_URLLoaded(const HttpResponse& response, int32_t* map);
// Every instance of the current room, active or not, that shows the sprite
// gets its bounding box recomputed and its collision-index entry updated.
void RefreshInstancesOfSprite(int32_t index);
void Sprite_ClearAll();
void Sprite_FreeAll();
inline void Sprites_Free() { Sprite_FreeAll(); }

// Test hooks: a sprite the caller owns entered at an index (null empties
// the slot), and the table emptied without freeing such sprites.
void AddSprite(int32_t index, CSprite* sprite);
void ClearSprites();
// Test hook: the table replaced by empty sprites of these names (empty
// names give empty slots).
void Sprite_SetNamesForTesting(const std::vector<std::string>& names);
// The number of existing sprites (the debug event's count).
int GetSpriteCount();

// The instance whose sprite is being drawn (skeleton posing reads it).
extern CInstance* CurrentDrawInstance;

// Direct entries of compiled code; a missing sprite is a fatal error.
void DrawSprite(CInstance* self, int32_t sprite, int32_t subimage, float x, float y);
void DrawSpriteExt(CInstance* self, int32_t sprite, int32_t subimage, float x, float y, float xScale, float yScale,
                   float angle, uint32_t colour, float alpha);
void DrawSpritePart(CInstance* self, int32_t sprite, int32_t subimage, float left, float top, float width,
                    float height, float x, float y);
void DrawSelf(CInstance* instance);
// While set, sprites are drawn without the culling test.
extern bool SpriteCullingDisabled;
