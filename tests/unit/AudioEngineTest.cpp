// The audio engine on the offline device: ids and voices, stealing, stops,
// levels and fades, emitters and falloff, buffer sounds and queues, the
// built-ins' answers with the engine off or without audio.
#include <cmath>

#include "runtime/Buffer/Buffer.h"
#include "tests/unit/AudioTestSupport.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "runtime/Function/Function_Audio.h"

namespace audiotest {
namespace {

constexpr float kSqrtHalf = 0.70710678f;

class AudioEngineTest : public AudioTest {
 protected:
  // Two WAVE sounds ("tone" at half scale, "quiet") and a compressed one.
  void StartTwoSounds() {
    Start({Sound("tone", 0), Sound("quiet", 1)}, {ConstantWave(16384, 48000), ConstantWave(1000, 48000)});
  }
  static void EnsureAudioBuiltins() {
    int index = -1;
    if (!FindFunctionIndex("audio_play_sound", &index)) RegisterSoundFunctions();
  }
};

TEST_F(AudioEngineTest, VoiceIdsStartAbove400000AndAStopEndsThePlayAtOnce) {
  StartTwoSounds();
  const int32_t first = Audio_PlaySound(0, 1.0f, 0);
  EXPECT_EQ(first, 400001);
  EXPECT_EQ(Audio_PlaySound(1, 1.0f, 0), 400002);
  EXPECT_TRUE(Audio_IsPlaying(first));
  EXPECT_TRUE(Audio_IsPlaying(0));

  Audio_StopSound(first);
  EXPECT_FALSE(Audio_IsPlaying(first)) << "the stop is seen at once";
  CAudioVoice* voice = Audio.voices[0];
  const uint32_t source = VoiceSource(voice);
  int32_t state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING) << "the source runs on silently";
  Step();
  EXPECT_EQ(voice->stopCountdown, 2);
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING);
  Step();
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_STOPPED) << "stopped in the second update after the stop";
  EXPECT_EQ(voice->stopCountdown, 0);
  EXPECT_FALSE(voice->active);

  // Past the largest id the count starts again above the base, never
  // reaching the sound ids below it.
  Audio.nextVoiceId = INT32_MAX;
  EXPECT_EQ(Audio_PlaySound(0, 1.0f, 0), INT32_MAX);
  EXPECT_EQ(Audio_PlaySound(0, 1.0f, 0), 400001);
}

TEST_F(AudioEngineTest, WhenEveryVoiceIsBusyOnlyAHigherPriorityStealsTheEarliest) {
  StartTwoSounds();
  std::vector<int32_t> ids;
  for (int i = 0; i < 128; ++i) ids.push_back(Audio_PlaySound(i % 2, 5.0f, 1));
  EXPECT_EQ(Audio_PlaySound(0, 5.0f, 0), -1);
  const int32_t stolen = Audio_PlaySound(1, 6.0f, 0);
  EXPECT_GT(stolen, ids.back());
  EXPECT_FALSE(Audio_IsPlaying(ids[0])) << "the earliest voice of the lowest priority goes";
  EXPECT_TRUE(Audio_IsPlaying(ids[1]));
  EXPECT_EQ(Audio.voices[0]->voiceId, stolen);

  // A soft-stopping voice is the first candidate.
  Audio_StopSound(ids[5]);
  const int32_t next = Audio_PlaySound(0, 5.5f, 0);
  EXPECT_GT(next, 0);
  EXPECT_EQ(Audio.voices[5]->voiceId, next);
}

TEST_F(AudioEngineTest, ChannelCountsRoundUpByTheirRemainder) {
  StartTwoSounds();
  const struct {
    int32_t asked, set;
  } cases[] = {{1, 4}, {3, 6}, {5, 6}, {6, 8}, {7, 10}, {8, 8}};
  for (const auto& c : cases) {
    Audio_SetChannelCount(c.asked);
    EXPECT_EQ(Audio.channelCount, c.set) << c.asked;
    EXPECT_EQ(Audio.sources.size(), size_t(c.set));
  }
  console_.text.clear();
  Audio_SetChannelCount(8);
  EXPECT_EQ(console_.text, "") << "asking for the current count does nothing";
  EXPECT_EQ(Audio_PlaySound(0, 1, 0) > 0, true) << "sounds play on the new sources";
}

TEST_F(AudioEngineTest, ExistenceAndMissingSoundsAnswerByTheIdRanges) {
  StartTwoSounds();
  const int32_t buffer = CreateBuffer(1000, 1, 1);
  GetBufferByIndex(buffer)->usedSize = 1000;
  const int32_t bufferSound = Audio_CreateBufferSound(buffer, 1, 8000, 0, 0, 0);
  ASSERT_EQ(bufferSound, 100000);
  const struct {
    int32_t id;
    bool exists;
  } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {100000, false}, {250000, true}, {300001, true}};
  for (const auto& c : cases) EXPECT_EQ(Audio_Exists(c.id), c.exists) << c.id;

  EXPECT_EQ(Audio_PlaySound(150000, 1, 0), 0);
  EXPECT_TRUE(console_.Contains("Error: no sound exists for soundid 150000\n"));
  EXPECT_EQ(Audio_PlaySound(bufferSound, 1, 0), 400001) << "a buffer sound plays although it does not 'exist'";
  Audio_FreeBufferSound(bufferSound);
  Buffer_Free(buffer);
}

TEST_F(AudioEngineTest, PlayedSamplesCarryTheGainsOfSoundAndVoice) {
  StartTwoSounds();
  const int32_t voice = Audio_PlaySound(0, 1, 1);
  std::vector<float> out = Render(480);
  EXPECT_NEAR(out[0], 0.5f * kSqrtHalf, 1e-4f) << "a plain play is centred: both slots get G / sqrt 2";
  EXPECT_NEAR(out[1], out[0], 1e-6f);

  // A sound's gain reaches every voice of it.
  const int32_t second = Audio_PlaySound(0, 1, 1);
  Audio_SoundGain(0, 0.5f, 0);
  Render(480);
  EXPECT_FLOAT_EQ(SourceGain(voice), 0.5f);
  EXPECT_FLOAT_EQ(SourceGain(second), 0.5f);
  out = Render(480);
  EXPECT_NEAR(out[0], 2 * 0.25f * kSqrtHalf, 1e-4f);

  // The voice's own gain multiplies.
  Audio_SoundGain(voice, 0.5f, 0);
  Render(480);
  EXPECT_FLOAT_EQ(SourceGain(voice), 0.25f);
}

TEST_F(AudioEngineTest, FadesMoveLinearlyWithTheStepClockAndEndOnTarget) {
  StartTwoSounds();
  Audio_SoundGain(0, 0.0f, 1000);
  EXPECT_FLOAT_EQ(Audio_GetSoundGain(0), 1.0f) << "a fade starts at the next update";
  for (int i = 0; i < 5; ++i) Step(50000);
  EXPECT_NEAR(Audio_GetSoundGain(0), 0.75f, 1e-4f);
  for (int i = 0; i < 16; ++i) Step(50000);
  EXPECT_EQ(Audio_GetSoundGain(0), 0.0f) << "exactly the target once the end has passed";

  // A 1 ms fade set during a step completes on the next step.
  Audio_SoundGain(1, 0.25f, 1);
  Step();
  EXPECT_EQ(Audio_GetSoundGain(1), 0.25f);
}

TEST_F(AudioEngineTest, PitchIsLimitedAndEmittersMultiplyIt) {
  StartTwoSounds();
  Audio_SoundPitch(0, 0.0f);
  EXPECT_FLOAT_EQ(Audio_GetSoundPitch(0), 0.0039f);
  Audio_SoundPitch(0, 1000.0f);
  EXPECT_FLOAT_EQ(Audio_GetSoundPitch(0), 256.0f);

  Audio_SoundPitch(0, 1.0f);
  const int32_t emitter = Audio_CreateEmitter();
  Audio_EmitterPitch(emitter, 2.0f);
  const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 1);
  float pitch = 0;
  Audio_SoundPitch(0, 1.5f);
  alGetSourcef(VoiceSource(Audio_FindVoice(voice)), AL_PITCH, &pitch);
  EXPECT_FLOAT_EQ(pitch, 3.0f) << "sound pitch times emitter pitch";
  Audio_SoundPitch(voice, 1.5f);
  alGetSourcef(VoiceSource(Audio_FindVoice(voice)), AL_PITCH, &pitch);
  EXPECT_FLOAT_EQ(pitch, 1.5f) << "a voice's own pitch alone";
}

TEST_F(AudioEngineTest, EmittersReuseFreedSlotsAndGrowByEight) {
  StartTwoSounds();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Audio_CreateEmitter(), i);
  Audio_EmitterGain(3, 0.5f);
  Audio_FreeEmitter(3);
  EXPECT_FALSE(Audio_EmitterExists(3));
  EXPECT_EQ(Audio_CreateEmitter(), 3);
  const CAudioEmitter* reused = Audio_GetEmitter(3);
  EXPECT_EQ(reused->gain, 1.0f) << "a reused emitter starts from its defaults";
  EXPECT_EQ(reused->falloffReference, 100.0f);
  EXPECT_EQ(reused->falloffMaximum, 100000.0f);
  EXPECT_EQ(Audio_CreateEmitter(), 8);
  EXPECT_EQ(Audio_EmitterCount(), 9) << "records made so far, active or not";
  Audio_EmitterGain(8, -1.0f);
  EXPECT_EQ(Audio_GetEmitter(8)->gain, 1.0f) << "a negative gain is ignored";

  Audio_FreeEmitter(8);
  EXPECT_EQ(Audio_PlaySoundOn(8, 0, 0, 1), -1);
  EXPECT_TRUE(console_.Contains("Audio_PlaySound Attempting to play sound on inactive emitter 8\n"));
  EXPECT_EQ(Audio_PlaySoundOn(99, 0, 0, 1), -1);
}

TEST_F(AudioEngineTest, FalloffModelsReachPositionalPlays) {
  StartTwoSounds();
  // Before any model is chosen positional plays are not attenuated.
  const int32_t near = Audio_PlaySoundAt(0, 0, 0, -5000, 1, 10, 1, 0, 1);
  std::vector<float> out = Render(480);
  EXPECT_NEAR(out[0], 0.5f * kSqrtHalf, 1e-3f);
  Audio_StopSound(near);
  Step();
  Step();

  Audio_SetFalloffModel(9);
  EXPECT_TRUE(console_.Contains("Attempting to set audio falloff to unknown model\n"));
  const int32_t unknown = Audio_PlaySoundAt(0, 0, 0, 0, 1, 10, 1, 0, 1);
  EXPECT_TRUE(console_.Contains("Audio falloff is an unknown model\n"));
  int32_t model = 0;
  alGetSourcei(VoiceSource(Audio_FindVoice(unknown)), AL_DISTANCE_MODEL, &model);
  EXPECT_EQ(model, -1);

  Audio_SetFalloffModel(2);
  const int32_t far = Audio_PlaySoundAt(1, 0, 0, 4, 1, 10, 1, 0, 1);
  alGetSourcei(VoiceSource(Audio_FindVoice(far)), AL_DISTANCE_MODEL, &model);
  EXPECT_EQ(model, AL_INVERSE_DISTANCE_CLAMPED);
}

TEST_F(AudioEngineTest, BufferSoundsTakeTheirLengthFromTheBytesAndHoldTheBuffer) {
  StartTwoSounds();
  const int32_t buffer = CreateBuffer(88200, 1, 1);
  GetBufferByIndex(buffer)->usedSize = 88200;
  const struct {
    int32_t type, rate, offset, length, channels;
    float seconds;
  } cases[] = {
      {4, 44100, 0, 0, 0, 1.0f},           // 16-bit mono
      {4, 44100, 0, 0, 1, 0.5f},           // 16-bit stereo
      {1, 96000, 0, 48000, 0, 1.0f},       // the rate is held to 48000
      {1, 500, 87700, 0, 0, 500 / 1000.0f},  // offset + length 0: the rest; rate raised to 1000
  };
  for (const auto& c : cases) {
    const int32_t id = Audio_CreateBufferSound(buffer, c.type, c.rate, c.offset, c.length, c.channels);
    ASSERT_GE(id, 100000);
    EXPECT_NEAR(Audio_SoundLength(id), c.seconds, 1e-5f) << c.rate << " " << c.channels;
  }
  EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 44100, 100, 88200, 0), -1);
  EXPECT_TRUE(console_.Contains("not enough data in buffer to create sound with offset 100 length 88200"));

  // Deleting the buffer while a voice reads it keeps the bytes alive until
  // the last buffer sound lets go.
  const int32_t voice = Audio_PlaySound(100000, 1, 1);
  Buffer_Free(buffer);
  EXPECT_NE(GetBufferByIndex(buffer), nullptr);
  Render(4800);
  EXPECT_TRUE(Audio_IsPlaying(voice));
  for (int32_t id = 100000; id < 100004; ++id) EXPECT_EQ(Audio_FreeBufferSound(id), 1);
  EXPECT_EQ(GetBufferByIndex(buffer), nullptr) << "gone with its last holder";
  EXPECT_EQ(Audio_FreeBufferSound(100000), 0);
}

TEST_F(AudioEngineTest, APlayQueueReportsEachFinishedBufferAndTheRestWhenFreed) {
  StartTwoSounds();
  const int32_t queue = Audio_CreatePlayQueue(4, 48000, 0);
  ASSERT_EQ(queue, 200000);
  std::vector<int32_t> buffers;
  for (int i = 0; i < 5; ++i) {
    buffers.push_back(CreateBuffer(960, 1, 1));
    GetBufferByIndex(buffers.back())->usedSize = 960;  // 480 frames each
    EXPECT_GT(Audio_QueueBufferSound(queue, buffers.back(), 0, 0), 400000);
  }
  EXPECT_GT(Audio_PlaySound(queue, 1, 0), 0);
  EXPECT_EQ(Audio_PlaySound(queue, 1, 0), -1) << "a queue that plays already";
  Render(1500);  // three of the five buffers played out
  Step();
  std::vector<PostedEvent> events = PostedEvents();
  ASSERT_EQ(events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].subtype, 74);
    EXPECT_EQ(events[i].numbers["queue_id"], queue);
    EXPECT_EQ(events[i].numbers["buffer_id"], buffers[i]);
    EXPECT_EQ(events[i].numbers["queue_shutdown"], 0);
  }
  PostedEvents().clear();
  EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
  ProcessAsyncEvents();
  ASSERT_EQ(PostedEvents().size(), 2u);
  EXPECT_EQ(PostedEvents()[0].numbers["queue_shutdown"], 1);
  EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
  for (int32_t buffer : buffers) Buffer_Free(buffer);
}

TEST_F(AudioEngineTest, TrackPositionsAndLengthsOfWaveSounds) {
  StartTwoSounds();
  EXPECT_FLOAT_EQ(Audio_SoundLength(0), 1.0f);
  Audio_SetTrackPos(0, 2.0f);
  EXPECT_EQ(Audio_GetTrackPos(0), 0.0f) << "past the length: the start offset stays";
  Audio_SetTrackPos(0, 0.25f);
  EXPECT_EQ(Audio_GetTrackPos(0), 0.25f);
  const int32_t voice = Audio_PlaySound(0, 1, 0);
  Render(4800);
  EXPECT_NEAR(Audio_GetTrackPos(voice), 0.35f, 1e-4f) << "new voices start at the offset";
  Audio_SetTrackPos(200000, 1.0f);
  EXPECT_TRUE(console_.Contains("Error: audio_sound_set_track_position not supported on sound queues.\n"));
}

TEST_F(AudioEngineTest, BuiltInsAnswerForTheEngineTheOlderLayerAndNoAudio) {
  EnsureAudioBuiltins();
  StartTwoSounds();
  EXPECT_EQ(CallBuiltin("audio_system", {}).Real(), 1);
  EXPECT_EQ(CallBuiltin("audio_play_sound", {0, 1, 0}).Real(), 400001);
  EXPECT_EQ(CallBuiltin("audio_music_is_playing", {}).Real(), 0);
  EXPECT_TRUE(console_.Contains("audio_music_is_playing :: deprecated function\n"));
  EXPECT_EQ(CallBuiltin("audio_get_name", {0}).Text(), "tone");
  EXPECT_EQ(CallBuiltin("audio_get_name", {400001}).Text(), "tone");
  EXPECT_EQ(CallBuiltin("audio_group_name", {5}).Text(), "<undefined>");
  const int32_t info = int32_t(CallBuiltin("audio_get_listener_info", {0}).Real());
  RecordEvent(0, info);
  EXPECT_EQ(PostedEvents().back().texts["name"], "default");
  EXPECT_EQ(CallBuiltin("audio_get_listener_info", {1}).Real(), -1);
  EXPECT_EQ(CallBuiltin("audio_sound_get_listener_mask", {0}).Real(), 1);

  CallBuiltin("audio_debug", {1});
  CallBuiltin("audio_sync_group_debug", {0});
  EXPECT_EQ(Settings.debugFlags, 0x20u) << "each switch assigns the whole overlay word";
  Settings.debugFlags = 0;

  // Without audio, results stay undefined, except availability.
  Audio.noAudio = true;
  EXPECT_EQ(CallBuiltin("audio_play_sound", {0, 1, 0}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("audio_exists", {0}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("audio_system_is_available", {}).Real(), 1);
  Audio.noAudio = false;

  // With the older layer selected the engine answers its "none" values.
  Audio.engineOn = false;
  EXPECT_EQ(CallBuiltin("audio_system", {}).Real(), 0);
  EXPECT_EQ(CallBuiltin("audio_play_sound", {0, 1, 0}).Real(), -1);
  Audio.engineOn = true;
}

TEST_F(AudioEngineTest, TheSystemStatusEventTellsTheGameAudioIsAvailable) {
  StartTwoSounds();
  Audio_PostSystemStatus();
  ProcessAsyncEvents();
  ASSERT_EQ(PostedEvents().size(), 1u);
  EXPECT_EQ(PostedEvents()[0].subtype, 75);
  EXPECT_EQ(PostedEvents()[0].texts["event_type"], "audio_system_status");
  EXPECT_EQ(PostedEvents()[0].texts["status"], "available");
}

TEST_F(AudioEngineTest, ChunkReadersRefuseEntriesThatLeaveTheFile) {
  StartTwoSounds();
  // An AUDO entry whose byte count runs past the image.
  std::vector<uint8_t> image = image_;
  const DataView view(image.data(), uint32_t(image.size()));
  uint32_t at = 8;
  for (;;) {
    uint32_t tag = 0, length = 0;
    view.ReadU32(at, tag);
    view.ReadU32(at + 4, length);
    if (tag == CHUNK_AUDO) break;
    at += 8 + length;
  }
  uint32_t entry = 0;
  view.ReadU32(at + 12, entry);
  view.WriteU32(entry, 0x7FFFFFF0u);
  EXPECT_FALSE(ReadChunks(image));
  EXPECT_TRUE(console_.Contains("Damaged game data in chunk AUDO"));
}

TEST_F(AudioEngineTest, SoundRecordsReadFromBytesLaidOutByHand) {
  // SOND with one record, AUDO with no entries, written byte by byte:
  //   0 "FORM" len | 8 "SOND" 44 | 16 count 1 | 20 offset 24 |
  //   24 record: name 88, kind 102, ext 0, file 92, effects 0, volume 0.5,
  //      pan 0, group 0, entry 0 | 60 "AUDO" 12 | 68 count 1, offset 0, pad |
  //   80 "STRG" 12 | 88 "abc\0" | 92 "f.ogg\0" pad
  std::vector<uint8_t> image(100, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(image.data() + at, &v, 4); };
  std::memcpy(image.data(), "FORM", 4);
  put32(4, 92);
  std::memcpy(image.data() + 8, "SOND", 4);
  put32(12, 44);
  put32(16, 1);
  put32(20, 24);
  put32(24, 88);
  put32(28, 102);
  put32(36, 92);
  const float volume = 0.5f;
  std::memcpy(image.data() + 44, &volume, 4);
  std::memcpy(image.data() + 60, "AUDO", 4);
  put32(64, 12);
  put32(68, 1);
  std::memcpy(image.data() + 80, "STRG", 4);
  put32(84, 12);
  std::memcpy(image.data() + 88, "abc", 4);
  std::memcpy(image.data() + 92, "f.ogg", 6);
  ASSERT_TRUE(ReadChunks(image));
  ASSERT_EQ(Audio.assets.size(), 1u);
  const CAudioSound* sound = Audio.assets[0];
  EXPECT_EQ(Audio.assetNames[0], "abc");
  EXPECT_EQ(sound->fileName, "f.ogg");
  EXPECT_TRUE(sound->compressed);
  EXPECT_FALSE(sound->streamed);
  EXPECT_EQ(sound->gain, 0.5f);
  EXPECT_EQ(sound->length, -1.0f);
  EXPECT_EQ(sound->group, 0);
  EXPECT_EQ(Audio_FindByName("abc"), 0);
}


TEST_F(AudioEngineTest, EmittersCarryTheirVoicesAlongEachStep) {
  StartTwoSounds();
  const int32_t emitter = Audio_CreateEmitter();
  Audio_EmitterPosition(emitter, 1000, 0, 0);  // well past the reference distance of 100
  const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 1);
  ASSERT_GT(voice, 0);
  std::vector<float> out = Render(100);
  // The listener looks along +z with +y up, so +x lies on its left.
  EXPECT_GT(out[0], 0.4f);
  EXPECT_LT(out[1], 0.01f);
  Audio_EmitterPosition(emitter, -1000, 0, 0);
  out = Render(100);
  EXPECT_GT(out[0], 0.4f) << "a moved emitter reaches its voices with the next step";
  Step();
  Render(100);  // a changed gain ramps across one block
  out = Render(100);
  EXPECT_LT(out[0], 0.01f);
  EXPECT_GT(out[1], 0.4f);

  Audio_FreeEmitter(emitter);
  EXPECT_FALSE(Audio_IsPlaying(voice)) << "freeing an emitter stops its voices";
}

TEST_F(AudioEngineTest, ASoundGainSetDuringAVoiceFadeMultipliesTheFadedGain) {
  StartTwoSounds();
  const int32_t voice = Audio_PlaySound(0, 1, 1);
  Audio_SoundGain(voice, 0.0f, 1000);
  Step(500000);
  Audio_SoundGain(0, 0.5f, 0);
  Step(0);
  Render(10);
  EXPECT_NEAR(SourceGain(voice), 0.5f * 0.5f, 1e-4f);
}

TEST_F(AudioEngineTest, WrittenSoundChunksReadBackFieldByField) {
  std::vector<std::optional<SoundDescription>> sounds;
  const struct {
    int32_t kind;
    bool streamed, compressed, decoded;
  } kinds[] = {{0, false, false, false}, {1, true, true, false}, {100, true, true, false},
               {101, false, false, false}, {102, false, true, false}, {103, false, false, true}};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SoundDescription sound = Sound("s" + std::to_string(i), uint32_t(i % 2), kinds[i].kind, uint32_t(i % 3));
    sound.volume = 0.1f * float(i);
    sounds.push_back(sound);
  }
  sounds.push_back(std::nullopt);
  Start(sounds, {ConstantWave(5, 10), std::nullopt}, {"default", "sfx", "music"});
  ASSERT_EQ(Audio.assets.size(), sounds.size());
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const CAudioSound* sound = Audio.assets[i];
    EXPECT_EQ(Audio.assetNames[i], "s" + std::to_string(i));
    EXPECT_EQ(sound->fileName, "s" + std::to_string(i) + ".ogg");
    EXPECT_EQ(sound->streamed, kinds[i].streamed) << i;
    EXPECT_EQ(sound->compressed, kinds[i].compressed) << i;
    EXPECT_EQ(sound->decodedOnLoad, kinds[i].decoded) << i;
    EXPECT_FLOAT_EQ(sound->gain, 0.1f * float(i));
    EXPECT_EQ(sound->group, int32_t(i % 3));
    EXPECT_EQ(sound->audioData != nullptr, i % 2 == 0 && i % 3 == 0) << "entry 0 of group 0 only";
  }
  EXPECT_EQ(Audio.assets.back(), nullptr);
  EXPECT_EQ(Audio.assetNames.back(), "");
  EXPECT_EQ(GroupCount(), 3);
  EXPECT_STREQ(GroupName(2), "music");
}

TEST_F(AudioEngineTest, AudioGroupAndEntryChunksReadFromBytesLaidOutByHand) {
  // 0 "FORM" 60 | 8 "AGRP" 12 | 16 count 1 | 20 offset 24 | 24 name 52 |
  // 28 "AUDO" 16 | 36 count 1 | 40 offset 44 | 44 length 3 | 48 'x' 'y' 'z' 0 |
  // 52 "STRG" 0 ... the name "sfx" at 60 inside it.
  std::vector<uint8_t> image(68, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(image.data() + at, &v, 4); };
  std::memcpy(image.data(), "FORM", 4);
  put32(4, 60);
  std::memcpy(image.data() + 8, "AGRP", 4);
  put32(12, 12);
  put32(16, 1);
  put32(20, 24);
  put32(24, 60);
  std::memcpy(image.data() + 28, "AUDO", 4);
  put32(32, 16);
  put32(36, 1);
  put32(40, 44);
  put32(44, 3);
  std::memcpy(image.data() + 48, "xyz", 3);
  std::memcpy(image.data() + 52, "STRG", 4);
  put32(56, 8);
  std::memcpy(image.data() + 60, "sfx", 4);
  Audio.assets = {new CAudioSound};
  Audio.assetNames = {"a"};
  ASSERT_TRUE(ReadChunks(image));
  EXPECT_EQ(GroupCount(), 1);
  EXPECT_STREQ(GroupName(0), "sfx");
  ASSERT_NE(Audio.assets[0]->audioData, nullptr);
  EXPECT_EQ(std::memcmp(Audio.assets[0]->audioData, "\x03\0\0\0xyz", 7), 0);
}

}  // namespace
}  // namespace audiotest
