#include "runtime/Function/MiscFamilySeam.h"

#include "runtime/Base/Value.h"

void F_GifOpen(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { AssignValueReal(result, -1.0); }
void F_GifAddSurface(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { AssignValueReal(result, -1.0); }
void F_GifSave(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { AssignValueReal(result, -1.0); }
void F_GifSaveBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { AssignValueReal(result, -1.0); }

