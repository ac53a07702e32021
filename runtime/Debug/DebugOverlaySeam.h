// What other modules draw with the debug overlay's window-space state.
//
// Stand-in until the debug overlay arrives: the rectangles are not drawn;
// the first call logs that the overlay is not built yet.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle in window pixels.
struct OverlayRectangle {
  float x1, y1, x2, y2;
};

// Fills the rectangles in the colour (ARGB) over the frame, in window space
// (the overlay's begin and end state around one triangle list, 6 vertices a
// rectangle, depth 0.5).
void DebugOverlay_FillRectangles(const std::vector<OverlayRectangle>& rectangles, uint32_t colour);
