// The ds_stack_, ds_queue_ and ds_priority_ built-ins over the stack, queue
// and priority queue classes, and the direct queue entry points of the
// platform layer's callback queue.
//
// Every handler takes the structure's index as argument 0; an index that
// names no structure of the kind is reported as "Data structure with index
// does not exist." (non-fatal) and nothing else happens. No lock is taken:
// these structures belong to the main thread.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define DS_STACK_QUEUE_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

DS_STACK_QUEUE_BUILTIN(F_DsStackCreate);
DS_STACK_QUEUE_BUILTIN(F_DsStackDestroy);
DS_STACK_QUEUE_BUILTIN(F_DsStackClear);
DS_STACK_QUEUE_BUILTIN(F_DsStackCopy);
DS_STACK_QUEUE_BUILTIN(F_DsStackSize);
DS_STACK_QUEUE_BUILTIN(F_DsStackEmpty);
DS_STACK_QUEUE_BUILTIN(F_DsStackPush);
DS_STACK_QUEUE_BUILTIN(F_DsStackPop);
DS_STACK_QUEUE_BUILTIN(F_DsStackTop);
DS_STACK_QUEUE_BUILTIN(F_DsStackWrite);
DS_STACK_QUEUE_BUILTIN(F_DsStackRead);

DS_STACK_QUEUE_BUILTIN(F_DsQueueCreate);
DS_STACK_QUEUE_BUILTIN(F_DsQueueDestroy);
DS_STACK_QUEUE_BUILTIN(F_DsQueueClear);
DS_STACK_QUEUE_BUILTIN(F_DsQueueCopy);
DS_STACK_QUEUE_BUILTIN(F_DsQueueSize);
DS_STACK_QUEUE_BUILTIN(F_DsQueueEmpty);
DS_STACK_QUEUE_BUILTIN(F_DsQueueEnqueue);
DS_STACK_QUEUE_BUILTIN(F_DsQueueDequeue);
DS_STACK_QUEUE_BUILTIN(F_DsQueueHead);
DS_STACK_QUEUE_BUILTIN(F_DsQueueTail);
DS_STACK_QUEUE_BUILTIN(F_DsQueueWrite);
DS_STACK_QUEUE_BUILTIN(F_DsQueueRead);

DS_STACK_QUEUE_BUILTIN(F_DsPriorityCreate);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityDestroy);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityClear);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityCopy);
DS_STACK_QUEUE_BUILTIN(F_DsPrioritySize);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityEmpty);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityAdd);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityChangePriority);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityFindPriority);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityDeleteValue);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityDeleteMin);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityFindMin);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityDeleteMax);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityFindMax);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityWrite);
DS_STACK_QUEUE_BUILTIN(F_DsPriorityRead);

#undef DS_STACK_QUEUE_BUILTIN

// The ds_queue_dequeue handler on that queue into `out` (undefined when the
// queue is empty or missing); nothing for a negative index.
void DsQueueDequeueDirect(int32_t index, ScriptValue& out);
// The ds_queue_size result as an integer; 0 for a negative index.
int32_t DsQueueSizeDirect(int32_t index);

// Registration, each family in its order of the built-in table; the ds
// family's registration calls them in its own order.
void RegisterDsStackFunctions();
void RegisterDsQueueFunctions();
void RegisterDsPriorityFunctions();
