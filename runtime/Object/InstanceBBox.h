// The rotated-rectangle tests of instance collisions: an instance's mask box
// turned with the instance, tested against other shapes on separating axes.
// Projections that only touch count as separated.
#pragma once

#include <cstdint>

class CInstance;

// Four corners: (left, top), (right, top), (right, bottom), (left, bottom) of
// the mask sprite's box after the instance's transform.
struct RotatedBox {
  double corners[8];
};

struct RotatedBoxAxesPair {
  double axes[4];  // two unit normals (x, y); a zero axis is skipped
};

RotatedBox RotatedBoxOf(const CInstance& instance);
RotatedBoxAxesPair RotatedBoxAxes(const RotatedBox& box);
// False as soon as one axis of either box separates them.
bool SeparatingAxisTest(const RotatedBox& a, const RotatedBox& b);

bool RotatedBoxOverlapsBox(const CInstance& instance, const CInstance& other);
bool RotatedBoxOverlapsRectangle(const CInstance& instance, float x1, float y1, float x2, float y2);
bool RotatedBoxOverlapsEllipse(const CInstance& instance, float x1, float y1, float x2, float y2);
bool RotatedBoxOverlapsLine(const CInstance& instance, float x1, float y1, float x2, float y2);
bool RotatedBoxContainsPoint(const CInstance& instance, float x, float y);

// Integer rectangle {left, top, right, bottom}; true when the point lies in
// the ellipse inscribed in it (centre and radii by integer division).
bool PointInEllipse(const int32_t rectangle[4], double x, double y);
