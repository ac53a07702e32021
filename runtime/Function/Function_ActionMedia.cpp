// The drag-and-drop action built-ins that draw, drive a particle system of
// their own, play sounds and CD audio, change rooms and the game, replace
// resources and talk to the player and the window. The conventions are
// those of Function_Action.cpp (ActionSupport.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/ActionSupport.h"
#include "runtime/Function/Function_Game.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/PlatformHelpers.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Room/Room.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Support/Error.h"

namespace {

using namespace action;

ScriptValue Real(double value) { return MakeRealValue(value); }

// A text value that lives for one call: the argument as text, each
// unescaped "#" a line break.
struct ActionText {
  explicit ActionText(const char* text) {
    std::string copy = text != nullptr ? text : "";
    ConvertHashToNewline(copy.data());
    value = MakeUndefinedValue();
    AssignValueString(value, copy.c_str());
  }
  ~ActionText() { FreeValue(value); }
  ScriptValue value;
};


// --- Drawing ------------------------------------------------------------------------

ACTION(A_DrawSprite) {
  const int32_t sprite = KVGI32(args, 0);
  if (CallBuiltinForReal("sprite_exists", self, {Real(sprite)}) == 0) {
    ReportRuntimeError("Trying to draw a non-existing sprite.", false);
    return;
  }
  const double subimage = KVGR(args, 3) < 0 && self != nullptr ? self->imageIndex : KVGR(args, 3);
  CallBuiltinNamed("draw_sprite_ext", self,
                   {Real(sprite), Real(subimage), Real(RelativeX(self, KVGR(args, 1))),
                    Real(RelativeY(self, KVGR(args, 2))), Real(1), Real(1), Real(0), Real(0xFFFFFF), Real(1)});
}

ACTION(A_DrawBackground) {
  const int32_t background = KVGI32(args, 0);
  if (CallBuiltinForReal("background_exists", self, {Real(background)}) == 0) {
    ReportRuntimeError("Trying to draw a non-existing background.", false);
    return;
  }
  const double x = RelativeX(self, KVGR(args, 1)), y = RelativeY(self, KVGR(args, 2));
  if (KVGI32(args, 3) > 0) {
    CallBuiltinNamed("draw_background_tiled_ext", self,
                     {Real(background), Real(x), Real(y), Real(1), Real(1), Real(0xFFFFFF), Real(1)});
  } else {
    CallBuiltinNamed("draw_background_ext", self,
                     {Real(background), Real(x), Real(y), Real(1), Real(1), Real(0), Real(0xFFFFFF), Real(1)});
  }
}

void DrawText(CInstance* self, ScriptValue* args, const ScriptValue& text) {
  CallBuiltinNamed("draw_text", self, {Real(RelativeX(self, KVGR(args, 1))), Real(RelativeY(self, KVGR(args, 2))), text});
}

ACTION(A_DrawText) {
  const ActionText text(KVGS(args, 0));
  DrawText(self, args, text.value);
}

ACTION(A_DrawTextTransformed) {
  const ActionText text(KVGS(args, 0));
  CallBuiltinNamed("draw_text_transformed", self,
                   {Real(RelativeX(self, KVGR(args, 1))), Real(RelativeY(self, KVGR(args, 2))), text.value,
                    Real(KVGR(args, 3)), Real(KVGR(args, 4)), Real(KVGR(args, 5))});
}

ACTION(A_DrawVariable) {
  ScriptValue text = MakeUndefinedValue();
  CallBuiltinNamed("string", text, self, self, {args[0]});
  DrawText(self, args, text);
  FreeValue(text);
}

// The four corners of a rectangle action, relative to self when asked.
struct Corners {
  Corners(CInstance* self, ScriptValue* args)
      : x1(RelativeX(self, KVGR(args, 0))),
        y1(RelativeY(self, KVGR(args, 1))),
        x2(RelativeX(self, KVGR(args, 2))),
        y2(RelativeY(self, KVGR(args, 3))) {}
  double x1, y1, x2, y2;
};

ACTION(A_DrawRectangle) {
  const Corners c(self, args);
  CallBuiltinNamed("draw_rectangle", self, {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(KVGI32(args, 4) > 0)});
}

template <bool kHorizontal>
ACTION(A_DrawGradient) {
  const Corners c(self, args);
  const double one = KVGI32(args, 4), two = KVGI32(args, 5);
  const double top2 = kHorizontal ? two : one, bottom1 = kHorizontal ? one : two;
  CallBuiltinNamed("draw_rectangle_colour", self,
                   {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(one), Real(top2), Real(two), Real(bottom1),
                    Real(0)});
}

ACTION(A_DrawEllipse) {
  const Corners c(self, args);
  CallBuiltinNamed("draw_ellipse", self, {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(KVGB(args, 4))});
}

ACTION(A_DrawEllipseGradient) {
  const Corners c(self, args);
  CallBuiltinNamed("draw_ellipse_colour", self,
                   {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(KVGI32(args, 4)), Real(KVGI32(args, 5)),
                    Real(0)});
}

ACTION(A_DrawLine) {
  const Corners c(self, args);
  CallBuiltinNamed("draw_line", self, {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2)});
}

ACTION(A_DrawArrow) {
  const Corners c(self, args);
  CallBuiltinNamed("draw_arrow", self, {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(KVGR(args, 4))});
}

ACTION(A_Colour) {
  CallBuiltinNamed("draw_set_colour", self, {Real(KVGI32(args, 0))});
}

ACTION(A_Font) {
  CallBuiltinNamed("draw_set_font", self, {Real(KVGI32(args, 0))});
  CallBuiltinNamed("draw_set_halign", self, {Real(KVGI32(args, 1))});
}

// The caption followed directly by a global counter in decimal.
template <const char* kCounter>
ACTION(A_DrawCounter) {
  const ActionText caption(KVGS(args, 0));
  std::string text = GetValueString(caption.value) != nullptr ? GetValueString(caption.value) : "";
  text += std::to_string(int32_t(ReadVariable(nullptr, kCounter)));
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, text.c_str());
  DrawText(self, args, value);
  FreeValue(value);
}

constexpr char kScore[] = "score", kLives[] = "lives";

ACTION(A_DrawLifeImages) {
  const int32_t sprite = KVGI32(args, 2);
  if (CallBuiltinForReal("sprite_exists", self, {Real(sprite)}) == 0) return;
  const double width = CallBuiltinForReal("sprite_get_width", self, {Real(sprite)});
  const double x = RelativeX(self, KVGR(args, 0)), y = RelativeY(self, KVGR(args, 1));
  const int32_t lives = int32_t(ReadVariable(nullptr, "lives"));
  for (int32_t i = 0; i < lives; ++i) {
    CallBuiltinNamed("draw_sprite_ext", self,
                     {Real(sprite), Real(0), Real(x + i * width), Real(y), Real(1), Real(1), Real(0), Real(0xFFFFFF),
                      Real(1)});
  }
}

// Colour words (blue in the high byte) by the health bar's colour codes.
constexpr uint32_t kNamedColours[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000080, 0x008000,
                                        0x008080, 0x800000, 0x800080, 0x808000, 0x0000FF, 0x00FF00,
                                        0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

uint32_t BackColour(int32_t code) { return code >= 2 && code <= 16 ? kNamedColours[code - 1] : 0x000000; }

void BarColours(int32_t code, uint32_t colours[3]) {
  if (code == 0) {
    colours[0] = 0x0000FF, colours[1] = 0x00FFFF, colours[2] = 0x00FF00;
  } else if (code == 1) {
    colours[0] = 0x000000, colours[1] = 0x808080, colours[2] = 0xFFFFFF;
  } else {
    const uint32_t one = code >= 2 && code <= 17 ? kNamedColours[code - 2] : 0x000000;
    colours[0] = colours[1] = colours[2] = one;
  }
}

ACTION(A_DrawHealth) {
  const Corners c(self, args);
  uint32_t bar[3];
  BarColours(KVGI32(args, 5), bar);
  // The bar's colour runs through three colours at health 0, 50 and 100.
  const double health = std::clamp(ReadVariable(nullptr, "health"), 0.0, 100.0);
  const bool upper = health > 50;
  const double colour = CallBuiltinForReal(
      "merge_colour", self, {Real(bar[upper ? 1 : 0]), Real(bar[upper ? 2 : 1]), Real((health - (upper ? 50 : 0)) / 50)});
  CallBuiltinNamed("draw_healthbar", self,
                   {Real(c.x1), Real(c.y1), Real(c.x2), Real(c.y2), Real(health), Real(BackColour(KVGI32(args, 4))),
                    Real(colour), Real(colour), Real(0), Real(KVGB(args, 4)), Real(1)});
}

ACTION(A_Effect) {
  CallBuiltinNamed(KVGB(args, 5) ? "effect_create_below" : "effect_create_above", self,
                   {Real(KVGI32(args, 0)), Real(RelativeX(self, KVGR(args, 1))), Real(RelativeY(self, KVGR(args, 2))),
                    Real(KVGI32(args, 3)), Real(KVGI32(args, 4))});
}

ACTION(A_HighscoreShow) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  const int32_t cx = room->width / 2, cy = room->height / 2;
  CallBuiltinNamed("draw_highscore", self, {Real(cx - 100), Real(cy - 100), Real(cx + 100), Real(cy + 100)});
}

ACTION(A_HighscoreClear) {
  CallBuiltinNamed("highscore_clear", self, {});
}

// --- The action particle system -----------------------------------------------------

constexpr int32_t kSlots = 16;

struct ActionParticles {
  int32_t system = -1;
  int32_t types[kSlots] = {};
  int32_t emitters[kSlots] = {};
};
ActionParticles particles;

bool SlotInRange(int32_t slot) { return slot >= 0 && slot < kSlots; }

int32_t System(CInstance* self) {
  if (particles.system < 0) particles.system = int32_t(CallBuiltinForReal("part_system_create", self, {}));
  return particles.system;
}

// The type in slot t, made when the slot is empty; -1 for a slot out of range.
int32_t TypeOfSlot(CInstance* self, int32_t slot) {
  if (!SlotInRange(slot)) return -1;
  System(self);
  if (particles.types[slot] < 0) particles.types[slot] = int32_t(CallBuiltinForReal("part_type_create", self, {}));
  return particles.types[slot];
}

ACTION(A_PartSystemCreate) {
  const int32_t system = System(self);
  CallBuiltinNamed("part_system_clear", self, {Real(system)});
  CallBuiltinNamed("part_system_depth", self, {Real(system), Real(KVGR(args, 0))});
  for (int32_t i = 0; i < kSlots; ++i) particles.types[i] = particles.emitters[i] = -1;
}

ACTION(A_PartSystemDestroy) {
  if (particles.system >= 0) CallBuiltinNamed("part_system_destroy", self, {Real(particles.system)});
  particles.system = -1;
}

ACTION(A_PartSystemClear) {
  if (particles.system >= 0) CallBuiltinNamed("part_particles_clear", self, {Real(particles.system)});
}

ACTION(A_PartTypeCreate) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type < 0) return;
  CallBuiltinNamed("part_type_shape", self, {Real(type), Real(KVGI32(args, 1))});
  CallBuiltinNamed("part_type_sprite", self, {Real(type), Real(KVGI32(args, 2)), Real(1), Real(0), Real(0)});
  CallBuiltinNamed("part_type_size", self,
                   {Real(type), Real(KVGR(args, 3)), Real(KVGR(args, 4)), Real(KVGR(args, 5)), Real(0)});
}

ACTION(A_PartTypeCreateOld) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type < 0) return;
  CallBuiltinNamed("part_type_shape", self, {Real(type), Real(KVGI32(args, 1))});
  CallBuiltinNamed("part_type_size", self, {Real(type), Real(KVGR(args, 2)), Real(KVGR(args, 3)), Real(0), Real(0)});
  CallBuiltinNamed("part_type_color2", self, {Real(type), Real(KVGI32(args, 4)), Real(KVGI32(args, 5))});
}

ACTION(A_PartTypeColour) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type < 0) return;
  CallBuiltinNamed(KVGR(args, 1) != 0 ? "part_type_color2" : "part_type_color_mix", self,
                   {Real(type), Real(KVGI32(args, 2)), Real(KVGI32(args, 3))});
  CallBuiltinNamed("part_type_alpha2", self, {Real(type), Real(KVGR(args, 4)), Real(KVGR(args, 5))});
}

ACTION(A_PartTypeLife) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type >= 0) CallBuiltinNamed("part_type_life", self, {Real(type), Real(KVGR(args, 1)), Real(KVGR(args, 2))});
}

ACTION(A_PartTypeSpeed) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type < 0) return;
  CallBuiltinNamed("part_type_speed", self,
                   {Real(type), Real(KVGR(args, 1)), Real(KVGR(args, 2)), Real(-KVGR(args, 5)), Real(0)});
  CallBuiltinNamed("part_type_direction", self,
                   {Real(type), Real(KVGR(args, 3)), Real(KVGR(args, 4)), Real(0), Real(0)});
}

ACTION(A_PartTypeGravity) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type >= 0) CallBuiltinNamed("part_type_gravity", self, {Real(type), Real(KVGR(args, 1)), Real(KVGR(args, 2))});
}

// The type held by a slot the action only names (read as it is).
double SlotType(int32_t slot) { return SlotInRange(slot) ? particles.types[slot] : -1; }

ACTION(A_PartTypeSecondary) {
  const int32_t type = TypeOfSlot(self, KVGI32(args, 0));
  if (type < 0) return;
  CallBuiltinNamed("part_type_step", self, {Real(type), Real(KVGI32(args, 2)), Real(SlotType(KVGI32(args, 1)))});
  CallBuiltinNamed("part_type_death", self, {Real(type), Real(KVGI32(args, 4)), Real(SlotType(KVGI32(args, 3)))});
}

ACTION(A_PartEmitterCreate) {
  const int32_t slot = KVGI32(args, 0);
  if (!SlotInRange(slot)) return;
  const int32_t system = System(self);
  if (particles.emitters[slot] < 0) {
    particles.emitters[slot] = int32_t(CallBuiltinForReal("part_emitter_create", self, {Real(system)}));
  }
  CallBuiltinNamed("part_emitter_region", self,
                   {Real(system), Real(particles.emitters[slot]), Real(KVGR(args, 2)), Real(KVGR(args, 3)),
                    Real(KVGR(args, 4)), Real(KVGR(args, 5)), Real(KVGI32(args, 1)), Real(0)});
}

ACTION(A_PartEmitterDestroy) {
  const int32_t slot = KVGI32(args, 0);
  if (!SlotInRange(slot)) return;
  const int32_t system = System(self);
  if (particles.emitters[slot] >= 0) {
    CallBuiltinNamed("part_emitter_destroy", self, {Real(system), Real(particles.emitters[slot])});
  }
}

template <bool kBurst>
ACTION(A_PartEmit) {
  const int32_t slot = KVGI32(args, 0);
  if (!SlotInRange(slot) || !SlotInRange(KVGI32(args, 1))) return;
  const int32_t system = System(self);
  if (particles.emitters[slot] < 0) {
    ReportRuntimeError("The particle emitter must first be created.", false);
    return;
  }
  CallBuiltinNamed(kBurst ? "part_emitter_burst" : "part_emitter_stream", self,
                   {Real(system), Real(particles.emitters[slot]), Real(particles.types[KVGI32(args, 1)]),
                    Real(KVGI32(args, 2))});
}

// --- Sound and CD audio -------------------------------------------------------------

bool LegacySoundOrReport(CInstance* self, int32_t sound, const char* error) {
  if (CallBuiltinForReal("sound_exists", self, {Real(sound)}) != 0) return true;
  ReportRuntimeError(error, false);
  return false;
}

ACTION(A_Sound) {
  const int32_t sound = KVGI32(args, 0);
  const bool loop = KVGB(args, 1);
  if (Audio.engineOn) {
    CallBuiltinNamed("audio_play_sound", self, {Real(sound), Real(1), Real(loop)});
  } else if (LegacySoundOrReport(self, sound, "Trying to play non-existing sound.")) {
    CallBuiltinNamed(loop ? "sound_loop" : "sound_play", self, {Real(sound)});
  }
}

ACTION(A_EndSound) {
  const int32_t sound = KVGI32(args, 0);
  if (Audio.engineOn) CallBuiltinNamed("audio_stop_sound", self, {Real(sound)});
  else if (LegacySoundOrReport(self, sound, "Trying to stop non-existing sound."))
    CallBuiltinNamed("sound_stop", self, {Real(sound)});
}

ACTION(A_IfSound) {
  const int32_t sound = KVGI32(args, 0);
  if (Audio.engineOn) return AnswerTruth(result, CallBuiltinForReal("audio_is_playing", self, {Real(sound)}) != 0);
  const bool exists = CallBuiltinForReal("sound_exists", self, {Real(sound)}) != 0;
  AnswerTruth(result, exists && CallBuiltinForReal("sound_isplaying", self, {Real(sound)}) != 0);
}

// Actions that pass their arguments straight to one built-in.
template <const char* kBuiltin, int kArguments, bool kTest>
ACTION(A_Forward) {
  ScriptValue answer = MakeUndefinedValue();
  if (kArguments == 0) CallBuiltinNamed(kBuiltin, answer, self, self, {});
  else if (kArguments == 1) CallBuiltinNamed(kBuiltin, answer, self, self, {args[0]});
  else CallBuiltinNamed(kBuiltin, answer, self, self, {args[0], args[1]});
  if (kTest) AnswerTruth(result, ValueIsNumber(answer) && KVGR(&answer, 0) != 0);
  FreeValue(answer);
}

constexpr char kCdPlay[] = "cd_play", kCdStop[] = "cd_stop", kCdPause[] = "cd_pause", kCdResume[] = "cd_resume",
               kCdPresent[] = "cd_present", kCdPlaying[] = "cd_playing", kRoomGoto[] = "room_goto",
               kRoomRestart[] = "room_restart", kRoomGotoNext[] = "room_goto_next",
               kRoomGotoPrevious[] = "room_goto_previous", kGameRestart[] = "game_restart",
               kGameSave[] = "game_save", kGameLoad[] = "game_load", kScreenSave[] = "screen_save";

ACTION(A_EndGame) {
  EndGameDirect(0, nullptr);
}

// --- Resources ----------------------------------------------------------------------

// Whether the resource and the file exist, with their reports.
bool ReplaceableOrReport(CInstance* self, const char* exists, int32_t index, ScriptValue& file) {
  if (CallBuiltinForReal(exists, self, {Real(index)}) == 0) {
    ReportRuntimeError("Trying to replace non-existing resource.", false);
    return false;
  }
  if (CallBuiltinForReal("file_exists", self, {file}) == 0) {
    ReportRuntimeError("File does not exist.", false);
    return false;
  }
  return true;
}

// The runtime keeps no transparency or smoothing choice of a loaded sprite
// or background, so a replacement loads with neither, keeping the origin.
ACTION(A_ReplaceSprite) {
  const int32_t sprite = KVGI32(args, 0);
  if (!ReplaceableOrReport(self, "sprite_exists", sprite, args[1])) return;
  const double xorigin = CallBuiltinForReal("sprite_get_xoffset", self, {Real(sprite)});
  const double yorigin = CallBuiltinForReal("sprite_get_yoffset", self, {Real(sprite)});
  CallBuiltinNamed("sprite_replace", self,
                   {Real(sprite), args[1], Real(KVGI32(args, 2)), Real(0), Real(0), Real(xorigin), Real(yorigin)});
}

ACTION(A_ReplaceSound) {
  const int32_t sound = KVGI32(args, 0);
  if (!ReplaceableOrReport(self, "sound_exists", sound, args[1])) return;
  const double kind = CallBuiltinForReal("sound_get_kind", self, {Real(sound)});
  const double preload = CallBuiltinForReal("sound_get_preload", self, {Real(sound)});
  CallBuiltinNamed("sound_replace", self, {Real(sound), args[1], Real(kind), Real(preload)});
}

ACTION(A_ReplaceBackground) {
  const int32_t background = KVGI32(args, 0);
  if (!ReplaceableOrReport(self, "background_exists", background, args[1])) return;
  CallBuiltinNamed("background_replace", self, {Real(background), args[1], Real(0), Real(0)});
}

// --- Environment --------------------------------------------------------------------

ACTION(A_Message) {
  CallBuiltinNamed("show_message", self, {args[0]});
  CallBuiltinNamed("io_clear", self, {});
}

ACTION(A_ShowInfo) {
  CallBuiltinNamed("io_clear", self, {});
}

// This platform has no video layer: nothing plays and the hook succeeds.
ACTION(A_ShowVideo) {
  CallBuiltinNamed("io_clear", self, {});
}

ACTION(A_Webpage) {
  const char* address = KVGS(args, 0);
  if (address == nullptr || address[0] == '\0' || CallBuiltinForReal("url_open", self, {args[0]}) < 0) {
    ReportRuntimeError("Failed to open the webpage.", false);
  }
}

ACTION(A_SetCursor) {
  WriteVariable(nullptr, "cursor_sprite", KVGI32(args, 0));
  const bool shown = KVGI32(args, 1) > 0;
  constexpr double kCursorDefault = 0, kCursorNone = -1;
  CallBuiltinNamed("window_set_cursor", self, {Real(shown ? kCursorDefault : kCursorNone)});
}

ACTION(A_Fullscreen) {
  const int32_t mode = KVGI32(args, 0);
  const bool full = mode == 1 ? false : mode == 2 ? true : CallBuiltinForReal("window_get_fullscreen", self, {}) == 0;
  CallBuiltinNamed("window_set_fullscreen", self, {Real(full)});
}

ACTION(A_Sleep) {
  if (KVGB(args, 1)) CallBuiltinNamed("screen_redraw", self, {});
  SleepMicroseconds(int64_t(std::llround(KVGR(args, 0) * 1000.0)));
}

ACTION(A_Nothing) {}

constexpr BuiltinRow kActions[] = {
    {"action_draw_sprite", A_DrawSprite, 4},
    {"action_draw_background", A_DrawBackground, 4},
    {"action_draw_text", A_DrawText, 3},
    {"action_draw_text_transformed", A_DrawTextTransformed, 6},
    {"action_draw_variable", A_DrawVariable, 3},
    {"action_draw_rectangle", A_DrawRectangle, 5},
    {"action_draw_gradient_hor", A_DrawGradient<true>, 6},
    {"action_draw_gradient_vert", A_DrawGradient<false>, 6},
    {"action_draw_ellipse", A_DrawEllipse, 5},
    {"action_draw_ellipse_gradient", A_DrawEllipseGradient, 6},
    {"action_draw_line", A_DrawLine, 4},
    {"action_draw_arrow", A_DrawArrow, 5},
    {"action_color", A_Colour, 1},
    {"action_colour", A_Colour, 1},
    {"action_font", A_Font, 2},
    {"action_draw_score", A_DrawCounter<kScore>, 3},
    {"action_draw_life", A_DrawCounter<kLives>, 3},
    {"action_draw_life_images", A_DrawLifeImages, 3},
    {"action_draw_health", A_DrawHealth, 6},
    {"action_effect", A_Effect, 6},
    {"action_highscore_show", A_HighscoreShow, 11},
    {"action_highscore_clear", A_HighscoreClear, 0},
    {"action_partsyst_create", A_PartSystemCreate, 1},
    {"action_partsyst_destroy", A_PartSystemDestroy, 0},
    {"action_partsyst_clear", A_PartSystemClear, 0},
    {"action_parttype_create", A_PartTypeCreate, 6},
    {"action_parttype_create_old", A_PartTypeCreateOld, 6},
    {"action_parttype_color", A_PartTypeColour, 6},
    {"action_parttype_colour", A_PartTypeColour, 6},
    {"action_parttype_life", A_PartTypeLife, 3},
    {"action_parttype_speed", A_PartTypeSpeed, 6},
    {"action_parttype_gravity", A_PartTypeGravity, 3},
    {"action_parttype_secondary", A_PartTypeSecondary, 5},
    {"action_partemit_create", A_PartEmitterCreate, 6},
    {"action_partemit_destroy", A_PartEmitterDestroy, 1},
    {"action_partemit_burst", A_PartEmit<true>, 3},
    {"action_partemit_stream", A_PartEmit<false>, 3},
    {"action_sound", A_Sound, 2},
    {"action_end_sound", A_EndSound, 1},
    {"action_if_sound", A_IfSound, 1},
    {"action_cd_play", A_Forward<kCdPlay, 2, false>, 2},
    {"action_cd_stop", A_Forward<kCdStop, 0, false>, 0},
    {"action_cd_pause", A_Forward<kCdPause, 0, false>, 0},
    {"action_cd_resume", A_Forward<kCdResume, 0, false>, 0},
    {"action_cd_present", A_Forward<kCdPresent, 0, true>, 0},
    {"action_cd_playing", A_Forward<kCdPlaying, 0, true>, 0},
    {"action_another_room", A_Forward<kRoomGoto, 1, false>, 1},
    {"action_current_room", A_Forward<kRoomRestart, 0, false>, 0},
    {"action_next_room", A_Forward<kRoomGotoNext, 0, false>, 0},
    {"action_previous_room", A_Forward<kRoomGotoPrevious, 0, false>, 0},
    {"action_restart_game", A_Forward<kGameRestart, 0, false>, 0},
    {"action_end_game", A_EndGame, 0},
    {"action_save_game", A_Forward<kGameSave, 1, false>, 1},
    {"action_load_game", A_Forward<kGameLoad, 1, false>, 1},
    {"action_replace_sprite", A_ReplaceSprite, 3},
    {"action_replace_sound", A_ReplaceSound, 2},
    {"action_replace_background", A_ReplaceBackground, 2},
    {"action_message", A_Message, 1},
    {"action_show_info", A_ShowInfo, 0},
    {"action_show_video", A_ShowVideo, 3},
    {"action_webpage", A_Webpage, 1},
    {"action_snapshot", A_Forward<kScreenSave, 1, false>, 1},
    {"action_set_cursor", A_SetCursor, 2},
    {"action_fullscreen", A_Fullscreen, 1},
    {"action_sleep", A_Sleep, 2},
    {"action_path_old", A_Nothing, 3},
    {"action_draw_font", A_Nothing, 1},
    {"action_draw_font_old", A_Nothing, 6},
    {"action_fill_color", A_Nothing, 1},
    {"action_fill_colour", A_Nothing, 1},
    {"action_line_color", A_Nothing, 1},
    {"action_line_colour", A_Nothing, 1},
    {"action_highscore", A_Nothing, 0},
};

}  // namespace

void RegisterActionMediaFunctions() {
  particles = ActionParticles{};
  AddBuiltinRows(kActions);
}
