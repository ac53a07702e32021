// Motion-planning grids: cells of a room area marked free (0) or forbidden
// (-1), and a breadth-first search for a path of cell centres between two
// room points. Grids are addressed by index in one table; a destroyed grid
// leaves its slot empty for the next grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CInstance;
class CPath;

class CGrid {
 public:
  CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
  virtual ~CGrid() = default;

  void ClearAll();
  // -1 out of range.
  int32_t GetCell(int32_t h, int32_t v) const;
  void SetCell(int32_t h, int32_t v, int32_t value);  // nothing out of range
  // Cells under the room rectangle become `value`.
  void FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
  void AddInstance(CInstance* instance, bool precise);
  // Breadth-first search; on success the path runs from the start point
  // through cell centres to the goal point. False leaves the path alone.
  bool FindPath(CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal, bool allowDiagonal);

  // Every cell as a filled rectangle: red when forbidden, else green.
  void Draw() const;

  int32_t HorizontalCells() const { return hcells_; }
  int32_t VerticalCells() const { return vcells_; }

 private:
  int32_t Index(int32_t h, int32_t v) const { return h * vcells_ + v; }
  bool Inside(int32_t h, int32_t v) const { return h >= 0 && h < hcells_ && v >= 0 && v < vcells_; }
  bool OpenCell(int32_t h, int32_t v) const { return Inside(h, v) && cells_[size_t(Index(h, v))] == 0; }
  int32_t Label(int32_t h, int32_t v) const { return Inside(h, v) ? cells_[size_t(Index(h, v))] : 0; }
  // The cell of a room coordinate (integer division toward zero), kept
  // within one cell of the grid so that no later sum overflows.
  int32_t ColumnOf(int32_t x) const { return CellOf(x, left_, cellWidth_, hcells_); }
  int32_t RowOf(int32_t y) const { return CellOf(y, top_, cellHeight_, vcells_); }
  static int32_t CellOf(int32_t coordinate, int32_t origin, int32_t size, int32_t count) {
    const int64_t cell = (int64_t(coordinate) - origin) / size;
    return int32_t(cell < -1 ? -1 : (cell > count ? count : cell));
  }
  // Room coordinates of cell edges and centres, in 64 bits.
  float EdgeX(int32_t h) const { return float(int64_t(left_) + int64_t(h) * cellWidth_); }
  float EdgeY(int32_t v) const { return float(int64_t(top_) + int64_t(v) * cellHeight_); }
  bool ContainsPoint(int32_t x, int32_t y) const;
  void BuildPath(CPath* path, int32_t startCell, int32_t goalCell, int32_t xstart, int32_t ystart, int32_t xgoal,
                 int32_t ygoal, bool allowDiagonal);
  void ClearLabels();

  int32_t left_, top_, cellWidth_, cellHeight_, hcells_, vcells_;
  std::vector<int32_t> cells_;  // column by column
};

// Largest number of cells a grid may have (refused above it).
constexpr int64_t GRID_MAX_CELLS = int64_t(1) << 24;

// A new grid; -1 (nothing made) when a cell count or size is not positive
// or the grid would be too large.
int32_t Grid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                    int32_t cellHeight);
void Grid_Destroy(int32_t index);
CGrid* GetGrid(int32_t index);
void Grid_ClearAll(int32_t index);
void Grid_ClearCell(int32_t index, int32_t h, int32_t v);
void Grid_AddCell(int32_t index, int32_t h, int32_t v);
void Grid_ClearRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Grid_AddRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void Grid_AddInstance(int32_t index, CInstance* instance, bool precise);
int32_t Grid_GetCell(int32_t index, int32_t h, int32_t v);
bool Grid_Path(int32_t index, CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal,
               bool allowDiagonal);
void Grid_Draw(int32_t index);
// Copies the cells into a ds_grid of the same size (reports otherwise).
void Grid_ToDsGrid(int32_t source, int32_t destination);
int32_t Grid_Count();
void Grid_FreeAll();
