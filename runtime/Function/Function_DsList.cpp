#include "runtime/Function/Function_DsList.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// The list named by argument `i`, or null after the report.
CDS_List* ListArgument(ScriptValue* args, int i) { return GetDsList(KVGI32(args, i)); }

// Hands a copy of a stored value to the script as a plain value.
void ReturnUnmarked(ScriptValue& result, const ScriptValue& stored) {
  CopyValue(result, stored);
  DsClearMarks(result);
}

// Takes over a memory-manager text block as the string result.
void ReturnText(ScriptValue& result, char* text) {
  AssignValueString(result, text);
  MEM_FREE(text);
}

void MarkItem(ScriptValue& result, ScriptValue* args, uint32_t mark) {
  AssignValueReal(result, -1.0);
  CDS_List* list = ListArgument(args, 0);
  if (list == nullptr) return;
  ScriptValue* item = list->GetItem(KVGI32(args, 1));
  if (item == nullptr) return;
  item->kind |= mark;
  ReturnUnmarked(result, *item);
}

}  // namespace

// ---------------------------------------------------------------------------
// General

void F_DsSetPrecision(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SetDsPrecision(KVGR(args, 0));
}

void F_DsExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  const int32_t index = KVGI32(args, 0);
  const DsTableBase* table = DsTableOfKind(KVGI32(args, 1));
  AssignValueReal(result, table != nullptr && table->Lookup(index) != nullptr ? 1.0 : 0.0);
}

// ---------------------------------------------------------------------------
// Lists

void F_DsListCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const int32_t index = AllocDsListSlot();
  DsListTable.Store(index, new CDS_List());
  AssignValueReal(result, index);
}

void F_DsListDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  // An index inside the table whose list is already gone is not an error.
  if (index < 0 || index >= DsListTable.Used()) {
    ReportRuntimeError(kDsIndexErrorText, false);
    return;
  }
  DsListTable.Destroy(index);
}

void F_DsListClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Clear();
}

void F_DsListCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CDS_List* destination = ListArgument(args, 0);
  if (destination == nullptr) return;
  CDS_List* source = ListArgument(args, 1);
  if (source != nullptr) destination->Copy(source);
}

void F_DsListSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, 0.0);
  if (CDS_List* list = ListArgument(args, 0)) AssignValueReal(result, list->Count());
}

void F_DsListEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) AssignValueReal(result, list->Empty() ? 1.0 : 0.0);
}

void F_DsListAdd(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  CDS_List* list = argc >= 1 ? FindDsList(KVGI32(args, 0)) : nullptr;
  if (list == nullptr || argc < 2) {
    ReportRuntimeError(kDsIndexErrorText, false);
    return;
  }
  for (int32_t i = 1; i < argc; ++i) list->Add(args[i]);
}

void F_DsListInsert(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Insert(KVGI32(args, 1), args[2]);
}

void F_DsListReplace(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Replace(KVGI32(args, 1), args[2]);
}

void F_DsListDelete(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Delete(KVGI32(args, 1));
}

void F_DsListFindIndex(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) AssignValueReal(result, list->FindIndex(args[1]));
}

void F_DsListFindValue(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CDS_List* list = ListArgument(args, 0);
  if (list == nullptr) return;
  if (const ScriptValue* item = list->GetItem(KVGI32(args, 1))) ReturnUnmarked(result, *item);
}

void F_DsListMarkAsList(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  MarkItem(result, args, DS_MARK_LIST);
}

void F_DsListMarkAsMap(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  MarkItem(result, args, DS_MARK_MAP);
}

void F_DsListSort(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Sort(KVGB(args, 1));
}

void F_DsListShuffle(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Shuffle();
}

void F_DsListWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) ReturnText(result, list->Write());
}

void F_DsListRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  const char* text = KVGS(args, 1);
  const bool legacy = argc == 3 && KVGI32(args, 2) > 0;
  if (CDS_List* list = GetDsList(index)) list->Read(text, legacy);
}

void F_DsListSet(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t index = KVGI32(args, 0);
  CDS_List* list = GetDsList(index);
  if (list == nullptr) return;
  const int32_t position = KVGI32(args, 1);
  if (position < 0) {
    DebugConsole->Output("LIST %d index is negative (%d)\n", index, position);
    return;
  }
  list->Set(position, args[2]);
}

void F_DsListSetPost(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (CDS_List* list = ListArgument(args, 0)) list->Set(KVGI32(args, 1), args[2], &result);
}

void F_DsListSetPre(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  CDS_List* list = ListArgument(args, 0);
  if (list == nullptr) return;
  const int32_t position = KVGI32(args, 1);
  CopyValue(result, args[2]);
  list->Set(position, args[2]);
}

// ---------------------------------------------------------------------------
// Registration

void RegisterDsGeneralFunctions() {
  AddBuiltinFunction("ds_set_precision", F_DsSetPrecision, 1, 0);
  AddBuiltinFunction("ds_exists", F_DsExists, 2, 0);
}

void RegisterDsListFunctions() {
  AddBuiltinFunction("ds_list_create", F_DsListCreate, 0, 0);
  AddBuiltinFunction("ds_list_destroy", F_DsListDestroy, 1, 0);
  AddBuiltinFunction("ds_list_clear", F_DsListClear, 1, 0);
  AddBuiltinFunction("ds_list_copy", F_DsListCopy, 2, 0);
  AddBuiltinFunction("ds_list_size", F_DsListSize, 1, 0);
  AddBuiltinFunction("ds_list_empty", F_DsListEmpty, 1, 0);
  AddBuiltinFunction("ds_list_add", F_DsListAdd, -1, 0);
  AddBuiltinFunction("ds_list_insert", F_DsListInsert, 3, 0);
  AddBuiltinFunction("ds_list_replace", F_DsListReplace, 3, 0);
  AddBuiltinFunction("ds_list_delete", F_DsListDelete, 2, 0);
  AddBuiltinFunction("ds_list_find_index", F_DsListFindIndex, 2, 0);
  AddBuiltinFunction("ds_list_find_value", F_DsListFindValue, 2, 0);
  AddBuiltinFunction("ds_list_mark_as_list", F_DsListMarkAsList, 2, 0);
  AddBuiltinFunction("ds_list_mark_as_map", F_DsListMarkAsMap, 2, 0);
  AddBuiltinFunction("ds_list_sort", F_DsListSort, 2, 0);
  AddBuiltinFunction("ds_list_shuffle", F_DsListShuffle, 1, 0);
  AddBuiltinFunction("ds_list_write", F_DsListWrite, 1, 0);
  AddBuiltinFunction("ds_list_read", F_DsListRead, 2, 0);
  AddBuiltinFunction("ds_list_set", F_DsListSet, 3, 0);
  AddBuiltinFunction("ds_list_set_post", F_DsListSetPost, 3, 0);
  AddBuiltinFunction("ds_list_set_pre", F_DsListSetPre, 3, 0);
}

void RegisterDsFunctions() {
  RegisterDsGeneralFunctions();
  RegisterDsStackFunctions();
  RegisterDsQueueFunctions();
  RegisterDsListFunctions();
  RegisterDsMapFunctions();
  RegisterDsPriorityFunctions();
  RegisterDsGridFunctions();
}
