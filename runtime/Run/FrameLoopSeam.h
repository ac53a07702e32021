// What the frame loop, the step and the room changes call of modules that
// are still to come: input, platform services, the store, the
// collision pass, particles, views, the debugger link, extensions,
// and saved games.
//
// Stand-in until those modules arrive: every entry has the name and contract
// the frame loop relies on and does nothing (an initialisation answers
// success, a query the neutral answer). A module that lands takes its
// entries out of this file.
#pragma once

#include <cstdint>

struct CRoom;

// --- Input and platform (the "IO&Kivo" phase and the event passes) ---------
// True while the main window is the active window.
bool Window_IsActive();

// --- Rooms: views ------------------------------------------------------------
// The views follow their target instances (the "Scroll" phase).
// The step's view following (the screen drawing's, ScreenDraw.cpp).
void Views_FollowTargets(CRoom* room);

// --- Debugger link and profiler ----------------------------------------------
void Debug_NetworkUpdate();
// Queues a message for the debugger (dropped while none is connected).
void Debug_QueueMessage(int32_t kind, const char* text);
// True while the debugger holds the game paused.
bool Debug_GamePaused();
