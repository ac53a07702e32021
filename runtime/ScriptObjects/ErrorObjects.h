// Error objects: their construction and the routines through which the
// runtime raises them.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class CInstance;
class KVObjectBase;

// out (fresh) becomes a new error object of the type: "message" the text of
// argument 0 (empty without one), "name" the type name, "callstack" empty.
void CreateErrorObject(const char* typeName, KVObjectBase* prototype, ScriptValue& out, CInstance* self,
                       CInstance* other, int32_t argc, ScriptValue* args);

// Constructors of the seven error types (called or used with new alike).
void ErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void EvalErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void RangeErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void ReferenceErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                               ScriptValue* args);
void SyntaxErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void TypeErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void URIErrorConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);

// Build an error of the type with the message and throw it; the exception is
// pending when they return, and the caller returns at once. Each answers 2
// (the "rejected while throwing" result of the property operations).
int JS_ThrowRangeError(const char* message);
int JS_ThrowReferenceError(const char* message);
int JS_ThrowSyntaxError(const char* message);
int JS_ThrowTypeError(const char* message);
