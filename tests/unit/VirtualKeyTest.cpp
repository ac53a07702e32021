// Virtual keys: touches of the pointer table turned into key and button
// flags step by step, the options-file sections, and the saved-game record.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Constants.h"
#include "runtime/IO/IniFile.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/VirtualKey.h"

namespace {

class VirtualKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IO_Init();
    IO_StartStep();
  }
  void TearDown() override { IO_Shutdown(); }

  static VirtualKey& AddKey(int32_t x, int32_t y, int32_t w, int32_t h, int32_t key, int32_t button = 0) {
    VirtualKey* slot = VirtualKey_AllocSlot();
    EXPECT_NE(slot, nullptr);
    *slot = VirtualKey{VIRTUAL_KEY_IN_USE, slot->id, x, y, x + w, y + h, w, h, 0, 0, key, button};
    return *slot;
  }
  // One step with a pointer down at (x, y), or none.
  static void StepWithPointer(bool down, int32_t x = 0, int32_t y = 0) {
    PointerTable[5] = {down ? POINTER_DOWN_STATE : 0, x, y, 0, 0};
    IO_CopyPointerTable();
    IO_StartStep();
  }
};

TEST_F(VirtualKeyTest, ATouchPressesThenHoldsThenReleases) {
  AddKey(10, 10, 40, 40, 'A');
  struct Expect {
    bool down, pressed, released;
  };
  std::vector<Expect> seen;
  for (bool touching : {true, true, true, false, false}) {
    StepWithPointer(touching, 20, 20);
    seen.push_back({IO_KeyDown('A'), IO_KeyPressed('A'), IO_KeyReleased('A')});
  }
  const Expect expected[] = {{false, true, false}, {true, false, false}, {true, false, false},
                             {false, false, true}, {false, false, false}};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].down, expected[i].down) << "step " << i;
    EXPECT_EQ(seen[i].pressed, expected[i].pressed) << "step " << i;
    EXPECT_EQ(seen[i].released, expected[i].released) << "step " << i;
  }
}

TEST_F(VirtualKeyTest, RectanglesExcludeTheirRightAndBottomEdges) {
  AddKey(0, 0, 100, 50, 'B');
  StepWithPointer(true, 100, 25);
  EXPECT_FALSE(IO_KeyPressed('B'));
  StepWithPointer(false);
  StepWithPointer(true, 99, 49);
  EXPECT_TRUE(IO_KeyPressed('B'));
}

TEST_F(VirtualKeyTest, EveryKeyOfTheTableCanReportATouch) {
  for (int i = 0; i < 127; ++i) AddKey(1000, 1000, 1, 1, 'Q');
  VirtualKey& last = AddKey(0, 0, 10, 10, 0, 2);  // the 128th: a right mouse button
  EXPECT_EQ(last.id, 127);
  EXPECT_EQ(VirtualKey_AllocSlot(), nullptr);
  StepWithPointer(true, 5, 5);
  EXPECT_TRUE(IO_MouseButtonPressed(2, 0));
  EXPECT_FALSE(IO_KeyPressed('Q'));
}

TEST_F(VirtualKeyTest, OptionsFileSectionsDefineKeys) {
  RegisterConstants();
  IniFile* ini = IniFile_OpenFromString(
      "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=3\nTEXTURE=pad.png\n"
      "[IO_BUTTON_0]\nX=5\nY=6\nW=20\nH=30\nKEY=VK_LEFT\n"
      "[IO_BUTTON_1]\nX=40\nW=10\nH=10\nKEY=zebra\n"
      "[IO_BUTTON_2]\nKEY=MB_LEFT\nBUTTON=MB_RIGHT\n");
  ASSERT_NE(ini, nullptr);
  IniFile_Parse(ini);
  VirtualKey_LoadFromIni(ini);
  IniFile_Destroy(ini);
  const VirtualKey* table = VirtualKey_Table();
  EXPECT_EQ(table[0].flags, VIRTUAL_KEY_IN_USE);
  EXPECT_EQ(table[0].x2, 25);
  EXPECT_EQ(table[0].y2, 36);
  EXPECT_EQ(table[0].key, 37);
  EXPECT_EQ(table[1].key, 'z');
  EXPECT_EQ(table[2].key, 0);
  EXPECT_EQ(table[2].button, 2);
  EXPECT_EQ(table[3].flags, 0);
}

TEST_F(VirtualKeyTest, SavedKeysComeBackAndBadRecordsAreRefused) {
  AddKey(1, 2, 3, 4, 'K').flags |= VIRTUAL_KEY_SHOWN;
  AddKey(9, 9, 9, 9, 0, 3);
  std::unique_ptr<IBuffer> buffer(NewBuffer(1024, eBuffer_Grow, 1));
  VirtualKey_Save(*buffer);
  VirtualKey_ClearAll();
  buffer->Seek(eBuffer_SeekStart, 0);
  ASSERT_TRUE(VirtualKey_Load(*buffer));
  const VirtualKey* table = VirtualKey_Table();
  EXPECT_EQ(table[0].flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN);
  EXPECT_EQ(table[0].x2, 4);
  EXPECT_EQ(table[0].key, 'K');
  EXPECT_EQ(table[1].button, 3);
  EXPECT_EQ(VirtualKey_ShownRectangles().size(), 1u);

  // A wrong tag, and a count beyond the table: refused, the table kept.
  for (const auto& header : {std::array<int32_t, 2>{851, 1}, std::array<int32_t, 2>{852, 100000}}) {
    std::unique_ptr<IBuffer> bad(NewBuffer(64, eBuffer_Grow, 1));
    bad->Write(eBuffer_S32, MakeRealValue(header[0]));
    bad->Write(eBuffer_S32, MakeRealValue(header[1]));
    bad->Seek(eBuffer_SeekStart, 0);
    EXPECT_FALSE(VirtualKey_Load(*bad));
    EXPECT_EQ(VirtualKey_Table()[0].key, 'K');
  }
  // A record cut short: refused as a whole.
  std::unique_ptr<IBuffer> cut(NewBuffer(64, eBuffer_Grow, 1));
  cut->Write(eBuffer_S32, MakeRealValue(852));
  cut->Write(eBuffer_S32, MakeRealValue(2));
  cut->Write(eBuffer_S16, MakeRealValue(1));
  cut->Seek(eBuffer_SeekStart, 0);
  EXPECT_FALSE(VirtualKey_Load(*cut));
  EXPECT_EQ(VirtualKey_Table()[1].button, 3);
}

}  // namespace
