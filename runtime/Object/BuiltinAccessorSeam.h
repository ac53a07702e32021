// The accessor pairs through which script code that treats an instance as a
// struct sees its built-in variables (x, speed, ...) as properties.
//
// Stand-in until the object runtime's function objects arrive: a pair is a
// getter and a setter function object over a built-in variable's getter and
// setter. Until those exist no pair can be made and the answer is null; the
// instance then simply has no such property.
#pragma once

#include <cstdint>

class KVObjectBase;

// A new accessor pair over built-in variable `variableIndex`, or null.
KVObjectBase* NewBuiltinVariableAccessorPair(int32_t variableIndex);
