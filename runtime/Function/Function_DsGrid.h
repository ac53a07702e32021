// The ds_grid_ built-ins over the grid class, the grid accessors that
// compiled game code calls directly, and the exchange of the checking and
// fast handlers of ds_grid_get and ds_grid_set.
//
// Every handler converts all its arguments before it looks the grid up; an
// index that names no grid is reported as "Data structure with index does
// not exist." (non-fatal) and the result stays undefined (ds_grid_width and
// ds_grid_height give 0). No lock is taken: grids belong to the main thread.
//
// The fast handlers and the accessors with checks off print nothing, but
// still refuse an index that names no grid and a cell outside it (the
// result becomes undefined, a write changes nothing): a script's mistake
// must never read or write outside the grid.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define DS_GRID_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

DS_GRID_BUILTIN(F_DsGridCreate);
DS_GRID_BUILTIN(F_DsGridDestroy);
DS_GRID_BUILTIN(F_DsGridCopy);
DS_GRID_BUILTIN(F_DsGridResize);
DS_GRID_BUILTIN(F_DsGridWidth);
DS_GRID_BUILTIN(F_DsGridHeight);
DS_GRID_BUILTIN(F_DsGridClear);
DS_GRID_BUILTIN(F_DsGridSet);       // checking form
DS_GRID_BUILTIN(F_DsGridSetFast);   // installed while checks are off
DS_GRID_BUILTIN(F_DsGridSetPre);
DS_GRID_BUILTIN(F_DsGridSetPost);
DS_GRID_BUILTIN(F_DsGridAdd);
DS_GRID_BUILTIN(F_DsGridMultiply);
DS_GRID_BUILTIN(F_DsGridSetRegion);
DS_GRID_BUILTIN(F_DsGridAddRegion);
DS_GRID_BUILTIN(F_DsGridMultiplyRegion);
DS_GRID_BUILTIN(F_DsGridSetDisk);
DS_GRID_BUILTIN(F_DsGridAddDisk);
DS_GRID_BUILTIN(F_DsGridMultiplyDisk);
DS_GRID_BUILTIN(F_DsGridSetGridRegion);
DS_GRID_BUILTIN(F_DsGridAddGridRegion);
DS_GRID_BUILTIN(F_DsGridMultiplyGridRegion);
DS_GRID_BUILTIN(F_DsGridGet);       // checking form
DS_GRID_BUILTIN(F_DsGridGetFast);   // installed while checks are off
DS_GRID_BUILTIN(F_DsGridGetSum);
DS_GRID_BUILTIN(F_DsGridGetMax);
DS_GRID_BUILTIN(F_DsGridGetMin);
DS_GRID_BUILTIN(F_DsGridGetMean);
DS_GRID_BUILTIN(F_DsGridGetDiskSum);
DS_GRID_BUILTIN(F_DsGridGetDiskMax);
DS_GRID_BUILTIN(F_DsGridGetDiskMin);
DS_GRID_BUILTIN(F_DsGridGetDiskMean);
DS_GRID_BUILTIN(F_DsGridValueExists);
DS_GRID_BUILTIN(F_DsGridValueX);
DS_GRID_BUILTIN(F_DsGridValueY);
DS_GRID_BUILTIN(F_DsGridValueDiskExists);
DS_GRID_BUILTIN(F_DsGridValueDiskX);
DS_GRID_BUILTIN(F_DsGridValueDiskY);
DS_GRID_BUILTIN(F_DsGridShuffle);
DS_GRID_BUILTIN(F_DsGridWrite);
DS_GRID_BUILTIN(F_DsGridRead);
DS_GRID_BUILTIN(F_DsGridSort);

#undef DS_GRID_BUILTIN

// Cell (x, y) of grid `index` into `out` (the whole kind word kept), for
// compiled code. With checks on, a missing grid is reported and a position
// outside it prints "Grid %d, index out of bounds reading [%d,%d] - size is
// [%d,%d]\n" on the debug console; either way `out` becomes undefined. A
// negative coordinate counts as out of range. Answers `out`.
ScriptValue& DsGridGetDirect(ScriptValue& out, int32_t index, uint32_t x, uint32_t y);
// The cell becomes a copy of the value; the same checks (with the
// "writing" line), and a failed one changes nothing.
void DsGridSetDirect(int32_t index, uint32_t x, uint32_t y, const ScriptValue& value);

// Installs the checking (checks on) or fast handlers of ds_grid_get and
// ds_grid_set in the built-in table; tsl_release_mode calls it.
void RegisterDsFastFunctions(bool checks);

// Registers the 40 grid built-ins, in their order of the built-in table, with
// the checking handlers of ds_grid_get and ds_grid_set.
void RegisterDsGridFunctions();
