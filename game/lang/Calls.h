// Calls of game code: built-ins and linked scripts by their own names through
// the link table (string(x), point_distance(x1, y1, x2, y2)), the game's
// scripts by their own names (sc_add_score(10)), and the direct runtime
// entries for the frequent ones (show_debug_message, event_inherited,
// event_user, instance_create ...). Every call runs for the self and other
// of the current frame, and answers a Value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/GameVariables.h"
#include "game/lang/Frame.h"
#include "game/lang/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/Function/Function_Maths.h"
#include "runtime/Function/Function_Random.h"
#include "runtime/Run/GameCodeLink.h"

namespace game {

// Calls what the link names: a built-in, a script (by index) or an
// extension function. A link that nothing carries is the fatal script error
// "Unable to find function <name>".
void CallLinkedFunction(CInstance* self, CInstance* other, ScriptValue& result, GameFunctionLink link,
                        int32_t argc, ScriptValue** args);

namespace detail {

// Runs `call(argc, pointers)` with pointers to the arguments' values; the
// arguments live until the call has returned.
template <typename Call, typename... Arguments>
inline void WithArgumentPointers(Call call, const Arguments&... arguments) {
  if constexpr (sizeof...(Arguments) == 0) {
    call(0, nullptr);
  } else {
    [&call](const ArgumentOf<Arguments>&... held) {
      ScriptValue* pointers[] = {held.Pointer()...};
      call(int32_t(sizeof...(Arguments)), pointers);
    }(ArgumentOf<Arguments>(arguments)...);
  }
}

}  // namespace detail

template <typename... Arguments>
inline Value CallLinked(GameFunctionLink link, const Arguments&... arguments) {
  Value result;
  const RunningInstances frame = Running();
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) {
        // Built-ins, the common case, go straight to the call routine.
        const int32_t index = GameFunctionLinks[link].index;
        if (index >= 0 && index < SCRIPT_FUNCTION_BASE) {
          CallBuiltin(frame.self, frame.other, result.Raw(), argc, index, pointers);
        } else {
          CallLinkedFunction(frame.self, frame.other, result.Raw(), link, argc, pointers);
        }
      },
      arguments...);
  return result;
}

template <typename... Arguments>
inline Value CallScript(ScriptFunction script, const Arguments&... arguments) {
  Value result;
  const RunningInstances frame = Running();
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) { script(frame.self, frame.other, result.Raw(), argc, pointers); },
      arguments...);
  return result;
}

// Calls a built-in's handler itself, without the link table: the direct
// form compiled code uses for the frequent maths built-ins.
template <typename... Arguments>
inline Value CallDirect(BuiltinFunction handler, const Arguments&... arguments) {
  Value result;
  const RunningInstances frame = Running();
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) {
        ScriptValue values[sizeof...(Arguments) > 0 ? sizeof...(Arguments) : 1];
        for (int32_t i = 0; i < argc; ++i) values[i] = *pointers[i];  // borrowed, not owned
        handler(result.Raw(), frame.self, frame.other, argc, values);
      },
      arguments...);
  return result;
}

// The arguments of a script as it reads them: argument[i], argument.count().
class Arguments {
 public:
  Arguments(int32_t count, ScriptValue** values) : count_(count), values_(values) {}
  // Reading past the arguments passed is the script error "referencing
  // argument index out of range".
  const ScriptValue& operator[](int32_t index) const {
    return uint32_t(index) < uint32_t(count_) ? *values_[index] : Missing(index);
  }
  int32_t count() const { return count_; }

 private:
  static const ScriptValue& Missing(int32_t index);
  int32_t count_;
  ScriptValue** values_;
};

// ---------------------------------------------------------------------------
// Direct entries: the frequent built-ins, called without the link table.

void show_debug_message(const Operand& value);
// The running event as the parent object defines it, on self and other.
void event_inherited();
// User event n (other event 10 + n) of self's object.
void event_user(const Operand& n);
// A new instance of the object at (x, y) at the object's default depth,
// after its pre-create and create events; its id, or -1 (with the
// runtime's error line) for an object that does not exist.
Value instance_create(const Operand& x, const Operand& y, const Operand& object);
bool instance_exists(const Operand& target);
Value instance_number(const Operand& target);
// Destroys self (with its destroy event).
void instance_destroy();
// Destroys the target's instances, with their destroy events or without.
void instance_destroy(const Operand& target, const Operand& performDestroyEvent);
// The font of later text drawing.
void draw_set_font(const Operand& font);
// Image `image` of the sprite at (x, y) for self, plain or scaled, rotated,
// blended and faded: the runtime's sprite drawing itself.
void DrawSpriteDirect(const Operand& sprite, const Operand& image, const Operand& x, const Operand& y);
void DrawSpriteExtDirect(const Operand& sprite, const Operand& image, const Operand& x, const Operand& y,
                         const Operand& xscale, const Operand& yscale, const Operand& angle, const Operand& colour,
                         const Operand& alpha);

// True when the game data file carries shader `index`: start-up code that
// looks up a shader's handles skips a shader the data does not have yet
// rather than stop on the error.
bool ShaderInData(const Operand& index);

// The colour of whole red, green and blue parts (each truncated), with no
// clamping: what the game stores is r + g * 256 + b * 65536.
Value make_colour_rgb(const Operand& red, const Operand& green, const Operand& blue);

Value abs(const Operand& x);
Value sign(const Operand& x);
Value cos(const Operand& radians);
Value lengthdir_x(const Operand& length, const Operand& direction);

#define GAME_DIRECT_BUILTIN(name, handler)                 \
  template <typename... Arguments>                         \
  inline Value name(const Arguments&... arguments) {       \
    return CallDirect(handler, arguments...);              \
  }
GAME_DIRECT_BUILTIN(min, F_Min)
GAME_DIRECT_BUILTIN(max, F_Max)
GAME_DIRECT_BUILTIN(random, F_Random)
GAME_DIRECT_BUILTIN(irandom_range, F_IRandomRange)
GAME_DIRECT_BUILTIN(choose, F_Choose)
GAME_DIRECT_BUILTIN(point_direction, F_PointDirection)
GAME_DIRECT_BUILTIN(degtorad, F_DegToRad)
#undef GAME_DIRECT_BUILTIN

// The direct forms of built-ins that compiled code calls without a link and
// whose handlers the runtime keeps to itself: found by name on first use.
int32_t DirectBuiltinIndex(const char* name);
#define GAME_NAMED_BUILTIN(name)                                                  \
  template <typename... Arguments>                                                \
  inline Value name(const Arguments&... arguments) {                              \
    static const int32_t index = DirectBuiltinIndex(#name);                       \
    Value result;                                                                 \
    const RunningInstances frame = Running();                                     \
    detail::WithArgumentPointers(                                                 \
        [&](int32_t argc, ScriptValue** pointers) {                               \
          CallBuiltin(frame.self, frame.other, result.Raw(), argc, index, pointers); \
        },                                                                        \
        arguments...);                                                            \
    return result;                                                                \
  }
GAME_NAMED_BUILTIN(vertex_begin)
GAME_NAMED_BUILTIN(vertex_end)
GAME_NAMED_BUILTIN(vertex_position)
GAME_NAMED_BUILTIN(vertex_position_3d)
GAME_NAMED_BUILTIN(vertex_normal)
GAME_NAMED_BUILTIN(vertex_colour)
GAME_NAMED_BUILTIN(vertex_texcoord)
GAME_NAMED_BUILTIN(ini_open)
GAME_NAMED_BUILTIN(ini_read_real)
GAME_NAMED_BUILTIN(ini_write_real)
GAME_NAMED_BUILTIN(keyboard_check)
GAME_NAMED_BUILTIN(window_set_caption)
GAME_NAMED_BUILTIN(random_range)
GAME_NAMED_BUILTIN(ds_grid_create)
GAME_NAMED_BUILTIN(draw_self)
GAME_NAMED_BUILTIN(draw_sprite_ext)
GAME_NAMED_BUILTIN(shader_set)
GAME_NAMED_BUILTIN(shader_reset)
GAME_NAMED_BUILTIN(shader_set_uniform_f)
GAME_NAMED_BUILTIN(colour_get_red)
GAME_NAMED_BUILTIN(colour_get_green)
GAME_NAMED_BUILTIN(colour_get_blue)
GAME_NAMED_BUILTIN(irandom)
GAME_NAMED_BUILTIN(draw_set_alpha)
GAME_NAMED_BUILTIN(draw_set_halign)
GAME_NAMED_BUILTIN(draw_set_valign)
GAME_NAMED_BUILTIN(instance_activate_object)
GAME_NAMED_BUILTIN(draw_rectangle)
GAME_NAMED_BUILTIN(ds_map_add)
GAME_NAMED_BUILTIN(surface_set_target)
GAME_NAMED_BUILTIN(surface_reset_target)
// The grid accessor's cell read and write.
GAME_NAMED_BUILTIN(ds_grid_get)
GAME_NAMED_BUILTIN(ds_grid_set)
#undef GAME_NAMED_BUILTIN
Value lengthdir_y(const Operand& length, const Operand& direction);

}  // namespace game
