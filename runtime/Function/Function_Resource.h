// The resource family (scripts, assets, objects, room names) and the
// object operations its handlers share with tests.
#pragma once

#include <cstdint>

// script_execute passes at most this many values: the script and fifteen
// arguments.
inline constexpr int32_t kScriptExecuteMaxValues = 16;

// True when `ancestor` is in the object's parent chain (the parent index is
// compared before it is looked up, so -1 counts for an object without one).
bool Object_IsAncestor(int32_t objectIndex, int32_t ancestor);
// A new parent, refused with an error for a missing parent or a cycle; the
// inherited events are rebuilt either way.
void Object_SetParent(int32_t objectIndex, int32_t parentIndex);

void RegisterResourceFunctions();
// Sprite queries and texture residency (Function_SpriteResource.cpp).
void RegisterSpriteResourceFunctions();
// Paths and time lines (Function_PathTimeline.cpp).
void RegisterPathTimeLineFunctions();
// Room definitions changed at run time, objects added and deleted
// (Function_RoomDefinition.cpp).
void RegisterRoomDefinitionFunctions();
// Backgrounds, fonts and sounds made, replaced and deleted
// (Function_AssetChange.cpp).
void RegisterAssetChangeFunctions();
// Sprites made, changed, copied, deleted and saved (Function_SpriteChange.cpp).
void RegisterSpriteFileFunctions();
// Backgrounds, fonts and sounds (Function_AssetResource.cpp).
void RegisterAssetResourceFunctions();
