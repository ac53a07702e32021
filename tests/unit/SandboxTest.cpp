#include "runtime/IO/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "runtime/IO/FileSystem.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/MainLoopSeam.h"
#include "tests/unit/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

using SandboxTest = FileTest;

constexpr const char* kRefusal = "Error! not allowing file operation with filename '";

// Where a name lands: below which root ("" = refused) and the rest.
struct ResolutionCase {
  const char* name;
  const char* root;  // "save", "game", "outside" or "" for refused
  const char* rest;
};

TEST_F(SandboxTest, SaveAreaKeepsNamesInsideAndRefusesTheRest) {
  const std::string outsideAbsolute = Outside() + "x.ini";
  const std::string saveAbsolute = Save() + "deep/y.ini";
  const std::string bundleAbsolute = Bundle() + "z.ini";
  const std::string neighbour = root_.string() + "/gamex/w.ini";  // shares the prefix "game"
  const ResolutionCase cases[] = {
      {"config.ini", "save", "config.ini"},
      {"sub\\x.ini", "save", "sub/x.ini"},
      {"./a/../b.ini", "save", "b.ini"},
      {"a//b\\\\c.ini", "save", "a/b/c.ini"},
      {"../outside/x.ini", "", ""},
      {"../../../../../../../../etc/passwd", "", ""},
      {"..\\..\\secret", "", ""},
      {outsideAbsolute.c_str(), "", ""},
      {neighbour.c_str(), "", ""},
      {saveAbsolute.c_str(), "save", "deep/y.ini"},
      {bundleAbsolute.c_str(), "save", "z.ini"},
  };
  for (const ResolutionCase& c : cases) {
    ClearErrors();
    const std::string resolved = SaveAreaPathOf(c.name);
    if (c.root[0] == '\0') {
      EXPECT_EQ(resolved, "") << c.name;
      EXPECT_TRUE(console_.Contains(kRefusal)) << c.name;
    } else {
      EXPECT_EQ(resolved, (root_ / c.root).string() + "/" + c.rest) << c.name;
      EXPECT_FALSE(console_.Contains(kRefusal)) << c.name;
    }
  }
}

TEST_F(SandboxTest, RefusalNamesTheFullPath) {
  SaveAreaPathOf("../outside/../outside/x.ini");
  EXPECT_TRUE(console_.Contains(std::string(kRefusal) + Outside() + "x.ini'.\n")) << console_.text;
}

TEST_F(SandboxTest, ResolvingTwiceGivesTheSamePath) {
  // The save area below the current folder must not be nested into itself
  // when an already resolved path comes back (file handles do this on close).
  fs::create_directories(root_ / "game" / "inner");
  SetSaveAreaFolder((root_ / "game" / "inner").c_str());
  const std::string once = SaveAreaPathOf("slot.ini");
  EXPECT_EQ(once, Bundle() + "inner/slot.ini");
  EXPECT_EQ(SaveAreaPathOf(once.c_str()), once);
}

TEST_F(SandboxTest, BundleResolutionIsSilent) {
  EXPECT_EQ(BundlePathOf("config.ini"), Bundle() + "config.ini");
  EXPECT_EQ(BundlePathOf("sub\\x.ini"), Bundle() + "sub/x.ini");
  EXPECT_EQ(BundlePathOf("../outside/x.ini"), "");
  EXPECT_EQ(BundlePathOf((Outside() + "x.ini").c_str()), "");
  EXPECT_FALSE(console_.Contains(kRefusal));
  // From another current folder a relative name is still taken in the bundle.
  fs::current_path(root_ / "outside");
  EXPECT_EQ(BundlePathOf("config.ini"), Bundle() + "config.ini");
}

TEST_F(SandboxTest, NullNamesAndSmallBuffers) {
  char path[16] = "junk";
  EXPECT_EQ(ResolveSaveAreaPath(path, sizeof(path), nullptr), -1);
  EXPECT_STREQ(path, "");
  std::strcpy(path, "junk");
  EXPECT_EQ(ResolveBundlePath(path, sizeof(path), nullptr), -1);
  EXPECT_STREQ(path, "");
  // A path that does not fit is refused, never cut or overrun.
  std::strcpy(path, "junk");
  EXPECT_EQ(ResolveSaveAreaPath(path, sizeof(path), "a-rather-long-name.ini"), 0);
  EXPECT_STREQ(path, "");
  EXPECT_TRUE(console_.Contains(kRefusal));
}

TEST_F(SandboxTest, SymbolicLinksMayNotLeadOutside) {
  WriteFileBytes(root_ / "outside" / "secret.txt", "secret");
  fs::create_directory_symlink(root_ / "outside", root_ / "save" / "escape");
  fs::create_symlink(root_ / "outside" / "secret.txt", root_ / "save" / "secret.txt");
  fs::create_symlink(root_ / "outside" / "new.txt", root_ / "save" / "dangling.txt");
  fs::create_directories(root_ / "save" / "real");
  fs::create_directory_symlink(root_ / "save" / "real", root_ / "save" / "alias");
  for (const char* name : {"escape/secret.txt", "escape/new.txt", "secret.txt", "dangling.txt"}) {
    ClearErrors();
    EXPECT_EQ(SaveAreaPathOf(name), "") << name;
    EXPECT_TRUE(console_.Contains(kRefusal)) << name;
    EXPECT_FALSE(FileExistsInSaveArea(name)) << name;
  }
  EXPECT_FALSE(SaveFileData("dangling.txt", "x", 1));
  EXPECT_FALSE(fs::exists(root_ / "outside" / "new.txt"));
  EXPECT_EQ(SaveAreaPathOf("alias/a.txt"), Save() + "alias/a.txt");

  fs::create_directory_symlink(root_ / "outside", root_ / "game" / "escape");
  EXPECT_EQ(BundlePathOf("escape/secret.txt"), "");
}

TEST_F(SandboxTest, AllowListsAdmitExactNamesInAnyCaseAndPrefixesExactly) {
  const std::string outsideFile = Outside() + "Chosen.txt";
  std::string otherCase = outsideFile;
  otherCase.replace(otherCase.size() - 10, 10, "cHOSEN.TXT");
  AllowList_Add(SaveAreaAllowList, outsideFile.c_str(), false);
  EXPECT_EQ(SaveAreaPathOf(otherCase.c_str()), otherCase);
  EXPECT_EQ(SaveAreaPathOf((Outside() + "Other.txt").c_str()), "");

  std::string upperFolder = Outside();
  upperFolder.replace(upperFolder.size() - 8, 7, "OUTSIDE");
  AllowList_Add(BundleAllowList, (upperFolder + "pack/").c_str(), true);
  EXPECT_EQ(BundlePathOf((Outside() + "pack/a.dat").c_str()), "");
  AllowList_Add(BundleAllowList, (Outside() + "pack/").c_str(), true);
  EXPECT_EQ(BundlePathOf((Outside() + "pack/a.dat").c_str()), Outside() + "pack/a.dat");
  EXPECT_TRUE(AllowList_HasPrefixOf(BundleAllowList, (Outside() + "pack/b").c_str()));
  EXPECT_FALSE(AllowList_HasPrefixOf(SaveAreaAllowList, outsideFile.c_str()));
}

TEST_F(SandboxTest, AnAdmittedNameInsideTheSaveAreaIsStillRedirected) {
  const std::string inside = Save() + "keep.txt";
  AllowList_Add(SaveAreaAllowList, inside.c_str(), false);
  EXPECT_EQ(SaveAreaPathOf(inside.c_str()), inside);
  EXPECT_TRUE(console_.Contains("Warning! Save location - redirected to: '" + inside + "'\n"));
}

TEST_F(SandboxTest, ScriptCodeCannotWidenTheSandbox) {
  for (const char* folder : {"/", "..", "/etc", "../outside"}) {
    ClearErrors();
    EXPECT_FALSE(AllowList_AddFromScript(SaveAreaAllowList, folder, true)) << folder;
    EXPECT_TRUE(console_.Contains(kRefusal)) << folder;
  }
  EXPECT_EQ(SaveAreaAllowList.head, nullptr);
  EXPECT_EQ(SaveAreaPathOf((Outside() + "x").c_str()), "");

  ASSERT_TRUE(AllowList_AddFromScript(SaveAreaAllowList, "temp", true));
  EXPECT_STREQ(SaveAreaAllowList.head->path, (Save() + "temp/").c_str());
  EXPECT_TRUE(SaveAreaAllowList.head->prefix);
}

TEST_F(SandboxTest, SwitchedOffSandboxAndParentFolder) {
  const std::string outsideFile = Outside() + "x.ini";
  SetSandboxDisabled(true);
  EXPECT_EQ(SaveAreaPathOf(outsideFile.c_str()), outsideFile);
  EXPECT_EQ(BundlePathOf(outsideFile.c_str()), outsideFile);
  EXPECT_EQ(console_.text, "");
  SetSandboxDisabled(false);

  SetParentSaveFolder(Outside().c_str());
  EXPECT_EQ(SaveAreaPathOf(outsideFile.c_str()), outsideFile);
  EXPECT_EQ(SaveAreaPathOf((root_.string() + "/elsewhere").c_str()), "");
}

TEST_F(SandboxTest, AnUnknownSaveAreaRefusesEverySaveName) {
  SetSaveAreaFolder("");
  EXPECT_EQ(SaveAreaPathOf("config.ini"), "");
  EXPECT_FALSE(SaveFileData("config.ini", "x", 1));
  EXPECT_FALSE(fs::exists(root_ / "game" / "config.ini"));
}

TEST_F(SandboxTest, WholeFilesLoadZeroTerminated) {
  WriteFileBytes(root_ / "save" / "sub" / "a.txt", std::string("one\0two", 7));
  WriteFileBytes(root_ / "save" / "empty.txt", "");
  WriteFileBytes(root_ / "game" / "shipped.txt", "bundle");

  int64_t size = -1;
  uint8_t* bytes = LoadFileFromSaveArea("sub\\a.txt", &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(std::memcmp(bytes, "one\0two\0", 8), 0);
  MEM_FREE(bytes);

  bytes = LoadFileFromSaveArea("empty.txt", &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(bytes[0], 0);
  MEM_FREE(bytes);

  bytes = LoadFileFromBundle("shipped.txt", nullptr);
  ASSERT_NE(bytes, nullptr);
  EXPECT_STREQ(reinterpret_cast<char*>(bytes), "bundle");
  MEM_FREE(bytes);

  EXPECT_TRUE(FileExistsInBundle("shipped.txt"));
  EXPECT_FALSE(FileExistsInSaveArea("shipped.txt"));
  EXPECT_FALSE(FileExistsInSaveArea("sub"));  // a folder is no file
  EXPECT_EQ(LoadFileFromSaveArea("sub", &size), nullptr);
  EXPECT_EQ(LoadFileFromSaveArea("missing.txt", &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(SandboxTest, SavingCreatesFoldersAndReplacesWhole) {
  ASSERT_TRUE(SaveFileData("a\\b\\c.dat", "first version", 13));
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "a" / "b" / "c.dat"), "first version");
  ASSERT_TRUE(SaveFileData("a/b/c.dat", "second", 6));
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "a" / "b" / "c.dat"), "second");
  ASSERT_TRUE(SaveFileData("zero.dat", nullptr, 0));
  EXPECT_TRUE(fs::exists(root_ / "save" / "zero.dat"));
  // Only the saved files remain: no temporary file is left behind.
  int entries = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "save")) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 2);
}

TEST_F(SandboxTest, FailedSavesAreReportedAndKeepTheOldFile) {
  WriteFileBytes(root_ / "save" / "blocker", "a file where a folder should be");
  EXPECT_FALSE(SaveFileData("blocker/x.dat", "x", 1));
  fs::create_directories(root_ / "save" / "folder.dat");
  EXPECT_FALSE(SaveFileData("folder.dat", "x", 1));
  EXPECT_TRUE(fs::is_directory(root_ / "save" / "folder.dat"));
  EXPECT_FALSE(SaveFileData("../outside/x.dat", "x", 1));
  EXPECT_FALSE(fs::exists(root_ / "outside" / "x.dat"));
  EXPECT_FALSE(SaveFileData(nullptr, "x", 1));
  EXPECT_FALSE(SaveFileData("neg.dat", "x", -1));
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(root_ / "save")) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 1);  // only the blocker
}

TEST_F(SandboxTest, DeletingStaysInTheSaveArea) {
  WriteFileBytes(root_ / "save" / "old.txt", "x");
  WriteFileBytes(root_ / "outside" / "keep.txt", "x");
  EXPECT_TRUE(DeleteFileInSaveArea("old.txt"));
  EXPECT_FALSE(fs::exists(root_ / "save" / "old.txt"));
  EXPECT_FALSE(DeleteFileInSaveArea("old.txt"));
  EXPECT_FALSE(DeleteFileInSaveArea("../outside/keep.txt"));
  EXPECT_TRUE(fs::exists(root_ / "outside" / "keep.txt"));
}

TEST(SandboxSaveAreaTest, FollowsXdgDataHomeThenHome) {
  SetSaveAreaFolder(nullptr);
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdg = savedXdg != nullptr ? savedXdg : "";
  const char* savedProject = GameProjectName;
  GameProjectName = "Orbalt";
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  ResetSaveAreaDirectory();
  EXPECT_STREQ(SaveAreaDirectory(), "/tmp/xdg-data/Orbalt/");
  unsetenv("XDG_DATA_HOME");
  ResetSaveAreaDirectory();
  EXPECT_EQ(std::string(SaveAreaDirectory()), std::string(std::getenv("HOME")) + "/.local/share/Orbalt/");
  GameProjectName = "";
  ResetSaveAreaDirectory();
  EXPECT_STREQ(SaveAreaDirectory(), "");
  if (savedXdg != nullptr) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  GameProjectName = savedProject;
  ResetSaveAreaDirectory();
}

}  // namespace
