// Helpers shared by the file tests: a scratch folder tree with a save area,
// a bundle (also the current folder) and a place outside both, and a console
// that records the runtime's log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

// Keeps every line written to it.
class RecordingConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char line[8192];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
  }
  bool Contains(const std::string& piece) const { return text.find(piece) != std::string::npos; }
  std::string text;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// root/save is the save area, root/game the bundle and the current folder,
// root/outside lies outside both. Script errors are recorded, not shown.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unique per run: other builds may run the same test at the same time.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("file_test_") + info->test_suite_name() + "_" + info->name() + "_" +
                       std::to_string(std::random_device()());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "save");
    std::filesystem::create_directories(root_ / "game");
    std::filesystem::create_directories(root_ / "outside");
    root_ = std::filesystem::canonical(root_);
    savedCurrent_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "game");
    SetSaveAreaFolder(Save().c_str());
    SetBundleFolder(Bundle().c_str());
    SetSandboxDisabled(false);
    SetParentSaveFolder(nullptr);
    AllowList_ClearAll();
    HeadlessMode = true;
    GameChangeActive = true;  // errors return instead of ending the process
    ResetErrorState();
    savedConsole_ = OutputConsole;
    OutputConsole = &console_;
  }

  void TearDown() override {
    OutputConsole = savedConsole_;
    GameChangeActive = false;
    ResetErrorState();
    AllowList_ClearAll();
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::current_path(savedCurrent_);
    std::filesystem::remove_all(root_);
  }

  std::string Save() const { return (root_ / "save").string() + "/"; }
  std::string Bundle() const { return (root_ / "game").string() + "/"; }
  std::string Outside() const { return (root_ / "outside").string() + "/"; }

  // The message of the last reported error ("" when none).
  std::string LastError() const {
    if (!GameErrorOccurred) return "";
    const std::string report = GetLastErrorText();
    const size_t gap = report.find("\n\n\n");
    if (gap == std::string::npos) return report;
    const size_t start = gap + 3;
    return report.substr(start, report.find('\n', start) - start);
  }
  void ClearErrors() {
    ResetErrorState();
    console_.text.clear();
  }

  std::filesystem::path root_;
  RecordingConsole console_;

 private:
  std::filesystem::path savedCurrent_;
  tagIConsole* savedConsole_ = nullptr;
};
