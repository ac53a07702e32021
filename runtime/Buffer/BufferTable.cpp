// The buffer table: script indices are slots of one growable array of
// buffer pointers, handed out lowest free first.
#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// A slot handed out by AllocBufferSlot but not yet filled; never a real
// buffer address.
IBuffer* const kTakenSlot = reinterpret_cast<IBuffer*>(uintptr_t(1));

IBuffer** slots = nullptr;
int32_t capacity = 0;

// "Buffer_Alloc": created on first use (the built-in registration creates
// it at start-up; tests and early callers get it on demand).
Mutex& AllocLock() {
  static Mutex lock("Buffer_Alloc");
  return lock;
}

bool SlotInRange(int32_t index) { return index >= 0 && index < capacity; }

void GrowTable() {
  const int32_t grown = capacity == 0 ? 32 : capacity * 2;
  slots = static_cast<IBuffer**>(MEM_REALLOC(slots, uint32_t(grown) * uint32_t(sizeof(IBuffer*))));
  std::memset(slots + capacity, 0, size_t(grown - capacity) * sizeof(IBuffer*));
  capacity = grown;
}

void DeleteBuffer(IBuffer* buffer) {
  buffer->tableIndex = -1;
  delete buffer;
}

}  // namespace

int32_t AllocBufferSlot() {
  MutexLock lock(AllocLock());
  for (int32_t i = 0; i < capacity; ++i) {
    if (slots[i] == nullptr) {
      slots[i] = kTakenSlot;
      return i;
    }
  }
  const int32_t index = capacity;
  GrowTable();
  slots[index] = kTakenSlot;
  return index;
}

void StoreBufferInSlot(int32_t index, IBuffer* buffer) {
  if (!SlotInRange(index)) return;
  slots[index] = buffer;
  if (buffer != nullptr) buffer->tableIndex = index;
}

void ReleaseBufferSlot(int32_t index) {
  if (SlotInRange(index)) slots[index] = nullptr;
}

int32_t AddBufferToTable(IBuffer* buffer) {
  const int32_t index = AllocBufferSlot();
  StoreBufferInSlot(index, buffer);
  return index;
}

int32_t CreateBuffer(int32_t size, int32_t kind, int32_t alignment) {
  const int32_t index = AllocBufferSlot();
  if (kind < eBuffer_Fixed || kind > eBuffer_VBuffer) {
    ReleaseBufferSlot(index);
    ReportScriptError(
        "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
        "buffer_vbuffer");
    return -1;
  }
  StoreBufferInSlot(index, NewBuffer(size, kind, alignment));
  return index;
}

int32_t CreateBufferFromMemory(uint8_t* bytes, int32_t size, bool owns) {
  IBuffer* buffer = NewBufferOnData(bytes, size, eBuffer_Fixed, 1, owns);
  buffer->usedSize = buffer->size;
  return AddBufferToTable(buffer);
}

IBuffer* GetBufferByIndex(int32_t index) {
  if (!SlotInRange(index)) return nullptr;
  IBuffer* buffer = slots[index];
  return buffer == kTakenSlot ? nullptr : buffer;
}

void Buffer_Free(int32_t index) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer != nullptr && buffer->useCount > 0) {
    // A holder still reads its bytes: it goes with the last holder.
    buffer->deleteWhenUnused = true;
    return;
  }
  if (buffer != nullptr) DeleteBuffer(buffer);
  ReleaseBufferSlot(index);
}

int Buffer_WriteByIndex(int32_t index, int type, const ScriptValue& value) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    ReportScriptError("Illegal Buffer Index %d", index);
    return -1;
  }
  return buffer->Write(type, value);
}

int Buffer_WriteRawByIndex(int32_t index, const void* bytes, int32_t count) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    ReportScriptError("Illegal Buffer Index %d", index);
    return -1;
  }
  return buffer->WriteRaw(1, bytes, count);
}

bool Buffer_AddUseByIndex(int32_t index) {
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) return false;
  buffer->AddUse();
  return true;
}

void Buffer_ReleaseUseByIndex(int32_t index) {
  if (!SlotInRange(index)) {
    DebugConsole->Output("Attempting to dec buffer ref count on buffer with invalid index %d\n", index);
    return;
  }
  IBuffer* buffer = GetBufferByIndex(index);
  if (buffer == nullptr) {
    DebugConsole->Output("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n", index);
    return;
  }
  buffer->ReleaseUse();
}

int32_t CountBuffers() {
  int32_t count = 0;
  for (int32_t i = 0; i < capacity; ++i)
    if (GetBufferByIndex(i) != nullptr) ++count;
  return count;
}

int32_t BufferTableCapacity() { return capacity; }

void Buffer_DeleteAll() {
  for (int32_t i = 0; i < capacity; ++i) {
    IBuffer* buffer = GetBufferByIndex(i);
    if (buffer != nullptr) DeleteBuffer(buffer);
  }
  MEM_FREE(slots);
  slots = nullptr;
  capacity = 0;
}

void BufferTable_CreateLock() { AllocLock(); }
