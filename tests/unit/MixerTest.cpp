// The software mixer on the offline device: AL parameter rules, the WAVE
// loader, gains, panning, distance models, resampling, delayed starts and
// queues, compared with the formulas the mixer implements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Sound/RingBuffer.h"
#include "gamedata/tool/SoundSynth.h"
#include "tests/fuzz/SoundFuzz.h"

namespace {

constexpr float kSqrtHalf = 0.70710678f;

class MixerTest : public ::testing::Test {
 protected:
  void Open(int32_t format = AL_FORMAT_STEREO_FLOAT32, int32_t frequency = 48000) {
    alcUseOfflineDevice(true, format, frequency);
    ASSERT_TRUE(alInit(nullptr, nullptr));
    alGetError();
  }
  void SetUp() override { Open(); }
  void TearDown() override {
    alShutdown();
    alcUseOfflineDevice(false);
  }

  ALCdevice_struct* Device() { return alcGetContextsDevice(alcGetCurrentContext()); }

  // A mono float buffer holding `frames` copies of `value` (kept alive by
  // the fixture, as the mixer reads it in place).
  uint32_t ConstantBuffer(float value, int32_t frames, int32_t frequency = 48000) {
    samples_.emplace_back(size_t(frames), value);
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples_.back().data(), frames * 4, frequency);
    return buffer;
  }

  uint32_t Source(uint32_t buffer, bool relative = true) {
    uint32_t source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, int32_t(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? 1 : 0);
    return source;
  }

  std::vector<float> Render(int32_t frames) {
    std::vector<float> out(size_t(frames) * 2);
    alcOfflineRender(out.data(), frames);
    return out;
  }

  std::vector<std::vector<float>> samples_;
};

TEST_F(MixerTest, SourceParametersKeepTheirRangesAndErrorsReportTheLastFailure) {
  uint32_t source = 0;
  alGenSources(1, &source);
  float value = 0;
  alSourcef(source, AL_PITCH, 0.0005f);
  alGetSourcef(source, AL_PITCH, &value);
  EXPECT_FLOAT_EQ(value, 0.001f);
  alSourcef(source, AL_PITCH, -1.0f);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alGetSourcef(source, AL_PITCH, &value);
  EXPECT_FLOAT_EQ(value, 0.001f) << "a refused value leaves the old one";
  alSourcef(source, AL_GAIN, std::nanf(""));
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);

  // Two failures in a row: the second code, then none.
  alSourcef(source, AL_MIN_GAIN, 2.0f);
  alGetSourcef(source + 99, AL_PITCH, &value);
  EXPECT_EQ(alGetError(), AL_INVALID_NAME);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  // AL_GAIN reads the gain of the last mixed block, not the one just set.
  alSourcef(source, AL_GAIN, 0.5f);
  alGetSourcef(source, AL_GAIN, &value);
  EXPECT_FLOAT_EQ(value, 1.0f);

  int32_t flag = -1;
  alSourcei(source, AL_BUFFER, int32_t(ConstantBuffer(0.1f, 10)));
  alGetSourcei(source, AL_BUFFER, &flag);
  EXPECT_EQ(flag, 1) << "the getter tells whether there is a buffer, not which";
  alGetSourcei(source, AL_PITCH, &flag);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
}

TEST_F(MixerTest, QueuesCountProcessedBuffersAndRefuseToUnqueueMore) {
  const uint32_t buffers[3] = {ConstantBuffer(0.1f, 100), ConstantBuffer(0.1f, 100), ConstantBuffer(0.1f, 100)};
  uint32_t source = 0;
  alGenSources(1, &source);
  alSourceQueueBuffers(source, 3, buffers);
  uint32_t out[2] = {};
  alSourceUnqueueBuffers(source, 2, out);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  int32_t queued = 0, processed = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  EXPECT_EQ(queued, 3) << "a refused unqueue removes nothing";
  alSourceStop(source);
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  EXPECT_EQ(processed, 3);
  alSourceUnqueueBuffers(source, 2, out);
  EXPECT_EQ(out[0], buffers[0]);
  EXPECT_EQ(out[1], buffers[1]);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  EXPECT_EQ(queued, 1);
}

TEST_F(MixerTest, PlayRewindsUnlessPausedAndDeletedSourcesComeBackWithTheirState) {
  const uint32_t source = Source(ConstantBuffer(0.1f, 48000));
  alSourcePlay(source);
  Render(1000);
  alSourcePause(source);
  alSourcePlay(source);
  int32_t offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 1000) << "play after pause goes on";
  alSourceStop(source);
  alSourcePlay(source);
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 0) << "play after stop rewinds";

  alSourcef(source, AL_ROLLOFF_FACTOR, 3.0f);
  alDeleteSources(1, &source);
  uint32_t again = 0;
  alGenSources(1, &again);
  EXPECT_EQ(again, source);
  float rolloff = 0;
  alGetSourcef(again, AL_ROLLOFF_FACTOR, &rolloff);
  EXPECT_FLOAT_EQ(rolloff, 3.0f);
}

TEST_F(MixerTest, BufferDataChecksFormatAndFrameSize) {
  uint32_t buffer = 0;
  alGenBuffers(1, &buffer);
  const uint8_t bytes[8] = {};
  alBufferData(buffer, AL_FORMAT_STEREO16, bytes, 6, 44100);
  EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
  alBufferData(buffer, AL_FORMAT_QUAD16, bytes, 8, 44100);
  EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
  alBufferData(0, AL_FORMAT_MONO8, bytes, 8, 44100);
  EXPECT_EQ(alGetError(), AL_INVALID_NAME);
  alBufferData(buffer, AL_FORMAT_STEREO16, bytes, 8, 22050);
  int32_t bits = 0, channels = 0, size = 0;
  alGetBufferi(buffer, AL_BITS, &bits);
  alGetBufferi(buffer, AL_CHANNELS, &channels);
  alGetBufferi(buffer, AL_SIZE, &size);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(size, 8);
}

// WAVE images written byte by byte from the container's layout.
std::vector<uint8_t> Wave(std::initializer_list<std::vector<uint8_t>> chunks, uint32_t riffLength = 0) {
  std::vector<uint8_t> image = {'R', 'I', 'F', 'F'};
  for (int i = 0; i < 4; ++i) image.push_back(uint8_t(riffLength >> (8 * i)));
  image.insert(image.end(), {'W', 'A', 'V', 'E'});
  for (const auto& chunk : chunks) image.insert(image.end(), chunk.begin(), chunk.end());
  return image;
}
// "fmt " of 16 bytes: tag, channels, rate 8000 (0x1F40), byte rate, alignment, bits.
std::vector<uint8_t> Format(uint8_t tag, uint8_t channels, uint8_t bits) {
  return {'f', 'm', 't', ' ', 16, 0, 0, 0, tag, 0, channels, 0, 0x40, 0x1F, 0, 0,
          0,   0,   0,   0,   2,  0, bits, 0};
}
std::vector<uint8_t> Data(uint32_t length, size_t actual) {
  std::vector<uint8_t> chunk = {'d', 'a', 't', 'a', uint8_t(length), uint8_t(length >> 8), 0, 0};
  chunk.resize(chunk.size() + actual, 0x11);
  return chunk;
}

TEST_F(MixerTest, WaveImagesBecomeBuffersOnlyWhenTheyHoldTogether) {
  const std::vector<uint8_t> odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  const std::vector<uint8_t> format = Format(1, 1, 16);
  const std::vector<uint8_t> truncated(format.begin(), format.begin() + 12);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    bool valid;
  } cases[] = {
      {"mono 16-bit", Wave({Format(1, 1, 16), Data(8, 8)}), true},
      {"an odd chunk is padded", Wave({odd, Format(1, 2, 8), Data(4, 4)}), true},
      {"data before fmt", Wave({Data(8, 8), Format(1, 1, 16)}), false},
      {"float tag", Wave({Format(3, 1, 16), Data(8, 8)}), false},
      {"24-bit", Wave({Format(1, 1, 24), Data(6, 6)}), false},
      {"data length past the end", Wave({Format(1, 1, 16), Data(800, 8)}), false},
      {"no data chunk", Wave({Format(1, 1, 16)}), false},
      {"truncated fmt", Wave({truncated}), false},
  };
  for (const Case& c : cases) {
    const uint32_t buffer = alCreateBufferFromWavImage(c.image.data(), int64_t(c.image.size()));
    EXPECT_EQ(buffer != 0, c.valid) << c.what;
    if (buffer == 0) continue;
    int32_t frequency = 0;
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    EXPECT_EQ(frequency, 8000) << c.what;
  }
}

TEST_F(MixerTest, ASourceAtTheListenerIsHeardEquallyFromBothSpeakers) {
  const uint32_t source = Source(ConstantBuffer(0.5f, 4800));
  alSourcef(source, AL_GAIN, 0.8f);
  alSourcePlay(source);
  const std::vector<float> out = Render(480);
  EXPECT_NEAR(out[0], 0.5f * 0.8f * kSqrtHalf, 1e-5f);
  EXPECT_NEAR(out[1], 0.5f * 0.8f * kSqrtHalf, 1e-5f);
  EXPECT_NEAR(out[2 * 479 + 1], out[1], 1e-6f) << "an unchanged gain stays constant across the block";
}

TEST_F(MixerTest, PanningFollowsTheSourceDirection) {
  struct Case {
    float x, z;
    float left, right;
  } cases[] = {
      {1, 0, 0.0f, 1.0f},                // right: the right speaker alone
      {0, -1, kSqrtHalf, kSqrtHalf},     // ahead: constant power on both
      {-1, 0, 1.0f, 0.0f},               // left
  };
  for (const Case& c : cases) {
    const uint32_t source = Source(ConstantBuffer(0.5f, 4800));
    alSource3f(source, AL_POSITION, c.x, 0, c.z);
    alSourcePlay(source);
    const std::vector<float> out = Render(100);
    EXPECT_NEAR(out[0], 0.5f * c.left, 1e-5f) << c.x << "," << c.z;
    EXPECT_NEAR(out[1], 0.5f * c.right, 1e-5f) << c.x << "," << c.z;
    alSourceStop(source);
  }
}

TEST_F(MixerTest, DistanceModelsAttenuateAsTheirFormulas) {
  struct Case {
    int32_t model;
    float distance;
    float expected;
  } cases[] = {
      {AL_NONE, 4, 1.0f},
      {AL_INVERSE_DISTANCE, 4, 1.0f / (1.0f + 1.0f * (4 - 1))},
      {AL_INVERSE_DISTANCE_CLAMPED, 4, 0.25f},
      {AL_INVERSE_DISTANCE_CLAMPED, 0.5f, 1.0f},  // below the reference: clamped up to it
      {AL_LINEAR_DISTANCE, 4, 1.0f - (4 - 1) / (10.0f - 1)},
      {AL_LINEAR_DISTANCE, 20, 0.0f},  // past the maximum distance: the maximum
      {AL_LINEAR_DISTANCE_CLAMPED, 4, 1.0f - (4 - 1) / (10.0f - 1)},
      {AL_EXPONENT_DISTANCE, 4, 0.25f},
      {AL_EXPONENT_DISTANCE_CLAMPED, 40, std::pow(10.0f, -1.0f)},
  };
  for (const Case& c : cases) {
    const uint32_t source = Source(ConstantBuffer(0.5f, 4800));
    alSourcei(source, AL_DISTANCE_MODEL, c.model);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1);
    alSourcef(source, AL_MAX_DISTANCE, 10);
    alSource3f(source, AL_POSITION, 0, 0, -c.distance);
    alSourcePlay(source);
    const std::vector<float> out = Render(100);
    // Straight ahead every distance shares the gain equally.
    EXPECT_NEAR(out[0], 0.5f * c.expected * kSqrtHalf, 1e-5f) << std::hex << c.model << " at " << c.distance;
    alSourceStop(source);
  }
}

TEST_F(MixerTest, ResamplingStepsByTheRateRatioAndInterpolatesLinearly) {
  EXPECT_EQ(ResampleStep(1.0f, 2.0f, 22050, 48000), 15052u);
  // A 24000 Hz ramp on a 48000 Hz device: every other output frame lies
  // halfway between two source frames.
  samples_.push_back({0.0f, 0.2f, 0.4f, 0.6f, 0.8f});
  uint32_t buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples_.back().data(), 20, 24000);
  const uint32_t source = Source(buffer);
  alSourcePlay(source);
  const std::vector<float> out = Render(8);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(out[2 * k] / kSqrtHalf, 0.1f * k, 1e-5f) << k;
}

TEST_F(MixerTest, ASourceStartedBetweenBlocksBeginsAtItsTimeInTheNextBlock) {
  Render(1600);  // sets the time of the last mix
  AudioClock_Advance(5000);
  alSetPlayTimestamp(AudioClock_Now());
  AudioClock_Advance(-5000);
  const uint32_t source = Source(ConstantBuffer(0.5f, 48000));
  alSourcePlay(source);
  // The block mixed next ends 33 ms after the last one; the play came 5 ms
  // into it: 240 frames of silence first.
  const std::vector<float> out = Render(1600);
  EXPECT_EQ(out[2 * 239], 0.0f);
  EXPECT_GT(out[2 * 240], 0.0f);
  int32_t offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 1600 - 240);
}

TEST_F(MixerTest, AQueuedSourceStopsAfterItsLastBufferAndCountsWhatItFinished) {
  const uint32_t buffers[2] = {ConstantBuffer(0.5f, 1000), ConstantBuffer(0.5f, 1000)};
  uint32_t source = 0;
  alGenSources(1, &source);
  alSourcei(source, AL_SOURCE_RELATIVE, 1);
  alSourceQueueBuffers(source, 2, buffers);
  alSourcePlay(source);
  std::vector<float> out = Render(1600);
  EXPECT_GT(out[2 * 1500], 0.0f) << "play crosses into the second buffer";
  int32_t processed = 0, state = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  EXPECT_EQ(processed, 1);
  out = Render(1600);
  EXPECT_EQ(out[2 * 500], 0.0f) << "nothing after the last buffer";
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  EXPECT_EQ(processed, 2);
  EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(MixerTest, SourcesTheDeviceCannotMixStaySilentButMoveOn) {
  const uint32_t masked = Source(ConstantBuffer(0.5f, 48000));
  alSetPlayMask(2);  // shares no bit with the device's mask 1
  alSourcePlay(masked);
  alSetPlayMask(1);
  std::vector<float> out = Render(100);
  EXPECT_EQ(out[0], 0.0f);
  int32_t offset = 0;
  alGetSourcei(masked, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 100);
}

TEST_F(MixerTest, SpeakerLayoutsPanWithConstantPowerBetweenNeighbours) {
  ALCdevice_struct stereo;
  stereo.format = AL_FORMAT_STEREO16;
  SetSpeakerArrangement(&stereo);
  EXPECT_NEAR(stereo.panningTable[0][FRONT_LEFT], kSqrtHalf, 1e-5f);
  EXPECT_NEAR(stereo.panningTable[0][FRONT_RIGHT], kSqrtHalf, 1e-5f);

  ALCdevice_struct surround;
  surround.format = AL_FORMAT_51CHN16;
  SetSpeakerArrangement(&surround);
  EXPECT_EQ(surround.speakerCount, 6);
  EXPECT_NEAR(surround.panningTable[0][FRONT_CENTER], 1.0f, 1e-5f);
  const float alpha = 67.5f * 3.1415927f / 180.0f;  // (90 - 30) / (110 - 30) of a quarter turn
  EXPECT_NEAR(surround.panningTable[128][FRONT_RIGHT], std::cos(alpha), 1e-4f);
  EXPECT_NEAR(surround.panningTable[128][BACK_RIGHT], std::sin(alpha), 1e-4f);
  const int32_t slots[6] = {FRONT_LEFT, FRONT_RIGHT, FRONT_CENTER, LFE, BACK_LEFT, BACK_RIGHT};
  EXPECT_TRUE(std::equal(slots, slots + 6, surround.slotChannels));

  EXPECT_EQ(StereoWeight(7, 0, 0), 0.0f) << "a stereo source has no weights on 7 channels";
  EXPECT_EQ(StereoWeight(6, 1, 2), 0.5f);
}

TEST_F(MixerTest, TheLayerStartsOnceAndNamesItsDevice) {
  int argc = 0;
  EXPECT_FALSE(alInit(nullptr, nullptr)) << "already running";
  alShutdown();
  EXPECT_FALSE(alInit(&argc, nullptr));
  EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
  ASSERT_TRUE(alInit(nullptr, nullptr));
  EXPECT_STREQ(alcGetString(Device(), ALC_DEVICE_SPECIFIER), "DADavaVI Device");
}

TEST_F(MixerTest, DamagedSoundDataIsRefusedOrDecodedWithinItsBytes) {
  datawriter::ToneDescription tone;
  tone.seconds = 0.1;
  const std::vector<int16_t> samples = datawriter::SynthesiseTone(tone);
  const std::vector<uint8_t> wave = datawriter::WaveImage(samples, 1, 48000);
  const std::vector<uint8_t> ogg = datawriter::EncodeOggVorbis(samples, 1, 48000);
  for (const std::vector<uint8_t>* image : {&wave, &ogg}) {
    for (size_t cut : {size_t(0), size_t(4), size_t(40), size_t(45), image->size() / 3, image->size() - 1}) {
      std::vector<uint8_t> damaged(image->begin(), image->begin() + long(cut));
      EXPECT_TRUE(RunSoundInput(damaged.data(), damaged.size())) << cut;
      for (size_t i = 0; i < damaged.size(); i += 7) damaged[i] ^= 0x5A;
      EXPECT_TRUE(RunSoundInput(damaged.data(), damaged.size())) << cut;
    }
  }
}

TEST(RingBufferTest, KeepsOneByteFreeAndWrapsAround) {
  RingBuffer ring(8);
  const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.Write(bytes, 10), 7u);
  uint8_t out[10] = {};
  EXPECT_EQ(ring.Read(out, 5), 5u);
  EXPECT_EQ(ring.Write(bytes, 4), 4u);  // wraps past the end
  EXPECT_EQ(ring.Available(), 6u);
  EXPECT_EQ(ring.Read(out, 10), 6u);
  const uint8_t expected[6] = {6, 7, 1, 2, 3, 4};
  EXPECT_EQ(std::memcmp(out, expected, 6), 0);
}

}  // namespace

namespace {

// The system's output (SDL's dummy driver in the tests, or the silent
// device when none opens) mixes on its own thread in real time.
TEST(SystemDeviceTest, SourcesAdvanceOnTheDeviceThread) {
  ASSERT_TRUE(alInit(nullptr, nullptr));
  std::vector<int16_t> samples(48000, 1000);
  uint32_t buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), int32_t(samples.size() * 2), 48000);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, int32_t(buffer));
  alSourcePlay(source);
  int32_t offset = 0;
  for (int i = 0; i < 2000 && offset == 0; ++i) {
    SleepMs(1);
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  }
  EXPECT_GT(offset, 0);
  alSourceStop(source);
  alShutdown();
}

}  // namespace
