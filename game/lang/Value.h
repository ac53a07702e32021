// Values of game code: `Value`, a local that owns its ScriptValue, and the
// places a value lives in (variables, array elements, built-in variables,
// variables of other instances), with the script's operators over all of
// them. Numbers take the inline paths of the runtime's value operators, so an
// expression costs what the spelled-out calls cost.
//
//   Value speed = self[v::speed_base] * 2;
//   self[v::score] += points;
//   self[v::grid][i][j] = "free";
//   if (self[v::hp] <= 0 && !self[v::dead]) ...
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Base/ValueOperators.h"
#include "runtime/Support/Error.h"

namespace game {

class Operand;
class ElementRef;
class TargetRef;
class Value;
struct Slot;
struct BuiltinVar;

// Where in a variable's array a place is: the whole value, element i of row
// 0 (arr[i]), or row i, column j (arr[i][j]).
struct ArrayPosition {
  int32_t index = ARRAY_INDEX_NONE;
  int32_t depth = 0;  // the indices given so far
  // One index more; a third is the script error it is.
  ArrayPosition Next(const Operand& next) const;
};

// The behaviour every place of a value shares: assignment, the compound
// assignments, truth and element access. `Derived` provides
//   const ScriptValue& Get(ScriptValue& scratch) const  the value (may use scratch)
//   void Set(const ScriptValue& value) const            stores a copy
template <typename Derived>
class Place {
 public:
  const Derived& operator=(const Operand& value) const;
  // A place assigned from another place copies the value, never the place.
  const Derived& operator=(const Place& value) const;
  const Derived& operator+=(const Operand& value) const;
  const Derived& operator-=(const Operand& value) const;
  const Derived& operator*=(const Operand& value) const;
  const Derived& operator/=(const Operand& value) const;
  const Derived& operator%=(const Operand& value) const;
  const Derived& operator++() const;
  const Derived& operator--() const;
  // x++ and x-- as statements (they answer nothing: write ++x where the
  // value is used).
  void operator++(int) const { ++*this; }
  void operator--(int) const { --*this; }

  explicit operator bool() const;
  double Real() const;
  int32_t Int() const;

 protected:
  Place() = default;
  Place(const Place&) = default;
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
  // Reads, applies `op` to the value and the operand, writes back.
  template <typename Op>
  const Derived& Update(const Operand& value, Op op) const;
};

// A script variable or argument slot, written in place.
class Ref : public Place<Ref> {
 public:
  explicit Ref(ScriptValue* slot) : slot_(slot) {}
  Ref(const Ref&) = default;
  using Place<Ref>::operator=;
  const Ref& operator=(const Ref& value) const { return Place::operator=(value); }
  // The value is copied in (a number is a plain copy, nothing to move); the
  // compound assignments work in place. Each operand reaches the slot as
  // directly as its kind allows (detail::Argument).
  template <typename T>
  const Ref& operator=(const T& value) const;

  const ScriptValue& Get(ScriptValue&) const { return *slot_; }
  void Set(const ScriptValue& value) const { CopyValue(*slot_, value); }

  template <typename T>
  const Ref& operator+=(const T& value) const;
  template <typename T>
  const Ref& operator-=(const T& value) const;
  template <typename T>
  const Ref& operator*=(const T& value) const;
  template <typename T>
  const Ref& operator/=(const T& value) const;
  const Ref& operator++() const {
    AddAssignReal(*slot_, 1.0);
    return *this;
  }
  const Ref& operator--() const {
    AddAssignReal(*slot_, -1.0);
    return *this;
  }
  void operator++(int) const { ++*this; }
  void operator--(int) const { --*this; }

  // arr[i]; arr[i][j] through the element's own [].
  ElementRef operator[](const Operand& index) const;
  // The variables of the instance whose id the slot holds (Instance.h).
  TargetRef operator[](Slot slot) const;
  TargetRef operator[](BuiltinVar variable) const;
  ScriptValue& Raw() const { return *slot_; }

 private:
  ScriptValue* slot_;
};

// An element of the array in a place: arr[i] (row 0) or arr[i][j]. Reading a
// missing element is the runtime's array error; writing makes the array its
// holder's own copy first (copy on write) and grows it.
class ElementRef : public Place<ElementRef> {
 public:
  ElementRef(ScriptValue* array, ArrayPosition position) : array_(array), position_(position) {}
  ElementRef(const ElementRef&) = default;
  using Place<ElementRef>::operator=;
  const ElementRef& operator=(const ElementRef& value) const { return Place::operator=(value); }

  const ScriptValue& Get(ScriptValue& scratch) const {
    const ScriptValue* element = ExistingElement(false);
    return element != nullptr ? *element : GetSlow(scratch);
  }
  void Set(const ScriptValue& value) const {
    if (ScriptValue* element = ExistingElement(true)) {
      CopyValue(*element, value);
    } else {
      SetSlow(value);
    }
  }
  // arr[i][j]: row i, column j.
  ElementRef operator[](const Operand& column) const;

 private:
  // The element when it exists and may be read (or written in place: the
  // array is this holder's own); else null, for the runtime's full paths
  // (errors, copy on write, growth).
  ScriptValue* ExistingElement(bool forWrite) const {
    if (array_->Kind() != KIND_ARRAY || array_->array == nullptr) return nullptr;
    SharedArray& array = *array_->array;
    if (forWrite ? array.owner != array_ && array.refcount.load(std::memory_order_relaxed) != 1
                 : array.owner == nullptr) {
      return nullptr;
    }
    const int32_t row = ArrayIndexRow(position_.index);
    const int32_t column = ArrayIndexColumn(position_.index);
    if (uint32_t(row) >= uint32_t(array.rowCount)) return nullptr;
    ArrayRow& line = array.rows[row];
    if (uint32_t(column) < uint32_t(line.length)) return &line.elements[column];
    // Appending inside the room the row has (the common way an array is
    // filled): the new element starts as the real 0, as every grown one does.
    if (forWrite && column == line.length && column < line.capacity) {
      line.elements[column] = MakeRealValue(0.0);
      line.length = column + 1;
      return &line.elements[column];
    }
    return nullptr;
  }
  const ScriptValue& GetSlow(ScriptValue& scratch) const;
  void SetSlow(const ScriptValue& value) const;

  ScriptValue* array_;
  ArrayPosition position_;
};

// A local value of game code: undefined at first, released when it goes out
// of scope. Copies share strings and arrays as the script does (an array is
// copied when one of its holders writes to it).
class Value {
 public:
  Value() : value_(MakeUndefinedValue()) {}
  Value(double real) : value_(MakeRealValue(real)) {}
  Value(int real) : value_(MakeRealValue(real)) {}
  Value(bool truth) : value_(MakeBoolValue(truth)) {}
  Value(const char* text) : value_(MakeUndefinedValue()) { AssignValueString(value_, text); }
  Value(const Value& other) { CopyConstructValue(&value_, other.value_); }
  Value(Value&& other) noexcept : value_(other.value_) { other.value_ = MakeUndefinedValue(); }
  template <typename Derived>
  Value(const Place<Derived>& place);
  Value(const ScriptValue& raw) { CopyConstructValue(&value_, raw); }
  ~Value() { FreeValue(value_); }

  Value& operator=(const Value& other) {
    CopyValue(value_, other.value_);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      FreeValue(value_);
      value_ = other.value_;
      other.value_ = MakeUndefinedValue();
    }
    return *this;
  }
  // Any other operand is copied in (a number, a text, a place's value).
  template <typename T>
    requires(!std::is_same_v<T, Value>)
  Value& operator=(const T& other);
  template <typename T>
  Value& operator+=(const T& other);
  template <typename T>
  Value& operator-=(const T& other);
  template <typename T>
  Value& operator*=(const T& other);
  template <typename T>
  Value& operator/=(const T& other);
  Value& operator%=(const Operand& other);
  Value& operator++() {
    AddAssignReal(value_, 1.0);
    return *this;
  }
  Value& operator--() {
    AddAssignReal(value_, -1.0);
    return *this;
  }
  void operator++(int) { ++*this; }
  void operator--(int) { --*this; }

  ElementRef operator[](const Operand& index);
  // The variables of the instance whose id the value holds (Instance.h).
  TargetRef operator[](Slot slot) const;
  TargetRef operator[](BuiltinVar variable) const;

  explicit operator bool() const { return ValueToBool(value_); }
  double Real() const { return ValueToReal(value_); }
  int32_t Int() const { return ValueToInt32(value_); }
  ValueKind Kind() const { return value_.Kind(); }

  ScriptValue& Raw() { return value_; }
  const ScriptValue& Raw() const { return value_; }
  // Hands the value over to storage that takes ownership; this one becomes
  // undefined.
  ScriptValue Release() {
    const ScriptValue value = value_;
    value_ = MakeUndefinedValue();
    return value;
  }

 private:
  ScriptValue value_;
};

// An argument of an operator or a call: a look at a value held elsewhere, or
// a temporary it owns (a constant, or the value read from a place that has
// to be read through the runtime). Made only where it is passed.
class Operand {
 public:
  Operand(const Value& value) : pointer_(&value.Raw()) {}
  Operand(double real) : owned_(MakeRealValue(real)), pointer_(&owned_) {}
  Operand(int real) : owned_(MakeRealValue(real)), pointer_(&owned_) {}
  Operand(int64_t number) : owned_(MakeInt64Value(number)), pointer_(&owned_) {}
  Operand(bool truth) : owned_(MakeBoolValue(truth)), pointer_(&owned_) {}
  Operand(const char* text) : owned_(MakeUndefinedValue()), pointer_(&owned_), release_(true) {
    AssignValueString(owned_, text);
  }
  Operand(const ScriptValue& raw) : pointer_(&raw) {}
  Operand(const Ref& place) : pointer_(&place.Raw()) {}
  template <typename Derived>
  Operand(const Place<Derived>& place) : owned_(MakeUndefinedValue()), release_(true) {
    pointer_ = &static_cast<const Derived&>(place).Get(owned_);
  }
  // Objects and instances take part as their numbers (Instance.h).
  template <typename T, typename = decltype(std::declval<const T&>().Number())>
  Operand(const T& numbered) : owned_(MakeRealValue(numbered.Number())), pointer_(&owned_) {}
  // Only a text constant and a value read through the runtime hold anything
  // to release; the test folds away for the others.
  ~Operand() {
    if (release_) FreeValue(owned_);
  }
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;

  const ScriptValue& Get() const { return *pointer_; }
  operator const ScriptValue&() const { return *pointer_; }
  // The pointer a built-in or script call passes (callees only borrow).
  ScriptValue* Pointer() const { return const_cast<ScriptValue*>(pointer_); }

 private:
  ScriptValue owned_;
  const ScriptValue* pointer_;
  bool release_ = false;
};

namespace detail {

// How one argument of a call reaches the callee: a pointer to a value held
// elsewhere (a local, a variable), or a value of its own (a constant, or
// what a place read through the runtime gave). Each kind keeps only what it
// needs, so a call costs what the spelled-out call costs.
template <typename T, typename = void>
struct Argument {
  explicit Argument(const T& argument) : operand(argument) {}
  ScriptValue* Pointer() const { return operand.Pointer(); }
  Operand operand;
};
template <>
struct Argument<Ref> {
  explicit Argument(const Ref& argument) : pointer(&argument.Raw()) {}
  ScriptValue* Pointer() const { return pointer; }
  ScriptValue* pointer;
};
template <>
struct Argument<Value> {
  explicit Argument(const Value& argument) : pointer(const_cast<ScriptValue*>(&argument.Raw())) {}
  ScriptValue* Pointer() const { return pointer; }
  ScriptValue* pointer;
};
template <>
struct Argument<ScriptValue> {
  explicit Argument(const ScriptValue& argument) : pointer(const_cast<ScriptValue*>(&argument)) {}
  ScriptValue* Pointer() const { return pointer; }
  ScriptValue* pointer;
};
template <typename T>
struct Argument<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  explicit Argument(T argument) : value(Make(argument)) {}
  static ScriptValue Make(T argument) {
    if constexpr (std::is_same_v<T, bool>) return MakeBoolValue(argument);
    if constexpr (std::is_integral_v<T> && sizeof(T) == 8) return MakeInt64Value(int64_t(argument));
    return MakeRealValue(double(argument));
  }
  ScriptValue* Pointer() const { return const_cast<ScriptValue*>(&value); }
  ScriptValue value;
};

// The argument kind of a parameter type (a text constant is a const char*).
template <typename T>
using ArgumentOf = Argument<std::conditional_t<std::is_array_v<T>, const std::remove_extent_t<T>*, T>>;

}  // namespace detail

// What takes part in the script's operators: game values and places (a
// script's argument[i] is a plain ScriptValue), objects and instances, and
// numbers and texts beside them.
template <typename T>
concept GameOperand = std::is_same_v<T, Value> || std::is_same_v<T, ScriptValue> || std::is_base_of_v<Place<T>, T> ||
                      requires(const T& operand) { operand.Number(); };
template <typename T>
concept OperandLike = std::is_constructible_v<Operand, const T&>;
template <typename L, typename R>
concept ScriptOperands = OperandLike<L> && OperandLike<R> && (GameOperand<L> || GameOperand<R>);

// ---------------------------------------------------------------------------
// Operators. The result of an arithmetic operator is a new Value; strings
// join with +; comparisons use the runtime's epsilon; && || ! use the
// script's truth (above 0.5) through explicit operator bool.

namespace detail {
// Each operand reaches the runtime's operator as directly as its kind
// allows: a variable by its slot, a constant as a value on the stack.
template <void (*Operation)(ScriptValue*, const ScriptValue&, const ScriptValue&), typename L, typename R>
inline Value Binary(const L& left, const R& right) {
  const ArgumentOf<L> a(left);
  const ArgumentOf<R> b(right);
  Value result;
  Operation(&result.Raw(), *a.Pointer(), *b.Pointer());
  return result;
}
template <typename L, typename R>
inline int Compare(const L& left, const R& right, bool ordering) {
  const ArgumentOf<L> a(left);
  const ArgumentOf<R> b(right);
  return CompareValues(*a.Pointer(), *b.Pointer(), ComparisonEpsilon, ordering);
}
}  // namespace detail

template <typename L, typename R>
  requires ScriptOperands<L, R>
inline Value operator+(const L& left, const R& right) {
  return detail::Binary<AddValues>(left, right);
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline Value operator-(const L& left, const R& right) {
  return detail::Binary<SubValues>(left, right);
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline Value operator*(const L& left, const R& right) {
  return detail::Binary<MulValues>(left, right);
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline Value operator/(const L& left, const R& right) {
  return detail::Binary<DivValues>(left, right);
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline Value operator%(const L& left, const R& right) {
  return detail::Binary<ModValues>(left, right);
}
template <typename T>
  requires GameOperand<T>
inline Value operator-(const T& operand) {
  const detail::ArgumentOf<T> held(operand);
  const ScriptValue& value = *held.Pointer();
  if (value.Kind() == KIND_REAL) return Value(-value.real);
  return detail::Binary<MulValues>(-1.0, value);
}

// Integer division and the bit operators work on the 64-bit integer values.
inline Value div(const Operand& left, const Operand& right) {
  const int64_t divisor = ValueToInt64(right);
  if (divisor == 0) {
    ReportScriptError("DoDiv :: Divide by zero");
    return Value(0);
  }
  return Value(double(ValueToInt64(left) / divisor));
}
inline Value operator&(const Operand& left, const Operand& right) {
  return Value(double(ValueToInt64(left) & ValueToInt64(right)));
}
inline Value operator|(const Operand& left, const Operand& right) {
  return Value(double(ValueToInt64(left) | ValueToInt64(right)));
}
inline Value operator^(const Operand& left, const Operand& right) {
  return Value(double(ValueToInt64(left) ^ ValueToInt64(right)));
}
inline Value operator<<(const Operand& left, const Operand& right) {
  return Value(double(ValueToInt64(left) << (ValueToInt64(right) & 63)));
}
inline Value operator>>(const Operand& left, const Operand& right) {
  return Value(double(ValueToInt64(left) >> (ValueToInt64(right) & 63)));
}
inline Value operator~(const Operand& operand) { return Value(double(~ValueToInt64(operand))); }

template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator==(const L& left, const R& right) {
  return detail::Compare(left, right, false) == 0;
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator!=(const L& left, const R& right) {
  return detail::Compare(left, right, false) != 0;
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator<(const L& left, const R& right) {
  return detail::Compare(left, right, true) < 0;
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator<=(const L& left, const R& right) {
  return detail::Compare(left, right, true) <= 0;
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator>(const L& left, const R& right) {
  return detail::Compare(left, right, true) > 0;
}
template <typename L, typename R>
  requires ScriptOperands<L, R>
inline bool operator>=(const L& left, const R& right) {
  return detail::Compare(left, right, true) >= 0;
}

// ---------------------------------------------------------------------------
// Place

template <typename Derived>
template <typename Op>
const Derived& Place<Derived>::Update(const Operand& value, Op op) const {
  ScriptValue scratch = MakeUndefinedValue();
  Value current(Self().Get(scratch));
  FreeValue(scratch);
  op(current.Raw(), value.Get());
  Self().Set(current.Raw());
  return Self();
}

template <typename Derived>
const Derived& Place<Derived>::operator=(const Operand& value) const {
  Self().Set(value);
  return Self();
}
template <typename Derived>
const Derived& Place<Derived>::operator=(const Place& value) const {
  const Operand read(value);
  Self().Set(read);
  return Self();
}
template <typename Derived>
const Derived& Place<Derived>::operator+=(const Operand& value) const {
  return Update(value, AddAssignValue);
}
template <typename Derived>
const Derived& Place<Derived>::operator-=(const Operand& value) const {
  return Update(value, SubAssignValue);
}
template <typename Derived>
const Derived& Place<Derived>::operator*=(const Operand& value) const {
  return Update(value, MulAssignValue);
}
template <typename Derived>
const Derived& Place<Derived>::operator/=(const Operand& value) const {
  return Update(value, DivAssignValue);
}
template <typename Derived>
const Derived& Place<Derived>::operator%=(const Operand& value) const {
  return Update(value, ModAssignValue);
}
template <typename Derived>
const Derived& Place<Derived>::operator++() const {
  return *this += 1.0;
}
template <typename Derived>
const Derived& Place<Derived>::operator--() const {
  return *this -= 1.0;
}
template <typename Derived>
Place<Derived>::operator bool() const {
  const Operand read(*this);
  return ValueToBool(read);
}
template <typename Derived>
double Place<Derived>::Real() const {
  const Operand read(*this);
  return ValueToReal(read);
}
template <typename Derived>
int32_t Place<Derived>::Int() const {
  const Operand read(*this);
  return ValueToInt32(read);
}

// ---------------------------------------------------------------------------
// Ref: the slot is written in place.

template <typename T>
const Ref& Ref::operator=(const T& value) const {
  const detail::ArgumentOf<T> held(value);
  CopyValue(*slot_, *held.Pointer());
  return *this;
}
template <typename T>
const Ref& Ref::operator+=(const T& value) const {
  const detail::ArgumentOf<T> held(value);
  AddAssignValue(*slot_, *held.Pointer());
  return *this;
}
template <typename T>
const Ref& Ref::operator-=(const T& value) const {
  const detail::ArgumentOf<T> held(value);
  SubAssignValue(*slot_, *held.Pointer());
  return *this;
}
template <typename T>
const Ref& Ref::operator*=(const T& value) const {
  const detail::ArgumentOf<T> held(value);
  MulAssignValue(*slot_, *held.Pointer());
  return *this;
}
template <typename T>
const Ref& Ref::operator/=(const T& value) const {
  const detail::ArgumentOf<T> held(value);
  DivAssignValue(*slot_, *held.Pointer());
  return *this;
}
inline ArrayPosition ArrayPosition::Next(const Operand& next) const {
  const int32_t position = ValueToInt32(next);
  if (depth == 0) return {position, 1};
  if (depth > 1) ReportScriptError("An array element has two indices at most");
  return {MakeArrayIndex(index, position), 2};
}

inline ElementRef Ref::operator[](const Operand& index) const { return ElementRef(slot_, ArrayPosition().Next(index)); }

// ---------------------------------------------------------------------------
// ElementRef

inline ElementRef ElementRef::operator[](const Operand& column) const {
  return ElementRef(array_, position_.Next(column));
}

// ---------------------------------------------------------------------------
// Value

template <typename Derived>
Value::Value(const Place<Derived>& place) {
  const Operand read(place);
  CopyConstructValue(&value_, read);
}
template <typename T>
  requires(!std::is_same_v<T, Value>)
Value& Value::operator=(const T& other) {
  const detail::ArgumentOf<T> held(other);
  CopyValue(value_, *held.Pointer());
  return *this;
}
template <typename T>
Value& Value::operator+=(const T& other) {
  const detail::ArgumentOf<T> held(other);
  AddAssignValue(value_, *held.Pointer());
  return *this;
}
template <typename T>
Value& Value::operator-=(const T& other) {
  const detail::ArgumentOf<T> held(other);
  SubAssignValue(value_, *held.Pointer());
  return *this;
}
template <typename T>
Value& Value::operator*=(const T& other) {
  const detail::ArgumentOf<T> held(other);
  MulAssignValue(value_, *held.Pointer());
  return *this;
}
template <typename T>
Value& Value::operator/=(const T& other) {
  const detail::ArgumentOf<T> held(other);
  DivAssignValue(value_, *held.Pointer());
  return *this;
}
inline Value& Value::operator%=(const Operand& other) {
  ModAssignValue(value_, other);
  return *this;
}
inline ElementRef Value::operator[](const Operand& index) { return ElementRef(&value_, ArrayPosition().Next(index)); }

}  // namespace game
