// Vector sprite data: frames made of pre-triangulated shapes placed by a
// per-frame display list (matrices, colour transforms, depths and clip
// depths), with the bitmaps and gradients their fills sample and the
// collision masks the data carries.
//
// Coordinates in the data are twentieths of a pixel; kVectorUnitScale turns
// them into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr float kVectorUnitScale = 0.05f;
// A mesh with more points than this is skipped when drawn (and cut there
// when hit-tested): the batch indexes with 16 bits.
inline constexpr uint32_t kVectorMaxMeshPoints = 65536;

enum VectorItemType : int32_t { VECTOR_ITEM_SHAPE = 1, VECTOR_ITEM_BITMAP = 2 };
enum VectorFillType : int32_t { VECTOR_FILL_SOLID = 1, VECTOR_FILL_GRADIENT = 2, VECTOR_FILL_BITMAP = 3 };

// 2D affine transform, x' = a x + c y + tx, y' = b x + d y + ty (the row-vector
// convention of the 4x4 matrices, reduced to the plane).
struct VectorMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // This transform followed by `then`.
  VectorMatrix Then(const VectorMatrix& then) const;
  void Apply(float x, float y, float* ox, float* oy) const;
  void ApplyLinear(float x, float y, float* ox, float* oy) const;
  static VectorMatrix Translate(float x, float y);
  static VectorMatrix Scale(float x, float y);
  // Degrees, positive turns counter-clockwise on a y-down screen (as sprites do).
  static VectorMatrix Rotate(float degrees);
};

struct VectorGradientStop {
  int32_t ratio;
  uint32_t colour;  // packed, red in the low byte, alpha on top
};

struct VectorFill {
  int32_t type = 0;
  uint32_t colour = 0;          // solid
  int32_t gradientKind = 0;     // 0 linear, 1 radial
  int32_t entry = -1;           // frame-entry index (version 8 or later), else -1
  int32_t bitmapKind = 0;       // 0 and 2 repeat, 1 and 3 clamp
  int32_t bitmapItem = -1;      // index into the item list, -1 none
  VectorMatrix matrix;
  std::vector<VectorGradientStop> stops;
  int32_t texturePage = -1;     // a gradient's own texture
};

struct VectorMesh {
  int32_t fillStyle = -1;
  int32_t lineStyle = -1;
  std::vector<float> points;  // x, y pairs
  std::vector<uint32_t> triangles;
  std::vector<float> linePoints;
  std::vector<uint32_t> lineTriangles;
  std::vector<uint32_t> fillFringeEdges;  // pairs of point indices
  std::vector<float> fillFringeOffsets;   // x, y per point
  std::vector<uint32_t> lineFringeEdges;
  std::vector<float> lineFringeOffsets;
};

struct VectorSubshape {
  std::vector<VectorFill> fills;
  std::vector<uint32_t> lineColours;
  std::vector<VectorMesh> meshes;
};

struct VectorItem {
  int32_t type = 0;
  int32_t id = 0;
  std::vector<VectorSubshape> subshapes;  // shapes
  int32_t bitmapKind = 0, width = 0, height = 0;
  int32_t entry = -1;        // bitmaps of version 8 or later: the sprite's frame entry
  int32_t texturePage = -1;  // bitmaps decoded from inline data
};

struct VectorObject {
  bool present = false;
  int32_t item = -1;
  int32_t depth = 0;
  int32_t clipDepth = 0;
  int32_t multiply[4] = {256, 256, 256, 256};  // red, green, blue, alpha
  int32_t add[4] = {0, 0, 0, 0};
  float bounds[4] = {0, 0, 0, 0};
  VectorMatrix matrix;
};

struct VectorFrame {
  float bounds[4] = {0, 0, 0, 0};  // left, right, top, bottom in pixels
  std::vector<VectorObject> objects;
};

struct TexturePageEntry;

struct VectorData {
  int32_t version = 4;
  // Texture-page entries of the bitmaps and gradients (version 8 or later,
  // from the sprite record); null entries draw nothing.
  std::vector<TexturePageEntry*> entries;
  std::vector<VectorItem> items;
  std::vector<VectorFrame> frames;
  float bounds[4] = {0, 0, 0, 0};  // left, right, top, bottom in pixels
  int32_t maskWidth = 0, maskHeight = 0;
  std::vector<std::vector<uint8_t>> masks;  // one byte per pixel, 1 solid

  VectorData() = default;
  VectorData(const VectorData&) = delete;
  VectorData& operator=(const VectorData&) = delete;
  ~VectorData();
  const VectorItem* FindItem(int32_t id) const;
};

// Parses vector data of `size` bytes. Every count and length is checked
// against the bytes left, so damaged data gives false and `error` instead
// of reading past the end. Texture pages are made for gradients and inline
// bitmaps; the data frees them.
bool VectorData_Parse(const uint8_t* bytes, size_t size, VectorData* out, std::string* error);

// The colour of a gradient at a ratio (clamped to 0..255).
uint32_t VectorGradient_ColourAt(const std::vector<VectorGradientStop>& stops, int32_t ratio);
// The texture pixels of a gradient: 256 x 1 linear, 64 x 64 radial.
std::vector<uint32_t> VectorGradient_Pixels(const VectorFill& fill, int32_t* width, int32_t* height);
// Run-length mask bytes: (byte & 0x7F) + 1 pixels of value byte >> 7; the
// pixels beyond the bytes stay empty, bytes beyond the pixels are ignored.
std::vector<uint8_t> VectorMask_Decode(const uint8_t* bytes, size_t size, size_t pixels);
// Whether (px, py) lies in a filled triangle of the shape item placed by
// `placement` (in pixels).
bool VectorItem_Hit(const VectorItem& item, const VectorMatrix& placement, float px, float py);
