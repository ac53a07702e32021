// The one graphics device of the process, its immediate context and the swap
// chain of the main window; the report of failed device calls.
#pragma once

#include <cstdint>

#include "host/d3d11/Device.h"

// Null while no device exists.
extern ID3D11Device* GR_D3D_Device;
extern ID3D11DeviceContext* GR_D3D_Context;
extern IDXGISwapChain* g_SwapChain;

struct DisplayState {
  D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_0;
  ID3D11Texture2D* backBuffer = nullptr;
  ID3D11RenderTargetView* backBufferView = nullptr;
  void* window = nullptr;
  uint32_t flags = 0;
  int32_t swapChainWidth = 0, swapChainHeight = 0;
  int32_t displayWidth = 0, displayHeight = 0;
  int32_t applicationWidth = 0, applicationHeight = 0;
  int32_t savedWindowedWidth = 0, savedWindowedHeight = 0;
  int32_t startWidth = -1, startHeight = -1;
  int32_t requestedWidth = -1, requestedHeight = -1;
  bool fullScreenRequested = false;
  bool fullScreenActive = false;
  bool sizeUnchanged = false;
  bool windowFullScreen = false;
  bool windowActive = false;
  bool resizing = false;
  bool deviceLostReported = false;
  bool vsync = false;
  int32_t multisampleLevel = 0;
  uint32_t multisampleSupport = 0;
  DXGI_ADAPTER_DESC adapter = {};
  int32_t desktopWidth = 0, desktopHeight = 0;
  // Bumped whenever a device is created; textures made on an older one are
  // stale.
  uint32_t deviceGeneration = 0;
  bool defaultInterpolation = false;
  bool keepAspect = false;
};
extern DisplayState Display;

// Reports a failed device call (message box, or the console for a removed
// device) and answers whether hr is a failure.
bool CheckHResult(HRESULT hr, const char* call, const char* file, int line);

// Creates device and context, logging which driver type was used.
void Display_CreateDevice();
// Creates the swap chain, or resizes the existing one; binds its buffer as
// the only render target and clears it to opaque black.
void Display_CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags);
// Device, swap chain and the device objects of the other modules. Always true.
bool Display_Init(void* window, int32_t width, int32_t height, uint32_t flags);
// A display reset: applies the requested full-screen state and window size,
// resizing the swap chain and the back-buffer texture. Always true.
bool Display_ApplyWindowMode();
// While windowed, sizes the window to the requested size where it stands.
void Display_ApplyRequestedWindowSize();
// Rebuilds everything after the device was removed.
void Display_RecreateDevice();
void Display_Shutdown();

// display_get_colordepth and display_get_frequency: -1 when unknown.
int32_t Display_GetColourDepth();
int32_t Display_GetFrequency();

// What the device set-up asks of the modules built on the device (textures
// pages, surfaces, the vertex batch, shaders, the state manager). Each
// module installs its hooks; unset ones are skipped (surfaces and texture
// pages are not built yet).
struct DisplayDeviceHooks {
  void (*createBuiltinShaders)() = nullptr;   // Batch_CreateBuiltinShaders
  void (*createGameShaders)() = nullptr;      // the game shaders' device objects
  void (*releaseGameShaders)() = nullptr;
  void (*markStateDirty)() = nullptr;         // StateManager_MarkAllDirty
  void (*releaseState)() = nullptr;           // StateManager_Release
  void (*shutdownBatch)() = nullptr;          // Batch_Shutdown
  void (*freeAllSurfaces)() = nullptr;        // Surface_FreeAll
  void (*releaseAllTextures)() = nullptr;     // Texture_ReleaseAll of the texture pages
};
extern DisplayDeviceHooks DisplayHooks;
