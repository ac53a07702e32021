#include "runtime/IO/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/Function/Function_File.h"
#include "tests/fuzz/IniFuzz.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

void EnsureFileFunctionsRegistered() {
  int index = -1;
  if (!FindFunctionIndex("ini_open", &index)) RegisterFileFunctions();
}

class IniFileTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    EnsureFileFunctionsRegistered();
  }
  void TearDown() override {
    if (CurrentIniFile != nullptr) {
      IniFile_Destroy(CurrentIniFile);
      CurrentIniFile = nullptr;
    }
    FileTest::TearDown();
  }
};

TEST_F(IniFileTest, WriteBackReversesOrderAndQuotesValues) {
  WriteFileBytes(root_ / "save" / "config.ini", "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n");
  CallBuiltin("ini_open", {"config.ini"});
  CallBuiltin("ini_write_string", {"s", "a", "new"});
  CallBuiltin("ini_write_string", {"u", "d", "4"});
  const CallResult closed = CallBuiltin("ini_close", {});
  const std::string expected =
      "[u]\r\nd=\"4\"\r\n"
      "[t]\r\nc=\"3\"\r\n"
      "[s]\r\nb=\"2\"\r\na=\"new\"\r\n";
  EXPECT_EQ(closed.Text(), expected);
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "config.ini"), expected);
}

TEST_F(IniFileTest, RealsAreWrittenWithSixDecimalsAndReadWithAtof) {
  CallBuiltin("ini_open_from_string", {"[s]\nn=12abc\nw=word\n"});
  CallBuiltin("ini_write_real", {"s", "half", 0.5});
  CallBuiltin("ini_write_real", {"s", "one", 1});
  CallBuiltin("ini_write_real", {"s", "huge", 1e300});
  EXPECT_EQ(CallBuiltin("ini_read_string", {"s", "half", ""}).Text(), "0.500000");
  EXPECT_EQ(CallBuiltin("ini_read_string", {"s", "one", ""}).Text(), "1.000000");
  EXPECT_EQ(CallBuiltin("ini_read_string", {"s", "huge", ""}).Text().size(), 308u);
  EXPECT_EQ(CallBuiltin("ini_read_real", {"s", "n", 7}).Real(), 12.0);
  EXPECT_EQ(CallBuiltin("ini_read_real", {"s", "w", 7}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("ini_read_real", {"s", "missing", 7}).Real(), 7.0);
  EXPECT_EQ(CallBuiltin("ini_read_string", {"s", "missing", 5}).Text(), "5");
  EXPECT_EQ(CallBuiltin("ini_key_exists", {"s", "n"}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("ini_key_exists", {"S", "n"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("ini_section_exists", {"s"}).Real(), 1.0);
}

struct ParseCase {
  const char* text;
  const char* section;
  const char* key;
  std::optional<std::string> value;  // nullopt: the key is absent
};

TEST_F(IniFileTest, ParsesCommentsMarksQuotesAndMalformedLines) {
  const ParseCase cases[] = {
      {"\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
      {"k=v\n[s]\nx=1\n", "s", "k", std::nullopt},
      {"[s]\r\nkey=\r\nnext=1\r\n", "s", "key", std::nullopt},
      {"[s]\r\nkey=\r\nnext=1\r\n", "s", "next", "1"},
      {"[s]\nkey=\"\"\n", "s", "key", ""},
      {"[s]\nkey = 'a b' junk\n", "s", "key", "a b"},
      {"[s]\nkey=abc ; note\n", "s", "key", "abc"},
      {"[s]\nkey=abc # note\n", "s", "key", "abc"},
      {"[s]\nkey=abc \t\n", "s", "key", "abc"},
      {"[s]\nkey= ; note\nz=1\n", "s", "key", std::nullopt},
      {"[s]\n; comment\nabc=1\n", "s", "abc", "1"},
      {"[s]\n# comment\r\nabc=1\r\n", "s", "abc", "1"},
      {"[ a ]\nk=v\n", " a ", "k", "v"},
      {"[a] b=c\n", "a", "b", "c"},
      {"[s]\nk=1\nk=2\n", "s", "k", "2"},
      {"[s]\nk=1\n[s]\nk=2\n", "s", "k", "2"},
      {"[s]\nk=\"unterminated\n", "s", "k", "unterminated"},
      {"[s]\nkey=", "s", "key", std::nullopt},
      {"[s]\nnoequals\n", "s", "noequals", std::nullopt},
      {"[unclosed\nk=v\n", "unclosed", "k", std::nullopt},
      {"no sections at all\nk=v\n", "", "k", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    IniFile* file = IniFile_OpenFromString(c.text);
    const IniEntry* entry = IniFile_FindKey(file, c.section, c.key);
    if (c.value) {
      ASSERT_NE(entry, nullptr) << c.text;
      EXPECT_EQ(entry->value, *c.value) << c.text;
    } else {
      EXPECT_EQ(entry, nullptr) << c.text;
    }
    IniFile_Destroy(file);
  }
}

TEST_F(IniFileTest, DuplicateSectionsAreAllWrittenBack) {
  IniFile* file = IniFile_OpenFromString("[s]\nk=1\n[s]\nk=2\n");
  EXPECT_EQ(IniFile_Text(file), "[s]\r\nk=\"2\"\r\n[s]\r\nk=\"1\"\r\n");
  EXPECT_EQ(IniFile_TextLength(file), IniFile_Text(file).size());
  IniFile_Destroy(file);
}

TEST_F(IniFileTest, SystemCommandFlushesAndStoresNothing) {
  CallBuiltin("ini_open", {"flush.ini"});
  CallBuiltin("ini_write_string", {"s", "k", "v"});
  CallBuiltin("ini_write_string", {"SYSTEM_COMMAND", "OTHER", "x"});
  EXPECT_FALSE(fs::exists(root_ / "save" / "flush.ini"));
  CallBuiltin("ini_write_string", {"SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "flush.ini"), "[s]\r\nk=\"v\"\r\n");
  EXPECT_EQ(CallBuiltin("ini_section_exists", {"SYSTEM_COMMAND"}).Real(), 0.0);
}

TEST_F(IniFileTest, CallsWithoutAFileReport) {
  EXPECT_EQ(CallBuiltin("ini_close", {}).Text(), "");
  EXPECT_FALSE(GameErrorOccurred);
  struct Misuse {
    const char* builtin;
    std::vector<Arg> args;
    const char* message;
  };
  const Misuse misuses[] = {
      {"ini_read_string", {"s", "k", "d"}, "Trying to read from undefined INI file"},
      {"ini_read_real", {"s", "k", 3}, "Trying to read from undefined INI file"},
      {"ini_key_exists", {"s", "k"}, "Trying to read from undefined INI file"},
      {"ini_section_exists", {"s"}, "Trying to read from undefined INI file"},
      {"ini_write_string", {"s", "k", "v"}, "Trying to write to undefined INI file"},
      {"ini_write_real", {"s", "k", 1}, "Trying to write to undefined INI file"},
      {"ini_key_delete", {"s", "k"}, "Trying to change undefined INI file"},
      {"ini_section_delete", {"s"}, "Trying to change undefined INI file"},
  };
  for (const Misuse& misuse : misuses) {
    ClearErrors();
    const CallResult result = CallBuiltin(misuse.builtin, misuse.args);
    EXPECT_EQ(LastError(), misuse.message) << misuse.builtin;
  }
  EXPECT_EQ(CallBuiltin("ini_read_real", {"s", "k", 3}).Real(), 3.0);
}

TEST_F(IniFileTest, OpeningAnotherFileWritesBackOnlyWhenModified) {
  const std::string odd = "; kept as it is\n[s]\nk = v\n";
  WriteFileBytes(root_ / "save" / "a.ini", odd);
  CallBuiltin("ini_open", {"a.ini"});
  CallBuiltin("ini_open", {"b.ini"});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "a.ini"), odd);
  CallBuiltin("ini_key_delete", {"none", "k"});  // nothing removed: still unmodified
  CallBuiltin("ini_open", {"a.ini"});
  EXPECT_FALSE(fs::exists(root_ / "save" / "b.ini"));
  CallBuiltin("ini_key_delete", {"s", "k"});
  CallBuiltin("ini_open", {""});  // an empty name changes nothing
  CallBuiltin("ini_open", {"b.ini"});
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "a.ini"), "[s]\r\n");
}

TEST_F(IniFileTest, ShippedFilesAreReadFromTheBundleAndWrittenToTheSaveArea) {
  WriteFileBytes(root_ / "game" / "options.ini", "[o]\nq=1\n");
  CallBuiltin("ini_open", {"options.ini"});
  EXPECT_EQ(CallBuiltin("ini_read_real", {"o", "q", 0}).Real(), 1.0);
  CallBuiltin("ini_write_real", {"o", "q", 2});
  CallBuiltin("ini_close", {});
  EXPECT_EQ(ReadFileBytes(root_ / "game" / "options.ini"), "[o]\nq=1\n");
  EXPECT_EQ(ReadFileBytes(root_ / "save" / "options.ini"), "[o]\r\nq=\"2.000000\"\r\n");
  // From now on the save-area copy is the one read.
  CallBuiltin("ini_open", {"options.ini"});
  EXPECT_EQ(CallBuiltin("ini_read_real", {"o", "q", 0}).Real(), 2.0);
}

TEST_F(IniFileTest, RefusedAndStringFilesAreNeverWritten) {
  CallBuiltin("ini_open", {"../outside/x.ini"});
  CallBuiltin("ini_write_string", {"s", "k", "v"});
  CallBuiltin("ini_close", {});
  EXPECT_FALSE(fs::exists(root_ / "outside" / "x.ini"));
  EXPECT_TRUE(console_.Contains("Unable to save ini file ../outside/x.ini"));

  CallBuiltin("ini_open_from_string", {"[s]\nk=v\n"});
  CallBuiltin("ini_write_string", {"s", "k", "w"});
  EXPECT_EQ(CallBuiltin("ini_close", {}).Text(), "[s]\r\nk=\"w\"\r\n");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 0);
}

TEST_F(IniFileTest, LoaderInterfaceReadsIntegers) {
  WriteFileBytes(root_ / "game" / "options.ini", "[Windows]\nScale=3\nName=abc\n");
  IniFile* file = IniFile_Open("options.ini", true);
  EXPECT_EQ(IniFile_ReadInt(file, "Windows", "Scale", 1), 3);
  EXPECT_EQ(IniFile_ReadInt(file, "Windows", "Missing", 1), 1);
  EXPECT_STREQ(IniFile_ReadString(file, "Windows", "Name", "x"), "abc");
  EXPECT_STREQ(IniFile_ReadString(file, "Other", "Name", "x"), "x");
  IniFile_Destroy(file);
}

TEST_F(IniFileTest, FuzzBodySurvivesBadInputs) {
  const std::string inputs[] = {
      "", "[", "[[[", "]", "=", "==", "[s]\n=", "[s]k", "\xEF\xBB", "\xEF\xBB\xBF", "[s]\nk=\"", "[s]\nk='",
      "#", ";\r", "[s]\r\nk=v\r", std::string("[s\0]\nk\0=v\0\n", 12), "[s]\n#", "[s]\nk=#", "[s]\n\n\n=\n",
      "k\n=\nv", "[a]b=c[d]e=f", "[]\n=a\n[]\n", std::string(1000, '['), std::string(1000, '='), "[s]\nk=\"a\"b\"c",
  };
  for (const std::string& input : inputs) {
    EXPECT_TRUE(RunIniInput(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << input;
  }
}

}  // namespace
