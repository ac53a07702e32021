// __global_object_depths: the default depth of every object that has one,
// by name, into __objectID2Depth (indexed by object number; 0 elsewhere),
// which instance_create reads from then on.
#include <initializer_list>

#include "game/lang/Game.h"

namespace game {
namespace {

// Consecutive positions of the table that share one depth.
struct DepthRow {
  int depth;
  std::initializer_list<const char*> names;
};

const DepthRow kObjectDepths[] = {
    {99999, {"ob_roomcontrol_mission0", "ob_roomcontrol_intromission", "ob_roomcontrol_mission1", "ob_roomcontrol_dominationtest", "ob_roomcontrol_duel", "ob_roomcontrol_mission2", "ob_roomcontrol_mission3", "ob_roomcontrol_mission4", "ob_roomcontrol_mission5"}},
    {-10000000, {"ob_system", "ob_system_backup"}},
    {-50, {"ob_listener"}},
    {-9999, {"ob_screencontrol"}},
    {-10000, {"ob_gameplay_gui", "ob_player_gui_oldold", "ob_gameplay_gui_old"}},
    {-1000, {"ob_camera"}},
    {500, {"ob_wb_shader_back"}},
    {0, {"ob_dangercontrol", "ob_pad_vibration", "ob_debug"}},
    {-1000, {"ob_started_gui"}},
    {-60000, {"ob_viewcrop_vs_system"}},
    {-50000, {"ob_viewcrop_vs"}},
    {50, {"ob_cloudcontrol"}},
    {-100, {"ob_cloud_above"}},
    {10, {"ob_speedlines", "ob_speedlines_backup"}},
    {0, {"ob_enemy_spawner"}},
    {-9999, {"ob_objective"}},
    {9999, {"ob_hackspot"}},
    {0, {"ob_globalai"}},
    {-500, {"ob_scoresystem"}},
    {-19999, {"ob_victoryscreen"}},
    {-10000, {"ob_lo_gui"}},
    {0, {"ob_sys_scroll"}},
    {-80, {"ob_player"}},
    {0, {"ob_player_bullet", "ob_player_rocket", "ob_player_rocket_proxi", "ob_player_rocket_AP", "ob_player_rhive", "ob_player_rocket_alt", "ob_player_rhive_old", "ob_player_bomb"}},
    {-145, {"ob_player_emp"}},
    {0, {"ob_player_weapon_aoe_radius", "ob_mod_shield", "ob_mod_flare"}},
    {-1, {"ob_mod_flare_target"}},
    {0, {"ob_effect_crash_player", "ob_player_dash_trail", "ob_player_beam", "ob_player_megablasthitbox", "ob_player_damage_dealer", "ob_player_jumper", "friendly_papa", "ob_submarine"}},
    {50, {"ob_submarine_body"}},
    {45, {"ob_submarine_tower", "ob_submarine_front_1"}},
    {30, {"ob_submarine_front_turret_1"}},
    {40, {"ob_submarine_front_2"}},
    {30, {"ob_submarine_front_turret_2"}},
    {35, {"ob_submarine_front_3"}},
    {30, {"ob_submarine_front_turret_3"}},
    {48, {"ob_submarine_engine_back"}},
    {40, {"ob_submarine_engine_back_turret"}},
    {35, {"ob_submarine_engine_front"}},
    {40, {"ob_submarine_engine_front_turret"}},
    {-5, {"ob_submarine_torpedo", "ob_submarine_torpedo_barrage"}},
    {10, {"ob_submarine_mine"}},
    {20, {"ob_submarine_rocket_silo"}},
    {-70, {"ob_submarine_jet"}},
    {0, {"ob_twins"}},
    {-70, {"ob_twin_1", "object175", "ob_twin_2", "object176"}},
    {0, {"ob_chainshot", "ob_chainshot_ball", "ob_serpent", "ob_serpent_head", "ob_serpent_body"}},
    {5, {"ob_serpent_laser"}},
    {12, {"ob_armada"}},
    {0, {"ob_armada_rocket"}},
    {19, {"ob_hitbox_armada_track_b"}},
    {0, {"ob_hitbox_armada_papa"}},
    {-200, {"ob_armada_cannon_laser", "ob_armada_cannon_laser_add", "ob_armada_cannon_laser_rage_add"}},
    {14, {"ob_hitbox_armada_cannon_turret"}},
    {15, {"ob_hitbox_armada_cannon"}},
    {16, {"ob_hitbox_armada_hmg_turret"}},
    {11, {"ob_hitbox_armada_track_l", "ob_hitbox_armada_track_r"}},
    {19, {"ob_armada_fire_hmg"}},
    {16, {"ob_hitbox_armada_hmg_cannon"}},
    {21, {"ob_armada_fire_track", "ob_armada_fire_track_back", "ob_armada_fire_cannon"}},
    {0, {"ob_boss_parent", "ob_enemy_papa"}},
    {-70, {"ob_enemy0"}},
    {1, {"ob_enemy0_bullet"}},
    {0, {"ob_enemy_targetfinder"}},
    {-10, {"ob_effect_crash"}},
    {-70, {"ob_enemy1"}},
    {0, {"ob_enemy_rocket_papa"}},
    {-12, {"ob_enemy1_rocket", "ob_enemy_bigrocket"}},
    {0, {"ob_enemy_weapon_aoe_radius", "ob_effect_crash_jet"}},
    {-70, {"ob_enemy2", "ob_enemy3", "ob_enemy4", "ob_friendly_invincible", "ob_enemy4_olld", "ob_enemy2_old"}},
    {-75, {"ob_enemy_4_old"}},
    {-69, {"ob_rammer_trail"}},
    {-70, {"ob_enemy5"}},
    {0, {"ob_bullet_papa", "ob_qp_body", "ob_qp_e_left", "ob_qp_e_right", "ob_qp_gun", "ob_qp_engineloose", "ob_rammer_boom"}},
    {-120, {"ob_fx_bigsonicboom"}},
    {-100, {"ob_player_hit_vfx"}},
    {-60, {"ob_light_test"}},
    {-100000000, {"ob_transition"}},
    {-10000, {"ob_defeat"}},
    {0, {"ob_defeat_artifacts", "ob_explosion"}},
    {9998, {"ob_hackspot_effect"}},
    {0, {"ob_hack_active"}},
    {1500, {"ob_cloud"}},
    {-10, {"ob_explosion_boss"}},
    {1, {"ob_fire_boss"}},
    {-9, {"ob_lensflare"}},
    {-145, {"ob_flash"}},
    {0, {"oFlare"}},
    {-1, {"ob_bulletimpact"}},
    {0, {"ob_particle_explosiontrace"}},
    {-70, {"ob_fx_explosion_smoke"}},
    {0, {"ob_attackblink"}},
    {99998, {"ob_fx_introdebree"}},
    {-8, {"ob_hub_control"}},
    {-50, {"ob_hub_titleback"}},
    {-6, {"ob_hub_button_general"}},
    {-15, {"ob_hub_button_mission", "ob_hub_button_loadout"}},
    {-90, {"ob_arrow_offscreen", "ob_arrow_boss", "ob_arrow_hackspot"}},
    {-99, {"ob_collisionbox_arrow_offscreen"}},
    {-200, {"ob_marker_rocket"}},
    {-140, {"ob_ground"}},
    {600, {"ob_flag"}},
    {199999, {"Background_test"}},
    {0, {"ob_sun"}},
    {60, {"ob_lo_bg_gradient"}},
    {20, {"ob_lo_bg"}},
    {25, {"ob_lo_bg_plane"}},
    {300, {"ob_ow_camera"}},
    {10, {"ob_ow_carrier"}},
    {0, {"ob_ow_carrier_target"}},
    {100, {"ob_ow_floor"}},
    {0, {"ob_ow_gui", "ob_ow_island_c_in", "ob_ow_island_c_out", "ob_ow_island_down", "ob_ow_island_mid"}},
    {1, {"ob_ow_marker"}},
    {2, {"ob_ow_shadow"}},
    {0, {"ob_ow_skybox"}},
    {-5, {"ob_ow_skybox_v2"}},
    {0, {"ob_ow_watersplash", "object7", "ow_visualmap", "ob_ow_gui_bars", "obj_controller_gaussian_blur", "obj_player_gaussian_blur", "obj_controller_brightness_contrast", "ob_bg_turbine"}},
    {100, {"ob_introscene"}},
    {0, {"ob_tinyjet", "ob_tinybullet", "ob_tinyrocket", "ob_tinyenemybullet", "ob_tinyexplosion", "ob_intro_gameover", "ob_takeoff_sequence"}},
    {-10, {"ob_takeoff_logo"}},
    {0, {"ob_debugmainmenu", "ob_controltype", "ob_camera_faketarget"}},
};

}  // namespace
}  // namespace game

GAME_SCRIPT(__global_object_depths) {
  Value position = 0;
  for (const DepthRow& row : kObjectDepths) {
    for (size_t k = 0; k < row.names.size(); ++k, ++position) global[v::__objectDepths][position] = row.depth;
  }
  position = 0;
  for (const DepthRow& row : kObjectDepths) {
    for (const char* name : row.names) {
      global[v::__objectNames][position] = name;
      ++position;
    }
  }
  line(403); Value n = array_length_1d(global[v::__objectDepths]);
  line(404); global[v::__objectID2Depth] = NewTSLArray();
  line(405); for (Value i = 0; i < n; ++i) {
    line(406); Value id = asset_get_index(global[v::__objectNames][i]);
    line(407); if (id >= 0) global[v::__objectID2Depth][id] = global[v::__objectDepths][i];
  }
  return 0;
}
