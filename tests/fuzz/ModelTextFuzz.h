// The body of the 3D model text reader fuzz target, shared with the unit
// tests that run it over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/Graphics_API/D3DModel.h"

// Loads the bytes as a model, writes the model's file form and loads that
// back. False when the written form does not give the same commands.
inline bool RunModelTextInput(const uint8_t* data, size_t size) {
  D3DModel model;
  if (!D3DModel_LoadText(&model, data, size)) return model.commands.empty();
  const std::string text = D3DModel_FileText(&model);
  D3DModel again;
  if (!D3DModel_LoadText(&again, reinterpret_cast<const uint8_t*>(text.data()), text.size())) return false;
  if (again.commands.size() != model.commands.size()) return false;
  for (size_t i = 0; i < model.commands.size(); ++i) {
    if (again.commands[i].kind != model.commands[i].kind) return false;
  }
  return true;
}
