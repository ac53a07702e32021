// The saved form of a script value: one self-describing record per value,
// nested for arrays, written into and read from a data buffer when the game
// state is saved and loaded.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class IBuffer;

// Arrays nested deeper than this are saved as empty arrays and refused on load.
constexpr int MAX_SAVED_ARRAY_DEPTH = 1024;

void WriteValueToBuffer(const ScriptValue& value, IBuffer& buffer);
// Reads one record into a value that holds nothing owned. False when the
// record is malformed (unknown kind, a count larger than the bytes left,
// nesting too deep, data cut short): the value is then left holding what was
// read so far, always a valid value to release. A saved pointer is never
// trusted: it loads as a null pointer.
bool ReadArrayValue(ScriptValue& value, IBuffer& buffer);
void WriteInt32ToBuffer(IBuffer& buffer, int32_t number);
