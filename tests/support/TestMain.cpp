// The main of every test program. CTest runs each test case in a process of
// its own and many at once, so every process gets a private temporary folder
// (TMPDIR) that it removes when it ends: tests that keep files under
// std::filesystem::temp_directory_path() never see another's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

std::string MakePrivateTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jet-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "";
  setenv("TMPDIR", pattern.c_str(), 1);
  return pattern;
}

// A death test re-runs the program to execute one statement; that child
// keeps the folder of the parent that started it.
bool IsDeathTestChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).find("internal_run_death_test") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool deathTestChild = IsDeathTestChild(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const std::string folder = deathTestChild ? "" : MakePrivateTempFolder();
  const int result = RUN_ALL_TESTS();
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
