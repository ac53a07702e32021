// The drawing state that the built-in variables read and mark: the view being
// drawn, the application surface, and the flag that makes the next draw
// re-apply views and render state.
//
// Stand-in until the graphics device and the drawing module arrive: plain
// values that tests set.
#pragma once

#include <cstdint>

struct DrawStateRecord {
  int32_t viewCurrent;         // view_current
  int32_t applicationSurface;  // application_surface
  bool renderStateDirty;       // set by MarkRenderStateDirty, cleared by the next draw
};
extern DrawStateRecord DrawState;

void MarkRenderStateDirty();
