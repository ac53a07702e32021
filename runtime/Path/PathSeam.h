// Path resources, as instance path following reads them.
//
// Stand-in until the path module arrives: CPath is the interface the path
// resource will implement (its points, length and evaluation); the path
// table is filled by whoever loads paths (tests through AddPath).
#pragma once

#include <cstdint>

struct PathPoint {
  float x, y;
  float speed;  // percent
};

class CPath {
 public:
  virtual ~CPath() = default;
  virtual float GetLength() const = 0;
  // The point at a position 0 to 1 (with its speed value).
  virtual PathPoint PointAt(float position) const = 0;
  float XAt(float position) const { return PointAt(position).x; }
  float YAt(float position) const { return PointAt(position).y; }
};

// The path of that index, or null.
CPath* GetPath(int32_t index);
// Enters the path at the index (not owned); null empties the slot.
void AddPath(int32_t index, CPath* path);
void ClearPaths();
