// String.prototype.match, replace, search and split. Positions are byte
// offsets into the UTF-8 text, as the regular expressions give them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/Utf8.h"
#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/RegExpObject.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

bool ValueText(const ScriptValue& value, std::string& text) {
  ScriptValue converted;
  const int status = F_JS_ToString(converted, value);
  if (status == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
  if (status != STATUS_NORMAL) return false;
  text = GetValueString(converted) ? GetValueString(converted) : "";
  FreeValue(converted);
  return true;
}

bool SelfText(CInstance* self, std::string& text) { return ValueText(MakeObjectValue(SelfObject(self)), text); }

// The regular expression of argument 0: a RegExp object as it is, anything
// else compiled into a new one (held in `made`). Null after an error.
KVObjectBase* PatternArgument(int32_t argc, ScriptValue* args, ScriptValue& made) {
  made = MakeUndefinedValue();
  const ScriptValue pattern = ArgumentOrUndefined(argc, args, 0);
  if (IsRegExpObject(pattern)) return pattern.object;
  ScriptValue argument = pattern;
  RegExpConstruct(made, nullptr, nullptr, 1, &argument);
  if (made.Kind() != KIND_OBJECT || ExceptionPending) return nullptr;
  return made.object;
}

void AppendElement(KVObjectBase* array, const std::string& text) {
  ScriptValue element;
  SetValueString(element, text.c_str());
  element.flags = 0;
  KVObjectBase* store = ElementStoreOf(array);
  ElementStorePut(store, store->slotCount, element);
  store->slots[store->slotCount - 1].flags = PROP_ALL;
  FreeValue(element);
}

// Expands a replacement template for one match.
void ExpandTemplate(const std::string& templ, const std::string& subject, const RegExpMatch& match, bool groups,
                    std::string& out) {
  for (size_t i = 0; i < templ.size(); ++i) {
    const char c = templ[i];
    if (c != '$' || i + 1 >= templ.size()) {
      out += c;
      continue;
    }
    const char next = templ[++i];
    if (next == '$') out += '$';
    else if (next == '&') out += match.Group(subject, 0);
    else if (next == '\'') out += subject.substr(size_t(match.End()));
    else if (next == '`') out += subject.substr(0, size_t(match.Start()));
    else if (groups && next >= '0' && next <= '9') {
      int group = next - '0';
      if (match.pairs >= 10 && i + 1 < templ.size() && templ[i + 1] >= '0' && templ[i + 1] <= '9') {
        group = group * 10 + (templ[++i] - '0');
      }
      if (group < match.pairs) out += match.Group(subject, group);
    } else {
      out += '$';
      out += next;
    }
  }
}

// The replacement of one match: the function's answer, or the template.
bool Replacement(const ScriptValue& replacer, const std::string& templ, const std::string& subject,
                 const RegExpMatch& match, bool groups, std::string& out) {
  if (!JS_IsCallable(replacer)) {
    ExpandTemplate(templ, subject, match, groups, out);
    return true;
  }
  std::vector<ScriptValue> callArgs;
  const int pairs = groups ? std::max(match.pairs, 1) : 1;
  for (int j = 0; j < pairs; ++j) {
    ScriptValue text;
    SetValueString(text, match.Group(subject, j).c_str());
    text.flags = 0;
    callArgs.push_back(text);
  }
  callArgs.push_back(MakeRealValue(match.Start()));
  ScriptValue whole;
  SetValueString(whole, subject.c_str());
  whole.flags = 0;
  callArgs.push_back(whole);
  ScriptValue answer = MakeUndefinedValue();
  const int status = CallMethodValue(GlobalScope, answer, replacer, int32_t(callArgs.size()), callArgs.data());
  for (ScriptValue& arg : callArgs) FreeValue(arg);
  std::string text;
  const bool ok = status == STATUS_NORMAL && ValueText(answer, text);
  FreeValue(answer);
  out += text;
  return ok;
}

void ReplaceRegExp(ScriptValue& result, const std::string& subject, KVObjectBase* regexp, const ScriptValue& replacer) {
  std::string templ;
  if (!JS_IsCallable(replacer) && !ValueText(replacer, templ)) return;
  std::vector<RegExpMatch> matches;
  RegExpMatch match;
  if (!MemberTruth(regexp, "global")) {
    if (RegExpExecRaw(regexp, subject, 0, match)) matches.push_back(match);
  } else {
    PutProperty(regexp, MakeRealValue(0), "lastIndex", false);
    // Every match is replaced: the results grow as they need, with no cap on
    // the number of matches.
    for (int start = 0, previous = 0; RegExpExecRaw(regexp, subject, start, match);) {
      matches.push_back(match);
      start = match.End() == previous ? match.End() + 1 : match.End();
      if (match.End() == match.Start()) start = match.End() + 1;
      previous = start;
    }
  }
  std::string out;
  size_t copied = 0;
  for (const RegExpMatch& m : matches) {
    out.append(subject, copied, size_t(m.Start()) - copied);
    if (!Replacement(replacer, templ, subject, m, true, out)) return;
    copied = size_t(m.End());
  }
  out.append(subject, copied, std::string::npos);
  AssignValueString(result, out.c_str());
}

// The first occurrence of `search` at a code-point boundary, or npos.
size_t FindAtCodePoints(const std::string& text, const std::string& search) {
  if (text.empty()) return std::string::npos;
  for (size_t at = 0; at < text.size(); at += size_t(std::max(1, Utf8CharSize(text.c_str() + at)))) {
    if (text.compare(at, search.size(), search) == 0) return at;
  }
  return std::string::npos;
}

// Where `separator` ends when it stands at `position`, or npos.
size_t SplitMatch(const std::string& text, size_t position, const std::string& separator) {
  if (text.compare(position, separator.size(), separator) == 0 && position + separator.size() <= text.size()) {
    return position + separator.size();
  }
  return std::string::npos;
}

void SplitByRegExp(KVObjectBase* array, KVObjectBase* regexp, const std::string& text, int64_t limit) {
  RegExpMatch match;
  if (text.empty()) {
    if (!RegExpFind(regexp, text, 0, match)) AppendElement(array, "");
    return;
  }
  auto full = [&] { return limit >= 0 && ArrayObjectLength(array) >= limit; };
  size_t piece = 0;
  for (size_t at = 0; at < text.size();) {
    if (!RegExpFind(regexp, text, int(at), match) || match.pairs <= 0) break;
    const size_t begin = size_t(match.Start());
    const size_t end = size_t(match.End());
    if (end == begin && begin >= text.size()) break;
    if (end == piece || (end == begin && begin == piece)) {
      at = begin + 1;  // an empty piece is not split off
      continue;
    }
    AppendElement(array, text.substr(piece, begin - piece));
    if (full()) return;
    for (int group = 1; group < match.pairs; ++group) {
      AppendElement(array, match.Group(text, group));
      if (full()) return;
    }
    piece = end;
    at = end > begin ? end : end + 1;
  }
  AppendElement(array, text.substr(piece));
}

}  // namespace

void StringMatch(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  ScriptValue made;
  KVObjectBase* regexp = PatternArgument(argc, args, made);
  if (regexp == nullptr) return;
  ScriptValue subject;
  SetValueString(subject, text.c_str());
  subject.flags = 0;
  ScriptValue exec = MakeUndefinedValue();
  GetPropertyValueCopy(regexp, exec, "exec");
  if (!MemberTruth(regexp, "global")) {
    CallMethodValue(regexp, result, exec, 1, &subject);
  } else {
    PutProperty(regexp, MakeRealValue(0), "lastIndex", false);
    ScriptValue array = MakeUndefinedValue();
    NewArrayObject(array, nullptr, nullptr, 0);
    for (int previous = 0;;) {
      ScriptValue found = MakeUndefinedValue();
      if (CallMethodValue(regexp, found, exec, 1, &subject) != STATUS_NORMAL || found.Kind() != KIND_OBJECT) {
        FreeValue(found);
        break;
      }
      ScriptValue lastIndex = MakeUndefinedValue();
      GetPropertyValueCopy(regexp, lastIndex, "lastIndex");
      int thisIndex = KVGI32(&lastIndex, 0);
      FreeValue(lastIndex);
      if (thisIndex == previous) PutProperty(regexp, MakeRealValue(++thisIndex), "lastIndex", false);
      const ScriptValue* whole = ArrayObjectElement(found.object, 0);
      AppendElement(array.object, whole != nullptr && GetValueString(*whole) ? GetValueString(*whole) : "");
      previous = thisIndex;
      if (size_t(thisIndex) > text.size()) break;
    }
    FreeValue(result);
    if (ArrayObjectLength(array.object) == 0) {
      result = MakeUndefinedValue();
      result.kind = KIND_NULL;
    } else {
      result = array;
    }
  }
  FreeValue(exec);
  FreeValue(subject);
}

void StringReplace(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  const ScriptValue replacer = ArgumentOrUndefined(argc, args, 1);
  if (IsRegExpObject(ArgumentOrUndefined(argc, args, 0))) {
    ReplaceRegExp(result, text, args[0].object, replacer);
    return;
  }
  std::string search;
  if (!ValueText(ArgumentOrUndefined(argc, args, 0), search)) return;
  const size_t at = FindAtCodePoints(text, search);
  if (at == std::string::npos) {
    AssignValueString(result, text.c_str());
    return;
  }
  RegExpMatch match;
  match.offsets = {int(at), int(at + search.size()), -1};
  match.pairs = 1;
  std::string templ;
  if (!JS_IsCallable(replacer) && !ValueText(replacer, templ)) return;
  std::string out = text.substr(0, at);
  if (!Replacement(replacer, templ, text, match, false, out)) return;
  out += text.substr(at + search.size());
  AssignValueString(result, out.c_str());
}

void StringSearch(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  ScriptValue made;
  KVObjectBase* regexp = PatternArgument(argc, args, made);
  if (regexp == nullptr) return;
  RegExpMatch match;
  AssignValueReal(result, RegExpFind(regexp, text, 0, match) ? double(match.Start()) : -1.0);
}

void StringSplit(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string text;
  if (!SelfText(self, text)) return;
  NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* array = result.object;
  int64_t limit = -1;
  if (argc >= 2 && args[1].Kind() != KIND_UNDEFINED) {
    ScriptValue bound = MakeRealValue(0);
    F_JS_ToUint32(bound, args[1]);
    limit = int64_t(bound.real);
  }
  const ScriptValue separator = ArgumentOrUndefined(argc, args, 0);
  if (separator.Kind() == KIND_UNDEFINED) {
    AppendElement(array, text);
    return;
  }
  if (IsRegExpObject(separator)) {
    if (limit != 0) SplitByRegExp(array, separator.object, text, limit);
    return;
  }
  std::string sep;
  if (!ValueText(separator, sep) || limit == 0) return;
  if (text.empty()) {
    if (SplitMatch(text, 0, sep) == std::string::npos) AppendElement(array, "");
    return;
  }
  size_t p = 0;
  for (size_t q = 0; q < text.size();) {
    const size_t z = SplitMatch(text, q, sep);
    if (z == std::string::npos || z == p) {
      ++q;
      continue;
    }
    AppendElement(array, text.substr(p, q - p));
    if (limit >= 0 && ArrayObjectLength(array) >= limit) return;
    p = q = z;
  }
  AppendElement(array, text.substr(p));
}
