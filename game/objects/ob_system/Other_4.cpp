// ob_system, room start: the room's audio, particles and speed, and the
// statistics: entering the room just left is a retry of the mission.
#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kOverworldRoom = 1, kTakeOffRoom = 2, kCreditsRoom = 16, kCreditsEndRoom = 17;

void ResetParticleGravity() {
  for (Slot type : {v::pt_thrusteff, v::pt_effectcrash_trail, v::ptexplos, v::ptexplos2, v::ptexplos3}) {
    part_type_gravity(global[type], 0, 270);
  }
}

void ResumeOverworldMusic() {
  audio_resume_sync_group(global[v::bgm_ow_sg]);
  global[v::bgm_takeoff_mod] = 0;
  for (int i = 0; i < 3; ++i) audio_sound_gain(global[v::bgm_ow_channel_track][i], 0, 0);
}

}  // namespace

GAME_EVENT(ob_system, Other, 4) {
  sc_view_refresh();
  line(2); const Value room = self[v::room];
  if (room != kCreditsRoom && room != kCreditsEndRoom && global[v::menu_credits] == 0) {
    for (int group : {0, 2, 1, 3}) audio_group_stop_all(group);
  }
  line(3); audio_master_gain(1);
  line(4); clear_particles();
  line(5); global[v::mission_started_lock] = 0;
  global[v::won] = 0;
  self[v::won_alpha] = 0;
  line(6); if (sprite_exists(global[v::pause_spr])) sprite_delete(global[v::pause_spr]);
  line(7); global[v::show_progress] = 0;
  line(8); game_set_speed(60, 0);
  line(9); if (room != 0) ResetParticleGravity();
  line(10); self[v::bloom_power_active] = 0;
  line(11); if (room == kOverworldRoom && global[v::last_room] != kTakeOffRoom) ResumeOverworldMusic();
  line(12); if (global[v::last_room] != room) {
    stats_reset(1);
    global[v::show_finalboss_mid_scene] = 1;
  } else {
    stats_reset(0);
    global[v::stat_retries] += 1;
  }
  // The credits' music carries on into the next room.
  line(13); if (global[v::last_room] != room && global[v::last_room] != kCreditsEndRoom) {
    audio_pause_sync_group(global[v::bgm_sg]);
  }
  line(14); self[v::arcade_defeat_timer] = self[v::arcade_defeat_timer_default];
}
