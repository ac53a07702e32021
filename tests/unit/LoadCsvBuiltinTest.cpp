// load_csv: the built-in over the CSV reader.
#include <string>

#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Function/Function_Csv.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

class LoadCsvBuiltinTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    ResetDsTables();
    int index = -1;
    if (!FindFunctionIndex("load_csv", &index)) RegisterCsvFunctions();
  }
  void TearDown() override {
    ResetDsTables();
    FileTest::TearDown();
  }
};

TEST_F(LoadCsvBuiltinTest, AFileBecomesAGridOfTexts) {
  WriteFileBytes(root_ / "save" / "lines.csv", "a,b\r\n1,2\r\n");
  const int32_t grid = int32_t(CallBuiltin("load_csv", {"lines.csv"}).Real());
  ASSERT_GE(grid, 0);
  const CDS_Grid* cells = FindDsGrid(grid);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->Width(), 2);
  ASSERT_EQ(cells->Height(), 2);
  EXPECT_EQ(TextOf(cells->Cell(0, 0)), "a");
  EXPECT_EQ(TextOf(cells->Cell(1, 1)), "2");
  EXPECT_FALSE(GameErrorOccurred);
}

TEST_F(LoadCsvBuiltinTest, MissingFilesAndNonTextArgumentsGiveMinusOne) {
  EXPECT_EQ(CallBuiltin("load_csv", {"missing.csv"}).Real(), -1.0);
  WriteFileBytes(root_ / "save" / "empty.csv", "");
  EXPECT_EQ(CallBuiltin("load_csv", {"empty.csv"}).Real(), -1.0);
  EXPECT_FALSE(GameErrorOccurred);
  EXPECT_EQ(CallBuiltin("load_csv", {3}).Real(), -1.0);
  EXPECT_EQ(LastError(), "load_csv - parameter should be a filename");
  EXPECT_EQ(CountDsGrids(), 0);
}

}  // namespace
