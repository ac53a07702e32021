// The protected map save and load built-ins (ds_map_secure_*), registered
// by the ds_map family in its fixed order (RegisterDsMapFunctions).
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

// (map, file name) → 0 when written; -1, with a debug console line, when
// the file could not be written.
void F_DsMapSecureSave(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
// (file name) → the new map's index, or -1.
void F_DsMapSecureLoad(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
// (buffer) → the new map's index, or -1.
void F_DsMapSecureLoadBuffer(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                             ScriptValue* args);
// (map, buffer) → the buffer write's result, -1 for an invalid buffer.
void F_DsMapSecureSaveBuffer(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                             ScriptValue* args);
