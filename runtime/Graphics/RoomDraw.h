// The drawing of the running room for one view: clear, Draw Begin, the
// layers from the deepest (or, in rooms without layers, instances and
// particle systems merged by depth), Draw End. Also the draw-event passes
// the screen drawing runs outside the views (Pre-Draw, Post-Draw, the GUI
// events) and the layers' begin and end scripts.
#pragma once

#include <cstdint>

struct CLayer;

// An area is left, top, right, bottom.
void DrawRoom(const int32_t area[4]);
void DrawLayers(const int32_t area[4]);
void DrawEventPass(const int32_t area[4], int32_t type, int32_t subtype);
// DrawEventPass that clears the target with the window colour before the
// first handler runs when `clearRequested`; answers whether it cleared.
bool PreDrawEventPass(const int32_t area[4], int32_t type, int32_t subtype, bool clearRequested);
// Runs a layer's begin or end script with event_object, event_type and
// event_number set to (layer id, type, subtype); nothing for -1.
void RunLayerScript(int32_t layerId, int32_t script, int32_t type, int32_t subtype);
