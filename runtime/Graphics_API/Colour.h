// Colour conversions shared by the colour built-ins, the window code and
// particle colours, and the list of text lines that text drawing splits a
// string into. A colour is red | green << 8 | blue << 16; hue, saturation
// and value are each on a 0..255 scale (hue 255 is a full turn).
#pragma once

#include <cstdint>

struct HSVColour {
  float h, s, v;
};

HSVColour Colour_ToHSV(uint32_t colour);
// Each value clamped to 0..255.
HSVColour HSV_Make(float h, float s, float v);
uint32_t Colour_FromHSV(HSVColour hsv);
// Per channel: byte1 * (1 - amount) + byte2 * amount rounded half away from
// zero; amount is not clamped, so channels wrap modulo 256 outside 0..1.
uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount);

// Byte helpers of particle colour interpolation: a, b, c stored as the
// third, second and first byte; packed back as byte0 << 16 | byte1 << 8 | byte2.
void ColourTriple_Set(uint8_t bytes[3], uint8_t a, uint8_t b, uint8_t c);
uint32_t Colour_PackBytes(const uint8_t bytes[3]);

// A singly linked list of lines cut from one text buffer the list owns.
struct TextLine {
  const char* text;
  int32_t length;
  TextLine* next;
};
struct TextList {
  TextLine* head = nullptr;
  int32_t count = 0;
  char* buffer = nullptr;
};
void TextList_Clear(TextList* list);
void TextList_Free(TextList* list);
