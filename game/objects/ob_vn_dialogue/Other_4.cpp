// ob_vn_dialogue, Room Start: loads the backdrop (and its sky sphere and the
// picture behind the control room's window), places the camera's eye and
// target, switches depth and alpha testing on and sets up view 0's
// perspective camera that looks at the swaying target.
#include "game/objects/ob_vn_dialogue/Scene.h"

namespace {

using namespace game;
using namespace game::conversation;

constexpr int kCameraUpdateScript = 81;  // sc_dialogue_camera_update

void Look(Instance& self, double fromX, double fromY, double fromZ, double toX, double toY, double toZ, double bob) {
  self[v::look_from_x] = fromX;
  self[v::look_from_y] = fromY;
  self[v::look_from_z] = fromZ;
  self[v::look_to_x] = toX;
  self[v::look_to_y] = toY;
  self[v::look_to_z] = toZ;
  self[v::camera_bob_power] = bob;
}

void PlaceCamera(Instance& self, bool finalConversation) {
  const Value backdrop = global[v::dialogue_background];
  // A backdrop no conversation uses still gets a camera, a still one.
  Look(self, 0, 0, 0, 1, 0, 0, 0);
  if (backdrop == kControlRoom) {
    self[v::pick_look] = choose(0, 1, 2);
    if (self[v::pick_look] == 0) Look(self, 16, 39, 35, -110, -70, 42, 0.3);
    if (self[v::pick_look] == 1) Look(self, 11, 12, 37, -47, -70, 42, 0.3);
    if (self[v::pick_look] == 2) Look(self, -5, 4, 37, -96, -70, 46, 0.3);
    // The final conversation has no sky: its sphere is not loaded at all.
    if (!finalConversation) self[v::skysphere] = model_load("_3d_skysphere.dat", self[v::import_vertformat]);
    self[v::flat_bg] = model_load("_3d_control_room_bg.dat", self[v::import_vertformat]);
  } else if (backdrop == kHangar) {
    Look(self, 60, -300, 150, 0, 900, 20, 1);
    if (!finalConversation) self[v::skysphere] = model_load("_3d_skysphere.dat", self[v::import_vertformat]);
  } else if (backdrop == kAegisRoom) {
    Look(self, 3, 203, 59, 1, -85, 59, 0.3);
    self[v::skysphere] = -1;
  }
  if (finalConversation) {
    instance_create_depth(0, 0, 0, ob_flowerfield);
    Look(self, 1760, -50, 350, 1770, 600, 360, 1);
    self[v::skysphere] = -1;
  }
}

void SetUpCamera(Instance& self) {
  self[v::view_enabled] = true;
  view_set_visible(0, true);
  self[v::camera] = camera_create();
  self[v::projMat] =
      matrix_build_projection_perspective_fov(self[v::fov], -(view_get_wport(0) / view_get_hport(0)), 2, 128000);
  camera_set_proj_mat(self[v::camera], self[v::projMat]);
  view_set_camera(0, self[v::camera]);
  camera_set_update_script(self[v::view_camera][0], kCameraUpdateScript);
}

}  // namespace

GAME_EVENT(ob_vn_dialogue, Other, 4) {
  self[v::skysphere] = -1;
  self[v::flat_bg] = -1;
  self[v::skysphere_size] = 128;
  line(2); if (WithoutScene()) return;
  line(3); self[v::import_vertformat] = vertex_format_create_simple(1, 1, 1);
  // A backdrop number names no file: asking for it would only log a miss.
  line(4); self[v::dial_bg] = BackdropIsAFile() ? model_load(global[v::dialogue_background], self[v::import_vertformat]) : Value(-1);
  line(5); self[v::z] = 12;
  self[v::size_mod] = 28;
  self[v::x] = 0;
  self[v::y] = 0;
  self[v::alarm][0] = irandom_range(60, 500);
  line(10); PlaceCamera(self, global[v::dialogue_sheet] == kFinalSheet);
  line(30); self[v::t_x] = 0;
  self[v::t_y] = 0;
  self[v::increment_x] = 1;
  self[v::amplitude_x] = 8 * self[v::camera_bob_power];
  self[v::increment_y] = 2.13;
  self[v::amplitude_y] = 6 * self[v::camera_bob_power];
  line(36); gpu_set_zwriteenable(true);
  gpu_set_ztestenable(true);
  self[v::fov] = -60;
  line(39); SetUpCamera(self);
  line(46); gpu_set_alphatestenable(true);
  gpu_set_alphatestref(1);
}
