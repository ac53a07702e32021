// outline_init(): the handles of the outline shader's six uniforms, once at
// game start.
#include "game/lang/Game.h"

GAME_SCRIPT(outline_init) {
  static constexpr int kOutlineShader = 20;
  // A data file without the outline shader keeps the handles at -1, as for
  // a shader without those uniforms, rather than stopping the start-up.
  if (!ShaderInData(kOutlineShader)) {
    for (const Slot handle : {v::uni_size, v::uni_thick, v::uni_color, v::uni_acc, v::uni_tol, v::uni_uvs}) {
      global[handle] = -1;
    }
    return 0;
  }
  line(1); global[v::uni_size] = shader_get_uniform(kOutlineShader, "size");
  line(2); global[v::uni_thick] = shader_get_uniform(kOutlineShader, "thick");
  line(3); global[v::uni_color] = shader_get_uniform(kOutlineShader, "oColor");
  line(4); global[v::uni_acc] = shader_get_uniform(kOutlineShader, "accuracy");
  line(5); global[v::uni_tol] = shader_get_uniform(kOutlineShader, "tol");
  line(6); global[v::uni_uvs] = shader_get_uniform(kOutlineShader, "uvs");
  return 0;
}
