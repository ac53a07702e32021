#include "runtime/DataStructures/DsGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/Base/Random.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/DataStructures/DsStack.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Stream.h"

bool ChecksEnabled = true;

namespace {

// ---------------------------------------------------------------------------
// Cell operations

// Reads one side of an arithmetic operation: a plain real as it is, any
// other kind through the runtime's conversion (which reports what it cannot
// convert).
double OperandReal(const ScriptValue& value) {
  return value.kind == KIND_REAL ? value.real : ValueToReal(value);
}

// Two texts join; a text with a number is replaced by the new value; two
// numbers add. The joined text is built before the cell is released, so the
// value may be the cell itself.
void AddToCell(ScriptValue& cell, const ScriptValue& value) {
  const bool cellIsText = cell.kind == KIND_STRING;
  const bool valueIsText = value.kind == KIND_STRING;
  if (cellIsText && valueIsText) {
    char* joined = ConcatStrings(GetValueString(cell), GetValueString(value));
    AssignValueString(cell, joined);
    MEM_FREE(joined);
  } else if (cellIsText || valueIsText) {
    CopyValue(cell, value);
  } else {
    AssignValueReal(cell, OperandReal(cell) + OperandReal(value));
  }
}

// Texts are never multiplied: a text on either side leaves the cell alone.
void MultiplyCell(ScriptValue& cell, const ScriptValue& value) {
  if (cell.kind == KIND_STRING || value.kind == KIND_STRING) return;
  AssignValueReal(cell, OperandReal(cell) * OperandReal(value));
}

void ApplyCellOp(ScriptValue& cell, int op, const ScriptValue& value) {
  switch (op) {
    case GRID_OP_SET: CopyValue(cell, value); break;
    case GRID_OP_ADD: AddToCell(cell, value); break;
    case GRID_OP_MULTIPLY: MultiplyCell(cell, value); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Scans

// The clipped bounding rectangle of a scan; empty when first > last.
struct ScanBounds {
  int x0, x1, y0, y1;
};

ScanBounds RegionBounds(const GridRegion& region, int width, int height) {
  return {std::max(0, std::min(region.x1, region.x2)), std::min(width - 1, std::max(region.x1, region.x2)),
          std::max(0, std::min(region.y1, region.y2)), std::min(height - 1, std::max(region.y1, region.y2))};
}

// max(0, floor(v)) and min(last, ceil(v)) without overflowing an int for
// far-away or infinite coordinates.
int DiscLowerBound(double v) {
  const double lower = std::floor(v);
  return lower > 0.0 ? (lower < 2147483647.0 ? int(lower) : INT32_MAX) : 0;
}
int DiscUpperBound(double v, int last) {
  const double upper = std::ceil(v);
  if (upper >= double(last)) return last;
  return upper > -1.0 ? int(upper) : -1;
}

ScanBounds DiscBounds(const GridDisc& disc, int width, int height) {
  if (std::isnan(disc.cx) || std::isnan(disc.cy) || std::isnan(disc.r)) return {0, -1, 0, -1};
  return {DiscLowerBound(disc.cx - disc.r), DiscUpperBound(disc.cx + disc.r, width - 1),
          DiscLowerBound(disc.cy - disc.r), DiscUpperBound(disc.cy + disc.r, height - 1)};
}

bool InsideDisc(const GridDisc& disc, int x, int y) {
  const double dx = double(x) - disc.cx;
  const double dy = double(y) - disc.cy;
  return dy * dy + dx * dx <= disc.r * disc.r;
}

// Visits the cells of a region with x in the outer loop and y in the inner,
// both ascending; this order decides every first-found result. `visit`
// answers false to stop.
template <typename Visit>
void ScanRegion(const GridRegion& region, int width, int height, Visit&& visit) {
  const ScanBounds b = RegionBounds(region, width, height);
  for (int x = b.x0; x <= b.x1; ++x) {
    for (int y = b.y0; y <= b.y1; ++y) {
      if (!visit(x, y)) return;
    }
  }
}

template <typename Visit>
void ScanDisc(const GridDisc& disc, int width, int height, Visit&& visit) {
  const ScanBounds b = DiscBounds(disc, width, height);
  for (int x = b.x0; x <= b.x1; ++x) {
    for (int y = b.y0; y <= b.y1; ++y) {
      if (InsideDisc(disc, x, y) && !visit(x, y)) return;
    }
  }
}

// ---------------------------------------------------------------------------
// Statistics shared by regions and discs

enum class Extreme { kMax, kMin };

// The first cell of the scan is the best; a later one replaces it only when
// strictly better, so ties keep the earlier cell. While checks are on, a scan
// that meets both texts and numbers warns once.
template <typename Scan>
void FindExtreme(const CDS_Grid& grid, ScriptValue& out, Scan&& scan, Extreme which, const char* warning) {
  const ScriptValue* best = nullptr;
  bool mixed = false;
  scan([&](int x, int y) {
    const ScriptValue& cell = grid.Cell(x, y);
    if (best == nullptr) {
      best = &cell;
      return true;
    }
    if (ChecksEnabled && ((best->kind == KIND_STRING) != (cell.kind == KIND_STRING))) mixed = true;
    const int order = DsCompareValues(*best, cell);
    if (which == Extreme::kMax ? order < 0 : order > 0) best = &cell;
    return true;
  });
  if (best == nullptr) return;
  if (mixed) OutputConsole->Output("%s", warning);
  CopyValue(out, *best);
}

// Mean of the cells that hold plain reals; other kinds are skipped.
template <typename Scan>
void MeanOfReals(const CDS_Grid& grid, ScriptValue& out, Scan&& scan) {
  double sum = 0.0;
  int64_t count = 0;
  scan([&](int x, int y) {
    const ScriptValue& cell = grid.Cell(x, y);
    if (cell.kind == KIND_REAL) {
      sum += cell.real;
      ++count;
    }
    return true;
  });
  AssignValueReal(out, count > 0 ? sum / double(count) : 0.0);
}

enum class Found { kExists, kX, kY };

template <typename Scan>
void SearchValue(const CDS_Grid& grid, ScriptValue& out, Scan&& scan, const ScriptValue& value, Found what) {
  double answer = what == Found::kExists ? 0.0 : -1.0;
  scan([&](int x, int y) {
    if (!DsValuesEqual(grid.Cell(x, y), value)) return true;
    answer = what == Found::kExists ? 1.0 : what == Found::kX ? double(x) : double(y);
    return false;
  });
  AssignValueReal(out, answer);
}

constexpr const char* kMaxWarning =
    "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n";
constexpr const char* kMinWarning =
    "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n";
constexpr const char* kDiskMinWarning =
    "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n";

// Storage of width x height cells, all the real 0. Sizes beyond what one
// block can hold end the game through the memory manager's failure path, as
// any other allocation that cannot be met.
ScriptValue* AllocateCells(int width, int height) {
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * sizeof(ScriptValue);
  if (bytes > UINT32_MAX) OnOutOfMemory(size_t(bytes));
  // A zero-filled value is the real 0.
  return static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(bytes), true));
}

void ReleaseAll(ScriptValue* cells, size_t count) {
  for (size_t i = 0; i < count; ++i) FreeValue(cells[i]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Size and whole-grid operations

CDS_Grid::CDS_Grid(int width, int height) { Reset(width, height); }

CDS_Grid::~CDS_Grid() { Reset(0, 0); }

void CDS_Grid::Reset(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  ReleaseAll(cells_, size_t(width_) * size_t(height_));
  MEM_FREE(cells_);
  cells_ = (width == 0 || height == 0) ? nullptr : AllocateCells(width, height);
  width_ = width;
  height_ = height;
}

void CDS_Grid::TakeCells(CDS_Grid& from) {
  if (&from == this) return;
  Reset(0, 0);
  cells_ = from.cells_;
  width_ = from.width_;
  height_ = from.height_;
  from.cells_ = nullptr;
  from.width_ = 0;
  from.height_ = 0;
}

void CDS_Grid::Resize(int width, int height) {
  CDS_Grid old(0, 0);
  old.TakeCells(*this);
  Reset(width, height);
  // The kept cells move as raw bytes (each old place becomes the real 0, so
  // releasing the old storage skips them): no reference changes, and an owned
  // pointer keeps its ownership.
  const int keepWidth = std::min(width_, old.width_);
  const int keepHeight = std::min(height_, old.height_);
  for (int y = 0; y < keepHeight; ++y) {
    for (int x = 0; x < keepWidth; ++x) {
      DsMoveValueBytes(Cell(x, y), old.Cell(x, y), &old.Cell(x, y));
      old.Cell(x, y) = MakeRealValue(0.0);
    }
  }
}

void CDS_Grid::SetCell(int x, int y, const ScriptValue& value) { CopyValue(Cell(x, y), value); }

void CDS_Grid::ClearToValue(const ScriptValue& value) {
  ScanRegion({0, 0, width_ - 1, height_ - 1}, width_, height_, [&](int x, int y) {
    SetCell(x, y, value);
    return true;
  });
}

void CDS_Grid::Copy(const CDS_Grid& source) {
  // Resetting first would release the very cells about to be copied.
  if (&source == this) return;
  Reset(source.width_, source.height_);
  const size_t count = size_t(width_) * size_t(height_);
  for (size_t i = 0; i < count; ++i) CopyValue(cells_[i], source.cells_[i]);
}

// ---------------------------------------------------------------------------
// Cell, region, disc and grid-region operations

void CDS_Grid::OpAtCell(int gridIndex, int op, int x, int y, const ScriptValue& value) {
  if (!Contains(x, y)) {
    DebugConsole->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridIndex, x, y,
                         width_, height_);
    return;
  }
  ApplyCellOp(Cell(x, y), op, value);
}

void CDS_Grid::OpRegion(int op, const GridRegion& region, const ScriptValue& value) {
  ScanRegion(region, width_, height_, [&](int x, int y) {
    ApplyCellOp(Cell(x, y), op, value);
    return true;
  });
}

void CDS_Grid::OpDisk(int op, const GridDisc& disc, const ScriptValue& value) {
  ScanDisc(disc, width_, height_, [&](int x, int y) {
    ApplyCellOp(Cell(x, y), op, value);
    return true;
  });
}

void CDS_Grid::OpGridRegion(int op, const CDS_Grid& source, const GridRegion& region, int x, int y) {
  // 64-bit arithmetic: far-away corners and offsets must not wrap.
  int64_t sx0 = std::max(0, std::min(region.x1, region.x2));
  int64_t sx1 = std::min(source.width_ - 1, std::max(region.x1, region.x2));
  int64_t sy0 = std::max(0, std::min(region.y1, region.y2));
  int64_t sy1 = std::min(source.height_ - 1, std::max(region.y1, region.y2));
  int64_t dx = x;
  int64_t dy = y;
  // A negative destination skips the source cells that would land before it.
  if (dx < 0) {
    sx0 -= dx;
    dx = 0;
  }
  if (dy < 0) {
    sy0 -= dy;
    dy = 0;
  }
  if (sx1 - sx0 + dx > width_ - 1) sx1 = width_ - dx - 1 + sx0;
  if (sy1 - sy0 + dy > height_ - 1) sy1 = height_ - dy - 1 + sy0;
  if (sx0 > sx1 || sy0 > sy1) return;

  // Walk away from the direction of travel, so that with this grid as its
  // own source every cell is read before it is overwritten.
  const int64_t columnStep = sx0 < dx ? -1 : 1;
  const int64_t rowStep = sy0 < dy ? -1 : 1;
  const int64_t firstColumn = columnStep > 0 ? sx0 : sx1;
  const int64_t firstRow = rowStep > 0 ? sy0 : sy1;
  const int64_t columns = sx1 - sx0 + 1;
  const int64_t rows = sy1 - sy0 + 1;
  for (int64_t i = 0; i < columns; ++i) {
    const int64_t sx = firstColumn + i * columnStep;
    const int64_t tx = dx + sx - sx0;
    for (int64_t j = 0; j < rows; ++j) {
      const int64_t sy = firstRow + j * rowStep;
      const int64_t ty = dy + sy - sy0;
      if (tx < 0 || tx >= width_ || ty < 0 || ty >= height_) continue;
      if (sx < 0 || sx >= source.width_ || sy < 0 || sy >= source.height_) continue;
      ApplyCellOp(Cell(int(tx), int(ty)), op, source.Cell(int(sx), int(sy)));
    }
  }
}

// ---------------------------------------------------------------------------
// Statistics and searches

namespace {

// Adapters from a region or a disc to the scan form the helpers take.
struct RegionScan {
  const GridRegion& region;
  int width, height;
  template <typename Visit>
  void operator()(Visit&& visit) const {
    ScanRegion(region, width, height, visit);
  }
};
struct DiscScan {
  const GridDisc& disc;
  int width, height;
  template <typename Visit>
  void operator()(Visit&& visit) const {
    ScanDisc(disc, width, height, visit);
  }
};

}  // namespace

void CDS_Grid::RegionMax(ScriptValue& out, const GridRegion& region) const {
  FindExtreme(*this, out, RegionScan{region, width_, height_}, Extreme::kMax, kMaxWarning);
}
void CDS_Grid::RegionMin(ScriptValue& out, const GridRegion& region) const {
  FindExtreme(*this, out, RegionScan{region, width_, height_}, Extreme::kMin, kMinWarning);
}
void CDS_Grid::DiskMax(ScriptValue& out, const GridDisc& disc) const {
  FindExtreme(*this, out, DiscScan{disc, width_, height_}, Extreme::kMax, kMaxWarning);
}
void CDS_Grid::DiskMin(ScriptValue& out, const GridDisc& disc) const {
  FindExtreme(*this, out, DiscScan{disc, width_, height_}, Extreme::kMin, kDiskMinWarning);
}

void CDS_Grid::RegionMean(ScriptValue& out, const GridRegion& region) const {
  MeanOfReals(*this, out, RegionScan{region, width_, height_});
}
void CDS_Grid::DiskMean(ScriptValue& out, const GridDisc& disc) const {
  MeanOfReals(*this, out, DiscScan{disc, width_, height_});
}

// Every cell of the region counts through the built-ins' number conversion,
// so integer kinds and numeric texts add and anything else is reported.
void CDS_Grid::RegionSum(ScriptValue& out, const GridRegion& region) const {
  double sum = 0.0;
  ScanRegion(region, width_, height_, [&](int x, int y) {
    sum += KVGR(const_cast<ScriptValue*>(&Cell(x, y)), 0);
    return true;
  });
  AssignValueReal(out, sum);
}

// The disc sum adds plain reals only.
void CDS_Grid::DiskSum(ScriptValue& out, const GridDisc& disc) const {
  double sum = 0.0;
  ScanDisc(disc, width_, height_, [&](int x, int y) {
    if (Cell(x, y).kind == KIND_REAL) sum += Cell(x, y).real;
    return true;
  });
  AssignValueReal(out, sum);
}

void CDS_Grid::RegionValueExists(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const {
  SearchValue(*this, out, RegionScan{region, width_, height_}, value, Found::kExists);
}
void CDS_Grid::RegionValueX(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const {
  SearchValue(*this, out, RegionScan{region, width_, height_}, value, Found::kX);
}
void CDS_Grid::RegionValueY(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const {
  SearchValue(*this, out, RegionScan{region, width_, height_}, value, Found::kY);
}
void CDS_Grid::DiskValueExists(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const {
  SearchValue(*this, out, DiscScan{disc, width_, height_}, value, Found::kExists);
}
void CDS_Grid::DiskValueX(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const {
  SearchValue(*this, out, DiscScan{disc, width_, height_}, value, Found::kX);
}
void CDS_Grid::DiskValueY(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const {
  SearchValue(*this, out, DiscScan{disc, width_, height_}, value, Found::kY);
}

// ---------------------------------------------------------------------------
// Sorting and shuffling

void CDS_Grid::SortColumn(int column, int direction) {
  if (column < 0 || column >= width_ || height_ < 2) return;
  std::vector<int> order(static_cast<size_t>(height_));
  for (int row = 0; row < height_; ++row) order[size_t(row)] = row;
  // The ds comparison under the precision is not a strict weak order (it is
  // not transitive near the precision, and NaN compares unequal both ways),
  // so the rows are ordered by a merge sort, which stays inside its range
  // whatever the comparison answers.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return DsCompareValues(Cell(column, a), Cell(column, b)) * direction < 0;
  });

  // Rows move as raw bytes: the cells change places, nothing is copied.
  const std::vector<ScriptValue> original(cells_, cells_ + size_t(width_) * size_t(height_));
  for (int row = 0; row < height_; ++row) {
    const int from = order[size_t(row)];
    if (from == row) continue;
    for (int x = 0; x < width_; ++x) {
      const size_t source = size_t(x) + size_t(from) * size_t(width_);
      DsMoveValueBytes(Cell(x, row), original[source], &cells_[source]);
    }
  }
}

void CDS_Grid::Shuffle() {
  if (cells_ == nullptr) return;
  const int64_t swaps = int64_t(width_) * int64_t(height_) * 8;
  for (int64_t i = 0; i < swaps; ++i) {
    const int x1 = int(RandomUInt32Mod(width_));
    const int x2 = int(RandomUInt32Mod(width_));
    const int y1 = int(RandomUInt32Mod(height_));
    const int y2 = int(RandomUInt32Mod(height_));
    if (x1 == x2 && y1 == y2) continue;
    // Through copies, so that reference counts and the write barrier see
    // every store.
    ScriptValue held;
    CopyConstructValue(&held, Cell(x1, y1));
    SetCell(x1, y1, Cell(x2, y2));
    SetCell(x2, y2, held);
    FreeValue(held);
  }
}

// ---------------------------------------------------------------------------
// Text form: code, width, height, then the cells column by column.

char* CDS_Grid::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(width_);
  stream.WriteInt32(height_);
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) WriteValue(stream, Cell(x, y));
  }
  return DsStreamToText(stream);
}

bool CDS_Grid::Read(const char* text, bool legacy) {
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, legacy, &layout)) return false;

  // The whole text is decoded into a grid of its own first, so that a
  // damaged one leaves this grid as it was.
  const int64_t left = stream.GetSize() - stream.GetPosition64();
  const int32_t width = stream.ReadInt32();
  const int32_t height = stream.ReadInt32();
  const int64_t cellBytes = left - 8;
  const bool sizesFit = left >= 8 && width >= 0 && height >= 0 &&
                        (width == 0 || height == 0 ||
                         int64_t(width) * int64_t(height) <= cellBytes / DsMinimumValueBytes(layout));
  if (!sizesFit) {
    DsReportDamagedText("ds_grid_read");
    return false;
  }
  CDS_Grid decoded(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!ReadValue(stream, decoded.Cell(x, y), layout)) {
        DsReportDamagedText("ds_grid_read");
        return false;
      }
    }
  }
  TakeCells(decoded);
  return true;
}

void CDS_Grid::VisitValues(DsValueVisit visit, void* context) {
  const size_t count = size_t(width_) * size_t(height_);
  for (size_t i = 0; i < count; ++i) visit(cells_[i], context);
}

// ---------------------------------------------------------------------------
// Registry

int32_t CreateDsGrid(int32_t width, int32_t height) { return DsGridTable.Insert(new CDS_Grid(width, height)); }
