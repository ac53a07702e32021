// The ds built-ins shared by every kind (ds_exists, ds_set_precision), the
// list built-ins (ds_list_*), and the registration of the whole ds family.
//
// Every handler converts the structure index first, looks it up and reports
// "Data structure with index does not exist." (non-fatal) when it names no
// structure of its kind; only then are the other arguments converted.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define DS_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

DS_BUILTIN(F_DsSetPrecision);
DS_BUILTIN(F_DsExists);

DS_BUILTIN(F_DsListCreate);
DS_BUILTIN(F_DsListDestroy);
DS_BUILTIN(F_DsListClear);
DS_BUILTIN(F_DsListCopy);
DS_BUILTIN(F_DsListSize);
DS_BUILTIN(F_DsListEmpty);
DS_BUILTIN(F_DsListAdd);
DS_BUILTIN(F_DsListInsert);
DS_BUILTIN(F_DsListReplace);
DS_BUILTIN(F_DsListDelete);
DS_BUILTIN(F_DsListFindIndex);
DS_BUILTIN(F_DsListFindValue);
DS_BUILTIN(F_DsListMarkAsList);
DS_BUILTIN(F_DsListMarkAsMap);
DS_BUILTIN(F_DsListSort);
DS_BUILTIN(F_DsListShuffle);
DS_BUILTIN(F_DsListWrite);
DS_BUILTIN(F_DsListRead);
DS_BUILTIN(F_DsListSet);
DS_BUILTIN(F_DsListSetPost);
DS_BUILTIN(F_DsListSetPre);

#undef DS_BUILTIN

// Registers ds_set_precision and ds_exists.
void RegisterDsGeneralFunctions();
// Registers the 21 ds_list_* built-ins.
void RegisterDsListFunctions();

// The registrations of the other kinds, each at the end of its family's file.
void RegisterDsStackFunctions();
void RegisterDsQueueFunctions();
void RegisterDsMapFunctions();      // Function_DsMap.cpp
void RegisterDsPriorityFunctions();
void RegisterDsGridFunctions();

// Registers the whole ds family once, when the built-in families are
// registered at game-data load. The order fixes the built-ins' indices:
// general, stacks, queues, lists, maps, priority queues, grids.
void RegisterDsFunctions();
