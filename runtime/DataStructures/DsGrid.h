// The ds grid: a rectangle of width x height script values, cell (x, y) at
// x + y * width. Besides single cells, scripts set, add to and multiply whole
// rectangles and discs of cells, copy rectangles between grids, take the
// maximum, minimum, sum and mean of a rectangle or disc, search for a value,
// sort the rows by one column and shuffle the cells.
//
// Every cell is owned by the grid and follows the ds copy rule; comparisons
// use DsPrecision. Grids are touched from the main thread only; the collector
// walks them under DsMutex.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsRegistry.h"

// Selects the range-checking handlers of the grid accessors (and of the other
// families with a fast form); tsl_release_mode clears it. On at start-up.
// While on, the maximum and minimum searches also warn about grids that mix
// strings and numbers.
extern bool ChecksEnabled;

// The operation a cell, region, disc or grid-region operation applies.
enum GridCellOp : int {
  GRID_OP_SET = 1,       // the cell becomes a copy of the value
  GRID_OP_ADD = 2,       // texts concatenate, numbers add, a mix replaces
  GRID_OP_MULTIPLY = 3,  // numbers multiply; a text on either side: nothing
};

// A rectangle of cells given by two corners in any order; clipped to the grid.
struct GridRegion {
  int x1, y1, x2, y2;
};
// The cells whose centres lie within r of (cx, cy), boundary included.
struct GridDisc {
  double cx, cy, r;
};

class CDS_Grid final : public DsStructure {
 public:
  // Type codes of the text form: the current one and the older one read.
  static constexpr int32_t kTextCode = 602;
  static constexpr int32_t kOlderTextCode = 601;

  // A grid of width x height cells, each the real 0. Negative sizes count as 0.
  CDS_Grid(int width, int height);
  ~CDS_Grid() override;
  CDS_Grid(const CDS_Grid&) = delete;
  CDS_Grid& operator=(const CDS_Grid&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  // Unsigned form of the same test, so that one compare rejects negatives.
  bool ContainsUnsigned(uint32_t x, uint32_t y) const {
    return x < uint32_t(width_) && y < uint32_t(height_);
  }
  // The cell itself; the position must be inside the grid.
  ScriptValue& Cell(int x, int y) { return cells_[size_t(x) + size_t(y) * size_t(width_)]; }
  const ScriptValue& Cell(int x, int y) const {
    return cells_[size_t(x) + size_t(y) * size_t(width_)];
  }

  // Releases every cell, then gives the grid the new size with every cell the
  // real 0 (no cells when either size is 0).
  void Reset(int width, int height);
  // New size keeping the cells that lie inside both sizes; new cells are 0.
  void Resize(int width, int height);
  // The cell becomes a copy of the value; the position must be inside.
  void SetCell(int x, int y, const ScriptValue& value);
  // Every cell becomes a copy of the value.
  void ClearToValue(const ScriptValue& value);
  // This grid becomes a copy of the source (copying a grid onto itself
  // changes nothing).
  void Copy(const CDS_Grid& source);

  // The operation on (x, y); outside the grid one console line naming
  // `gridIndex` and nothing else.
  void OpAtCell(int gridIndex, int op, int x, int y, const ScriptValue& value);
  void OpRegion(int op, const GridRegion& region, const ScriptValue& value);
  void OpDisk(int op, const GridDisc& disc, const ScriptValue& value);
  // Applies the source's region cells, as values, to this grid's cells placed
  // at (x, y). The source may be this grid: every source cell is read before
  // it is overwritten.
  void OpGridRegion(int op, const CDS_Grid& source, const GridRegion& region, int x, int y);

  // Statistics. Max and min leave `out` untouched when the scan holds no
  // cell; sum and mean give a real (0 for an empty scan).
  void RegionMax(ScriptValue& out, const GridRegion& region) const;
  void RegionMin(ScriptValue& out, const GridRegion& region) const;
  void DiskMax(ScriptValue& out, const GridDisc& disc) const;
  void DiskMin(ScriptValue& out, const GridDisc& disc) const;
  void RegionMean(ScriptValue& out, const GridRegion& region) const;
  void DiskMean(ScriptValue& out, const GridDisc& disc) const;
  void RegionSum(ScriptValue& out, const GridRegion& region) const;
  void DiskSum(ScriptValue& out, const GridDisc& disc) const;

  // Searches stop at the first equal cell in scan order (columns outer).
  // Exists gives the real 1 or 0; X and Y the found cell's column or row, -1
  // when none.
  void RegionValueExists(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const;
  void RegionValueX(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const;
  void RegionValueY(ScriptValue& out, const GridRegion& region, const ScriptValue& value) const;
  void DiskValueExists(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const;
  void DiskValueX(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const;
  void DiskValueY(ScriptValue& out, const GridDisc& disc, const ScriptValue& value) const;

  // Reorders the rows by the cells of one column: direction +1 ascending,
  // -1 descending. Not stable. A column outside the grid changes nothing.
  void SortColumn(int column, int direction);
  // width x height x 8 random swaps of two cells.
  void Shuffle();

  // The text form: a new memory-manager block the caller frees.
  char* Write() const;
  // Replaces size and cells from a text form. False, with the grid left as
  // it was, for a text of another kind or a malformed one.
  bool Read(const char* text, bool legacy);

  // Every cell, for the collector.
  void VisitValues(DsValueVisit visit, void* context) override;

 private:
  // Moves the storage and size of `from` into this grid (whose own cells
  // are released first); `from` is left empty.
  void TakeCells(CDS_Grid& from);

  ScriptValue* cells_ = nullptr;  // memory-manager block, null when empty
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// ---------------------------------------------------------------------------
// Registry of grids

// Index of a new width x height grid in the lowest free slot of the grid
// table.
int32_t CreateDsGrid(int32_t width, int32_t height);
// The grid of that index, or null (no report).
inline CDS_Grid* FindDsGrid(int32_t index) { return DsGridTable.Get(index); }
