// The runner with extension packages declared by its data file: a library in
// the install folder is loaded and its initialisation function runs when
// the run starts; a missing library is reported and the game goes on; an
// initialisation function that no package has ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/tool/ExtensionChunkWriter.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::ExtensionFileDescription;
using datawriter::ExtensionFunctionDescription;
using datawriter::ExtensionPackageDescription;

constexpr const char* kLibrary = "recorder_extension.so";

ExtensionPackageDescription PackageWithInit(const char* library, const char* init) {
  ExtensionFunctionDescription announce;
  announce.name = "rec_announce";
  announce.externalName = "rec_announce";
  announce.id = 0;
  ExtensionFileDescription file;
  file.name = library;
  file.initFunction = init;
  file.functions.push_back(announce);
  ExtensionPackageDescription package;
  package.name = "Recorder";
  package.files.push_back(file);
  return package;
}

class RunnerExtensionTest : public ::testing::Test {
 protected:
  RunnerRun Run(const ExtensionPackageDescription& package) {
    std::filesystem::copy_file(TEST_EXTENSION_LIBRARY, folder_.File(kLibrary));
    datawriter::GameDescription game = fixtures::MinimalGame();
    game.extraChunks.push_back(datawriter::ExtensionChunk({package}));
    const std::string dataFile = folder_.File("data.win");
    fixtures::WriteFile(dataFile, fixtures::WriteImage(game));
    return RunRunner(folder_, {"-game", dataFile, "-headless"});
  }

  fixtures::TempFolder folder_;
};

TEST_F(RunnerExtensionTest, LibraryInTheInstallFolderRunsItsInitialisationFunction) {
  const RunnerRun run = Run(PackageWithInit(kLibrary, "rec_announce"));
  EXPECT_EQ(run.exitCode, 0) << run.All();
  EXPECT_NE(run.out.find("recorder: announced"), std::string::npos) << run.All();
  EXPECT_EQ(run.All().find("LoadLibraryA failed"), std::string::npos) << run.All();
}

TEST_F(RunnerExtensionTest, MissingLibraryIsReportedAndTheGameGoesOn) {
  const RunnerRun run = Run(PackageWithInit("absent.so", "rec_announce"));
  EXPECT_EQ(run.exitCode, 0) << run.All();
  EXPECT_NE(run.All().find("LoadLibraryA failed with error code"), std::string::npos) << run.All();
  EXPECT_EQ(run.out.find("recorder: announced"), std::string::npos) << run.All();
}

TEST_F(RunnerExtensionTest, UnknownInitialisationFunctionEndsTheRun) {
  const RunnerRun run = Run(PackageWithInit(kLibrary, "no_such_function"));
  EXPECT_NE(run.All().find("Could not locate initialization function no_such_function"), std::string::npos)
      << run.All();
  EXPECT_EQ(run.out.find("No room to start the game in"), std::string::npos) << run.All();
}

}  // namespace
