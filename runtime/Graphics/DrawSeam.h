// The drawing of a frame, as the frame loop calls it.
//
// The frame's begin and end (GR_BeginFrame, GR_EndFrame) are the frame
// pacing's; DrawScreen is the screen drawing's (ScreenDraw.cpp). The rest
// is a stand-in until the drawing modules arrive: the window keeps its
// size.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"

struct CRoom;

// Draws every view and the GUI layer of the current room.
void DrawScreen();
// Sizes the window to the room (its views or its own size).
void ResizeWindowToRoom(CRoom* room);
// The GPU state is back to its defaults at the game end, with the drawing
// defaults. (The step's commit is GPUState_Commit, GPUState.h.)
void GPUState_Reset();
void ResetDrawingDefaults();
// The cursor shown (0) or hidden (-1).
void SetCursorCode(int32_t code);
