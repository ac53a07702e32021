#include "runtime/Base/Utf8.h"

#include <cstring>

#include "runtime/Platform/MemoryManager.h"

namespace {

// Bytes a character takes by its lead byte alone.
int LeadByteSize(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xF8) == 0xF0) return 4;
  if (lead & 0x20) return 3;
  return 2;
}

// Payload bits of the lead byte for a character of `size` bytes.
uint32_t LeadPayload(unsigned char lead, int size) {
  switch (size) {
    case 4: return lead & 0x07u;
    case 3: return lead & 0x0Fu;
    case 2: return lead & 0x1Fu;
    default: return lead;
  }
}

char* AllocText(size_t length) { return static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false)); }

char* CopyBytes(const char* text, size_t length) {
  char* copy = AllocText(length);
  if (length) memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// A growable text in a memory-manager block, for results assembled piecewise.
class TextBuilder {
 public:
  void Append(const char* bytes, size_t count) {
    if (count == 0) return;
    Reserve(count);
    memcpy(text_ + length_, bytes, count);
    length_ += count;
    text_[length_] = '\0';
  }
  void Append(const char* text) {
    if (text) Append(text, strlen(text));
  }
  // Hands the block over (an empty text when nothing was appended).
  char* Release() {
    char* text = text_ ? text_ : CopyBytes("", 0);
    text_ = nullptr;
    length_ = capacity_ = 0;
    return text;
  }
  ~TextBuilder() {
    if (text_) MEM_FREE(text_);
  }

 private:
  void Reserve(size_t count) {
    if (length_ + count + 1 <= capacity_) return;
    size_t capacity = capacity_ ? capacity_ * 3 / 2 : count + 1;
    if (capacity < length_ + count + 1) capacity = (length_ + count + 1) * 3 / 2;
    text_ = static_cast<char*>(MEM_REALLOC(text_, uint32_t(capacity)));
    capacity_ = capacity;
  }

  char* text_ = nullptr;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

}  // namespace

int Utf8CharSize(const char* text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead == 0) return 0;
  const int size = LeadByteSize(lead);
  for (int i = 1; i < size; ++i) {
    if (text[i] == '\0') return i;
  }
  return size;
}

uint32_t ReadUtf8Char(const char** cursor) {
  const char* p = *cursor;
  const unsigned char lead = static_cast<unsigned char>(*p);
  if (lead == 0) {
    *cursor = p + 1;
    return 0;
  }
  const int size = LeadByteSize(lead);
  uint32_t codePoint = LeadPayload(lead, size);
  int taken = 1;
  for (; taken < size && p[taken] != '\0'; ++taken) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(p[taken]) & 0x3Fu);
  }
  *cursor = p + taken;
  return codePoint;
}

uint32_t ReadUtf8Char(char** cursor) {
  const char* p = *cursor;
  const uint32_t codePoint = ReadUtf8Char(&p);
  *cursor = const_cast<char*>(p);
  return codePoint;
}

int Utf8EncodedSize(uint32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

void EncodeUtf8Char(char** cursor, uint32_t codePoint) {
  unsigned char* p = reinterpret_cast<unsigned char*>(*cursor);
  switch (Utf8EncodedSize(codePoint)) {
    case 1:
      *p++ = static_cast<unsigned char>(codePoint);
      break;
    case 2:
      *p++ = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
      *p++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      break;
    case 3:
      *p++ = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
      *p++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      break;
    default:
      *p++ = static_cast<unsigned char>(0xF0 | ((codePoint >> 18) & 7));
      *p++ = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
      break;
  }
  *cursor = reinterpret_cast<char*>(p);
}

uint32_t DecodeUtf8Char(uint32_t bytes) {
  char buffer[5] = {};
  memcpy(buffer, &bytes, 4);
  const char* cursor = buffer;
  return ReadUtf8Char(&cursor);
}

int Utf8Length(const char* text) {
  if (!text) return 0;
  int count = 0;
  for (int size; (size = Utf8CharSize(text)) != 0; text += size) ++count;
  return count;
}

const char* Utf8Advance(const char* text, int index) {
  for (int size; index > 0 && (size = Utf8CharSize(text)) != 0; --index) text += size;
  return text;
}

int Utf8CompareN(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t ca = ReadUtf8Char(&a);
    const uint32_t cb = ReadUtf8Char(&b);
    if (ca != cb) return static_cast<int>(ca - cb);
    if (ca == 0) return 0;
  }
  return 0;
}

// Case folding of the "C" locale: only ASCII letters have a lower case there,
// and folding nothing else keeps every argument of the fold defined.
static uint32_t FoldAscii(uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int Utf8CompareNoCase(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  for (;;) {
    const uint32_t ca = ReadUtf8Char(&a);
    const uint32_t cb = ReadUtf8Char(&b);
    if (FoldAscii(ca) != FoldAscii(cb)) return static_cast<int>(ca - cb);
    if (ca == 0) return 0;
  }
}

const char* Utf8FindText(const char* text, const char* pattern) {
  if (!text || !*text) return nullptr;
  if (!pattern) pattern = "";
  const int patternLength = Utf8Length(pattern);
  for (int size; (size = Utf8CharSize(text)) != 0; text += size) {
    if (Utf8CompareN(text, pattern, patternLength) == 0) return text;
  }
  return nullptr;
}

int Utf8IndexOf(const char* pattern, const char* text) {
  if (!pattern || !*pattern || !text || !*text) return -1;
  const char* found = Utf8FindText(text, pattern);
  if (!found) return -1;
  int index = 0;
  while (text < found) {
    text += Utf8CharSize(text);
    ++index;
  }
  return index;
}

const char* Utf8FindLastOf(const char* text, uint32_t a, uint32_t b) {
  if (!text) return nullptr;
  // A forward scan finds the same character as a backward one and needs no
  // guess at where a character starts.
  const char* last = nullptr;
  while (*text) {
    const char* start = text;
    const uint32_t c = ReadUtf8Char(&text);
    if (c == a || c == b) last = start;
  }
  return last;
}

void Utf8Substring(char** out, const char* text, int start, int count) {
  if (*out) MEM_FREE(*out);
  if (!text) text = "";
  const char* begin = Utf8Advance(text, start > 0 ? start : 0);
  const char* end = Utf8Advance(begin, count);
  *out = CopyBytes(begin, size_t(end - begin));
}

void Utf8DeleteChars(char* text, int index, int count) {
  if (!text || count <= 0 || index < 1 || index > Utf8Length(text)) return;
  char* begin = const_cast<char*>(Utf8Advance(text, index - 1));
  const char* end = Utf8Advance(begin, count);
  memmove(begin, end, strlen(end) + 1);
}

void AppendAllocatedText(char** out, const char* text) {
  const size_t head = *out ? strlen(*out) : 0;
  const size_t tail = text ? strlen(text) : 0;
  char* joined = AllocText(head + tail);
  if (head) memcpy(joined, *out, head);
  if (tail) memcpy(joined + head, text, tail);
  joined[head + tail] = '\0';
  if (*out) MEM_FREE(*out);
  *out = joined;
}

void ReplaceText(char** out, const char* str, const char* find, const char* replacement, bool all) {
  if (!str) return;
  const int findLength = Utf8Length(find);
  TextBuilder result;
  const char* rest = str;
  for (;;) {
    const int index = Utf8IndexOf(find, rest);
    if (index < 0) {
      result.Append(rest);
      break;
    }
    const char* match = Utf8Advance(rest, index);
    result.Append(rest, size_t(match - rest));
    result.Append(replacement);
    rest = Utf8Advance(match, findLength);
    if (!all) {
      result.Append(rest);
      break;
    }
  }
  *out = result.Release();
}

int Utf8CountOccurrences(const char* pattern, const char* text) {
  int count = 0;
  const char* cursor = text;
  while (cursor && *cursor) {
    const char* found = Utf8FindText(cursor, pattern);
    if (!found) break;
    ++count;
    // On to the next character, not the next byte: a byte step would land
    // inside a multi-byte match and misread the characters after it.
    cursor = found + Utf8CharSize(found);
  }
  return count;
}

char* NarrowWideText(const wchar_t* text) {
  if (!text) return nullptr;
  size_t length = 0;
  while (text[length]) ++length;
  char* narrow = AllocText(length);
  for (size_t i = 0; i < length; ++i) narrow[i] = static_cast<char>(text[i] & 0xFF);
  narrow[length] = '\0';
  return narrow;
}
