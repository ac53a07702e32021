#include "runtime/Function/Function_DsGrid.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsGrid.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// The grid of an index converted earlier, or null after the index report.
CDS_Grid* GridOrReport(int32_t index) {
  CDS_Grid* grid = FindDsGrid(index);
  if (grid == nullptr) ReportRuntimeError(kDsIndexErrorText, false);
  return grid;
}

void ReportOutOfBounds(const char* access, int32_t index, int32_t x, int32_t y, const CDS_Grid& grid) {
  DebugConsole->Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", index, access, x, y,
                       grid.Width(), grid.Height());
}

// Arguments 1..4 as a region.
GridRegion ArgRegion(ScriptValue* args, int first) {
  return {KVGI32(args, first), KVGI32(args, first + 1), KVGI32(args, first + 2), KVGI32(args, first + 3)};
}

// Arguments 1..3 as a disc: centre and radius stay reals.
GridDisc ArgDisc(ScriptValue* args, int first) {
  return {KVGR(args, first), KVGR(args, first + 1), KVGR(args, first + 2)};
}

// ds_grid_add and ds_grid_multiply: (grid, x, y, value).
void OpAtCell(int op, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const int32_t x = KVGI32(args, 1);
  const int32_t y = KVGI32(args, 2);
  if (CDS_Grid* grid = GridOrReport(index)) grid->OpAtCell(index, op, x, y, args[3]);
}

// (grid, x1, y1, x2, y2, value).
void OpRegion(int op, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const GridRegion region = ArgRegion(args, 1);
  if (CDS_Grid* grid = GridOrReport(index)) grid->OpRegion(op, region, args[5]);
}

// (grid, xm, ym, r, value).
void OpDisk(int op, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const GridDisc disc = ArgDisc(args, 1);
  if (CDS_Grid* grid = GridOrReport(index)) grid->OpDisk(op, disc, args[4]);
}

// (grid, source, x1, y1, x2, y2, xpos, ypos): both grids must exist.
void OpGridRegion(int op, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const int32_t sourceIndex = KVGI32(args, 1);
  const GridRegion region = ArgRegion(args, 2);
  const int32_t x = KVGI32(args, 6);
  const int32_t y = KVGI32(args, 7);
  CDS_Grid* grid = GridOrReport(index);
  if (grid == nullptr) return;
  const CDS_Grid* source = GridOrReport(sourceIndex);
  if (source == nullptr) return;
  grid->OpGridRegion(op, *source, region, x, y);
}

using RegionQuery = void (CDS_Grid::*)(ScriptValue&, const GridRegion&) const;
using DiscQuery = void (CDS_Grid::*)(ScriptValue&, const GridDisc&) const;
using RegionSearch = void (CDS_Grid::*)(ScriptValue&, const GridRegion&, const ScriptValue&) const;
using DiscSearch = void (CDS_Grid::*)(ScriptValue&, const GridDisc&, const ScriptValue&) const;

// (grid, x1, y1, x2, y2).
void QueryRegion(ScriptValue& result, ScriptValue* args, RegionQuery query) {
  const int32_t index = KVGI32(args, 0);
  const GridRegion region = ArgRegion(args, 1);
  if (const CDS_Grid* grid = GridOrReport(index)) (grid->*query)(result, region);
}

// (grid, xm, ym, r).
void QueryDisc(ScriptValue& result, ScriptValue* args, DiscQuery query) {
  const int32_t index = KVGI32(args, 0);
  const GridDisc disc = ArgDisc(args, 1);
  if (const CDS_Grid* grid = GridOrReport(index)) (grid->*query)(result, disc);
}

// (grid, x1, y1, x2, y2, value).
void SearchRegion(ScriptValue& result, ScriptValue* args, RegionSearch search) {
  const int32_t index = KVGI32(args, 0);
  const GridRegion region = ArgRegion(args, 1);
  if (const CDS_Grid* grid = GridOrReport(index)) (grid->*search)(result, region, args[5]);
}

// (grid, xm, ym, r, value).
void SearchDisc(ScriptValue& result, ScriptValue* args, DiscSearch search) {
  const int32_t index = KVGI32(args, 0);
  const GridDisc disc = ArgDisc(args, 1);
  if (const CDS_Grid* grid = GridOrReport(index)) (grid->*search)(result, disc, args[4]);
}

// The cell of the checking get and set forms: the grid and the position are
// tested, a failure reported. Null when either test failed.
ScriptValue* CheckedCell(ScriptValue* args, const char* access) {
  const int32_t index = KVGI32(args, 0);
  const int32_t x = KVGI32(args, 1);
  const int32_t y = KVGI32(args, 2);
  CDS_Grid* grid = GridOrReport(index);
  if (grid == nullptr) return nullptr;
  if (!grid->Contains(x, y)) {
    ReportOutOfBounds(access, index, x, y, *grid);
    return nullptr;
  }
  return &grid->Cell(x, y);
}

// The cell of the fast forms: the same tests without a word.
ScriptValue* QuietCell(int32_t index, uint32_t x, uint32_t y) {
  CDS_Grid* grid = FindDsGrid(index);
  if (grid == nullptr || !grid->ContainsUnsigned(x, y)) return nullptr;
  return &grid->Cell(int(x), int(y));
}

}  // namespace

// ---------------------------------------------------------------------------
// Life, size and whole-grid operations

void F_DsGridCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t width = KVGI32(args, 0);
  const int32_t height = KVGI32(args, 1);
  AssignValueReal(result, CreateDsGrid(width, height));
}

// Unlike lists and maps, destroying an empty slot is reported.
void F_DsGridDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  if (GridOrReport(index) != nullptr) DsGridTable.Destroy(index);
}

void F_DsGridCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t destinationIndex = KVGI32(args, 0);
  const int32_t sourceIndex = KVGI32(args, 1);
  CDS_Grid* destination = GridOrReport(destinationIndex);
  if (destination == nullptr) return;
  const CDS_Grid* source = GridOrReport(sourceIndex);
  if (source != nullptr) destination->Copy(*source);
}

void F_DsGridResize(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const int32_t width = KVGI32(args, 1);
  const int32_t height = KVGI32(args, 2);
  if (CDS_Grid* grid = GridOrReport(index)) grid->Resize(width, height);
}

void F_DsGridWidth(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  if (const CDS_Grid* grid = GridOrReport(KVGI32(args, 0))) AssignValueReal(result, grid->Width());
}

void F_DsGridHeight(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  if (const CDS_Grid* grid = GridOrReport(KVGI32(args, 0))) AssignValueReal(result, grid->Height());
}

void F_DsGridClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Grid* grid = GridOrReport(KVGI32(args, 0))) grid->ClearToValue(args[1]);
}

void F_DsGridShuffle(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Grid* grid = GridOrReport(KVGI32(args, 0))) grid->Shuffle();
}

void F_DsGridSort(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const int32_t column = KVGI32(args, 1);
  const bool ascending = KVGB(args, 2);
  if (CDS_Grid* grid = GridOrReport(index)) grid->SortColumn(column, ascending ? 1 : -1);
}

void F_DsGridWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const CDS_Grid* grid = GridOrReport(KVGI32(args, 0));
  if (grid == nullptr) return;
  char* text = grid->Write();
  AssignValueString(result, text);
  MEM_FREE(text);
}

void F_DsGridRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const char* text = KVGS(args, 1);
  const bool legacy = argc == 3 && KVGI32(args, 2) > 0;
  if (CDS_Grid* grid = GridOrReport(index)) grid->Read(text, legacy);
}

// ---------------------------------------------------------------------------
// Single cells

void F_DsGridSet(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (ScriptValue* cell = CheckedCell(args, "writing")) CopyValue(*cell, args[3]);
}

void F_DsGridSetFast(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (ScriptValue* cell = QuietCell(KVGI32(args, 0), uint32_t(KVGI32(args, 1)), uint32_t(KVGI32(args, 2))))
    CopyValue(*cell, args[3]);
}

// The checking set; the result is the new value.
void F_DsGridSetPre(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ScriptValue* cell = CheckedCell(args, "writing");
  if (cell == nullptr) return;
  CopyValue(*cell, args[3]);
  CopyValue(result, args[3]);
}

// The checking set; the result is what the cell held before.
void F_DsGridSetPost(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ScriptValue* cell = CheckedCell(args, "writing");
  if (cell == nullptr) return;
  CopyValue(result, *cell);
  CopyValue(*cell, args[3]);
}

void F_DsGridGet(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const ScriptValue* cell = CheckedCell(args, "reading")) CopyValue(result, *cell);
  else AssignValueUndefined(result);
}

void F_DsGridGetFast(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const ScriptValue* cell = QuietCell(KVGI32(args, 0), uint32_t(KVGI32(args, 1)), uint32_t(KVGI32(args, 2))))
    CopyValue(result, *cell);
  else AssignValueUndefined(result);
}

void F_DsGridAdd(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { OpAtCell(GRID_OP_ADD, args); }
void F_DsGridMultiply(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpAtCell(GRID_OP_MULTIPLY, args);
}

ScriptValue& DsGridGetDirect(ScriptValue& out, int32_t index, uint32_t x, uint32_t y) {
  const ScriptValue* cell = QuietCell(index, x, y);
  if (cell != nullptr) {
    CopyValue(out, *cell);
    return out;
  }
  if (ChecksEnabled) {
    if (const CDS_Grid* grid = GridOrReport(index)) ReportOutOfBounds("reading", index, int32_t(x), int32_t(y), *grid);
  }
  AssignValueUndefined(out);
  return out;
}

void DsGridSetDirect(int32_t index, uint32_t x, uint32_t y, const ScriptValue& value) {
  ScriptValue* cell = QuietCell(index, x, y);
  if (cell != nullptr) {
    CopyValue(*cell, value);
    return;
  }
  if (ChecksEnabled) {
    if (const CDS_Grid* grid = GridOrReport(index)) ReportOutOfBounds("writing", index, int32_t(x), int32_t(y), *grid);
  }
}

// ---------------------------------------------------------------------------
// Regions, discs and grid regions

void F_DsGridSetRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { OpRegion(GRID_OP_SET, args); }
void F_DsGridAddRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { OpRegion(GRID_OP_ADD, args); }
void F_DsGridMultiplyRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpRegion(GRID_OP_MULTIPLY, args);
}

void F_DsGridSetDisk(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { OpDisk(GRID_OP_SET, args); }
void F_DsGridAddDisk(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { OpDisk(GRID_OP_ADD, args); }
void F_DsGridMultiplyDisk(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpDisk(GRID_OP_MULTIPLY, args);
}

void F_DsGridSetGridRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpGridRegion(GRID_OP_SET, args);
}
void F_DsGridAddGridRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpGridRegion(GRID_OP_ADD, args);
}
void F_DsGridMultiplyGridRegion(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  OpGridRegion(GRID_OP_MULTIPLY, args);
}

// ---------------------------------------------------------------------------
// Statistics and searches

void F_DsGridGetSum(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryRegion(result, args, &CDS_Grid::RegionSum);
}
void F_DsGridGetMax(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryRegion(result, args, &CDS_Grid::RegionMax);
}
void F_DsGridGetMin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryRegion(result, args, &CDS_Grid::RegionMin);
}
void F_DsGridGetMean(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryRegion(result, args, &CDS_Grid::RegionMean);
}

void F_DsGridGetDiskSum(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryDisc(result, args, &CDS_Grid::DiskSum);
}
void F_DsGridGetDiskMax(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryDisc(result, args, &CDS_Grid::DiskMax);
}
void F_DsGridGetDiskMin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryDisc(result, args, &CDS_Grid::DiskMin);
}
void F_DsGridGetDiskMean(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  QueryDisc(result, args, &CDS_Grid::DiskMean);
}

void F_DsGridValueExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchRegion(result, args, &CDS_Grid::RegionValueExists);
}
void F_DsGridValueX(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchRegion(result, args, &CDS_Grid::RegionValueX);
}
void F_DsGridValueY(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchRegion(result, args, &CDS_Grid::RegionValueY);
}

void F_DsGridValueDiskExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchDisc(result, args, &CDS_Grid::DiskValueExists);
}
void F_DsGridValueDiskX(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchDisc(result, args, &CDS_Grid::DiskValueX);
}
void F_DsGridValueDiskY(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SearchDisc(result, args, &CDS_Grid::DiskValueY);
}

// ---------------------------------------------------------------------------
// Registration

void RegisterDsFastFunctions(bool checks) {
  ReplaceBuiltinHandler("ds_grid_get", checks ? F_DsGridGet : F_DsGridGetFast);
  ReplaceBuiltinHandler("ds_grid_set", checks ? F_DsGridSet : F_DsGridSetFast);
}

void RegisterDsGridFunctions() {
  AddBuiltinFunction("ds_grid_create", F_DsGridCreate, 2, 0);
  AddBuiltinFunction("ds_grid_destroy", F_DsGridDestroy, 1, 0);
  AddBuiltinFunction("ds_grid_copy", F_DsGridCopy, 2, 0);
  AddBuiltinFunction("ds_grid_resize", F_DsGridResize, 3, 0);
  AddBuiltinFunction("ds_grid_width", F_DsGridWidth, 1, 0);
  AddBuiltinFunction("ds_grid_height", F_DsGridHeight, 1, 0);
  AddBuiltinFunction("ds_grid_clear", F_DsGridClear, 2, 0);
  AddBuiltinFunction("ds_grid_set", F_DsGridSet, 4, 0);
  AddBuiltinFunction("ds_grid_set_pre", F_DsGridSetPre, 4, 0);
  AddBuiltinFunction("ds_grid_set_post", F_DsGridSetPost, 4, 0);
  AddBuiltinFunction("ds_grid_add", F_DsGridAdd, 4, 0);
  AddBuiltinFunction("ds_grid_multiply", F_DsGridMultiply, 4, 0);
  AddBuiltinFunction("ds_grid_set_region", F_DsGridSetRegion, 6, 0);
  AddBuiltinFunction("ds_grid_add_region", F_DsGridAddRegion, 6, 0);
  AddBuiltinFunction("ds_grid_multiply_region", F_DsGridMultiplyRegion, 6, 0);
  AddBuiltinFunction("ds_grid_set_disk", F_DsGridSetDisk, 5, 0);
  AddBuiltinFunction("ds_grid_add_disk", F_DsGridAddDisk, 5, 0);
  AddBuiltinFunction("ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5, 0);
  AddBuiltinFunction("ds_grid_set_grid_region", F_DsGridSetGridRegion, 8, 0);
  AddBuiltinFunction("ds_grid_add_grid_region", F_DsGridAddGridRegion, 8, 0);
  AddBuiltinFunction("ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8, 0);
  AddBuiltinFunction("ds_grid_get", F_DsGridGet, 3, 0);
  AddBuiltinFunction("ds_grid_get_sum", F_DsGridGetSum, 5, 0);
  AddBuiltinFunction("ds_grid_get_max", F_DsGridGetMax, 5, 0);
  AddBuiltinFunction("ds_grid_get_min", F_DsGridGetMin, 5, 0);
  AddBuiltinFunction("ds_grid_get_mean", F_DsGridGetMean, 5, 0);
  AddBuiltinFunction("ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4, 0);
  AddBuiltinFunction("ds_grid_get_disk_max", F_DsGridGetDiskMax, 4, 0);
  AddBuiltinFunction("ds_grid_get_disk_min", F_DsGridGetDiskMin, 4, 0);
  AddBuiltinFunction("ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4, 0);
  AddBuiltinFunction("ds_grid_value_exists", F_DsGridValueExists, 6, 0);
  AddBuiltinFunction("ds_grid_value_x", F_DsGridValueX, 6, 0);
  AddBuiltinFunction("ds_grid_value_y", F_DsGridValueY, 6, 0);
  AddBuiltinFunction("ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5, 0);
  AddBuiltinFunction("ds_grid_value_disk_x", F_DsGridValueDiskX, 5, 0);
  AddBuiltinFunction("ds_grid_value_disk_y", F_DsGridValueDiskY, 5, 0);
  AddBuiltinFunction("ds_grid_shuffle", F_DsGridShuffle, 1, 0);
  AddBuiltinFunction("ds_grid_write", F_DsGridWrite, 1, 0);
  AddBuiltinFunction("ds_grid_read", F_DsGridRead, 2, 0);
  AddBuiltinFunction("ds_grid_sort", F_DsGridSort, 3, 0);
}
