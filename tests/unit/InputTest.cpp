// The per-step keyboard and mouse state: what window messages between two
// steps make of one step, the keyboard string, the record frame's bytes and
// the playback of a record file (whole, cut short, damaged).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/input/Keyboard.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/CommandLine.h"

namespace {

constexpr int32_t kA = 'A';
constexpr int32_t kB = 'B';

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.record = Settings.playback = false;
    Settings.recordPlaybackFile.clear();
    HostKeyboard_ReleaseAll();
    IO_Init();
    // The first step makes the pending copy equal to the current one.
    IO_StartStep();
  }
  void TearDown() override {
    IO_Shutdown();
    Settings.record = Settings.playback = false;
    HostKeyboard_ReleaseAll();
  }
  static std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
  }
};

struct KeyStep {
  bool down, pressed, released;
};
KeyStep KeyState(int32_t key) { return {IO_KeyDown(key), IO_KeyPressed(key), IO_KeyReleased(key)}; }

TEST_F(InputTest, MessagesBetweenTwoStepsMakeOneStableStep) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, bool>> messages;  // (down, repeat)
    KeyStep expected;
  };
  const Case cases[] = {
      {"press and release", {{true, false}, {false, false}}, {false, true, true}},
      {"press only", {{true, false}}, {true, true, false}},
      {"auto-repeat does not press again", {{true, false}, {true, true}, {true, true}}, {true, true, false}},
  };
  for (const Case& c : cases) {
    IO_ClearAll();
    IO_StartStep();
    for (const auto& [down, repeat] : c.messages) {
      if (down) IO_OnKeyDown(kA, repeat);
      else IO_OnKeyUp(kA);
    }
    IO_StartStep();
    const KeyStep got = KeyState(kA);
    EXPECT_EQ(got.down, c.expected.down) << c.what;
    EXPECT_EQ(got.pressed, c.expected.pressed) << c.what;
    EXPECT_EQ(got.released, c.expected.released) << c.what;
  }
  // A held key is not pressed again on the following step, and a repeat
  // while held never raises pressed.
  IO_OnKeyDown(kA, true);
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown(kA));
  EXPECT_FALSE(IO_KeyPressed(kA));
}

TEST_F(InputTest, KeyboardKeyFallsBackToTheKeyStillHeld) {
  std::vector<int32_t> seen;
  auto step = [&seen] {
    IO_StartStep();
    seen.push_back(IO_GetKey());
  };
  IO_OnKeyDown(kA, false);
  step();
  IO_OnKeyDown(kB, false);
  step();
  IO_OnKeyUp(kB);
  step();
  IO_OnKeyUp(kA);
  step();
  EXPECT_EQ(seen, (std::vector<int32_t>{kA, kB, kA, 0}));
  EXPECT_EQ(IO_GetLastKey(), kB);
}

TEST_F(InputTest, LeftShiftReportsTheSharedAndTheSidedCode) {
  HostKeyboard_Track(SDL_SCANCODE_LSHIFT, true);
  IO_OnKeyDown(16, false);
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown(16));
  EXPECT_TRUE(IO_KeyDown(160));
  EXPECT_TRUE(IO_KeyPressed(160));
  EXPECT_FALSE(IO_KeyDown(161));
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown(160));
  EXPECT_FALSE(IO_KeyPressed(160));
  HostKeyboard_Track(SDL_SCANCODE_LSHIFT, false);
  IO_OnKeyUp(16);
  IO_StartStep();
  EXPECT_FALSE(IO_KeyDown(160));
  EXPECT_TRUE(IO_KeyReleased(160));
  EXPECT_TRUE(IO_KeyReleased(16));
}

TEST_F(InputTest, ClickBetweenStepsReportsReleasedOnly) {
  IO_OnMouseMove(30, 40);
  IO_OnMouseDown(1, 30, 40);
  EXPECT_EQ(PointerTable[0].state, POINTER_DOWN_STATE);
  IO_OnMouseUp(1, 30, 40);
  IO_OnWheelUp();
  IO_StartStep();
  EXPECT_TRUE(IO_MouseButtonReleased(1, 0));
  EXPECT_FALSE(IO_MouseButtonPressed(1, 0));
  EXPECT_FALSE(IO_MouseButtonDown(1, 0));
  EXPECT_EQ(IO_GetMouseLastButton(0), 1);
  EXPECT_EQ(IO_GetMouseButton(0), 0);
  EXPECT_TRUE(IO_WheelUp(0));
  EXPECT_EQ(GetDeviceRawX(0), 30);
  EXPECT_EQ(GetDeviceRawY(0), 40);
  EXPECT_EQ(PointerTable[0].state, 0);
  IO_StartStep();
  EXPECT_FALSE(IO_MouseButtonReleased(1, 0));
  EXPECT_FALSE(IO_WheelUp(0));
  // Out of range: false, never a fault.
  EXPECT_FALSE(IO_MouseButtonDown(4, 0));
  EXPECT_FALSE(IO_MouseButtonDown(1, 10));
  EXPECT_FALSE(IO_KeyDown(300));
  EXPECT_FALSE(IO_KeyDown(-1));
}

TEST_F(InputTest, KeyMapTranslatesKeysAsTheyArrive) {
  IO_SetKeyMap(kA, kB);
  IO_OnKeyDown(kA, false);
  IO_StartStep();
  EXPECT_TRUE(IO_KeyDown(kB));
  EXPECT_FALSE(IO_KeyDown(kA));
  EXPECT_EQ(IO_MapKey(999), 999);
  IO_ResetKeyMap();
  EXPECT_EQ(IO_MapKey(kA), kA);
}

TEST_F(InputTest, KeyboardStringTakesCharactersAndBackspace) {
  IO_OnChar(8);  // backspace on an empty string changes nothing
  for (int32_t c : {int32_t('h'), int32_t('i'), 9, 0xE9, 8, int32_t('!')}) IO_OnChar(c);
  IO_StartStep();
  EXPECT_STREQ(IO_GetKeyboardString(), "hi!");
  EXPECT_EQ(IO_GetLastChar(), '!');

  IO_SetKeyboardString(std::string(2000, 'k').c_str());
  EXPECT_EQ(std::strlen(IO_GetKeyboardString()), 1024u);
  IO_SetKeyboardString("caf\xC3\xA9");
  IO_OnChar('s');
  IO_StartStep();
  EXPECT_STREQ(IO_GetKeyboardString(), "caf\xC3\xA9s");
  IO_SetKeyboardString(nullptr);
  EXPECT_STREQ(IO_GetKeyboardString(), "");
}

TEST_F(InputTest, TypingPastTheLimitRestartsTheString) {
  for (int i = 0; i < 1023; ++i) IO_OnChar('x');
  IO_OnChar('y');
  IO_StartStep();
  // Restarted from the terminator at position 1,023, then 'y' appended.
  const std::string text = IO_GetKeyboardString();
  EXPECT_LE(text.size(), 2u);
  EXPECT_EQ(text.back(), 'y');
}

TEST_F(InputTest, ClearAllEmptiesBothCopies) {
  IO_OnKeyDown(kA, false);
  IO_OnMouseDown(2, 0, 0);
  IO_OnChar('q');
  IO_StartStep();
  IO_ClearAll();
  EXPECT_FALSE(IO_KeyDown(kA));
  EXPECT_EQ(IO_GetMouseButton(0), 0);
  EXPECT_STREQ(IO_GetKeyboardString(), "");
  // Nothing held over in the pending copy either.
  IO_StartStep();
  EXPECT_FALSE(IO_KeyDown(kA));
  EXPECT_FALSE(IO_MouseButtonDown(2, 0));
  EXPECT_STREQ(IO_GetKeyboardString(), "");
}

// --- Record frames -----------------------------------------------------------------

void PutInt32(uint8_t* frame, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) frame[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

TEST_F(InputTest, RecordFrameFollowsTheLayoutTable) {
  // Written by hand from the layout table, not by the encoder.
  uint8_t frame[INPUT_RECORD_FRAME_SIZE] = {};
  PutInt32(frame, 0, 'z');              // keyboard_lastchar
  PutInt32(frame, 4, 'o');              // keyboard_string
  PutInt32(frame, 8, 'k');
  PutInt32(frame, 4104, 66);            // keyboard_lastkey
  PutInt32(frame, 4108, 65);            // keyboard_key
  frame[4112 + 65] = 1;                 // key down
  frame[4368 + 66] = 1;                 // key released
  frame[4624 + 65] = 1;                 // key pressed
  PutInt32(frame, 4880 + 4 * 2, 3);     // mouse_lastbutton of device 2
  PutInt32(frame, 4920, 1);             // mouse_button of device 0
  frame[4960 + 1 * 3 + 0] = 1;          // device 1, left button down
  frame[4990 + 2] = 1;                  // device 0, middle released
  frame[5020 + 9 * 3 + 1] = 1;          // device 9, right pressed
  frame[5050 + 4] = 1;                  // wheel up, device 4
  frame[5060] = 1;                      // wheel down, device 0
  PutInt32(frame, 5070, 1234);          // cursor x
  PutInt32(frame, 5074, -5);            // cursor y
  PutInt32(frame, 5078, 640);           // window mouse x
  PutInt32(frame, 5082, 480);           // window mouse y

  InputState state = {};
  ASSERT_TRUE(IO_DecodeFrame(frame, state));
  EXPECT_EQ(state.lastChar, 'z');
  EXPECT_EQ(state.keyboardString[0], 'o');
  EXPECT_EQ(state.keyboardString[1], 'k');
  EXPECT_EQ(state.keyboardString[2], 0);
  EXPECT_EQ(state.lastKey, 66);
  EXPECT_EQ(state.keyboardKey, 65);
  EXPECT_EQ(state.keyDown[65], 1);
  EXPECT_EQ(state.keyReleased[66], 1);
  EXPECT_EQ(state.keyPressed[65], 1);
  EXPECT_EQ(state.mouseLastButton[2], 3);
  EXPECT_EQ(state.mouseButton[0], 1);
  EXPECT_EQ(state.mouseDown[3], 1);
  EXPECT_EQ(state.mouseReleased[2], 1);
  EXPECT_EQ(state.mousePressed[28], 1);
  EXPECT_EQ(state.wheelUp[4], 1);
  EXPECT_EQ(state.wheelDown[0], 1);
  EXPECT_EQ(state.cursorX, 1234);
  EXPECT_EQ(state.cursorY, -5);
  EXPECT_EQ(state.windowMouseX, 640);
  EXPECT_EQ(state.windowMouseY, 480);

  uint8_t encoded[INPUT_RECORD_FRAME_SIZE];
  IO_EncodeFrame(state, encoded);
  EXPECT_EQ(std::memcmp(encoded, frame, sizeof(frame)), 0);
}

TEST_F(InputTest, DamagedFramesAreRefused) {
  struct Damage {
    const char* what;
    size_t offset;
    int32_t value;
    bool word;
  };
  const Damage damages[] = {
      {"flag other than 0 or 1", 4112 + 10, 7, false},
      {"keyboard_key above 255", 4108, 300, true},
      {"negative last key", 4104, -2, true},
      {"mouse button 9", 4920 + 8, 9, true},
      {"character beyond Unicode", 4, 0x7FFFFFFF, true},
  };
  for (const Damage& d : damages) {
    uint8_t frame[INPUT_RECORD_FRAME_SIZE] = {};
    if (d.word) PutInt32(frame, d.offset, d.value);
    else frame[d.offset] = uint8_t(d.value);
    InputState state = {};
    state.keyboardKey = 42;
    EXPECT_FALSE(IO_DecodeFrame(frame, state)) << d.what;
    EXPECT_EQ(state.keyboardKey, 42) << d.what << ": the state is left as it was";
  }
  // A text that fills all 1,025 units has no terminator.
  uint8_t frame[INPUT_RECORD_FRAME_SIZE] = {};
  for (int i = 0; i <= INPUT_KEYBOARD_STRING_LIMIT; ++i) PutInt32(frame, 4 + 4 * size_t(i), 'a');
  InputState state = {};
  EXPECT_FALSE(IO_DecodeFrame(frame, state));
}

// Runs `steps` steps with a key pressed on the second and a click on the
// third; answers each step's key and mouse state.
std::vector<std::string> RunScriptedSteps(int steps) {
  std::vector<std::string> log;
  for (int i = 0; i < steps; ++i) {
    if (i == 1) IO_OnKeyDown(kA, false);
    if (i == 2) {
      IO_OnKeyUp(kA);
      IO_OnMouseMove(5, 6);
      IO_OnMouseDown(1, 5, 6);
      IO_OnChar('w');
    }
    IO_StartStep();
    log.push_back(std::to_string(IO_KeyDown(kA)) + std::to_string(IO_KeyPressed(kA)) +
                  std::to_string(IO_KeyReleased(kA)) + " key " + std::to_string(IO_GetKey()) + " mouse " +
                  std::to_string(IO_MouseButtonDown(1, 0)) + std::to_string(IO_MouseButtonPressed(1, 0)) + " at " +
                  std::to_string(GetDeviceRawX(0)) + "," + std::to_string(GetDeviceRawY(0)) + " text " +
                  IO_GetKeyboardString());
  }
  return log;
}

TEST_F(InputTest, PlaybackReplaysWhatWasRecorded) {
  const std::string file = TempFile("input-record.bin");
  Settings.record = true;
  Settings.recordPlaybackFile = file;
  IO_Init();
  const std::vector<std::string> recorded = RunScriptedSteps(5);
  IO_Shutdown();
  EXPECT_EQ(std::filesystem::file_size(file), 5u * INPUT_RECORD_FRAME_SIZE);

  Settings.record = false;
  Settings.playback = true;
  IO_Init();
  std::vector<std::string> played;
  for (int i = 0; i < 5; ++i) {
    // Live messages are ignored while playing back.
    IO_OnKeyDown(kB, false);
    IO_StartStep();
    EXPECT_FALSE(IO_KeyDown(kB));
    played.push_back(std::to_string(IO_KeyDown(kA)) + std::to_string(IO_KeyPressed(kA)) +
                     std::to_string(IO_KeyReleased(kA)) + " key " + std::to_string(IO_GetKey()) + " mouse " +
                     std::to_string(IO_MouseButtonDown(1, 0)) + std::to_string(IO_MouseButtonPressed(1, 0)) +
                     " at " + std::to_string(GetDeviceRawX(0)) + "," + std::to_string(GetDeviceRawY(0)) +
                     " text " + IO_GetKeyboardString());
  }
  EXPECT_EQ(played, recorded);
  std::filesystem::remove(file);
}

TEST_F(InputTest, ShortOrDamagedPlaybackEndsCleanly) {
  const std::string file = TempFile("input-cut.bin");
  Settings.record = true;
  Settings.recordPlaybackFile = file;
  IO_Init();
  RunScriptedSteps(3);
  IO_Shutdown();
  // Cut inside the third step, damage the second's keyboard_key.
  std::filesystem::resize_file(file, 2 * INPUT_RECORD_FRAME_SIZE + 100);
  {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(INPUT_RECORD_FRAME_SIZE + 4108);
    const char big[4] = {0x00, 0x10, 0x00, 0x00};
    bytes.write(big, 4);
  }
  Settings.record = false;
  Settings.playback = true;
  IO_Init();
  IO_StartStep();  // step 1 as recorded: nothing held
  EXPECT_FALSE(IO_KeyDown(kA));
  Input.keyDown[kB] = 1;  // what the previous step left
  IO_StartStep();         // damaged: playback ends, the state stays
  EXPECT_TRUE(IO_KeyDown(kB));
  IO_StartStep();  // nothing more is read, and the live state is never taken
  IO_OnKeyDown(kA, false);
  IO_StartStep();
  EXPECT_FALSE(IO_KeyDown(kA));
  EXPECT_TRUE(IO_KeyDown(kB));
  std::filesystem::remove(file);
}

TEST_F(InputTest, DeviceRoomPositionIsTheWindowPositionWithoutARoom) {
  IO_SetDevicePosition(3, 70, 80);
  EXPECT_EQ(IO_DeviceMouseRoomX(3), 70.0f);
  EXPECT_EQ(IO_DeviceMouseRoomY(3), 80.0f);
  EXPECT_EQ(IO_DeviceMouseRoomX(10), 0.0f);
  EXPECT_EQ(GetDeviceRawX(-1), 0);
}

}  // namespace
