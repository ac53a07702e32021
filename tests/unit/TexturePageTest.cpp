// Texture pages, entries, the page chunks and texture handles; the sprite
// records that point at entries.
#include "runtime/Graphics_API/TexturePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/SpriteChunkWriter.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/SpriteTestSupport.h"

namespace {

// A little-endian byte image written field by field at fixed offsets.
class Bytes {
 public:
  explicit Bytes(size_t size) : data(size, 0) {}
  Bytes& U32(size_t at, uint32_t v) {
    std::memcpy(&data[at], &v, 4);
    return *this;
  }
  Bytes& I16s(size_t at, std::initializer_list<int16_t> values) {
    for (int16_t v : values) {
      std::memcpy(&data[at], &v, 2);
      at += 2;
    }
    return *this;
  }
  Bytes& Text(size_t at, const char* text) {
    std::memcpy(&data[at], text, std::strlen(text) + 1);
    return *this;
  }
  Bytes& F32(size_t at, float v) {
    std::memcpy(&data[at], &v, 4);
    return *this;
  }
  uint8_t* at(size_t offset) { return data.data() + offset; }
  uint32_t size() const { return uint32_t(data.size()); }
  std::vector<uint8_t> data;
};

// A file image laid out by hand from the record tables:
//   16  entry A (22 bytes): source (1, 0, 2, 3), target (5, 6, 2, 3), bounds 10 x 12, texture 0
//   38  entry B: texture 7, which "TXTR" does not have
//   64  "RAW " image of 4 x 4
//  144  texture record {flags 0, group 0, data 64}
//  160  sprite record, extended form, three frames (A, A, B) and one mask
//  320  sprite record, plain form with a count of 0 and the count word after it
//  400  "spr_test", 410 "spr_b"
class PageChunkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugConsole = &debug_;
    image_.I16s(16, {1, 0, 2, 3, 5, 6, 2, 3, 10, 12, 0});
    image_.I16s(38, {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 7});
    image_.U32(64, 0x20574152u).U32(68, 4).U32(72, 4).U32(76, 0);
    for (int i = 0; i < 16; ++i) image_.U32(80 + 4 * size_t(i), 0xFF0000FFu);
    image_.U32(144, 0).U32(148, 0).U32(152, 64);
    const uint32_t record[] = {400, 10, 12, 1, 8, 10, 2, 1, 0, 1, 2, 1, 5, 6, 0xFFFFFFFFu, 1, 0};
    for (size_t i = 0; i < std::size(record); ++i) image_.U32(160 + 4 * i, record[i]);
    image_.F32(228, 15.0f).U32(232, 1);
    image_.U32(236, 3).U32(240, 16).U32(244, 16).U32(248, 38).U32(252, 1);
    // One mask, rows of 2 bytes: row 0 has pixels 0 and 9 solid, row 11 pixel 8.
    image_.data[256] = 0x80;
    image_.data[257] = 0x40;
    image_.data[256 + 22] = 0x00;
    image_.data[256 + 23] = 0x80;
    const uint32_t plain[] = {410, 4, 4, 0, 3, 3, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 38, 0};
    for (size_t i = 0; i < std::size(plain); ++i) image_.U32(320 + 4 * i, plain[i]);
    image_.Text(400, "spr_test").Text(410, "spr_b");
    tpag_.U32(0, 2).U32(4, 16).U32(8, 38);
    txtr_.U32(0, 1).U32(4, 144);
    sprt_.U32(0, 3).U32(4, 160).U32(8, 0).U32(12, 320);
  }
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    TexturePage_FreeAll();
    DebugConsole = saved_;
  }
  bool LoadAll() {
    return TexturePage_LoadEntryChunk(tpag_.at(0), tpag_.size(), image_.at(0), image_.size()) &&
           TexturePage_LoadTextureChunk(txtr_.at(0), txtr_.size(), image_.at(0), image_.size(), 2) &&
           Sprite_Load(sprt_.at(0), sprt_.size(), image_.at(0), image_.size(), 2);
  }
  TexturePageEntry* Entry(size_t offset) { return reinterpret_cast<TexturePageEntry*>(image_.at(offset)); }

  Bytes image_{420}, tpag_{12}, txtr_{8}, sprt_{16};
  RecordingConsole debug_;
  tagIConsole* saved_ = DebugConsole;
};

TEST_F(PageChunkFixture, TextureChunkMakesPagesAndRewritesEntryPages) {
  ASSERT_TRUE(LoadAll());
  const int32_t page = TexturePage_ForTextureNumber(0);
  ASSERT_TRUE(TexturePage_Exists(page));
  const TexturePage* record = TexturePage_Get(page);
  EXPECT_EQ(record->width, 4);
  EXPECT_FLOAT_EQ(record->texelWidth, 0.25f);
  EXPECT_EQ(Entry(16)->page, page);
  EXPECT_EQ(Entry(38)->page, 7) << "an unknown texture number leaves the entry alone";
  EXPECT_NE(debug_.text.find("what!!!!\n"), std::string::npos);
}

TEST_F(PageChunkFixture, SpriteRecordsReadBothForms) {
  ASSERT_TRUE(LoadAll());
  const CSprite* s = Sprite_FromIndex(0);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->name, "spr_test");
  EXPECT_EQ(Sprite_FindByName("spr_test"), 0);
  EXPECT_EQ(s->width, 10);
  EXPECT_EQ(s->height, 12);
  EXPECT_EQ(s->bbox_left, 1);
  EXPECT_EQ(s->bbox_right, 8);
  EXPECT_EQ(s->bbox_bottom, 10);
  EXPECT_EQ(s->bbox_top, 2);
  EXPECT_EQ(s->bbox_mode, 2);
  EXPECT_TRUE(s->precise);
  EXPECT_FALSE(s->rotated_bbox);
  EXPECT_EQ(s->xoffset, 5);
  EXPECT_EQ(s->yoffset, 6);
  EXPECT_FLOAT_EQ(s->speed, 15.0f);
  EXPECT_EQ(s->speed_type, 1);
  EXPECT_EQ(s->number, 3);
  EXPECT_EQ(s->frames[0], Entry(16));
  EXPECT_EQ(s->frames[2], Entry(38));
  EXPECT_EQ(s->mask_data_count, 1);
  EXPECT_FALSE(s->separate_masks) << "one mask for three frames";
  EXPECT_EQ(s->radius, 8);  // corners (10, 12) from (5, 6): ceil(sqrt(61))

  EXPECT_FALSE(Sprite_Exists(1));
  EXPECT_STREQ(Sprite_GetName(1), "<undefined>");

  const CSprite* plain = Sprite_FromIndex(2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->number, 1) << "a plain count of 0 reads the next word";
  EXPECT_EQ(plain->frames[0], Entry(38));
  EXPECT_FALSE(plain->precise);
}

TEST_F(PageChunkFixture, PackedMasksExpandMostSignificantBitFirst) {
  ASSERT_TRUE(LoadAll());
  CSprite* s = Sprite_FromIndex(0);
  s->ExpandMasks();
  ASSERT_TRUE(s->masks_built);
  ASSERT_EQ(s->mask_count, 1);
  const uint8_t* m = s->masks[0].bytes;
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 0);
  EXPECT_EQ(m[9], 1) << "bit 6 of the second byte of the row is pixel 9";
  EXPECT_EQ(m[11 * 10 + 8], 1);
  EXPECT_EQ(m[11 * 10 + 9], 0);
}

TEST_F(PageChunkFixture, RecordsOutsideTheImageAreRefused) {
  EXPECT_FALSE(TexturePage_LoadEntryChunk(tpag_.at(0), tpag_.size(), image_.at(0), 30)) << "entry B leaves the image";
  Bytes badCount(8);
  badCount.U32(0, 0x40000000u);
  EXPECT_FALSE(TexturePage_LoadEntryChunk(badCount.at(0), badCount.size(), image_.at(0), image_.size()));
  EXPECT_FALSE(TexturePage_LoadTextureChunk(txtr_.at(0), txtr_.size(), image_.at(0), 150, 2));
  // A sprite whose mask runs past the end, and one whose frame list does.
  EXPECT_FALSE(Sprite_Load(sprt_.at(0), sprt_.size(), image_.at(0), 270, 2));
  image_.U32(236, 0x7FFFFFFF);
  EXPECT_FALSE(Sprite_Load(sprt_.at(0), sprt_.size(), image_.at(0), image_.size(), 2));
  EXPECT_EQ(Sprite_Count(), 0) << "a refused chunk leaves no half-read table";
}

TEST_F(PageChunkFixture, HandlesNameOnlyIssuedPagesAndEntries) {
  ASSERT_TRUE(LoadAll());
  const int32_t page = TexturePage_ForTextureNumber(0);
  TextureRefTarget target;
  ASSERT_TRUE(TextureRef_Lookup(page, &target));
  EXPECT_EQ(target.page, page);
  EXPECT_EQ(target.entry, nullptr);
  EXPECT_FALSE(TextureRef_Lookup(-1, &target));
  EXPECT_FALSE(TextureRef_Lookup(TexturePage_SlotCount(), &target));
  const auto handle = [](const void* p) { return int64_t(reinterpret_cast<uintptr_t>(p)); };
  ASSERT_TRUE(TextureRef_Lookup(handle(Entry(16)), &target));
  EXPECT_EQ(target.entry, Entry(16));
  EXPECT_EQ(target.page, page);
  EXPECT_FALSE(TextureRef_Lookup(handle(Entry(38)), &target)) << "its page does not exist";
  EXPECT_FALSE(TextureRef_Lookup(handle(image_.at(100)), &target)) << "an address no entry was issued at";
  EXPECT_FALSE(TextureRef_Lookup(0x123456789, &target));
  TexturePage_ForgetChunks();
  EXPECT_FALSE(TextureRef_Lookup(handle(Entry(16)), &target)) << "entries of a forgotten file";
  EXPECT_FALSE(TexturePage_Exists(page)) << "the file's pages go with it";
}

TEST_F(PageChunkFixture, FreedSlotsAreReusedLowestFirst) {
  const int32_t a = TexturePage_AddTexture(nullptr, 8, 8);
  const int32_t b = TexturePage_AddTexture(nullptr, 8, 8);
  const int32_t c = TexturePage_AddTexture(nullptr, 8, 8);
  TexturePage_Free(c);
  TexturePage_Free(a);
  EXPECT_EQ(TexturePage_AddTexture(nullptr, 8, 8), a);
  EXPECT_EQ(TexturePage_AddTexture(nullptr, 8, 8), c);
  EXPECT_FLOAT_EQ(TexturePage_GetWidthRatio(b), 1.0f);
  EXPECT_FLOAT_EQ(TexturePage_GetWidthRatio(-5), 1.0f);
}

// "EMBI": version 1, {name, entry} offsets. "TGIN": version 1, six lists per
// group.
TEST(EmbeddedTextureChunk, FindsExactAndPartialNames) {
  Bytes image(120);
  image.Text(40, "pt_shape_disk").Text(60, "pt_shape_disk_big");
  image.I16s(80, {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0});
  Bytes payload(24);
  payload.U32(0, 1).U32(4, 2).U32(8, 60).U32(12, 80).U32(16, 40).U32(20, 0);
  ASSERT_TRUE(EmbeddedTexture_LoadChunk(payload.at(0), payload.size(), image.at(0), image.size()));
  const EmbeddedTexture* exact = EmbeddedTexture_Find("pt_shape_disk", false);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->entry, nullptr);
  const EmbeddedTexture* partial = EmbeddedTexture_Find("disk", true);
  ASSERT_NE(partial, nullptr);
  EXPECT_STREQ(partial->name, "pt_shape_disk_big");
  EXPECT_EQ(EmbeddedTexture_Find("disk", false), nullptr);
  EXPECT_EQ(EmbeddedTexture_Find(nullptr, true), nullptr);
  payload.U32(0, 2);
  EXPECT_FALSE(EmbeddedTexture_LoadChunk(payload.at(0), payload.size(), image.at(0), image.size()));
  EXPECT_EQ(EmbeddedTexture_Find("pt_shape_disk", false), nullptr) << "another version keeps nothing";
  TexturePage_ForgetChunks();
}

TEST(TextureGroupChunk, HandBuiltGroupListsPointIntoTheFile) {
  Bytes image(160);
  image.Text(8, "Default");
  image.U32(40, 8).U32(44, 64).U32(48, 80).U32(52, 0).U32(56, 92).U32(60, 0);
  image.U32(64, 2).U32(68, 1).U32(72, 0);  // pages: texture numbers 1, 0
  image.U32(80, 2).U32(84, 5).U32(88, 6);   // sprites 5, 6
  image.U32(92, 1).U32(96, 3);              // font 3
  Bytes payload(12);
  payload.U32(0, 1).U32(4, 1).U32(8, 40);
  ASSERT_TRUE(TextureGroup_LoadAll(payload.at(0), payload.size(), image.at(0), image.size()));
  const TextureGroup* group = TextureGroup_Find("Default");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->pageCount, 2);
  EXPECT_EQ(group->pages[0], 1);
  EXPECT_EQ(group->spriteCount, 2);
  EXPECT_EQ(group->skeletonSpriteCount, 0);
  EXPECT_EQ(group->fontCount, 1);
  EXPECT_EQ(TextureGroup_FindContaining(0), group);
  EXPECT_EQ(TextureGroup_Find("default"), nullptr) << "names are case-sensitive";
  payload.U32(0, 2);
  EXPECT_FALSE(TextureGroup_LoadAll(payload.at(0), payload.size(), image.at(0), image.size()));
  payload.U32(0, 1);
  image.U32(64, 1000);  // a page list that runs past the file
  EXPECT_FALSE(TextureGroup_LoadAll(payload.at(0), payload.size(), image.at(0), image.size()));
  TexturePage_ForgetChunks();
}

// ---------------------------------------------------------------------------
// Writer round trip

class SpriteRoundTrip : public ::testing::Test {
 protected:
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    TexturePage_FreeAll();
  }
  void Load(std::vector<datawriter::SpriteDescription> sprites,
            std::vector<datawriter::TextureGroupDescription> groups = {}) {
    LoadWrittenSprites(image_, std::move(sprites), std::move(groups));
  }
  std::vector<uint8_t> image_;
};

TEST_F(SpriteRoundTrip, TrimmedFramesKeepTheirPlaceInTheFrame) {
  datawriter::SpriteDescription s;
  s.name = "spr_ship";
  s.originX = 4;
  s.originY = 3;
  s.speed = 12.0f;
  s.frames = {FilledImage(10, 8, 0xFF00FF00u, 2, 1, 6, 5), FilledImage(10, 8, 0xFF0000FFu, 0, 0, 9, 7)};
  Load({s});
  const CSprite* sprite = Sprite_FromIndex(0);
  ASSERT_NE(sprite, nullptr);
  EXPECT_STREQ(sprite->name, "spr_ship");
  EXPECT_EQ(sprite->number, 2);
  EXPECT_EQ(sprite->width, 10);
  EXPECT_EQ(sprite->height, 8);
  EXPECT_EQ(sprite->xoffset, 4);
  EXPECT_FLOAT_EQ(sprite->speed, 12.0f);
  EXPECT_EQ(sprite->bbox_left, 0) << "automatic: the union of the frames";
  EXPECT_EQ(sprite->bbox_right, 9);
  const TexturePageEntry* e = sprite->frames[0];
  EXPECT_EQ(e->targetX, 2);
  EXPECT_EQ(e->targetY, 1);
  EXPECT_EQ(e->targetWidth, 5);
  EXPECT_EQ(e->targetHeight, 5);
  EXPECT_EQ(e->boundingWidth, 10);
  EXPECT_TRUE(TexturePage_Exists(e->page));
  EXPECT_EQ(sprite->frames[1]->page, e->page) << "both frames share one page";
  EXPECT_TRUE(sprite->separate_masks);
  EXPECT_EQ(sprite->mask_data_count, 2);
}

TEST_F(SpriteRoundTrip, MaskShapesFollowTheBoundingBox) {
  struct Case {
    datawriter::MaskShape shape;
    // Solid samples of a 9 x 9 frame boxed (0, 0, 8, 8): centre, corner, edge middle, near corner.
    bool centre, corner, edgeMiddle, nearCorner;
  } cases[] = {
      {datawriter::MaskShape::Rectangle, true, true, true, true},
      {datawriter::MaskShape::Ellipse, true, false, true, false},
      {datawriter::MaskShape::Diamond, true, false, true, false},
      {datawriter::MaskShape::Precise, true, false, false, false},
  };
  std::vector<datawriter::SpriteDescription> sprites;
  for (const Case& c : cases) {
    datawriter::SpriteDescription s;
    s.name = "spr";
    s.bboxMode = 1;
    s.mask = c.shape;
    s.frames = {FilledImage(9, 9, 0xFFFFFFFFu, 3, 3, 5, 5)};
    sprites.push_back(s);
  }
  Load(sprites);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    CSprite* s = Sprite_FromIndex(int32_t(i));
    s->ExpandMasks();
    ASSERT_TRUE(s->masks_built);
    const uint8_t* m = s->masks[0].bytes;
    EXPECT_EQ(m[4 * 9 + 4] == 1, cases[i].centre);
    EXPECT_EQ(m[0] == 1, cases[i].corner);
    EXPECT_EQ(m[4 * 9 + 0] == 1, cases[i].edgeMiddle);
    EXPECT_EQ(m[0 * 9 + 1] == 1, cases[i].nearCorner);
  }
  // The ellipse keeps (1, 2) inside, the diamond does not.
  EXPECT_EQ(Sprite_FromIndex(1)->masks[0].bytes[2 * 9 + 1], 1);
  EXPECT_EQ(Sprite_FromIndex(2)->masks[0].bytes[2 * 9 + 1], 0);
}

TEST_F(SpriteRoundTrip, TextureGroupsListTranslatedPages) {
  datawriter::SpriteDescription s;
  s.name = "spr";
  s.frames = {FilledImage(4, 4, 0xFFFFFFFFu, 0, 0, 3, 3)};
  datawriter::TextureGroupDescription group;
  group.name = "Game";
  group.pages = {0, 5};
  group.sprites = {0};
  Load({s}, {group});
  const TextureGroup* g = TextureGroup_Find("Game");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->pages[0], TexturePage_ForTextureNumber(0));
  EXPECT_EQ(g->pages[1], 5) << "a number past the loaded textures stays";
  EXPECT_EQ(g->spriteCount, 1);
}

}  // namespace

#include "tests/fuzz/LoaderFuzz.h"

namespace {

// Every byte of the sprite, entry, group and texture chunks overwritten in
// turn: the loader refuses or reads the file, and never reads outside it.
TEST(DamagedGraphicsChunks, AreRefusedOrReadSafely) {
  datawriter::SpriteDescription s;
  s.name = "spr";
  s.frames = {FilledImage(9, 5, 0xFFFFFFFFu, 1, 1, 7, 3), FilledImage(9, 5, 0xFF0000FFu, 0, 0, 8, 4)};
  datawriter::TextureGroupDescription group;
  group.name = "Default";
  group.pages = {0};
  datawriter::GameDescription game;
  datawriter::AddSpriteChunks(game, {s}, {group}, 64);
  const std::vector<uint8_t> image = datawriter::WriteGameData(game);
  ASSERT_TRUE(RunLoaderInput(image.data(), image.size()));
  for (const char* tag : {"SPRT", "TPAG", "TGIN", "TXTR"}) {
    const auto where = fixtures::FindChunk(image, tag);
    ASSERT_TRUE(where.has_value()) << tag;
    // The payload's tables and records (the texture data itself is decoded
    // only when a page is drawn).
    const uint32_t limit = std::strcmp(tag, "TXTR") == 0 ? 64 : where->payloadLength;
    const uint32_t end = where->payloadOffset + std::min(where->payloadLength, limit);
    for (uint32_t at = where->payloadOffset; at < end; ++at) {
      for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F)}) {
        std::vector<uint8_t> damaged = image;
        damaged[at] = value;
        RunLoaderInput(damaged.data(), damaged.size());
      }
    }
  }
}

}  // namespace
