// The game's media as the build writes them into data.win and beside it:
// sounds, audio groups, shaders, paths and 3D models against their
// catalogues and against the facts the game's code relies on; and the
// build is reproducible byte for byte.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/objects/lang/Catalogue.h"
#include "gamedata/tool/Catalogue.h"
#include "gamedata/tool/FontBaker.h"
#include "gamedata/tool/GameFonts.h"
#include "gamedata/tool/GameModels.h"
#include "gamedata/tool/GameSounds.h"
#include "gamedata/tool/SoundRecipes.h"
#include "runtime/Font/Font_Class.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Path/Path.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "tests/unit/DisplayTestSupport.h"
#include "runtime/Support/Console.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = GAME_BUILD_DIR;
const fs::path kSources = GAMEDATA_DIR;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::string TextAt(const std::vector<uint8_t>& bytes, uint32_t offset) {
  if (offset == 0 || offset >= bytes.size()) return "";
  const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
  return std::string(start, strnlen(start, bytes.size() - offset));
}

// The payload offset of a chunk of the container, or 0.
size_t FindChunk(const std::vector<uint8_t>& image, const char* tag, uint32_t* length = nullptr) {
  for (size_t at = 8; at + 8 <= image.size(); at += 8 + size_t(Word(image, at + 4))) {
    if (std::memcmp(image.data() + at, tag, 4) == 0) {
      if (length != nullptr) *length = Word(image, at + 4);
      return at + 8;
    }
  }
  return 0;
}

const std::vector<uint8_t>& DataFile() {
  static const std::vector<uint8_t> image = ReadBytes(kBuild / "data.win");
  return image;
}

datawriter::Catalogue ReadCatalogueOrFail(const std::string& name) {
  datawriter::Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(datawriter::ReadCatalogue((kSources / name).string(), &catalogue, &error)) << error;
  return catalogue;
}

// ---------------------------------------------------------------------------
// Sounds

struct SoundRecord {
  std::string name, fileName;
  int32_t kind = 0;
  uint32_t group = 0, entry = 0;
};

std::map<int, SoundRecord> SoundRecords() {
  const std::vector<uint8_t>& image = DataFile();
  std::map<int, SoundRecord> records;
  const size_t payload = FindChunk(image, "SOND");
  if (payload == 0) return records;
  const uint32_t count = Word(image, payload);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = Word(image, payload + 4 + 4 * size_t(i));
    if (at == 0) continue;
    records[int(i)] = {TextAt(image, Word(image, at)), TextAt(image, Word(image, at + 12)),
                       int32_t(Word(image, at + 4)), Word(image, at + 28), Word(image, at + 32)};
  }
  return records;
}

std::vector<std::string> AudioGroupNames() {
  const std::vector<uint8_t>& image = DataFile();
  std::vector<std::string> names;
  const size_t payload = FindChunk(image, "AGRP");
  for (uint32_t i = 0; payload != 0 && i < Word(image, payload); ++i) {
    names.push_back(TextAt(image, Word(image, Word(image, payload + 4 + 4 * size_t(i)))));
  }
  return names;
}

// The data of a sound: its entry in data.win (group 0), in its group's
// file, or its streamed file.
std::vector<uint8_t> SoundData(const SoundRecord& sound) {
  if (sound.kind == datawriter::SOUND_STREAMED) return ReadBytes(kBuild / sound.fileName);
  static std::map<uint32_t, std::vector<uint8_t>> groupFiles;
  if (sound.group != 0 && groupFiles.count(sound.group) == 0) {
    groupFiles[sound.group] = ReadBytes(kBuild / ("audiogroup" + std::to_string(sound.group) + ".dat"));
  }
  const std::vector<uint8_t>& groupFile = sound.group == 0 ? DataFile() : groupFiles[sound.group];
  const size_t payload = sound.group == 0 ? FindChunk(groupFile, "AUDO") : 16;
  if (payload == 0 || sound.entry >= Word(groupFile, payload)) return {};
  const uint32_t at = Word(groupFile, payload + 4 + 4 * size_t(sound.entry));
  const uint32_t size = Word(groupFile, at);
  if (at == 0 || size_t(at) + 4 + size > groupFile.size()) return {};
  return std::vector<uint8_t>(groupFile.begin() + at + 4, groupFile.begin() + at + 4 + size);
}

struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  const size_t n = std::min(size * count, file->bytes->size() - file->at);
  std::memcpy(out, file->bytes->data() + file->at, n);
  file->at += n;
  return size == 0 ? 0 : n / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(file->at) : int64_t(file->bytes->size());
  if (base + offset < 0 || base + offset > int64_t(file->bytes->size())) return -1;
  file->at = size_t(base + offset);
  return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

// Sample frames of Ogg Vorbis data (mono, as the build writes it); -1 when
// it is not a Vorbis stream or its first packets do not decode.
int64_t OggFrames(const std::vector<uint8_t>& bytes) {
  MemoryFile file{&bytes};
  OggVorbis_File vorbis;
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return -1;
  char buffer[4096];
  int section = 0;
  const int64_t frames =
      ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section) > 0 ? ov_pcm_total(&vorbis, -1) : -1;
  ov_clear(&vorbis);
  return frames;
}

TEST(GameSoundsTest, EveryCatalogueRowIsTheSoundOfItsNumber) {
  const datawriter::Catalogue catalogue = ReadCatalogueOrFail("sounds.tsv");
  const std::map<int, SoundRecord> records = SoundRecords();
  ASSERT_EQ(records.size(), catalogue.rows.size());
  for (const datawriter::CatalogueRow& row : catalogue.rows) {
    const int number = int(*datawriter::WholeNumber(row.Cell("number")));
    SCOPED_TRACE("sound " + std::to_string(number));
    ASSERT_EQ(records.count(number), 1u);
    const SoundRecord& sound = records.at(number);
    EXPECT_EQ(sound.name, row.Cell("name"));
    EXPECT_EQ(sound.group, uint32_t(*datawriter::WholeNumber(row.Cell("group"))));
    int32_t kind = -1;
    for (const auto& storage : datawriter::kSoundStorages) {
      if (row.Cell("storage") == storage.word) kind = storage.kind;
    }
    EXPECT_EQ(sound.kind, kind);
    const std::vector<uint8_t> data = SoundData(sound);
    if (sound.kind == datawriter::SOUND_UNCOMPRESSED) {
      ASSERT_GT(data.size(), 44u);
      EXPECT_EQ(std::memcmp(data.data(), "RIFF", 4), 0);
    } else {
      EXPECT_GT(OggFrames(data), 0) << "Ogg Vorbis data that does not decode";
    }
  }
}

// What the game's code relies on: the five groups the controller loads,
// effects and music in the groups whose gains it sets, the sounds it plays
// in sync groups compressed, and the numbers of the voice sounds.
TEST(GameSoundsTest, GroupsAndStorageAreWhatTheCodeExpects) {
  EXPECT_EQ(AudioGroupNames().size(), 5u);
  for (int group = 1; group <= 4; ++group) {
    EXPECT_TRUE(fs::exists(kBuild / ("audiogroup" + std::to_string(group) + ".dat"))) << group;
  }
  const std::map<int, SoundRecord> records = SoundRecords();
  struct Fact {
    int sound;
    uint32_t group;
  };
  const Fact facts[] = {
      {0, 1},  {4, 1},   {5, 1},   {12, 1},  {114, 1},  {120, 1},  // effects: the effects volume
      {51, 2}, {54, 2},  {41, 2},  {80, 2},  {82, 2},              // music stems: the music volume
      {34, 3}, {153, 3}, {154, 3}, {155, 3}, {1277, 3},            // dialogue voices
      {43, 0}, {44, 0},  {45, 0},                                  // menu sounds before the groups load
  };
  for (const Fact& fact : facts) {
    ASSERT_EQ(records.count(fact.sound), 1u) << fact.sound;
    EXPECT_EQ(records.at(fact.sound).group, fact.group) << "sound " << fact.sound;
  }
}

// Each music track is four stems in one looping sync group: they must be
// compressed and exactly as long as each other, or the group drifts.
TEST(GameSoundsTest, StemsOfATrackAreCompressedAndEquallyLong) {
  const std::vector<std::vector<int>> tracks = {
      {51, 52, 53, 54}, {55, 56, 57, 58}, {47, 48, 49, 50}, {64, 65, 66, 67}, {59, 60, 61, 62}, {84, 85, 86, 83},
      {68, 69, 70, 71}, {76, 78, 77, 41}, {73, 74, 75, 72}, {79, 41, 41, 41}, {80, 81, 82},
  };
  const std::map<int, SoundRecord> records = SoundRecords();
  for (const std::vector<int>& stems : tracks) {
    int64_t length = -1;
    for (int stem : stems) {
      SCOPED_TRACE("stem " + std::to_string(stem));
      ASSERT_EQ(records.count(stem), 1u);
      const SoundRecord& sound = records.at(stem);
      EXPECT_TRUE(sound.kind == datawriter::SOUND_COMPRESSED || sound.kind == datawriter::SOUND_STREAMED);
      const int64_t frames = OggFrames(SoundData(sound));
      if (length < 0) length = frames;
      EXPECT_EQ(frames, length);
    }
  }
  // The opening's timeline skips to 20.895 s of its music.
  EXPECT_GT(OggFrames(SoundData(records.at(63))), int64_t(21 * datawriter::kSoundRate));
}

// Loops (engines, winds, alarms, music) join their end to their start
// without a step larger than the signal's own steps.
TEST(GameSoundsTest, LoopsJoinWithoutAClick) {
  const datawriter::Catalogue catalogue = ReadCatalogueOrFail("sounds.tsv");
  datawriter::MusicTracks tracks;
  std::string error;
  ASSERT_TRUE(datawriter::ReadMusicTracks(ReadCatalogueOrFail("music.tsv"), &tracks, &error)) << error;
  const std::set<std::string> loops = {"engine", "noise", "alarm", "music"};
  std::set<std::string> musicParts;  // one stem of each make is enough: they render alike
  int checked = 0;
  for (const datawriter::CatalogueRow& row : catalogue.rows) {
    if (loops.count(row.Cell("recipe")) == 0) continue;
    const datawriter::Parameters parameters(row.Cell("parameters"));
    if (row.Cell("recipe") == "music" && !musicParts.insert(parameters.Text("parts", "")).second) continue;
    std::vector<float> signal;
    ASSERT_TRUE(datawriter::RenderRecipe(row.Cell("recipe"), parameters, tracks, &signal, &error)) << error;
    ASSERT_GT(signal.size(), 2u);
    float largestStep = 0;
    for (size_t i = 1; i < signal.size(); ++i)
      largestStep = std::max(largestStep, std::fabs(signal[i] - signal[i - 1]));
    EXPECT_LE(std::fabs(signal.front() - signal.back()), largestStep + 1e-6f) << row.Cell("name");
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(GameSoundsTest, ABadCatalogueRowIsNamedWithItsLine) {
  const fs::path folder = fs::temp_directory_path() / ("game_media_" + std::to_string(std::rand()));
  fs::create_directories(folder);
  fs::copy_file(kSources / "audiogroups.tsv", folder / "audiogroups.tsv");
  fs::copy_file(kSources / "music.tsv", folder / "music.tsv");
  struct Case {
    const char* rows;
    const char* where;
    const char* message;
  } cases[] = {
      {"0\tsnd_a\t1\twave\tkazoo\t\tx", "sounds.tsv:2: ", "unknown recipe \"kazoo\""},
      {"0\tsnd_a\t9\twave\tblip\t\tx", "sounds.tsv:2: ", "no audio group 9"},
      {"0\tsnd_a\t1\tvinyl\tblip\t\tx", "sounds.tsv:2: ", "unknown storage \"vinyl\""},
      {"0\tsnd_a\t1\twave\tblip\t\tx\n0\tsnd_b\t1\twave\tblip\t\tx", "sounds.tsv:3: ", "sound 0 is listed twice"},
      {"1\tsnd_a\t1\togg\tmusic\ttrack=nowhere\tx", "sounds.tsv:2: ", "no music track \"nowhere\""},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "sounds.tsv") << "number\tname\tgroup\tstorage\trecipe\tparameters\tuse\n" << c.rows << "\n";
    datawriter::GameSounds sounds;
    std::string error;
    EXPECT_FALSE(datawriter::BuildGameSounds(folder.string(), &sounds, &error)) << c.rows;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  fs::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Shaders

class GameShadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DebugConsole;
    DebugConsole = &console_;
    Shader_DeleteAll();
    Shader_DeleteAllPrograms();
  }
  void TearDown() override {
    Shader_DeleteAll();
    Shader_DeleteAllPrograms();
    DebugConsole = saved_;
  }
  bool LoadShaders() {
    const std::vector<uint8_t>& image = DataFile();
    uint32_t length = 0;
    const size_t payload = FindChunk(image, "SHDR", &length);
    return payload != 0 && Shader_LoadAll(image.data() + payload, length, image.data(), image.size());
  }

  class Console : public tagIConsole {
   public:
    bool IsReady() override { return true; }
    void Output(const char*, ...) override {}
  } console_;
  tagIConsole* saved_ = nullptr;
};

// The uniforms and samplers the game's code looks up by name, shader by
// shader; a name the program lacks gives the code a handle of -1.
TEST_F(GameShadersTest, ShadersHaveTheUniformsAndSamplersTheCodeLooksUp) {
  ASSERT_TRUE(LoadShaders());
  ASSERT_EQ(Shader_Count(), 29);
  struct Fact {
    int shader;
    std::vector<const char*> uniforms, samplers;
  };
  const Fact facts[] = {
      {0, {"intensity", "flipUp", "flipDown", "displace", "effectScale", "skyColor", "filterRadius"}, {"dispTex"}},
      {2, {"f_cap", "f_str"}, {}},
      {6, {"rubyTextureSize"}, {}},
      {8, {"resolution", "blur_amount"}, {}},
      {10, {"time", "mouse_pos", "resolution", "brightness_amount", "contrast_amount"}, {}},
      {11, {"Time", "Texel", "Power"}, {}},
      {12, {"Time", "Texel", "Power"}, {}},
      {13, {}, {"s_Lut"}},
      {17, {"time"}, {"samplerTex"}},
      {18, {"u_Amount", "u_W", "u_H", "u_X1", "u_Y1", "u_X2", "u_Y2", "u_Time", "u_off"}, {}},
      {20, {"size", "thick", "oColor", "accuracy", "tol", "uvs"}, {}},
      {21, {"u_time", "u_dir", "u_x"}, {}},
      {23, {"u_aspect", "u_sunpos", "u_sunpos_y", "u_time", "u_alpha", "u_amplify"}, {}},
      {25, {"u_resx", "u_resy"}, {}},
      {26, {"u_s", "v_s", "u_Time", "u_Amount"}, {}},
      {27, {"u_str"}, {}},
  };
  for (const Fact& fact : facts) {
    const Shader* shader = Shader_Get(fact.shader);
    ASSERT_NE(shader, nullptr) << fact.shader;
    for (const char* uniform : fact.uniforms) {
      EXPECT_GE(Shader_GetUniformIndex(shader, uniform), 0) << "shader " << fact.shader << " uniform " << uniform;
    }
    for (const char* sampler : fact.samplers) {
      EXPECT_GT(Shader_GetSamplerSlot(shader, sampler), 0) << "shader " << fact.shader << " sampler " << sampler;
    }
  }
  // Shaders the code sets without uniforms still draw a texture.
  for (int shader : {1, 3, 4, 5, 15, 16, 28}) EXPECT_EQ(Shader_GetSamplerSlot(Shader_Get(shader), "ts_BaseTexture"), 0);
}

TEST_F(GameShadersTest, EveryShaderCompilesOnTheDevice) {
  Display_CreateDevice();
  if (GR_D3D_Device == nullptr) GTEST_SKIP() << "no OpenGL context for the graphics device";
  ASSERT_TRUE(LoadShaders());
  for (int i = 0; i < Shader_Count(); ++i) {
    const Shader* shader = Shader_Get(i);
    EXPECT_EQ(shader->errorText, nullptr) << shader->name << ": " << shader->errorText;
    EXPECT_GE(shader->program, 0) << shader->name;
  }
  Shader_DeleteAll();
  Shader_DeleteAllPrograms();
  Display_Shutdown();
}

// Draws a full-target quad through game shaders on a 16x16 back buffer.
// No texture is bound, so the base texture reads opaque black: what a
// shader makes of that and of its uniforms shows that the uniforms' places
// in the program match the reflection tables the runtime writes them by.
class GameShaderDrawTest : public GameShadersTest {
 protected:
  void SetUp() override {
    GameShadersTest::SetUp();
    if (!OpenTestDisplay(16)) GTEST_SKIP() << "no OpenGL context for the graphics device";
    ASSERT_TRUE(LoadShaders());
    VertexFormat_Begin();
    VertexFormat_Add(eType_Float3, eUsage_Position);
    VertexFormat_Add(eType_Colour, eUsage_Colour);
    VertexFormat_Add(eType_Float2, eUsage_Texcoord);
    format_ = VertexFormat_End();
  }
  void TearDown() override {
    if (GR_D3D_Device) VertexFormat_Delete(format_);
    CloseTestDisplay();
    GameShadersTest::TearDown();
  }

  // The centre pixel (RGB) after drawing a quad of `colour` (0xAABBGGRR)
  // through the shader, its uniforms set first.
  std::array<int, 3> Draw(int shader, uint32_t colour,
                          const std::vector<std::pair<const char*, std::vector<float>>>& uniforms) {
    Graphics_Clear(0xFF00FF00u, 1.0f, 0, 1);
    EXPECT_TRUE(Shader_Set(shader));
    Shader_ApplyPending();
    for (const auto& [name, values] : uniforms) {
      const int32_t handle = Shader_GetUniformIndex(Shader_Get(shader), name);
      EXPECT_TRUE(Shader_SetUniformFloatArray(handle, int32_t(values.size()), values.data())) << name;
    }
    struct V {
      float x, y, z;
      uint32_t colour;
      float u, v;
    };
    const V quad[4] = {{-1, -1, 0.5f, colour, 0, 0},
                       {-1, 1, 0.5f, colour, 0, 1},
                       {1, 1, 0.5f, colour, 1, 1},
                       {1, -1, 0.5f, colour, 1, 0}};
    std::memcpy(Batch_Alloc(ePrim_TriangleFan, nullptr, format_, 4), quad, sizeof quad);
    Batch_Flush();
    Shader_Set(-1);
    uint8_t* pixel = Texture_ReadPixels(Texture_GetBackBuffer(), 8, 8, 1, 1);
    std::array<int, 3> rgb{-1, -1, -1};
    if (pixel != nullptr) rgb = {pixel[0], pixel[1], pixel[2]};
    MemoryManager::Free(pixel);
    return rgb;
  }

  int32_t format_ = -1;
};

TEST_F(GameShaderDrawTest, ShadersDrawWhatTheirUseSays) {
  constexpr uint32_t kRed = 0xFF0000FFu;
  const struct {
    int shader;
    std::vector<std::pair<const char*, std::vector<float>>> uniforms;
    std::array<int, 3> expected;
  } cases[] = {
      {3, {}, {255, 255, 255}},                                                             // white silhouette
      {4, {}, {0, 0, 0}},                                                                   // black silhouette
      {16, {}, {255, 0, 0}},                                                                // flat drawing colour
      {27, {{"u_str", {1.0f}}}, {255, 255, 255}},                                           // full hit flash
      {10, {{"brightness_amount", {0.5f}}, {"contrast_amount", {0.0f}}}, {128, 128, 128}},  // after two vec2s
      {10, {{"mouse_pos", {3, 4}}, {"brightness_amount", {0.25f}}}, {64, 64, 64}},
      {5, {}, {191, 191, 191}},  // three quarters to white
  };
  for (const auto& c : cases) {
    const std::array<int, 3> rgb = Draw(c.shader, kRed, c.uniforms);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgb[size_t(k)], c.expected[size_t(k)], 2) << "shader " << c.shader;
  }
}

// ---------------------------------------------------------------------------
// Fonts

// The texture-page entry a font record points at: {width, height}.
std::pair<int, int> FontPageSize(const std::vector<uint8_t>& image, uint32_t record) {
  const uint32_t entry = Word(image, record + 28);
  int16_t width = 0, height = 0;
  if (entry != 0 && entry + 8 <= image.size()) {
    std::memcpy(&width, image.data() + entry + 4, 2);
    std::memcpy(&height, image.data() + entry + 6, 2);
  }
  return {width, height};
}

// Loads the fonts of the built data file; the FONT chunk's payload offset,
// 0 when there is none.
size_t LoadGameFonts(const std::vector<uint8_t>& image) {
  uint32_t length = 0;
  const size_t payload = FindChunk(image, "FONT", &length);
  if (payload == 0) return 0;
  GameHeader.formatVersion = 17;
  Font_Init();
  uint8_t* bytes = const_cast<uint8_t*>(image.data());  // the reader only reads
  const Chunk chunk{MakeChunkTag("FONT"), uint32_t(payload), DataView(bytes + payload, length)};
  return Font_LoadChunk(chunk, DataView(bytes, uint32_t(image.size()))) ? payload : 0;
}

// Fonts 0-1 cover Latin with accents and Cyrillic, 2-3 Simplified Chinese,
// 4-5 Japanese; each glyph page stays a sane texture size.
TEST(GameFontsTest, EachFontRendersItsLanguages) {
  const std::vector<uint8_t>& image = DataFile();
  const size_t payload = LoadGameFonts(image);
  ASSERT_NE(payload, 0u);
  ASSERT_EQ(Font_GetCount(), 6);
  const std::vector<std::pair<int, std::u32string>> facts = {
      {0, U"Aé ßŒőЖжё€"},    {1, U"Aé ßŒőЖжё€"},    {2, U"A中国飞行。，"},
      {3, U"A中国飞行。，"}, {4, U"Aあカ日本語。"}, {5, U"Aあカ日本語。"},
  };
  for (const auto& [number, text] : facts) {
    CFontTS* font = Font_FromIndex(number);
    ASSERT_NE(font, nullptr) << number;
    for (char32_t code : text) {
      const FontGlyph* glyph = font->FindGlyph(uint32_t(code));
      ASSERT_NE(glyph, nullptr) << "font " << number << " character U+" << std::hex << uint32_t(code);
      EXPECT_EQ(glyph->code, uint32_t(code)) << "font " << number << " character U+" << std::hex << uint32_t(code);
      if (code != U' ') EXPECT_GT(glyph->width, 0);
    }
    const auto [width, height] = FontPageSize(image, Word(image, payload + 4 + 4 * size_t(number)));
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 2048) << number;
    EXPECT_LE(height, 4096) << number;
  }
  // Headings are bigger than body text.
  EXPECT_GT(Font_FromIndex(1)->GetLineHeight(), Font_FromIndex(0)->GetLineHeight());
  EXPECT_GT(Font_FromIndex(3)->GetLineHeight(), Font_FromIndex(2)->GetLineHeight());
  Font_Init();
}

// Every character a language's texts show (its own or the English it falls
// back to) has a glyph in both of that language's fonts.
TEST(GameFontsTest, TheLanguageFontsHoldEveryCharacterOfTheirTexts) {
  ASSERT_NE(LoadGameFonts(DataFile()), 0u);
  const int textFontOf[game::texts::kLanguageCount] = {0, 0, 0, 0, 2, 4};
  std::set<std::pair<int, uint32_t>> missing;  // {font, character}
  for (const game::texts::Topic& topic : game::texts::kCatalogue) {
    for (size_t i = 0; i < topic.count; ++i) {
      const game::texts::Text& entry = topic.entries[i];
      for (int language = 0; language < game::texts::kLanguageCount; ++language) {
        const char* text = entry.text[language] != nullptr ? entry.text[language] : entry.text[game::texts::kEnglish];
        for (uint32_t code : datawriter::CodesOfText(text)) {
          for (int font : {textFontOf[language], textFontOf[language] + 1}) {
            const FontGlyph* glyph = Font_FromIndex(font)->FindGlyph(code);
            // A drawn character needs ink: only the two spaces may be blank.
            const bool blank = code == U' ' || code == 0xA0;
            if (glyph == nullptr || glyph->code != code || (!blank && glyph->width <= 0)) missing.insert({font, code});
          }
        }
      }
    }
  }
  for (const auto& [font, code] : missing) ADD_FAILURE() << "font " << font << " lacks U+" << std::hex << code;
  Font_Init();
}

TEST(GameFontsTest, CharacterSetsOfTheCatalogue) {
  std::vector<uint32_t> codes;
  std::string error;
  ASSERT_TRUE(datawriter::FontCharacters(kSources.string(), "ascii kana", &codes, &error)) << error;
  EXPECT_EQ(codes.size(), size_t(0x7F - 0x20 + 0x30FF - 0x3040 + 1));
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  codes.clear();
  ASSERT_TRUE(datawriter::FontCharacters(kSources.string(), "file:fonts/hanzi_common.txt ascii ascii", &codes, &error));
  EXPECT_EQ(codes.size(), size_t(3755 + 95)) << "the common hanzi and ASCII, each once, no line breaks";
  EXPECT_FALSE(datawriter::FontCharacters(kSources.string(), "klingon", &codes, &error));
  EXPECT_NE(error.find("unknown character set \"klingon\""), std::string::npos) << error;
  EXPECT_FALSE(datawriter::FontCharacters(kSources.string(), "file:fonts/none.txt", &codes, &error));
  // The characters of the game's texts, once they are written; none before.
  const fs::path folder = fs::temp_directory_path() / ("game_media_texts_" + std::to_string(std::rand()));
  codes.clear();
  ASSERT_TRUE(datawriter::FontCharacters(folder.string(), "texts:Dialogue", &codes, &error)) << error;
  EXPECT_TRUE(codes.empty());
  fs::create_directories(folder / "Dialogue" / "Ingame");
  std::ofstream(folder / "Dialogue" / "Ingame" / "hint.csv") << "speaker,text\nPilot,\xCE\xA9 \xE8\x88\xAA\n";
  ASSERT_TRUE(datawriter::FontCharacters(folder.string(), "texts:Dialogue", &codes, &error)) << error;
  for (uint32_t code : {uint32_t(0x3A9), uint32_t(0x822A), uint32_t('P')}) {
    EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), code)) << std::hex << code;
  }
  EXPECT_FALSE(std::binary_search(codes.begin(), codes.end(), uint32_t('\n'))) << "no control characters";
  fs::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Paths

// The game's reading of a path as a curve y(x): minus the y where a walk in
// steps of 0.01 reaches the fraction t of the x range.
double CurveValue(const CPath& path, double t) {
  const double start = path.XAt(0), target = start + (path.XAt(1) - start) * t;
  double position = 0, x = start;
  while (position < 1 && x < target) {
    x = path.XAt(float(position));
    position += 0.01;
  }
  return -path.YAt(float(position - 0.01));
}

TEST(GamePathsTest, PathsReadAsTheCurvesTheCodeExpects) {
  const std::vector<uint8_t>& image = DataFile();
  uint32_t length = 0;
  const size_t payload = FindChunk(image, "PATH", &length);
  ASSERT_NE(payload, 0u);
  uint8_t* bytes = const_cast<uint8_t*>(image.data());  // the reader only reads
  Path_Init();
  ASSERT_TRUE(Path_LoadChunk(Chunk{MakeChunkTag("PATH"), uint32_t(payload), DataView(bytes + payload, length)},
                             DataView(bytes, uint32_t(image.size()))));
  ASSERT_EQ(Path_GetCount(), 2);
  // Path 0: a heart's extra scale (value / 80) starts and ends at rest and
  // swells in between.
  const CPath& heart = *GetPath(0);
  EXPECT_FALSE(heart.GetClosed());
  EXPECT_NEAR(CurveValue(heart, 0) / 80, 0.0, 0.01);
  EXPECT_NEAR(CurveValue(heart, 1) / 80, 0.0, 0.05);
  EXPECT_GT(CurveValue(heart, 0.45) / 80, 0.3);
  EXPECT_LT(CurveValue(heart, 0.45) / 80, 1.0);
  // Path 1: the crosshair's pull (value / 100) is a lerp factor that grows
  // with the gauge and stays between 0 and 1.
  const CPath& pull = *GetPath(1);
  double previous = 0;
  for (double gauge = 0; gauge <= 1.0001; gauge += 0.1) {
    const double value = CurveValue(pull, gauge) / 100;
    EXPECT_GT(value, 0) << gauge;
    EXPECT_LT(value, 1) << gauge;
    EXPECT_GE(value, previous - 1e-6) << gauge;
    previous = value;
  }
  EXPECT_GT(previous, 3 * CurveValue(pull, 0) / 100);
  Path_Init();
}

// ---------------------------------------------------------------------------
// Models

struct ModelVertex {
  float position[3], normal[3];
  uint8_t colour[4];
  float u, v;
};

std::vector<ModelVertex> ModelVertices(const std::vector<uint8_t>& bytes) {
  static_assert(sizeof(ModelVertex) == datawriter::kModelVertexBytes);
  std::vector<ModelVertex> vertices(bytes.size() / sizeof(ModelVertex));
  std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(ModelVertex));
  return vertices;
}

// Bytes written from the vertex layout: one 2x2x2 box's first vertex is a
// corner of its top face (z up is negative), facing up, in the side colour's
// place the top colour, at texture corner (0, 0).
TEST(GameModelsTest, AVertexIsLaidOutAsTheGameReadsIt) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(datawriter::BuildModel("box@0,0,0@2,2,2@102030,405060", &bytes, &error)) << error;
  ASSERT_EQ(bytes.size(), 36u * 36u);  // 6 faces, 2 triangles each
  const uint8_t first[36] = {
      0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0xBF,  // position -1, -1, -1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xBF,  // normal 0, 0, -1
      0x40, 0x50, 0x60, 0xFF,                                                  // colour RGBA
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // u 0, v 0
  };
  EXPECT_EQ(std::memcmp(bytes.data(), first, sizeof first), 0);
  const struct {
    const char* parts;
    const char* message;
  } bad[] = {
      {"pyramid@0,0,0@1,1,1@ffffff", "pyramid@"},
      {"box@0,0@1,1,1@ffffff", "box@0,0@"},
      {"box@0,0,0@1,1,1@fffff", "kind@x,y,z"},
      {"box@0,0,0@1,1,1@ffffff@0", "detail 1-256"},
      {"", "a model needs a part"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(datawriter::BuildModel(c.parts, &bytes, &error)) << c.parts;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Every model the catalogue lists lies beside data.win as whole triangles
// whose vertex normals are unit length and face the way the triangle winds.
TEST(GameModelsTest, EveryModelIsWholeTrianglesFacingTheirNormals) {
  const datawriter::Catalogue catalogue = ReadCatalogueOrFail("models.tsv");
  ASSERT_GE(catalogue.rows.size(), 41u);
  for (const datawriter::CatalogueRow& row : catalogue.rows) {
    const std::string& file = row.Cell("file");
    const std::vector<uint8_t> bytes = ReadBytes(kBuild / file);
    ASSERT_FALSE(bytes.empty()) << file;
    ASSERT_EQ(bytes.size() % (3 * datawriter::kModelVertexBytes), 0u) << file;
    const std::vector<ModelVertex> vertices = ModelVertices(bytes);
    int wrongWay = 0;
    for (size_t t = 0; t + 2 < vertices.size(); t += 3) {
      float edge1[3], edge2[3];
      for (int k = 0; k < 3; ++k) {
        edge1[k] = vertices[t + 1].position[k] - vertices[t].position[k];
        edge2[k] = vertices[t + 2].position[k] - vertices[t].position[k];
      }
      const float face[3] = {edge1[1] * edge2[2] - edge1[2] * edge2[1], edge1[2] * edge2[0] - edge1[0] * edge2[2],
                             edge1[0] * edge2[1] - edge1[1] * edge2[0]};
      for (size_t k = t; k < t + 3; ++k) {
        const float* n = vertices[k].normal;
        ASSERT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-3f) << file;
        if (face[0] * n[0] + face[1] * n[1] + face[2] * n[2] <= 0) ++wrongWay;
      }
    }
    EXPECT_EQ(wrongWay, 0) << file << ": vertex normals against the winding";
  }
  // The names the game's code loads.
  for (const char* file : {"_3d_skysphere.dat", "_3d_hangar.dat", "_3d_control_room.dat", "aegis_room.dat", "map.dat",
                           "obj_marker.dat", "carrier_shadow.dat", "f_grass.dat", "intro/opening_jet_s.dat"}) {
    EXPECT_TRUE(fs::exists(kBuild / file)) << file;
  }
}

// ---------------------------------------------------------------------------
// The build

// A second run of the writer gives the same bytes: data.win and every file
// beside it.
TEST(GameDataBuildTest, TheBuildIsReproducible) {
  const fs::path folder = fs::temp_directory_path() / ("game_media_build_" + std::to_string(std::rand()));
  fs::create_directories(folder);
  const std::string command =
      std::string(DATAWRITER_TOOL) + " " + kSources.string() + " " + GAME_CODE_DIR + " " + (folder / "data.win").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), folder);
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(kBuild / relative)) << relative << " differs between builds";
    ++compared;
  }
  EXPECT_GT(compared, 5);
  fs::remove_all(folder);
}

}  // namespace
