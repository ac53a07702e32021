#include "runtime/Motion/MotionGrid.h"

#include <algorithm>
#include <memory>

#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Object/Instance.h"
#include "runtime/Path/Path.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int32_t kForbidden = -1;
constexpr size_t kFirstQueueCapacity = 4096;

std::vector<std::unique_ptr<CGrid>> grids;

// The search queue of cell indices, shared by every grid: a ring whose
// capacity doubles (keeping the queued entries in order) when full.
class CellQueue {
 public:
  void Reset() {
    if (ring_.empty()) ring_.resize(kFirstQueueCapacity);
    read_ = 0;
    count_ = 0;
  }
  bool Empty() const { return count_ == 0; }
  void Push(int32_t cell) {
    if (count_ == ring_.size()) Grow();
    ring_[(read_ + count_) & (ring_.size() - 1)] = cell;
    ++count_;
  }
  int32_t Pop() {
    const int32_t cell = ring_[read_];
    read_ = (read_ + 1) & (ring_.size() - 1);
    --count_;
    return cell;
  }

 private:
  void Grow() {
    std::vector<int32_t> bigger(ring_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(read_ + i) & (ring_.size() - 1)];
    ring_.swap(bigger);
    read_ = 0;
  }
  std::vector<int32_t> ring_;
  size_t read_ = 0;
  size_t count_ = 0;
};
CellQueue searchQueue;

// The four sides and four diagonals, as column and row steps.
struct Step {
  int32_t dh, dv;
};
constexpr Step kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};
constexpr Step kLeftDown{-1, 1}, kLeftUp{-1, -1}, kRightDown{1, 1}, kRightUp{1, -1};

}  // namespace

CGrid::CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight)
    : left_(left), top_(top), cellWidth_(cellWidth), cellHeight_(cellHeight), hcells_(hcells), vcells_(vcells),
      cells_(size_t(int64_t(hcells) * vcells), 0) {}

void CGrid::ClearAll() { std::fill(cells_.begin(), cells_.end(), 0); }

int32_t CGrid::GetCell(int32_t h, int32_t v) const { return Inside(h, v) ? cells_[size_t(Index(h, v))] : kForbidden; }

void CGrid::SetCell(int32_t h, int32_t v, int32_t value) {
  if (Inside(h, v)) cells_[size_t(Index(h, v))] = value;
}

void CGrid::FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
  const int32_t h1 = std::max(0, ColumnOf(std::min(x1, x2))), h2 = std::min(hcells_ - 1, ColumnOf(std::max(x1, x2)));
  const int32_t v1 = std::max(0, RowOf(std::min(y1, y2))), v2 = std::min(vcells_ - 1, RowOf(std::max(y1, y2)));
  for (int32_t h = h1; h <= h2; ++h) {
    for (int32_t v = v1; v <= v2; ++v) cells_[size_t(Index(h, v))] = value;
  }
}

void CGrid::AddInstance(CInstance* instance, bool precise) {
  if (instance == nullptr) return;
  const InstanceBBox& box = instance->BoundingBox();
  const int32_t h1 = std::max(0, ColumnOf(box.left)), h2 = std::min(hcells_ - 1, ColumnOf(box.right));
  const int32_t v1 = std::max(0, RowOf(box.top)), v2 = std::min(vcells_ - 1, RowOf(box.bottom));
  const CSprite* sprite = Sprite_FromIndex(instance->spriteIndex);
  const bool exact = precise || (instance->maskIndex < 0 && sprite != nullptr && sprite->precise);
  for (int32_t h = h1; h <= h2; ++h) {
    for (int32_t v = v1; v <= v2; ++v) {
      int32_t& cell = cells_[size_t(Index(h, v))];
      if (cell == kForbidden) continue;
      if (!exact) {
        cell = kForbidden;
        continue;
      }
      const float x1 = EdgeX(h), y1 = EdgeY(v), x2 = EdgeX(h + 1) - 1.0f, y2 = EdgeY(v + 1) - 1.0f;
      if (instance->CollideRectangle(x1, y1, x2, y2, precise)) cell = kForbidden;
    }
  }
}

bool CGrid::ContainsPoint(int32_t x, int32_t y) const {
  return x >= left_ && int64_t(x) < int64_t(left_) + int64_t(hcells_) * cellWidth_ && y >= top_ &&
         int64_t(y) < int64_t(top_) + int64_t(vcells_) * cellHeight_;
}

bool CGrid::FindPath(CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal, bool allowDiagonal) {
  if (path == nullptr || !ContainsPoint(xstart, ystart) || !ContainsPoint(xgoal, ygoal)) return false;
  const int32_t hs = ColumnOf(xstart), vs = RowOf(ystart), hg = ColumnOf(xgoal), vg = RowOf(ygoal);
  if (GetCell(hs, vs) == kForbidden || GetCell(hg, vg) == kForbidden) return false;
  const int32_t startCell = Index(hs, vs), goalCell = Index(hg, vg);
  searchQueue.Reset();
  cells_[size_t(startCell)] = 1;
  searchQueue.Push(startCell);
  bool found = false;
  while (!searchQueue.Empty()) {
    const int32_t cell = searchQueue.Pop();
    if (cell == goalCell) {
      found = true;
      break;
    }
    const int32_t h = cell / vcells_, v = cell % vcells_;
    const int32_t next = cells_[size_t(cell)] + 1;
    const auto open = [&](Step s) { return OpenCell(h + s.dh, v + s.dv); };
    const bool left = open(kLeft), right = open(kRight), up = open(kUp), down = open(kDown);
    const bool leftDown = open(kLeftDown), leftUp = open(kLeftUp), rightDown = open(kRightDown),
               rightUp = open(kRightUp);
    const auto visit = [&](Step s) {
      const int32_t index = Index(h + s.dh, v + s.dv);
      cells_[size_t(index)] = next;
      searchQueue.Push(index);
    };
    if (left) visit(kLeft);
    if (right) visit(kRight);
    if (up) visit(kUp);
    if (down) visit(kDown);
    if (!allowDiagonal) continue;
    // A diagonal step needs both cells beside it open, so it never cuts a
    // forbidden corner.
    if (leftDown && down && left) visit(kLeftDown);
    if (leftUp && up && left) visit(kLeftUp);
    if (rightDown && down && right) visit(kRightDown);
    if (rightUp && up && right) visit(kRightUp);
  }
  if (found) BuildPath(path, startCell, goalCell, xstart, ystart, xgoal, ygoal, allowDiagonal);
  ClearLabels();
  return found;
}

void CGrid::BuildPath(CPath* path, int32_t startCell, int32_t goalCell, int32_t xstart, int32_t ystart,
                      int32_t xgoal, int32_t ygoal, bool allowDiagonal) {
  path->Clear();
  path->SetKind(0);
  path->SetClosed(false);
  path->AddPoint(float(xgoal), float(ygoal), 100.0f);
  int32_t h = goalCell / vcells_, v = goalCell % vcells_;
  int32_t cell = goalCell;
  static constexpr Step kBackSteps[] = {kLeft, kRight, kUp, kDown, kLeftDown, kRightDown, kLeftUp, kRightUp};
  const int32_t stepCount = allowDiagonal ? 8 : 4;
  while (cell != startCell) {
    const int32_t wanted = Label(h, v) - 1;
    int32_t chosen = -1;
    for (int32_t i = 0; i < stepCount && chosen < 0; ++i) {
      if (wanted > 0 && Label(h + kBackSteps[i].dh, v + kBackSteps[i].dv) == wanted) chosen = i;
    }
    if (chosen < 0) break;  // cannot happen on a finished search; never loop
    h += kBackSteps[chosen].dh;
    v += kBackSteps[chosen].dv;
    cell = Index(h, v);
    if (cell == startCell) break;
    path->AddPoint(EdgeX(h) + float(cellWidth_ / 2), EdgeY(v) + float(cellHeight_ / 2), 100.0f);
  }
  path->AddPoint(float(xstart), float(ystart), 100.0f);
  path->Reverse();
}

void CGrid::Draw() const {
  constexpr uint32_t kRed = 255, kGreen = 32768;
  for (int32_t h = 0; h < hcells_; ++h) {
    for (int32_t v = 0; v < vcells_; ++v) {
      const uint32_t colour = cells_[size_t(Index(h, v))] < 0 ? kRed : kGreen;
      DrawRectangleColour(EdgeX(h), EdgeY(v), EdgeX(h + 1), EdgeY(v + 1), colour, colour, colour, colour, false);
    }
  }
}

void CGrid::ClearLabels() {
  for (int32_t& cell : cells_) {
    if (cell > 0) cell = 0;
  }
}

// ---------------------------------------------------------------------------
// The table

int32_t Grid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                    int32_t cellHeight) {
  // Checked before anything is allocated: cell sizes are divisors, counts
  // give the allocation.
  if (hcells <= 0 || vcells <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
      int64_t(hcells) * int64_t(vcells) > GRID_MAX_CELLS) {
    DebugConsole->Output("mp_grid_create: cell counts and sizes must be positive and the grid at most %lld cells\n",
                         static_cast<long long>(GRID_MAX_CELLS));
    return -1;
  }
  auto grid = std::make_unique<CGrid>(left, top, hcells, vcells, cellWidth, cellHeight);
  for (size_t i = 0; i < grids.size(); ++i) {
    if (grids[i] == nullptr) {
      grids[i] = std::move(grid);
      return int32_t(i);
    }
  }
  grids.push_back(std::move(grid));
  return int32_t(grids.size() - 1);
}

CGrid* GetGrid(int32_t index) {
  return index >= 0 && index < int32_t(grids.size()) ? grids[size_t(index)].get() : nullptr;
}

void Grid_Destroy(int32_t index) {
  if (GetGrid(index) != nullptr) grids[size_t(index)].reset();
}

void Grid_ClearAll(int32_t index) {
  if (CGrid* grid = GetGrid(index)) grid->ClearAll();
}

void Grid_ClearCell(int32_t index, int32_t h, int32_t v) {
  if (CGrid* grid = GetGrid(index)) grid->SetCell(h, v, 0);
}

void Grid_AddCell(int32_t index, int32_t h, int32_t v) {
  if (CGrid* grid = GetGrid(index)) grid->SetCell(h, v, kForbidden);
}

void Grid_ClearRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (CGrid* grid = GetGrid(index)) grid->FillRectangle(x1, y1, x2, y2, 0);
}

void Grid_AddRectangle(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (CGrid* grid = GetGrid(index)) grid->FillRectangle(x1, y1, x2, y2, kForbidden);
}

void Grid_AddInstance(int32_t index, CInstance* instance, bool precise) {
  if (CGrid* grid = GetGrid(index)) grid->AddInstance(instance, precise);
}

int32_t Grid_GetCell(int32_t index, int32_t h, int32_t v) {
  const CGrid* grid = GetGrid(index);
  return grid != nullptr ? grid->GetCell(h, v) : kForbidden;
}

bool Grid_Path(int32_t index, CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal,
               bool allowDiagonal) {
  CGrid* grid = GetGrid(index);
  return grid != nullptr && grid->FindPath(path, xstart, ystart, xgoal, ygoal, allowDiagonal);
}

void Grid_Draw(int32_t index) {
  if (const CGrid* grid = GetGrid(index)) grid->Draw();
}

void Grid_ToDsGrid(int32_t source, int32_t destination) {
  CDS_Grid* target = FindDsGrid(destination);
  const CGrid* grid = GetGrid(source);
  if (target == nullptr || grid == nullptr) {
    ReportRuntimeError("Invalid source or destination grid", false);
    return;
  }
  if (target->Width() != grid->HorizontalCells() || target->Height() != grid->VerticalCells()) {
    ReportRuntimeError("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
    return;
  }
  for (int32_t v = 0; v < grid->VerticalCells(); ++v) {
    for (int32_t h = 0; h < grid->HorizontalCells(); ++h) target->SetCell(h, v, MakeRealValue(grid->GetCell(h, v)));
  }
}

int32_t Grid_Count() {
  return int32_t(std::count_if(grids.begin(), grids.end(), [](const auto& grid) { return grid != nullptr; }));
}

void Grid_FreeAll() {
  grids.clear();
  grids.shrink_to_fit();
}
