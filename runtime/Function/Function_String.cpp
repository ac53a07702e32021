#include "runtime/Function/Function_String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <locale>
#include <stdexcept>

#include "runtime/Base/Utf8.h"
#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

char* AllocText(size_t length) {
  char* text = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
  text[length] = '\0';
  return text;
}

// Makes the result a new string holding the block's text and frees the block.
void ReturnText(ScriptValue& result, char* text) {
  AssignValueString(result, text);
  MEM_FREE(text);
}

// 1-based script position to a 0-based character index, positions below 1
// counting as 1.
int FirstCharIndex(int position) { return std::max(position, 1) - 1; }

// Keeps only the bytes that `keep` accepts.
template <typename Filter>
void ReturnFiltered(ScriptValue& result, const char* text, Filter keep) {
  char* filtered = AllocText(strlen(text));
  char* out = filtered;
  for (const char* p = text; *p; ++p) {
    if (keep(static_cast<unsigned char>(*p))) *out++ = *p;
  }
  *out = '\0';
  ReturnText(result, filtered);
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// ----- case mapping ---------------------------------------------------------

// The case tables of the user's locale, looked up through a locale object of
// our own: the process-wide C locale is never switched, because another
// thread printing a number meanwhile would pick up the user's decimal mark.
// A plain "C" user locale maps only ASCII, so the UTF-8 tables stand in.
std::locale MakeCaseLocale() {
  try {
    std::locale user("");
    if (user.name() != "C" && user.name() != "POSIX") return user;
  } catch (const std::runtime_error&) {
  }
  try {
    return std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

const std::ctype<wchar_t>& CaseTables() {
  static const std::locale locale = MakeCaseLocale();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

enum class CaseTarget { Lower, Upper };

uint32_t MapCase(uint32_t codePoint, CaseTarget target) {
  const std::ctype<wchar_t>& tables = CaseTables();
  const wchar_t c = static_cast<wchar_t>(codePoint);
  if (target == CaseTarget::Lower) {
    return tables.is(std::ctype_base::upper, c) ? static_cast<uint32_t>(tables.tolower(c)) : codePoint;
  }
  return tables.is(std::ctype_base::lower, c) ? static_cast<uint32_t>(tables.toupper(c)) : codePoint;
}

// Characters whose case does not change keep their own bytes, so that bytes
// which are not well-formed UTF-8 pass through untouched.
void ReturnCaseMapped(ScriptValue& result, const char* text, CaseTarget target) {
  size_t size = 0;
  for (const char* p = text; *p;) {
    const char* start = p;
    const uint32_t c = ReadUtf8Char(&p);
    const uint32_t mapped = MapCase(c, target);
    size += mapped == c ? size_t(p - start) : size_t(Utf8EncodedSize(mapped));
  }
  char* out = AllocText(size);
  char* cursor = out;
  for (const char* p = text; *p;) {
    const char* start = p;
    const uint32_t c = ReadUtf8Char(&p);
    const uint32_t mapped = MapCase(c, target);
    if (mapped == c) {
      memcpy(cursor, start, size_t(p - start));
      cursor += p - start;
    } else {
      EncodeUtf8Char(&cursor, mapped);
    }
  }
  *cursor = '\0';
  ReturnText(result, out);
}

}  // namespace

// ----- handlers -------------------------------------------------------------

void F_String(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnText(result, ValueToAllocatedText(args[0]));
}

// The width counts the digits before the point, the point and the decimals.
// The text is measured before it is printed, so no number (1e300 prints 301
// digits) can outgrow the block.
void F_StringFormat(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (args[0].Kind() == KIND_STRING) {
    AssignValueString(result, GetValueString(args[0]));
    return;
  }
  const double x = KVGR(args, 0);
  const int total = std::clamp(KVGI32(args, 1), 0, STRING_FORMAT_MAX_FIELD);
  const int decimals = std::clamp(KVGI32(args, 2), 0, STRING_FORMAT_MAX_FIELD);
  const int width = total + decimals + (decimals > 0 ? 1 : 0);
  const int length = snprintf(nullptr, 0, "%*.*f", width, decimals, x);
  char* text = AllocText(size_t(std::max(length, 0)));
  snprintf(text, size_t(std::max(length, 0)) + 1, "%*.*f", width, decimals, x);
  ReturnText(result, text);
}

void F_Chr(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t code = KVGI32(args, 0);
  char bytes[5];
  char* end = bytes;
  if (code < 128) {
    *end++ = static_cast<char>(code & 0x7F);
  } else {
    EncodeUtf8Char(&end, static_cast<uint32_t>(code));
  }
  *end = '\0';
  AssignValueString(result, bytes);
}

void F_AnsiChar(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char bytes[2] = {static_cast<char>(KVGI32(args, 0) & 0xFF), '\0'};
  AssignValueString(result, bytes);
}

void F_Ord(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  AssignValueReal(result, ReadUtf8Char(&text));
}

void F_StringLength(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, Utf8Length(KVGS(args, 0)));
}

void F_StringPos(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* pattern = KVGS(args, 0);
  const char* text = KVGS(args, 1);
  AssignValueReal(result, Utf8IndexOf(pattern, text) + 1);
}

void F_StringCopy(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const int start = FirstCharIndex(KVGI32(args, 1));
  const int count = std::max(KVGI32(args, 2), 0);
  char* copy = nullptr;
  Utf8Substring(&copy, text, start, count);
  ReturnText(result, copy);
}

void F_StringCharAt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  char* character = nullptr;
  Utf8Substring(&character, text, FirstCharIndex(KVGI32(args, 1)), 1);
  ReturnText(result, character);
}

void F_StringOrdAt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const char* at = Utf8Advance(text, FirstCharIndex(KVGI32(args, 1)));
  AssignValueReal(result, *at ? double(ReadUtf8Char(&at)) : -1.0);
}

void F_StringByteLength(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, double(strlen(KVGS(args, 0))));
}

// Positions outside the text are pulled to its first or last byte; the empty
// text has no byte to pull to and answers 0.
void F_StringByteAt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const int64_t length = int64_t(strlen(text));
  const int64_t position = std::clamp<int64_t>(KVGI32(args, 1), 1, std::max<int64_t>(length, 1));
  AssignValueReal(result, length == 0 ? 0.0 : double(static_cast<unsigned char>(text[position - 1])));
}

void F_StringSetByteAt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const int32_t position = KVGI32(args, 1);
  const int32_t byte = KVGI32(args, 2);
  const size_t length = strlen(text);
  char* copy = AllocText(length);
  memcpy(copy, text, length);
  if (position < 1 || size_t(position) > length) {
    ReportRuntimeError("string_set_byte_at : index beyond end of string", false);
  } else {
    copy[position - 1] = static_cast<char>(byte & 0xFF);
  }
  ReturnText(result, copy);
}

void F_StringDelete(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const int32_t position = KVGI32(args, 1);
  const int32_t count = KVGI32(args, 2);
  const size_t length = strlen(text);
  char* copy = AllocText(length);
  memcpy(copy, text, length);
  Utf8DeleteChars(copy, position, count);
  ReturnText(result, copy);
}

void F_StringInsert(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* insert = KVGS(args, 0);
  const char* text = KVGS(args, 1);
  const int64_t index = int64_t(KVGI32(args, 2)) - 1;
  const int at = int(std::clamp<int64_t>(index, 0, Utf8Length(text)));
  const size_t head = size_t(Utf8Advance(text, at) - text);
  const size_t insertLength = strlen(insert);
  const size_t textLength = strlen(text);
  char* joined = AllocText(textLength + insertLength);
  memcpy(joined, text, head);
  memcpy(joined + head, insert, insertLength);
  memcpy(joined + head + insertLength, text + head, textLength - head);
  ReturnText(result, joined);
}

void F_StringLower(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnCaseMapped(result, KVGS(args, 0), CaseTarget::Lower);
}

void F_StringUpper(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnCaseMapped(result, KVGS(args, 0), CaseTarget::Upper);
}

void F_StringRepeat(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  const int32_t count = KVGI32(args, 1);
  const size_t length = strlen(text);
  if (count <= 0 || length == 0) {
    AssignValueString(result, "");
    return;
  }
  if (int64_t(length) * count > STRING_REPEAT_MAX_BYTES) {
    ReportRuntimeError("string_repeat : result too long", false);
    AssignValueString(result, "");
    return;
  }
  char* repeated = AllocText(length * size_t(count));
  for (int32_t i = 0; i < count; ++i) memcpy(repeated + length * size_t(i), text, length);
  ReturnText(result, repeated);
}

void F_StringLetters(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnFiltered(result, KVGS(args, 0), IsAsciiLetter);
}

void F_StringDigits(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnFiltered(result, KVGS(args, 0), IsAsciiDigit);
}

void F_StringLettersDigits(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReturnFiltered(result, KVGS(args, 0), [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
}

static void ReplaceBuiltin(ScriptValue& result, ScriptValue* args, bool all) {
  const char* text = KVGS(args, 0);
  const char* find = KVGS(args, 1);
  const char* replacement = KVGS(args, 2);
  char* replaced = nullptr;
  ReplaceText(&replaced, text, find, replacement, all);
  ReturnText(result, replaced);
}

void F_StringReplace(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReplaceBuiltin(result, args, false);
}

void F_StringReplaceAll(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  ReplaceBuiltin(result, args, true);
}

void F_StringCount(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* pattern = KVGS(args, 0);
  const char* text = KVGS(args, 1);
  AssignValueReal(result, Utf8CountOccurrences(pattern, text));
}

// "#" is the old line break of script texts; "\#" keeps a literal "#" (and
// its backslash).
void F_StringHashToNewline(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* own = GetValueString(args[0]);
  char* converted = (args[0].Kind() == KIND_STRING) ? nullptr : ValueToAllocatedText(args[0]);
  const char* text = converted ? converted : (own ? own : "");
  size_t breaks = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '#' && (p == text || p[-1] != '\\')) ++breaks;
  }
  char* out = AllocText(strlen(text) + breaks);
  char* cursor = out;
  for (const char* p = text; *p; ++p) {
    if (*p == '#' && (p == text || p[-1] != '\\')) {
      *cursor++ = '\r';
      *cursor++ = '\n';
    } else {
      *cursor++ = *p;
    }
  }
  *cursor = '\0';
  if (converted) MEM_FREE(converted);
  ReturnText(result, out);
}

// ----- registration ---------------------------------------------------------

void RegisterStringFunctions() {
  AddBuiltinFunction("string_format", F_StringFormat, 3, 0);
  AddBuiltinFunction("chr", F_Chr, 1, 0);
  AddBuiltinFunction("ansi_char", F_AnsiChar, 1, 0);
  AddBuiltinFunction("ord", F_Ord, 1, 0);
  AddBuiltinFunction("string_length", F_StringLength, 1, 0);
  AddBuiltinFunction("string_pos", F_StringPos, 2, 0);
  AddBuiltinFunction("string_copy", F_StringCopy, 3, 0);
  AddBuiltinFunction("string_char_at", F_StringCharAt, 2, 0);
  AddBuiltinFunction("string_ord_at", F_StringOrdAt, 2, 0);
  AddBuiltinFunction("string_byte_length", F_StringByteLength, 1, 0);
  AddBuiltinFunction("string_byte_at", F_StringByteAt, 2, 0);
  AddBuiltinFunction("string_set_byte_at", F_StringSetByteAt, 3, 0);
  AddBuiltinFunction("string_delete", F_StringDelete, 3, 0);
  AddBuiltinFunction("string_insert", F_StringInsert, 3, 0);
  AddBuiltinFunction("string_lower", F_StringLower, 1, 0);
  AddBuiltinFunction("string_upper", F_StringUpper, 1, 0);
  AddBuiltinFunction("string_repeat", F_StringRepeat, 2, 0);
  AddBuiltinFunction("string_letters", F_StringLetters, 1, 0);
  AddBuiltinFunction("string_digits", F_StringDigits, 1, 0);
  AddBuiltinFunction("string_lettersdigits", F_StringLettersDigits, 1, 0);
  AddBuiltinFunction("string_replace", F_StringReplace, 3, 0);
  AddBuiltinFunction("string_replace_all", F_StringReplaceAll, 3, 0);
  AddBuiltinFunction("string_count", F_StringCount, 2, 0);
  AddBuiltinFunction("string_hash_to_newline", F_StringHashToNewline, 1, 0);
}
