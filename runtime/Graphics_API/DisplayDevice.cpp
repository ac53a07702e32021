#include "runtime/Graphics_API/DisplayDevice.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/win32/Window.h"
#include "runtime/Graphics_API/DisplayCapsSeam.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Support/Console.h"

ID3D11Device* GR_D3D_Device = nullptr;
ID3D11DeviceContext* GR_D3D_Context = nullptr;
IDXGISwapChain* g_SwapChain = nullptr;
DisplayState Display;
DisplayDeviceHooks DisplayHooks;

namespace {

template <class T>
void ReleaseAndForget(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

void Run(void (*hook)()) {
  if (hook) hook();
}

// The file name as reported: from the last separator on, that separator
// included; the whole text when it has none.
const char* ReportedFileName(const char* file) {
  if (file == nullptr) return "";
  const char* cut = nullptr;
  for (const char* p = file; *p; ++p)
    if (*p == '\\' || *p == '/') cut = p;
  return cut ? cut : file;
}

void UnbindTargets() {
  if (GR_D3D_Context) GR_D3D_Context->OMSetRenderTargets(0, nullptr, nullptr);
}

void CreateDeviceObjectsOfOtherModules() {
  Texture_SetMaxSize(Display.featureLevel);
  Texture_RecreateBackBuffer();
  Run(DisplayHooks.createBuiltinShaders);
  Run(DisplayHooks.createGameShaders);
  Run(DisplayHooks.markStateDirty);
}

void ReadMultisampleSupport() {
  Display.multisampleSupport = 0;
  if (GR_D3D_Device == nullptr) return;
  for (UINT samples : {2u, 4u, 8u, 16u}) {
    UINT levels = 0;
    HRESULT hr = GR_D3D_Device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, samples, &levels);
    CheckHResult(hr, "GR_D3D_Device->CheckMultisampleQualityLevels", __FILE__, __LINE__);
    if (levels > 0) Display.multisampleSupport |= samples;
  }
  for (UINT samples : {2u, 4u, 8u, 16u}) {
    UINT levels = 0;
    HRESULT hr = GR_D3D_Device->CheckMultisampleQualityLevels(DXGI_FORMAT_D24_UNORM_S8_UINT, samples, &levels);
    CheckHResult(hr, "GR_D3D_Device->CheckMultisampleQualityLevels", __FILE__, __LINE__);
    if (levels == 0) Display.multisampleSupport &= ~samples;
  }
  DisplaySupportedMultisampleBits = Display.multisampleSupport;
}

}  // namespace

bool CheckHResult(HRESULT hr, const char* call, const char* file, int line) {
  if (!FAILED(hr)) return false;
  if (Display.deviceLostReported) return true;
  char message[1024];
  int length = std::snprintf(message, sizeof message, "Win32 function failed: HRESULT: 0x%x\n\nCall: %s at line %d in file %s",
                             static_cast<unsigned>(hr), call ? call : "", line, ReportedFileName(file));
  if (hr == DXGI_ERROR_DEVICE_REMOVED) {
    Display.deviceLostReported = true;
    HRESULT reason = GR_D3D_Device ? GR_D3D_Device->GetDeviceRemovedReason() : hr;
    if (length >= 0 && static_cast<size_t>(length) < sizeof message)
      std::snprintf(message + length, sizeof message - static_cast<size_t>(length), "\nDevice lost - reason: 0x%x\n",
                    static_cast<unsigned>(reason));
    if (reason == DXGI_ERROR_DEVICE_REMOVED) {
      DebugConsole->Output("%s", message);
      return true;
    }
  }
  ShowMessageBox(message);
  return true;
}

void Display_CreateDevice() {
  Display.deviceLostReported = false;
  static const D3D_FEATURE_LEVEL allLevels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                                D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,
                                                D3D_FEATURE_LEVEL_9_1};
  HRESULT hr = E_FAIL;
  D3D_DRIVER_TYPE used = D3D_DRIVER_TYPE_UNKNOWN;
  for (D3D_DRIVER_TYPE type : {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP}) {
    hr = D3D11CreateDevice(nullptr, type, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, allLevels, 7, D3D11_SDK_VERSION,
                           &GR_D3D_Device, &Display.featureLevel, &GR_D3D_Context);
    // A runtime that does not know 11_1 refuses the whole list.
    if (hr == E_INVALIDARG)
      hr = D3D11CreateDevice(nullptr, type, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, allLevels + 1, 6,
                             D3D11_SDK_VERSION, &GR_D3D_Device, &Display.featureLevel, &GR_D3D_Context);
    if (!FAILED(hr)) {
      used = type;
      break;
    }
  }
  CheckHResult(hr, "", __FILE__, __LINE__);
  if (used == D3D_DRIVER_TYPE_UNKNOWN) return;
  ++Display.deviceGeneration;
  DebugConsole->Output(used == D3D_DRIVER_TYPE_HARDWARE ? "DirectX11: Using hardware device\n"
                                                        : "DirectX11: Using warp device\n");
}

void Display_CreateSwapChain(void* window, int32_t width, int32_t height, uint32_t flags) {
  Display.window = window;
  Display.flags = flags;
  Display.swapChainWidth = Display.displayWidth = width;
  Display.swapChainHeight = Display.displayHeight = height;
  if (GR_D3D_Device == nullptr || GR_D3D_Context == nullptr) return;
  if (g_SwapChain != nullptr) {
    DebugConsole->Output("Resizing swap chain...");
    Display.resizing = true;
    UnbindTargets();
    ReleaseAndForget(Display.backBufferView);
    ReleaseAndForget(Display.backBuffer);
    g_SwapChain->ResizeBuffers(2, static_cast<UINT>(width), static_cast<UINT>(height), DXGI_FORMAT_B8G8R8A8_UNORM, 0);
    if (Display.fullScreenRequested) {
      HRESULT full = g_SwapChain->SetFullscreenState(true, nullptr);
      if (full == DXGI_ERROR_NOT_CURRENTLY_AVAILABLE) {
        DebugConsole->Output(
            "Couldn't set app to fullscreen as it's occluded by something. Will try again later...\n");
        Display.fullScreenActive = false;
      } else {
        Display.fullScreenActive = true;
      }
    } else {
      g_SwapChain->SetFullscreenState(false, nullptr);
      Display.fullScreenActive = false;
    }
    HRESULT hr = g_SwapChain->ResizeBuffers(2, static_cast<UINT>(width), static_cast<UINT>(height),
                                            DXGI_FORMAT_B8G8R8A8_UNORM, 0);
    Display.resizing = false;
    if (hr == DXGI_ERROR_DEVICE_REMOVED) {
      Display_RecreateDevice();
      return;
    }
    CheckHResult(hr, "", __FILE__, __LINE__);
  } else {
    UnbindTargets();
    Display.backBuffer = nullptr;
    Display.backBufferView = nullptr;
    GR_D3D_Context->Flush();
    CheckHResult(GR_D3D_Device->GetAdapterDesc(&Display.adapter), "pDXGIAdapter->GetDesc", __FILE__, __LINE__);
    int32_t right = 0, bottom = 0;
    if (GR_D3D_Device->GetOutputDesktopSize(&right, &bottom) != DXGI_ERROR_NOT_FOUND) {
      Display.desktopWidth = right;
      Display.desktopHeight = bottom;
    }
    DXGI_SWAP_CHAIN_DESC desc;
    desc.Width = static_cast<UINT>(width);
    desc.Height = static_cast<UINT>(height);
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.BufferCount = 1;
    desc.OutputWindow = window ? HostWindow_Sdl(window) : nullptr;
    desc.Windowed = !Display.fullScreenRequested;
    desc.Flags = 2;  // allow mode switch
    HRESULT hr = GR_D3D_Device->CreateSwapChain(&desc, &g_SwapChain);
    CheckHResult(hr, "pDXGIFactory->CreateSwapChain", __FILE__, __LINE__);
    if (Display.fullScreenRequested) {
      if (hr == DXGI_STATUS_OCCLUDED) {
        DebugConsole->Output(
            "Couldn't set app to fullscreen as it's occluded by something. Will try again later...\n");
        Display.fullScreenActive = false;
      } else {
        Display.fullScreenActive = true;
        if (g_SwapChain) g_SwapChain->SetFullscreenState(true, nullptr);
      }
    } else {
      Display.fullScreenActive = false;
    }
    if (g_SwapChain == nullptr) return;
  }
  HRESULT hr = g_SwapChain->GetBuffer(0, &Display.backBuffer);
  if (CheckHResult(hr, "g_SwapChain->GetBuffer", __FILE__, __LINE__)) return;
  hr = GR_D3D_Device->CreateRenderTargetView(Display.backBuffer, nullptr, &Display.backBufferView);
  if (CheckHResult(hr, "GR_D3D_Device->CreateRenderTargetView", __FILE__, __LINE__)) return;
  D3D11_TEXTURE2D_DESC desc;
  Display.backBuffer->GetDesc(&desc);
  D3D11_VIEWPORT viewport{0, 0, static_cast<float>(desc.Width), static_cast<float>(desc.Height), 0, 1};
  GR_D3D_Context->RSSetViewports(1, &viewport);
  GR_D3D_Context->OMSetRenderTargets(1, &Display.backBufferView, nullptr);
  const float black[4] = {0, 0, 0, 1};
  GR_D3D_Context->ClearRenderTargetView(Display.backBufferView, black);
  Display.requestedWidth = Display.requestedHeight = -1;
}

bool Display_Init(void* window, int32_t width, int32_t height, uint32_t flags) {
  // The desktop compositor's scheduling hint has no counterpart here.
  if (flags & 0x1) {
    Display.startWidth = width;
    Display.startHeight = height;
    Display.fullScreenRequested = Display.fullScreenActive = Display.windowFullScreen = true;
    // The window module has already sized the window to the screen; its
    // size is what the caller passes.
    Display.displayWidth = Display.applicationWidth = width;
    Display.displayHeight = Display.applicationHeight = height;
  } else {
    Display.fullScreenRequested = Display.fullScreenActive = Display.windowFullScreen = false;
  }
  Display.multisampleLevel = 0;
  Display.vsync = (flags & 0x2) != 0;
  Display.applicationWidth = width;
  Display.applicationHeight = height;
  Display.savedWindowedWidth = width;
  Display.savedWindowedHeight = height;
  Display_CreateDevice();
  Display_CreateSwapChain(window, width, height, flags);
  if (GR_D3D_Device != nullptr) CreateDeviceObjectsOfOtherModules();
  Display.defaultInterpolation = (flags & 0x8) != 0;
  Display.keepAspect = (flags & 0x10) != 0;
  ReadMultisampleSupport();
  return true;
}

namespace {

// Every module's objects of the current device (surfaces, default textures,
// the vertex batch, shaders, textures, state objects), released before the
// device goes; each module makes its own again on the next device.
void ReleaseDeviceObjectsOfOtherModules() {
  Run(DisplayHooks.freeAllSurfaces);
  Texture_FreeDefaults();
  Run(DisplayHooks.shutdownBatch);
  Run(DisplayHooks.releaseGameShaders);
  Texture_ReleaseAllD3D();
  Run(DisplayHooks.releaseAllTextures);
  Run(DisplayHooks.releaseState);
}

// Releases the swap chain, every module's device objects and the device.
void ReleaseDevice() {
  ReleaseAndForget(g_SwapChain);
  if (GR_D3D_Context != nullptr) {
    UnbindTargets();
    GR_D3D_Context->Flush();
  }
  ReleaseDeviceObjectsOfOtherModules();
  ReleaseAndForget(Display.backBufferView);
  ReleaseAndForget(Display.backBuffer);
  if (GR_D3D_Context) GR_D3D_Context->ClearState();
  ReleaseAndForget(GR_D3D_Context);
  ReleaseAndForget(GR_D3D_Device);
}

}  // namespace

void Display_RecreateDevice() {
  ReleaseDevice();
  Display_CreateDevice();
  Display_CreateSwapChain(Display.window, Display.swapChainWidth, Display.swapChainHeight, Display.flags);
  if (GR_D3D_Device != nullptr) CreateDeviceObjectsOfOtherModules();
}

void Display_Shutdown() { ReleaseDevice(); }

int32_t Display_GetColourDepth() { return HostDisplay_GetColourDepth(); }
int32_t Display_GetFrequency() { return HostDisplay_GetRefreshRate(); }

namespace {

void ScreenSize(int32_t* width, int32_t* height) {
  if (!HostDisplay_GetDesktopSize(width, height)) {
    *width = Display.displayWidth;
    *height = Display.displayHeight;
  }
}

// The window's client area of the given size, centred on the screen.
void CentreWindow(int32_t width, int32_t height) {
  if (Display.window == nullptr) return;
  int32_t screenW, screenH;
  ScreenSize(&screenW, &screenH);
  HostWindow_SetClientSize(Display.window, width, height);
  HostWindow_SetClientPosition(Display.window, (screenW - width) / 2, (screenH - height) / 2);
}

}  // namespace

bool Display_ApplyWindowMode() {
  if (!Display.fullScreenRequested && Display.startWidth != -1) {
    // Leaving full screen: back to the size the game started with.
    if (Display.requestedWidth == -1) {
      Display.requestedWidth = Display.startWidth;
      Display.requestedHeight = Display.startHeight;
    }
    Display.startWidth = Display.startHeight = -1;
  }
  const bool hasRequest = Display.requestedWidth != -1;
  const int32_t targetW = hasRequest ? Display.requestedWidth : Display.displayWidth;
  const int32_t targetH = hasRequest ? Display.requestedHeight : Display.displayHeight;
  const bool sameSize = targetW == Display.displayWidth && targetH == Display.displayHeight;
  if (sameSize) Display.sizeUnchanged = true;
  if (Display.fullScreenRequested) {
    Display.windowFullScreen = true;
    int32_t screenW, screenH;
    ScreenSize(&screenW, &screenH);
    Display.displayWidth = Display.applicationWidth = screenW;
    Display.displayHeight = Display.applicationHeight = screenH;
    if (hasRequest) {
      Display.savedWindowedWidth = Display.requestedWidth;
      Display.savedWindowedHeight = Display.requestedHeight;
    }
    if (!Display.sizeUnchanged) {
      DebugConsole->Output("Resizing fullscreen window...");
      CentreWindow(Display.displayWidth, Display.displayHeight);
    }
    Display_CreateSwapChain(Display.window, Display.displayWidth, Display.displayHeight, Display.flags);
  } else {
    Display.windowFullScreen = false;
    int32_t newW = Display.savedWindowedWidth, newH = Display.savedWindowedHeight;
    if (hasRequest) {
      newW = Display.displayWidth = Display.savedWindowedWidth = Display.requestedWidth;
      newH = Display.displayHeight = Display.savedWindowedHeight = Display.requestedHeight;
    }
    if (!sameSize) {
      Display.displayWidth = Display.applicationWidth = newW;
      Display.displayHeight = Display.applicationHeight = newH;
    }
    Display_CreateSwapChain(Display.window, Display.displayWidth, Display.displayHeight, Display.flags);
    if (!Display.sizeUnchanged) {
      DebugConsole->Output("Resizing window...");
      CentreWindow(Display.displayWidth, Display.displayHeight);
    }
  }
  Display.sizeUnchanged = false;
  Texture_RecreateBackBufferOnly();
  Graphics_SetSize(Display.displayWidth, Display.displayHeight);
  Graphics_Clear(0, 1.0f, 0, 3);
  Display.requestedWidth = Display.requestedHeight = -1;
  return true;
}

void Display_ApplyRequestedWindowSize() {
  if (Display.fullScreenRequested || Display.requestedWidth == -1 || Display.window == nullptr) return;
  int32_t w = 0, h = 0;
  if (!HostWindow_GetClientSize(Display.window, &w, &h)) return;
  HostWindow_SetClientSize(Display.window, Display.requestedWidth, Display.requestedHeight);
  Graphics_SetSize(Display.requestedWidth, Display.requestedHeight);
}
