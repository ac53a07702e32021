// Reading vector sprite data, gradient and mask decoding and the point test.
#include "runtime/Sprite/VectorSprite.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Graphics_API/JPEG_Main.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Platform/MemoryManager.h"

// ---------------------------------------------------------------------------
// Affine transforms

VectorMatrix VectorMatrix::Then(const VectorMatrix& m) const {
  VectorMatrix r;
  r.a = a * m.a + b * m.c;
  r.b = a * m.b + b * m.d;
  r.c = c * m.a + d * m.c;
  r.d = c * m.b + d * m.d;
  r.tx = tx * m.a + ty * m.c + m.tx;
  r.ty = tx * m.b + ty * m.d + m.ty;
  return r;
}

void VectorMatrix::Apply(float x, float y, float* ox, float* oy) const {
  *ox = a * x + c * y + tx;
  *oy = b * x + d * y + ty;
}

void VectorMatrix::ApplyLinear(float x, float y, float* ox, float* oy) const {
  *ox = a * x + c * y;
  *oy = b * x + d * y;
}

VectorMatrix VectorMatrix::Translate(float x, float y) {
  VectorMatrix m;
  m.tx = x;
  m.ty = y;
  return m;
}

VectorMatrix VectorMatrix::Scale(float x, float y) {
  VectorMatrix m;
  m.a = x;
  m.d = y;
  return m;
}

VectorMatrix VectorMatrix::Rotate(float degrees) {
  const float r = degrees * 3.1415927f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  VectorMatrix m;
  // x' = c x + s y, y' = -s x + c y: counter-clockwise with y pointing down.
  m.a = c;
  m.b = -s;
  m.c = s;
  m.d = c;
  return m;
}

VectorData::~VectorData() {
  for (VectorItem& item : items) {
    if (item.texturePage >= 0) TexturePage_Free(item.texturePage);
    for (VectorSubshape& sub : item.subshapes)
      for (VectorFill& fill : sub.fills)
        if (fill.texturePage >= 0) TexturePage_Free(fill.texturePage);
  }
}

const VectorItem* VectorData::FindItem(int32_t id) const {
  for (const VectorItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Gradients and masks

uint32_t VectorGradient_ColourAt(const std::vector<VectorGradientStop>& stops, int32_t ratio) {
  if (stops.empty()) return 0;
  ratio = std::clamp(ratio, 0, 255);
  if (ratio < stops.front().ratio) return stops.front().colour;
  size_t next = 1;
  while (next < stops.size() && stops[next].ratio < ratio) ++next;
  if (next >= stops.size()) return stops.back().colour;
  const VectorGradientStop& lo = stops[next - 1];
  const VectorGradientStop& hi = stops[next];
  const int32_t span = hi.ratio - lo.ratio;
  const uint32_t t = span != 0 ? uint32_t(((ratio - lo.ratio) * 256) / span) : 0;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t a = (lo.colour >> shift) & 0xFF, b = (hi.colour >> shift) & 0xFF;
    const uint32_t channel = ((t * b) >> 8) + ((a * (256 - t)) >> 8);
    out |= std::min<uint32_t>(channel, 255) << shift;
  }
  return out;
}

std::vector<uint32_t> VectorGradient_Pixels(const VectorFill& fill, int32_t* width, int32_t* height) {
  std::vector<uint32_t> pixels;
  if (fill.gradientKind == 1) {
    *width = *height = 64;
    pixels.resize(64 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const double distance = std::sqrt(double((x - 31) * (x - 31) + (y - 31) * (y - 31)));
        pixels[size_t(y) * 64 + x] = VectorGradient_ColourAt(fill.stops, int32_t(distance / 31.0 * 255.0));
      }
  } else {
    *width = 256;
    *height = 1;
    pixels.resize(256);
    for (int i = 0; i < 256; ++i) pixels[size_t(i)] = VectorGradient_ColourAt(fill.stops, i);
  }
  return pixels;
}

std::vector<uint8_t> VectorMask_Decode(const uint8_t* bytes, size_t size, size_t pixels) {
  std::vector<uint8_t> mask(pixels, 0);
  size_t at = 0;
  for (size_t i = 0; i < size && at < pixels; ++i) {
    const size_t run = std::min<size_t>((bytes[i] & 0x7F) + 1, pixels - at);
    std::fill_n(mask.begin() + ptrdiff_t(at), run, uint8_t(bytes[i] >> 7));
    at += run;
  }
  return mask;
}

// ---------------------------------------------------------------------------
// The point test

namespace {

float Cross(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Either winding counts: the build tools do not fix one.
bool InTriangle(const float* p, uint32_t i0, uint32_t i1, uint32_t i2, float px, float py) {
  const float d1 = Cross(p[2 * i0], p[2 * i0 + 1], p[2 * i1], p[2 * i1 + 1], px, py);
  const float d2 = Cross(p[2 * i1], p[2 * i1 + 1], p[2 * i2], p[2 * i2 + 1], px, py);
  const float d3 = Cross(p[2 * i2], p[2 * i2 + 1], p[2 * i0], p[2 * i0 + 1], px, py);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

}  // namespace

bool VectorItem_Hit(const VectorItem& item, const VectorMatrix& placement, float px, float py) {
  if (item.type != VECTOR_ITEM_SHAPE || item.subshapes.empty()) return false;
  std::vector<float> scratch;
  for (const VectorSubshape& sub : item.subshapes) {
    for (const VectorMesh& mesh : sub.meshes) {
      if (mesh.fillStyle < 0 || mesh.triangles.empty()) continue;
      const uint32_t count = std::min<uint32_t>(uint32_t(mesh.points.size() / 2), kVectorMaxMeshPoints);
      scratch.resize(size_t(count) * 2);
      for (uint32_t i = 0; i < count; ++i)
        placement.Apply(mesh.points[2 * i], mesh.points[2 * i + 1], &scratch[2 * i], &scratch[2 * i + 1]);
      for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        if (i0 >= count || i1 >= count || i2 >= count) continue;
        if (InTriangle(scratch.data(), i0, i1, i2, px, py)) return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Little-endian words with every read checked against the end.
class WordReader {
 public:
  WordReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool Word(uint32_t* out) {
    if (size_ - at_ < 4) return Fail();
    std::memcpy(out, bytes_ + at_, 4);
    at_ += 4;
    return true;
  }
  bool Int(int32_t* out) { return Word(reinterpret_cast<uint32_t*>(out)); }
  bool Float(float* out) { return Word(reinterpret_cast<uint32_t*>(out)); }
  bool Skip(size_t n) {
    if (size_ - at_ < n) return Fail();
    at_ += n;
    return true;
  }
  // A count of records of at least `minBytes` each that the bytes left can hold.
  bool Count(uint32_t* out, size_t minBytes) {
    if (!Word(out)) return false;
    if (minBytes > 0 && uint64_t(*out) * minBytes > size_ - at_) return Fail();
    return true;
  }
  // `count` raw 32-bit values (floats or words) copied out.
  template <typename T>
  bool Array(uint32_t count, std::vector<T>* out) {
    static_assert(sizeof(T) == 4);
    if (uint64_t(count) * 4 > size_ - at_) return Fail();
    out->resize(count);
    if (count > 0) std::memcpy(out->data(), bytes_ + at_, size_t(count) * 4);
    at_ += size_t(count) * 4;
    return true;
  }
  const uint8_t* Here() const { return bytes_ + at_; }
  size_t Left() const { return size_ - at_; }
  bool failed = false;

 private:
  bool Fail() {
    failed = true;
    return false;
  }
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};

size_t Padded4(uint64_t n) { return size_t((n + 3) & ~uint64_t(3)); }

bool ReadMatrix(WordReader& r, VectorMatrix* m) {
  float words[9];
  for (float& w : words)
    if (!r.Float(&w)) return false;
  m->a = words[0], m->c = words[1], m->tx = words[2], m->b = words[3], m->d = words[4], m->ty = words[5];
  return true;
}

// Indices past the mesh's points would read outside it when drawn.
bool IndicesFit(const std::vector<uint32_t>& indices, size_t pointCount) {
  return std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < pointCount; });
}

// n records of k values, saturated so that an absurd count fails the read.
uint32_t Times(uint32_t n, uint32_t k) { return uint32_t(std::min<uint64_t>(uint64_t(n) * k, UINT32_MAX)); }

bool ReadMesh(WordReader& r, int32_t version, VectorMesh* mesh) {
  uint32_t unused, points, items, triangles, linePoints, lineTriangles;
  uint32_t fillEdges = 0, fillOffsets = 0, lineEdges = 0, lineOffsets = 0;
  if (!r.Word(&unused) || !r.Int(&mesh->fillStyle) || !r.Int(&mesh->lineStyle) || !r.Word(&points) ||
      !r.Word(&items) || !r.Word(&triangles) || !r.Word(&linePoints) || !r.Word(&lineTriangles))
    return false;
  if (version >= 5 && (!r.Word(&fillEdges) || !r.Word(&fillOffsets))) return false;
  if (version >= 6 && (!r.Word(&lineEdges) || !r.Word(&lineOffsets))) return false;
  if (!r.Array(Times(points, 2), &mesh->points) ||
      !r.Skip(size_t(items) * 4) ||
      !r.Array(Times(triangles, 3), &mesh->triangles) ||
      !r.Array(Times(linePoints, 2), &mesh->linePoints) ||
      !r.Array(Times(lineTriangles, 3), &mesh->lineTriangles) ||
      !r.Array(Times(fillEdges, 2), &mesh->fillFringeEdges) ||
      !r.Array(Times(fillOffsets, 2), &mesh->fillFringeOffsets) ||
      !r.Array(Times(lineEdges, 2), &mesh->lineFringeEdges) ||
      !r.Array(Times(lineOffsets, 2), &mesh->lineFringeOffsets))
    return false;
  // Damaged indices drop the geometry they belong to rather than the sprite.
  if (!IndicesFit(mesh->triangles, points)) mesh->triangles.clear();
  if (!IndicesFit(mesh->lineTriangles, linePoints)) mesh->lineTriangles.clear();
  if (!IndicesFit(mesh->fillFringeEdges, points)) mesh->fillFringeEdges.clear();
  if (!IndicesFit(mesh->lineFringeEdges, linePoints)) mesh->lineFringeEdges.clear();
  return true;
}

bool ReadFill(WordReader& r, int32_t version, const std::vector<VectorItem>& items, VectorFill* fill) {
  if (!r.Int(&fill->type)) return false;
  switch (fill->type) {
    case VECTOR_FILL_SOLID:
      return r.Word(&fill->colour);
    case VECTOR_FILL_GRADIENT: {
      if (!r.Int(&fill->gradientKind)) return false;
      if (version >= 8 && !r.Int(&fill->entry)) return false;
      uint32_t count;
      if (!ReadMatrix(r, &fill->matrix) || !r.Count(&count, 8)) return false;
      fill->stops.resize(count);
      for (VectorGradientStop& stop : fill->stops)
        if (!r.Int(&stop.ratio) || !r.Word(&stop.colour)) return false;
      return true;
    }
    case VECTOR_FILL_BITMAP: {
      int32_t id;
      if (!r.Int(&fill->bitmapKind) || !r.Int(&id) || !ReadMatrix(r, &fill->matrix)) return false;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) {
          fill->bitmapItem = int32_t(i);
          break;
        }
      return true;
    }
    default:
      return true;
  }
}

bool ReadShape(WordReader& r, int32_t version, const std::vector<VectorItem>& items, VectorItem* item) {
  uint32_t subshapes;
  if (!r.Skip(16) || !r.Count(&subshapes, 12)) return false;
  item->subshapes.resize(subshapes);
  for (VectorSubshape& sub : item->subshapes) {
    uint32_t fills, lines, meshes;
    if (!r.Count(&fills, 4) || !r.Count(&lines, 4) || !r.Count(&meshes, 32)) return false;
    sub.fills.resize(fills);
    for (VectorFill& fill : sub.fills)
      if (!ReadFill(r, version, items, &fill)) return false;
    if (!r.Array(lines, &sub.lineColours)) return false;
    sub.meshes.resize(meshes);
    for (VectorMesh& mesh : sub.meshes)
      if (!ReadMesh(r, version, &mesh)) return false;
  }
  return true;
}

// The library's 32-bit order (p3 alpha, p0 red, p1 green, p2 blue) turned
// into this runtime's red-green-blue-alpha bytes.
uint32_t PixelFromQuad(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Blocks {
  const uint8_t* data[3];
  size_t size[3];
};

uint32_t* DecodeJpegWithTables(const Blocks& b, const std::vector<uint8_t>& tables, int32_t* w, int32_t* h) {
  if (tables.empty()) return DecodeJPEG(b.data[0], b.size[0], w, h);
  // Tables and image are two streams; joined without the tables' end marker
  // and the image's start marker they read as one.
  std::vector<uint8_t> joined(tables);
  if (joined.size() >= 2 && joined[joined.size() - 2] == 0xFF && joined.back() == 0xD9) joined.resize(joined.size() - 2);
  size_t skip = b.size[0] >= 2 && b.data[0][0] == 0xFF && b.data[0][1] == 0xD8 ? 2 : 0;
  if (joined.empty()) skip = 0;
  joined.insert(joined.end(), b.data[0] + skip, b.data[0] + b.size[0]);
  return DecodeJPEG(joined.data(), joined.size(), w, h);
}

void ApplyZlibAlpha(uint32_t* pixels, int32_t w, int32_t h, const uint8_t* packed, size_t size) {
  std::vector<uint8_t> alpha(size_t(w) * size_t(h));
  uLongf length = uLongf(alpha.size());
  if (uncompress(alpha.data(), &length, packed, uLong(size)) != Z_OK) return;
  for (size_t i = 0; i < size_t(length); ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) | uint32_t(alpha[i]) << 24;
}

// Pixels of an inline bitmap (memory-manager block), or null.
uint32_t* DecodeBitmap(const VectorItem& item, const Blocks& b, const std::vector<uint8_t>& tables, int32_t* w,
                       int32_t* h) {
  *w = item.width;
  *h = item.height;
  switch (item.bitmapKind) {
    case 0:
      return DecodeJpegWithTables(b, tables, w, h);
    case 1:
      return DecodeJPEG(b.data[0], b.size[0], w, h);
    case 2: {
      uint32_t* pixels = DecodeJPEG(b.data[0], b.size[0], w, h);
      if (pixels != nullptr) ApplyZlibAlpha(pixels, *w, *h, b.data[1], b.size[1]);
      return pixels;
    }
    case 3:
      return ReadPNG_Decode(b.data[0], b.size[0], w, h, false);
    case 4:
      return DecodeGIF(b.data[0], b.size[0], w, h);
    default:
      break;
  }
  if (item.bitmapKind > 9 || !DecodedImageSizeAllowed(uint64_t(std::max(item.width, 0)), uint64_t(std::max(item.height, 0))))
    return nullptr;
  const size_t count = size_t(item.width) * size_t(item.height);
  const bool palette = item.bitmapKind == 5 || item.bitmapKind == 8;
  const size_t stride = palette ? Padded4(uint64_t(item.width)) : size_t(item.width) * 4;
  if (b.size[0] < stride * size_t(item.height)) return nullptr;
  auto* pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(count * 4), true));
  for (int32_t y = 0; y < item.height; ++y) {
    const uint8_t* row = b.data[0] + stride * size_t(y);
    for (int32_t x = 0; x < item.width; ++x) {
      uint32_t pixel = 0;
      if (!palette) {
        pixel = PixelFromQuad(row + size_t(x) * 4);
      } else if (size_t(row[x]) * 4 + 4 <= b.size[2]) {
        pixel = PixelFromQuad(b.data[2] + size_t(row[x]) * 4);
      }
      pixels[size_t(y) * size_t(item.width) + size_t(x)] = pixel;
    }
  }
  return pixels;
}

bool ReadBitmap(WordReader& r, int32_t version, const std::vector<uint8_t>& tables, VectorItem* item) {
  if (!r.Int(&item->bitmapKind) || !r.Int(&item->width) || !r.Int(&item->height)) return false;
  if (version >= 8) return r.Int(&item->entry);
  uint32_t lengths[3];
  for (uint32_t& n : lengths)
    if (!r.Word(&n)) return false;
  const uint64_t total = uint64_t(lengths[0]) + lengths[1] + lengths[2];
  if (total > r.Left()) return r.Skip(size_t(total));
  Blocks blocks{};
  const uint8_t* at = r.Here();
  for (int i = 0; i < 3; ++i) {
    blocks.data[i] = at;
    blocks.size[i] = lengths[i];
    at += lengths[i];
  }
  int32_t w = 0, h = 0;
  if (uint32_t* pixels = DecodeBitmap(*item, blocks, tables, &w, &h)) {
    item->width = w;
    item->height = h;
    item->texturePage = TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels), size_t(w) * size_t(h) * 4);
    MEM_FREE(pixels);
  }
  return r.Skip(std::min(Padded4(total), r.Left()));
}

bool ReadItems(WordReader& r, int32_t version, const std::vector<uint8_t>& tables, std::vector<VectorItem>* items) {
  uint32_t count;
  if (!r.Count(&count, 8)) return false;
  items->reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    VectorItem item;
    if (!r.Int(&item.type) || !r.Int(&item.id)) return false;
    if (item.type == VECTOR_ITEM_SHAPE && !ReadShape(r, version, *items, &item)) return false;
    if (item.type == VECTOR_ITEM_BITMAP && !ReadBitmap(r, version, tables, &item)) return false;
    items->push_back(std::move(item));
  }
  return true;
}

bool ReadBounds(WordReader& r, float bounds[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!r.Float(&bounds[i])) return false;
    bounds[i] *= kVectorUnitScale;
  }
  return true;
}

bool ReadObject(WordReader& r, VectorObject* object) {
  int32_t present;
  if (!r.Int(&present) || !r.Int(&object->item) || !r.Int(&object->depth) || !r.Int(&object->clipDepth)) return false;
  object->present = present != 0;
  for (int32_t& m : object->multiply)
    if (!r.Int(&m)) return false;
  for (int32_t& a : object->add)
    if (!r.Int(&a)) return false;
  if (!ReadBounds(r, object->bounds)) return false;
  float m[6];
  for (float& w : m)
    if (!r.Float(&w)) return false;
  object->matrix.a = m[0], object->matrix.c = m[1], object->matrix.tx = m[2];
  object->matrix.b = m[3], object->matrix.d = m[4], object->matrix.ty = m[5];
  return r.Skip(12);
}

bool ReadFramesAndMasks(WordReader& r, VectorData* out) {
  uint32_t unused, frames, masks;
  if (!r.Word(&unused) || !r.Count(&frames, 20) || !ReadBounds(r, out->bounds) || !r.Count(&masks, 4) ||
      !r.Int(&out->maskWidth) || !r.Int(&out->maskHeight))
    return false;
  out->frames.resize(frames);
  for (VectorFrame& frame : out->frames) {
    uint32_t objects;
    if (!r.Count(&objects, 0) || !ReadBounds(r, frame.bounds)) return false;
    if (uint64_t(objects) * 100 > r.Left()) return false;
    frame.objects.resize(objects);
    for (VectorObject& object : frame.objects)
      if (!ReadObject(r, &object)) return false;
  }
  if (masks > 0 && (out->maskWidth <= 0 || out->maskHeight <= 0 ||
                    !DecodedImageSizeAllowed(uint64_t(out->maskWidth), uint64_t(out->maskHeight))))
    return false;
  const size_t pixels = size_t(std::max(out->maskWidth, 0)) * size_t(std::max(out->maskHeight, 0));
  for (uint32_t m = 0; m < masks; ++m) {
    uint32_t length;
    if (!r.Word(&length) || length > r.Left()) return false;
    out->masks.push_back(VectorMask_Decode(r.Here(), length, pixels));
    if (!r.Skip(Padded4(length))) return false;
  }
  return true;
}

void MakeGradientTextures(VectorData* data) {
  for (VectorItem& item : data->items)
    for (VectorSubshape& sub : item.subshapes)
      for (VectorFill& fill : sub.fills) {
        if (fill.type != VECTOR_FILL_GRADIENT || fill.entry >= 0) continue;
        int32_t w, h;
        const std::vector<uint32_t> pixels = VectorGradient_Pixels(fill, &w, &h);
        fill.texturePage = TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels.data()),
                                                        pixels.size() * 4);
      }
}

}  // namespace

bool VectorData_Parse(const uint8_t* bytes, size_t size, VectorData* out, std::string* error) {
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = what;
    return false;
  };
  if (bytes == nullptr) return fail("no vector data");
  WordReader r(bytes, size);
  uint32_t first;
  if (!r.Word(&first)) return fail("vector data is truncated");
  uint32_t tablesLength = first;
  out->version = 4;
  if ((first & 0x80000000u) != 0) {
    tablesLength = first & 0x7FFFFFFFu;
    if (!r.Int(&out->version)) return fail("vector data is truncated");
  }
  if (tablesLength > r.Left()) return fail("vector data is truncated");
  const std::vector<uint8_t> tables(r.Here(), r.Here() + tablesLength);
  if (!r.Skip(std::min(Padded4(tablesLength), r.Left()))) return fail("vector data is truncated");
  if (!ReadItems(r, out->version, tables, &out->items)) return fail("vector items are truncated");
  MakeGradientTextures(out);
  if (!ReadFramesAndMasks(r, out)) return fail("vector frames are truncated");
  return true;
}
