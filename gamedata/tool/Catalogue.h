// The game's asset catalogues (gamedata/*.tsv): tab-separated tables with a
// header line naming the columns, "#" comment lines and blank lines
// skipped. Each row keeps its line number so that a bad row is reported
// where it is.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace datawriter {

struct CatalogueRow {
  int line = 0;
  std::map<std::string, std::string> cells;  // by column name; missing cells are ""

  const std::string& Cell(const std::string& column) const;
};

struct Catalogue {
  std::string path;
  std::vector<std::string> columns;
  std::vector<CatalogueRow> rows;
};

// False, with "<path>: reason" in `error`, when the file cannot be read, has
// no header or a row has more cells than the header has columns.
bool ReadCatalogue(const std::string& path, Catalogue* catalogue, std::string* error);
bool ParseCatalogue(const std::string& text, const std::string& path, Catalogue* catalogue, std::string* error);

// "key=value key=value" parameter lists of a catalogue cell.
class Parameters {
 public:
  explicit Parameters(const std::string& text);
  double Number(const std::string& key, double fallback) const;
  std::string Text(const std::string& key, const std::string& fallback) const;
  // A list of numbers separated by ","; `fallback` when the key is absent.
  std::vector<double> Numbers(const std::string& key, std::vector<double> fallback) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }

 private:
  std::map<std::string, std::string> values_;
};

// A whole decimal number of a cell; nullopt for anything else.
std::optional<int64_t> WholeNumber(const std::string& text);

// "<path>:<line>: <message>".
std::string RowError(const Catalogue& catalogue, const CatalogueRow& row, const std::string& message);

}  // namespace datawriter
