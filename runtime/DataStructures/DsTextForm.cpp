#include "runtime/DataStructures/DsTextForm.h"

#include <cstring>

#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Stream.h"

namespace {

int64_t BytesLeft(const CStream& stream) { return stream.GetSize() - stream.GetPosition64(); }

// ---------------------------------------------------------------------------
// Writing

class ValueWriter {
 public:
  explicit ValueWriter(CStream& stream) : stream_(stream) {}

  void Write(const ScriptValue& value) {
    const uint32_t kind = value.kind & KIND_MASK;
    stream_.WriteInt32(int32_t(kind));
    switch (kind) {
      case KIND_REAL:
      case KIND_BOOL:
        stream_.WriteInt64(value.int64);  // the 8 bytes as stored
        break;
      case KIND_STRING:
        stream_.WriteString(GetValueString(value));
        break;
      case KIND_ARRAY:
        WriteArray(value.array);
        break;
      case KIND_PTR:
        stream_.WriteInt64(int64_t(intptr_t(value.pointer)));
        break;
      case KIND_UNDEFINED:
        break;
      case KIND_INT32:
        stream_.WriteInt32(value.int32);
        break;
      case KIND_INT64:
        stream_.WriteInt64(value.int64);
        break;
      default:
        if (DebugConsole != nullptr) DebugConsole->Output("Attempting to WriteValue for unsupported type %d\n", int(value.kind));
        break;
    }
  }

 private:
  // An array that contains itself (directly or deeper) would be written
  // without end: it is written as an array without rows where it recurs.
  void WriteArray(const SharedArray* array) {
    if (array == nullptr || OnPath(array) || depth_ >= kDsMaxArrayNesting) {
      if (array != nullptr && DebugConsole != nullptr)
        DebugConsole->Output("WriteValue: array nested in itself or too deep, written without rows\n");
      stream_.WriteInt32(0);
      return;
    }
    path_[depth_++] = array;
    stream_.WriteInt32(array->rowCount);
    for (int32_t row = 0; row < array->rowCount; ++row) {
      const ArrayRow& line = array->rows[row];
      const int32_t length = line.elements != nullptr ? line.length : 0;
      stream_.WriteInt32(length);
      for (int32_t column = 0; column < length; ++column) Write(line.elements[column]);
    }
    --depth_;
  }

  bool OnPath(const SharedArray* array) const {
    for (int i = 0; i < depth_; ++i) {
      if (path_[i] == array) return true;
    }
    return false;
  }

  CStream& stream_;
  const SharedArray* path_[kDsMaxArrayNesting] = {};
  int depth_ = 0;
};

// ---------------------------------------------------------------------------
// Reading

// Kinds whose zero payload is a valid value: an older text may name them
// without a payload. Any other kind would leave a value pointing nowhere.
bool KindValidWithZeroPayload(uint32_t kind) {
  switch (kind) {
    case KIND_REAL:
    case KIND_PTR:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_NULL:
    case KIND_BOOL:
      return true;
    default:
      return false;
  }
}

class ValueReader {
 public:
  ValueReader(CStream& stream, DsValueLayout layout) : stream_(stream), layout_(layout) {}

  // The target holds no reference when this is called (released by the
  // caller); on failure it is left undefined.
  bool Read(ScriptValue& target) {
    target = MakeUndefinedValue();
    if (BytesLeft(stream_) < 4) return false;
    // The marks of nested structures are never part of the form: a kind
    // word carrying them (an edited text) must not make this value own a
    // structure that a later clear would destroy.
    const uint32_t kind = uint32_t(stream_.ReadInt32()) & KIND_MASK;
    switch (layout_) {
      case DS_LAYOUT_LEGACY:
        return ReadLegacy(target, kind);
      case DS_LAYOUT_OLDER:
        return ReadOlder(target, kind);
      default:
        return ReadCurrent(target, kind);
    }
  }

 private:
  bool ReadCurrent(ScriptValue& target, uint32_t kind) {
    switch (kind) {
      case KIND_REAL:
      case KIND_BOOL:
        if (BytesLeft(stream_) < 8) return false;
        target.int64 = stream_.ReadInt64();
        target.kind = kind;
        return true;
      case KIND_STRING:
        return ReadString(target);
      case KIND_ARRAY:
        return ReadArray(target);
      case KIND_PTR:
        if (BytesLeft(stream_) < 8) return false;
        // The low 32 bits of the stored number, as the form has always kept.
        target.int64 = int64_t(uint32_t(stream_.ReadInt64()));
        target.kind = KIND_PTR;
        return true;
      case KIND_UNDEFINED:
        return true;
      case KIND_INT32:
        if (BytesLeft(stream_) < 4) return false;
        target.int64 = 0;
        target.int32 = stream_.ReadInt32();
        target.kind = KIND_INT32;
        return true;
      case KIND_INT64:
        if (BytesLeft(stream_) < 8) return false;
        target.int64 = stream_.ReadInt64();
        target.kind = KIND_INT64;
        return true;
      default:
        if (DebugConsole != nullptr) DebugConsole->Output("Attempting to ReadValue for unsupported type %d\n", int(kind));
        return true;  // undefined; the writer wrote the kind alone
    }
  }

  bool ReadOlder(ScriptValue& target, uint32_t kind) {
    switch (kind) {
      case KIND_REAL:
        if (BytesLeft(stream_) < 8) return false;
        target.int64 = stream_.ReadInt64();
        target.kind = KIND_REAL;
        return true;
      case KIND_STRING:
        return ReadString(target);
      case KIND_ARRAY:
        return ReadArray(target);
      default:
        if (KindValidWithZeroPayload(kind)) target.kind = kind;
        return true;
    }
  }

  // Kind, real and string are always present; the string wins for kind 1.
  bool ReadLegacy(ScriptValue& target, uint32_t kind) {
    if (BytesLeft(stream_) < 8) return false;
    const double real = stream_.ReadDouble();
    ScriptValue text = MakeUndefinedValue();
    if (!ReadString(text)) return false;
    if (kind == KIND_STRING) target = text;
    else {
      FreeValue(text);
      target = MakeRealValue(real);
    }
    return true;
  }

  bool ReadString(ScriptValue& target) {
    if (BytesLeft(stream_) < 4) return false;
    const uint32_t length = uint32_t(stream_.ReadInt32());
    if (int64_t(length) > BytesLeft(stream_)) return false;
    SharedString* record = SharedString_CreateWithLength(int(length));
    stream_.Read(record->text, length);
    record->text[length] = '\0';
    target.string = record;
    target.flags = 0;
    target.kind = KIND_STRING;
    return true;
  }

  bool ReadArray(ScriptValue& target) {
    if (depth_ >= kDsMaxArrayNesting) return false;
    int32_t rows = 0;
    if (!DsReadCount(stream_, 4, &rows)) return false;
    SharedArray* array = NewSharedArray(&target);
    target.array = array;
    target.flags = 0;
    target.kind = KIND_ARRAY;
    if (rows == 0) return true;
    AllocateArrayRows(array, rows);
    ++depth_;
    const bool complete = ReadRows(*array);
    --depth_;
    return complete;
  }

  bool ReadRows(SharedArray& array) {
    for (int32_t row = 0; row < array.rowCount; ++row) {
      int32_t length = 0;
      if (!DsReadCount(stream_, 4, &length)) return false;
      if (length == 0) continue;
      ArrayRow& line = array.rows[row];
      AllocateArrayRowElements(line, length);
      for (int32_t column = 0; column < length; ++column) {
        if (!Read(line.elements[column])) return false;
      }
    }
    return true;
  }

  CStream& stream_;
  DsValueLayout layout_;
  int depth_ = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsColonSeparator(char c) { return c == ',' || c == ':'; }

// Values decoded from a text before they go into a structure: released
// unless the structure takes them over.
class DecodedValues {
 public:
  explicit DecodedValues(int32_t count)
      : values_(count > 0 ? static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(count) * sizeof(ScriptValue), true))
                          : nullptr) {}
  ~DecodedValues() {
    for (int32_t i = 0; i < filled_; ++i) FreeValue(values_[i]);
    MEM_FREE(values_);
  }
  DecodedValues(const DecodedValues&) = delete;
  DecodedValues& operator=(const DecodedValues&) = delete;

  bool ReadNext(CStream& stream, DsValueLayout layout) {
    const bool complete = ReadValue(stream, values_[filled_], layout);
    ++filled_;  // a failed value holds what it read so far; release it too
    return complete;
  }
  ScriptValue* Values() { return values_; }
  // The caller took the values over.
  void Release() { filled_ = 0; }

 private:
  ScriptValue* values_;
  int32_t filled_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

void WriteValue(CStream& stream, const ScriptValue& value) {
  ValueWriter writer(stream);
  writer.Write(value);
}

bool ReadValue(CStream& stream, ScriptValue& target, DsValueLayout layout) {
  FreeValue(target);
  ValueReader reader(stream, layout);
  if (reader.Read(target)) return true;
  FreeValue(target);
  target = MakeUndefinedValue();
  return false;
}

char* DsStreamToText(const CStream& stream) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int64_t bytes = stream.GetPosition64();
  if (int64_t(2) * bytes + 1 > int64_t(UINT32_MAX)) OnOutOfMemory(size_t(2 * bytes + 1));
  char* text = static_cast<char*>(MEM_ALLOC(uint32_t(2 * bytes + 1), false));
  const uint8_t* data = stream.GetBuffer();
  for (int64_t i = 0; i < bytes; ++i) {
    text[2 * i] = kDigits[data[i] >> 4];
    text[2 * i + 1] = kDigits[data[i] & 15];
  }
  text[2 * bytes] = '\0';
  return text;
}

bool DsOpenTextForm(const char* text, CStream& stream, int32_t currentCode, int32_t olderCode, bool legacy,
                    DsValueLayout* layout) {
  stream.ReadHex(text);
  stream.SetPosition(0);
  if (BytesLeft(stream) < 4) return false;
  const int32_t code = stream.ReadInt32();
  if (code != currentCode && code != olderCode) return false;
  *layout = legacy ? DS_LAYOUT_LEGACY : (code == olderCode ? DS_LAYOUT_OLDER : DS_LAYOUT_CURRENT);
  return true;
}

bool DsReadCount(CStream& stream, int64_t minimumBytes, int32_t* count) {
  if (BytesLeft(stream) < 4) return false;
  const int32_t read = stream.ReadInt32();
  if (read < 0 || int64_t(read) * minimumBytes > BytesLeft(stream)) return false;
  *count = read;
  return true;
}

void DsReportDamagedText(const char* what) {
  if (DebugConsole != nullptr)
    DebugConsole->Output("%s: the text is damaged or incomplete and was not read\n", what);
}

// ---------------------------------------------------------------------------
// Lists

char* CDS_List::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(count_);
  ValueWriter writer(stream);
  for (int32_t index = 0; index < count_; ++index) writer.Write(items_[index]);
  return DsStreamToText(stream);
}

bool CDS_List::Read(const char* text, bool legacy) {
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, legacy, &layout)) return false;
  int32_t count = 0;
  bool complete = DsReadCount(stream, DsMinimumValueBytes(layout), &count);
  DecodedValues decoded(complete ? count : 0);
  for (int32_t index = 0; complete && index < count; ++index) complete = decoded.ReadNext(stream, layout);
  if (!complete) {
    DsReportDamagedText("ds_list_read");
    return false;
  }
  TakeOver(decoded.Values(), count);
  decoded.Release();
  return true;
}

void CDS_List::TakeOver(ScriptValue* items, int32_t count) {
  Clear();
  SetCapacity(count);
  for (int32_t index = 0; index < count; ++index) {
    // The places hold undefined (cleared) or the real 0: nothing to release.
    items_[index] = items[index];
    // An array read for the decoded value names that value as its writer;
    // the value now lives here.
    if (items_[index].Kind() == KIND_ARRAY && items_[index].array != nullptr &&
        items_[index].array->owner == &items[index])
      items_[index].array->owner = &items_[index];
  }
  count_ = count;
}

// ---------------------------------------------------------------------------
// Maps

char* CDS_Map::Write() const {
  CStream stream;
  stream.WriteInt32(kTextCode);
  stream.WriteInt32(count_);
  ValueWriter writer(stream);
  ForEachEntry([&writer](const MapEntry& entry) {
    writer.Write(entry.key);
    writer.Write(entry.value);
  });
  return DsStreamToText(stream);
}

bool CDS_Map::Read(const char* text, bool /*legacy: maps have one layout*/) {
  Clear();
  if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
  if (text[1] == ':') {
    if (ReadColonForm(text)) return true;
    Clear();
    DsReportDamagedText("ds_map_read");
    return false;
  }
  CStream stream;
  DsValueLayout layout = DS_LAYOUT_CURRENT;
  if (!DsOpenTextForm(text, stream, kTextCode, kOlderTextCode, false, &layout)) return false;
  int32_t count = 0;
  bool complete = DsReadCount(stream, 2 * DsMinimumValueBytes(DS_LAYOUT_CURRENT), &count);
  for (int32_t index = 0; complete && index < count; ++index) {
    ScriptValue key = MakeUndefinedValue();
    ScriptValue value = MakeUndefinedValue();
    complete = ReadValue(stream, key, DS_LAYOUT_CURRENT) && ReadValue(stream, value, DS_LAYOUT_CURRENT);
    if (complete) Add(key, value);
    FreeValue(key);
    FreeValue(value);
  }
  if (complete) return true;
  Clear();
  DsReportDamagedText("ds_map_read");
  return false;
}

bool ReadColonReal(const char** cursor, double* out) {
  uint8_t bytes[8] = {};  // most significant first
  int digits = 0;
  const char* at = *cursor;
  for (; *at != '\0' && !IsColonSeparator(*at); ++at) {
    const int digit = HexDigit(*at);
    if (digit < 0) {
      *cursor = at;
      return false;
    }
    if (digits < 16) bytes[digits / 2] |= uint8_t(digits % 2 == 0 ? digit << 4 : digit);
    ++digits;
  }
  *cursor = at;
  uint64_t bits = 0;
  for (uint8_t byte : bytes) bits = bits << 8 | byte;
  std::memcpy(out, &bits, sizeof(bits));
  return true;
}

bool ReadColonString(const char** cursor, char** out) {
  const char* start = *cursor;
  const char* end = start;
  while (*end != '\0' && !IsColonSeparator(*end)) ++end;
  *cursor = end;
  *out = nullptr;
  const int64_t length = (end - start) / 2;
  char* text = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
  for (int64_t i = 0; i < length; ++i) {
    const int high = HexDigit(start[2 * i]);
    const int low = HexDigit(start[2 * i + 1]);
    if (high < 0 || low < 0) {
      MEM_FREE(text);
      return false;
    }
    text[i] = char(high << 4 | low);
  }
  if ((end - start) % 2 != 0 && HexDigit(end[-1]) < 0) {
    MEM_FREE(text);
    return false;
  }
  text[length] = '\0';
  *out = text;
  return true;
}

namespace {

// One colon-form field as a key or value: a text or a real.
bool ReadColonField(const char** cursor, bool isText, ScriptValue& out) {
  if (!isText) {
    double real = 0.0;
    if (!ReadColonReal(cursor, &real)) return false;
    out = MakeRealValue(real);
    return true;
  }
  char* text = nullptr;
  if (!ReadColonString(cursor, &text)) return false;
  out = MakeUndefinedValue();
  AssignValueString(out, text);
  MEM_FREE(text);
  return true;
}

}  // namespace

// Entries go straight to the end of their key's bucket without looking for
// the key, as the form has always been read: a repeated key gives two
// entries. Text that ends where a field or the rest of an entry is due
// (which the form never writes) refuses the whole text.
bool CDS_Map::ReadColonForm(const char* text) {
  const char* at = text;
  while (*at != '\0') {
    if (at[1] == '\0') return false;  // a type digit without its colon
    const int type = at[0] - '0';
    at += 2;
    ScriptValue key = MakeUndefinedValue();
    ScriptValue value = MakeUndefinedValue();
    bool complete = ReadColonField(&at, (type & 1) != 0, key);
    if (complete && *at == '\0') complete = false;  // no value follows the key
    if (complete) {
      ++at;
      complete = ReadColonField(&at, (type & 2) != 0, value);
    }
    if (!complete) {
      FreeValue(key);
      FreeValue(value);
      return false;
    }
    AppendTaken(CDS_Map_KeyHash(key), key, value);
    if (*at == '\0') break;
    ++at;  // the separator after the entry; the form may end there
  }
  return true;
}
