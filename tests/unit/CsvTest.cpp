#include "runtime/Support/CSV.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/IO/FileSeam.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvLines, RunsOfLineBreaksSeparateNonEmptyLines) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n\n\rfirst\r\r\n\n\nsecond\n\n", {"first", "second"}},
      {"one", {"one"}},
      {"\n\r\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(CountLines(c.text), static_cast<int>(c.lines.size())) << c.text;
    std::string text = c.text;
    char** lines = SplitLines(text.data(), CountLines(c.text));
    if (c.lines.empty()) {
      EXPECT_EQ(lines, nullptr);
      continue;
    }
    ASSERT_NE(lines, nullptr);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(lines[i]), c.lines[i]) << c.text;
    MEM_FREE(lines);
  }
  EXPECT_EQ(CountLines(nullptr), 0);
  EXPECT_EQ(SplitLines(nullptr, 3), nullptr);

  std::string text = "a\nb\nc";
  char** two = SplitLines(text.data(), 2);  // a shorter table keeps the first lines
  ASSERT_NE(two, nullptr);
  EXPECT_STREQ(two[0], "a");
  EXPECT_STREQ(two[1], "b");
  MEM_FREE(two);
  EXPECT_EQ(SplitLines(text.data(), 0), nullptr);
}

TEST(CsvColumns, CommasOutsideQuotes) {
  const struct {
    const char* line;
    int columns;
  } cases[] = {
      {"a,b,c", 3},      {"x", 1},       {"", 1},           {",", 2},
      {"\"x,y\",z", 2},  // a quoted field with a comma is one column
      {"a,\"b,c", 2},    // unterminated quotes run to the end of the line
      {"ab\"c,d\",e", 3},  // a quote inside a field opens nothing
      {"\"a\"b,c\",d", 2},  // closes only before a comma or the end
  };
  for (const auto& c : cases) EXPECT_EQ(CountColumns(c.line), c.columns) << c.line;
}

Rows Parse(const char* text) {
  CsvTable table;
  EXPECT_TRUE(ParseCSVText(text, table)) << text;
  return table.rows;
}

TEST(CsvCells, QuotingRules) {
  const struct {
    const char* header;  // first line, fixing the column count
    const char* line;
    std::vector<std::string> cells;
  } cases[] = {
      {"1,2,3", "a,b,c", {"a", "b", "c"}},
      {"1,2", "\"x,y\",z", {"x,y", "z"}},
      {"1", "\"he said \"\"hi\"\"\"", {"he said \"hi\""}},
      {"1", "ab\"cd", {"abcd"}},                  // a lone quote is dropped
      {"1,2", "a\"b,c\"d", {"ab", "c\"d"}},       // the held quote carries over the comma
      {"1,2,3", "\"\",,\"\"", {"", "", ""}},
      {"1,2", "\"open, never closed", {"open, never closed"}},
      {"1,2", "x\"\"y,\"q\"\"\"", {"x\"y", "q\""}},
      {"1,2", "caf\xC3\xA9,\xE2\x82\xAC", {"caf\xC3\xA9", "\xE2\x82\xAC"}},  // UTF-8 passes through
      {"1,2", "  spaced  , kept ", {"  spaced  ", " kept "}},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.header) + "\n" + c.line;
    const Rows rows = Parse(text.c_str());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], c.cells) << c.line;
  }
}

TEST(CsvTable, FirstLineFixesTheColumns) {
  CsvTable table;
  ASSERT_TRUE(ParseCSVText("x\na,b,c\n\"p,q\",r", table));
  EXPECT_EQ(table.columns, 1);
  EXPECT_EQ(table.rows, (Rows{{"x"}, {"a"}, {"p,q"}}));

  ASSERT_TRUE(ParseCSVText("\n\n\"name, full\",age\r\nAl\r\n\r\nBea,31,extra\r\n", table));
  EXPECT_EQ(table.columns, 2);
  EXPECT_EQ(table.rows, (Rows{{"name, full", "age"}, {"Al"}, {"Bea", "31"}}));

  EXPECT_FALSE(ParseCSVText("", table));
  EXPECT_FALSE(ParseCSVText("\r\n\r\n", table));
  EXPECT_FALSE(ParseCSVText(nullptr, table));
  EXPECT_TRUE(table.rows.empty());
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class CsvFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("csv_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root_);
    SetSaveAreaFolder(root_.c_str());
    SetBundleFolder(TEST_FIXTURES_DIR);
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(CsvFileTest, CrLfAndLfFilesGiveTheSameTable) {
  const std::string lf = ReadWhole(std::filesystem::path(TEST_FIXTURES_DIR) / "csv" / "dialogue.csv");
  ASSERT_FALSE(lf.empty());
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::filesystem::create_directories(root_ / "csv");
  std::ofstream(root_ / "csv" / "dialogue_crlf.csv", std::ios::binary) << crlf;

  CsvTable fromLf, fromCrLf;
  ASSERT_TRUE(ReadCSVFile("csv/dialogue.csv", fromLf));  // from the bundle
  ASSERT_TRUE(ReadCSVFile("csv\\dialogue_crlf.csv", fromCrLf));  // from the save area
  EXPECT_EQ(fromLf.columns, 3);
  EXPECT_EQ(fromLf.rows, (Rows{{"speaker", "line", "mood"},
                               {"Ada", "Hello, traveller.", "calm"},
                               {"Bo", "He said \"run\" twice", "scared"},
                               {"Cy", "Caf\xC3\xA9 au lait"},
                               {"Di", "", ""}}));
  EXPECT_EQ(fromCrLf.columns, fromLf.columns);
  EXPECT_EQ(fromCrLf.rows, fromLf.rows);
}

TEST_F(CsvFileTest, SaveAreaHidesTheBundleCopy) {
  std::filesystem::create_directories(root_ / "csv");
  std::ofstream(root_ / "csv" / "dialogue.csv", std::ios::binary) << "patched,file\n";
  CsvTable table;
  ASSERT_TRUE(ReadCSVFile("csv/dialogue.csv", table));
  EXPECT_EQ(table.rows, (Rows{{"patched", "file"}}));
}

TEST_F(CsvFileTest, MissingOrEmptyFilesGiveNoGrid) {
  std::ofstream(root_ / "empty.csv", std::ios::binary) << "\r\n\n";
  CsvTable table;
  EXPECT_FALSE(ReadCSVFile("missing.csv", table));
  EXPECT_FALSE(ReadCSVFile("empty.csv", table));
  EXPECT_FALSE(ReadCSVFile("../csv/dialogue.csv", table));
  EXPECT_EQ(LoadCSV("missing.csv"), -1);
  EXPECT_EQ(LoadCSV("empty.csv"), -1);
  EXPECT_EQ(LoadCSV(nullptr), -1);
}

}  // namespace
