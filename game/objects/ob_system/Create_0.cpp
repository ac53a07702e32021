// ob_system, Create: the game's start-up. Runs once, when the first room
// creates the persistent controller: start values of the game-wide globals,
// "config.ini" (first-run defaults written into a new file), fonts and
// display, run state, the achievement map, and last the text object.
#include "game/lang/Game.h"
#include "game/objects/ob_system/DisplaySetup.h"
#include "game/objects/ob_system/SettingsFile.h"

namespace {

using namespace game;

void StartValuesOfSaveAndPlatform(Instance& self) {
  global[v::debug_ini_opens] = 0;
  global[v::saveslot_selected] = "saveslot" + string(1) + ".ini";
  global[v::saveslot_selected_num] = 0;
  global[v::cur_completion_percentage] = 0;
  global[v::steam_achievements] = 0;
  global[v::gog_achievements] = 1;
  global[v::newgameplus] = 0;
  global[v::cheat_godmode] = -1;
  global[v::cheats] = 1;
  global[v::sys_version] = "1.1.10";
  global[v::sys_os] = self[v::os_type];
  if (global[v::sys_os] != os_windows && global[v::sys_os] != os_macosx) {
    global[v::gog_achievements] = 0;
    global[v::steam_achievements] = 0;
  }
  global[v::switch_achievements] = global[v::sys_os] == os_console ? 1 : 0;
  if (self[v::os_type] == os_windows) display_set_timing_method(0);
  global[v::sys_demolock] = 0;
  self[v::easy_wipe_trigger] = 0;
  global[v::switch_account_id] = -1;
  if (settings::OnConsole()) {
    self[v::max_id] = switch_accounts_get_accounts();
    for (self[v::_id] = 0; self[v::_id] < self[v::max_id]; self[v::_id] += 1) {
      if (switch_accounts_is_user_open(self[v::_id])) {
        global[v::switch_account_id] = self[v::_id];
        break;
      }
    }
  }
}

void StartValuesOfInput(Instance& self) {
  global[v::rumbleMoveT] = 99999;
  global[v::rumblePressT] = 99999;
  global[v::rumbleHeartbeatT] = 99999;
  global[v::rumbleUnlockT] = 99999;
  global[v::rumbleTickT] = 99999;
  global[v::gamepadID] = 0;
  const bool console = settings::OnConsole();
  if (console) {
    self[v::mType] = 1;
    self[v::mJoyCons][1] = 0;
    self[v::mJoyCons][0] = 0;
    switch_controller_set_supported_styles(7);
    switch_controller_set_handheld_activation_mode(0);
    switch_controller_support_set_defaults();
    switch_controller_support_set_singleplayer_only(1);
  }
  // The console confirms with the other face button.
  global[v::gamepad_select] = console ? gp_face2 : gp_face1;
  global[v::gamepad_cancel] = console ? gp_face1 : gp_face2;
}

void StartValuesOfPlay(Instance& self) {
  global[v::rank_aced_size] = 1;
  global[v::sys_effects_default] = settings::OnConsole() ? 0 : 2;
  global[v::quiet_explosion_timer] = -1;
  global[v::trail_interval_optimized] = 2;
  global[v::trail_interval] = 0;
  create_menu_input();
  self[v::retry_input_timer] = -1;
  self[v::retry_input_timer_max] = 15;
  self[v::retry_input] = 0;
  global[v::mission_order_unlocked_num] = -1;
  self[v::pause_input_delay_max] = 60;
  self[v::pause_input_delay] = -1;
  global[v::update_mission_dia_text] = 0;
  self[v::window_lost_focus] = 0;
  self[v::window_focus_timer] = -1;
  global[v::gin_story_num] = -100;
  global[v::flashing_dull] = 0.9;
  // 255 * 0.9 truncates to 229.
  Value grey = 255 * global[v::flashing_dull];
  global[v::flashing_dull_col] = make_colour_rgb(grey, grey, grey);
  global[v::less_explosion] = 0;
  global[v::aoe_cam_shake] = 1;
  global[v::aoe_cam_sound] = 1;
  global[v::alt_weapon_damage] = 1;
  global[v::alt_weapon_angle] = 0;
  global[v::arcade_to_menu] = 0;
  self[v::paused_beginning_of_step] = 0;
  global[v::boss_hit] = 0;
  texture_prefetch("Default");
  global[v::loadout_unlocked] = 0;
  global[v::navigation_unlocked] = 0;
  global[v::navigation_seen] = 0;
  global[v::igh_evasion] = 0;
  global[v::igh_rocket] = 0;
  global[v::igh_special] = 0;
  stats_reset(1);
  global[v::last_played_mission] = 0;
  global[v::last_room] = -4;
  self[v::dfx_explode_time] = 120;
  self[v::dfx_ray_time] = 240;
  self[v::dfx_orb_time] = 480;
  global[v::dfx_time][0] = self[v::dfx_explode_time];
  global[v::dfx_time][1] = self[v::dfx_ray_time];
  global[v::dfx_time][2] = self[v::dfx_orb_time];
  global[v::dfx_stage] = -1;
  global[v::dfx_timer] = 0;
  global[v::dialogue_queue] = -1;
  global[v::dialogue_ingame_queue] = -1;
  global[v::dialogue_next_room] = 1;
  global[v::typewriter_height] = 99999;
  global[v::typewriter_page] = 0;
  global[v::typewriter_angle] = 0;
  global[v::typewriter_size] = 1;
  global[v::typewriter_sepoff] = 0;
  global[v::typewriter_normaltext] = 0;
}

// The overworld's masks as byte copies the pixel scripts read: a surface
// cleared to transparent black, the mask sprite drawn at its corner (plain,
// white at full alpha), the pixels copied into a buffer that lives for the
// run, the surface freed. A data file without the mask sprite (a small test
// game) gets no buffer: -1.
Value CopyMaskSprite(Instance& self, const Value& width, const Value& height, int sprite) {
  if (!sprite_exists(sprite)) return -1;
  self[v::msurf] = surface_create(width, height);
  surface_set_target(self[v::msurf]);
  draw_clear_alpha(0, 0);
  draw_sprite_ext(sprite, 0, 0, 0, 1, 1, 0, c_white, 1);
  surface_reset_target();
  Value buffer = buffer_getpixel_begin(self[v::msurf]);
  surface_free(self[v::msurf]);
  return buffer;
}

constexpr int kLandMaskSprite = 794, kWaterMaskSprite = 795;
constexpr int kRainShader = 21, kMistShader = 22, kSunShader = 23, kSnowShader = 24, kUpscaleShader = 6;

void MakeOverworldMasks(Instance& self) {
  global[v::map_size_mod] = 0.8;
  global[v::map_w] = 4096;
  global[v::map_h] = 4096;
  global[v::model_xoff1] = 48 * global[v::map_size_mod];
  global[v::model_yoff1] = 48 * global[v::map_size_mod];
  global[v::model_xoff2] = global[v::map_w] - (global[v::map_w] - 3850) * global[v::map_size_mod];
  global[v::model_yoff2] = global[v::map_h] - (global[v::map_h] - 3850) * global[v::map_size_mod];
  global[v::map_buff] = CopyMaskSprite(self, global[v::map_w], global[v::map_h], kLandMaskSprite);
  global[v::water_buff] = CopyMaskSprite(self, 256, 256, kWaterMaskSprite);
  global[v::minimap_dir_north] = 20;
}

// A uniform's handle; -1, as for a uniform the shader lacks, when the data
// file carries no such shader.
Value UniformOf(int shader, const char* uniform) {
  return ShaderInData(shader) ? shader_get_uniform(shader, uniform) : Value(-1);
}

// The weather shaders' switches, their uniforms and the values fed to them;
// the scaling shader's texture size uniform.
void FindShaderHandles(Instance& self) {
  global[v::rain_shader] = 0;
  global[v::mist_shader] = 0;
  global[v::sun_shader] = 0;
  global[v::snow_shader] = 0;
  self[v::weather_start_x] = 0;
  const struct {
    int shader;
    const char* uniform;
    Slot handle;
    Slot value;
    double start;
  } uniforms[] = {
      {kRainShader, "u_time", v::rain_time_u, v::rain_timer, 0},
      {kRainShader, "u_dir", v::rain_dir_u, v::rain_dir, 0},
      {kRainShader, "u_x", v::rain_x_u, v::rain_x, 0},
      {kMistShader, "u_aspect", v::mist_aspect_u, v::mist_aspect, 0},
      {kMistShader, "u_time", v::mist_time_u, v::mist_timer, 0},
      {kMistShader, "u_x", v::mist_x_u, v::mist_x, 0},
      {kMistShader, "u_y", v::mist_y_u, v::mist_y, 0},
      {kSunShader, "u_aspect", v::sun_aspect_u, v::sun_aspect, 0},
      {kSunShader, "u_sunpos", v::sun_pos_u, v::sun_pos, 0},
      {kSunShader, "u_sunpos_y", v::sun_posy_u, v::sun_posy, 0},
      {kSunShader, "u_time", v::sun_time_u, v::sun_timer, 0},
      {kSunShader, "u_alpha", v::sun_alpha_u, v::sun_move_timer, 0},
      {kSunShader, "u_amplify", v::sun_amplify_u, v::sun_amplify, 1},
      {kSnowShader, "u_aspect", v::snow_aspect_u, v::snow_aspect, 0},
      {kSnowShader, "u_time", v::snow_time_u, v::snow_timer, 0},
      {kSnowShader, "u_x", v::snow_x_u, v::snow_x, 0},
      {kSnowShader, "u_y", v::snow_y_u, v::snow_y, 0},
  };
  for (const auto& row : uniforms) {
    self[row.handle] = UniformOf(row.shader, row.uniform);
    self[row.value] = row.start;
  }
  self[v::sun_alpha] = 1;
  draw_sprite_pos_init();
  self[v::sha_rubyTextureSize] = UniformOf(kUpscaleShader, "rubyTextureSize");
}

// "custom"/"weather_shader" is written back as -1 when missing, so the key
// is present after the first start.
void ReadWeatherOverride() {
  global[v::use_weather_ini] = ini_read_real("custom", "weather_shader", -2);
  if (global[v::use_weather_ini] == -2) {
    global[v::use_weather_ini] = -1;
    ini_write_real("custom", "weather_shader", -1);
  }
}

// A colour byte from the file, kept within 0..255 so that an edited value
// cannot spill into the next channel.
Value ColourByte(const char* key) { return clamp(ini_read_real("custom", key, 255), 0, 255); }

void ReadControlSettings(Instance& self) {
  settings::ReadAll(settings::kAccessibility);
  global[v::ac_damage_factor] = 1;
  global[v::ac_delay_damage] = 0;
  global[v::ac_score_multiplier] = 1;
  global[v::cursor_size] = 0;
  self[v::cursor_sprite] = -1;
  window_set_cursor(cr_none);
  self[v::reticle_timer] = 0;
  self[v::debug_skip_intro] = ini_read_real("custom", "skip_intro", 0);
  global[v::disable_loadout_rotation] = ini_read_real("game", "disable_loadout_camera_rotation", 0);
  global[v::score_popups_enabled] = ini_read_real("game", "score_popups_enabled", 0);
  global[v::hud_backplate_alpha] = 0.6;
  global[v::hud_backplate_alpha] = ini_read_real("custom", "hud_alpha", 0.6);
  settings::ReadAll(settings::kKeyboard);
  global[v::key_up] = "W";
  global[v::key_down] = "S";
  global[v::key_left] = "A";
  global[v::key_right] = "D";
  global[v::key_loadout] = "E";
  global[v::key_navigation] = "Q";
  settings::ReadAll(settings::kPadButtons);
  settings::ReadAll(settings::kPadOptions);
  self[v::pad_remapping_now] = 0;
  self[v::pad_remap] = 0;
  self[v::key_remapping_now] = 0;
  self[v::key_remap] = 0;
  global[v::c_hud_color] = make_colour_rgb(ColourByte("hud_red"), ColourByte("hud_green"), ColourByte("hud_blue"));
}

void ReadGameSettings() {
  global[v::sys_language_max] = 5;
  // An edited language beyond the table would show no language name and
  // stick the settings row; keep it to the languages there are.
  global[v::sys_language] = clamp(ini_read_real("game", "language", 0), 0, global[v::sys_language_max]);
  global[v::sys_titlename] = "VANTREL";
  global[v::sys_caption] = string(global[v::sys_titlename]);
  global[v::switch_cheats] = -1;
  global[v::sys_debug] = -1;
  global[v::sys_debug_disablehud] = 0;
  global[v::sys_showmode] = 0;
  global[v::SYS_RELEASE] = 1;
  if (global[v::SYS_RELEASE]) {
    global[v::sys_debug] = 0;
    global[v::switch_cheats] = 0;
  }
  global[v::sys_camera_shake] = ini_read_real("game", "camera_shake", 1);
  global[v::sys_text_speed] = ini_read_real("game", "text_speed", 1);
  global[v::sys_rank_display] = ini_read_real("game", "rank_display", 1);
  sc_particles();
  global[v::unlocked_effect_ngp] = ini_read_real("game", "unlocked_effect_ngp", 1);
  global[v::unlocked_effect_arcade] = ini_read_real("game", "unlocked_effect_arcade", 1);
  global[v::show_unlocked_arcade_popup] = 0;
}

void ReadVideoAndAudioSettings(Instance& self) {
  global[v::sys_windowed_max] = 0;
  global[v::sys_vsync] = ini_read_real("video", "vsync", 1);
  global[v::sys_fullscreen] = ini_read_real("video", "fullscreen", 1);
  global[v::sys_effects] = ini_read_real("video", "effects", global[v::sys_effects_default]);
  if (settings::OnConsole()) {
    self[v::alarm][7] = 5;
    global[v::sys_effects] = 0;
    global[v::sys_fullscreen] = 1;
  }
  self[v::shaders_working] = shaders_are_supported() ? 1 : 0;
  global[v::sys_shaders] = ini_read_real("video", "shaders", 1);
  self[v::sys_hdscaling] = ini_read_real("video", "hdscaling", 0);
  global[v::sys_shaders] = global[v::sys_shaders] * self[v::shaders_working];
  window_set_fullscreen(global[v::sys_fullscreen] == 1);
  window_set_caption(global[v::sys_caption]);
  show_debug_overlay(global[v::sys_debug]);
  self[v::lut_sampler] = ShaderInData(13) ? shader_get_sampler_index(13, "s_Lut") : Value(-1);
  self[v::app_surface] = -4;
  global[v::blink_on_menu] = 0;
  global[v::sys_sfx_volume_main] = ini_read_real("audio", "sfx_volume", 0.5);
  global[v::sys_bgm_volume] = ini_read_real("audio", "bgm_volume", 0.25);
  global[v::sfx_volume_lasermute] = 1;
  global[v::sys_menu_volume] = global[v::sys_sfx_volume_main];
  for (int group : {1, 2, 3, 0, 4}) audio_group_load(group);
  global[v::ow_pause_vol] = 0;
  global[v::dial_txt_size] = 1;
  global[v::dial_txt_size_alt1] = 1;
  global[v::dial_txt_size_alt2] = 1;
  global[v::dial_txt_cutoff] = 1;
  outline_init();
  draw_sprite_pos_init();  // the ground quads of the mission backdrops draw in its format
  global[v::dialogue_strings_filename] = "strings_en.ini";
}

void SetUpDisplay(Instance& self) {
  display::CreateFonts();
  sc_view_refresh();
  global[v::window_width] = 960;
  global[v::window_height] = 540;
  global[v::window_coff] = global[v::window_width] / global[v::window_height];
  global[v::gui_720p] = 0;
  global[v::display_width] = display_get_width();
  global[v::display_height] = display_get_height();
  global[v::display_height_new] = round(global[v::display_width] / global[v::window_coff]);
  global[v::ultrawide] = 0;
  global[v::ultrawide_w] = 0;
  self[v::ultrawide_col] = 0;
  event_user(0);
  event_user(1);
  global[v::xview] = __view_get(0, 0);
  global[v::yview] = __view_get(1, 0);
  global[v::wview] = __view_get(2, 0);
  global[v::hview] = __view_get(3, 0);
}

void ReadSettingsFile(Instance& self) {
  settings::MountSaveArea();
  ini_open_custom("config.ini");
  ReadWeatherOverride();
  global[v::last_played_save] = ini_read_real("save", "last_played_save", -1);
  if (!ini_section_exists("firstrun")) sc_ini_write_first();
  randomize();
  global[v::controller] = "keyboard";
  ReadControlSettings(self);
  ReadGameSettings();
  ReadVideoAndAudioSettings(self);
  SetUpDisplay(self);
  ini_close();
  settings::UnmountSaveArea();
}

void StartPauseLayer(Instance& self) {
  self[v::firstloading] = 0;
  self[v::view_vis] = 0;
  self[v::view_black] = 0;
  self[v::paused] = 0;
  self[v::prev_paused] = self[v::paused];
  self[v::paused_delay] = 0;
  self[v::paused_delay_timer_max] = 2;
  self[v::paused_delay_timer] = self[v::paused_delay_timer_max];
  global[v::pause_spr] = -1;
  self[v::pause_surf] = -4;
  self[v::pause_stage] = 0;
  self[v::pause_button_stage] = 0;
  self[v::pause_button_stage_max] = 0;
  self[v::pause_button_ymodnew] = 20 * self[v::pause_button_stage];
  self[v::pause_button_ymod] = 20;
  self[v::ii] = 1;
  self[v::col_remap] = -1;
  self[v::alarm][0] = 10;
  self[v::bgm_volume_prev] = 0;
  self[v::iii] = 1;
}

constexpr int kBlurShader = 25;
constexpr int kDefeatTexts = 30, kDevLogLines = 31;

void StartMissionAndScore(Instance& self) {
  self[v::gauss_w] = UniformOf(kBlurShader, "u_resx");
  self[v::gauss_h] = UniformOf(kBlurShader, "u_resy");
  global[v::location] = "favela";
  global[v::game_stage] = "mission";
  global[v::score_time_frames] = 0;
  global[v::score_type] = 0;
  global[v::current_mode_played] = 0;
  global[v::score_max_mult] = 3;
  global[v::score_roll_max_mult] = 2;
  global[v::score_timebonus] = 0;
  global[v::time_penalty_softlock] = 1;
  global[v::currentmission_textname] = "";
  global[v::currentmission_texttask] = "";
  global[v::mission_started_lock] = 0;
  global[v::control_lock] = 0;
  global[v::navigation_lock] = 0;
  global[v::surf_gameplay_gui] = -4;
  global[v::surf_gameplay_gui_alpha] = -4;
  global[v::sf] = surface_create(__view_get(2, 0), __view_get(3, 0));
  global[v::glitch_blastshake_intensity] = 0;
  global[v::surf_lens_alpha] = surface_create(960, 540);
  global[v::surf_lens_overlay] = surface_create(960, 540);
  global[v::screen_mixedcontrast] = 0;
  global[v::firsttry] = 1;
  global[v::defeat_current_button] = 0;
  self[v::defeat_button_pos] = 0;
  self[v::msg] = "";
  self[v::def_button_lock] = 3;
  global[v::player_hp_finished] = 0;
  global[v::score_aced] = 0;
  global[v::duel_player_kills] = 0;
  global[v::duel_rival_kills] = 0;
  global[v::vic_camera_follow_x] = 0;
  global[v::vic_camera_follow_y] = 0;
  global[v::vic_camera_follow] = 0;
}

// A release build collects no statistics, yet the hit counter is read in
// every build so it carries on from the last run.
void ReadDeveloperHitCounter() {
  global[v::debug_collectstats] = 1;
  if (settings::OnConsole() || global[v::SYS_RELEASE]) global[v::debug_collectstats] = 0;
  settings::MountSaveArea();
  ini_open_custom("debug_stat_hits.ini");
  global[v::debug_hitstaken] = ini_read_real("Stat", "Hitstaken", 0);
  ini_close();
  settings::UnmountSaveArea();
  for (int i = 0; i < kDefeatTexts; ++i) global[v::defeat_text][i] = "Pilot K.I.A.";
  global[v::hack_module] = 0;
}

void StartDialogueGridsAndDeveloperLog(Instance& self) {
  global[v::dialogue_type] = 0;
  global[v::d_grid_start] = 0;
  global[v::d_grid_alpha] = ds_grid_create(1, 1);
  global[v::d_grid_index] = ds_grid_create(1, 1);
  global[v::d_grid_flicker] = ds_grid_create(1, 1);
  global[v::d_grid_mask] = ds_grid_create(1, 1);
  for (int i = 0; i < kDevLogLines; ++i) self[v::devlog_entry][i] = "";
  self[v::devlog_timer] = 0;
}

void StartExplosionSoundsAndMarkerModel(Instance& self) {
  global[v::echopower] = 1;
  const struct {
    Slot variable;
    int sound;
  } explosions[] = {
      {v::so_explosion, 120},   {v::so_explosion00, 120}, {v::so_explosion01, 122}, {v::so_explosion02, 123},
      {v::so_explosion03, 116}, {v::so_explosion05, 118}, {v::so_explosion06, 119}, {v::so_explosion07, 120},
      {v::so_explosion08, 114}, {v::so_explosion09, 115},
  };
  for (const auto& explosion : explosions) global[explosion.variable] = explosion.sound;
  global[v::dialogue_amount] = 50;
  global[v::actual_module_count] = 18;
  self[v::import_vertformat] = vertex_format_create_simple(1, 1, 1);
  global[v::marker_model] = model_load("obj_marker.dat", self[v::import_vertformat]);
}

// Show mode only: the show's death and victory counters.
void ReadShowModeStatistics() {
  if (!global[v::sys_showmode]) return;
  ini_open_custom("show_stats.ini");
  global[v::showmode_deaths] = ini_read_real("stats", "deaths", 0);
  global[v::showmode_deaths_withskip] = ini_read_real("stats", "deaths_withskip", 0);
  global[v::showmode_victories] = ini_read_real("stats", "victories", 0);
  global[v::showmode_victories_withskip] = ini_read_real("stats", "victories_withskip", 0);
  ini_close();
  global[v::showmode_wave] = 0;
  global[v::showmode_progress] = 0;
}

// The mission music's group is made by sc_set_bgmtrack; the overworld's is
// made here, started and paused with its three stems silent, for the room
// start to resume.
void StartMusic(Instance& self) {
  global[v::bgm_currenttrack] = 0;
  global[v::bgm_pause_volmod] = 1;
  for (int i = 0; i < 4; ++i) global[v::bgm_channel_volmod][i] = 1;
  global[v::bgm_hit_mod] = 1;
  global[v::bgm_takeoff_mod] = 1;
  for (int i = 0; i < 4; ++i) global[v::bgm_channel_track][i] = 51 + i;
  global[v::bgm_won_mod] = 1;
  global[v::bgm_sg] = -1;
  global[v::bgm_status] = -1;
  sc_set_bgmtrack(0);
  for (int i = 0; i < 3; ++i) global[v::bgm_ow_channel_volmod][i] = 1;
  global[v::bgm_ow_level] = 0;
  for (int i = 0; i < 3; ++i) global[v::bgm_ow_channel_track][i] = 80 + i;
  global[v::bgm_ow_sg] = audio_create_sync_group(true);
  for (int i = 0; i < 3; ++i) {
    global[v::bgm_ow_track][i] = audio_play_in_sync_group(global[v::bgm_ow_sg], global[v::bgm_ow_channel_track][i]);
  }
  for (int i = 0; i < 3; ++i) audio_sound_gain(global[v::bgm_ow_channel_track][i], 0, 0);
  audio_start_sync_group(global[v::bgm_ow_sg]);
  audio_pause_sync_group(global[v::bgm_ow_sg]);
  self[v::debug_syncgroup] = -1;
  global[v::bgm_level] = 0;
}

void StartArcadeAndRunFlags(Instance& self) {
  global[v::arcade_character] = 0;
  global[v::arcade_score_mult] = 0.25;
  // The evasion multiplier's ceiling and the statistics switch, which the
  // score object reads in every frame of a mission.
  global[v::score_roll_max_mult] = 2;
  global[v::debug_collectstats] = 0;
  // No mission has set its objective or rank type yet: a room entered
  // without the overworld and a mission control reads these.
  global[v::objective] = "";
  global[v::objective_progress] = 0;
  global[v::objective_goal] = 0;
  global[v::score_type] = 0;
  global[v::current_mode_played] = 0;
  global[v::boss_id] = noone;
  global[v::player_hp_finished] = 0;
  // The display's two surfaces name no surface until the screen control
  // makes them.
  global[v::surf_gameplay_gui] = -4;
  global[v::surf_gameplay_gui_alpha] = -4;
  global[v::arcade_wave] = 1;
  self[v::arcade_defeat_timer_default] = 50;
  self[v::arcade_defeat_timer] = self[v::arcade_defeat_timer_default];
  global[v::arcade_max_results] = 5;
  global[v::arcade_level_max] = 998;
  load_arcade_mode();
  global[v::arcade_upgrade_stack] = ds_list_create();
  global[v::arcade_upgrade_color] = ds_list_create();
  StartExplosionSoundsAndMarkerModel(self);
  global[v::opening_return] = 0;
  global[v::show_hover_intro] = 0;
  global[v::ai_attackers] = 2;
  global[v::ai_health_bonus] = 0;
  global[v::show_finalboss_mid_scene] = 1;
  global[v::show_ow_popup] = 0;
  global[v::show_ow_popup_num] = 0;
  for (int i = 0; i < 4; ++i) self[v::fog][i] = 0;
  ReadShowModeStatistics();
  self[v::death_progress_lerp] = 0;
  self[v::death_bar_pos] = 0;
  self[v::death_bar_alpha] = 1;
  self[v::death_bar_expand] = 0;
  self[v::death_bar_timer] = 0;
  self[v::death_bar_skull_frame] = 0;
  self[v::death_bar_audio_played] = 0;
  self[v::death_bar_s_pitch] = 1;
  self[v::death_bar_s_volume] = 1;
  global[v::lut_override] = "neutral";
  global[v::arcade_lut_chance] = 50;
  global[v::current_mission_played] = 0;
}

void StartRunState(Instance& self) {
  StartPauseLayer(self);
  StartMissionAndScore(self);
  ReadDeveloperHitCounter();
  StartMusic(self);
  // Ten steps later the controller leaves the start-up room.
  self[v::alarm][6] = 10;
  StartDialogueGridsAndDeveloperLog(self);
  StartArcadeAndRunFlags(self);
}

void SetLastGameWideValues() {
  global[v::hide_old_mission_ui] = 1;
  global[v::show_unlock] = 0;
  global[v::last_hit_source] = "generic";
  global[v::skysphere_rotation] = 0;
  global[v::skyshadow_v] = random_range(0, 0.5);
  global[v::skyshadow_u] = random_range(0, 0.5);
  global[v::elite_spawn_chance_default] = 12;
  global[v::elite_spawn_chance] = global[v::elite_spawn_chance_default] / 2;
  global[v::relative_mouse_dir] = 0;
  global[v::menu_credits] = 0;
  global[v::hide_markers] = -1;
  global[v::black_knight_hacked] = 0;
}

// The local achievement map: loaded, or made and saved at once so the file
// exists from the first start on. A map that does not load back (damaged,
// or written on another machine) is replaced in memory only; the main menu
// saves it.
void OpenAchievementMap() {
  constexpr int kDsTypeMap = 1;
  settings::MountSaveArea();
  if (file_exists(global[v::achmap_name])) {
    global[v::achmap] = ds_map_secure_load(global[v::achmap_name]);
  } else {
    global[v::achmap] = ds_map_create();
    ds_map_secure_save(global[v::achmap], global[v::achmap_name]);
  }
  settings::UnmountSaveArea();
  if (!ds_exists(global[v::achmap], kDsTypeMap)) {
    show_debug_message("Achievement map damaged, rebuilding");
    global[v::achmap] = ds_map_create();
  }
}

void FinishStartUp() {
  // The client id and secret come from the store configuration, which this
  // build does not carry; none is written into the code.
  if (global[v::gog_achievements]) gog_init("", "");
  global[v::custom_sprite] = -1;
  global[v::custom_player] = 0;
  if (!settings::OnConsole() && file_exists("player_custom.png")) {
    global[v::custom_sprite] = sprite_add("player_custom.png", 16, false, false, 7, 16);
    // Only a sprite that loaded replaces the player's jet.
    if (global[v::custom_sprite] >= 0) global[v::custom_player] = 1;
  }
  SetLastGameWideValues();
  global[v::local_achievements] =
      global[v::gog_achievements] || global[v::steam_achievements] || global[v::switch_achievements] ? 1 : 0;
  global[v::achmap_name] = "ach.map";
  if (global[v::local_achievements]) OpenAchievementMap();
  instance_create_depth(0, 0, 0, lang);
}

}  // namespace

GAME_EVENT(ob_system, Create, 0) {
  StartValuesOfSaveAndPlatform(self);
  line(40); StartValuesOfInput(self);
  line(60); StartValuesOfPlay(self);
  line(120); MakeOverworldMasks(self);
  FindShaderHandles(self);
  line(130); ReadSettingsFile(self);
  line(260); StartRunState(self);
  line(400); FinishStartUp();
}
