// Reading comma-separated text files into ds grids: one row per non-empty
// line, one column per field of the first line, every cell a string.
//
// The parser works on bytes (UTF-8 passes through) and builds a plain
// table; LoadCSV then copies the table into a new ds grid.
#pragma once

#include <string>
#include <vector>

// Text of a CSV file: `columns` is the field count of the first line; each
// row holds the cells its line gave, at most `columns` of them (a shorter
// line leaves the rest of its grid row as the grid created it).
struct CsvTable {
  int columns = 0;
  std::vector<std::vector<std::string>> rows;
};

// Lines of `text`: runs of CR and LF separate lines, so blank lines and
// leading or trailing line breaks yield no line. 0 for null or empty.
int CountLines(const char* text);
// Cuts `text` in place (every CR and LF becomes a terminator) and answers a
// zero-filled memory-manager table of up to `count` line starts; null for a
// null or empty text or count <= 0. Free the table with MEM_FREE.
char** SplitLines(char* text, int count);
// 1 + the commas outside quotes.
int CountColumns(const char* line);

// Parses a whole text; false when it has no line.
bool ParseCSVText(const char* text, CsvTable& table);
// Reads the file (save area first, then bundle) and parses it; false when
// the file is missing or has no line.
bool ReadCSVFile(const char* name, CsvTable& table);

// Copies the table into the grid; false when the index is not a valid grid.
bool FillGrid(const CsvTable& table, int gridIndex);
// The index of a new ds grid holding the file, or -1 (missing file, empty
// file, or no grid could be made; no grid is left behind).
int LoadCSV(const char* name);
