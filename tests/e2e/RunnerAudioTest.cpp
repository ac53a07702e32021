// The runner on a game with sounds: the audio engine starts on SDL's dummy
// audio driver (no sound card), "-noaudio" switches it off, and a sound
// whose Ogg data is damaged does not stop the game from running.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/tool/SoundChunkWriter.h"
#include "gamedata/tool/SoundSynth.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

datawriter::GameDescription GameWithSounds() {
  datawriter::GameDescription game = fixtures::CompiledGame();
  game.options->flags |= datawriter::OPTION_USE_AUDIO_ENGINE;
  datawriter::ToneDescription tone;
  tone.seconds = 0.2;
  const std::vector<int16_t> samples = datawriter::SynthesiseTone(tone);
  datawriter::SoundDescription wave, ogg, broken;
  wave.name = "snd_wave";
  ogg.name = "snd_ogg";
  ogg.kind = datawriter::SOUND_DECODED_ON_LOAD;
  ogg.audioEntry = 1;
  broken.name = "snd_broken";
  broken.kind = datawriter::SOUND_DECODED_ON_LOAD;
  broken.audioEntry = 2;
  game.extraChunks.push_back(datawriter::SoundChunk({wave, ogg, broken}));
  game.extraChunks.push_back(datawriter::AudioGroupChunk({"audiogroup_default"}));
  game.extraChunks.push_back(datawriter::AudioChunk(
      {datawriter::WaveImage(samples, 1, 48000), datawriter::EncodeOggVorbis(samples, 1, 48000),
       std::vector<uint8_t>(300, 0x4F)}));
  return game;
}

class RunnerAudioTest : public ::testing::Test {
 protected:
  RunnerRun Run(std::vector<std::string> extra) {
    const std::string data = folder_.File("data.win");
    fixtures::WriteFile(data, fixtures::WriteImage(GameWithSounds()));
    std::vector<std::string> arguments = {"-game", data, "-headless"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunRunner(folder_, arguments);
  }
  fixtures::TempFolder folder_;
};

TEST_F(RunnerAudioTest, RunsWithTheAudioEngineOnTheDummyDriverAndWithoutAudio) {
  const RunnerRun run = Run({});
  EXPECT_EQ(run.exitCode, 0) << run.All();
  std::string missing;
  EXPECT_TRUE(LinesInOrder(run.OutLines(),
                           {"Audio_Load()", "AudioGroup_Load()", "Audio_WAVs()", "Decoding ogg snd_ogg ...",
                            "Error -132 opening ogg stream for snd_broken", "Entering main loop."},
                           &missing))
      << "missing: " << missing << "\n" << run.All();

  const RunnerRun silent = Run({"-noaudio"});
  EXPECT_EQ(silent.exitCode, 0) << silent.All();
  EXPECT_EQ(silent.out.find("Decoding ogg"), std::string::npos) << "nothing is prepared without audio";
  EXPECT_NE(silent.out.find("Entering main loop."), std::string::npos) << silent.All();
}

}  // namespace
