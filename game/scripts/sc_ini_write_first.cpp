// sc_ini_write_first: the first-run settings, written into the open
// "config.ini" (the caller closes it, which puts them on disk).
#include "game/lang/Game.h"

namespace {

using namespace game;

// The platform's language name mapped to the game's language index; a name
// not in the table keeps `fallback`.
struct LanguageName {
  const char* name;
  int index;
};

Value LanguageIndexOf(const Value& name, const LanguageName (&names)[5], const Value& fallback) {
  for (const LanguageName& entry : names) {
    if (name == entry.name) return entry.index;
  }
  return fallback;
}

constexpr LanguageName kConsoleLanguages[5] = {{"fr", 1}, {"de", 2}, {"ru", 3}, {"zh-Hans", 4}, {"ja", 5}};
constexpr LanguageName kStoreLanguages[5] = {
    {"french", 1}, {"german", 2}, {"russian", 3}, {"schinese", 4}, {"japanese", 5}};

struct Setting {
  const char* section;
  const char* key;
  double value;
};

// The first-run values that do not depend on the platform, in file order.
constexpr Setting kFirstRunGame[] = {
    {"game", "camera_shake", 1}, {"game", "text_speed", 0}, {"game", "disable_loadout_camera_rotation", 0},
    {"game", "score_popups_enabled", 0}, {"custom", "hud_red", 255}, {"custom", "hud_green", 255},
    {"custom", "hud_blue", 255}, {"custom", "hud_alpha", 0.6}, {"custom", "skip_intro", 0},
    {"video", "vsync", 1}, {"video", "fullscreen", 1}};
constexpr Setting kFirstRunVideoAudioKeys[] = {
    {"video", "hdscaling", 0}, {"video", "shaders", 1}, {"audio", "mas_volume", 1},
    {"audio", "sfx_volume", 0.5}, {"audio", "bgm_volume", 0.25}, {"keyboard", "key_type", 0},
    {"keyboard", "key_banktype", 1}, {"keyboard", "key_trackball", 0}, {"keyboard", "key_bankleft", 65},
    {"keyboard", "key_bankright", 68}, {"keyboard", "key_thrust", 87}, {"keyboard", "key_aftrbrn", 32},
    {"keyboard", "key_roll", 37}, {"keyboard", "key_minigun", 38}, {"keyboard", "key_weapon", 39},
    {"keyboard", "key_weaponalt", 69}, {"keyboard", "key_weapon0", 49}, {"keyboard", "key_weapon1", 50},
    {"keyboard", "key_weapon2", 51}, {"keyboard", "key_weapon3", 52}, {"gamepad", "pad_vibration", 1},
    {"gamepad", "pad_banktype", 1}};
constexpr Setting kFirstRunPadButtons[] = {
    {"gamepad", "pad_weapon", 32773}, {"gamepad", "pad_weapon0", 32781}, {"gamepad", "pad_weapon1", 32784},
    {"gamepad", "pad_weapon2", 32782}, {"gamepad", "pad_weapon3", 32783}};

template <size_t N>
void WriteAll(const Setting (&settings)[N]) {
  for (const Setting& setting : settings) ini_write_real(setting.section, setting.key, setting.value);
}

}  // namespace

GAME_SCRIPT(sc_ini_write_first) {
  ini_write_real("firstrun", "firstrun", 0);
  line(2); Value language = 0;
  line(3); const bool console = global[v::sys_os] == os_console;
  line(4); if (console) language = LanguageIndexOf(switch_language_get_desired_language(), kConsoleLanguages, language);
  line(5); if (global[v::sys_os] == os_windows || global[v::sys_os] == os_macosx) {
    line(6); Value store = steam_current_game_language();
    line(7); if (is_string(store)) language = LanguageIndexOf(store, kStoreLanguages, language);
  }
  line(9); ini_write_real("game", "language", language);
  line(10); WriteAll(kFirstRunGame);
  line(11); ini_write_real("video", "effects", global[v::sys_effects_default]);
  line(12); WriteAll(kFirstRunVideoAudioKeys);
  line(13); ini_write_real("gamepad", "pad_deadzone", console ? 0.1 : 0.3);
  line(14); ini_write_real("gamepad", "pad_thrust", gp_shoulderrb);
  line(15); ini_write_real("gamepad", "pad_aftrbrn", gp_shoulderlb);
  line(16); ini_write_real("gamepad", "pad_roll", console ? gp_face1 : gp_face3);
  line(17); ini_write_real("gamepad", "pad_minigun", console ? gp_face2 : gp_face1);
  line(18); WriteAll(kFirstRunPadButtons);
  return 0;
}
