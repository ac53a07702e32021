// The ds_map built-ins and the direct entry points through which compiled
// game code and the runtime's own subsystems add to maps.
//
// Every map built-in holds DsMutex from before its first argument is
// converted until it returns, because asynchronous-event and networking
// code fill maps from other threads.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define DS_MAP_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

DS_MAP_BUILTIN(F_DsMapCreate);
DS_MAP_BUILTIN(F_DsMapDestroy);
DS_MAP_BUILTIN(F_DsMapClear);
DS_MAP_BUILTIN(F_DsMapCopy);
DS_MAP_BUILTIN(F_DsMapSize);
DS_MAP_BUILTIN(F_DsMapEmpty);
DS_MAP_BUILTIN(F_DsMapAdd);
DS_MAP_BUILTIN(F_DsMapSet);
DS_MAP_BUILTIN(F_DsMapSetPre);
DS_MAP_BUILTIN(F_DsMapSetPost);
DS_MAP_BUILTIN(F_DsMapAddList);
DS_MAP_BUILTIN(F_DsMapAddMap);
DS_MAP_BUILTIN(F_DsMapReplace);
DS_MAP_BUILTIN(F_DsMapReplaceList);
DS_MAP_BUILTIN(F_DsMapReplaceMap);
DS_MAP_BUILTIN(F_DsMapDelete);
DS_MAP_BUILTIN(F_DsMapExists);
DS_MAP_BUILTIN(F_DsMapFindValue);
DS_MAP_BUILTIN(F_DsMapFindPrevious);
DS_MAP_BUILTIN(F_DsMapFindNext);
DS_MAP_BUILTIN(F_DsMapFindFirst);
DS_MAP_BUILTIN(F_DsMapFindLast);
DS_MAP_BUILTIN(F_DsMapWrite);
DS_MAP_BUILTIN(F_DsMapRead);

#undef DS_MAP_BUILTIN

// Compiled game code's add: under DsMutex. An invalid index raises the
// script error "Data structure with index %d, does not exist" and gives
// false; else true when added, false when the key was present.
bool DsMapAddDirect(int32_t map, const ScriptValue& key, const ScriptValue& value);
// Under DsMutex, add a string key with a text or real value unless the key
// is present; whether it added. Callers pass a live map (event maps of the
// network layer); an index naming none gives false.
bool DsMapAddStringLocked(int32_t map, const char* key, const char* value);
bool DsMapAddRealLocked(int32_t map, const char* key, double value);
// Run the ds_map_add handler on (map, key, value), so they report and
// answer as that built-in (true when added). An int is stored as a real, a
// 64-bit integer as an int64.
bool DsMapAddReal(int32_t map, const char* key, double value);
bool DsMapAddInt(int32_t map, const char* key, int32_t value);
bool DsMapAddInt64(int32_t map, const char* key, int64_t value);
bool DsMapAddString(int32_t map, const char* key, const char* value);
// Runs the ds_map_add_list handler: the map then owns the list.
bool DsMapAddListDirect(int32_t map, const char* key, int32_t list);
// Run the ds_map_clear and ds_map_destroy handlers.
void DsMapClearDirect(int32_t map);
void DsMapDestroyDirect(int32_t map);

// Registers the ds_map_* built-ins (the protected save and load among them)
// in their fixed order.
void RegisterDsMapFunctions();
