// ob_system, user event 4: stores the game, video and audio settings.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Other, 14) {
  settings::WithConfigFile([&] {
    settings::WriteAll(settings::kGameVideoAudio);
    ini_write_real("video", "shaders", global[v::sys_shaders]);
    ini_write_real("video", "hdscaling", self[v::sys_hdscaling]);
    settings::WriteAll(settings::kAudio);
  });
}
