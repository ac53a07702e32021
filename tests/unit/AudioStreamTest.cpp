// Ogg Vorbis sounds decoded whole and streamed, sync groups, audio groups
// loaded from their files on their own thread, and recording.
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "runtime/Buffer/Buffer.h"
#include "tests/unit/AudioTestSupport.h"

namespace audiotest {
namespace {

using datawriter::SOUND_COMPRESSED;
using datawriter::SOUND_DECODED_ON_LOAD;
using datawriter::SOUND_STREAMED;
using datawriter::SOUND_UNCOMPRESSED;

std::vector<int16_t> Tone(double frequency, double seconds, int32_t rate = 48000, double amplitude = 0.4) {
  datawriter::ToneDescription tone;
  tone.frequency = frequency;
  tone.seconds = seconds;
  tone.rate = rate;
  tone.amplitude = amplitude;
  return datawriter::SynthesiseTone(tone);
}

std::vector<uint8_t> Ogg(const std::vector<int16_t>& samples, int32_t rate = 48000) {
  return datawriter::EncodeOggVorbis(samples, 1, rate);
}

// The samples the decoder gives for the whole of an Ogg image.
std::vector<int16_t> DecodeWhole(const std::vector<uint8_t>& ogg) {
  FILE* file = fmemopen(const_cast<uint8_t*>(ogg.data()), ogg.size(), "rb");
  OggVorbis_File vf;
  std::vector<int16_t> out;
  if (ov_open(file, &vf, nullptr, 0) != 0) return out;
  char piece[4096];
  int bitstream = 0;
  for (long got; (got = ov_read(&vf, piece, sizeof piece, 0, 2, 1, &bitstream)) > 0;) {
    out.insert(out.end(), reinterpret_cast<int16_t*>(piece), reinterpret_cast<int16_t*>(piece + got));
  }
  ov_clear(&vf);
  return out;
}

size_t FirstSound(const std::vector<float>& samples) {
  size_t i = 0;
  while (i < samples.size() && samples[i] == 0.0f) ++i;
  return i;
}

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 3000) {
  for (int waited = 0; waited < milliseconds; ++waited) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

class AudioStreamTest : public AudioTest {
 protected:
  // Waits until the stream thread has both pieces of a source queued and
  // none played out, so that the next block finds data (the sounds here
  // are longer than what the tests render, so two pieces are always due).
  bool WaitForStream(uint32_t source) {
    return WaitFor([source] {
      int32_t queued = 0, processed = 0, state = 0;
      alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      return state == AL_PLAYING && queued == 2 && processed == 0;
    });
  }

  // Renders `frames` frames of the voice's source in blocks the stream
  // thread keeps up with; the left channel.
  std::vector<float> RenderVoice(int32_t voiceId, int32_t frames, bool streamed) {
    const uint32_t source = VoiceSource(Audio_FindVoice(voiceId));
    std::vector<float> left;
    for (int32_t done = 0; done < frames; done += 2000) {
      if (streamed) EXPECT_TRUE(WaitForStream(source)) << "at frame " << done;
      const std::vector<float> block = Render(2000);
      for (size_t i = 0; i < block.size(); i += 2) left.push_back(block[i]);
    }
    return left;
  }
};

TEST_F(AudioStreamTest, AStreamedSoundPlaysTheSameSamplesAsTheSoundDecodedWhole) {
  const std::vector<uint8_t> ogg = Ogg(Tone(440, 0.8));
  WriteFileBytes(root_ / "game" / "music.ogg", std::string(ogg.begin(), ogg.end()));
  SoundDescription file = Sound("music", 1, SOUND_STREAMED);
  file.fileName = "music.ogg";
  Start({Sound("whole", 0, SOUND_DECODED_ON_LOAD), Sound("memory", 0, SOUND_COMPRESSED), file}, {ogg, Entry()});
  ASSERT_GT(Audio.assets[0]->deviceBuffer, 0);
  int32_t size = 0;
  alGetBufferi(uint32_t(Audio.assets[0]->deviceBuffer), AL_SIZE, &size);
  EXPECT_EQ(size_t(size), DecodeWhole(ogg).size() * 2);

  // Each play comes one step after the last mixed block, so each begins
  // the same number of frames into the next block.
  Render(100);
  Step();
  const int32_t wholeVoice = Audio_PlaySound(0, 1, 0);
  const std::vector<float> whole = RenderVoice(wholeVoice, 24000, false);
  Audio_StopAll(true);
  for (int32_t asset : {1, 2}) {
    Step();
    Render(100);
    Step();
    const int32_t voice = Audio_PlaySound(asset, 1, 0);
    ASSERT_GT(voice, 0);
    const std::vector<float> streamed = RenderVoice(voice, 24000, true);
    // Where each play begins in its first block depends on when it
    // started; from its first sound on, every sample must agree.
    const size_t a = FirstSound(whole), b = FirstSound(streamed);
    ASSERT_LT(a, 2000u);
    ASSERT_LT(b, 2000u);
    for (size_t i = 0; i + 2000 < whole.size(); ++i) {
      ASSERT_EQ(streamed[b + i], whole[a + i]) << "asset " << asset << " frame " << i;
    }
    // The track position counts the pieces played and the offset in the
    // piece that plays now.
    EXPECT_NEAR(Audio_GetTrackPos(voice), double(streamed.size() - b) / 48000.0, 1.5 / 48000.0) << asset;
    Audio_StopSound(voice);
    // The stream's voice is free again once its channel has closed.
    ASSERT_TRUE(WaitFor([this] {
      Step();
      return std::none_of(Audio.voices.begin(), Audio.voices.end(), [](CAudioVoice* v) { return v->active; });
    }));
  }
  EXPECT_NEAR(Audio_SoundLength(1), 0.8f, 1e-3f);
}

TEST_F(AudioStreamTest, APlainPlayNeverStealsAStreamedVoice) {
  const std::vector<uint8_t> ogg = Ogg(Tone(220, 1.0));
  Start({Sound("stem", 0, SOUND_COMPRESSED), Sound("click", 1)}, {ogg, ConstantWave(100, 100)});
  Audio_SetChannelCount(4);
  for (int i = 0; i < 4; ++i) ASSERT_GT(Audio_PlaySound(0, 1, 1), 0);
  EXPECT_EQ(Audio_PlaySound(1, 9, 0), -1) << "whatever its priority";
  const int32_t stolen = Audio_PlaySound(0, 9, 0);
  EXPECT_GT(stolen, 0) << "a streamed play may take a streamed voice";
  EXPECT_EQ(Audio.voices[0]->voiceId, stolen);
}

TEST_F(AudioStreamTest, ACorruptOggReportsAnErrorAndPlaysSilence) {
  std::vector<uint8_t> garbage(4000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 31);
  Start({Sound("broken", 0, SOUND_COMPRESSED), Sound("broken_whole", 0, SOUND_DECODED_ON_LOAD)}, {garbage});
  EXPECT_TRUE(console_.Contains("opening ogg stream for broken_whole.ogg"));
  EXPECT_LE(Audio.assets[1]->deviceBuffer, 0);

  const int32_t voice = Audio_PlaySound(0, 1, 0);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(WaitFor([] { return !OggAudio.ChannelBusy(0); }));
  Step();
  EXPECT_FALSE(Audio_IsPlaying(voice)) << "the voice is released once the stream gave up";
  EXPECT_TRUE(console_.Contains("ov_open_callbacks error"));
  const std::vector<float> out = Render(2000);
  for (float sample : out) ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioStreamTest, SyncGroupsMixTheirStemsSampleBySample) {
  const std::vector<int16_t> low = Tone(110, 0.5), high = Tone(660, 0.25);
  const std::vector<uint8_t> lowOgg = Ogg(low), highOgg = Ogg(high);
  Start({Sound("low", 0, SOUND_COMPRESSED), Sound("high", 1, SOUND_COMPRESSED), Sound("plain", 2)},
        {lowOgg, highOgg, ConstantWave(100, 100)});
  const int32_t group = OggAudio.CreateSyncGroup(true);
  ASSERT_GE(group, 0);
  EXPECT_EQ(Audio_PlayInSyncGroup(group, 2), -1);
  EXPECT_TRUE(console_.Contains("Error: cannot play uncompressed sounds in a sync group\n"));
  OggAudio.StartSyncGroup(group);
  EXPECT_FALSE(OggAudio.SyncGroupIsPlaying(group)) << "a group without sounds does not start";
  EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), 0);
  EXPECT_EQ(Audio_PlayInSyncGroup(group, 1), 1);
  OggAudio.StartSyncGroup(group);
  EXPECT_TRUE(OggAudio.SyncGroupIsPlaying(group));

  const uint32_t source = OggAudio.SyncGroupSource(group);
  ASSERT_TRUE(WaitFor([source] {
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return queued == 2;
  }));
  const std::vector<float> out = Render(4000);
  const std::vector<int16_t> lowDecoded = DecodeWhole(lowOgg), highDecoded = DecodeWhole(highOgg);
  for (size_t i = 0; i < 4000; ++i) {
    const int32_t sum = std::clamp(int32_t(lowDecoded[i]) + int32_t(highDecoded[i]), -32767, 32767);
    ASSERT_NEAR(out[2 * i], float(sum) / 32768.0f, 1e-6f) << i;
  }
  OggAudio.StopSyncGroup(group);
  EXPECT_FALSE(OggAudio.SyncGroupIsPlaying(group));

  for (int32_t i = 2; i < OggAudio.SyncGroupCapacity(); ++i) Audio_PlayInSyncGroup(group, 0);
  EXPECT_EQ(Audio_PlayInSyncGroup(group, 0), OggAudio.SyncGroupCapacity());
  EXPECT_TRUE(console_.Contains("Too many sounds added to sync group, not adding this one.\n"));
  OggAudio.DestroySyncGroup(group);
  EXPECT_EQ(OggAudio.SyncGroupTrackPos(group), -1.0f);
}

TEST_F(AudioStreamTest, AnAudioGroupLoadsOnItsThreadAndReportsWhenDone) {
  const std::vector<Entry> groupEntries = {Entry(), ConstantWave(8000, 4800), ConstantWave(4000, 4800),
                                           ConstantWave(2000, 4800)};
  const std::vector<uint8_t> file = datawriter::AudioGroupFile(groupEntries);
  WriteFileBytes(root_ / "game" / "audiogroup1.dat", std::string(file.begin(), file.end()));
  std::vector<uint8_t> broken = file;
  std::memcpy(broken.data() + 8, "OUDA", 4);
  WriteFileBytes(root_ / "game" / "audiogroup2.dat", std::string(broken.begin(), broken.end()));
  Start({Sound("base", 0), Sound("a", 1, SOUND_UNCOMPRESSED, 1), Sound("b", 2, SOUND_UNCOMPRESSED, 1),
         Sound("c", 3, SOUND_UNCOMPRESSED, 1), Sound("d", 0, SOUND_UNCOMPRESSED, 2)},
        {ConstantWave(1000, 480)}, {"audiogroup_default", "sfx", "music"});

  EXPECT_EQ(Audio_PlaySound(1, 1, 0), -1);
  EXPECT_TRUE(console_.Contains("a: Audio Group 1 is not loaded\n"));
  EXPECT_FALSE(LoadGroup(0));
  EXPECT_EQ(LoadProgress(0), 100);
  EXPECT_FALSE(LoadGroup(2));
  EXPECT_TRUE(console_.Contains("Format error loading audiogroup2.dat\n"));
  EXPECT_FALSE(LoadGroup(3));
  // An entry whose byte count runs past the end of the file.
  std::vector<uint8_t> overlong = datawriter::AudioGroupFile({ConstantWave(1, 10)});
  uint32_t entry = 0;
  std::memcpy(&entry, overlong.data() + 20, 4);
  const uint32_t huge = 0x10000000;
  std::memcpy(overlong.data() + entry, &huge, 4);
  WriteFileBytes(root_ / "game" / "audiogroup2.dat", std::string(overlong.begin(), overlong.end()));
  console_.text.clear();
  EXPECT_FALSE(LoadGroup(2));
  EXPECT_TRUE(console_.Contains("Format error loading audiogroup2.dat\n"));
  EXPECT_EQ(GroupState(2), GROUP_NOT_LOADED);
  EXPECT_EQ(Audio.assets[4]->audioData, nullptr) << "no sound points into the refused file";

  ASSERT_TRUE(LoadGroup(1));
  EXPECT_FALSE(LoadGroup(1)) << "a group loads once";
  ASSERT_TRUE(WaitFor([this] {
    Step();
    return IsGroupLoaded(1);
  }));
  EXPECT_EQ(LoadProgress(1), 100);
  ASSERT_EQ(PostedEvents().size(), 1u);
  EXPECT_EQ(PostedEvents()[0].subtype, 72);
  EXPECT_EQ(PostedEvents()[0].texts["type"], "audiogroup_load");
  EXPECT_EQ(PostedEvents()[0].numbers["group_id"], 1);

  const int32_t voice = Audio_PlaySound(2, 1, 1);
  ASSERT_GT(voice, 0);
  EXPECT_NEAR(Render(100)[0], 4000.0f / 32768.0f * 0.70710678f, 1e-4f);
  EXPECT_TRUE(UnloadGroup(1));
  Step();
  EXPECT_EQ(GroupState(1), GROUP_UNLOADING) << "waits for the soft-stopped voice";
  Step();
  Step();
  EXPECT_EQ(GroupState(1), GROUP_NOT_LOADED);
  EXPECT_TRUE(console_.Contains("Audio group 1 -> Unloaded\n"));
  EXPECT_EQ(Audio_PlaySound(2, 1, 0), -1);
}

TEST_F(AudioStreamTest, RecordingHandsCapturedSamplesOverInBuffers) {
  alcSetTestCaptureDevices({"desk microphone"});
  Start({Sound("base", 0)}, {ConstantWave(1000, 480)});
  EXPECT_EQ(Audio_EnumRecorders(), 1);
  EXPECT_EQ(Audio_GetRecorderInfo(1), -1);
  EXPECT_TRUE(console_.Contains("audio_get_recorder_info: device 1 no longer attached\n"));
  EXPECT_EQ(Audio_StartRecording(2), -1);
  const int32_t recorder = Audio_StartRecording(0);
  ASSERT_EQ(recorder, 0);
  EXPECT_EQ(Audio_StartRecording(0), -1);

  // 0.1 s at 16000 Hz is 1600 samples: a pass hands over only more.
  std::vector<int16_t> samples(1600, 7);
  alcCaptureFeed(Audio_RecorderDevice(recorder), samples.data(), 1600);
  Step();
  EXPECT_TRUE(PostedEvents().empty());
  alcCaptureFeed(Audio_RecorderDevice(recorder), samples.data(), 1);
  int32_t handedOver = -1;
  SetAsyncEventObserver([](int subtype, int32_t map) {
    RecordEvent(subtype, map);
    const int32_t buffer = int32_t(PostedEvents().back().numbers["buffer_id"]);
    IBuffer* data = GetBufferByIndex(buffer);
    PostedEvents().back().numbers["first"] = data != nullptr ? double(reinterpret_cast<int16_t*>(data->data)[0]) : -1;
  });
  Step();
  ASSERT_EQ(PostedEvents().size(), 1u);
  const PostedEvent& event = PostedEvents()[0];
  EXPECT_EQ(event.subtype, 73);
  EXPECT_EQ(event.numbers.at("data_len"), 3202);
  EXPECT_EQ(event.numbers.at("channel_index"), 0);
  EXPECT_EQ(event.numbers.at("first"), 7) << "the samples are in the buffer during the event";
  handedOver = int32_t(event.numbers.at("buffer_id"));
  EXPECT_EQ(GetBufferByIndex(handedOver), nullptr) << "the buffer goes after the event";
  EXPECT_EQ(Audio_StopRecording(recorder), 0);
  EXPECT_EQ(Audio_StopRecording(recorder), -1);
  alcSetTestCaptureDevices({});
}

}  // namespace
}  // namespace audiotest
