// ob_vn_dialogue, Draw: the 3D backdrop: the room model, the picture behind
// the control room's window through its UV-shift shader, and the sky sphere.
#include "game/objects/ob_vn_dialogue/Scene.h"

namespace {

using namespace game;
using namespace game::conversation;

constexpr int matrix_world = 2;
constexpr int kFlatBackgroundShader = 26;

Value RoomTexture(Instance& self) {
  const Value backdrop = global[v::dialogue_background];
  if (backdrop == kHangar) return sprite_get_texture(793, 0);
  if (backdrop == kControlRoom) return sprite_get_texture(1311, 0);
  if (backdrop == kAegisRoom) return sprite_get_texture(self[v::aegis_lights] == 1 ? 1054 : 1055, 0);
  return -1;
}

}  // namespace

GAME_EVENT(ob_vn_dialogue, Draw, 0) {
  if (WithoutScene()) return;
  line(2); if (self[v::dial_bg] == -2) return;
  // Loaded late when the room start could not; a backdrop number is no file
  // and is not asked for again every frame.
  line(3); if (self[v::dial_bg] == -1) {
    if (BackdropIsAFile()) self[v::dial_bg] = model_load(global[v::dialogue_background], self[v::import_vertformat]);
    return;
  }
  const Value size = self[v::size_mod];
  line(8); const Value room = matrix_build(self[v::x], self[v::y], self[v::z], 0, 0, 0, size, size, size);
  line(9); matrix_set(matrix_world, room);
  vertex_submit(self[v::dial_bg], pr_trianglelist, RoomTexture(self));
  line(11); if (self[v::flat_bg] != -1) {
    shader_set(kFlatBackgroundShader);
    shader_set_uniform_f(self[v::u_shift], self[v::background_u]);
    shader_set_uniform_f(self[v::v_shuft], self[v::background_v]);
    shader_set_uniform_f(self[v::amount_u2], 0);
    shader_set_uniform_f(self[v::time_u2], 0);
    vertex_submit(self[v::flat_bg], pr_trianglelist, sprite_get_texture(1221, 0));
    shader_reset();
  }
  line(20); if (self[v::skysphere] != -1) {
    const Value sky = self[v::skysphere_size];
    matrix_set(matrix_world, matrix_build(self[v::x], self[v::y], self[v::z], 0, 0, 0, sky, sky, sky));
    vertex_submit(self[v::skysphere], pr_trianglelist, sprite_get_texture(792, 0));
  }
  line(25); matrix_set(matrix_world, matrix_build_identity());
}
