// A running audio engine on the offline device for the audio tests: sounds
// written by the data-file writer and handed to the chunk readers, the
// older sound layer started as the prepare sequence starts it, the
// asynchronous events it posts recorded, and every log line kept.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/ImageWriter.h"
#include "gamedata/tool/SoundChunkWriter.h"
#include "gamedata/tool/SoundSynth.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Option/Options.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Group.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"
#include "runtime/Sound/Sound_Main.h"
#include "runtime/Sound/Sound_Table.h"
#include "tests/unit/FileTestSupport.h"

namespace audiotest {

using datawriter::SoundDescription;
using Entry = std::optional<std::vector<uint8_t>>;

// One asynchronous event as a script would see async_load.
struct PostedEvent {
  int subtype;
  std::map<std::string, std::string> texts;
  std::map<std::string, double> numbers;
};

inline std::vector<PostedEvent>& PostedEvents() {
  static std::vector<PostedEvent> events;
  return events;
}

inline void RecordEvent(int subtype, int32_t map) {
  PostedEvent event{subtype, {}, {}};
  if (CDS_Map* ds = FindDsMap(map)) {
    for (const char* key : {"queue_id", "buffer_id", "queue_shutdown", "group_id", "channel_index", "data_len"}) {
      ScriptValue name = MakeUndefinedValue();
      AssignValueString(name, key);
      if (const MapEntry* entry = ds->Find(name)) event.numbers[key] = entry->value.real;
      FreeValue(name);
    }
    for (const char* key : {"type", "event_type", "status", "name"}) {
      ScriptValue name = MakeUndefinedValue();
      AssignValueString(name, key);
      if (const MapEntry* entry = ds->Find(name)) event.texts[key] = GetValueString(entry->value);
      FreeValue(name);
    }
  }
  PostedEvents().push_back(event);
}

// A WAVE entry of a constant 16-bit mono signal.
inline std::vector<uint8_t> ConstantWave(int16_t value, int32_t frames, int32_t rate = 48000) {
  return datawriter::WaveImage(std::vector<int16_t>(size_t(frames), value), 1, rate);
}

inline SoundDescription Sound(const std::string& name, uint32_t entry, int32_t kind = datawriter::SOUND_UNCOMPRESSED,
                              uint32_t group = 0) {
  SoundDescription sound;
  sound.name = name;
  sound.kind = kind;
  sound.audioEntry = entry;
  sound.group = group;
  sound.fileName = name + ".ogg";
  return sound;
}

class AudioTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    savedDebug_ = DebugConsole;
    DebugConsole = &console_;
    alcUseOfflineDevice(true, AL_FORMAT_STEREO_FLOAT32, 48000);
    Settings.noAudio = false;
    GameOptions.useAudioEngine = true;
    PostedEvents().clear();
    SetAsyncEventObserver(RecordEvent);
  }

  void TearDown() override {
    SoundPlayer_Quit();
    Audio_ResetEngine();
    SoundPlayer_Reset();
    Sound_Clear();
    DestroyGroups();
    DropAsyncRequests();
    SetAsyncEventObserver(nullptr);
    alcUseOfflineDevice(false);
    GameOptions.useAudioEngine = false;
    Settings.noAudio = false;
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  // Writes the sound chunks, hands them to the loader's readers in file
  // order and runs the sound preparation of the prepare sequence.
  void Start(const std::vector<std::optional<SoundDescription>>& sounds, const std::vector<Entry>& entries,
             const std::vector<std::string>& groups = {}) {
    datawriter::ImageWriter writer;
    writer.BeginChunk("SOND");
    datawriter::WriteSoundChunkContent(writer, sounds);
    writer.EndChunk();
    if (!groups.empty()) {
      writer.BeginChunk("AGRP");
      datawriter::WriteAudioGroupChunkContent(writer, groups);
      writer.EndChunk();
    }
    writer.BeginChunk("AUDO");
    datawriter::WriteAudioChunkContent(writer, entries);
    writer.EndChunk();
    writer.WriteStringChunk();
    image_ = writer.Finish();
    ASSERT_TRUE(ReadChunks(image_));
    Sound_Create();
    ASSERT_TRUE(Sound_PrepareAll());
    Audio_PrepareSounds();
  }

  // The loader's walk over a written image: every sound chunk to its reader.
  static bool ReadChunks(std::vector<uint8_t>& bytes) {
    const DataView image(bytes.data(), uint32_t(bytes.size()));
    for (uint32_t at = 8; at + 8 <= image.Size();) {
      uint32_t tag = 0, length = 0;
      image.ReadU32(at, tag);
      image.ReadU32(at + 4, length);
      Chunk chunk{tag, at + 8, DataView()};
      if (!image.Sub(at + 8, length, chunk.payload)) return false;
      bool ok = true;
      if (tag == CHUNK_SOND) ok = Sound_LoadChunk(chunk, image);
      if (tag == CHUNK_AUDO) ok = Audio_LoadChunk(chunk, image);
      if (tag == CHUNK_AGRP) ok = AudioGroup_LoadChunk(chunk, image);
      if (!ok) return false;
      at += 8 + length;
    }
    return true;
  }

  // One step of the game: the sound layer's tick, then the asynchronous pass.
  void Step(int64_t microseconds = 16667) {
    AudioClock_Advance(microseconds);
    SoundPlayer_Tick();
    ProcessAsyncEvents();
  }

  std::vector<float> Render(int32_t frames) {
    std::vector<float> out(size_t(frames) * 2);
    alcOfflineRender(out.data(), frames);
    return out;
  }

  float SourceGain(int32_t voiceId) {
    float gain = -1;
    alGetSourcef(VoiceSource(Audio_FindVoice(voiceId)), AL_GAIN, &gain);
    return gain;
  }

  std::vector<uint8_t> image_;
  tagIConsole* savedDebug_ = nullptr;
};

}  // namespace audiotest
