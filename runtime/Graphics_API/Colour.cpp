#include "runtime/Graphics_API/Colour.h"

#include <algorithm>
#include <cmath>

#include "runtime/Platform/MemoryManager.h"

namespace {

float ChannelOf(uint32_t colour, int shift) { return float((colour >> shift) & 0xFF) / 255.0f; }

uint32_t ChannelByte(float channel) {
  const int32_t value = int32_t(channel * 255.0f + 0.5f);
  return uint32_t(std::clamp(value, 0, 255));
}

}  // namespace

HSVColour Colour_ToHSV(uint32_t colour) {
  const float r = ChannelOf(colour, 0), g = ChannelOf(colour, 8), b = ChannelOf(colour, 16);
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  float h = 0.0f, s = 0.0f;
  if (max != 0.0f) {
    const float delta = max - min;
    s = delta / max;
    if (s != 0.0f) {
      if (r == max) h = (g - b) * 60.0f / delta;
      else if (g != max) h = (r - g) * 60.0f / delta + 240.0f;
      else h = (b - r) * 60.0f / delta + 120.0f;
      if (h < 0.0f) h += 360.0f;
    }
  }
  return {std::clamp(h * 255.0f / 360.0f, 0.0f, 255.0f), std::clamp(s * 255.0f, 0.0f, 255.0f),
          std::clamp(max * 255.0f, 0.0f, 255.0f)};
}

HSVColour HSV_Make(float h, float s, float v) {
  return {std::clamp(h, 0.0f, 255.0f), std::clamp(s, 0.0f, 255.0f), std::clamp(v, 0.0f, 255.0f)};
}

uint32_t Colour_FromHSV(HSVColour hsv) {
  const float s = hsv.s / 255.0f, v = hsv.v / 255.0f;
  float r = v, g = v, b = v;
  if (s != 0.0f) {
    float h = hsv.h * 360.0f / 255.0f;
    if (h == 360.0f) h = 0.0f;
    h /= 60.0f;
    const int32_t i = int32_t(h);
    const float f = h - float(i);
    const float p = (1.0f - s) * v, q = (1.0f - f * s) * v, t = (1.0f - (1.0f - f) * s) * v;
    switch (i) {
      case 0: r = v, g = t, b = p; break;
      case 1: r = q, g = v, b = p; break;
      case 2: r = p, g = v, b = t; break;
      case 3: r = p, g = q, b = v; break;
      case 4: r = t, g = p, b = v; break;
      default: r = v, g = p, b = q; break;
    }
  }
  return ChannelByte(r) | ChannelByte(g) << 8 | ChannelByte(b) << 16;
}

uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount) {
  uint32_t merged = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float mixed = float((colour1 >> shift) & 0xFF) * (1.0f - amount) + float((colour2 >> shift) & 0xFF) * amount;
    // Halves go to the even neighbour, as the default rounding mode does.
    const int64_t value = int64_t(std::nearbyint(double(mixed)));
    merged |= (uint32_t(value) & 0xFFu) << shift;
  }
  return merged;
}

void ColourTriple_Set(uint8_t bytes[3], uint8_t a, uint8_t b, uint8_t c) {
  bytes[2] = a;
  bytes[1] = b;
  bytes[0] = c;
}

uint32_t Colour_PackBytes(const uint8_t bytes[3]) {
  return uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]);
}

void TextList_Clear(TextList* list) {
  for (TextLine* line = list->head; line != nullptr;) {
    TextLine* next = line->next;
    MEM_FREE(line);
    line = next;
  }
  list->head = nullptr;
  list->count = 0;
  MEM_FREE(list->buffer);
  list->buffer = nullptr;
}

void TextList_Free(TextList* list) { TextList_Clear(list); }
