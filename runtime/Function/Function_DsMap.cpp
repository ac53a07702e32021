#include "runtime/Function/Function_DsMap.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_DsMapSecure.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

// The map named by argument `i`, or null after the report. The caller
// holds DsMutex.
CDS_Map* MapArgument(ScriptValue* args, int i) {
  CDS_Map* map = FindDsMap(KVGI32(args, i));
  if (map == nullptr) ReportRuntimeError(kDsIndexErrorText, false);
  return map;
}

void ReturnUnmarked(ScriptValue& result, const ScriptValue& stored) {
  CopyValue(result, stored);
  DsClearMarks(result);
}

void ReturnEntryKey(ScriptValue& result, const MapEntry* entry) {
  if (entry != nullptr) ReturnUnmarked(result, entry->key);
}

// ds_map_add_list / ds_map_add_map: only a plain real naming a live
// structure of the kind is taken; it is stored carrying the mark alone.
void AddNested(ScriptValue& result, ScriptValue* args, const DsTableBase& table, uint32_t mark,
               const char* refusal) {
  DsMutexLock lock;
  AssignValueReal(result, 0.0);
  CDS_Map* map = MapArgument(args, 0);
  if (map == nullptr) return;
  ScriptValue& nested = args[2];
  if (nested.kind != KIND_REAL || table.Lookup(TruncateToInt32(nested.real)) == nullptr) {
    ReportRuntimeError(refusal, false);
    return;
  }
  nested.kind = mark;
  AssignValueReal(result, map->Add(args[1], nested) ? 1.0 : 0.0);
}

// ds_map_replace_list / ds_map_replace_map: any number kind naming a live
// structure; the value keeps its kind beside the mark.
void ReplaceNested(ScriptValue& result, ScriptValue* args, const DsTableBase& table, uint32_t mark,
                   const char* refusal, bool refuseSameMap) {
  DsMutexLock lock;
  AssignValueReal(result, 0.0);
  const int32_t index = KVGI32(args, 0);
  CDS_Map* map = FindDsMap(index);
  if (map == nullptr) {
    ReportRuntimeError(kDsIndexErrorText, false);
    return;
  }
  const int32_t nestedIndex = KVGI32(args, 2);
  if (refuseSameMap && nestedIndex == index) {
    ReportRuntimeError("Unable to use same map for replace", false);
    return;
  }
  if (table.Lookup(nestedIndex) == nullptr) {
    ReportRuntimeError(refusal, false);
    return;
  }
  ScriptValue& nested = args[2];
  nested.kind = (nested.kind & 0x0FFFFFFFu) | mark;
  AssignValueReal(result, map->Replace(args[1], nested) ? 1.0 : 0.0);
}

// Runs a map handler on three arguments built from C++ values.
bool CallAddHandler(void (*handler)(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*), int32_t map,
                    const char* key, const ScriptValue& value) {
  ScriptValue args[3] = {MakeRealValue(map), MakeUndefinedValue(), MakeUndefinedValue()};
  AssignValueString(args[1], key);
  CopyConstructValue(&args[2], value);
  ScriptValue result = MakeUndefinedValue();
  handler(result, nullptr, nullptr, 3, args);
  const bool added = result.Kind() == KIND_REAL && result.real > 0.5;
  FreeValue(result);
  for (ScriptValue& arg : args) FreeValue(arg);
  return added;
}

void CallIndexHandler(void (*handler)(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*), int32_t map) {
  ScriptValue arg = MakeRealValue(map);
  ScriptValue result = MakeUndefinedValue();
  handler(result, nullptr, nullptr, 1, &arg);
  FreeValue(result);
}

}  // namespace

// ---------------------------------------------------------------------------
// Built-ins

void F_DsMapCreate(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  DsMutexLock lock;
  CDS_Map* map = argc == 1 ? new CDS_Map(KVGI32(args, 0)) : new CDS_Map();
  const int32_t index = AllocDsMapSlot();
  DsMapTable.Store(index, map);
  AssignValueReal(result, index);
}

void F_DsMapDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  const int32_t index = KVGI32(args, 0);
  // An index inside the table whose map is already gone is not an error.
  if (index < 0 || index >= DsMapTable.Used()) {
    ReportRuntimeError(kDsIndexErrorText, false);
    return;
  }
  DsMapTable.Destroy(index);
}

void F_DsMapClear(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) map->Clear();
}

void F_DsMapCopy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  CDS_Map* destination = MapArgument(args, 0);
  if (destination == nullptr) return;
  if (CDS_Map* source = MapArgument(args, 1)) destination->Copy(*source);
}

void F_DsMapSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) AssignValueReal(result, map->Size());
}

void F_DsMapEmpty(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) AssignValueReal(result, map->Empty() ? 1.0 : 0.0);
}

void F_DsMapAdd(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  AssignValueReal(result, 0.0);
  if (CDS_Map* map = MapArgument(args, 0)) AssignValueReal(result, map->Add(args[1], args[2]) ? 1.0 : 0.0);
}

void F_DsMapSet(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) map->Set(args[1], args[2]);
}

void F_DsMapSetPre(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  CopyValue(result, args[2]);
  if (CDS_Map* map = MapArgument(args, 0)) map->Set(args[1], args[2]);
}

void F_DsMapSetPost(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) map->Set(args[1], args[2], &result);
}

void F_DsMapAddList(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AddNested(result, args, DsListTable, DS_MARK_LIST, "Invalid list index for value");
}

void F_DsMapAddMap(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AddNested(result, args, DsMapTable, DS_MARK_MAP, "Invalid map index for value");
}

void F_DsMapReplace(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  AssignValueReal(result, 0.0);
  if (CDS_Map* map = MapArgument(args, 0)) AssignValueReal(result, map->Replace(args[1], args[2]) ? 1.0 : 0.0);
}

void F_DsMapReplaceList(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReplaceNested(result, args, DsListTable, DS_MARK_LIST, "Invalid list index for value", false);
}

void F_DsMapReplaceMap(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReplaceNested(result, args, DsMapTable, DS_MARK_MAP, "Invalid map index for value", true);
}

void F_DsMapDelete(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) map->Delete(args[1]);
}

void F_DsMapExists(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) AssignValueReal(result, map->Exists(args[1]) ? 1.0 : 0.0);
}

void F_DsMapFindValue(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  CDS_Map* map = MapArgument(args, 0);
  if (map == nullptr) return;
  if (const MapEntry* entry = map->Find(args[1])) ReturnUnmarked(result, entry->value);
}

void F_DsMapFindPrevious(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) ReturnEntryKey(result, map->PreviousEntry(args[1]));
}

void F_DsMapFindNext(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) ReturnEntryKey(result, map->NextEntry(args[1]));
}

void F_DsMapFindFirst(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) ReturnEntryKey(result, map->FirstEntry());
}

void F_DsMapFindLast(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  if (CDS_Map* map = MapArgument(args, 0)) ReturnEntryKey(result, map->FinalEntry());
}

void F_DsMapWrite(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  DsMutexLock lock;
  CDS_Map* map = MapArgument(args, 0);
  if (map == nullptr) return;
  char* text = map->Write();
  AssignValueString(result, text);
  MEM_FREE(text);
}

void F_DsMapRead(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  DsMutexLock lock;
  const int32_t index = KVGI32(args, 0);
  const char* text = KVGS(args, 1);
  const bool legacy = argc == 3 && KVGI32(args, 2) > 0;
  CDS_Map* map = FindDsMap(index);
  if (map == nullptr) {
    ReportRuntimeError(kDsIndexErrorText, false);
    return;
  }
  map->Read(text, legacy);
}

// ---------------------------------------------------------------------------
// Direct entry points

bool DsMapAddDirect(int32_t index, const ScriptValue& key, const ScriptValue& value) {
  DsMutexLock lock;
  CDS_Map* map = FindDsMap(index);
  if (map == nullptr) {
    ReportScriptError("Data structure with index %d, does not exist", index);
    return false;
  }
  return map->Add(key, value);
}

bool DsMapAddStringLocked(int32_t index, const char* key, const char* value) {
  DsMutexLock lock;
  CDS_Map* map = FindDsMap(index);
  return map != nullptr && map->AddKeyValue(key, 0.0, value != nullptr ? value : "");
}

bool DsMapAddRealLocked(int32_t index, const char* key, double value) {
  DsMutexLock lock;
  CDS_Map* map = FindDsMap(index);
  return map != nullptr && map->AddKeyValue(key, value, nullptr);
}

bool DsMapAddReal(int32_t map, const char* key, double value) {
  return CallAddHandler(F_DsMapAdd, map, key, MakeRealValue(value));
}

bool DsMapAddInt(int32_t map, const char* key, int32_t value) {
  return CallAddHandler(F_DsMapAdd, map, key, MakeRealValue(value));
}

bool DsMapAddInt64(int32_t map, const char* key, int64_t value) {
  return CallAddHandler(F_DsMapAdd, map, key, MakeInt64Value(value));
}

bool DsMapAddString(int32_t map, const char* key, const char* value) {
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, value);
  const bool added = CallAddHandler(F_DsMapAdd, map, key, text);
  FreeValue(text);
  return added;
}

bool DsMapAddListDirect(int32_t map, const char* key, int32_t list) {
  return CallAddHandler(F_DsMapAddList, map, key, MakeRealValue(list));
}

void DsMapClearDirect(int32_t map) { CallIndexHandler(F_DsMapClear, map); }

void DsMapDestroyDirect(int32_t map) { CallIndexHandler(F_DsMapDestroy, map); }

// ---------------------------------------------------------------------------
// Registration

void RegisterDsMapFunctions() {
  AddBuiltinFunction("ds_map_create", F_DsMapCreate, 0, 0);
  AddBuiltinFunction("ds_map_destroy", F_DsMapDestroy, 1, 0);
  AddBuiltinFunction("ds_map_clear", F_DsMapClear, 1, 0);
  AddBuiltinFunction("ds_map_copy", F_DsMapCopy, 2, 0);
  AddBuiltinFunction("ds_map_size", F_DsMapSize, 1, 0);
  AddBuiltinFunction("ds_map_empty", F_DsMapEmpty, 1, 0);
  AddBuiltinFunction("ds_map_add", F_DsMapAdd, 3, 0);
  AddBuiltinFunction("ds_map_set", F_DsMapSet, 3, 0);
  AddBuiltinFunction("ds_map_set_pre", F_DsMapSetPre, 3, 0);
  AddBuiltinFunction("ds_map_set_post", F_DsMapSetPost, 3, 0);
  AddBuiltinFunction("ds_map_add_list", F_DsMapAddList, 3, 0);
  AddBuiltinFunction("ds_map_add_map", F_DsMapAddMap, 3, 0);
  AddBuiltinFunction("ds_map_replace", F_DsMapReplace, 3, 0);
  AddBuiltinFunction("ds_map_replace_list", F_DsMapReplaceList, 3, 0);
  AddBuiltinFunction("ds_map_replace_map", F_DsMapReplaceMap, 3, 0);
  AddBuiltinFunction("ds_map_delete", F_DsMapDelete, 2, 0);
  AddBuiltinFunction("ds_map_exists", F_DsMapExists, 2, 0);
  AddBuiltinFunction("ds_map_find_value", F_DsMapFindValue, 2, 0);
  AddBuiltinFunction("ds_map_find_previous", F_DsMapFindPrevious, 2, 0);
  AddBuiltinFunction("ds_map_find_next", F_DsMapFindNext, 2, 0);
  AddBuiltinFunction("ds_map_find_first", F_DsMapFindFirst, 1, 0);
  AddBuiltinFunction("ds_map_find_last", F_DsMapFindLast, 1, 0);
  AddBuiltinFunction("ds_map_write", F_DsMapWrite, 1, 0);
  AddBuiltinFunction("ds_map_read", F_DsMapRead, 2, 0);
  AddBuiltinFunction("ds_map_secure_save", F_DsMapSecureSave, 2, 0);
  AddBuiltinFunction("ds_map_secure_load", F_DsMapSecureLoad, 1, 0);
  AddBuiltinFunction("ds_map_secure_load_buffer", F_DsMapSecureLoadBuffer, 1, 0);
  AddBuiltinFunction("ds_map_secure_save_buffer", F_DsMapSecureSaveBuffer, 2, 0);
}
