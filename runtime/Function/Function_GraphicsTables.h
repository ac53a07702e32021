// The registration tables of the graphics family, one per built-in file;
// RegisterGraphicsFunctions adds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Code/BuiltinFunctions.h"

// The signature of every handler of the family; most read only some of
// their parameters.
#define GRAPHICS_BUILTIN(name)                                                                              \
  void name(ScriptValue& result [[maybe_unused]], CInstance* self [[maybe_unused]], CInstance*,             \
            int32_t argc [[maybe_unused]], ScriptValue* args [[maybe_unused]])

struct GraphicsRegistration {
  const char* name;
  BuiltinFunction handler;
  int argc;
};

struct GraphicsRegistrationTable {
  const GraphicsRegistration* entries;
  size_t count;
};

template <size_t N>
constexpr GraphicsRegistrationTable MakeTable(const GraphicsRegistration (&entries)[N]) {
  return {entries, N};
}

// Each built-in file of the family.
GraphicsRegistrationTable ColourFunctionTable();
GraphicsRegistrationTable DrawFunctionTable();
GraphicsRegistrationTable SurfaceFunctionTable();
GraphicsRegistrationTable TextureFunctionTable();
GraphicsRegistrationTable SpriteDrawFunctionTable();
GraphicsRegistrationTable SkeletonFunctionTable();
GraphicsRegistrationTable TextFunctionTable();
GraphicsRegistrationTable TileFunctionTable();

const std::vector<GraphicsRegistrationTable>& GraphicsRegistrationTables();

// Direct entries of compiled code (colour component getters).
int64_t ColourGetRed(int64_t colour);
int64_t ColourGetGreen(int64_t colour);
int64_t ColourGetBlue(int64_t colour);
