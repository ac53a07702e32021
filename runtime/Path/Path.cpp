#include "runtime/Path/Path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Run/GameData.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPiSingle = 3.1415927f;
constexpr int32_t kMaxPrecision = 8;
constexpr float kCentreStart = 100000000.0f;
// A control point more than 4 pixels from the curve's end is subdivided.
constexpr float kSubdivideDistanceSquared = 16.0f;
constexpr uint32_t kRecordHeaderBytes = 20;
constexpr uint32_t kPointBytes = 12;

PathPoint Midpoint(const PathPoint& a, const PathPoint& b) {
  return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

float DistanceSquared(const PathPoint& a, const PathPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

struct PathSlot {
  std::unique_ptr<CPath> path;
  std::string name;
};
std::vector<PathSlot> pathTable;

bool ValidSlot(int32_t index) {
  return index >= 0 && index < int32_t(pathTable.size()) && pathTable[size_t(index)].path != nullptr;
}

std::string NewPathName(int32_t index) {
  char name[32];
  std::snprintf(name, sizeof(name), "__newpath%d", index);
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------
// CPath

bool CPath::LoadFromChunk(const DataView& image, uint32_t offset) {
  int32_t kind = 0, precision = 0, count = 0;
  uint32_t closed = 0;
  if (!image.ReadI32(offset + 4ull, kind) || !image.ReadU32(offset + 8ull, closed) ||
      !image.ReadI32(offset + 12ull, precision) || !image.ReadI32(offset + 16ull, count) || count < 0 ||
      !image.Holds(uint64_t(offset) + kRecordHeaderBytes, uint64_t(count) * kPointBytes)) {
    return false;
  }
  kind_ = kind;  // as stored: anything but 1 draws straight
  closed_ = closed != 0;
  precision_ = precision;
  points_.resize(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    const uint64_t at = uint64_t(offset) + kRecordHeaderBytes + uint64_t(i) * kPointBytes;
    image.ReadF32(at, points_[size_t(i)].x);
    image.ReadF32(at + 4, points_[size_t(i)].y);
    image.ReadF32(at + 8, points_[size_t(i)].speed);
  }
  Recompute();
  return true;
}

int32_t CPath::AddPoint(float x, float y, float speed) {
  const int32_t index = GetNumPoints();
  InsertPoint(index, x, y, speed);
  return index;
}

void CPath::InsertPoint(int32_t index, float x, float y, float speed) {
  if (index < 0 || index > GetNumPoints()) return;
  points_.insert(points_.begin() + index, PathPoint{x, y, speed});
  Recompute();
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed) {
  if (index < 0 || index >= GetNumPoints()) return;
  points_[size_t(index)] = {x, y, speed};
  Recompute();
}

void CPath::DeletePoint(int32_t index) {
  if (index < 0 || index >= GetNumPoints()) return;
  points_.erase(points_.begin() + index);
  Recompute();
}

void CPath::Clear() {
  points_.clear();
  points_.shrink_to_fit();
  computed_.clear();
  computed_.shrink_to_fit();
  Recompute();
}

void CPath::Append(const CPath* other) {
  if (other == nullptr || other->points_.empty()) return;
  const std::vector<PathPoint> added = other->points_;  // a path appended to itself doubles
  points_.insert(points_.end(), added.begin(), added.end());
  Recompute();
}

void CPath::Assign(const CPath& other) {
  if (&other == this) return;
  kind_ = other.kind_;
  closed_ = other.closed_;
  precision_ = other.precision_;
  points_ = other.points_;
  Recompute();
}

void CPath::SetKind(int32_t kind) {
  kind_ = kind == 1 ? 1 : 0;
  Recompute();
}

void CPath::SetClosed(bool closed) {
  closed_ = closed;
  Recompute();
}

void CPath::SetPrecision(int32_t precision) {
  precision_ = std::clamp(precision, 0, kMaxPrecision);
  Recompute();
}

void CPath::Shift(float dx, float dy) {
  for (PathPoint& point : points_) {
    point.x += dx;
    point.y += dy;
  }
  Recompute();
}

void CPath::Centre(float& cx, float& cy) const {
  float minX = kCentreStart, minY = kCentreStart, maxX = -kCentreStart, maxY = -kCentreStart;
  for (const PathPoint& point : points_) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  cx = (minX + maxX) / 2.0f;
  cy = (minY + maxY) / 2.0f;
}

void CPath::Flip() {
  float cx = 0.0f, cy = 0.0f;
  Centre(cx, cy);
  for (PathPoint& point : points_) point.y = 2.0f * cy - point.y;
  Recompute();
}

void CPath::Mirror() {
  float cx = 0.0f, cy = 0.0f;
  Centre(cx, cy);
  for (PathPoint& point : points_) point.x = 2.0f * cx - point.x;
  Recompute();
}

void CPath::Rotate(float degrees) {
  float cx = 0.0f, cy = 0.0f;
  Centre(cx, cy);
  const float a = degrees * kPiSingle / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  for (PathPoint& point : points_) {
    const float x = point.x - cx, y = point.y - cy;
    point.x = cx + x * c + y * s;
    point.y = cy + y * c - x * s;
  }
  Recompute();
}

void CPath::Scale(float xScale, float yScale) {
  float cx = 0.0f, cy = 0.0f;
  Centre(cx, cy);
  for (PathPoint& point : points_) {
    point.x = cx + (point.x - cx) * xScale;
    point.y = cy + (point.y - cy) * yScale;
  }
  Recompute();
}

void CPath::Reverse() {
  if (points_.size() < 2) return;
  std::reverse(points_.begin(), points_.end());
  Recompute();
}

PathPoint CPath::GetPoint(int32_t index) const {
  if (index < 0 || index >= GetNumPoints()) return {0.0f, 0.0f, 1.0f};
  return points_[size_t(index)];
}

PathPoint CPath::GetPosition(float t) const {
  if (computed_.empty()) return {0.0f, 0.0f, 100.0f};
  const auto pointOf = [](const PathComputedPoint& p) { return PathPoint{p.x, p.y, p.speed}; };
  if (computed_.size() == 1 || length_ == 0.0f) return pointOf(computed_.front());
  t = std::clamp(t, 0.0f, 1.0f);
  if (!(t > 0.0f)) return pointOf(computed_.front());
  if (t >= 1.0f) return pointOf(computed_.back());
  const float s = length_ * t;
  const size_t count = computed_.size();
  size_t j = 0;
  while (j < count - 2 && s >= computed_[j + 1].length) ++j;
  const PathComputedPoint& from = computed_[j];
  const PathComputedPoint& to = computed_[j + 1];
  const float segment = to.length - from.length;
  if (segment == 0.0f) return pointOf(from);
  const float f = (s - from.length) / segment;
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.speed + (to.speed - from.speed) * f};
}

void CPath::Draw(float x, float y, bool absolute) const {
  const PathPoint start = GetPosition(0.0f);
  const float offsetX = absolute ? x : x - start.x, offsetY = absolute ? y : y - start.y;
  const int32_t steps = int32_t(std::nearbyint(length_ / 4.0f));
  if (steps <= 0) return;
  const int32_t count = closed_ ? steps + 1 : steps;
  const uint32_t colour = GetDrawColour();
  // A long path goes out as several strips, each starting on the last
  // vertex of the one before, within the batch's limit per request.
  for (int32_t first = 0;;) {
    const int32_t chunk = std::min(count - first, kBatchMaxVertices);
    auto* vertices = static_cast<BatchVertex16*>(Batch_Alloc(ePrim_LineStrip, Texture_GetWhite(), 16, chunk));
    if (vertices == nullptr) return;
    for (int32_t i = 0; i < chunk; ++i) {
      const PathPoint at = GetPosition(float(first + i) / float(count));
      vertices[i] = {at.x + offsetX, at.y + offsetY, DrawDepth, colour};
    }
    if (first + chunk >= count) return;
    first += chunk - 1;
  }
}

void CPath::Recompute() {
  computed_.clear();
  if (kind_ == 1) ComputeSmooth();
  else ComputeStraight();
  ComputeLengths();
}

void CPath::AppendComputed(const PathPoint& point) { computed_.push_back({point.x, point.y, point.speed, 0.0f}); }

void CPath::ComputeStraight() {
  for (const PathPoint& point : points_) AppendComputed(point);
  if (closed_ && !points_.empty()) AppendComputed(points_.front());
}

void CPath::ComputeSmooth() {
  const int32_t n = GetNumPoints();
  if (n == 0) return;
  if (!closed_) AppendComputed(points_.front());
  const int32_t last = closed_ ? n : n - 2;
  for (int32_t i = 1; i <= last; ++i) {
    const PathPoint& q = points_[size_t((i - 1) % n)];
    const PathPoint& c = points_[size_t(i % n)];
    const PathPoint& r = points_[size_t((i + 1) % n)];
    const PathPoint a = Midpoint(q, c), g = Midpoint(c, r);
    // A stored precision past the editor's range is capped: each level can
    // double the points, and a damaged file must not exhaust memory.
    Subdivide(std::min(precision_, kMaxPrecision), a, c, g);
  }
  if (!closed_) {
    AppendComputed(points_.back());
  } else if (!computed_.empty()) {
    computed_.push_back(computed_.front());
  }
}

void CPath::Subdivide(int32_t depth, const PathPoint& a, const PathPoint& d, const PathPoint& g) {
  if (depth <= 0) return;
  const PathPoint m = {(a.x + 2.0f * d.x + g.x) / 4.0f, (a.y + 2.0f * d.y + g.y) / 4.0f,
                       (a.speed + 2.0f * d.speed + g.speed) / 4.0f};
  if (DistanceSquared(d, a) > kSubdivideDistanceSquared) Subdivide(depth - 1, a, Midpoint(a, d), m);
  AppendComputed(m);
  if (DistanceSquared(d, g) > kSubdivideDistanceSquared) Subdivide(depth - 1, m, Midpoint(d, g), g);
}

void CPath::ComputeLengths() {
  length_ = 0.0f;
  time_ = 0.0f;
  if (computed_.empty()) return;
  computed_[0].length = 0.0f;
  for (size_t k = 1; k < computed_.size(); ++k) {
    const PathComputedPoint& from = computed_[k - 1];
    PathComputedPoint& to = computed_[k];
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const float d = float(std::sqrt(dx * dx + dy * dy));
    length_ += d;
    to.length = length_;
    time_ += d / (((from.speed + to.speed) * 0.5f) / 100.0f);
  }
}

// ---------------------------------------------------------------------------
// The table

void Path_Init() { Path_FreeAll(); }

bool Path_LoadChunk(const Chunk& chunk, const DataView& image) {
  Path_FreeAll();
  RecordTable records;
  if (!records.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the path list runs past the chunk");
    return false;
  }
  pathTable.resize(records.Count());
  for (uint32_t i = 0; i < records.Count(); ++i) {
    const uint32_t offset = records.OffsetAt(i);
    if (offset == 0) continue;
    uint32_t nameOffset = 0;
    const char* name = nullptr;
    auto path = std::make_unique<CPath>();
    if (!image.ReadU32(offset, nameOffset) || !ImageText(image, nameOffset, name) ||
        !path->LoadFromChunk(image, offset)) {
      ReportDamagedChunk(chunk, "a path record leaves the file");
      Path_FreeAll();
      return false;
    }
    pathTable[i] = {std::move(path), name != nullptr ? name : ""};
  }
  return true;
}

int32_t Path_Add() {
  const int32_t index = int32_t(pathTable.size());
  pathTable.push_back({std::make_unique<CPath>(), NewPathName(index)});
  return index;
}

int32_t Path_Duplicate(int32_t source) {
  if (!ValidSlot(source)) return -1;
  const int32_t index = int32_t(pathTable.size());
  auto copy = std::make_unique<CPath>();
  copy->Assign(*pathTable[size_t(source)].path);
  pathTable.push_back({std::move(copy), NewPathName(index)});
  return index;
}

bool Path_Assign(int32_t target, int32_t source) {
  if (!ValidSlot(source) || target < 0 || target >= int32_t(pathTable.size())) return false;
  if (target == source) {
    ReportRuntimeError("ERROR: Can not assign a path to itself!", false);
    return false;
  }
  PathSlot& slot = pathTable[size_t(target)];
  if (slot.path == nullptr) slot.path = std::make_unique<CPath>();
  slot.path->Assign(*pathTable[size_t(source)].path);
  return true;
}

bool Path_Delete(int32_t index) {
  if (!ValidSlot(index)) return false;
  pathTable[size_t(index)] = PathSlot();
  return true;
}

bool Path_Exists(int32_t index) { return ValidSlot(index); }

int32_t Path_Find(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < pathTable.size(); ++i) {
    if (pathTable[i].path != nullptr && pathTable[i].name == name) return int32_t(i);
  }
  return -1;
}

const char* Path_GetName(int32_t index) {
  return ValidSlot(index) ? pathTable[size_t(index)].name.c_str() : "<undefined>";
}

int32_t Path_GetCount() { return int32_t(pathTable.size()); }

int32_t Path_CountExisting() {
  return int32_t(std::count_if(pathTable.begin(), pathTable.end(), [](const PathSlot& s) { return s.path != nullptr; }));
}

void Path_FreeAll() {
  pathTable.clear();
  pathTable.shrink_to_fit();
}

void Path_SetNamesForTesting(const std::vector<std::string>& names) {
  Path_FreeAll();
  for (const std::string& name : names) {
    pathTable.push_back({name.empty() ? nullptr : std::make_unique<CPath>(), name});
  }
}

CPath* GetPath(int32_t index) { return ValidSlot(index) ? pathTable[size_t(index)].path.get() : nullptr; }
