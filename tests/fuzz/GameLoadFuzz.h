// The body of the saved-game reader's fuzz target, shared with the unit
// tests that run it over damaged saves in every build: the bytes are applied
// as a game snapshot; whatever they hold, the load either replaces the game
// or leaves it as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/Buffer/IBuffer.h"
#include "runtime/Run/GameSave.h"

inline bool RunGameLoadInput(const uint8_t* data, size_t size) {
  if (size > size_t(kBufferMaxSize)) return false;
  IBuffer* buffer = NewBuffer(int32_t(size), eBuffer_Fixed, 1);
  if (size > 0) std::memcpy(buffer->data, data, size);
  const bool loaded = ApplyGameSnapshot(*buffer);
  delete buffer;
  return loaded;
}
