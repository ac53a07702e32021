// Variables of instances as game code names them: self[v::frames],
// global[v::score], other[v::x], ob_player[v::hp] (the object's instances),
// self[v::target][v::hp] (the instance whose id a variable holds).
//
// v::<name> is generated from the names the game's code uses: a Slot for the
// game's own variables, a BuiltinVar for the built-in variables it reaches
// through the link table (x, sprite_index, room ...).
#pragma once

#include <cstdint>

#include "game/lang/Value.h"
#include "runtime/Object/Instance.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Variable/VariableAccess.h"


namespace game {

// A game variable: its slot, shared by instances and the global object.
struct Slot {
  int32_t index;
};
// A built-in variable the game links to: its place in the variable links.
struct BuiltinVar {
  int32_t link;
};

// The object's slot.
inline ScriptValue* SlotOf(KVObjectBase* object, Slot slot) { return object->SlotAt(slot.index); }

// The variable id of a built-in variable link, as the loader wrote it.
int32_t BuiltinVariableId(BuiltinVar variable);

// A built-in variable of one instance (or one of its elements: alarm[0]),
// through the runtime's accessors.
class BuiltinRef : public Place<BuiltinRef> {
 public:
  BuiltinRef(CInstance* instance, BuiltinVar variable, ArrayPosition position = {})
      : instance_(instance), variable_(variable), position_(position) {}
  BuiltinRef(const BuiltinRef&) = default;
  using Place<BuiltinRef>::operator=;
  const BuiltinRef& operator=(const BuiltinRef& value) const { return Place::operator=(value); }

  const ScriptValue& Get(ScriptValue& scratch) const;
  void Set(const ScriptValue& value) const;
  BuiltinRef operator[](const Operand& index) const {
    return BuiltinRef(instance_, variable_, position_.Next(index));
  }

 private:
  CInstance* instance_;
  BuiltinVar variable_;
  ArrayPosition position_;
};

// A variable of the instances a target selects (an object, an instance id,
// all): a read takes the first live instance and gives 0 when there is none;
// a write goes to every one of them, as the runtime's target access does.
class TargetRef : public Place<TargetRef> {
 public:
  TargetRef(int32_t target, int32_t id, bool builtin, ArrayPosition position = {})
      : target_(target), id_(id), builtin_(builtin), position_(position) {}
  TargetRef(const TargetRef&) = default;
  using Place<TargetRef>::operator=;
  const TargetRef& operator=(const TargetRef& value) const { return Place::operator=(value); }

  const ScriptValue& Get(ScriptValue& scratch) const;
  void Set(const ScriptValue& value) const;
  // An element of the array the variable holds: ob_boss[v::parts][2].
  TargetRef operator[](const Operand& index) const {
    return TargetRef(target_, id_, builtin_, position_.Next(index));
  }

 private:
  int32_t target_;
  int32_t id_;  // the slot of a game variable, the variable id of a built-in
  bool builtin_;
  ArrayPosition position_;
};

// Whatever names instances by a number (objects, instance ids, the special
// targets) reaches their variables the same way.
template <typename Derived>
struct Targeting {
  TargetRef operator[](Slot slot) const { return TargetRef(Target(), slot.index, false); }
  TargetRef operator[](BuiltinVar variable) const { return TargetRef(Target(), BuiltinVariableId(variable), true); }

 private:
  int32_t Target() const { return static_cast<const Derived&>(*this).Number(); }
};

// self and other of game code, and the instances `with` visits.
class Instance {
 public:
  Instance(CInstance* instance) : instance_(instance) {}

  Ref operator[](Slot slot) const { return Ref(SlotOf(instance_, slot)); }
  BuiltinRef operator[](BuiltinVar variable) const { return BuiltinRef(instance_, variable); }

  CInstance* Get() const { return instance_; }
  CInstance** Address() { return &instance_; }
  operator CInstance*() const { return instance_; }
  // The instance's id, as a script reads `id`.
  int32_t Number() const;

 private:
  CInstance* instance_;
};

// global[v::name]: the global object's slots.
struct Global {
  Ref operator[](Slot slot) const { return Ref(SlotOf(GlobalScope, slot)); }
};
inline constexpr Global global{};

// An object of the object list, by its number (ob_player).
struct Object : Targeting<Object> {
  constexpr explicit Object(int32_t index) : number(index) {}
  constexpr int32_t Number() const { return number; }
  int32_t number;
};

// The special targets of the script.
struct SpecialTarget : Targeting<SpecialTarget> {
  constexpr int32_t Number() const { return number; }
  int32_t number;
};
inline constexpr SpecialTarget all{{}, TARGET_ALL};
inline constexpr SpecialTarget noone{{}, TARGET_NOONE};

// A place holding an instance id reaches that instance's variables:
// self[v::target][v::hp].
struct HeldTarget : Targeting<HeldTarget> {
  int32_t Number() const { return number; }
  int32_t number;
};
// The instance (or object) whose number a value holds.
inline HeldTarget Of(const Operand& target) { return HeldTarget{{}, ValueToInt32(target)}; }

inline TargetRef Ref::operator[](Slot slot) const { return Of(*this)[slot]; }
inline TargetRef Ref::operator[](BuiltinVar variable) const { return Of(*this)[variable]; }
inline TargetRef Value::operator[](Slot slot) const { return Of(*this)[slot]; }
inline TargetRef Value::operator[](BuiltinVar variable) const { return Of(*this)[variable]; }

}  // namespace game
