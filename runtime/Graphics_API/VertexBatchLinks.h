// What the vertex batch asks of its neighbours: the GPU state record, the
// state manager, texture binding and the device's vertex buffers. Kept in
// one place so the batch's own logic reads only these names.
#pragma once

#include <cstdint>

#include "host/d3d11/Device.h"

struct Texture;

// GPU state: the pending-change flag, and the commit done at every flush.
bool BatchLink_StateChangePending();
void BatchLink_CommitState();
// State manager: applies dirty state before a draw; the built-in constant
// buffers are marked dirty after a game shader drew.
void BatchLink_ApplyState(bool builtInShaders);
void BatchLink_MarkBuiltinConstantsDirty();
// The lighting render state picks the lit 3D pair.
bool BatchLink_LightingEnabled();
// Fog or alpha testing in the state the next draw uses.
bool BatchLink_FogOrAlphaTestOn();
// Binds a texture (null: none) at a pixel-shader stage.
void BatchLink_BindTexture(int32_t stage, Texture* texture);

// The device and its immediate context; null while none exists.
ID3D11Device* BatchLink_Device();
ID3D11DeviceContext* BatchLink_Context();
// The one report of a failed device call; answers whether hr failed.
bool BatchLink_CheckResult(HRESULT hr, const char* call, int line, const char* file);

// Device vertex buffers. With no device every call answers null / does
// nothing, and the batch still does its bookkeeping.
bool BatchLink_HasDevice();
ID3D11Buffer* BatchLink_CreateVertexBuffer(uint32_t bytes, bool dynamic);
ID3D11Buffer* BatchLink_CreateIndexBuffer(uint32_t bytes);
void* BatchLink_Map(ID3D11Buffer* buffer, bool discard);
void BatchLink_Unmap(ID3D11Buffer* buffer);
void BatchLink_Upload(ID3D11Buffer* buffer, const void* data, uint32_t bytes);
void BatchLink_Release(ID3D11Buffer* buffer);
