// Vector sprites: the data reader against bytes laid out word by word, its
// bounds on damaged data, gradients and masks, the point test, and frames
// drawn on the offscreen device.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Sprite/VectorSprite.h"
#include "gamedata/tool/TexturePacker.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteFileTestSupport.h"
#include "tests/unit/SpriteTestSupport.h"

extern bool VectorSpriteAntialias;

namespace {

// Little-endian words appended one by one, as the layout tables list them.
struct Words {
  std::vector<uint8_t> bytes;
  Words& U(uint32_t w) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(w >> (8 * i)));
    return *this;
  }
  Words& F(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return U(w);
  }
  Words& Raw(std::initializer_list<uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
};

// A square of side 20 pixels (400 data units) from (0, 0), two triangles.
void SquareMesh(Words& w, int32_t fillStyle) {
  w.U(0).U(uint32_t(fillStyle)).U(uint32_t(-1)).U(4).U(0).U(2).U(0).U(0);  // counts (version 4: no fringes)
  w.F(0).F(0).F(400).F(0).F(400).F(400).F(0).F(400);                      // points
  w.U(0).U(1).U(2).U(0).U(2).U(3);                                        // triangles
}

// Version 4 data (top bit clear, no JPEG tables): one shape item, id 7,
// with a solid fill of `colour`; two frames, the second placing the square
// 10 pixels (200 units) to the right; and one 3 x 2 mask whose run bytes
// are 0x85 (six solid pixels).
std::vector<uint8_t> SquareSprite(uint32_t colour, bool withMask) {
  Words w;
  w.U(0);              // JPEG tables length 0, version 4
  w.U(1);              // item count
  w.U(1).U(7);         // shape, id 7
  w.U(0).U(0).U(0).U(0);  // bounds words
  w.U(1);              // subshape count
  w.U(1).U(0).U(1);    // one fill, no line styles, one mesh
  w.U(1).U(colour);    // solid fill
  SquareMesh(w, 0);
  w.U(0).U(2);                          // unused word, frame count
  w.F(0).F(400).F(0).F(400);            // bounds in data units (20 pixels)
  w.U(withMask ? 1 : 0).U(3).U(2);      // mask count, width, height
  for (float tx : {0.0f, 200.0f}) {
    w.U(1).F(tx).F(tx + 400).F(0).F(400);  // object count, frame bounds
    w.U(1).U(0).U(1).U(0);              // present, item 0, depth 1, no clip
    w.U(256).U(256).U(256).U(256).U(0).U(0).U(0).U(0);
    w.F(0).F(0).F(0).F(0);
    w.F(1).F(0).F(tx).F(0).F(1).F(0);   // a, c, tx, b, d, ty
    w.U(0).U(0).U(0);
  }
  if (withMask) w.U(1).Raw({0x85, 0, 0, 0});
  return w.bytes;
}

TEST(VectorDataTest, ReadsItemsFramesAndMasksFromTheLayout) {
  const std::vector<uint8_t> bytes = SquareSprite(0xFF0000FFu, true);
  VectorData data;
  std::string error;
  ASSERT_TRUE(VectorData_Parse(bytes.data(), bytes.size(), &data, &error)) << error;
  EXPECT_EQ(4, data.version);
  ASSERT_EQ(1u, data.items.size());
  EXPECT_EQ(7, data.items[0].id);
  ASSERT_EQ(1u, data.items[0].subshapes.size());
  const VectorMesh& mesh = data.items[0].subshapes[0].meshes[0];
  EXPECT_EQ(8u, mesh.points.size());
  EXPECT_EQ(6u, mesh.triangles.size());
  ASSERT_EQ(2u, data.frames.size());
  EXPECT_FLOAT_EQ(200.0f, data.frames[1].objects[0].matrix.tx);
  EXPECT_FLOAT_EQ(20.0f, data.bounds[1]);
  ASSERT_EQ(1u, data.masks.size());
  EXPECT_EQ(std::vector<uint8_t>(6, 1), data.masks[0]);
  EXPECT_EQ(&data.items[0], data.FindItem(7));
  EXPECT_EQ(nullptr, data.FindItem(8));
}

TEST(VectorDataTest, TopBitGivesTablesLengthAndVersion) {
  Words w;
  w.U(0x80000004u).U(6).Raw({0xFF, 0xD8, 0xFF, 0xD9});  // four bytes of tables, version 6
  w.U(0);                                              // no items
  w.U(0).U(0).F(0).F(0).F(0).F(0).U(0).U(0).U(0);       // no frames, no masks
  VectorData data;
  ASSERT_TRUE(VectorData_Parse(w.bytes.data(), w.bytes.size(), &data, nullptr));
  EXPECT_EQ(6, data.version);
}

TEST(VectorDataTest, DamagedDataIsRefusedWithinItsBytes) {
  const std::vector<uint8_t> good = SquareSprite(0xFFFFFFFFu, true);
  // Every truncation is refused without reading past the end.
  for (size_t cut = 0; cut < good.size() - 4; cut += 4) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + ptrdiff_t(cut));
    VectorData data;
    EXPECT_FALSE(VectorData_Parse(bytes.data(), bytes.size(), &data, nullptr)) << cut;
  }
  // Counts far beyond the data.
  std::vector<uint8_t> huge = good;
  huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;  // item count
  VectorData data;
  std::string error;
  EXPECT_FALSE(VectorData_Parse(huge.data(), huge.size(), &data, &error));
  EXPECT_FALSE(error.empty());
  // Triangle indices past the points drop the triangles, not the sprite.
  std::vector<uint8_t> badIndex = good;
  const size_t firstIndex = 4 * (1 + 1 + 2 + 4 + 1 + 3 + 2 + 8 + 8);
  badIndex[firstIndex] = 9;
  VectorData kept;
  ASSERT_TRUE(VectorData_Parse(badIndex.data(), badIndex.size(), &kept, nullptr));
  EXPECT_TRUE(kept.items[0].subshapes[0].meshes[0].triangles.empty());
}

TEST(VectorDataTest, MaskRunsAndGradientColours) {
  const uint8_t runs[] = {0x85, 0x00, 0x81};
  EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 0, 1, 1}), VectorMask_Decode(runs, 3, 9));
  EXPECT_EQ((std::vector<uint8_t>{1, 1, 1}), VectorMask_Decode(runs, 3, 3));     // runs past the pixels
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0}), VectorMask_Decode(runs + 1, 0, 4));  // no bytes: empty
  const std::vector<VectorGradientStop> stops = {{64, 0xFF000000u}, {192, 0xFF0000FFu}};
  struct Case {
    int32_t ratio;
    uint32_t colour;
  // Each channel mixes in integers: (t b >> 8) + (a (256 - t) >> 8).
  } cases[] = {{0, 0xFF000000u}, {64, 0xFF000000u}, {128, 0xFE00007Fu}, {192, 0xFF0000FFu}, {300, 0xFF0000FFu}};
  for (const Case& c : cases) EXPECT_EQ(c.colour, VectorGradient_ColourAt(stops, c.ratio)) << c.ratio;
  VectorFill radial;
  radial.gradientKind = 1;
  radial.stops = stops;
  int32_t w, h;
  const std::vector<uint32_t> pixels = VectorGradient_Pixels(radial, &w, &h);
  EXPECT_EQ(64, w);
  EXPECT_EQ(0xFF000000u, pixels[31 * 64 + 31]);  // the centre is ratio 0
  EXPECT_EQ(0xFF0000FFu, pixels[0]);             // the corner is past the last stop
}

TEST(VectorDataTest, ShapePointTestFollowsPlacement) {
  const std::vector<uint8_t> bytes = SquareSprite(0xFFFFFFFFu, false);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0));
  EXPECT_EQ(2, sprite.number);
  EXPECT_FALSE(sprite.precise);  // no masks in the data
  struct Case {
    float x, y, angle, xs, ys, px, py;
    bool hit;
  } cases[] = {
      {0, 0, 0, 1, 1, 10, 10, true},     {0, 0, 0, 1, 1, 25, 10, false},
      {100, 50, 0, 2, 2, 139, 89, true}, {100, 50, 0, 2, 2, 141, 60, false},
      {0, 0, 90, 1, 1, 10, -10, true},   {0, 0, 90, 1, 1, 10, 10, false},  // turned counter-clockwise (y down)
      {0, 0, 0, -1, 1, -10, 10, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.hit, sprite.HitShape(7, c.x, c.y, c.angle, c.xs, c.ys, c.px, c.py)) << c.px << "," << c.py;
  EXPECT_FALSE(sprite.HitShape(99, 0, 0, 0, 1, 1, 10, 10));
}

TEST(VectorDataTest, MasksMakeAFileSpritePrecise) {
  const std::vector<uint8_t> bytes = SquareSprite(0xFFFFFFFFu, true);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 1, 1));
  EXPECT_TRUE(sprite.precise);
  EXPECT_EQ(3, sprite.width);
  EXPECT_EQ(2, sprite.height);
  ASSERT_EQ(1, sprite.mask_count);
  EXPECT_TRUE(sprite.masks_built);
  EXPECT_EQ(20, sprite.bbox_right);
  EXPECT_EQ(26, sprite.radius);  // from the origin (1, 1) to the corner (20, 20), truncated
  const SpriteRect second = sprite.GetFrameBounds(1);  // the frame's own bounds, in pixels
  EXPECT_EQ(10, second.left);
  EXPECT_EQ(30, second.right);
  EXPECT_EQ(20, second.bottom);
  EXPECT_EQ(0, sprite.GetFrameBounds(2).right);
}

TEST(VectorDataTest, SpriteRecordOfVectorKindRoundTripsThroughTheWriter) {
  datawriter::SpriteDescription vector;
  vector.name = "spr_vector";
  vector.kind = SPRITE_KIND_VECTOR;
  vector.originX = vector.originY = 10;
  vector.collisionKind = 0;
  Words part;
  part.U(4);  // vector version, before entries were stored
  const std::vector<uint8_t> data = SquareSprite(0xFFFFFFFFu, false);
  part.bytes.insert(part.bytes.end(), data.begin(), data.end());
  vector.kindPart = part.bytes;
  std::vector<uint8_t> image;
  LoadWrittenSprites(image, {vector});
  CSprite* sprite = Sprite_FromIndex(0);
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(SPRITE_KIND_VECTOR, sprite->kind);
  EXPECT_TRUE(sprite->vector_from_chunk);
  EXPECT_EQ(2, sprite->number);
  EXPECT_EQ(10, sprite->xoffset);
  EXPECT_TRUE(sprite->HitShape(7, 0, 0, 0, 1, 1, 19, 19));
  Sprite_ClearAll();
  TexturePage_ForgetChunks();
}

class VectorDrawTest : public RuntimeDeviceTest {
 protected:
  void TearDown() override {
    VectorSpriteAntialias = false;
    RuntimeDeviceTest::TearDown();
  }
  std::vector<uint32_t> Drawn() { return ReadTarget(); }
  static uint32_t At(const std::vector<uint32_t>& p, int x, int y) { return p[size_t(y) * kSize + x]; }
};

TEST_F(VectorDrawTest, FramesDrawWithPlacementColourAndWrap) {
  const std::vector<uint8_t> bytes = SquareSprite(0xFF00FF00u, false);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0));
  sprite.kind = SPRITE_KIND_VECTOR;
  // Frame -1 wraps to the last frame, placed 10 pixels right; the colour
  // argument tints the fill.
  sprite.DrawExt(-1, 2, 2, 1, 1, 0, 0xFFFFFF, 1);
  sprite.DrawExt(0, 2, 26, 0.5f, 0.5f, 0, 0x0000FF, 1);
  const std::vector<uint32_t> p = Drawn();
  const auto channel = [](uint32_t pixel, int n) { return (pixel >> (8 * n)) & 0xFFu; };
  EXPECT_EQ(0xFF000000u, At(p, 8, 5));  // left of the shifted square (x 12 .. 32)
  const uint32_t shifted = At(p, 20, 10);
  EXPECT_GT(channel(shifted, 1), 0xF0u) << std::hex << shifted;
  EXPECT_EQ(0u, channel(shifted, 0) | channel(shifted, 2)) << std::hex << shifted;
  const uint32_t tinted = At(p, 6, 30);  // green fill times a red tint: black
  EXPECT_EQ(0u, tinted & 0xFFFFFFu) << std::hex << tinted;
  EXPECT_EQ(0xFF000000u, At(p, 14, 30));  // half size: the square ends at x 12
}

// Version 4 data with an inline bitmap (raw pixels, kind 6: red then blue),
// a shape filled with it (clamped) and a shape filled with a black-to-white
// linear gradient; one frame shows both, the second 20 pixels lower.
std::vector<uint8_t> TexturedSprite() {
  Words w;
  w.U(0).U(3);
  w.U(2).U(1).U(6).U(2).U(1).U(8).U(0).U(0);            // bitmap id 1, raw 2 x 1, blocks of 8, 0, 0 bytes
  w.Raw({0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF});           // p0..p3: red, then blue
  w.U(1).U(2).U(0).U(0).U(0).U(0).U(1).U(1).U(0).U(1);   // shape id 2: one subshape, one fill, one mesh
  w.U(3).U(1).U(1).F(0.005f).F(0).F(0).F(0).F(0.0025f).F(0).F(0).F(0).F(0);  // bitmap fill, clamp, item id 1
  SquareMesh(w, 0);
  w.U(1).U(3).U(0).U(0).U(0).U(0).U(1).U(1).U(0).U(1);   // shape id 3
  w.U(2).U(0).F(81.92f).F(0).F(-16384.0f).F(0).F(81.92f).F(-16384.0f).F(0).F(0).F(0);  // linear gradient
  w.U(2).U(0).U(0xFF000000u).U(255).U(0xFFFFFFFFu);     // two stops
  SquareMesh(w, 0);
  w.U(0).U(1).F(0).F(400).F(0).F(800).U(0).U(0).U(0);    // one frame, no masks
  w.U(2).F(0).F(0).F(0).F(0);
  for (uint32_t item : {1u, 2u}) {
    w.U(1).U(item).U(item).U(0).U(256).U(256).U(256).U(256).U(0).U(0).U(0).U(0).F(0).F(0).F(0).F(0);
    w.F(1).F(0).F(0).F(0).F(1).F(item == 2 ? 400.0f : 0.0f).U(0).U(0).U(0);
  }
  return w.bytes;
}

TEST_F(VectorDrawTest, BitmapAndGradientFillsSampleTheirTextures) {
  const std::vector<uint8_t> bytes = TexturedSprite();
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0));
  sprite.DrawVectorFrame(0, 0, 0, 4, 4, 1, 1, 0, 0xFFFFFF, 1);
  const std::vector<uint32_t> p = Drawn();
  EXPECT_EQ(0xFF0000FFu, At(p, 8, 10)) << std::hex << At(p, 8, 10);   // left half of the bitmap: red
  EXPECT_EQ(0xFFFF0000u, At(p, 20, 10)) << std::hex << At(p, 20, 10);  // right half: blue
  const uint32_t dark = At(p, 6, 30), light = At(p, 21, 30);
  EXPECT_LT(dark & 0xFFu, 0x40u) << std::hex << dark;
  EXPECT_GT(light & 0xFFu, 0xC0u) << std::hex << light;
}

TEST_F(VectorDrawTest, InlineBitmapsOfEachEncodingBecomeTexturePages) {
  // 2 x 1 images: red then blue, in each item's own encoding.
  const std::vector<uint8_t> png = datawriter::EncodePng({2, 1, {0xFF0000FFu, 0xFFFF0000u}});
  const std::vector<uint8_t> palette = {1, 0, 0, 0};                         // indices, row padded to 4
  const std::vector<uint8_t> entries = {0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF};  // entry 0 blue, entry 1 red
  const std::vector<uint8_t> raw = {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF};
  struct Case {
    uint32_t kind;
    std::vector<uint8_t> first, third;
  } cases[] = {{3, png, {}}, {5, palette, entries}, {7, raw, {}}};
  Words w;
  w.U(0).U(3);
  for (const Case& c : cases) {
    w.U(2).U(c.kind).U(c.kind).U(2).U(1).U(uint32_t(c.first.size())).U(0).U(uint32_t(c.third.size()));
    std::vector<uint8_t> blocks = c.first;
    blocks.insert(blocks.end(), c.third.begin(), c.third.end());
    while (blocks.size() % 4 != 0) blocks.push_back(0);
    w.bytes.insert(w.bytes.end(), blocks.begin(), blocks.end());
  }
  w.U(0).U(0).F(0).F(0).F(0).F(0).U(0).U(0).U(0);
  VectorData data;
  std::string error;
  ASSERT_TRUE(VectorData_Parse(w.bytes.data(), w.bytes.size(), &data, &error)) << error;
  ASSERT_EQ(3u, data.items.size());
  for (const VectorItem& item : data.items) {
    Texture* texture = TexturePage_GetTexture(item.texturePage);
    ASSERT_NE(nullptr, texture) << item.bitmapKind;
    uint8_t* bytes = Texture_ReadPixels(texture, 0, 0, 2, 1);
    ASSERT_NE(nullptr, bytes);
    uint32_t pixels[2];
    std::memcpy(pixels, bytes, 8);
    MEM_FREE(bytes);
    EXPECT_EQ(0xFF0000FFu, pixels[0]) << item.bitmapKind << std::hex << " " << pixels[0];
    EXPECT_EQ(0xFFFF0000u, pixels[1]) << item.bitmapKind << std::hex << " " << pixels[1];
  }
}

TEST_F(VectorDrawTest, DrawShapeBeginAndEndLeaveStatesAsTheyWere) {
  const std::vector<uint8_t> bytes = SquareSprite(0xFFFFFFFFu, false);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0));
  const int32_t states[] = {eRS_StencilRef, eRS_StencilEnable, eRS_StencilFunc, eRS_StencilPass,
                            eRS_ColourWriteEnable, eRS_ZWriteEnable};
  std::vector<uint32_t> before;
  for (int32_t s : states) before.push_back(GPUState_GetRenderState(s));
  sprite.DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
  sprite.DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], GPUState_GetRenderState(states[i])) << states[i];
  // A clip layer opened and closed inside a run also leaves them as they were.
  sprite.DrawShape(-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
  sprite.DrawShape(7, 1, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
  sprite.DrawShape(7, 2, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0, 1);
  sprite.DrawShape(-2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], GPUState_GetRenderState(states[i])) << states[i];
}

TEST_F(VectorDrawTest, FringeSoftensEdgesWhenAntialiasingIsOn) {
  // Version 5 data: the square with fringe offsets pointing outwards.
  Words w;
  w.U(0x80000000u).U(5).U(1).U(1).U(7).U(0).U(0).U(0).U(0).U(1).U(1).U(0).U(1).U(1).U(0xFFFFFFFFu);
  w.U(0).U(0).U(uint32_t(-1)).U(4).U(0).U(2).U(0).U(0).U(4).U(4);
  w.F(0).F(0).F(400).F(0).F(400).F(400).F(0).F(400);
  w.U(0).U(1).U(2).U(0).U(2).U(3);
  w.U(0).U(1).U(1).U(2).U(2).U(3).U(3).U(0);                  // fringe edges
  w.F(-1).F(-1).F(1).F(-1).F(1).F(1).F(-1).F(1);               // fringe offsets
  w.U(0).U(1).F(0).F(20).F(0).F(20).U(0).U(0).U(0);
  w.U(1).F(0).F(0).F(0).F(0).U(1).U(0).U(1).U(0).U(256).U(256).U(256).U(256).U(0).U(0).U(0).U(0);
  w.F(0).F(0).F(0).F(0).F(1).F(0).F(0).F(0).F(1).F(0).U(0).U(0).U(0);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadVectorData(w.bytes.data(), w.bytes.size(), 0, 0));
  sprite.DrawVectorFrame(0, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
  const uint32_t hard = At(Drawn(), 30, 20);
  EXPECT_EQ(0xFF000000u, hard);  // just outside the square
  Clear(0xFF000000u);
  VectorSpriteAntialias = true;
  sprite.DrawVectorFrame(0, 0, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
  const std::vector<uint32_t> soft = Drawn();
  EXPECT_GT(At(soft, 30, 20) & 0xFFu, 0u) << std::hex << At(soft, 30, 20);
  EXPECT_LT(At(soft, 30, 20) & 0xFFu, 0xFFu);
  EXPECT_EQ(0xFF000000u, At(soft, 33, 20));  // the fringe is about one pixel wide
}

using VectorFileTest = SpriteFileTest;

TEST_F(VectorFileTest, SpriteAddReadsAVectorFileFromTheSaveAreaFirst) {
  const auto write = [](const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  write(root_ / "game" / "ship.kvs", SquareSprite(0xFFFFFFFFu, false));
  write(root_ / "save" / "ship.kvs", SquareSprite(0xFFFFFFFFu, true));
  const int32_t index = Sprite_Add("ship.kvs", 1, false, true, false, true, 3, 4);
  ASSERT_GE(index, 0);
  const CSprite* sprite = Sprite_FromIndex(index);
  EXPECT_EQ(SPRITE_KIND_VECTOR, sprite->kind);
  EXPECT_FALSE(sprite->vector_from_chunk);
  EXPECT_TRUE(sprite->precise);  // the save area's copy carries a mask
  EXPECT_EQ(3, sprite->xoffset);
  EXPECT_EQ(-1, Sprite_Add("missing.kvs", 1, false, true, false, true, 0, 0));
  write(root_ / "game" / "broken.kvs", {1, 2, 3});
  EXPECT_EQ(-1, Sprite_Add("broken.kvs", 1, false, true, false, true, 0, 0));
  Sprite_ClearAll();
}

}  // namespace
