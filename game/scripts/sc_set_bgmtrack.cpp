// sc_set_bgmtrack(track): replaces the mission music with the track's four
// stems, queued silent in a new looping sync group that is not started yet.
// A request in the room the music already belongs to changes nothing,
// except in the arcade mode, where every request starts the track afresh.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kArcadeMode = 2;

struct TrackStems {
  int track;
  int stems[4];
};
const TrackStems kTracks[] = {
    {0, {51, 52, 53, 54}}, {1, {55, 56, 57, 58}}, {2, {47, 48, 49, 50}}, {3, {64, 65, 66, 67}},
    {4, {59, 60, 61, 62}}, {5, {84, 85, 86, 83}}, {6, {68, 69, 70, 71}}, {7, {76, 78, 77, 41}},
    {8, {73, 74, 75, 72}}, {10, {79, 41, 41, 41}}, {11, {55, 56, 57, 58}},
};

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_set_bgmtrack) {
  if (self[v::room] == global[v::last_room] && global[v::current_mode_played] != kArcadeMode) return 0;
  line(2); global[v::bgm_currenttrack] = argument[0];
  line(3); if (global[v::bgm_sg] != -1) {
    audio_stop_sync_group(global[v::bgm_sg]);
    audio_destroy_sync_group(global[v::bgm_sg]);
    global[v::bgm_status] = -1;
  }
  line(8); global[v::bgm_sg] = audio_create_sync_group(true);
  // A track without a row queues the stems of the track set before it.
  line(9); for (const TrackStems& row : kTracks) {
    if (global[v::bgm_currenttrack] != row.track) continue;
    for (int channel = 0; channel < 4; ++channel) global[v::bgm_channel_track][channel] = row.stems[channel];
  }
  line(20); for (int channel = 0; channel < 4; ++channel) {
    global[v::bgm_track][channel] =
        audio_play_in_sync_group(global[v::bgm_sg], global[v::bgm_channel_track][channel]);
  }
  line(22); for (int channel = 0; channel < 4; ++channel) {
    audio_sound_gain(global[v::bgm_channel_track][channel], 0, 0);
  }
  line(24); global[v::bgm_status] = 0;
  return 0;
}
