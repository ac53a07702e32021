#include "runtime/IO/FileSeam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/Platform/MemoryManager.h"

namespace {

class FileSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("file_seam_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root_ / "save" / "sub");
    std::filesystem::create_directories(root_ / "bundle");
    std::ofstream(root_ / "save" / "sub" / "a.txt", std::ios::binary) << std::string("one\0two", 7);
    std::ofstream(root_ / "save" / "empty.txt", std::ios::binary);
    std::ofstream(root_ / "secret.txt", std::ios::binary) << "outside";
    SetSaveAreaFolder((root_ / "save").c_str());
    SetBundleFolder((root_ / "bundle").c_str());
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(FileSeamTest, ReadsWholeFilesZeroTerminated) {
  for (const char* name : {"sub/a.txt", "sub\\a.txt", "./sub/a.txt"}) {
    ASSERT_TRUE(FileExistsInSaveArea(name)) << name;
    int64_t size = -1;
    uint8_t* bytes = LoadFileFromSaveArea(name, &size);
    ASSERT_NE(bytes, nullptr) << name;
    EXPECT_EQ(size, 7);
    EXPECT_EQ(std::memcmp(bytes, "one\0two", 8), 0);  // with the added terminator
    MEM_FREE(bytes);
  }
  int64_t size = -1;
  uint8_t* empty = LoadFileFromSaveArea("empty.txt", &size);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(empty[0], 0);
  MEM_FREE(empty);
  EXPECT_FALSE(FileExistsInBundle("sub/a.txt"));
  EXPECT_EQ(LoadFileFromBundle("sub/a.txt", &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(FileSeamTest, RefusesNamesOutsideTheArea) {
  const std::string absolute = (root_ / "secret.txt").string();
  for (const char* name : {"../secret.txt", "..\\secret.txt", "sub/../../secret.txt", "..", absolute.c_str(),
                           "C:\\secret.txt", "\\secret.txt", "", "sub"}) {
    EXPECT_FALSE(FileExistsInSaveArea(name)) << name;
    int64_t size = -1;
    EXPECT_EQ(LoadFileFromSaveArea(name, &size), nullptr) << name;
  }
  EXPECT_FALSE(FileExistsInSaveArea(nullptr));
  std::ofstream(root_ / "save" / "..notes", std::ios::binary) << "x";
  EXPECT_TRUE(FileExistsInSaveArea("..notes"));  // only a whole ".." component is refused
}

TEST_F(FileSeamTest, AnUnsetAreaHoldsNothing) {
  SetSaveAreaFolder(nullptr);
  EXPECT_FALSE(FileExistsInSaveArea("sub/a.txt"));
  int64_t size = 0;
  EXPECT_EQ(LoadFileFromSaveArea("sub/a.txt", &size), nullptr);
}

}  // namespace
