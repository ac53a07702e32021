// The older sound layer: the sound table read from the game data, sounds
// played round robin on four sources, fades counted in frames, music names
// sent to a music service that does not exist here, and the sound
// built-ins with either audio system selected.
#include "runtime/Function/Function_Audio.h"
#include "runtime/Run/GameSpeed.h"
#include "tests/unit/AudioTestSupport.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace audiotest {
namespace {

class SoundLayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    GameOptions.useAudioEngine = false;
    int index = -1;
    if (!FindFunctionIndex("sound_play", &index)) RegisterSoundFunctions();
    savedSpeed_ = GameSpeed.framesPerSecond;
    GameSpeed.framesPerSecond = 60;
  }
  void TearDown() override {
    GameSpeed.framesPerSecond = savedSpeed_;
    AudioTest::TearDown();
  }
  void StartLegacy() {
    SoundDescription music = Sound("theme", 1);
    music.kind = 1;
    music.extension = ".mp3";
    music.fileName = "theme.mp3";
    music.group = 1;  // preloaded
    SoundDescription shot = Sound("shot", 0, 0);
    shot.fileName = "shot.wav";
    shot.group = 1;  // the preload word of this layer
    Start({shot, music}, {ConstantWave(8000, 48000)});
  }
  double savedSpeed_ = 0;
};

TEST_F(SoundLayerTest, TheTableHoldsTheDataFilesSoundsAndPlaysThemRoundRobin) {
  StartLegacy();
  EXPECT_EQ(GetSoundCount(), 2);
  EXPECT_EQ(Sound_FindByName("theme"), 1);
  EXPECT_STREQ(Sound_GetName(0), "shot");
  EXPECT_EQ(CallBuiltin("audio_system", {}).Real(), 0);

  CSound* shot = Sound_FromIndex(0);
  const int32_t slot = shot->hardwareId;
  ASSERT_GE(slot, 0) << "a preloaded sound is prepared with the game";
  SoundHardwareSound* hardware = SoundPlayer_SlotSound(slot);
  ASSERT_NE(hardware, nullptr);
  for (int i = 0; i < 4; ++i) {
    CallBuiltin("sound_play", {0});
    Render(100);
  }
  EXPECT_EQ(CallBuiltin("sound_isplaying", {0}).Real(), 1);
  CallBuiltin("sound_play", {0});  // the fifth play restarts the oldest source
  int32_t first = -1, second = -1;
  alGetSourcei(hardware->sources[0], AL_SAMPLE_OFFSET, &first);
  alGetSourcei(hardware->sources[1], AL_SAMPLE_OFFSET, &second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 300);
  CallBuiltin("sound_stop", {0});
  EXPECT_EQ(CallBuiltin("sound_isplaying", {0}).Real(), 0);
}

TEST_F(SoundLayerTest, FadesStepOncePerFrameAndLeaveTheStoredVolume) {
  StartLegacy();
  SoundHardwareSound* hardware = SoundPlayer_SlotSound(Sound_FromIndex(0)->hardwareId);
  Step();  // the volume set when the sound was prepared
  CallBuiltin("sound_fade", {0, 0.5, 1000});
  EXPECT_EQ(hardware->stepsLeft, 62) << "1000 ms of 16 ms frames";
  EXPECT_FLOAT_EQ(hardware->volumeStep, -0.5f / 62);
  Step();
  EXPECT_FLOAT_EQ(hardware->volume, 1.0f - 0.5f / 62);
  EXPECT_EQ(Sound_FromIndex(0)->volume, 1.0) << "a fade does not change the stored volume";
}

TEST_F(SoundLayerTest, MusicGoesToAMusicServiceThatIsNotThere) {
  StartLegacy();
  CSound* theme = Sound_FromIndex(1);
  EXPECT_GE(theme->hardwareId, 0);
  EXPECT_EQ(SoundPlayer_SlotSound(theme->hardwareId), nullptr) << "a music slot holds no sound";
  CallBuiltin("sound_play", {1});
  EXPECT_EQ(CallBuiltin("sound_isplaying", {1}).Real(), 0);
  EXPECT_EQ(CallBuiltin("cd_present", {}).Real(), 0);
  EXPECT_EQ(CallBuiltin("cd_number", {}).Real(), 0);
  EXPECT_EQ(CallBuiltin("MCI_command", {"status cdaudio mode"}).Text(), "");
}

TEST_F(SoundLayerTest, MissingSoundsAreReportedAndAddedFilesCountEvenWhenAbsent) {
  StartLegacy();
  CallBuiltin("sound_volume", {7, 0.5});
  EXPECT_EQ(LastError(), "Sound does not exist.");
  ClearErrors();
  EXPECT_EQ(CallBuiltin("sound_isplaying", {7}).Real(), 0);
  EXPECT_EQ(LastError(), "") << "sound_isplaying answers 0 without an error";
  EXPECT_EQ(Sound_Add("missing.wav", 0, true), -1);
  EXPECT_EQ(GetSoundCount(), 3);
}

TEST_F(SoundLayerTest, WithTheEngineSelectedTheTableStaysEmpty) {
  GameOptions.useAudioEngine = true;
  Start({Sound("tone", 0)}, {ConstantWave(1000, 480)});
  EXPECT_EQ(GetSoundCount(), 0);
  EXPECT_STREQ(Sound_GetName(0), "<undefined>");
  CallBuiltin("sound_play", {0});
  EXPECT_EQ(LastError(), "") << "sound_play does nothing while the engine is on";
  CallBuiltin("sound_3d_set_sound_cone", {0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(LastError(), "Sound does not exist.") << "the 3D settings run with the engine on";
}

TEST_F(SoundLayerTest, WithoutAudioNoDeviceOpensAndTheEngineStaysOff) {
  Settings.noAudio = true;
  GameOptions.useAudioEngine = true;
  Start({Sound("tone", 0)}, {ConstantWave(1000, 480)});
  EXPECT_FALSE(alIsInitialised());
  EXPECT_FALSE(Audio.engineOn);
  EXPECT_EQ(Audio_PlaySound(0, 1, 0), -1);
  EXPECT_EQ(CallBuiltin("audio_system_is_available", {}).Real(), 1);
}

}  // namespace
}  // namespace audiotest
