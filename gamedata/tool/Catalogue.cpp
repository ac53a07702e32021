#include "gamedata/tool/Catalogue.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datawriter {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

bool Skipped(const std::string& line) {
  return line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

const std::string& CatalogueRow::Cell(const std::string& column) const {
  static const std::string empty;
  const auto found = cells.find(column);
  return found == cells.end() ? empty : found->second;
}

bool ParseCatalogue(const std::string& text, const std::string& path, Catalogue* catalogue, std::string* error) {
  catalogue->path = path;
  catalogue->columns.clear();
  catalogue->rows.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Skipped(line)) continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (catalogue->columns.empty()) {
      catalogue->columns = std::move(cells);
      continue;
    }
    if (cells.size() > catalogue->columns.size()) {
      *error = path + ":" + std::to_string(number) + ": " + std::to_string(cells.size()) + " cells, the header has " +
               std::to_string(catalogue->columns.size());
      return false;
    }
    CatalogueRow row;
    row.line = number;
    for (size_t i = 0; i < cells.size(); ++i) row.cells[catalogue->columns[i]] = cells[i];
    catalogue->rows.push_back(std::move(row));
  }
  if (catalogue->columns.empty()) {
    *error = path + ": no header line";
    return false;
  }
  return true;
}

bool ReadCatalogue(const std::string& path, Catalogue* catalogue, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseCatalogue(text.str(), path, catalogue, error);
}

Parameters::Parameters(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos)
      values_[word] = "1";
    else
      values_[word.substr(0, equals)] = word.substr(equals + 1);
  }
}

double Parameters::Number(const std::string& key, double fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(found->second.c_str(), &end);
  return end != found->second.c_str() ? value : fallback;
}

std::string Parameters::Text(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

std::vector<double> Parameters::Numbers(const std::string& key, std::vector<double> fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  std::vector<double> numbers;
  std::istringstream items(found->second);
  std::string item;
  while (std::getline(items, item, ',')) numbers.push_back(std::strtod(item.c_str(), nullptr));
  return numbers;
}

std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, problem] = std::from_chars(text.data(), end, value);
  if (problem != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

std::string RowError(const Catalogue& catalogue, const CatalogueRow& row, const std::string& message) {
  return catalogue.path + ":" + std::to_string(row.line) + ": " + message;
}

}  // namespace datawriter
