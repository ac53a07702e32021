// A graphics device for tests, or a reason to skip when this machine offers
// no OpenGL context (run the GL tests with SDL_VIDEODRIVER=offscreen).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/d3d11/Device.h"

class GpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    D3D_FEATURE_LEVEL level;
    HRESULT hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr,
                                   0, D3D11_SDK_VERSION, &device, &level, &context);
    if (FAILED(hr)) GTEST_SKIP() << "no OpenGL context for the graphics device (HRESULT " << std::hex << hr << ")";
  }
  void TearDown() override {
    if (context) context->ClearState();
    if (context) context->Release();
    if (device) device->Release();
  }

  // A render target texture of w x h in R8G8B8A8 with its view.
  ID3D11Texture2D* MakeTarget(UINT w, UINT h, ID3D11RenderTargetView** view) {
    D3D11_TEXTURE2D_DESC desc;
    desc.Width = w;
    desc.Height = h;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(S_OK, device->CreateTexture2D(&desc, nullptr, &texture));
    if (texture && view) {
      EXPECT_EQ(S_OK, device->CreateRenderTargetView(texture, nullptr, view));
    }
    return texture;
  }

  // All pixels of a texture through a staging copy, 4 bytes each.
  std::vector<uint8_t> ReadBack(ID3D11Texture2D* texture) {
    D3D11_TEXTURE2D_DESC desc;
    texture->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MipLevels = 1;
    ID3D11Texture2D* staging = nullptr;
    EXPECT_EQ(S_OK, device->CreateTexture2D(&desc, nullptr, &staging));
    std::vector<uint8_t> pixels(size_t(desc.Width) * desc.Height * 4);
    if (staging == nullptr) return pixels;
    context->CopyResource(staging, texture);
    D3D11_MAPPED_SUBRESOURCE mapped;
    EXPECT_EQ(S_OK, context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped));
    for (UINT row = 0; row < desc.Height; ++row)
      std::memcpy(pixels.data() + size_t(row) * desc.Width * 4, static_cast<uint8_t*>(mapped.pData) + row * mapped.RowPitch,
                  desc.Width * 4);
    context->Unmap(staging, 0);
    staging->Release();
    return pixels;
  }

  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;
};
