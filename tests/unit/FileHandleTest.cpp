#include "runtime/IO/FileHandle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Function/Function_File.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

class FileHandleTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("file_bin_open", &index)) RegisterFileFunctions();
    ClearFileTables();
  }
  void TearDown() override {
    ClearFileTables();
    FileTest::TearDown();
  }

  double Open(const char* builtin, const char* name) { return CallBuiltin(builtin, {name}).Real(); }
  std::string SaveFile(const char* name) { return ReadFileBytes(root_ / "save" / name); }
};

TEST_F(FileHandleTest, ThirtyOneFilesOfEachKindAtMost) {
  WriteFileBytes(root_ / "save" / "a.txt", "a");
  for (int number = 1; number <= 31; ++number) {
    ASSERT_EQ(Open("file_text_open_read", "a.txt"), number);
  }
  EXPECT_EQ(Open("file_text_open_read", "a.txt"), -1);
  EXPECT_EQ(LastError(), "Cannot open another file (maximum exceeded).");
  ClearErrors();
  EXPECT_EQ(CallBuiltin("file_text_open_from_string", {"x"}).Real(), -1);
  EXPECT_EQ(LastError(), "Cannot open another file (maximum exceeded).");

  // Binary numbers are counted apart from text numbers.
  for (int number = 1; number <= 31; ++number) {
    ASSERT_EQ(CallBuiltin("file_bin_open", {"a.txt", 0}).Real(), number);
  }
  ClearErrors();
  EXPECT_EQ(CallBuiltin("file_bin_open", {"a.txt", 0}).Real(), -1);
  EXPECT_EQ(LastError(), "Cannot open another file (maximum exceeded).");

  // A closed number is the next one given.
  CallBuiltin("file_text_close", {7});
  EXPECT_EQ(Open("file_text_open_read", "a.txt"), 7);
}

TEST_F(FileHandleTest, TextReadsSkipTheByteOrderMarkBinaryReadsKeepIt) {
  WriteFileBytes(root_ / "save" / "bom.txt", "\xEF\xBB\xBFhi");
  const double text = Open("file_text_open_read", "bom.txt");
  EXPECT_EQ(CallBuiltin("file_text_read_string", {text}).Text(), "hi");
  const double binary = CallBuiltin("file_bin_open", {"bom.txt", 0}).Real();
  EXPECT_EQ(CallBuiltin("file_bin_read_byte", {binary}).Real(), 0xEF);
  EXPECT_EQ(CallBuiltin("file_bin_size", {binary}).Real(), 5);
}

TEST_F(FileHandleTest, LinesAndLineEnds) {
  WriteFileBytes(root_ / "save" / "lines.txt", "abc\r\ndef\nlast");
  const double file = Open("file_text_open_read", "lines.txt");
  EXPECT_EQ(CallBuiltin("file_text_read_string", {file}).Text(), "abc");
  EXPECT_EQ(CallBuiltin("file_text_eoln", {file}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_text_readln", {file}).Text(), "\r\n");
  EXPECT_EQ(CallBuiltin("file_text_eoln", {file}).Real(), 0);
  EXPECT_EQ(CallBuiltin("file_text_readln", {file}).Text(), "def\n");
  EXPECT_EQ(CallBuiltin("file_text_eof", {file}).Real(), 0);
  EXPECT_EQ(CallBuiltin("file_text_readln", {file}).Text(), "last");
  EXPECT_EQ(CallBuiltin("file_text_eof", {file}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_text_eoln", {file}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_text_readln", {file}).Text(), "");
  EXPECT_EQ(CallBuiltin("file_text_read_string", {file}).Text(), "");
}

TEST_F(FileHandleTest, NumbersAreReadWithinTheData) {
  const double file = CallBuiltin("file_text_open_from_string", {" \r\n 12.5 abc -3e2\n42"}).Real();
  EXPECT_EQ(CallBuiltin("file_text_read_real", {file}).Real(), 12.5);
  EXPECT_EQ(CallBuiltin("file_text_read_real", {file}).Real(), 0);  // "abc" is no number
  EXPECT_EQ(CallBuiltin("file_text_read_string", {file}).Text(), "abc -3e2");
  CallBuiltin("file_text_readln", {file});
  EXPECT_EQ(CallBuiltin("file_text_read_real", {file}).Real(), 42);
  EXPECT_EQ(CallBuiltin("file_text_eof", {file}).Real(), 1);
}

TEST_F(FileHandleTest, WrittenTextGetsCrLfAndNumberTexts) {
  const double file = Open("file_text_open_write", "out\\w.txt");
  CallBuiltin("file_text_write_string", {file, "a\nb"});
  CallBuiltin("file_text_write_string", {file, "|c\r\nd"});
  CallBuiltin("file_text_write_string", {file, "|x\r"});
  CallBuiltin("file_text_write_string", {file, "\ny|"});
  CallBuiltin("file_text_write_real", {file, 2});
  CallBuiltin("file_text_write_real", {file, 1.5});
  CallBuiltin("file_text_write_real", {file, 1234567});
  CallBuiltin("file_text_writeln", {file});
  CallBuiltin("file_text_write_string", {file, 7});
  EXPECT_FALSE(fs::exists(root_ / "save" / "out" / "w.txt"));  // written on close
  CallBuiltin("file_text_close", {file});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "out" / "w.txt"), "a\r\nb|c\r\nd|x\r\r\ny|2 1.5 1.23457e+06 \r\n7");
}

TEST_F(FileHandleTest, AppendingKeepsContentAndCopiesShippedFiles) {
  WriteFileBytes(root_ / "save" / "log.txt", "old");
  CallBuiltin("file_text_close", {Open("file_text_open_append", "log.txt")});
  EXPECT_EQ(SaveFile("log.txt"), "old");
  double file = Open("file_text_open_append", "log.txt");
  CallBuiltin("file_text_write_string", {file, "+new"});
  CallBuiltin("file_text_close", {file});
  EXPECT_EQ(SaveFile("log.txt"), "old+new");

  WriteFileBytes(root_ / "game" / "shipped.txt", "ship");
  file = Open("file_text_open_append", "shipped.txt");
  CallBuiltin("file_text_writeln", {file});
  CallBuiltin("file_text_close", {file});
  EXPECT_EQ(SaveFile("shipped.txt"), "ship\r\n");
  EXPECT_EQ(ReadFileBytes(root_ / "game" / "shipped.txt"), "ship");
}

TEST_F(FileHandleTest, BinaryReadWriteKeepsLengthAndReadOnlyRefusesWrites) {
  WriteFileBytes(root_ / "save" / "data.bin", "ABCD");
  double file = CallBuiltin("file_bin_open", {"data.bin", 2}).Real();
  CallBuiltin("file_bin_write_byte", {file, 0x161});  // low 8 bits: 'a'
  EXPECT_EQ(CallBuiltin("file_bin_position", {file}).Real(), 1);
  EXPECT_EQ(CallBuiltin("file_bin_read_byte", {file}).Real(), 'B');
  CallBuiltin("file_bin_close", {file});
  EXPECT_EQ(SaveFile("data.bin"), "aBCD");

  file = CallBuiltin("file_bin_open", {"data.bin", 0}).Real();
  CallBuiltin("file_bin_write_byte", {file, 'z'});
  EXPECT_FALSE(GameErrorOccurred);
  CallBuiltin("file_bin_seek", {file, 3});
  EXPECT_EQ(CallBuiltin("file_bin_read_byte", {file}).Real(), 'D');
  EXPECT_EQ(CallBuiltin("file_bin_read_byte", {file}).Real(), 0);
  EXPECT_EQ(LastError(), "Error reading byte.");
  CallBuiltin("file_bin_close", {file});
  EXPECT_EQ(SaveFile("data.bin"), "aBCD");

  // Mode 1 starts empty; rewrite empties again and writes back what was there.
  file = CallBuiltin("file_bin_open", {"new\\made.bin", 1}).Real();
  for (int byte : {1, 2, 3}) CallBuiltin("file_bin_write_byte", {file, byte});
  EXPECT_EQ(CallBuiltin("file_bin_size", {file}).Real(), 3);
  CallBuiltin("file_bin_rewrite", {file});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "new" / "made.bin"), std::string("\1\2\3", 3));
  EXPECT_EQ(CallBuiltin("file_bin_size", {file}).Real(), 0);
  CallBuiltin("file_bin_write_byte", {file, 9});
  CallBuiltin("file_bin_close", {file});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "new" / "made.bin"), "\t");

  // A shipped file opened for writing is written to the save area.
  WriteFileBytes(root_ / "game" / "shipped.bin", "XY");
  file = CallBuiltin("file_bin_open", {"shipped.bin", 2}).Real();
  CallBuiltin("file_bin_write_byte", {file, 'Z'});
  CallBuiltin("file_bin_close", {file});
  EXPECT_EQ(ReadFileBytes(root_ / "game" / "shipped.bin"), "XY");
  EXPECT_EQ(SaveFile("shipped.bin"), "ZY");
}

TEST_F(FileHandleTest, MisuseIsReported) {
  WriteFileBytes(root_ / "save" / "r.txt", "r");
  const double reading = Open("file_text_open_read", "r.txt");
  const double writing = Open("file_text_open_write", "w.txt");
  struct Misuse {
    const char* builtin;
    std::vector<Arg> args;
    const char* message;
  };
  const Misuse misuses[] = {
      {"file_text_readln", {writing}, "File is not opened for reading."},
      {"file_text_read_real", {99}, "File is not opened for reading."},
      {"file_text_eof", {0}, "File is not opened for reading."},
      {"file_text_write_string", {reading, "x"}, "File not opened for writing."},
      {"file_text_writeln", {-1}, "File not opened for writing."},
      {"file_text_close", {32}, "Trying to close text file that has not been opened."},
      {"file_bin_close", {3}, "Trying to close unopened file."},
      {"file_bin_rewrite", {3}, "Trying to rewrite unopened file."},
      {"file_bin_position", {3}, "File is not opened."},
      {"file_bin_read_byte", {0}, "File is not opened."},
      {"file_readln", {}, "File not opened for reading."},
      {"file_eof", {}, "File is not opened for reading."},
      {"file_write_string", {"x"}, "File not opened for writing."},
  };
  for (const Misuse& misuse : misuses) {
    ClearErrors();
    const CallResult result = CallBuiltin(misuse.builtin, misuse.args);
    EXPECT_EQ(LastError(), misuse.message) << misuse.builtin;
  }
}

TEST_F(FileHandleTest, FailedOpensAnswerMinusOne) {
  EXPECT_EQ(Open("file_text_open_read", "missing.txt"), -1);
  EXPECT_TRUE(console_.Contains("ERROR!!! :: Failed to open file: missing.txt\n"));
  EXPECT_EQ(Open("file_text_open_write", "../outside/x.txt"), -1);
  EXPECT_EQ(CallBuiltin("file_bin_open", {"missing.bin", 0}).Real(), -1);
  EXPECT_TRUE(console_.Contains("Error opening binary file missing.bin\n"));
  EXPECT_EQ(CallBuiltin("file_text_open_from_string", {5}).Real(), -1);
  EXPECT_TRUE(console_.Contains("ERROR!!! :: wrong type for filename\n"));
  EXPECT_FALSE(fs::exists(root_ / "outside" / "x.txt"));
}

TEST_F(FileHandleTest, TheLegacyFileGoesThroughTheSandbox) {
  CallBuiltin("file_open_write", {"legacy.txt"});
  CallBuiltin("file_write_string", {"a\nb"});
  CallBuiltin("file_writeln", {});
  CallBuiltin("file_write_real", {2});
  CallBuiltin("file_close", {});
  EXPECT_EQ(SaveFile("legacy.txt"), "a\r\nb\r\n    2.0000");

  CallBuiltin("file_open_append", {"legacy.txt"});
  CallBuiltin("file_writeln", {});
  CallBuiltin("file_write_string", {"x\r\ny"});
  CallBuiltin("file_close", {});

  CallBuiltin("file_open_read", {"legacy.txt"});
  EXPECT_EQ(CallBuiltin("file_readln", {}).Text(), "a\n");
  EXPECT_EQ(CallBuiltin("file_read_string", {}).Text(), "b");
  EXPECT_EQ(CallBuiltin("file_read_real", {}).Real(), 2);
  EXPECT_EQ(CallBuiltin("file_read_real", {}).Kind(), KIND_UNDEFINED);  // "x" is no number
  EXPECT_EQ(CallBuiltin("file_read_string", {}).Text(), "x");
  EXPECT_EQ(CallBuiltin("file_eof", {}).Real(), 0);
  EXPECT_EQ(CallBuiltin("file_readln", {}).Text(), "y");
  EXPECT_EQ(CallBuiltin("file_eof", {}).Real(), 1);
  CallBuiltin("file_close", {});

  WriteFileBytes(root_ / "outside" / "secret.txt", "secret");
  CallBuiltin("file_open_read", {(root_ / "outside" / "secret.txt").c_str()});
  ClearErrors();
  EXPECT_EQ(CallBuiltin("file_readln", {}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(LastError(), "File not opened for reading.");
  ClearErrors();
  CallBuiltin("file_open_write", {"../outside/evil.txt"});
  EXPECT_EQ(LastError(), "Error opening file for writing.");
  EXPECT_FALSE(fs::exists(root_ / "outside" / "evil.txt"));
}

TEST_F(FileHandleTest, ShutDownWritesBackEveryOpenFile) {
  const double text = Open("file_text_open_write", "t.txt");
  CallBuiltin("file_text_write_string", {text, "text"});
  const double binary = CallBuiltin("file_bin_open", {"b.bin", 1}).Real();
  CallBuiltin("file_bin_write_byte", {binary, 'b'});
  CallBuiltin("file_open_write", {"l.txt"});
  CallBuiltin("file_write_string", {"legacy"});
  CloseAllFiles();
  EXPECT_EQ(SaveFile("t.txt"), "text");
  EXPECT_EQ(SaveFile("b.bin"), "b");
  EXPECT_EQ(SaveFile("l.txt"), "legacy");
  EXPECT_EQ(FreeTextFileNumber(), 1);
  EXPECT_EQ(FreeBinaryFileNumber(), 1);
}

TEST(FileHandleOperationsTest, SeekOriginsAndCharacters) {
  FileHandle* handle = FileHandle_OpenOnBytes("abcdef", 6);
  EXPECT_EQ(FileHandle_Seek(handle, 2, 0), 2);
  EXPECT_EQ(FileHandle_Seek(handle, 1, 1), 3);
  EXPECT_EQ(FileHandle_Seek(handle, 1, 2), 5);
  EXPECT_EQ(FileHandle_Seek(handle, 4, 7), 5);  // unknown origin: position kept
  EXPECT_EQ(FileHandle_ReadChar(handle), 'f');
  EXPECT_EQ(FileHandle_ReadChar(handle), 255);
  EXPECT_EQ(FileHandle_Tell(handle), 7);
  EXPECT_TRUE(FileHandle_Eof(handle));
  EXPECT_TRUE(FileHandle_Close(handle));  // nameless: nothing to write
  EXPECT_EQ(FileHandle_Open("/nonexistent/file", "r"), nullptr);
}

}  // namespace
