#include "runtime/ScriptObjects/RegExpObject.h"

#include <pcre.h>

#include <cstring>

#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Console.h"

namespace {

KVObjectBase* RegExpPrototype = nullptr;

// Bounds on the work of one match attempt, so that a pattern with
// catastrophic backtracking gives up instead of freezing the game.
constexpr unsigned long kMatchLimit = 1000000;
constexpr unsigned long kMatchRecursionLimit = 10000;

// The compiled pattern and its study data, owned by the object's hidden
// "[[Pattern]]" member and freed with it.
class CompiledPattern : public ValuePointee {
 public:
  CompiledPattern(pcre* code, pcre_extra* extra) : code_(code), extra_(extra) {
    if (extra_ == nullptr) {
      extra_ = static_cast<pcre_extra*>(pcre_malloc(sizeof(pcre_extra)));
      std::memset(extra_, 0, sizeof(pcre_extra));
      ownExtra_ = true;
    }
    extra_->flags |= PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
    extra_->match_limit = kMatchLimit;
    extra_->match_limit_recursion = kMatchRecursionLimit;
    pcre_fullinfo(code_, extra_, PCRE_INFO_CAPTURECOUNT, &captureCount_);
  }
  ~CompiledPattern() override {
    if (ownExtra_) pcre_free(extra_);
    else pcre_free_study(extra_);
    pcre_free(code_);
  }
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // PCRE's answer for one attempt at `start`; the vector is sized to hold
  // every group.
  int Exec(const std::string& subject, int start, RegExpMatch& match) const {
    match.offsets.assign(size_t(captureCount_ + 1) * 3, -1);
    match.pairs = pcre_exec(code_, extra_, subject.data(), int(subject.size()), start, 0, match.offsets.data(),
                            int(match.offsets.size()));
    return match.pairs;
  }
  int CaptureCount() const { return captureCount_; }

 private:
  pcre* code_;
  pcre_extra* extra_;
  bool ownExtra_ = false;
  int captureCount_ = 0;
};

const CompiledPattern* PatternOf(KVObjectBase* regexp) {
  if (regexp == nullptr) return nullptr;
  const ScriptValue* member = regexp->FindMemberByName("[[Pattern]]");
  if (member == nullptr || member->Kind() != KIND_PTR) return nullptr;
  return static_cast<const CompiledPattern*>(static_cast<ValuePointee*>(member->pointer));
}

const char* MatchErrorText(int code) {
  switch (code) {
    case PCRE_ERROR_NULL: return "PCRE_ERROR_NULL error\n";
    case PCRE_ERROR_BADOPTION: return "PCRE_ERROR_BADOPTION error\n";
    case PCRE_ERROR_BADMAGIC: return "PCRE_ERROR_BADMAGIC error\n";
    case PCRE_ERROR_UNKNOWN_NODE: return "PCRE_ERROR_UNKNOWN_NODE error\n";
    case PCRE_ERROR_NOMEMORY: return "PCRE_ERROR_NOMEMORY error\n";
    default: return "unkown error\n";
  }
}

// An engine error (the match limit, for one) is printed once per run and
// counts as no match: retrying the same attempt could never end.
void ReportMatchErrorOnce(int code) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  OutputConsole->Output("%s", MatchErrorText(code));
}

std::string MemberText(KVObjectBase* object, const char* name) {
  ScriptValue value = MakeUndefinedValue();
  GetPropertyValueCopy(object, value, name);
  ScriptValue text;
  std::string answer;
  if (F_JS_ToString(text, value) == STATUS_NORMAL) {
    answer = GetValueString(text) ? GetValueString(text) : "";
    FreeValue(text);
  }
  FreeValue(value);
  return answer;
}

void SetLastIndex(KVObjectBase* regexp, int index, bool throwFlag) {
  PutProperty(regexp, MakeRealValue(double(index)), "lastIndex", throwFlag);
}

// Argument i as a text (undefined gives ""); false after an exception or a
// TypeError with `message`.
bool TextOrEmpty(const ScriptValue& value, const char* message, std::string& text) {
  if (value.Kind() == KIND_UNDEFINED) {
    text.clear();
    return true;
  }
  ScriptValue converted;
  const int status = F_JS_ToString(converted, value);
  if (status == STATUS_FAILED) JS_ThrowTypeError(message);
  if (status != STATUS_NORMAL) return false;
  text = GetValueString(converted) ? GetValueString(converted) : "";
  FreeValue(converted);
  return true;
}

std::string FlagsText(KVObjectBase* regexp) {
  std::string flags;
  if (MemberTruth(regexp, "global")) flags += 'g';
  if (MemberTruth(regexp, "ignoreCase")) flags += 'i';
  if (MemberTruth(regexp, "multiline")) flags += 'm';
  return flags;
}

// What exec and test search: the RegExp receiver, the subject text and
// where to start (lastIndex for a global pattern, else 0). False after
// throwing for a receiver that is no RegExp or a subject with no text.
bool ReadSearchCall(CInstance* self, int32_t argc, ScriptValue* args, KVObjectBase*& regexp, std::string& subject,
                    int& start) {
  regexp = SelfObject(self);
  if (!SelfHasClass(self, "RegExp")) {
    JS_ThrowTypeError("NoMessage");
    return false;
  }
  if (!TextOrEmpty(ArgumentOrUndefined(argc, args, 0), "Could not convert pattern argument to a string in new RegExp",
                   subject)) {
    return false;
  }
  ScriptValue lastIndex = MakeUndefinedValue();
  GetPropertyValueCopy(regexp, lastIndex, "lastIndex");
  start = MemberTruth(regexp, "global") && ValueIsNumber(lastIndex) ? KVGI32(&lastIndex, 0) : 0;
  FreeValue(lastIndex);
  return true;
}

void RegExpExec(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* regexp = nullptr;
  std::string subject;
  int start = 0;
  if (!ReadSearchCall(self, argc, args, regexp, subject, start)) return;
  RegExpMatch match;
  if (!RegExpExecRaw(regexp, subject, start, match)) {
    FreeValue(result);
    result = MakeUndefinedValue();
    result.kind = KIND_NULL;
    return;
  }
  NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* array = result.object;
  array->AddReal("index", match.Start(), PROP_ALL);
  array->AddString("input", subject.c_str(), PROP_ALL);
  const int groups = PatternOf(regexp)->CaptureCount() + 1;
  KVObjectBase* store = ElementStoreOf(array);
  for (int j = 0; j < groups; ++j) {
    ScriptValue element = MakeUndefinedValue();
    if (j < match.pairs) SetValueString(element, match.Group(subject, j).c_str());
    ElementStorePut(store, j, element);
    store->slots[j].flags = PROP_ALL;
    FreeValue(element);
  }
}

void RegExpTest(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* regexp = nullptr;
  std::string subject;
  int start = 0;
  if (!ReadSearchCall(self, argc, args, regexp, subject, start)) return;
  RegExpMatch match;
  AssignValueBool(result, RegExpFind(regexp, subject, start, match));
}

void RegExpToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (!SelfHasClass(self, "RegExp")) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  KVObjectBase* regexp = SelfObject(self);
  const std::string text = "/" + MemberText(regexp, "source") + "/" + FlagsText(regexp);
  AssignValueString(result, text.c_str());
}

}  // namespace

bool MemberTruth(KVObjectBase* object, const char* name) {
  ScriptValue value = MakeUndefinedValue();
  GetPropertyValueCopy(object, value, name);
  const bool truth = JS_ToBoolean(value);
  FreeValue(value);
  return truth;
}

std::string RegExpMatch::Group(const std::string& subject, int group) const {
  const int begin = offsets[size_t(group) * 2];
  const int end = offsets[size_t(group) * 2 + 1];
  if (begin < 0 || end < begin || size_t(end) > subject.size()) return std::string();
  return subject.substr(size_t(begin), size_t(end - begin));
}

bool IsRegExpObject(const ScriptValue& value) {
  return value.Kind() == KIND_OBJECT && value.object != nullptr && value.object->className != nullptr &&
         std::strcmp(value.object->className, "RegExp") == 0;
}

bool RegExpFind(KVObjectBase* regexp, const std::string& subject, int start, RegExpMatch& match) {
  const CompiledPattern* pattern = PatternOf(regexp);
  if (pattern == nullptr || start < 0 || size_t(start) > subject.size()) return false;
  // One PCRE call searches every later start position itself.
  const int answer = pattern->Exec(subject, start, match);
  if (answer >= 0) {
    if (answer == 0) match.pairs = 0;  // more groups than the vector: reported with no texts
    return true;
  }
  if (answer != PCRE_ERROR_NOMATCH) ReportMatchErrorOnce(answer);
  return false;
}

bool RegExpExecRaw(KVObjectBase* regexp, const std::string& subject, int start, RegExpMatch& match) {
  if (RegExpFind(regexp, subject, start, match)) {
    SetLastIndex(regexp, match.End(), true);
    return true;
  }
  SetLastIndex(regexp, 0, false);
  return false;
}

void RegExpConstruct(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue value;
  KVObjectBase* regexp = NewObjectOfClass(value, "RegExp", RegExpPrototype);
  FreeValue(result);
  result = value;
  const ScriptValue pattern = ArgumentOrUndefined(argc, args, 0);
  const ScriptValue flagsArgument = ArgumentOrUndefined(argc, args, 1);
  std::string source;
  std::string flags;
  if (IsRegExpObject(pattern)) {
    if (flagsArgument.Kind() != KIND_UNDEFINED) {
      JS_ThrowTypeError("flags is not undefined at RegExp construction");
      return;
    }
    source = MemberText(pattern.object, "source");
    flags = FlagsText(pattern.object);
  } else if (!TextOrEmpty(pattern, "Could not convert pattern argument to a string in new RegExp", source) ||
             !TextOrEmpty(flagsArgument, "Could not convert flags argument to a string in new RegExp", flags)) {
    return;
  }
  bool global = false, ignoreCase = false, multiline = false, malformed = false;
  for (char c : flags) {
    bool* flag = c == 'g' ? &global : c == 'i' ? &ignoreCase : c == 'm' ? &multiline : nullptr;
    if (flag == nullptr || *flag) malformed = true;
    else *flag = true;
  }
  if (malformed) JS_ThrowSyntaxError("malformed flags in RegExp");
  int options = PCRE_JAVASCRIPT_COMPAT;
  if (ignoreCase) options |= PCRE_CASELESS;
  if (multiline) options |= PCRE_MULTILINE;
  const char* error = nullptr;
  int errorOffset = 0;
  pcre* code = pcre_compile(source.c_str(), options, &error, &errorOffset, nullptr);
  if (code == nullptr) {
    JS_ThrowSyntaxError(error != nullptr ? error : "bad pattern");
    return;
  }
  const char* studyError = nullptr;
  pcre_extra* extra = pcre_study(code, 0, &studyError);
  regexp->AddValue("[[Pattern]]", MakeOwnedPointerValue(new CompiledPattern(code, extra)), VALUE_FLAG_OWNS_POINTEE);
  regexp->AddString("source", source.c_str(), 0);
  regexp->AddBool("global", global, 0);
  regexp->AddBool("ignoreCase", ignoreCase, 0);
  regexp->AddBool("multiline", multiline, 0);
  regexp->AddReal("lastIndex", 0, PROP_WRITABLE);
}

void InitRegExpObject() {
  RegExpPrototype = NewStandardObject("RegExp", ObjectPrototype);
  const NativeMethodEntry methods[] = {{"toString", RegExpToString, 0}, {"exec", RegExpExec, 1}, {"test", RegExpTest, 1}};
  AddNativeMethods(RegExpPrototype, methods, PROP_CONFIGURABLE | PROP_WRITABLE);
  NewConstructor("RegExp", RegExpConstruct, ConstructVia<RegExpConstruct>, 2, RegExpPrototype);
}
