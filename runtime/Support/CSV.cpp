#include "runtime/Support/CSV.h"

#include <cstdint>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsGrid.h"
#include "runtime/IO/FileSeam.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Calls store(column, cellText) for each cell of the line, in order.
// A quote opens a quoted cell only at the start of a cell and closes it only
// when a comma or the end of the line follows; any other quote is held back,
// and a second one while it is held writes a single quote, so a doubled
// quote gives one and a lone one is dropped. The held quote carries over
// commas and is forgotten only at the end of the line.
// `scratch` must hold strlen(line) + 1 bytes.
template <typename Store>
void ParseCSVLine(const char* line, char* scratch, Store&& store) {
  bool inQuotes = false;
  bool atCellStart = true;
  bool quotePending = false;
  int column = 0;
  char* out = scratch;
  for (const char* p = line;; ++p) {
    const char c = *p;
    if (c == '\0' || (c == ',' && !inQuotes)) {
      *out = '\0';
      store(column++, static_cast<const char*>(scratch));
      if (c == '\0') return;
      out = scratch;
      atCellStart = true;
      continue;
    }
    if (c != '"') {
      *out++ = c;
    } else if (inQuotes && (p[1] == ',' || p[1] == '\0')) {
      inQuotes = false;
    } else if (atCellStart) {
      inQuotes = true;
    } else if (quotePending) {
      *out++ = '"';
      quotePending = false;
    } else {
      quotePending = true;
    }
    atCellStart = false;
  }
}

// Parses every line into the table's rows, keeping at most `columns` cells.
void ParseLines(char** lines, int count, CsvTable& table) {
  table.columns = CountColumns(lines[0]);
  table.rows.assign(count, {});
  std::string scratch;
  for (int i = 0; i < count; ++i) {
    scratch.resize(std::strlen(lines[i]) + 1);
    std::vector<std::string>& row = table.rows[i];
    ParseCSVLine(lines[i], scratch.data(), [&](int column, const char* text) {
      if (column < table.columns) row.emplace_back(text);
    });
  }
}

// Cuts a private copy of the text into lines and parses them.
bool ParseOwnedText(char* text, CsvTable& table) {
  table = CsvTable{};
  const int count = CountLines(text);
  char** lines = SplitLines(text, count);
  if (lines == nullptr) return false;
  ParseLines(lines, count, table);
  MEM_FREE(lines);
  return true;
}

}  // namespace

int CountLines(const char* text) {
  if (text == nullptr) return 0;
  int count = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsLineBreak(*p) && (p == text || IsLineBreak(p[-1]))) ++count;
  }
  return count;
}

char** SplitLines(char* text, int count) {
  if (text == nullptr || text[0] == '\0' || count <= 0) return nullptr;
  const uint64_t tableBytes = static_cast<uint64_t>(count) * sizeof(char*);
  if (tableBytes > UINT32_MAX) return nullptr;
  char** lines = static_cast<char**>(MEM_ALLOC(static_cast<uint32_t>(tableBytes), true));
  if (lines == nullptr) return nullptr;
  int found = 0;
  bool lineStart = true;
  for (char* p = text; *p != '\0'; ++p) {
    if (IsLineBreak(*p)) {
      *p = '\0';
      lineStart = true;
    } else if (lineStart) {
      if (found < count) lines[found++] = p;
      lineStart = false;
    }
  }
  return lines;
}

int CountColumns(const char* line) {
  if (line == nullptr) return 0;
  std::string scratch(std::strlen(line) + 1, '\0');
  int columns = 0;
  ParseCSVLine(line, scratch.data(), [&](int, const char*) { ++columns; });
  return columns;
}

bool ParseCSVText(const char* text, CsvTable& table) {
  if (text == nullptr) return false;
  std::string copy(text);
  return ParseOwnedText(copy.data(), table);
}

bool ReadCSVFile(const char* name, CsvTable& table) {
  int64_t size = 0;
  uint8_t* file = nullptr;
  if (FileExistsInSaveArea(name)) {
    file = LoadFileFromSaveArea(name, &size);
  } else if (FileExistsInBundle(name)) {
    file = LoadFileFromBundle(name, &size);
  }
  if (file == nullptr) return false;
  // The loaded block is zero-terminated, so the text is cut in place.
  const bool parsed = ParseOwnedText(reinterpret_cast<char*>(file), table);
  MEM_FREE(file);
  return parsed;
}

bool FillGrid(const CsvTable& table, int gridIndex) {
  CDS_Grid* grid = FindDsGrid(gridIndex);
  if (grid == nullptr) return false;
  for (size_t row = 0; row < table.rows.size(); ++row) {
    const std::vector<std::string>& cells = table.rows[row];
    for (size_t column = 0; column < cells.size(); ++column) {
      const int x = static_cast<int>(column);
      const int y = static_cast<int>(row);
      if (grid->Contains(x, y)) AssignValueString(grid->Cell(x, y), cells[column].c_str());
    }
  }
  return true;
}

int LoadCSV(const char* name) {
  CsvTable table;
  if (!ReadCSVFile(name, table)) return -1;
  const int grid = CreateDsGrid(table.columns, static_cast<int>(table.rows.size()));
  if (grid < 0) return -1;
  if (!FillGrid(table, grid)) {
    DsGridTable.Destroy(grid);
    return -1;
  }
  return grid;
}
