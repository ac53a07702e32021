// The conversation room's 3D scene: which backdrop is playing and the models
// it loaded, shared by the room start, the drawing and the room end.
#pragma once

#include "game/lang/Game.h"

namespace game::conversation {

inline constexpr const char* kControlRoom = "_3d_control_room.dat";
inline constexpr const char* kHangar = "_3d_hangar.dat";
inline constexpr const char* kAegisRoom = "aegis_room.dat";
inline constexpr const char* kFinalSheet = "Dialogue/true_final_boss_post_mission.csv";

// The final boss starts the final conversation with the backdrop -3: no room
// model, the flower field makes the scene.
inline bool BackdropIsAFile() { return GetValueString(Value(global[v::dialogue_background]).Raw()) != nullptr; }

// The overworld conversation (-1) plays without a 3D scene; so does a room
// entered with no backdrop chosen at all.
inline bool WithoutScene() { return !BackdropIsAFile() && global[v::dialogue_background] != -3; }

inline void FreeModel(Instance& self, Slot model) {
  if (self[model] != -1 && self[model] != -2) vertex_delete_buffer(self[model]);
}

}  // namespace game::conversation
