// The text form of 3D models: a fixture written from the format's own
// description, file and buffer round trips, the save-area-then-bundle
// search, and damaged or short files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/D3DModel.h"
#include "runtime/Support/Console.h"
#include "tests/fuzz/ModelTextFuzz.h"
#include "tests/unit/FileTestSupport.h"

namespace {

class D3DModelTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    savedDebug_ = DebugConsole;
    DebugConsole = &debug_;
  }
  void TearDown() override {
    DebugConsole = savedDebug_;
    D3DModel_DestroyAll();
    FileTest::TearDown();
  }

  static bool Load(D3DModel& model, const std::string& text) {
    return D3DModel_LoadText(&model, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

  RecordingConsole debug_;
  tagIConsole* savedDebug_ = nullptr;
};

D3DModelCommand Cylinder(bool closed, int32_t steps) {
  D3DModelCommand c{};
  c.kind = eModel_Cylinder;
  const float box[8] = {0, 0, 0, 10, 10, 20, 1, 2};
  for (int i = 0; i < 8; ++i) c.values[i].f = box[i];
  c.values[8].i = closed ? 1 : 0;
  c.values[9].i = steps;
  return c;
}

TEST_F(D3DModelTest, ReadsTheTextFormatWithItsIntegerFieldsAndCarriedValues) {
  // Written by hand from the format: tag, count, then kind and ten values;
  // the last line leaves its values out and keeps the ones before.
  const std::string fixture =
      "100\r\n"
      "4\r\n"
      "0 4.0000 0 0 0 0 0 0 0 0 0\r\n"
      "3 1.5 2.5 3.5 16777215.0000 0.5 0 0 0 0 0\r\n"
      "2 1 2 3\n"
      "1\n";
  D3DModel model;
  ASSERT_TRUE(Load(model, fixture));
  ASSERT_EQ(4u, model.commands.size());
  EXPECT_EQ(eModel_PrimitiveBegin, model.commands[0].kind);
  EXPECT_EQ(4.0f, model.commands[0].values[0].f);
  EXPECT_EQ(16777215, model.commands[1].values[3].i);
  EXPECT_EQ(0.5f, model.commands[1].values[4].f);
  EXPECT_EQ(3.0f, model.commands[2].values[2].f);
  EXPECT_EQ(0.5f, model.commands[2].values[4].f);  // left out, carried from the line before
  EXPECT_EQ(eModel_PrimitiveEnd, model.commands[3].kind);
  EXPECT_EQ(1.0f, model.commands[3].values[0].f);
  EXPECT_EQ(3.0f, model.commands[3].values[2].f);
}

TEST_F(D3DModelTest, SavedFileAndBufferLoadBackTheSameCommands) {
  const int32_t handle = D3DModel_Create();
  D3DModel* model = D3DModel_Get(handle);
  D3DModel_AddCommand(model, Cylinder(true, 24));
  D3DModelCommand vertex{};
  vertex.kind = eModel_VertexNormalTextureColour;
  const float fields[8] = {1, 2, 3, 0, 0, 1, 0.25f, 0.75f};
  for (int i = 0; i < 8; ++i) vertex.values[i].f = fields[i];
  vertex.values[8].i = 0x00FF8040;
  vertex.values[9].f = 0.5f;
  D3DModel_AddCommand(model, vertex);

  ASSERT_TRUE(D3DModel_SaveFile(model, "models/ship.txt"));
  const std::string onDisk = ReadFileBytes(Save() + "models/ship.txt");
  EXPECT_EQ(0u, onDisk.find("100\r\n2\r\n11     0.0000     0.0000"));
  EXPECT_NE(std::string::npos, onDisk.find("     1.0000    24.0000\r\n"));

  auto expectSame = [&](const D3DModel& loaded) {
    ASSERT_EQ(2u, loaded.commands.size());
    EXPECT_EQ(1, loaded.commands[0].values[8].i);
    EXPECT_EQ(24, loaded.commands[0].values[9].i);
    EXPECT_EQ(20.0f, loaded.commands[0].values[5].f);
    EXPECT_EQ(0x00FF8040, loaded.commands[1].values[8].i);
    EXPECT_EQ(0.75f, loaded.commands[1].values[7].f);
  };
  D3DModel fromFile;
  bool found = false;
  EXPECT_TRUE(D3DModel_LoadFile(&fromFile, "models/ship.txt", &found));
  EXPECT_TRUE(found);
  expectSame(fromFile);

  const int32_t buffer = CreateBuffer(64, eBuffer_Grow, 1);
  D3DModel_SaveBuffer(model, GetBufferByIndex(buffer));
  IBuffer* b = GetBufferByIndex(buffer);
  EXPECT_EQ(0, std::memcmp(b->data, "100\n\0" "2\n\0" "11 0.0000", 14));
  D3DModel fromBuffer;
  EXPECT_TRUE(D3DModel_LoadBuffer(&fromBuffer, b));
  expectSame(fromBuffer);
  Buffer_Free(buffer);
}

TEST_F(D3DModelTest, LooksInTheBundleAfterTheSaveAreaAndRefusesOtherTags) {
  WriteFileBytes(Bundle() + "box.txt", "100\n1\n10 0 0 0 1 1 1 1 1 0 0\n");
  D3DModel model;
  bool found = false;
  EXPECT_TRUE(D3DModel_LoadFile(&model, "box.txt", &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(1u, model.commands.size());

  WriteFileBytes(Save() + "box.txt", "101\n1\n10 0 0 0 1 1 1 1 1 0 0\n");
  EXPECT_FALSE(D3DModel_LoadFile(&model, "box.txt", &found));
  EXPECT_TRUE(found);
  EXPECT_TRUE(model.commands.empty());

  EXPECT_FALSE(D3DModel_LoadFile(&model, "missing.txt", &found));
  EXPECT_FALSE(found);
}

TEST_F(D3DModelTest, DamagedFilesNeverReadPastTheirData) {
  const struct {
    const char* name;
    std::string text;
    size_t commands;
  } cases[] = {
      {"count far beyond the lines", "100\n2000000000\n2 1 2 3\n", 1},
      {"negative count", "100\n-5\n2 1 2 3\n", 0},
      {"no count line", "100", 0},
      {"huge integer field", "100\n1\n3 0 0 0 1e300 1 0 0 0 0 0\n", 1},
      {"ends inside a line", std::string("100\n1\n2 1 2", 12), 1},
  };
  for (const auto& c : cases) {
    D3DModel model;
    EXPECT_TRUE(Load(model, c.text)) << c.name;
    EXPECT_EQ(c.commands, model.commands.size()) << c.name;
  }
}

}  // namespace

namespace {

TEST(D3DModelFuzzBodyTest, BadInputsKeepTheirWrittenFormReadable) {
  const std::string inputs[] = {
      "", "100", "100\n", "100\n1\n", std::string("100\n3\n\0\0\0", 9), "100\n1\n99999999999 1 2\n",
      "100\n1\n-1 nan inf -inf 1e39 0 0 0 0 0 0\n", std::string(5000, '\n'), "100\r\r\r2\r\r2 1\r1\r",
  };
  for (const std::string& input : inputs) {
    EXPECT_TRUE(RunModelTextInput(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << input;
  }
}

}  // namespace
