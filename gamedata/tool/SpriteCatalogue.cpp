#include "gamedata/tool/SpriteCatalogue.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace datawriter {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool ParseInt(const std::string& text, int32_t low, int32_t high, int32_t* value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && at == end && *value >= low && *value <= high;
}

bool ParseMask(const std::string& text, CatalogueMask* mask) {
  static const std::map<std::string, CatalogueMask> kinds = {
      {"none", CatalogueMask::None},           {"precise", CatalogueMask::Precise},
      {"rectangle", CatalogueMask::Rectangle}, {"ellipse", CatalogueMask::Ellipse},
      {"diamond", CatalogueMask::Diamond}};
  const auto found = kinds.find(text);
  if (found == kinds.end()) return false;
  *mask = found->second;
  return true;
}

bool ParseParameters(const std::string& text, std::map<std::string, std::string>* parameters, std::string* bad) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0) {
      *bad = word;
      return false;
    }
    (*parameters)[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return true;
}

// Reads one table line into `entry`; answers the reason it is bad, or "".
std::string ParseLine(const std::string& line, int32_t expectedNumber, SpriteEntry& entry) {
  const std::vector<std::string> f = SplitTabs(line);
  if (f.size() < 9 || f.size() > 10) return "expected 9 or 10 tab-separated fields";
  if (!ParseInt(f[0], 0, INT32_MAX, &entry.number)) return "bad sprite number '" + f[0] + "'";
  if (entry.number != expectedNumber)
    return "sprite " + f[0] + " out of order: expected sprite " + std::to_string(expectedNumber);
  if (f[1].empty()) return "sprite " + f[0] + " has no name";
  entry.name = f[1];
  if (!ParseInt(f[2], 1, kMaxSpriteSide, &entry.width) || !ParseInt(f[3], 1, kMaxSpriteSide, &entry.height))
    return "sprite " + f[0] + ": size must be 1 to " + std::to_string(kMaxSpriteSide) + " pixels";
  if (!ParseInt(f[4], 1, kMaxSpriteFrames, &entry.frames))
    return "sprite " + f[0] + ": frame count must be 1 to " + std::to_string(kMaxSpriteFrames);
  if (!ParseInt(f[5], -kMaxSpriteSide, 2 * kMaxSpriteSide, &entry.originX) ||
      !ParseInt(f[6], -kMaxSpriteSide, 2 * kMaxSpriteSide, &entry.originY))
    return "sprite " + f[0] + ": bad origin";
  if (!ParseMask(f[7], &entry.mask)) return "sprite " + f[0] + ": unknown mask kind '" + f[7] + "'";
  if (f[8].empty()) return "sprite " + f[0] + " has no generator";
  entry.generator = f[8];
  std::string bad;
  if (f.size() == 10 && !ParseParameters(f[9], &entry.parameters, &bad))
    return "sprite " + f[0] + ": parameter '" + bad + "' is not key=value";
  return "";
}

}  // namespace

bool ParseSpriteCatalogue(const std::string& text, std::vector<SpriteEntry>& entries, std::string* error) {
  entries.clear();
  std::istringstream lines(text);
  std::string line;
  // Names are looked up at run time (asset_get_index): one sprite per name.
  std::map<std::string, int32_t> names;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    SpriteEntry entry;
    std::string reason = ParseLine(line, int32_t(entries.size()), entry);
    if (reason.empty() && !names.emplace(entry.name, entry.number).second)
      reason = "sprite " + std::to_string(entry.number) + ": name '" + entry.name + "' already names sprite " +
               std::to_string(names[entry.name]);
    if (!reason.empty()) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

bool ReadSpriteCatalogueFile(const std::string& path, std::vector<SpriteEntry>& entries, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!ParseSpriteCatalogue(text.str(), entries, error)) {
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace datawriter
