// Paths: control points joined by straight lines or a smooth curve, open
// or closed, and the table of paths by index ("PATH" chunk, or made at run
// time).
//
// Every edit recomputes the polyline that positions are taken from and its
// lengths before it returns, so the computed points, length and time always
// match the control points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataView;
struct Chunk;

struct PathPoint {
  float x, y;
  float speed;  // percent: 100 keeps the path speed unchanged
};

struct PathComputedPoint {
  float x, y, speed;
  float length;  // distance along the polyline from its first point
};

class CPath {
 public:
  CPath() { Recompute(); }

  // Fills the path from a PATH record at `offset` of the image; false when
  // the record does not lie inside it.
  bool LoadFromChunk(const DataView& image, uint32_t offset);

  int32_t AddPoint(float x, float y, float speed);
  void InsertPoint(int32_t index, float x, float y, float speed);
  void ChangePoint(int32_t index, float x, float y, float speed);
  void DeletePoint(int32_t index);
  void Clear();
  // Adds the other path's control points after this path's own.
  void Append(const CPath* other);
  void Assign(const CPath& other);

  void SetKind(int32_t kind);  // 0 straight, 1 smooth; anything else 0
  void SetClosed(bool closed);
  void SetPrecision(int32_t precision);  // clamped to 0..8
  void Shift(float dx, float dy);
  void Flip();
  void Mirror();
  void Rotate(float degrees);
  void Scale(float xScale, float yScale);
  void Reverse();

  int32_t GetKind() const { return kind_; }
  bool GetClosed() const { return closed_; }
  int32_t GetPrecision() const { return precision_; }
  int32_t GetNumPoints() const { return int32_t(points_.size()); }
  float GetLength() const { return length_; }
  float GetTime() const { return time_; }
  // Control point i; out of range gives (0, 0) with speed 1.
  PathPoint GetPoint(int32_t index) const;
  // Position and speed factor at fraction t of the length (clamped to 0..1).
  PathPoint GetPosition(float t) const;
  float XAt(float t) const { return GetPosition(t).x; }
  float YAt(float t) const { return GetPosition(t).y; }
  float SpeedAt(float t) const { return GetPosition(t).speed; }
  const std::vector<PathComputedPoint>& ComputedPoints() const { return computed_; }

  // The path as a line strip of points 4 pixels apart along it, at the
  // drawing depth in the draw colour: an absolute path offset by (x, y), a
  // relative one moved so that it starts at (x, y).
  void Draw(float x, float y, bool absolute) const;

 private:
  void Recompute();
  void ComputeStraight();
  void ComputeSmooth();
  void Subdivide(int32_t depth, const PathPoint& a, const PathPoint& d, const PathPoint& g);
  void AppendComputed(const PathPoint& point);
  void ComputeLengths();
  void Centre(float& cx, float& cy) const;

  std::vector<PathPoint> points_;
  std::vector<PathComputedPoint> computed_;
  int32_t kind_ = 0;
  bool closed_ = true;
  int32_t precision_ = 4;
  float length_ = 0.0f;
  float time_ = 0.0f;
};

// --- The path table ---------------------------------------------------------

void Path_Init();
// The "PATH" chunk: a slot count and one record offset per slot (0 empty).
// False, after a damaged-chunk report, when a record or name leaves the file.
bool Path_LoadChunk(const Chunk& chunk, const DataView& image);
int32_t Path_Add();
int32_t Path_Duplicate(int32_t source);
bool Path_Assign(int32_t target, int32_t source);
bool Path_Delete(int32_t index);
bool Path_Exists(int32_t index);
int32_t Path_Find(const char* name);
const char* Path_GetName(int32_t index);
int32_t Path_GetCount();
int32_t Path_CountExisting();
void Path_FreeAll();
// Test hook: the table becomes one empty path per name ("" leaves a slot).
void Path_SetNamesForTesting(const std::vector<std::string>& names);
// The path of that index, or null.
CPath* GetPath(int32_t index);
