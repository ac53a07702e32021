// The options record, the reader of the "OPTN" chunk in its two layouts and
// the "Windows" section of "options.ini".
#include "runtime/Option/Options.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Code/Constants.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/IniFile.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/Run/GameHeader.h"

GameOptionsRecord GameOptions;

namespace {

constexpr int32_t kCurrentLayoutVersion = 2;
constexpr uint32_t kCurrentFixedSize = 64;
constexpr uint32_t kOlderFixedSize = 144;
constexpr uint32_t kConstantPairSize = 8;
constexpr int32_t kFormatWithFlag23 = 5;

// Flags that the reset sets, and those it leaves alone.
constexpr uint32_t kFlagsSetByReset = (0x1Fu << 10) | (1u << 16) | (1u << 18);
constexpr uint32_t kFlagsNotReset = (1u << 23) | (1u << 24) | (1u << 25);

// Flag bits of the current layout that only fill the stored flags.
constexpr uint32_t kStoredFlagBits = (1u << 1) | (1u << 3) | (1u << 5) | (1u << 6) | (1u << 8) |
                                     (0x1Fu << 10) | (1u << 16) | (1u << 17) | (1u << 18) |
                                     (1u << 20) | (1u << 22) | (1u << 23) | (1u << 24) |
                                     (1u << 25);

// The older layout: flag words by offset and the stored flag each fills.
struct OlderFlagWord {
  uint32_t offset;
  uint32_t bit;
};
constexpr OlderFlagWord kOlderStoredFlags[] = {
    {4, 1},   {12, 3},  {24, 5},  {28, 6},  {52, 8},  {64, 10},  {68, 11},
    {72, 12}, {76, 13}, {80, 14}, {92, 16}, {108, 17}, {116, 18}, {124, 20}, {132, 22},
};

int32_t ClampToInt32(long long value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}

// A signed decimal from the leading digits; 0 when there are none.
int32_t LeadingInteger(const char* text) {
  return text != nullptr ? ClampToInt32(std::strtoll(text, nullptr, 10)) : 0;
}

// An unsigned number whose base follows its prefix ("0x", a leading "0", or
// decimal), cut to 32 bits.
uint32_t PrefixedUnsigned(const char* text) {
  return text != nullptr ? uint32_t(std::strtoull(text, nullptr, 0)) : 0;
}

bool Bit(uint64_t flags, uint32_t bit) { return ((flags >> bit) & 1) != 0; }

void SetStoredFlag(uint32_t bit, bool on) {
  if (on) {
    GameOptions.storedFlags |= 1u << bit;
  } else {
    GameOptions.storedFlags &= ~(1u << bit);
  }
}

// The constant pairs: two special names set the sleep margin and the draw
// colour; the others become the game's declared constants, in order.
bool ReadConstants(const DataView& payload, uint64_t at, uint32_t count, const DataView& image) {
  if (!payload.Holds(at, uint64_t(count) * kConstantPairSize)) return false;
  std::vector<ConstantDeclaration> declarations;
  for (uint32_t i = 0; i < count; ++i, at += kConstantPairSize) {
    uint32_t nameOffset = 0, valueOffset = 0;
    payload.ReadU32(at, nameOffset);
    payload.ReadU32(at + 4, valueOffset);
    const char* name = nullptr;
    const char* value = nullptr;
    if (!ImageText(image, nameOffset, name) || !ImageText(image, valueOffset, value)) return false;
    const std::string nameText = name != nullptr ? name : "";
    if (nameText == "@@SleepMargin") {
      SleepMargin = LeadingInteger(value);
      continue;
    }
    if (nameText == "@@DrawColour") {
      GameOptions.initialDrawColour = PrefixedUnsigned(value);
      SetCurrentDrawColour(GameOptions.initialDrawColour);
      continue;
    }
    if (nameText == "VersionMajor") GameOptions.gameVersionMajor = LeadingInteger(value);
    if (nameText == "VersionMinor") GameOptions.gameVersionMinor = LeadingInteger(value);
    declarations.push_back({nameText, value != nullptr ? value : ""});
  }
  SetConstantDeclarations(std::move(declarations));
  return true;
}

// Everything is checked before anything changes: the fixed fields, the
// stored text, the constant pairs and each of their texts.
bool LayoutInside(const DataView& payload, const DataView& image, uint32_t fixedSize,
                  uint32_t countOffset, uint32_t textOffsetAt) {
  uint32_t count = 0, textOffset = 0;
  const char* text = nullptr;
  if (!payload.Holds(0, fixedSize) || !payload.ReadU32(countOffset, count) ||
      !payload.Holds(fixedSize, uint64_t(count) * kConstantPairSize) ||
      !payload.ReadU32(textOffsetAt, textOffset) || !ImageText(image, textOffset, text)) {
    return false;
  }
  for (uint64_t at = fixedSize; at < fixedSize + uint64_t(count) * kConstantPairSize; at += 4) {
    payload.ReadU32(at, textOffset);
    if (!ImageText(image, textOffset, text)) return false;
  }
  return true;
}

bool CurrentLayoutInside(const DataView& payload, const DataView& image) {
  return LayoutInside(payload, image, kCurrentFixedSize, 60, 52);
}

bool OlderLayoutInside(const DataView& payload, const DataView& image) {
  return LayoutInside(payload, image, kOlderFixedSize, 140, 104);
}

void ReadStoredText(const DataView& payload, uint32_t offset, const DataView& image) {
  uint32_t textOffset = 0;
  const char* text = nullptr;
  payload.ReadU32(offset, textOffset);
  ImageText(image, textOffset, text);
  GameOptions.storedText = text != nullptr ? text : "";
}

void ReadCurrentFlags(uint64_t flags) {
  GameOptions.fullScreen = Bit(flags, OPTION_BIT_FULLSCREEN) && !Settings.windowed;
  GameOptions.useAudioEngine = Bit(flags, OPTION_BIT_AUDIO_ENGINE);
  GameOptions.showCursor = Bit(flags, OPTION_BIT_SHOW_CURSOR);
  GameOptions.changeResolution = Bit(flags, OPTION_BIT_CHANGE_RESOLUTION);
  GameOptions.fullScreenKey = Bit(flags, OPTION_BIT_FULLSCREEN_KEY);
  GameOptions.keepFocus = Bit(flags, OPTION_BIT_KEEP_FOCUS);
  EveryErrorAborts = Bit(flags, OPTION_BIT_ABORT_ON_ERROR);
  CollisionOptions.treeInUse = Bit(flags, OPTION_BIT_FAST_COLLISION) || NewDataFormat;
  CollisionOptions.secondOption = Bit(flags, OPTION_BIT_COLLISION_COMPATIBILITY) || NewDataFormat;
  SetSandboxDisabled(Bit(flags, OPTION_BIT_SANDBOX_DISABLED));
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if ((kStoredFlagBits & (1u << bit)) == 0) continue;
    if (bit == OPTION_BIT_FORMAT5_FLAG && GameHeader.formatVersion < kFormatWithFlag23) continue;
    SetStoredFlag(bit, Bit(flags, bit));
  }
}

OptionChunkResult ReadCurrentLayout(const DataView& payload, const DataView& image) {
  int32_t version = 0;
  if (!payload.ReadI32(4, version)) return OptionChunkResult::Damaged;
  if (version != kCurrentLayoutVersion) return OptionChunkResult::OtherVersion;
  if (!CurrentLayoutInside(payload, image)) return OptionChunkResult::Damaged;

  uint32_t low = 0, high = 0, colour = 0, count = 0, alpha = 0;
  payload.ReadU32(8, low);
  payload.ReadU32(12, high);
  ReadCurrentFlags(uint64_t(high) << 32 | low);
  payload.ReadI32(16, GameOptions.scale);
  payload.ReadU32(20, colour);
  GameOptions.windowColour = colour;
  payload.ReadI32(24, GameOptions.colourDepthCode);
  payload.ReadI32(28, GameOptions.resolutionCode);
  payload.ReadI32(32, GameOptions.frequencyCode);
  payload.ReadI32(36, GameOptions.storedInteger1);
  payload.ReadI32(40, GameOptions.storedInteger2);
  ReadStoredText(payload, 52, image);
  payload.ReadU32(56, alpha);
  GameOptions.loadImageAlpha = alpha != 0 ? 1 : 0;
  payload.ReadU32(60, count);
  Window_SetColour(GameOptions.windowColour);
  return ReadConstants(payload, kCurrentFixedSize, count, image) ? OptionChunkResult::Loaded
                                                                 : OptionChunkResult::Damaged;
}

bool WordFlag(const DataView& payload, uint32_t offset) {
  uint32_t word = 0;
  payload.ReadU32(offset, word);
  return word != 0;
}

OptionChunkResult ReadOlderLayout(const DataView& payload, const DataView& image) {
  if (!OlderLayoutInside(payload, image)) return OptionChunkResult::Damaged;
  uint32_t colour = 0, count = 0;
  GameOptions.fullScreen = WordFlag(payload, 0) && !Settings.windowed;
  GameOptions.useAudioEngine = WordFlag(payload, 8);
  GameOptions.showCursor = WordFlag(payload, 16);
  payload.ReadI32(20, GameOptions.scale);
  payload.ReadU32(32, colour);
  GameOptions.windowColour = colour;
  GameOptions.changeResolution = WordFlag(payload, 36);
  payload.ReadI32(40, GameOptions.colourDepthCode);
  payload.ReadI32(44, GameOptions.resolutionCode);
  payload.ReadI32(48, GameOptions.frequencyCode);
  payload.ReadI32(56, GameOptions.storedInteger1);
  GameOptions.fullScreenKey = WordFlag(payload, 60);
  payload.ReadI32(84, GameOptions.storedInteger2);
  GameOptions.keepFocus = WordFlag(payload, 88);
  ReadStoredText(payload, 104, image);
  GameOptions.loadImageAlpha = WordFlag(payload, 112) ? 1 : 0;
  EveryErrorAborts = WordFlag(payload, 128);
  for (const OlderFlagWord& flag : kOlderStoredFlags) {
    SetStoredFlag(flag.bit, WordFlag(payload, flag.offset));
  }
  if (GameHeader.formatVersion >= kFormatWithFlag23) {
    SetStoredFlag(OPTION_BIT_FORMAT5_FLAG, WordFlag(payload, 136));
  }
  SetStoredFlag(24, false);
  SetStoredFlag(25, false);
  payload.ReadU32(140, count);
  Window_SetColour(GameOptions.windowColour);
  return ReadConstants(payload, kOlderFixedSize, count, image) ? OptionChunkResult::Loaded
                                                               : OptionChunkResult::Damaged;
}

// A signed decimal value of the "Windows" section, or null when absent.
bool ReadIniInteger(IniFile* ini, const char* key, int32_t& value) {
  const IniEntry* entry = IniFile_FindKey(ini, "Windows", key);
  if (entry == nullptr) return false;
  value = LeadingInteger(entry->value.c_str());
  return true;
}

}  // namespace

void Option_Reset() {
  const GameOptionsRecord kept = GameOptions;
  GameOptions = GameOptionsRecord();
  GameOptions.useAudioEngine = kept.useAudioEngine;
  GameOptions.gameVersionMajor = kept.gameVersionMajor;
  GameOptions.gameVersionMinor = kept.gameVersionMinor;
  GameOptions.initialDrawColour = kept.initialDrawColour;
  GameOptions.storedText = kept.storedText;
  GameOptions.vertexBufferMethod = kept.vertexBufferMethod;
  GameOptions.storedFlags = kFlagsSetByReset | (kept.storedFlags & kFlagsNotReset);
  EveryErrorAborts = false;
  DisplayErrors = true;
  SetConstantDeclarations({});
}

OptionChunkResult Option_LoadChunk(const Chunk& chunk, const DataView& image) {
  int32_t marker = 0;
  OptionChunkResult result = OptionChunkResult::Damaged;
  if (chunk.payload.ReadI32(0, marker)) {
    result = marker < 0 ? ReadCurrentLayout(chunk.payload, image)
                        : ReadOlderLayout(chunk.payload, image);
  }
  if (result == OptionChunkResult::Damaged) {
    ReportDamagedChunk(chunk, "the options record or one of its texts lies outside the file");
  }
  return result;
}

void Option_ReadIniFile(IniFile* ini) {
  if (ini == nullptr) return;
  int32_t value = 0;
  if (!Settings.sleepMarginSet && ReadIniInteger(ini, "SleepMargin", value)) {
    SleepMargin = value > 0 ? value : 0;
  }
  if (!Settings.vertexBufferMethodGiven && ReadIniInteger(ini, "VertexBufferMethod", value) &&
      value >= 0 && value <= 2) {
    GameOptions.vertexBufferMethod = VertexBufferMethod(value);
  }
  if (!Settings.alternateSync && ReadIniInteger(ini, "AlternateSyncMethod", value) && value != 0) {
    Settings.alternateSync = true;
  }
}

DisplayModeRequest RequestedDisplayMode() {
  static constexpr int32_t kDepths[] = {16, 32};
  static constexpr int32_t kWidths[] = {320, 640, 800, 1024, 1280, 1600};
  static constexpr int32_t kHeights[] = {240, 480, 600, 768, 1024, 1200};
  static constexpr int32_t kFrequencies[] = {60, 70, 85, 100, 120};
  auto pick = [](const int32_t* values, int32_t count, int32_t code) {
    return code >= 1 && code <= count ? values[code - 1] : -1;
  };
  const int32_t resolution = GameOptions.resolutionCode;
  return {pick(kWidths, 6, resolution), pick(kHeights, 6, resolution),
          pick(kFrequencies, 5, GameOptions.frequencyCode),
          pick(kDepths, 2, GameOptions.colourDepthCode)};
}
