// Small runtime routines that the compiled game, the interpreter and the
// built-in variables call: the stack-trace frame of a compiled function, the
// checked variable read with its error messages, debug_get_callstack, the
// conversion of an interpreter stack item, the string value that shares a
// stored text, a walk over a hash table, and the writer of the room's
// instance ids for the debugger link.
#pragma once

#include <cstdint>

#include "runtime/Platform/Hash.h"
#include "runtime/Support/Error.h"

class CInstance;
class IBuffer;
struct ScriptValue;
struct SharedString;

// ---------------------------------------------------------------------------
// The stack-trace chain of compiled code
//
// Every compiled function keeps one frame on its own stack for as long as it
// runs, naming itself (tsl_Object_<object>_<Event>_<n>, tsl_Script_<name>)
// and the line it is at; the head variable belongs to the compiled game,
// which hands its address to the runtime when it loads.

// Restores the head to the frame's previous link (a compiled function's
// exit).
inline void PopStackTraceFrame(StackTraceFrame*& head, const StackTraceFrame& frame) { head = frame.previous; }

// Pushes a frame for the scope of a compiled function and pops it on every
// way out:
//   StackTraceScope trace(StackTraceHead, "tsl_Script_move");
//   trace.SetLine(4);
class StackTraceScope {
 public:
  StackTraceScope(StackTraceFrame*& head, const char* name, int line = 0)
      : head_(head), frame_{head, name, line} {
    head = &frame_;
  }
  ~StackTraceScope() { PopStackTraceFrame(head_, frame_); }
  StackTraceScope(const StackTraceScope&) = delete;
  StackTraceScope& operator=(const StackTraceScope&) = delete;

  void SetLine(int line) { frame_.line = line; }
  const StackTraceFrame& Frame() const { return frame_; }

 private:
  StackTraceFrame*& head_;
  StackTraceFrame frame_;
};

// debug_get_callstack(): one text per frame of the chain, innermost first
// ("name:line" with the line counted from 1, the bare name for a frame
// without a line), then one last element left as the number 0.
void F_DebugGetCallstack(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                         ScriptValue* args);

// ---------------------------------------------------------------------------
// Variable read

// Reads variable `id` of the target (GetVariableOfTarget) and reports a
// failure as a fatal script error: an array index out of range, no instance
// for the target, or any other failed read.
bool GetVariableChecked(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* value);

// ---------------------------------------------------------------------------
// Values

// Releases the value's old content, then makes it a string value sharing
// `record` (one more reference; a null record gives a string without one).
void SetValueSharedString(ScriptValue& value, SharedString* record);
// The static empty text.
const char* EmptyText();

// Types of the interpreter's stack items.
enum StackItemType : int32_t {
  STACK_ITEM_DOUBLE = 0,
  STACK_ITEM_FLOAT = 1,
  STACK_ITEM_INT32 = 2,
  STACK_ITEM_INT64 = 3,
  STACK_ITEM_BOOL = 4,
  STACK_ITEM_VALUE = 5,
  STACK_ITEM_STRING = 6,
  STACK_ITEM_UNDEFINED = 9,
};
// Makes `value` (which holds nothing owned) from the stack item at `item` and
// answers the address past the item. A string item holds a SharedString
// pointer, pointer-sized on this platform; the value borrows its reference.
// Unknown types leave the value unchanged and count four bytes.
const uint8_t* StackItemToValue(ScriptValue& value, int32_t type, const uint8_t* item);

// ---------------------------------------------------------------------------
// Debugger link support

// Writes a u32 count and then, with `withInstances`, the id and object index
// (u32 each) of every instance of the current room's list, in list order;
// without, the count 0 alone.
void WriteRoomInstanceIds(IBuffer& writer, bool withInstances);

// A walk over a hash table in bucket order, each node once: Next answers the
// next node's value, and null with `bucket` -1 at the end.
template <typename T>
struct HashTableIterator {
  explicit HashTableIterator(const Hash<T>& walked) : table(&walked) {}

  T* Next() {
    if (bucket < 0) return nullptr;
    if (node != nullptr && node->next != nullptr) {
      node = node->next;
      return node->value;
    }
    const uint32_t start = node != nullptr ? uint32_t(bucket) + 1 : uint32_t(bucket);
    for (uint32_t index = start; index < table->BucketCount(); ++index) {
      if (typename Hash<T>::Node* head = table->BucketHead(index)) {
        bucket = int32_t(index);
        node = head;
        return node->value;
      }
    }
    bucket = -1;
    node = nullptr;
    return nullptr;
  }

  int32_t bucket = 0;
  typename Hash<T>::Node* node = nullptr;
  const Hash<T>* table;
};

// ---------------------------------------------------------------------------

// Does nothing: the default callback where a routine is required but none is
// needed (a module without a finaliser, a default event operation).
void NoOperation();
