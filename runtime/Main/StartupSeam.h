// What the start-up, the prepare sequence and the shut-down call of modules
// that are still to come: the window, the graphics device and its resource
// tables, input, particles, paths, time lines, objects, rooms, the
// frame loop, extensions, networking, the store and platform services.
//
// Stand-in until those modules arrive: each entry has the name and contract
// the start-up relies on and does nothing (a prepare step or an
// initialisation answers success), so that a game without those resources
// starts, prepares and shuts down cleanly. A module that lands takes its
// entries out of this file.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// First initialisation

// Hands the program's built-in images to the image store.
void EmbeddedImages_SetTable();
// Clears the pending pointer-event array that the window's mouse handlers
// fill.
void ClearPendingPointerEvents();
// The window and display state to its defaults.
void Display_Reset();
// Empties the deferred lists of the step (activation and depth changes).
void ClearDeferredLists();

// ---------------------------------------------------------------------------
// Start-up stages

// "Init Graphics": the display mode change the options ask for, then the
// device; false when the device cannot start.
void Display_ApplyStartupMode();
void Display_Step();
// "Start Frame": begins a graphics frame.
// "VM Init": clears the interpreter's breakpoint table.
void VM_Init();
// The skeleton-animation errors counted while loading, and the last text.
int32_t Skeleton_LoadErrorCount();
const char* Skeleton_LastLoadError();

// ---------------------------------------------------------------------------
// Splash drawing

// The texture filtering of the GPU state (on/off), read and restored.
bool GPU_GetTextureFiltering();
void GPU_SetTextureFiltering(bool linear);
// A texture made from PNG bytes, with its size; null when the bytes are no
// image. Freed with Texture_Free.
void* Texture_CreateFromPNG(const uint8_t* bytes, int64_t size, int32_t* width, int32_t* height);
void Texture_Free(void* texture);
// The built-in splash image (embedded image 17), made once and owned by the
// image store; null when there is none.
void* EmbeddedSplashTexture(int32_t* width, int32_t* height);
// Draws the texture over the window rectangle (left, top, right, bottom in
// pixels) under an orthographic projection of the window: two white, opaque
// triangles of the 24-byte vertex format.
void DrawTexturedRectangle(void* texture, float left, float top, float right, float bottom,
                           int32_t windowWidth, int32_t windowHeight);

// ---------------------------------------------------------------------------
// "Do The Work" and the prepare sequence (each step answers success)


// ---------------------------------------------------------------------------
// The frame loop (one life)

// Copies the pending pointer events to the frame's array.
void CopyPendingPointerEvents();

// ---------------------------------------------------------------------------
// Shut-down

void TouchGestures_Free();
void Sockets_Shutdown();
void ScreenDrawState_Free();
void VertexFormats_Free();
void Profiler_Shutdown();
