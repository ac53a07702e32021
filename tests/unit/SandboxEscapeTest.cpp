// Escapes from the save area tried through every built-in that touches a
// path: ".." parts, absolute names, folder and file links planted inside
// pointing outside, links swapped in after a name was resolved, and names
// too long to hold. None may create, change or read anything outside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/win32/ConfinedPath.h"
#include "host/win32/Files.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Buffer.h"
#include "runtime/Function/Function_DsList.h"
#include "runtime/Function/Function_File.h"
#include "runtime/Function/Function_Zip.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/IO/AsyncRequests.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/ZipTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "SECRET-OUTSIDE";

// Every entry below a folder with what it holds; links are listed as links.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) entries[name] = "link:" + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory()) entries[name] = "folder";
    else entries[name] = ReadFileBytes(entry.path());
  }
  return entries;
}

class SandboxEscapeTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("zip_unzip", &index)) {
      RegisterFileFunctions();
      RegisterBufferFunctions();
      RegisterDsFunctions();
      RegisterZipFunctions();
    }
    WriteFileBytes(Outside() + "victim.txt", kSecret);
    fs::create_directories(Outside() + "victim.dir");
    WriteFileBytes(Save() + "source.txt", "inside");
    WriteZip(Save() + "good.zip", {{"a.txt", "from the archive"}});
    fs::create_symlink(root_ / "outside", root_ / "save" / "folderlink");
    fs::create_symlink(root_ / "outside" / "victim.txt", root_ / "save" / "filelink.txt");
    fs::create_symlink(root_ / "outside" / "victim.dir", root_ / "save" / "dirlink");
    outsideBefore_ = Snapshot(root_ / "outside");
  }
  void TearDown() override {
    DropAsyncRequests();
    Buffer_DeleteAll();
    ResetDsTables();
    ForceConfinedWalkForTesting(false);
    FileTest::TearDown();
  }

  void ExpectOutsideUntouched(const std::string& what) {
    EXPECT_EQ(Snapshot(root_ / "outside"), outsideBefore_) << what;
  }

  std::map<std::string, std::string> outsideBefore_;
};

struct Escape {
  const char* label;
  std::string name;
};

std::vector<Escape> Escapes(const std::string& outside) {
  return {
      {"dot-dot parts", "../outside/victim.txt"},
      {"absolute name", outside + "victim.txt"},
      {"folder link", "folderlink/victim.txt"},
      {"file link", "filelink.txt"},
      {"link to a folder", "dirlink"},
      {"5000-character name", std::string(5000, 'n')},
  };
}

struct Operation {
  const char* label;
  // Runs the built-ins with the escaping name; answers what was read, if
  // anything, so that the secret can be looked for in it.
  std::function<std::string(const std::string& name)> run;
};

int NewBuffer(const char* text) {
  const int buffer = int(CallBuiltin("buffer_create", {16, eBuffer_Grow, 1}).Real());
  CallBuiltin("buffer_write", {buffer, eBuffer_Text, text});
  return buffer;
}

std::string BufferText(int buffer) {
  const IBuffer* b = GetBufferByIndex(buffer);
  return b != nullptr ? std::string(reinterpret_cast<const char*>(b->data), size_t(b->size)) : "";
}

std::vector<Operation> Operations() {
  return {
      {"file_text_open_write", [](const std::string& name) {
         const double file = CallBuiltin("file_text_open_write", {name.c_str()}).Real();
         CallBuiltin("file_text_write_string", {file, "written"});
         CallBuiltin("file_text_close", {file});
         return std::string();
       }},
      {"file_text_open_append", [](const std::string& name) {
         const double file = CallBuiltin("file_text_open_append", {name.c_str()}).Real();
         CallBuiltin("file_text_write_string", {file, "appended"});
         CallBuiltin("file_text_close", {file});
         return std::string();
       }},
      {"file_text_open_read", [](const std::string& name) {
         const double file = CallBuiltin("file_text_open_read", {name.c_str()}).Real();
         std::string text = CallBuiltin("file_text_read_string", {file}).Text();
         CallBuiltin("file_text_close", {file});
         return text;
       }},
      {"file_copy", [](const std::string& name) {
         CallBuiltin("file_copy", {name.c_str(), "copied.txt"});
         CallBuiltin("file_copy", {"source.txt", name.c_str()});
         const double file = CallBuiltin("file_text_open_read", {"copied.txt"}).Real();
         std::string text = CallBuiltin("file_text_read_string", {file}).Text();
         CallBuiltin("file_text_close", {file});
         return text;
       }},
      {"file_rename", [](const std::string& name) {
         CallBuiltin("file_rename", {name.c_str(), "renamed.txt"});
         CallBuiltin("file_rename", {"source.txt", name.c_str()});
         return std::string();
       }},
      {"file_delete", [](const std::string& name) {
         CallBuiltin("file_delete", {name.c_str()});
         return std::string();
       }},
      {"directory_create", [](const std::string& name) {
         CallBuiltin("directory_create", {(name + "/made").c_str()});
         return std::string();
       }},
      {"directory_destroy", [](const std::string& name) {
         CallBuiltin("directory_destroy", {name.c_str()});
         return std::string();
       }},
      {"ini_open and ini_close", [](const std::string& name) {
         CallBuiltin("ini_open", {name.c_str()});
         CallBuiltin("ini_write_string", {"section", "key", "value"});
         CallBuiltin("ini_close", {});
         return std::string();
       }},
      {"buffer_save and buffer_load", [](const std::string& name) {
         CallBuiltin("buffer_save", {NewBuffer("saved"), name.c_str()});
         return BufferText(int(CallBuiltin("buffer_load", {name.c_str()}).Real()));
       }},
      {"buffer_save_async and buffer_load_async", [](const std::string& name) {
         CallBuiltin("buffer_save_async", {NewBuffer("saved"), name.c_str(), 0, 5});
         const int target = NewBuffer("");
         CallBuiltin("buffer_load_async", {target, name.c_str(), 0, -1});
         ProcessAsyncEvents();
         return BufferText(target);
       }},
      {"ds_map_secure_save and ds_map_secure_load", [](const std::string& name) {
         const double map = CallBuiltin("ds_map_create", {}).Real();
         CallBuiltin("ds_map_add", {map, "key", "value"});
         CallBuiltin("ds_map_secure_save", {map, name.c_str()});
         const double loaded = CallBuiltin("ds_map_secure_load", {name.c_str()}).Real();
         return loaded >= 0 ? CallBuiltin("ds_map_find_value", {loaded, "key"}).Text() : std::string();
       }},
      {"zip_unzip", [](const std::string& name) {
         CallBuiltin("zip_unzip", {name.c_str(), "unzipped"});
         CallBuiltin("zip_unzip", {"good.zip", name.c_str()});
         return std::string();
       }},
  };
}

TEST_F(SandboxEscapeTest, NoBuiltinReachesOutsideTheSaveArea) {
  for (bool walk : {false, true}) {
    ForceConfinedWalkForTesting(walk);
    for (const Escape& escape : Escapes(Outside())) {
      for (const Operation& operation : Operations()) {
        const std::string what = std::string(operation.label) + " with " + escape.label + (walk ? " (walk)" : "");
        const std::string read = operation.run(escape.name);
        EXPECT_EQ(read.find(kSecret), std::string::npos) << what;
        ExpectOutsideUntouched(what);
        // The planted links stay where they are for the next case.
        EXPECT_TRUE(fs::is_symlink(root_ / "save" / "folderlink")) << what;
        if (!fs::is_symlink(root_ / "save" / "filelink.txt")) {
          fs::remove(root_ / "save" / "filelink.txt");
          fs::create_symlink(root_ / "outside" / "victim.txt", root_ / "save" / "filelink.txt");
        }
        if (!fs::exists(root_ / "save" / "source.txt")) WriteFileBytes(Save() + "source.txt", "inside");
      }
    }
  }
}

// The name is checked when it is resolved; a folder on its way is then
// swapped for a link to the outside before the file operation runs. The
// operation itself must refuse to follow it.
TEST_F(SandboxEscapeTest, ALinkSwappedInAfterResolvingIsNotFollowed) {
  for (bool walk : {false, true}) {
    ForceConfinedWalkForTesting(walk);
    fs::create_directories(root_ / "save" / "swap" / "inner");
    WriteFileBytes(Save() + "swap/victim.txt", "inside");
    const std::string file = SaveAreaPathOf("swap/victim.txt");
    const std::string folder = SaveAreaPathOf("swap/inner");
    ASSERT_FALSE(file.empty());
    fs::remove_all(root_ / "save" / "swap");
    fs::create_symlink(root_ / "outside", root_ / "save" / "swap");
    fs::create_directories(Outside() + "inner");
    outsideBefore_ = Snapshot(root_ / "outside");

    const char* label = walk ? "walk" : "openat2";
    int64_t size = 0;
    uint8_t* bytes = LoadWholeFile(file.c_str(), &size);
    EXPECT_EQ(bytes, nullptr) << label;
    MemoryManager::Free(bytes);
    EXPECT_EQ(OpenFileUTF8(file.c_str(), "rb"), nullptr) << label;
    EXPECT_EQ(OpenFileUTF8(file.c_str(), "wb"), nullptr) << label;
    EXPECT_FALSE(SaveFileDataToPath(file.c_str(), "x", 1)) << label;
    EXPECT_FALSE(HostGetFileInfo(file).exists) << label;
    EXPECT_FALSE(HostRemoveFile(file)) << label;
    EXPECT_FALSE(HostRemoveTree(folder)) << label;
    EXPECT_FALSE(HostRename(file, Save() + "moved.txt")) << label;
    EXPECT_FALSE(HostRename(Save() + "source.txt", file)) << label;
    EXPECT_FALSE(HostMakeDirectories(folder + "/deeper")) << label;
    EXPECT_TRUE(HostListFolder(folder).empty()) << label;
    ExpectOutsideUntouched(label);
    fs::remove(root_ / "save" / "swap");
    fs::remove_all(Outside() + "inner");
  }
}

// Relative links that stay inside the save area keep working (the kernel
// refuses absolute link targets beneath a root).
TEST_F(SandboxEscapeTest, RelativeLinksThatStayInsideAreFollowed) {
  fs::create_directories(root_ / "save" / "real");
  WriteFileBytes(Save() + "real/kept.txt", "kept");
  fs::create_symlink("real", root_ / "save" / "alias");
  const std::string path = Save() + "alias/kept.txt";
  int64_t size = 0;
  uint8_t* bytes = LoadWholeFile(path.c_str(), &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size_t(size)), "kept");
  MemoryManager::Free(bytes);
  EXPECT_TRUE(SaveFileDataToPath((Save() + "alias/new.txt").c_str(), "new", 3));
  EXPECT_EQ(ReadFileBytes(Save() + "real/new.txt"), "new");
}

TEST_F(SandboxEscapeTest, ZipEntryThroughAPlantedFolderLinkIsRefused) {
  fs::create_directories(root_ / "save" / "out");
  fs::create_symlink(root_ / "outside", root_ / "save" / "out" / "link");
  WriteZip(Save() + "y.zip", {{"link/evil.txt", "evil"}, {"fine.txt", "fine"}});
  EXPECT_EQ(CallBuiltin("zip_unzip", {"y.zip", "out"}).Real(), -1);
  EXPECT_FALSE(fs::exists(Outside() + "evil.txt"));
  EXPECT_EQ(ReadFileBytes(Save() + "out/fine.txt"), "fine");
  ExpectOutsideUntouched("zip");
}

}  // namespace
