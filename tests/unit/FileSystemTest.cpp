#include "runtime/IO/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/Function/Function_File.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("file_exists", &index)) RegisterFileFunctions();
  }
  void TearDown() override {
    CallBuiltin("file_find_close", {});
    FileTest::TearDown();
  }
};

TEST_F(FileSystemTest, ShippedFilesExistButOnlySavedFilesChange) {
  WriteFileBytes(root_ / "game" / "shipped.txt", "s");
  WriteFileBytes(root_ / "save" / "saved.txt", "v");
  fs::create_directories(root_ / "save" / "folder");
  EXPECT_EQ(CallBuiltin("file_exists", {"shipped.txt"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_exists", {"saved.txt"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_exists", {"folder"}).Real(), 0);
  EXPECT_EQ(CallBuiltin("file_exists", {"../outside"}).Real(), 0);

  EXPECT_EQ(CallBuiltin("file_delete", {"shipped.txt"}).Real(), 0);
  EXPECT_TRUE(fs::exists(root_ / "game" / "shipped.txt"));
  EXPECT_EQ(CallBuiltin("file_rename", {"shipped.txt", "moved.txt"}).Kind(), KIND_UNDEFINED);
  EXPECT_TRUE(fs::exists(root_ / "game" / "shipped.txt"));

  EXPECT_EQ(CallBuiltin("file_rename", {"saved.txt", "sub\\renamed.txt"}).Real(), 1);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "sub" / "renamed.txt"), "v");
  EXPECT_EQ(CallBuiltin("file_rename", {"sub/renamed.txt", "../outside/stolen.txt"}).Real(), 0);
  EXPECT_FALSE(fs::exists(root_ / "outside" / "stolen.txt"));
  EXPECT_EQ(CallBuiltin("file_delete", {"sub/renamed.txt"}).Real(), 1);
  EXPECT_FALSE(fs::exists(root_ / "save" / "sub" / "renamed.txt"));
}

TEST_F(FileSystemTest, CopyingLandsInTheSaveArea) {
  WriteFileBytes(root_ / "game" / "shipped.txt", "from the bundle");
  WriteFileBytes(root_ / "save" / "shipped.txt", "from the save area");
  WriteFileBytes(root_ / "game" / "only.txt", "bundle only");
  EXPECT_EQ(CallBuiltin("file_copy", {"shipped.txt", "copy\\a.txt"}).Real(), 0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "copy" / "a.txt"), "from the save area");
  EXPECT_EQ(CallBuiltin("file_copy", {"only.txt", "b.txt"}).Real(), 0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "b.txt"), "bundle only");

  EXPECT_EQ(CallBuiltin("file_copy", {"missing.txt", "c.txt"}).Real(), -1);
  EXPECT_TRUE(console_.Contains("Unable to open source file missing.txt\n"));
  EXPECT_EQ(CallBuiltin("file_copy", {"only.txt", "../outside/c.txt"}).Real(), -1);
  EXPECT_TRUE(console_.Contains("Unable to open destination file ../outside/c.txt\n"));
  EXPECT_FALSE(fs::exists(root_ / "outside" / "c.txt"));
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemovedInsideTheSaveAreaOnly) {
  EXPECT_EQ(CallBuiltin("directory_create", {"a\\b\\c"}).Real(), 1);
  EXPECT_TRUE(fs::is_directory(root_ / "save" / "a" / "b" / "c"));
  EXPECT_EQ(CallBuiltin("directory_exists", {"a/b"}).Real(), 1);
  fs::create_directories(root_ / "game" / "shipped_folder");
  EXPECT_EQ(CallBuiltin("directory_exists", {"shipped_folder"}).Real(), 1);
  EXPECT_EQ(CallBuiltin("directory_exists", {"nowhere"}).Real(), 0);
  EXPECT_EQ(CallBuiltin("directory_create", {"../outside/made"}).Real(), 0);
  EXPECT_FALSE(fs::exists(root_ / "outside" / "made"));

  WriteFileBytes(root_ / "save" / "a" / "b" / "file.txt", "x");
  fs::create_directory_symlink(root_ / "outside", root_ / "save" / "a" / "b" / "link");
  WriteFileBytes(root_ / "outside" / "keep.txt", "x");
  CallBuiltin("directory_destroy", {"a"});
  EXPECT_FALSE(fs::exists(root_ / "save" / "a"));
  EXPECT_TRUE(fs::exists(root_ / "outside" / "keep.txt"));  // links are removed, not followed

  WriteFileBytes(root_ / "save" / "precious.txt", "x");
  for (const char* name : {"", ".", "./", "sub/..", root_.c_str(), "../outside"}) {
    CallBuiltin("directory_destroy", {name});
    EXPECT_TRUE(fs::exists(root_ / "save" / "precious.txt")) << name;
    EXPECT_TRUE(fs::exists(root_ / "outside" / "keep.txt")) << name;
  }
  // Not even with the sandbox off does it take the save area's parents.
  SetSandboxDisabled(true);
  CallBuiltin("directory_destroy", {root_.c_str()});
  EXPECT_TRUE(fs::exists(root_ / "save" / "precious.txt"));
}

TEST_F(FileSystemTest, FindingFilesListsBothRootsOnce) {
  WriteFileBytes(root_ / "save" / "one.ini", "");
  WriteFileBytes(root_ / "save" / "both.ini", "");
  WriteFileBytes(root_ / "game" / "both.ini", "");
  WriteFileBytes(root_ / "game" / "two.INI", "");
  WriteFileBytes(root_ / "game" / "other.txt", "");
  fs::create_directories(root_ / "save" / "folder.ini");
  auto find = [](const char* mask, int attributes) {
    std::set<std::string> names;
    for (std::string name = CallBuiltin("file_find_first", {mask, attributes}).Text(); !name.empty();
         name = CallBuiltin("file_find_next", {}).Text()) {
      EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    }
    return names;
  };
  EXPECT_EQ(find("*.ini", 0), (std::set<std::string>{"one.ini", "both.ini", "two.INI"}));
  EXPECT_EQ(find("*.ini", 16), (std::set<std::string>{"one.ini", "both.ini", "two.INI", "folder.ini"}));
  EXPECT_EQ(find("o?e.*", 0), (std::set<std::string>{"one.ini"}));
  EXPECT_EQ(find("*.*", 0).size(), 4u);
  EXPECT_EQ(find("*.none", 0).size(), 0u);
  EXPECT_EQ(CallBuiltin("file_find_next", {}).Text(), "");
  CallBuiltin("file_find_first", {"*.ini", 0});
  CallBuiltin("file_find_close", {});
  EXPECT_EQ(CallBuiltin("file_find_next", {}).Text(), "");
  EXPECT_EQ(CallBuiltin("file_attributes", {"one.ini", 0}).Real(), 32);
  EXPECT_EQ(CallBuiltin("file_attributes", {"missing", 0}).Real(), 0);
}

struct NameCase {
  const char* builtin;
  const char* name;
  const char* extra;  // second argument, or null
  const char* expected;
};

TEST_F(FileSystemTest, FileNamesAreTakenApartAsTexts) {
  const NameCase cases[] = {
      {"filename_name", "a/b\\c.txt", nullptr, "c.txt"},
      {"filename_name", "plain", nullptr, "plain"},
      {"filename_ext", "dir.d\\file", nullptr, ".d\\file"},
      {"filename_ext", "noext", nullptr, ""},
      {"filename_ext", "a.b.c", nullptr, ".c"},
      {"filename_dir", "a\\b\\c.txt", nullptr, "a\\b"},
      {"filename_dir", "/top", nullptr, ""},
      {"filename_dir", "missing.txt", nullptr, ""},
      {"filename_path", "a/b/c.txt", nullptr, "a/b/"},
      {"filename_path", "missing.txt", nullptr, ""},
      {"filename_drive", "C:\\x\\y", nullptr, "C:"},
      {"filename_drive", "x\\y", nullptr, ""},
      {"filename_change_ext", "a.b.c", ".x", "a.b.x"},
      {"filename_change_ext", "a.txt", ".png", "a.png"},
      {"filename_change_ext", "a.txt", "png", "apng"},
      {"filename_change_ext", "a", "png", "a.png"},
      {"filename_change_ext", "a", ".png", "a.png"},
      {"filename_change_ext", "a", "", "a"},
  };
  for (const NameCase& c : cases) {
    const CallResult result = c.extra != nullptr ? CallBuiltin(c.builtin, {c.name, c.extra}) : CallBuiltin(c.builtin, {c.name});
    EXPECT_EQ(result.Text(), c.expected) << c.builtin << "(" << c.name << ")";
  }
  WriteFileBytes(root_ / "save" / "here.txt", "");
  EXPECT_EQ(CallBuiltin("filename_path", {"here.txt"}).Text(), Save());
  EXPECT_EQ(CallBuiltin("filename_dir", {"here.txt"}).Text(), (root_ / "save").string());
  WriteFileBytes(root_ / "game" / "shipped.txt", "");
  EXPECT_EQ(CallBuiltin("filename_path", {"shipped.txt"}).Text(), Bundle());
}

TEST_F(FileSystemTest, CommandLineAndEnvironment) {
  const char* argv[] = {"runner", "-game", "my game.win"};
  SetCommandLineParameters(3, argv);
  EXPECT_EQ(CallBuiltin("parameter_count", {}).Real(), 3);
  EXPECT_EQ(CallBuiltin("parameter_string", {2}).Text(), "my game.win");
  EXPECT_EQ(CallBuiltin("parameter_string", {-1}).Text(), "");
  EXPECT_EQ(CallBuiltin("parameter_string", {3}).Text(), "");
  setenv("FILE_SYSTEM_TEST_VARIABLE", "value", 1);
  EXPECT_EQ(CallBuiltin("environment_get_variable", {"FILE_SYSTEM_TEST_VARIABLE"}).Text(), "value");
  unsetenv("FILE_SYSTEM_TEST_VARIABLE");
  EXPECT_EQ(CallBuiltin("environment_get_variable", {"FILE_SYSTEM_TEST_VARIABLE"}).Text(), "");
}

TEST(CommandLineSplitTest, BlanksSeparateAndQuotesGroup) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"  a  b\tc ", {"a", "b", "c"}},
      {"\"x y\" z", {"x y", "z"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"a;b $(rm) `x` |y", {"a;b", "$(rm)", "`x`", "|y"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitCommandLine(text), words) << text;
}

TEST_F(FileSystemTest, ProgramsStartWithoutAShell) {
  // With a shell, ";" would end the command and ">" would redirect.
  EXPECT_EQ(CallBuiltin("execute_program", {"touch", "\"x y\" a;b >c", 1}).Real(), 0);
  EXPECT_TRUE(fs::exists(root_ / "game" / "x y"));
  EXPECT_TRUE(fs::exists(root_ / "game" / "a;b"));
  EXPECT_TRUE(fs::exists(root_ / "game" / ">c"));

  // Waiting returns only once the program has ended.
  EXPECT_EQ(CallBuiltin("execute_program", {"sh", "-c \"sleep 0.2; touch done\"", 1}).Real(), 0);
  EXPECT_TRUE(fs::exists(root_ / "game" / "done"));

  EXPECT_EQ(CallBuiltin("execute_program", {"no-such-program-anywhere", "", 0}).Real(), -1);
  EXPECT_TRUE(console_.Contains("Cannot execute no-such-program-anywhere\n"));
  EXPECT_EQ(CallBuiltin("execute_shell", {"", ""}).Real(), 0);
}

TEST(FileSystemHelpersTest, FoldersAndAttributes) {
  const fs::path root = fs::temp_directory_path() / ("file_system_helpers_test_" + std::to_string(std::random_device()()));
  fs::remove_all(root);
  EXPECT_TRUE(EnsureDirectory((root / "x" / "y").c_str()));
  EXPECT_TRUE(EnsureDirectory(""));
  EXPECT_TRUE(DirectoryExists((root / "x").c_str()));
  EXPECT_FALSE(FileExists((root / "x").c_str()));
  WriteFileBytes(root / "x" / ".hidden", "");
  EXPECT_EQ(GetFileAttributeBits((root / "x" / ".hidden").c_str()), uint32_t(FILE_ATTR_HIDDEN | FILE_ATTR_ARCHIVE));
  EXPECT_EQ(GetFileAttributeBits((root / "x").c_str()), uint32_t(FILE_ATTR_FOLDER));
  EXPECT_TRUE(RemoveDirectoryTree(root.c_str()));
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
