#include "runtime/Graphics/DrawColourSeam.h"

#include <algorithm>

namespace {
uint32_t drawColour = 0xFF000000u;
float drawAlpha = 1.0f;

uint32_t AlphaByte(float alpha) { return uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f); }
}  // namespace

uint32_t GetDrawColour() { return drawColour; }
float GetDrawAlpha() { return drawAlpha; }

void SetDrawColour(uint32_t colour) { drawColour = (colour & 0xFFFFFF) | AlphaByte(drawAlpha) << 24; }

void SetDrawAlpha(float alpha) {
  drawAlpha = alpha;
  drawColour = (drawColour & 0xFFFFFF) | AlphaByte(alpha) << 24;
}
