// The ds grid: sizes, cell operations, regions and discs, grid regions
// (including a grid as its own source), statistics, searches, sorting,
// shuffling, the text form and its refusals, the grid built-ins with their
// checking and fast handlers, the accessors of compiled code, and grids
// loaded from CSV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Base/Random.h"
#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Function/Function_DsGrid.h"
#include "runtime/IO/FileSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/CSV.h"
#include "tests/unit/DsTestSupport.h"

namespace {

// A short description of a value: "1" for reals, "'ab'" for texts,
// "i7" for int32, "u" for undefined.
std::string Describe(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL: {
      char text[64];
      std::snprintf(text, sizeof(text), "%g", value.real);
      return text;
    }
    case KIND_STRING: return "'" + TextOf(value) + "'";
    case KIND_INT32: return "i" + std::to_string(value.int32);
    case KIND_INT64: return "l" + std::to_string(value.int64);
    case KIND_UNDEFINED: return "u";
    default: return "k" + std::to_string(value.Kind());
  }
}

// Rows top first, each "a b c".
std::vector<std::string> Rows(const CDS_Grid& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.Height(); ++y) {
    std::string row;
    for (int x = 0; x < grid.Width(); ++x) row += (x ? " " : "") + Describe(grid.Cell(x, y));
    rows.push_back(row);
  }
  return rows;
}

// A grid whose cell (x, y) holds the real 10 * x + y.
void FillNumbered(CDS_Grid& grid) {
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) grid.SetCell(x, y, MakeRealValue(10 * x + y));
  }
}

void SetText(CDS_Grid& grid, int x, int y, const char* text) { AssignValueString(grid.Cell(x, y), text); }

std::string WriteText(const CDS_Grid& grid) {
  char* text = grid.Write();
  std::string copy = text;
  MEM_FREE(text);
  return copy;
}

// The cells a disc or region operation touches, as "x,y" in visiting order.
template <typename Apply>
std::vector<std::string> TouchedCells(int width, int height, Apply&& apply) {
  CDS_Grid grid(width, height);
  apply(grid);
  std::vector<std::string> touched;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (grid.Cell(x, y).real != 0.0) touched.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  return touched;
}

void RegisterGridBuiltinsOnce() {
  int index = -1;
  if (!FindFunctionIndex("ds_grid_create", &index)) RegisterDsGridFunctions();
}

class DsGridTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    RegisterGridBuiltinsOnce();
    ChecksEnabled = true;
    RegisterDsFastFunctions(true);
    savedOutputConsole_ = OutputConsole;
    OutputConsole = &mainOutput;
  }
  void TearDown() override {
    OutputConsole = savedOutputConsole_;
    ChecksEnabled = true;
    RegisterDsFastFunctions(true);
    DsTest::TearDown();
  }

  // A new grid through the built-in.
  int NewGrid(int width, int height) { return int(CallBuiltin("ds_grid_create", {width, height}).Real()); }
  CDS_Grid& GridAt(int index) { return *FindDsGrid(index); }

  TextCaptureConsole mainOutput;

 private:
  tagIConsole* savedOutputConsole_ = nullptr;
};

// ---------------------------------------------------------------------------
// Sizes

TEST_F(DsGridTest, NewAndResizedCellsHoldTheRealZero) {
  CDS_Grid grid(3, 2);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"0 0 0", "0 0 0"}));
  EXPECT_EQ(grid.Cell(2, 1).Kind(), KIND_REAL);

  FillNumbered(grid);
  SetText(grid, 1, 1, "kept");
  grid.Resize(4, 4);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"0 10 20 0", "1 'kept' 21 0", "0 0 0 0", "0 0 0 0"}));
  grid.Resize(2, 1);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"0 10"}));

  // Negative sizes count as 0; a 0 size keeps the other.
  grid.Resize(-3, 5);
  EXPECT_EQ(grid.Width(), 0);
  EXPECT_EQ(grid.Height(), 5);
  EXPECT_FALSE(grid.Contains(0, 0));
}

// ---------------------------------------------------------------------------
// Regions and discs

TEST_F(DsGridTest, DiscsCoverTheCellsWithinTheRadius) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    GridDisc disc;
    std::vector<std::string> cells;
  } cases[] = {
      {{1.5, 1.5, 1}, {"1,1", "1,2", "2,1", "2,2"}},
      {{0, 0, 1}, {"0,0", "0,1", "1,0"}},
      {{0, 0, 0}, {"0,0"}},  // the boundary counts as inside
      {{3, 3, 0.5}, {"3,3"}},
      {{-1, -1, 1.5}, {"0,0"}},
      {{10, 10, 2}, {}},  // misses the grid
      {{1, 1, -1}, {}},   // a negative radius covers nothing
      {{nan, 1, 1}, {}},
      {{1, 1, nan}, {}},
      {{1e300, 1, 1}, {}},
  };
  for (const auto& c : cases) {
    const auto touched = TouchedCells(4, 4, [&](CDS_Grid& grid) { grid.OpDisk(GRID_OP_SET, c.disc, MakeRealValue(1)); });
    EXPECT_EQ(touched, c.cells) << c.disc.cx << "," << c.disc.cy << " r " << c.disc.r;
  }
  const auto all = TouchedCells(3, 3, [&](CDS_Grid& grid) { grid.OpDisk(GRID_OP_SET, {1, 1, inf}, MakeRealValue(1)); });
  EXPECT_EQ(all.size(), 9u);
}

TEST_F(DsGridTest, RegionsTakeCornersInAnyOrderAndAreClipped) {
  const struct {
    GridRegion region;
    std::vector<std::string> cells;
  } cases[] = {
      {{3, 3, 1, 1}, {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3", "3,1", "3,2", "3,3"}},
      {{1, 1, 3, 3}, {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3", "3,1", "3,2", "3,3"}},
      {{-5, -5, 0, 0}, {"0,0"}},
      {{2, 0, 9, 0}, {"2,0", "3,0"}},
      {{5, 5, 9, 9}, {}},
      {{INT32_MIN, 1, INT32_MAX, 1}, {"0,1", "1,1", "2,1", "3,1"}},
  };
  for (const auto& c : cases) {
    const auto touched =
        TouchedCells(4, 4, [&](CDS_Grid& grid) { grid.OpRegion(GRID_OP_SET, c.region, MakeRealValue(1)); });
    EXPECT_EQ(touched, c.cells) << c.region.x1 << "," << c.region.y1 << "," << c.region.x2 << "," << c.region.y2;
  }
}

TEST_F(DsGridTest, CellOperationsJoinAddMultiplyOrReplace) {
  const struct {
    const char* cellText;  // null: the number
    double cellNumber;
    int op;
    const char* valueText;
    double valueNumber;
    std::string expected;
  } cases[] = {
      {"a", 0, GRID_OP_ADD, "b", 0, "'ab'"},
      {"a", 0, GRID_OP_ADD, nullptr, 1, "1"},        // a number replaces a text
      {nullptr, 2, GRID_OP_ADD, "b", 0, "'b'"},      // and a text a number
      {nullptr, 2, GRID_OP_ADD, nullptr, 3, "5"},
      {"a", 0, GRID_OP_MULTIPLY, nullptr, 2, "'a'"},  // texts are never multiplied
      {nullptr, 2, GRID_OP_MULTIPLY, "b", 0, "2"},
      {nullptr, 2, GRID_OP_MULTIPLY, nullptr, 3, "6"},
      {nullptr, 2, GRID_OP_SET, "b", 0, "'b'"},
      {nullptr, 2, 7, nullptr, 3, "2"},  // an unknown operation does nothing
  };
  for (const auto& c : cases) {
    CDS_Grid grid(1, 1);
    if (c.cellText) SetText(grid, 0, 0, c.cellText);
    else grid.SetCell(0, 0, MakeRealValue(c.cellNumber));
    ScopedValue value(MakeRealValue(c.valueNumber));
    if (c.valueText) AssignValueString(*value, c.valueText);
    grid.OpAtCell(0, c.op, 0, 0, *value);
    EXPECT_EQ(Describe(grid.Cell(0, 0)), c.expected) << c.op;
  }

  // Integer kinds add as numbers and give a real.
  CDS_Grid grid(1, 1);
  grid.SetCell(0, 0, MakeInt32Value(4));
  grid.OpAtCell(0, GRID_OP_ADD, 0, 0, MakeRealValue(0.5));
  EXPECT_EQ(Describe(grid.Cell(0, 0)), "4.5");

  // Texts of any length join whole.
  const std::string longText(1500, 'x');
  SetText(grid, 0, 0, longText.c_str());
  ScopedValue tail("yz");
  grid.OpAtCell(0, GRID_OP_ADD, 0, 0, *tail);
  EXPECT_EQ(TextOf(grid.Cell(0, 0)), longText + "yz");
}

TEST_F(DsGridTest, OutOfRangeCellOperationPrintsTheWritingLine) {
  CDS_Grid grid(2, 3);
  grid.OpAtCell(7, GRID_OP_ADD, 2, 0, MakeRealValue(1));
  grid.OpAtCell(7, GRID_OP_MULTIPLY, 0, -1, MakeRealValue(1));
  EXPECT_EQ(debugOutput.text,
            "Grid 7, index out of bounds writing [2,0] - size is [2,3]\n"
            "Grid 7, index out of bounds writing [0,-1] - size is [2,3]\n");
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"0 0", "0 0", "0 0"}));
}

// ---------------------------------------------------------------------------
// Grid regions

TEST_F(DsGridTest, GridRegionsPlaceClipAndShiftWithinOneGrid) {
  const struct {
    const char* what;
    int width, height;
    GridRegion region;
    int x, y;
    std::vector<std::string> rows;
  } cases[] = {
      // Each source cell is read before it is overwritten, whatever the
      // direction of the shift.
      {"right", 4, 1, {0, 0, 2, 0}, 1, 0, {"0 0 10 20"}},
      {"left", 4, 1, {1, 0, 3, 0}, 0, 0, {"10 20 30 30"}},
      {"down", 1, 4, {0, 0, 0, 2}, 0, 1, {"0", "0", "1", "2"}},
      {"up", 1, 4, {0, 1, 0, 3}, 0, 0, {"1", "2", "3", "3"}},
      {"diagonal", 3, 3, {0, 0, 1, 1}, 1, 1, {"0 10 20", "1 0 10", "2 1 11"}},
      {"clipped at the far edge", 3, 1, {0, 0, 2, 0}, 2, 0, {"0 10 0"}},
      {"before the grid", 3, 3, {0, 0, 1, 1}, -1, -1, {"11 10 20", "1 11 21", "2 12 22"}},
      {"beyond the source", 3, 1, {-4, 0, 9, 0}, 1, 0, {"0 0 10"}},
      {"far away", 3, 1, {0, 0, 2, 0}, INT32_MAX, 0, {"0 10 20"}},
      {"far before", 3, 1, {0, 0, 2, 0}, INT32_MIN, 0, {"0 10 20"}},
  };
  for (const auto& c : cases) {
    CDS_Grid grid(c.width, c.height);
    FillNumbered(grid);
    grid.OpGridRegion(GRID_OP_SET, grid, c.region, c.x, c.y);
    EXPECT_EQ(Rows(grid), c.rows) << c.what;
  }

  // From another grid, with an operation.
  CDS_Grid target(2, 2);
  target.ClearToValue(MakeRealValue(1));
  CDS_Grid source(3, 3);
  FillNumbered(source);
  target.OpGridRegion(GRID_OP_ADD, source, {1, 1, 2, 2}, 0, 0);
  EXPECT_EQ(Rows(target), (std::vector<std::string>{"12 22", "13 23"}));
}

// ---------------------------------------------------------------------------
// Statistics and searches

TEST_F(DsGridTest, MaximumAndMinimumKeepTheFirstOfEqualsAndWarnOnMixes) {
  CDS_Grid grid(3, 1);
  grid.SetCell(0, 0, MakeRealValue(5));
  grid.SetCell(1, 0, MakeInt32Value(7));  // the first 7 in scan order
  grid.SetCell(2, 0, MakeRealValue(7));
  ScopedValue out;
  grid.RegionMax(*out, {0, 0, 2, 0});
  EXPECT_EQ(Describe(*out), "i7");
  grid.RegionMin(*out, {0, 0, 2, 0});
  EXPECT_EQ(Describe(*out), "5");
  EXPECT_EQ(mainOutput.text, "");

  // A scan without cells leaves the answer as it was.
  AssignValueString(*out, "untouched");
  grid.RegionMax(*out, {5, 5, 9, 9});
  grid.DiskMin(*out, {9, 9, 1});
  EXPECT_EQ(TextOf(*out), "untouched");

  grid.SetCell(0, 0, MakeRealValue(1));
  SetText(grid, 1, 0, "a");
  grid.SetCell(2, 0, MakeRealValue(2));
  grid.RegionMax(*out, {0, 0, 2, 0});
  EXPECT_EQ(mainOutput.text, "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n");
  mainOutput.text.clear();
  grid.RegionMin(*out, {0, 0, 2, 0});
  grid.DiskMin(*out, {1, 0, 1});
  grid.DiskMax(*out, {1, 0, 1});
  EXPECT_EQ(mainOutput.text,
            "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n"
            "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n"
            "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n");
  mainOutput.text.clear();
  ChecksEnabled = false;
  grid.RegionMax(*out, {0, 0, 2, 0});
  EXPECT_EQ(mainOutput.text, "");
}

TEST_F(DsGridTest, MeansAndSumsCountTheirKindsOfCell) {
  CDS_Grid grid(3, 1);
  grid.SetCell(0, 0, MakeRealValue(2));
  grid.SetCell(1, 0, MakeRealValue(4));
  SetText(grid, 2, 0, "x");
  ScopedValue out;
  grid.RegionMean(*out, {0, 0, 2, 0});
  EXPECT_EQ(Describe(*out), "3");
  grid.DiskMean(*out, {1, 0, 1});
  EXPECT_EQ(Describe(*out), "3");
  grid.DiskSum(*out, {1, 0, 1});  // the disc sum skips the text
  EXPECT_EQ(Describe(*out), "6");

  CDS_Grid integers(1, 1);
  integers.SetCell(0, 0, MakeInt32Value(9));
  integers.RegionMean(*out, {0, 0, 0, 0});
  EXPECT_EQ(Describe(*out), "0");
  integers.RegionSum(*out, {0, 0, 0, 0});  // the region sum converts every kind
  EXPECT_EQ(Describe(*out), "9");
  integers.RegionSum(*out, {3, 3, 4, 4});
  EXPECT_EQ(Describe(*out), "0");

  errors.Clear();
  grid.RegionSum(*out, {0, 0, 2, 0});
  EXPECT_TRUE(errors.Raised());
  EXPECT_NE(errors.Message().find("expecting a Number (KVGR)"), std::string::npos) << errors.Message();
}

TEST_F(DsGridTest, SearchesFindTheFirstMatchInColumnOrder) {
  CDS_Grid grid(4, 4);
  grid.SetCell(2, 0, MakeRealValue(8));
  grid.SetCell(1, 3, MakeRealValue(8.000000001));  // equal within the ds precision
  ScopedValue out;
  const ScriptValue eight = MakeRealValue(8);
  const struct {
    void (CDS_Grid::*search)(ScriptValue&, const GridRegion&, const ScriptValue&) const;
    GridRegion region;
    std::string expected;
  } regionCases[] = {
      {&CDS_Grid::RegionValueX, {0, 0, 3, 3}, "1"},
      {&CDS_Grid::RegionValueY, {0, 0, 3, 3}, "3"},
      {&CDS_Grid::RegionValueExists, {0, 0, 3, 3}, "1"},
      {&CDS_Grid::RegionValueX, {2, 0, 3, 3}, "2"},
      {&CDS_Grid::RegionValueExists, {0, 0, 1, 2}, "0"},
      {&CDS_Grid::RegionValueX, {0, 0, 1, 2}, "-1"},
      {&CDS_Grid::RegionValueY, {9, 9, 9, 9}, "-1"},
  };
  for (const auto& c : regionCases) {
    (grid.*c.search)(*out, c.region, eight);
    EXPECT_EQ(Describe(*out), c.expected) << c.region.x1 << "," << c.region.y1;
  }
  grid.DiskValueY(*out, {1, 3, 0.5}, eight);
  EXPECT_EQ(Describe(*out), "3");
  grid.DiskValueExists(*out, {0, 0, 1}, eight);
  EXPECT_EQ(Describe(*out), "0");
  grid.DiskValueX(*out, {2, 1, 1}, eight);
  EXPECT_EQ(Describe(*out), "2");
}

// ---------------------------------------------------------------------------
// Sorting, shuffling, copying

TEST_F(DsGridTest, SortingMovesWholeRowsByOneColumn) {
  CDS_Grid grid(2, 3);
  const double keys[] = {3, 1, 2};
  for (int y = 0; y < 3; ++y) {
    grid.SetCell(0, y, MakeRealValue(keys[y]));
    SetText(grid, 1, y, std::string(1, char('a' + y)).c_str());
  }
  grid.SortColumn(0, 1);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"1 'b'", "2 'c'", "3 'a'"}));
  grid.SortColumn(0, -1);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"3 'a'", "2 'c'", "1 'b'"}));
  grid.SortColumn(2, 1);   // beyond the width
  grid.SortColumn(-1, 1);  // before it
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"3 'a'", "2 'c'", "1 'b'"}));

  // Keys that no order can satisfy (NaN, texts against numbers, values
  // within the precision of each other) still give a permutation of the rows.
  CDS_Grid odd(2, 40);
  for (int y = 0; y < 40; ++y) {
    if (y % 5 == 0) odd.SetCell(0, y, MakeRealValue(std::numeric_limits<double>::quiet_NaN()));
    else if (y % 3 == 0) SetText(odd, 0, y, "t");
    else odd.SetCell(0, y, MakeRealValue(y * 1e-9));
    odd.SetCell(1, y, MakeRealValue(y));
  }
  odd.SortColumn(0, 1);
  std::set<double> rows;
  for (int y = 0; y < 40; ++y) rows.insert(odd.Cell(1, y).real);
  EXPECT_EQ(rows.size(), 40u);
}

TEST_F(DsGridTest, ShufflingPermutesTheCellsUnderTheSeed) {
  auto shuffled = [](uint32_t seed) {
    CDS_Grid grid(3, 3);
    FillNumbered(grid);
    SetText(grid, 1, 1, "text");
    SeedRandom(seed);
    grid.Shuffle();
    return Rows(grid);
  };
  const auto first = shuffled(7);
  EXPECT_EQ(shuffled(7), first);
  std::vector<std::string> cells;
  for (const std::string& row : first) {
    size_t start = 0;
    for (size_t space; (space = row.find(' ', start)) != std::string::npos; start = space + 1)
      cells.push_back(row.substr(start, space - start));
    cells.push_back(row.substr(start));
  }
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<std::string>{"'text'", "0", "1", "10", "12", "2", "20", "21", "22"}));
  CDS_Grid empty(0, 4);
  empty.Shuffle();  // no cells, nothing drawn
}

TEST_F(DsGridTest, CopyingAGridOntoItselfChangesNothing) {
  CDS_Grid grid(2, 2);
  FillNumbered(grid);
  SetText(grid, 0, 0, "shared");
  grid.Copy(grid);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"'shared' 10", "1 11"}));

  CDS_Grid other(5, 1);
  other.Copy(grid);
  EXPECT_EQ(Rows(other), Rows(grid));
  EXPECT_EQ(other.Cell(0, 0).string, grid.Cell(0, 0).string);  // the text is shared
}

// ---------------------------------------------------------------------------
// Text form

TEST_F(DsGridTest, TextFormIsWrittenColumnByColumn) {
  CDS_Grid grid(2, 1);
  grid.SetCell(0, 0, MakeRealValue(1));
  SetText(grid, 1, 0, "x");
  EXPECT_EQ(WriteText(grid), "5A020000020000000100000000000000000000000000F03F010000000100000078");

  CDS_Grid column(1, 2);
  column.SetCell(0, 1, MakeInt32Value(7));
  EXPECT_EQ(WriteText(column), "5A020000010000000200000000000000000000000000000007000000" "07000000");

  CDS_Grid copy(0, 0);
  ASSERT_TRUE(copy.Read(WriteText(grid).c_str(), false));
  EXPECT_EQ(Rows(copy), Rows(grid));
  // Lower-case digits read the same.
  std::string lower = WriteText(column);
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  ASSERT_TRUE(copy.Read(lower.c_str(), false));
  EXPECT_EQ(Rows(copy), (std::vector<std::string>{"0", "i7"}));
}

TEST_F(DsGridTest, OlderAndLegacyTextFormsRead) {
  CDS_Grid grid(0, 0);
  // Older code 601: a real, then a text.
  ASSERT_TRUE(grid.Read("59020000" "01000000" "02000000" "00000000" "0000000000000440" "01000000" "02000000" "6869",
                        false));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"2.5", "'hi'"}));
  // Legacy layout: kind, real and text always present.
  ASSERT_TRUE(grid.Read("5A020000" "02000000" "01000000"
                        "00000000" "0000000000000440" "00000000"
                        "01000000" "0000000000000000" "03000000" "616263",
                        true));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"2.5 'abc'"}));
}

TEST_F(DsGridTest, DamagedTextFormsAreRefusedAndLeaveTheGridAsItWas) {
  const struct {
    const char* what;
    const char* text;
    bool reported;  // a text of another kind is refused without a word
  } cases[] = {
      {"another kind", "2E01000000000000", false},
      {"not hexadecimal", "zz", false},
      {"empty", "", false},
      {"no sizes", "5A020000", true},
      {"no height", "5A02000001000000", true},
      {"negative width", "5A020000FFFFFFFF01000000", true},
      {"more cells than data", "5A020000FFFFFF7FFFFFFF7F00000000", true},
      {"cells cut short", "5A02000002000000010000000000000000000000000000F03F", true},
      {"a real cut short", "5A020000010000000100000000000000000000", true},
      {"a text longer than the data", "5A02000001000000010000000100000010000000616263", true},
      {"a negative text length", "5A0200000100000001000000" "01000000" "FFFFFFFF", true},
  };
  for (const auto& c : cases) {
    CDS_Grid grid(2, 1);
    SetText(grid, 0, 0, "before");
    const std::string before = WriteText(grid);
    debugOutput.text.clear();
    EXPECT_FALSE(grid.Read(c.text, false)) << c.what;
    EXPECT_EQ(WriteText(grid), before) << c.what;
    EXPECT_EQ(debugOutput.text.find("ds_grid_read") != std::string::npos, c.reported) << c.what << debugOutput.text;
  }
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsGridTest, TextFormOfAnArrayThatHoldsItselfEnds) {
  CDS_Grid grid(1, 1);
  ScopedValue array;
  *GetArrayElementForWrite(*array, 0) = MakeRealValue(1);
  *GetArrayElementForWrite(*array, 1) = MakeRealValue(0);
  SetArrayElementValue(*array, *array, 1);  // element 1 is the array itself
  ASSERT_EQ(array->array->rows[0].elements[1].array, array->array);
  grid.SetCell(0, 0, *array);
  const std::string text = WriteText(grid);
  CDS_Grid copy(0, 0);
  ASSERT_TRUE(copy.Read(text.c_str(), false));
  EXPECT_EQ(ArrayRowLength(copy.Cell(0, 0), 0), 2);
  // The array's link to itself is cut, or it would never be freed.
  SetArrayElementValue(*array, MakeRealValue(0), 1);
}

// ---------------------------------------------------------------------------
// Built-ins

TEST_F(DsGridTest, SizeBuiltinsAndDestroy) {
  const int grid = NewGrid(3, 5);
  EXPECT_EQ(CallBuiltin("ds_grid_width", {grid}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).Real(), 5);
  CallBuiltin("ds_grid_resize", {grid, 2, 2});
  EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).Real(), 2);
  CallBuiltin("ds_grid_destroy", {grid});
  EXPECT_FALSE(errors.Raised());

  const CallResult width = CallBuiltin("ds_grid_width", {grid});
  EXPECT_EQ(width.Kind(), KIND_REAL);
  EXPECT_EQ(width.Real(), 0);
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  errors.Clear();
  CallBuiltin("ds_grid_destroy", {grid});  // a second destroy is reported
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  errors.Clear();
  EXPECT_EQ(NewGrid(1, 1), grid);  // the index comes back
}

TEST_F(DsGridTest, CheckingGetAndSetReportPositionsOutsideTheGrid) {
  const int grid = NewGrid(3, 2);
  CallBuiltin("ds_grid_set", {grid, 2, 1, "corner"});
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 2, 1}).Text(), "corner");

  const CallResult outside = CallBuiltin("ds_grid_get", {grid, 3, 0});
  EXPECT_EQ(outside.Kind(), KIND_UNDEFINED);
  CallBuiltin("ds_grid_set", {grid, -1, 0, 9});
  EXPECT_EQ(debugOutput.text,
            "Grid 0, index out of bounds reading [3,0] - size is [3,2]\n"
            "Grid 0, index out of bounds writing [-1,0] - size is [3,2]\n");
  EXPECT_EQ(Rows(GridAt(grid)), (std::vector<std::string>{"0 0 0", "0 0 'corner'"}));

  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid + 1, 0, 0}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
}

TEST_F(DsGridTest, SetPreAndPostAnswerTheNewAndTheOldValue) {
  const int grid = NewGrid(2, 2);
  CallBuiltin("ds_grid_set", {grid, 1, 1, 3});
  EXPECT_EQ(CallBuiltin("ds_grid_set_post", {grid, 1, 1, 7}).Real(), 3);
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 1, 1}).Real(), 7);
  EXPECT_EQ(CallBuiltin("ds_grid_set_pre", {grid, 1, 1, 8}).Real(), 8);
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 1, 1}).Real(), 8);
  // Always checked, whatever the handlers in the table.
  RegisterDsFastFunctions(false);
  EXPECT_EQ(CallBuiltin("ds_grid_set_post", {grid, 2, 0, 1}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(debugOutput.text, "Grid 0, index out of bounds writing [2,0] - size is [2,2]\n");
}

TEST_F(DsGridTest, FastHandlersStayInsideTheGridWithoutAWord) {
  const int grid = NewGrid(2, 2);
  CallBuiltin("ds_grid_set", {grid, 1, 0, 5});
  RegisterDsFastFunctions(false);
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 1, 0}).Real(), 5);
  CallBuiltin("ds_grid_set", {grid, 0, 1, 6});
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 0, 1}).Real(), 6);

  const struct {
    int grid, x, y;
  } outside[] = {{grid, 2, 0}, {grid, 0, 2}, {grid, -1, 0}, {grid, 0, -1}, {grid, 100000, 100000},
                 {grid + 1, 0, 0}, {-1, 0, 0}};
  for (const auto& c : outside) {
    EXPECT_EQ(CallBuiltin("ds_grid_get", {c.grid, c.x, c.y}).Kind(), KIND_UNDEFINED) << c.x << "," << c.y;
    CallBuiltin("ds_grid_set", {c.grid, c.x, c.y, 9});
  }
  EXPECT_EQ(Rows(GridAt(grid)), (std::vector<std::string>{"0 5", "6 0"}));
  EXPECT_EQ(debugOutput.text, "");
  EXPECT_FALSE(errors.Raised());

  RegisterDsFastFunctions(true);
  EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, 2, 0}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(debugOutput.text, "Grid 0, index out of bounds reading [2,0] - size is [2,2]\n");
}

TEST_F(DsGridTest, AccessorsOfCompiledCode) {
  const int grid = NewGrid(2, 1);
  ScopedValue text("cell");
  DsGridSetDirect(grid, 1, 0, *text);
  ScopedValue out;
  EXPECT_EQ(TextOf(DsGridGetDirect(*out, grid, 1, 0)), "cell");

  DsGridGetDirect(*out, grid, uint32_t(-1), 0);
  EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
  DsGridSetDirect(grid, 0, 1, MakeRealValue(3));
  EXPECT_EQ(debugOutput.text,
            "Grid 0, index out of bounds reading [-1,0] - size is [2,1]\n"
            "Grid 0, index out of bounds writing [0,1] - size is [2,1]\n");
  DsGridGetDirect(*out, 5, 0, 0);
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  errors.Clear();
  debugOutput.text.clear();

  // With checks off nothing is printed, and nothing outside a grid is
  // touched either.
  ChecksEnabled = false;
  AssignValueReal(*out, 1);
  DsGridGetDirect(*out, grid, 2, 0);
  EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
  DsGridGetDirect(*out, 5, 0, 0);
  EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
  DsGridSetDirect(grid, 0, uint32_t(-1), MakeRealValue(3));
  DsGridSetDirect(-3, 0, 0, MakeRealValue(3));
  EXPECT_EQ(TextOf(DsGridGetDirect(*out, grid, 1, 0)), "cell");
  EXPECT_EQ(Rows(GridAt(grid)), (std::vector<std::string>{"0 'cell'"}));
  EXPECT_EQ(debugOutput.text, "");
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsGridTest, RegionDiscAndGridRegionBuiltins) {
  const int grid = NewGrid(4, 4);
  CallBuiltin("ds_grid_set_disk", {grid, 1.5, 1.5, 1, 2});
  EXPECT_EQ(CallBuiltin("ds_grid_get_sum", {grid, 0, 0, 3, 3}).Real(), 8);
  EXPECT_EQ(CallBuiltin("ds_grid_get_disk_sum", {grid, 1.5, 1.5, 1}).Real(), 8);
  CallBuiltin("ds_grid_multiply_region", {grid, 1, 1, 1, 2, 3});
  CallBuiltin("ds_grid_add_disk", {grid, 0, 0, 1, 1});
  EXPECT_EQ(Rows(GridAt(grid)), (std::vector<std::string>{"1 1 0 0", "1 6 2 0", "0 6 2 0", "0 0 0 0"}));
  EXPECT_EQ(CallBuiltin("ds_grid_get_max", {grid, 0, 0, 3, 3}).Real(), 6);
  EXPECT_EQ(CallBuiltin("ds_grid_get_disk_min", {grid, 1.5, 1.5, 1}).Real(), 2);
  EXPECT_EQ(CallBuiltin("ds_grid_value_x", {grid, 0, 0, 3, 3, 2}).Real(), 2);
  EXPECT_EQ(CallBuiltin("ds_grid_value_disk_y", {grid, 1, 1, 1, 6}).Real(), 1);
  EXPECT_EQ(CallBuiltin("ds_grid_get_mean", {grid, 1, 1, 2, 2}).Real(), 4);
  EXPECT_EQ(CallBuiltin("ds_grid_get_max", {grid, 9, 9, 9, 9}).Kind(), KIND_UNDEFINED);

  const int other = NewGrid(2, 2);
  CallBuiltin("ds_grid_set_grid_region", {other, grid, 1, 1, 2, 2, 0, 0});
  EXPECT_EQ(Rows(GridAt(other)), (std::vector<std::string>{"6 2", "6 2"}));
  CallBuiltin("ds_grid_add_grid_region", {other, other + 5, 0, 0, 1, 1, 0, 0});
  EXPECT_EQ(errors.Message(), kDsIndexErrorText);
  EXPECT_EQ(Rows(GridAt(other)), (std::vector<std::string>{"6 2", "6 2"}));
  errors.Clear();

  CallBuiltin("ds_grid_add", {other, 5, 5, 1});
  EXPECT_EQ(debugOutput.text, "Grid 1, index out of bounds writing [5,5] - size is [2,2]\n");
}

TEST_F(DsGridTest, SortCopyClearWriteAndReadBuiltins) {
  const int grid = NewGrid(1, 3);
  for (int y = 0; y < 3; ++y) CallBuiltin("ds_grid_set", {grid, 0, y, y});
  CallBuiltin("ds_grid_sort", {grid, 0, 0});  // false: descending
  EXPECT_EQ(Rows(GridAt(grid)), (std::vector<std::string>{"2", "1", "0"}));

  const int copy = NewGrid(7, 7);
  CallBuiltin("ds_grid_copy", {copy, grid});
  EXPECT_EQ(Rows(GridAt(copy)), Rows(GridAt(grid)));
  CallBuiltin("ds_grid_clear", {copy, "z"});
  EXPECT_EQ(Rows(GridAt(copy)), (std::vector<std::string>{"'z'", "'z'", "'z'"}));

  const std::string text = CallBuiltin("ds_grid_write", {grid}).Text();
  CallBuiltin("ds_grid_read", {copy, text.c_str()});
  EXPECT_EQ(Rows(GridAt(copy)), Rows(GridAt(grid)));
  CallBuiltin("ds_grid_read", {copy, "5A020000FFFF"});  // damaged: refused, the game goes on
  EXPECT_EQ(Rows(GridAt(copy)), Rows(GridAt(grid)));
  EXPECT_FALSE(errors.Raised());
}

// ---------------------------------------------------------------------------
// CSV files

class DsGridCsvTest : public DsGridTest {
 protected:
  void SetUp() override {
    DsGridTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / "ds_grid_csv_test";
    std::filesystem::create_directories(root_);
    SetSaveAreaFolder(root_.c_str());
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    std::filesystem::remove_all(root_);
    DsGridTest::TearDown();
  }
  void WriteFile(const char* name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

TEST_F(DsGridCsvTest, CrLfAndLfFilesGiveIdenticalGrids) {
  const std::string lf = "name,line\nAda,\"Hello, you\"\nBo,\"said \"\"hi\"\"\"\nCy\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteFile("lf.csv", lf);
  WriteFile("crlf.csv", crlf);

  const int fromLf = LoadCSV("lf.csv");
  const int fromCrLf = LoadCSV("crlf.csv");
  ASSERT_GE(fromLf, 0);
  ASSERT_GE(fromCrLf, 0);
  EXPECT_NE(fromLf, fromCrLf);
  const std::vector<std::string> expected = {"'name' 'line'", "'Ada' 'Hello, you'", "'Bo' 'said \"hi\"'", "'Cy' 0"};
  EXPECT_EQ(Rows(GridAt(fromLf)), expected);
  EXPECT_EQ(Rows(GridAt(fromCrLf)), expected);
  EXPECT_EQ(WriteText(GridAt(fromLf)), WriteText(GridAt(fromCrLf)));

  EXPECT_EQ(LoadCSV("missing.csv"), -1);
  EXPECT_EQ(CountDsGrids(), 2);
}

}  // namespace
