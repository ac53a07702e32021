// The draw colour and alpha that text and plain image drawing read.
//
// SEAM: the draw state (draw_set_colour, draw_set_alpha and the rest of the
// primitives' state) belongs to the sprites and drawing share. Until it
// lands, these plain values stand in.
#pragma once

#include <cstdint>

// The draw colour: 0xBBGGRR with the draw alpha as a byte on top
// (0xFF000000 at start).
uint32_t GetDrawColour();
// The draw alpha, 0 to 1 (1 at start).
float GetDrawAlpha();
void SetDrawColour(uint32_t colour);
void SetDrawAlpha(float alpha);
