// The String constructor, string objects and the simple String.prototype
// methods. Positions count UTF-16 code units; texts stay UTF-8.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <string>
#include <vector>

#include "runtime/Base/Utf8.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/ObjectRuntimeText.h"
#include "runtime/ScriptObjects/RegExpObject.h"
#include "runtime/ScriptObjects/StandardObjects.h"

KVObjectBase* StringPrototype = nullptr;

namespace {

constexpr uint32_t kMethodFlags = PROP_CONFIGURABLE | PROP_WRITABLE;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendCodePoint(std::string& text, uint32_t codePoint) {
  char bytes[4];
  char* cursor = bytes;
  EncodeUtf8Char(&cursor, codePoint);
  text.append(bytes, size_t(cursor - bytes));
}

// UTF-16 units to UTF-8; surrogate pairs inside the units form one code
// point, a unit 0 ends the text (texts are zero-terminated).
std::string UnitsToUtf8(const uint16_t* units, int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t unit = units[i];
    if (unit == 0) break;
    if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    AppendCodePoint(text, unit);
  }
  return text;
}

// The UTF-16 unit at `index` of a UTF-8 text, 0 outside it.
uint32_t Utf8CodeUnitAt(const char* text, int64_t index) {
  if (index < 0) return 0;
  for (int64_t at = 0;;) {
    const uint32_t cp = ReadUtf8Char(&text);
    if (cp == 0) return 0;
    if (cp <= 0xFFFF) {
      if (at == index) return cp;
      ++at;
      continue;
    }
    if (at == index) return 0xD800 + ((cp - 0x10000) >> 10);
    if (at + 1 == index) return 0xDC00 + ((cp - 0x10000) & 0x3FF);
    at += 2;
  }
}

std::string UnitText(uint32_t unit) {
  const uint16_t one = uint16_t(unit);
  return UnitsToUtf8(&one, 1);
}

// The text of self as an object value; false (after raising) when none.
bool SelfText(CInstance* self, std::string& text) {
  ScriptValue converted;
  const int status = F_JS_ToString(converted, MakeObjectValue(SelfObject(self)));
  if (status == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
  if (status != STATUS_NORMAL) return false;
  text = GetValueString(converted) ? GetValueString(converted) : "";
  FreeValue(converted);
  return true;
}

// Argument i as a text; false after an exception or a TypeError.
bool ArgumentText(int32_t argc, ScriptValue* args, int32_t i, std::string& text) {
  ScriptValue converted;
  const int status = F_JS_ToString(converted, ArgumentOrUndefined(argc, args, i));
  if (status == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
  if (status != STATUS_NORMAL) return false;
  text = GetValueString(converted) ? GetValueString(converted) : "";
  FreeValue(converted);
  return true;
}

int32_t Position(const ScriptValue& value) {
  const double whole = F_JS_ToInteger(value);
  if (whole >= 2147483647.0) return INT32_MAX;
  if (whole <= -2147483648.0) return INT32_MIN;
  return int32_t(whole);
}

void AssignText(ScriptValue& result, const std::string& text) { AssignValueString(result, text.c_str()); }

void StringCall(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc == 0 || args[0].Kind() == KIND_UNSET) {
    AssignValueString(result, "");
    return;
  }
  ScriptValue text;
  const int status = F_JS_ToString(text, args[0]);
  if (status == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
  if (status != STATUS_NORMAL) return;
  FreeValue(result);
  result = text;
}

// The one-unit text of a code unit, made once and kept for the run, so that
// a property read can lend it as every read lends what it answers.
const ScriptValue& OneUnitText(uint16_t unit) {
  // Never freed: the texts stay reachable through this pointer to the end.
  static auto* texts = new std::vector<ScriptValue>(65536, MakeUnsetValue());
  ScriptValue& text = (*texts)[unit];
  if (text.Kind() == KIND_UNSET) {
    SetValueString(text, UnitText(unit).c_str());
    text.flags = 0;
  }
  return text;
}

void StringGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  DefaultGetOwnProperty(object, out, name);
  if (out.Kind() != KIND_UNSET && out.Kind() != KIND_UNDEFINED) return;
  InitValueUnset(out);
  ScriptValue nameValue;
  SetValueString(nameValue, name);
  nameValue.flags = 0;
  const int32_t k = Position(nameValue);
  FreeValue(nameValue);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", k < 0 ? -k : k);
  if (std::strcmp(digits, name) != 0) return;
  const ScriptValue* utf16 = object->FindMemberByName("[[PrimitiveValue_UTF16]]");
  const auto* units = utf16 != nullptr && utf16->Kind() == KIND_PTR ? static_cast<C_UTF16String*>(utf16->pointer) : nullptr;
  if (units != nullptr && k < units->length) {
    out = OneUnitText(units->units[k]);
    out.flags = PROP_ENUMERABLE;
    return;
  }
  out = MakeUndefinedValue();
}

void FromCharCode(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  uint32_t held = 0;
  for (int32_t i = 0; i < argc; ++i) {
    ScriptValue number = MakeRealValue(0.0);
    ConvertToNumber(number, args[i]);
    const double n = number.real;
    uint32_t unit = 0;
    if (!(std::isnan(n) || std::isinf(n) || n == 0.0) && std::fabs(n) < 9.2e18) unit = uint32_t(int64_t(n)) & 0xFFFF;
    if (held != 0) {
      const uint32_t high = held;
      held = 0;
      if (IsLowSurrogate(unit)) {
        AppendCodePoint(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        continue;
      }
    }
    if (IsHighSurrogate(unit) && i + 1 < argc) {
      held = unit;
      continue;
    }
    if (unit == 0) break;
    AppendCodePoint(text, unit);
  }
  AssignText(result, text);
}

void StringToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  const ScriptValue* primitive = PrimitiveValueOf(self, "String");
  if (primitive == nullptr) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  CopyValue(result, *primitive);
  result.flags = 0;
}

void StringCharAt(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  const uint32_t unit = Utf8CodeUnitAt(text.c_str(), Position(ArgumentOrUndefined(argc, args, 0)));
  AssignText(result, unit == 0 ? std::string() : UnitText(unit));
}

void StringCharCodeAt(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  AssignValueReal(result, double(Utf8CodeUnitAt(text.c_str(), Position(ArgumentOrUndefined(argc, args, 0)))));
}

void StringConcat(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  for (int32_t i = 0; i < argc; ++i) {
    std::string part;
    if (!ArgumentText(argc, args, i, part)) return;
    text += part;
  }
  AssignText(result, text);
}

void StringIndexOf(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  std::string search;
  if (!SelfText(self, text) || !ArgumentText(argc, args, 0, search)) return;
  const C_UTF16String haystack(text.c_str());
  const C_UTF16String needle(search.c_str());
  int32_t start = argc >= 2 ? Position(args[1]) : 0;
  start = std::clamp(start, 0, haystack.length);
  AssignValueReal(result, double(haystack.IndexOf(needle, start)));
}

void StringLastIndexOf(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  std::string search;
  if (!SelfText(self, text) || !ArgumentText(argc, args, 0, search)) return;
  const C_UTF16String haystack(text.c_str());
  const C_UTF16String needle(search.c_str());
  const int64_t position = argc >= 2 ? Position(args[1]) : haystack.length;
  int64_t found = -1;
  for (int64_t at = std::min<int64_t>(position, haystack.length - needle.length); at >= 0; --at) {
    if (needle.length == 0 ||
        std::memcmp(haystack.units + at, needle.units, size_t(needle.length) * sizeof(uint16_t)) == 0) {
      found = at;
      break;
    }
  }
  AssignValueReal(result, double(found));
}

void StringLocaleCompare(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  std::string other;
  if (!SelfText(self, text) || !ArgumentText(argc, args, 0, other)) return;
  const int order = std::strcmp(text.c_str(), other.c_str());
  AssignValueReal(result, order < 0 ? -1.0 : (order > 0 ? 1.0 : 0.0));
}

// Resolves a slice bound: negative from the end, capped at the length.
int32_t SliceBound(const ScriptValue& value, int32_t length) {
  const int64_t k = Position(value);
  if (k < 0) return int32_t(std::max<int64_t>(length + k, 0));
  return int32_t(std::min<int64_t>(k, length));
}

void StringSlice(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  const C_UTF16String units(text.c_str());
  const int32_t start = SliceBound(ArgumentOrUndefined(argc, args, 0), units.length);
  const ScriptValue endArgument = ArgumentOrUndefined(argc, args, 1);
  const int32_t end = endArgument.Kind() == KIND_UNDEFINED ? units.length : SliceBound(endArgument, units.length);
  AssignText(result, end > start ? UnitsToUtf8(units.units + start, end - start) : std::string());
}

void StringSubstring(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  const C_UTF16String units(text.c_str());
  auto bound = [&units](const ScriptValue& value) { return std::clamp(Position(value), 0, units.length); };
  const ScriptValue endArgument = ArgumentOrUndefined(argc, args, 1);
  const int32_t a = bound(ArgumentOrUndefined(argc, args, 0));
  const int32_t b = endArgument.Kind() == KIND_UNDEFINED ? units.length : bound(endArgument);
  const int32_t low = std::min(a, b);
  AssignText(result, UnitsToUtf8(units.units + low, std::max(a, b) - low));
}

// Case mapping by the Unicode tables of the C library's UTF-8 locale (one
// code point to one code point), independent of the process locale.
locale_t Utf8Locale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

void MapCase(ScriptValue& result, CInstance* self, bool upper) {
  std::string text;
  if (!SelfText(self, text)) return;
  std::string mapped;
  const char* cursor = text.c_str();
  const locale_t locale = Utf8Locale();
  for (uint32_t cp; (cp = ReadUtf8Char(&cursor)) != 0;) {
    if (locale != static_cast<locale_t>(0)) {
      cp = uint32_t(upper ? towupper_l(wint_t(cp), locale) : towlower_l(wint_t(cp), locale));
    } else if (cp < 0x80) {
      cp = uint32_t(upper ? std::toupper(int(cp)) : std::tolower(int(cp)));
    }
    AppendCodePoint(mapped, cp);
  }
  AssignText(result, mapped);
}

void StringToLowerCase(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  MapCase(result, self, false);
}

void StringToUpperCase(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  MapCase(result, self, true);
}

bool IsTrimSpace(uint32_t cp) {
  return cp == 9 || cp == 10 || cp == 12 || cp == 13 || cp == 32 || cp == 160 || cp == 0x2028 || cp == 0x2029;
}

void StringTrim(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  std::string text;
  if (!SelfText(self, text)) return;
  std::string kept;
  size_t keptEnd = 0;
  const char* cursor = text.c_str();
  for (uint32_t cp; (cp = ReadUtf8Char(&cursor)) != 0;) {
    if (kept.empty() && IsTrimSpace(cp)) continue;
    AppendCodePoint(kept, cp);
    if (!IsTrimSpace(cp)) keptEnd = kept.size();
  }
  kept.resize(keptEnd);
  AssignText(result, kept);
}

void UnimplementedFunction(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  JS_ThrowReferenceError("unimplemented function");
}

}  // namespace

void StringConstruct(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue text = MakeUndefinedValue();
  if (argc > 0) {
    const int status = F_JS_ToString(text, args[0]);
    if (status == STATUS_EXCEPTION) return;
    if (status == STATUS_FAILED) {
      JS_ThrowTypeError("Could not convert argument to a string in new String");
      return;
    }
  } else {
    SetValueString(text, "");
  }
  text.flags = 0;
  ScriptValue value;
  KVObjectBase* object = NewObjectOfClass(value, "String", StringPrototype);
  object->getOwnProperty = StringGetOwnProperty;
  object->AddValue("[[PrimitiveValue]]", text, 0);
  auto* units = new C_UTF16String(GetValueString(text));
  const int32_t length = units->length;
  object->AddValue("[[PrimitiveValue_UTF16]]", MakeOwnedPointerValue(units), VALUE_FLAG_OWNS_POINTEE);
  for (int32_t i = 0; i < length; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", i);
    object->AddValue(name, MakeUndefinedValue(), PROP_ALL);
  }
  object->AddInt("length", length, 0);
  FreeValue(text);
  FreeValue(result);
  result = value;
}

void InitStringObject() {
  StringPrototype = NewStandardObject("[[String]]", ObjectPrototype);
  StringPrototype->AddInt("length", 0, 0);
  StringPrototype->AddString("[[PrimitiveValue]]", "", 0);
  const NativeMethodEntry methods[] = {
      {"toString", StringToString, 0},       {"valueOf", StringToString, 0},
      {"charAt", StringCharAt, 1},           {"charCodeAt", StringCharCodeAt, 1},
      {"concat", StringConcat, 1},           {"indexOf", StringIndexOf, 1},
      {"lastIndexOf", StringLastIndexOf, 1}, {"localeCompare", StringLocaleCompare, 1},
      {"match", StringMatch, 1},             {"replace", StringReplace, 2},
      {"search", StringSearch, 1},
      {"slice", StringSlice, 2},             {"split", StringSplit, 2},
      {"substring", StringSubstring, 2},
      {"toLowerCase", StringToLowerCase, 0}, {"toLocaleLowerCase", UnimplementedFunction, 0},
      {"toUpperCase", StringToUpperCase, 0}, {"toLocaleUpperCase", UnimplementedFunction, 0},
      {"trim", StringTrim, 0},
  };
  AddNativeMethods(StringPrototype, methods, kMethodFlags);
  CScriptRef* constructor = NewConstructor("String", StringCall, ConstructVia<StringConstruct>, 1, StringPrototype);
  SetHiddenSlot(constructor, 0, MakeObjectValue(StringPrototype), 0);
  AddNativeMethod(constructor, "fromCharCode", FromCharCode, 1, 0);
}
