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

// Built-ins the compiled game calls by their runtime entry rather than
// through the link table: found by name on first use.
struct DirectBuiltin {
  const char* name;
  int32_t index = -2;  // -2: not looked up yet
};
void CallDirectBuiltin(DirectBuiltin& builtin, ScriptValue& result, int32_t argc, ScriptValue** args);

template <typename... Arguments>
inline Value CallDirect(DirectBuiltin& builtin, const Arguments&... arguments) {
  Value result;
  detail::WithArgumentPointers(
      [&](int32_t argc, ScriptValue** pointers) { CallDirectBuiltin(builtin, result.Raw(), argc, pointers); },
      arguments...);
  return result;
}

#define GAME_DIRECT_BUILTIN(name)                    \
  template <typename... Arguments>                   \
  inline Value name(const Arguments&... arguments) { \
    static DirectBuiltin builtin{#name};             \
    return CallDirect(builtin, arguments...);        \
  }
GAME_DIRECT_BUILTIN(ini_open)
GAME_DIRECT_BUILTIN(ini_read_real)
GAME_DIRECT_BUILTIN(ini_write_real)
GAME_DIRECT_BUILTIN(keyboard_check)
GAME_DIRECT_BUILTIN(window_set_caption)
GAME_DIRECT_BUILTIN(random_range)
GAME_DIRECT_BUILTIN(ds_grid_create)
#undef GAME_DIRECT_BUILTIN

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
Value lengthdir_y(const Operand& length, const Operand& direction);

}  // namespace game
