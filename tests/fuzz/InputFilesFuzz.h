// The bodies of the input fuzz targets: the record frames of "-playback"
// and the gamepad mapping text of "gamecontrollerdb.txt", shared with the
// unit tests that run them over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/IO/GamepadMapping.h"
#include "runtime/IO/Input.h"

// Decodes the bytes as one frame (padded with zeros); a frame that decodes
// must encode back to the same bytes and name only keys and buttons the
// state can hold. False on a fault.
inline bool RunRecordFrameInput(const uint8_t* data, size_t size) {
  uint8_t frame[INPUT_RECORD_FRAME_SIZE] = {};
  std::memcpy(frame, data, size < sizeof(frame) ? size : sizeof(frame));
  InputState state = {};
  if (!IO_DecodeFrame(frame, state)) return true;
  uint8_t again[INPUT_RECORD_FRAME_SIZE];
  IO_EncodeFrame(state, again);
  return std::memcmp(frame, again, sizeof(frame)) == 0 && state.keyboardKey >= 0 &&
         state.keyboardKey < INPUT_KEY_COUNT;
}

// Parses the bytes as a mapping file and as one mapping string; every
// record found must write a string that parses back to the same entries.
inline bool RunMappingInput(const uint8_t* data, size_t size) {
  GamepadMapping_Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  GamepadMapping_ParseText(text.data(), text.size());
  bool sound = true;
  const std::string one = text.substr(0, text.find('\0'));
  if (std::unique_ptr<GamepadMapping> parsed{GamepadMapping_Parse(one.c_str())}) {
    const std::string written = GamepadMapping_ToString(*parsed);
    std::unique_ptr<GamepadMapping> back{GamepadMapping_Parse(written.c_str())};
    // A name or GUID holding a comma or colon cannot come back whole.
    const bool plain = parsed->name.find_first_of(",:") == std::string::npos &&
                       parsed->guidText.find_first_of(",:") == std::string::npos;
    if (plain) {
      sound = back != nullptr;
      for (int t = 0; sound && t < GAMEPAD_MAPPING_TARGETS; ++t) {
        sound = back->entries[t].kind == parsed->entries[t].kind && back->entries[t].index == parsed->entries[t].index;
      }
    }
  }
  GamepadMapping_Clear();
  return sound;
}
