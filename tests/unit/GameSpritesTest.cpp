// The game's sprites: the catalogue reader, the facts the game's code relies
// on as the built data.win carries them, the overworld masks, and drawing
// that gives the same bytes every time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/GameSprites.h"
#include "gamedata/tool/SpriteCatalogue.h"
#include "gamedata/tool/art/GlyphSheets.h"
#include "gamedata/tool/art/SpriteGenerators.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::CatalogueMask;
using datawriter::SpriteEntry;

std::vector<SpriteEntry> GameCatalogue() {
  std::vector<SpriteEntry> entries;
  std::string error;
  EXPECT_TRUE(datawriter::ReadSpriteCatalogueFile(GAMEDATA_DIR "/sprites.tsv", entries, &error)) << error;
  return entries;
}

TEST(SpriteCatalogue, ReadsEveryFieldAndSkipsComments) {
  const std::string text =
      "# a comment\n"
      "0\tspr_a\t48\t32\t16\t24\t16\tprecise\tjet\tside=player mode=roll\n"
      "\n"
      "1\tspr_b\t4096\t8\t1\t-3\t9\tdiamond\tfill\r\n";
  std::vector<SpriteEntry> entries;
  std::string error;
  ASSERT_TRUE(datawriter::ParseSpriteCatalogue(text, entries, &error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "spr_a");
  EXPECT_EQ(entries[0].frames, 16);
  EXPECT_EQ(entries[0].originX, 24);
  EXPECT_EQ(entries[0].mask, CatalogueMask::Precise);
  EXPECT_EQ(entries[0].parameters.at("side"), "player");
  EXPECT_EQ(entries[0].parameters.at("mode"), "roll");
  EXPECT_EQ(entries[1].width, 4096);
  EXPECT_EQ(entries[1].originX, -3);
  EXPECT_EQ(entries[1].mask, CatalogueMask::Diamond);
  EXPECT_EQ(entries[1].generator, "fill");
  EXPECT_TRUE(entries[1].parameters.empty());
}

TEST(SpriteCatalogue, RefusesBadLinesNamingLineAndSprite) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1\ts\t8\t8\t1\t0\t0\tnone\tfill\n", "line 1: sprite 1 out of order: expected sprite 0"},
      {"0\ts\t8\t8\t1\t0\t0\tnone\tfill\n0\ts\t8\t8\t1\t0\t0\tnone\tfill\n", "line 2: sprite 0 out of order"},
      {"0\ts\t0\t8\t1\t0\t0\tnone\tfill\n", "line 1: sprite 0: size must be 1 to 4096"},
      {"0\ts\t8\t5000\t1\t0\t0\tnone\tfill\n", "size must be 1 to 4096"},
      {"0\ts\t8\t8\t0\t0\t0\tnone\tfill\n", "frame count must be 1 to 1024"},
      {"0\ts\t8\t8\t99999999999\t0\t0\tnone\tfill\n", "frame count"},
      {"0\ts\t8\t8\t1\tx\t0\tnone\tfill\n", "bad origin"},
      {"0\ts\t8\t8\t1\t0\t0\tround\tfill\n", "unknown mask kind 'round'"},
      {"0\ts\t8\t8\t1\t0\t0\tnone\tfill\tcolour\n", "parameter 'colour' is not key=value"},
      {"0\ts\t8\t8\t1\t0\t0\tnone\n", "expected 9 or 10 tab-separated fields"},
      {"0\t\t8\t8\t1\t0\t0\tnone\tfill\n", "has no name"},
      {"0\ts\t8\t8\t1\t0\t0\tnone\tfill\n1\ts\t8\t8\t1\t0\t0\tnone\tfill\n",
       "line 2: sprite 1: name 's' already names sprite 0"},
  };
  for (const Case& c : cases) {
    std::vector<SpriteEntry> entries;
    std::string error;
    EXPECT_FALSE(datawriter::ParseSpriteCatalogue(c.text, entries, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(SpriteCatalogue, UnknownGeneratorIsRefusedWithTheSpriteNamed) {
  std::vector<SpriteEntry> entries(1);
  entries[0].name = "spr_x";
  entries[0].generator = "sculpture";
  std::string error;
  EXPECT_FALSE(datawriter::CheckSpriteCatalogue(entries, &error));
  EXPECT_NE(error.find("sprite 0 (spr_x): unknown generator 'sculpture'"), std::string::npos) << error;
  EXPECT_TRUE(datawriter::CheckSpriteCatalogue(GameCatalogue(), &error)) << error;
  // Drawn anyway, on several threads, the failure comes back to the caller.
  const SpriteEntry unknown = entries[0];
  entries.resize(3, unknown);
  entries[1].generator = entries[2].generator = "fill";
  try {
    datawriter::DrawGameSprites(entries, 3);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("sprite 0 (spr_x): unknown sprite generator 'sculpture'"), std::string::npos)
        << e.what();
  }
}

// The sprites of the built data file, read by the runtime's sprite reader.
class BuiltSprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream file(GAME_DATA_FILE, std::ios::binary);
    image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  static void TearDownTestSuite() { std::vector<uint8_t>().swap(image_); }
  void SetUp() override {
    const auto sprt = fixtures::FindChunk(image_, "SPRT");
    ASSERT_TRUE(sprt.has_value()) << "no sprite chunk in " << GAME_DATA_FILE;
    ASSERT_TRUE(Sprite_Load(image_.data() + sprt->payloadOffset, sprt->payloadLength, image_.data(),
                            uint32_t(image_.size()), 2));
  }
  void TearDown() override { Sprite_ClearAll(); }
  static std::vector<uint8_t> image_;
};
std::vector<uint8_t> BuiltSprites::image_;

TEST_F(BuiltSprites, CarryTheFramesSizesAndOriginsTheGameCodeUses) {
  struct Fact {
    int32_t sprite;
    int32_t frames;        // exact count, or the least when `atLeast`
    bool atLeast;
    int32_t width, height;  // 0: any
    int32_t originX, originY;  // -1: any
    const char* why;
  };
  const Fact facts[] = {
      {1, 16, false, 0, 0, -1, -1, "player jet: roll frames like the 16-frame custom jet"},
      {2, 16, false, 0, 0, -1, -1, "player jet, lightning gun"},
      {3, 16, false, 0, 0, -1, -1, "player jet, laser gun"},
      {25, 16, false, 0, 0, -1, -1, "shield bubble back half: frame counter wraps at 16"},
      {26, 16, false, 0, 0, -1, -1, "shield bubble front half"},
      {58, 24, true, 0, 0, -1, -1, "submarine jet: 8 headings after a 16-frame offset"},
      {204, 10, true, 0, 0, -1, -1, "sword swing: strike sound past frame 9"},
      {329, 27, true, 0, 0, -1, -1, "splash drawn while its index is below 27"},
      {421, 36, false, 0, 0, -1, -1, "defeat intro frames 0..35"},
      {450, 11, false, 0, 0, -1, -1, "slider: 0 empty to 10 full"},
      {451, 5, false, 0, 0, -1, -1, "camera rotation slider"},
      {453, 4, false, 0, 0, -1, -1, "rocket warning arrow: one frame per screen edge"},
      {485, 23, false, 0, 0, -1, -1, "call to engage: held at frame 22"},
      {495, 20, false, 0, 0, -1, -1, "victory banner frames 0..19"},
      {523, 9, true, 0, 0, -1, -1, "defeat skull rests on frame 8"},
      {534, 4, false, 0, 0, -1, -1, "hearts: empty, half, full, ace"},
      {541, 4, false, 0, 0, -1, -1, "compass letters, one per quarter turn"},
      {794, 1, false, 4096, 4096, 0, 0, "overworld land mask drawn at (0, 0) of a 4096 surface"},
      {795, 1, false, 256, 256, 0, 0, "water mask for a 256 surface"},
      {800, 1, false, 4096, 4096, 2048, 2048, "overworld map: 4096 square, origin at its centre"},
      {801, 1, false, 512, 512, 0, 0, "minimap mask: 512 square, origin top-left"},
      {1015, 93, true, 0, 0, -1, -1, "ending jet animation holds at frame 92"},
      {1257, 307, false, 0, 0, -1, -1, "default sprite font: the full glyph string"},
      {1258, 307, false, 0, 0, -1, -1, "default sprite font at 720p: the same string"},
      {1261, 85, false, 0, 0, -1, -1, "gamepad sprite font: its 85-character string"},
      {1262, 88, false, 0, 0, -1, -1, "big sprite font: the big glyph string"},
      {1264, 83, false, 0, 0, -1, -1, "giant sprite font: the plain glyph string"},
      {864, 11, false, 0, 0, -1, -1, "domination counter glyphs \"0123456789:\""},
      {1265, 10, false, 0, 0, -1, -1, "versus digits \"0123456789\""},
      {1271, 11, false, 0, 0, -1, -1, "digital clock glyphs \"0123456789:\""},
      {1314, 10, false, 256, 256, -1, -1, "film grain tiles 0..9 on a 256 grid"},
      {1300, 1, false, 256, 16, 0, 0, "colour table of the desert, in the table shader's layout"},
  };
  for (const Fact& f : facts) {
    SCOPED_TRACE(std::to_string(f.sprite) + ": " + f.why);
    const CSprite* s = Sprite_FromIndex(f.sprite);
    ASSERT_NE(s, nullptr);
    if (f.atLeast) {
      EXPECT_GE(s->number, f.frames);
    } else {
      EXPECT_EQ(s->number, f.frames);
    }
    if (f.width) {
      EXPECT_EQ(s->width, f.width);
      EXPECT_EQ(s->height, f.height);
    }
    if (f.originX >= 0) {
      EXPECT_EQ(s->xoffset, f.originX);
      EXPECT_EQ(s->yoffset, f.originY);
    }
  }
}

TEST_F(BuiltSprites, EveryNumberTheGameIndexNamesExistsUnderItsCatalogueName) {
  const std::vector<SpriteEntry> entries = GameCatalogue();
  // The highest sprite number the game's code uses.
  ASSERT_GT(entries.size(), 1344u);
  ASSERT_EQ(Sprite_Count(), int32_t(entries.size()));
  for (const SpriteEntry& e : {entries[0], entries[794], entries[1344]}) {
    ASSERT_TRUE(Sprite_Exists(e.number));
    EXPECT_STREQ(Sprite_GetName(e.number), e.name.c_str());
  }
}

TEST_F(BuiltSprites, DefaultTextureGroupHoldsEverySpriteAndEveryPage) {
  const auto tgin = fixtures::FindChunk(image_, "TGIN");
  const auto txtr = fixtures::FindChunk(image_, "TXTR");
  ASSERT_TRUE(tgin.has_value() && txtr.has_value());
  ASSERT_TRUE(TextureGroup_LoadAll(image_.data() + tgin->payloadOffset, tgin->payloadLength, image_.data(),
                                   uint32_t(image_.size())));
  const TextureGroup* group = TextureGroup_Find("Default");
  ASSERT_NE(group, nullptr);
  uint32_t pages = 0;
  std::memcpy(&pages, image_.data() + txtr->payloadOffset, 4);
  EXPECT_GT(pages, 0u);
  EXPECT_EQ(group->pageCount, int32_t(pages));
  EXPECT_EQ(group->spriteCount, Sprite_Count());
  TexturePage_ForgetChunks();
}

TEST_F(BuiltSprites, TheSwitchedOffMaskCollidesWithNothing) {
  // Sprite 1277 stands in as the mask of a jet or hit box that must not
  // collide: its one mask has no solid pixel.
  const CSprite* s = Sprite_FromIndex(1277);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->mask_data_count, 1);
  const int32_t bytes = (s->width + 7) / 8 * s->height;
  for (int32_t i = 0; i < bytes; ++i) EXPECT_EQ(s->mask_data[i], 0) << i;
}

// The sprite (or its own mask) that gives an object its collision mask.
int32_t MaskSpriteOf(const char* object) {
  struct Row {
    const char* name;
    int32_t sprite, mask;
  };
  static const Row kRows[] = {
#define GAME_OBJECT(name, number, parent, sprite, mask, depth, persistent, visible, solid) {#name, sprite, mask},
#include "game_tables/Objects.inc"
#undef GAME_OBJECT
  };
  for (const Row& row : kRows) {
    if (std::strcmp(row.name, object) == 0) return row.mask >= 0 ? row.mask : row.sprite;
  }
  return -1;
}

TEST_F(BuiltSprites, TheRoundWeaponMasksReachAsFarAsTheWeaponsReach) {
  struct Case {
    const char* object;
    int32_t reach;  // pixels from the origin at scale 1
    const char* why;
  };
  const Case cases[] = {
      {"ob_player_weapon_aoe_radius", 100, "a blast scaled by aoe x 0.01 reaches aoe pixels"},
      {"ob_mod_shield", 42, "the shield stops shots at its bubble's rim (sprites 25 and 26)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + ": " + c.why);
    CSprite* s = Sprite_FromIndex(MaskSpriteOf(c.object));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->mask_data_count, 1);
    const int32_t stride = (s->width + 7) / 8;
    const auto solid = [&](int32_t dx, int32_t dy) {
      const int32_t x = s->xoffset + dx, y = s->yoffset + dy;
      if (x < 0 || y < 0 || x >= s->width || y >= s->height) return false;
      return ((s->mask_data[y * stride + (x >> 3)] >> (7 - (x & 7))) & 1) != 0;
    };
    const int32_t in = c.reach - 2, outDiagonal = (c.reach + 2) * 71 / 100 + 1;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {in, 0}, {-in, 0}, {0, in}, {0, -in}}) {
      EXPECT_TRUE(solid(dx, dy)) << dx << "," << dy;
    }
    for (const auto& [dx, dy] : {std::pair{outDiagonal, outDiagonal}, {-outDiagonal, -outDiagonal}}) {
      EXPECT_FALSE(solid(dx, dy)) << dx << "," << dy;
    }
  }
  // The armour drone is a small plate, not a ring around the jet.
  const CSprite* plate = Sprite_FromIndex(MaskSpriteOf("ob_player_armor"));
  ASSERT_NE(plate, nullptr);
  EXPECT_LE(plate->width, 32);
  EXPECT_LE(plate->height, 32);
}

TEST(OverworldImages, MapPictureShowsLandExactlyWhereTheLandMaskIsSolid) {
  // Scaled-down requests of the same pictures sample the same land.
  art::SpriteRequest land{794, 512, 512, 1, {{"kind", "land"}}};
  art::SpriteRequest water{795, 512, 512, 1, {{"kind", "water"}}};
  art::SpriteRequest map{800, 512, 512, 1, {}};
  const auto landMask = art::DrawSpriteFrame("mask", land, 0);
  const auto waterMask = art::DrawSpriteFrame("mask", water, 0);
  const auto picture = art::DrawSpriteFrame("map", map, 0);
  size_t landPixels = 0, waterPixels = 0;
  for (int32_t y = 1; y < 511; ++y)
    for (int32_t x = 1; x < 511; ++x) {
      const size_t i = size_t(y) * 512 + x;
      const bool isLand = landMask.pixels[i] == 0xFFFFFFFFu;
      // The game tests the blue channel of the land mask.
      EXPECT_EQ((landMask.pixels[i] >> 16) & 255, isLand ? 255u : 0u);
      EXPECT_NE(isLand, waterMask.pixels[i] == 0xFFFFFFFFu) << x << "," << y;
      // The picture's water is blue above all; land is not.
      const uint32_t p = picture.pixels[i], r = p & 255, b = (p >> 16) & 255;
      if (isLand) {
        EXPECT_LT(b, r + 60) << x << "," << y;
      } else {
        EXPECT_GT(b, r + 60) << x << "," << y;
      }
      (isLand ? landPixels : waterPixels)++;
    }
  EXPECT_GT(landPixels, 512u * 512u / 10);
  EXPECT_GT(waterPixels, 512u * 512u / 10);
  // Clear border: the full-size mask and map fit a 4096 texture page.
  for (int32_t i = 0; i < 512; ++i) {
    EXPECT_EQ(landMask.pixels[size_t(i)], 0u);
    EXPECT_EQ(landMask.pixels[size_t(511) * 512 + i], 0u);
    EXPECT_EQ(picture.pixels[size_t(i) * 512], 0u);
  }
}

TEST(SpriteFontSheets, HoldOneFramePerCharacterOfTheirGlyphString) {
  struct Sheet {
    const char* set;
    size_t characters;
  };
  const Sheet sheets[] = {{"full", 307}, {"gamepad", 85}, {"big", 88}, {"plain", 83}};
  for (const Sheet& sheet : sheets) {
    const std::string* text = art::SpriteFontGlyphs(sheet.set);
    ASSERT_NE(text, nullptr) << sheet.set;
    const std::vector<char32_t> codes = art::DecodeUtf8(*text);
    EXPECT_EQ(codes.size(), sheet.characters) << sheet.set;
    EXPECT_EQ(codes.front(), U' ') << sheet.set;
  }
  const std::vector<char32_t> full = art::DecodeUtf8(*art::SpriteFontGlyphs("full"));
  // Its 303rd and 304th characters are "[" then "]".
  EXPECT_EQ(full[302], U'[');
  EXPECT_EQ(full[303], U']');
  // Every sheet in the catalogue has exactly as many frames as characters.
  for (const SpriteEntry& e : GameCatalogue()) {
    if (e.generator != "glyphs" || !e.parameters.count("glyphs")) continue;
    const std::string* text = art::SpriteFontGlyphs(e.parameters.at("glyphs"));
    if (text) EXPECT_EQ(size_t(e.frames), art::DecodeUtf8(*text).size()) << e.number;
  }
  // A malformed byte stands for one replacement character.
  EXPECT_EQ(art::DecodeUtf8("a\xC3(\xE2\x82"), (std::vector<char32_t>{U'a', 0xFFFD, U'(', 0xFFFD, 0xFFFD}));
}

TEST(ColourTables, SlicesByBlueWithRedAcrossAndGreenDown) {
  // The layout the table shader samples: 16 slices of 16 x 16 side by side.
  const auto neutral = art::DrawSpriteFrame("lut", art::SpriteRequest{0, 256, 16, 1, {{"grade", "neutral"}}}, 0);
  ASSERT_EQ(neutral.width, 256);
  ASSERT_EQ(neutral.height, 16);
  for (uint32_t b = 0; b < 16; b += 5)
    for (uint32_t g = 0; g < 16; g += 3)
      for (uint32_t r = 0; r < 16; r += 5)
        EXPECT_EQ(neutral.pixels[g * 256 + b * 16 + r], (r * 17) | (g * 17) << 8 | (b * 17) << 16 | 0xFF000000u)
            << r << "," << g << "," << b;
  // A grade changes colours but keeps every texel opaque.
  const auto desert = art::DrawSpriteFrame("lut", art::SpriteRequest{0, 256, 16, 1, {{"grade", "desert"}}}, 0);
  EXPECT_NE(desert.pixels, neutral.pixels);
  for (uint32_t p : desert.pixels) EXPECT_EQ(p >> 24, 255u);
}

TEST(GameSpriteDrawing, SameBytesWhateverTheThreadCountAndRun) {
  // A slice of the real catalogue that takes in every generator but the
  // map-sized ones, written twice on different thread counts.
  std::vector<SpriteEntry> slice;
  for (const SpriteEntry& e : GameCatalogue())
    if (e.width * e.height <= 256 * 256 && (slice.size() < 80 || e.number % 9 == 0)) slice.push_back(e);
  for (size_t i = 0; i < slice.size(); ++i) slice[i].number = int32_t(i);
  auto write = [&](unsigned threads) {
    datawriter::GameDescription game;
    datawriter::AddSpriteChunks(game, datawriter::DrawGameSprites(slice, threads), {}, 1024);
    return datawriter::WriteGameData(game);
  };
  const std::vector<uint8_t> one = write(1), four = write(4);
  EXPECT_EQ(one, four);
}

TEST(GameSpriteDrawing, FramesHaveTheCatalogueSizeAndRollFramesDiffer) {
  const std::vector<SpriteEntry> entries = GameCatalogue();
  const datawriter::SpriteDescription jet = datawriter::DrawGameSprite(entries[1]);
  ASSERT_EQ(jet.frames.size(), 16u);
  for (const auto& frame : jet.frames) {
    EXPECT_EQ(frame.width, entries[1].width);
    EXPECT_EQ(frame.height, entries[1].height);
  }
  // The quarter-roll frame shows the wings from above: it differs from the
  // side view, and the half-roll frame is the side view upside down.
  EXPECT_NE(jet.frames[0].pixels, jet.frames[4].pixels);
  EXPECT_NE(jet.frames[0].pixels, jet.frames[8].pixels);
  // Something is drawn on every frame.
  for (const auto& frame : jet.frames) {
    size_t opaque = 0;
    for (uint32_t p : frame.pixels) opaque += (p >> 24) > 128;
    EXPECT_GT(opaque, 100u);
  }
}

}  // namespace
