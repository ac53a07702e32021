#include "runtime/Graphics_API/VertexBatchLinks.h"

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"

bool BatchLink_StateChangePending() { return GPUState_HasPendingChanges(); }
void BatchLink_CommitState() { GPUState_Commit(); }
bool BatchLink_LightingEnabled() { return StateManager_LightingEnabled(); }
bool BatchLink_FogOrAlphaTestOn() { return StateManager.values.fogEnable || StateManager.values.alphaTestEnable; }
void BatchLink_ApplyState(bool builtInShaders) {
  if (BatchLink_Context() != nullptr) StateManager_Apply(builtInShaders);
}
void BatchLink_MarkBuiltinConstantsDirty() { StateManager_MarkDirty(eSMDirty_BuiltinConstants); }

void BatchLink_BindTexture(int32_t stage, Texture* texture) { Texture_SetStage(stage, texture); }
ID3D11Device* BatchLink_Device() { return GR_D3D_Device; }
ID3D11DeviceContext* BatchLink_Context() { return GR_D3D_Context; }
bool BatchLink_CheckResult(HRESULT hr, const char* call, int line, const char* file) {
  return CheckHResult(hr, call, file, line);
}

namespace {

uint8_t* GrabBackBuffer(int32_t x, int32_t y, int32_t* width, int32_t* height) {
  Texture* backBuffer = Texture_GetBackBuffer();
  return backBuffer != nullptr ? Texture_ReadPixels(backBuffer, x, y, *width, *height) : nullptr;
}

// The batch, the game shaders and the screen capture join the device set-up
// and the texture module when the runtime starts.
struct InstallHooks {
  InstallHooks() {
    DisplayHooks.createBuiltinShaders = Batch_CreateBuiltinShaders;
    DisplayHooks.shutdownBatch = Batch_Shutdown;
    DisplayHooks.createGameShaders = Shader_RecreateAllD3D;
    DisplayHooks.releaseGameShaders = Shader_ReleaseAllD3D;
    TextureLinks.flushBatch = Batch_Flush;
    TextureLinks.forgetPendingTexture = Batch_ForgetTexture;
    ScreenSave_SetGrabber(GrabBackBuffer);
  }
} installHooks;

}  // namespace

bool BatchLink_HasDevice() { return BatchLink_Device() != nullptr; }

namespace {

ID3D11Buffer* CreateBuffer(uint32_t bytes, bool dynamic, UINT bindFlags) {
  ID3D11Device* device = BatchLink_Device();
  if (device == nullptr) return nullptr;
  D3D11_BUFFER_DESC desc;
  desc.ByteWidth = bytes;
  desc.Usage = dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
  desc.BindFlags = bindFlags;
  desc.CPUAccessFlags = dynamic ? D3D11_CPU_ACCESS_WRITE : 0;
  ID3D11Buffer* buffer = nullptr;
  const HRESULT hr = device->CreateBuffer(&desc, nullptr, &buffer);
  if (BatchLink_CheckResult(hr, "GR_D3D_Device->CreateBuffer", __LINE__, __FILE__)) return nullptr;
  return buffer;
}

}  // namespace

ID3D11Buffer* BatchLink_CreateVertexBuffer(uint32_t bytes, bool dynamic) {
  return CreateBuffer(bytes, dynamic, D3D11_BIND_VERTEX_BUFFER);
}

ID3D11Buffer* BatchLink_CreateIndexBuffer(uint32_t bytes) { return CreateBuffer(bytes, true, D3D11_BIND_INDEX_BUFFER); }

void* BatchLink_Map(ID3D11Buffer* buffer, bool discard) {
  ID3D11DeviceContext* context = BatchLink_Context();
  if (context == nullptr || buffer == nullptr) return nullptr;
  D3D11_MAPPED_SUBRESOURCE mapped;
  const HRESULT hr =
      context->Map(buffer, 0, discard ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped);
  return FAILED(hr) ? nullptr : mapped.pData;
}

void BatchLink_Unmap(ID3D11Buffer* buffer) {
  if (ID3D11DeviceContext* context = BatchLink_Context()) context->Unmap(buffer, 0);
}

void BatchLink_Upload(ID3D11Buffer* buffer, const void* data, uint32_t bytes) {
  ID3D11DeviceContext* context = BatchLink_Context();
  if (context == nullptr || buffer == nullptr || data == nullptr || bytes == 0) return;
  D3D11_BOX box = {0, 0, 0, bytes, 1, 1};
  context->UpdateSubresource(buffer, 0, &box, data, 0, 0);
}

void BatchLink_Release(ID3D11Buffer* buffer) {
  if (buffer != nullptr) buffer->Release();
}
