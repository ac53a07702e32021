#include "runtime/Function/Function_DsStackQueue.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsPriority.h"
#include "runtime/DataStructures/DsQueue.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/DataStructures/DsStack.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

void ReportMissingStructure() { ReportRuntimeError(kDsIndexErrorText, false); }

// The structure named by argument `i`, or null after the index report.
template <typename T>
T* ArgStructure(DsTable<T>& table, ScriptValue* args, int i) {
  T* structure = table.Get(KVGI32(args, i));
  if (structure == nullptr) ReportMissingStructure();
  return structure;
}

// Destination first, then source: both must exist.
template <typename T>
void CopyStructure(DsTable<T>& table, ScriptValue* args) {
  T* destination = ArgStructure(table, args, 0);
  if (destination == nullptr) return;
  const T* source = ArgStructure(table, args, 1);
  if (source == nullptr) return;
  destination->Copy(source);
}

template <typename T>
void DestroyStructure(DsTable<T>& table, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  if (table.Get(index) == nullptr) {
    ReportMissingStructure();
    return;
  }
  table.Destroy(index);
}

// The result becomes a copy of the place, or stays undefined for none.
void CopyPlaceOrUndefined(ScriptValue& result, const ScriptValue* place) {
  if (place != nullptr) CopyValue(result, *place);
}

// The text form as a new string result.
void AssignTextForm(ScriptValue& result, char* text) {
  AssignValueString(result, text);
  MEM_FREE(text);
}

// The read built-ins convert index, text and legacy flag before they look
// the structure up; the answer of the read is dropped.
template <typename T, typename LegacyFlag>
void ReadStructure(DsTable<T>& table, int32_t argc, ScriptValue* args, LegacyFlag&& legacyFlag) {
  const int32_t index = KVGI32(args, 0);
  const char* text = KVGS(args, 1);
  const bool legacy = argc >= 3 && legacyFlag(args);
  T* structure = table.Get(index);
  if (structure == nullptr) {
    ReportMissingStructure();
    return;
  }
  structure->Read(text, legacy);
}

bool IntegerLegacyFlag(ScriptValue* args) { return KVGI32(args, 2) > 0; }
bool TruthLegacyFlag(ScriptValue* args) { return KVGB(args, 2); }

}  // namespace

// ---------------------------------------------------------------------------
// Stacks

void F_DsStackCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, CreateDsStack());
}

void F_DsStackDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DestroyStructure(DsStackTable, args);
}

void F_DsStackClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) stack->Clear();
}

void F_DsStackCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CopyStructure(DsStackTable, args);
}

void F_DsStackSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) AssignValueReal(result, stack->Count());
}

void F_DsStackEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) AssignValueReal(result, stack->Empty() ? 1.0 : 0.0);
}

// A push without a value is reported as a missing structure, as it always
// has been.
void F_DsStackPush(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 2) {
    ReportMissingStructure();
    return;
  }
  CDS_Stack* stack = ArgStructure(DsStackTable, args, 0);
  if (stack == nullptr) return;
  for (int32_t i = 1; i < argc; ++i) stack->Push(args[i]);
}

void F_DsStackPop(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) CopyPlaceOrUndefined(result, stack->Pop());
}

void F_DsStackTop(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) CopyPlaceOrUndefined(result, stack->Top());
}

void F_DsStackWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Stack* stack = ArgStructure(DsStackTable, args, 0)) AssignTextForm(result, stack->Write());
}

void F_DsStackRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReadStructure(DsStackTable, argc, args, IntegerLegacyFlag);
}

// ---------------------------------------------------------------------------
// Queues

void F_DsQueueCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, CreateDsQueue());
}

void F_DsQueueDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DestroyStructure(DsQueueTable, args);
}

void F_DsQueueClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) queue->Clear();
}

void F_DsQueueCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CopyStructure(DsQueueTable, args);
}

void F_DsQueueSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) AssignValueReal(result, queue->Size());
}

void F_DsQueueEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) AssignValueReal(result, queue->Empty() ? 1.0 : 0.0);
}

// Unlike a push, an enqueue without a value does nothing at all.
void F_DsQueueEnqueue(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 2) return;
  CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0);
  if (queue == nullptr) return;
  for (int32_t i = 1; i < argc; ++i) queue->Enqueue(args[i]);
}

void F_DsQueueDequeue(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) CopyPlaceOrUndefined(result, queue->Dequeue());
}

void F_DsQueueHead(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) CopyPlaceOrUndefined(result, queue->Head());
}

void F_DsQueueTail(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) CopyPlaceOrUndefined(result, queue->Tail());
}

void F_DsQueueWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Queue* queue = ArgStructure(DsQueueTable, args, 0)) AssignTextForm(result, queue->Write());
}

void F_DsQueueRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReadStructure(DsQueueTable, argc, args, IntegerLegacyFlag);
}

void DsQueueDequeueDirect(int32_t index, ScriptValue& out) {
  if (index < 0) return;
  ScriptValue argument = MakeRealValue(index);
  AssignValueUndefined(out);
  F_DsQueueDequeue(out, nullptr, nullptr, 1, &argument);
}

int32_t DsQueueSizeDirect(int32_t index) {
  if (index < 0) return 0;
  ScriptValue argument = MakeRealValue(index);
  ScriptValue size = MakeUndefinedValue();
  F_DsQueueSize(size, nullptr, nullptr, 1, &argument);
  return size.Kind() == KIND_REAL ? int32_t(size.real) : 0;
}

// ---------------------------------------------------------------------------
// Priority queues

void F_DsPriorityCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, CreateDsPriority());
}

void F_DsPriorityDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DestroyStructure(DsPriorityTable, args);
}

void F_DsPriorityClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->Clear();
}

void F_DsPriorityCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CopyStructure(DsPriorityTable, args);
}

void F_DsPrioritySize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) AssignValueReal(result, priority->Count());
}

void F_DsPriorityEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0))
    AssignValueReal(result, priority->Empty() ? 1.0 : 0.0);
}

void F_DsPriorityAdd(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->Add(args[1], args[2]);
}

void F_DsPriorityChangePriority(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->ChangePriority(args[1], args[2]);
}

void F_DsPriorityFindPriority(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0))
    CopyPlaceOrUndefined(result, priority->FindPriority(args[1]));
}

void F_DsPriorityDeleteValue(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->DeleteValue(args[1]);
}

void F_DsPriorityDeleteMin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->DeleteMin(result);
}

void F_DsPriorityFindMin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0))
    CopyPlaceOrUndefined(result, priority->FindMin());
}

void F_DsPriorityDeleteMax(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) priority->DeleteMax(result);
}

void F_DsPriorityFindMax(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0))
    CopyPlaceOrUndefined(result, priority->FindMax());
}

void F_DsPriorityWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (const CDS_Priority* priority = ArgStructure(DsPriorityTable, args, 0)) AssignTextForm(result, priority->Write());
}

// The priority queue's legacy flag is a truth value (a real above 0.5).
void F_DsPriorityRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReadStructure(DsPriorityTable, argc, args, TruthLegacyFlag);
}

// ---------------------------------------------------------------------------
// Registration

void RegisterDsStackFunctions() {
  AddBuiltinFunction("ds_stack_create", F_DsStackCreate, 0, 0);
  AddBuiltinFunction("ds_stack_destroy", F_DsStackDestroy, 1, 0);
  AddBuiltinFunction("ds_stack_clear", F_DsStackClear, 1, 0);
  AddBuiltinFunction("ds_stack_copy", F_DsStackCopy, 2, 0);
  AddBuiltinFunction("ds_stack_size", F_DsStackSize, 1, 0);
  AddBuiltinFunction("ds_stack_empty", F_DsStackEmpty, 1, 0);
  AddBuiltinFunction("ds_stack_push", F_DsStackPush, -1, 0);
  AddBuiltinFunction("ds_stack_pop", F_DsStackPop, 1, 0);
  AddBuiltinFunction("ds_stack_top", F_DsStackTop, 1, 0);
  AddBuiltinFunction("ds_stack_write", F_DsStackWrite, 1, 0);
  AddBuiltinFunction("ds_stack_read", F_DsStackRead, 2, 0);
}

void RegisterDsQueueFunctions() {
  AddBuiltinFunction("ds_queue_create", F_DsQueueCreate, 0, 0);
  AddBuiltinFunction("ds_queue_destroy", F_DsQueueDestroy, 1, 0);
  AddBuiltinFunction("ds_queue_clear", F_DsQueueClear, 1, 0);
  AddBuiltinFunction("ds_queue_copy", F_DsQueueCopy, 2, 0);
  AddBuiltinFunction("ds_queue_size", F_DsQueueSize, 1, 0);
  AddBuiltinFunction("ds_queue_empty", F_DsQueueEmpty, 1, 0);
  AddBuiltinFunction("ds_queue_enqueue", F_DsQueueEnqueue, -1, 0);
  AddBuiltinFunction("ds_queue_dequeue", F_DsQueueDequeue, 1, 0);
  AddBuiltinFunction("ds_queue_head", F_DsQueueHead, 1, 0);
  AddBuiltinFunction("ds_queue_tail", F_DsQueueTail, 1, 0);
  AddBuiltinFunction("ds_queue_write", F_DsQueueWrite, 1, 0);
  AddBuiltinFunction("ds_queue_read", F_DsQueueRead, 2, 0);
}

void RegisterDsPriorityFunctions() {
  AddBuiltinFunction("ds_priority_create", F_DsPriorityCreate, 0, 0);
  AddBuiltinFunction("ds_priority_destroy", F_DsPriorityDestroy, 1, 0);
  AddBuiltinFunction("ds_priority_clear", F_DsPriorityClear, 1, 0);
  AddBuiltinFunction("ds_priority_copy", F_DsPriorityCopy, 2, 0);
  AddBuiltinFunction("ds_priority_size", F_DsPrioritySize, 1, 0);
  AddBuiltinFunction("ds_priority_empty", F_DsPriorityEmpty, 1, 0);
  AddBuiltinFunction("ds_priority_add", F_DsPriorityAdd, 3, 0);
  AddBuiltinFunction("ds_priority_change_priority", F_DsPriorityChangePriority, 3, 0);
  AddBuiltinFunction("ds_priority_find_priority", F_DsPriorityFindPriority, 2, 0);
  AddBuiltinFunction("ds_priority_delete_value", F_DsPriorityDeleteValue, 2, 0);
  AddBuiltinFunction("ds_priority_delete_min", F_DsPriorityDeleteMin, 1, 0);
  AddBuiltinFunction("ds_priority_find_min", F_DsPriorityFindMin, 1, 0);
  AddBuiltinFunction("ds_priority_delete_max", F_DsPriorityDeleteMax, 1, 0);
  AddBuiltinFunction("ds_priority_find_max", F_DsPriorityFindMax, 1, 0);
  AddBuiltinFunction("ds_priority_write", F_DsPriorityWrite, 1, 0);
  AddBuiltinFunction("ds_priority_read", F_DsPriorityRead, 2, 0);
}
