// The game options: the switches of the game data file's "OPTN" chunk, the
// game's declared constants and the "Windows" section of the runtime's
// "options.ini". The loader resets them at the start of every full pass and
// hands the chunk to Option_LoadChunk; other modules read the settings at
// their own time.
//
// Settings that already have a home elsewhere are written there and not
// kept twice: the error switches (EveryErrorAborts, DisplayErrors) and the
// sleep margin (SleepMargin) in RunnerGlobals.h, the collision switches in
// CollisionOptions, the sandbox switch in the sandbox, the constants in the
// constant table's declarations.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Run/GameData.h"

struct IniFile;

// Bits of the options chunk's 64-bit flag word (current layout).
enum : uint32_t {
  OPTION_BIT_FULLSCREEN = 0,
  OPTION_BIT_AUDIO_ENGINE = 2,
  OPTION_BIT_SHOW_CURSOR = 4,
  OPTION_BIT_CHANGE_RESOLUTION = 7,
  OPTION_BIT_FULLSCREEN_KEY = 9,
  OPTION_BIT_KEEP_FOCUS = 15,
  OPTION_BIT_NOT_READ = 19,
  OPTION_BIT_ABORT_ON_ERROR = 21,
  OPTION_BIT_FORMAT5_FLAG = 23,  // read only for header format 5 or later
  OPTION_BIT_FAST_COLLISION = 26,
  OPTION_BIT_COLLISION_COMPATIBILITY = 27,
  OPTION_BIT_SANDBOX_DISABLED = 28,
};

// The vertex-buffer method of "options.ini" (stored; the batch does not
// consult it).
enum class VertexBufferMethod : int32_t { Single = 0, Several = 1, None = 2 };

struct GameOptionsRecord {
  bool fullScreen = false;  // stored; the window follows the header's flag
  bool showCursor = true;
  uint32_t windowColour = 0xFFFFFF;
  bool changeResolution = false;
  int32_t colourDepthCode = 0;
  int32_t resolutionCode = 0;
  int32_t frequencyCode = 0;
  bool fullScreenKey = true;  // Alt+Enter toggles full screen
  bool keepFocus = false;     // the step does only input while the window is inactive

  // Not reset: kept from process start or an earlier load.
  bool useAudioEngine = false;
  int32_t gameVersionMajor = 0;
  int32_t gameVersionMinor = 0;
  uint32_t initialDrawColour = 0xFFFFFFFF;  // copied into the draw colour at run start

  // Stored and read by nothing.
  int32_t scale = 100;
  int32_t loadImageAlpha = 255;
  int32_t storedInteger1 = 0;
  int32_t storedInteger2 = 0;
  std::string storedText;   // not reset
  uint32_t storedFlags = 0; // the chunk's other flag bits (bit n of the word is flag n)
  VertexBufferMethod vertexBufferMethod = VertexBufferMethod::Single;
};
extern GameOptionsRecord GameOptions;

// The defaults of a new load; the declared constants become empty and the
// error dialog is enabled again (after a "-noerrors" of the command line).
void Option_Reset();

enum class OptionChunkResult {
  Loaded,
  OtherVersion,  // a current-layout record of a version other than 2: nothing changed
  Damaged,       // the record or a text lies outside the file: nothing changed
};
// Reads one "OPTN" payload. Texts are offsets into the image.
OptionChunkResult Option_LoadChunk(const Chunk& chunk, const DataView& image);

// Reads the "Windows" section of the parsed "options.ini".
void Option_ReadIniFile(IniFile* ini);

// The display mode that the "Init Graphics" stage asks for when
// changeResolution is set; -1 leaves a value unchanged.
struct DisplayModeRequest {
  int32_t width;
  int32_t height;
  int32_t frequency;
  int32_t colourDepth;
};
DisplayModeRequest RequestedDisplayMode();
