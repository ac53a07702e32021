// Zip extraction into the save area: archives are built here with libzip.
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Function/Function_Zip.h"
#include "runtime/IO/ZipExtract.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/ZipTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Makes the archive promise `extra` more bytes for its first (stored) entry
// than it holds, as a cut-off download would.
void OverstateFirstEntrySize(const fs::path& path, uint32_t extra) {
  std::string bytes = ReadFileBytes(path);
  const size_t central = bytes.find("PK\x01\x02");
  const size_t local = bytes.find("PK\x03\x04");
  ASSERT_NE(central, std::string::npos);
  uint32_t size = 0;
  std::memcpy(&size, &bytes[central + 24], 4);
  size += extra;
  std::memcpy(&bytes[central + 24], &size, 4);
  std::memcpy(&bytes[local + 22], &size, 4);
  WriteFileBytes(path, bytes);
}

class ZipExtractTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("zip_unzip", &index)) RegisterZipFunctions();
    savedDebug_ = DebugConsole;
    DebugConsole = &debug_;
  }
  void TearDown() override {
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  double Unzip(const char* archive, const char* folder) {
    return CallBuiltin("zip_unzip", {archive, folder}).Real();
  }

  RecordingConsole debug_;

 private:
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(ZipExtractTest, EntriesLandBelowTheFolderAndEmptyOnesAreSkipped) {
  const std::string big(100000, 'z');
  WriteZip(root_ / "save" / "pack.zip", {{"a.txt", "alpha"},
                                         {"dir/", ""},
                                         {"dir/b.txt", big},
                                         {"win\\c.txt", "gamma", true},
                                         {"empty.txt", ""}});
  EXPECT_EQ(Unzip("pack.zip", "out"), 5.0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "a.txt"), "alpha");
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "dir" / "b.txt"), big);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "win" / "c.txt"), "gamma");
  EXPECT_FALSE(fs::exists(root_ / "save" / "out" / "empty.txt"));
}

TEST_F(ZipExtractTest, ArchivesAreFoundInTheSaveAreaFirstThenTheBundle) {
  WriteZip(root_ / "game" / "shipped.zip", {{"x.txt", "bundle"}});
  EXPECT_EQ(Unzip("shipped.zip", "from_bundle"), 1.0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "from_bundle" / "x.txt"), "bundle");

  WriteZip(root_ / "save" / "shipped.zip", {{"x.txt", "save"}});
  EXPECT_EQ(Unzip("shipped.zip", "from_save"), 1.0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "from_save" / "x.txt"), "save");
}

TEST_F(ZipExtractTest, EntriesThatWouldLeaveTheFolderAreRefused) {
  const std::string absolute = (root_ / "outside" / "abs.txt").string();
  WriteZip(root_ / "save" / "evil.zip", {{"../evil.txt", "up"},
                                         {"sub/../../evil2.txt", "up twice"},
                                         {absolute, "absolute"},
                                         {"\\evil3.txt", "rooted"},
                                         {"C:\\evil4.txt", "drive"},
                                         {"good.txt", "fine"}});
  EXPECT_EQ(Unzip("evil.zip", "out"), -1.0);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "good.txt"), "fine");
  EXPECT_FALSE(fs::exists(root_ / "save" / "evil.txt"));
  EXPECT_FALSE(fs::exists(root_ / "evil.txt"));
  EXPECT_FALSE(fs::exists(root_ / "save" / "evil2.txt"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_FALSE(fs::exists(root_ / "save" / "out" / "outside"));
  // Only good.txt was written anywhere below the save area.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "save")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);  // evil.zip and out/good.txt
  EXPECT_TRUE(debug_.Contains("refusing entry outside the target folder: ../evil.txt"));
}

TEST_F(ZipExtractTest, ATruncatedEntryIsReportedAndNotWritten) {
  WriteZip(root_ / "save" / "cut.zip", {{"cut.bin", std::string(300, 'c'), true}, {"whole.txt", "ok"}});
  OverstateFirstEntrySize(root_ / "save" / "cut.zip", 50);
  EXPECT_EQ(Unzip("cut.zip", "out"), -1.0);
  EXPECT_FALSE(fs::exists(root_ / "save" / "out" / "cut.bin"));
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "whole.txt"), "ok");
  EXPECT_TRUE(debug_.Contains("read underflow detected"));
  EXPECT_TRUE(debug_.Contains("UNZIP: Failed to write compressed file entry :o"));
}

TEST_F(ZipExtractTest, UnreadableArchivesAndRefusedFoldersGiveZero) {
  WriteFileBytes(root_ / "save" / "junk.zip", "this is not an archive");
  EXPECT_EQ(Unzip("junk.zip", "out"), 0.0);
  EXPECT_TRUE(debug_.Contains("Unable to open " + Save() + "junk.zip for decompression\n"));
  EXPECT_EQ(Unzip("missing.zip", "out"), 0.0);

  WriteZip(root_ / "save" / "ok.zip", {{"a.txt", "a"}});
  EXPECT_EQ(Unzip("ok.zip", (Outside() + "target").c_str()), 0.0);
  EXPECT_FALSE(fs::exists(root_ / "outside" / "target"));
}

TEST_F(ZipExtractTest, EntryNameSafety) {
  const std::pair<const char*, bool> cases[] = {
      {"a.txt", true},        {"dir/sub/a.txt", true}, {"dir\\a.txt", true},  {"..a/b..", true},
      {"./a.txt", true},      {"a/./b", true},         {"../a", false},       {"a/../../b", false},
      {"a\\..\\b", false},    {"..", false},           {"a/..", false},       {"/etc/x", false},
      {"\\x", false},         {"C:x", false},          {"d:\\x", false},      {"", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(ZipEntryNameIsSafe(name), safe) << name;
  EXPECT_FALSE(ZipEntryNameIsSafe(nullptr));
}

}  // namespace
