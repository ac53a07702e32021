#include "gamedata/tool/GameSettings.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace datawriter {

namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A whole decimal or "0x" hexadecimal number; false for anything else.
bool ParseNumber(std::string_view text, uint64_t& number) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

class SettingsReader {
 public:
  explicit SettingsReader(GameDescription& game) : game_(game) {
    if (!game.header) game.header.emplace();
    if (!game.options) game.options.emplace();
  }

  // Answers the reason a line is bad, or "" when it is good.
  std::string Line(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == ';') return "";
    if (line.front() == '[') {
      if (line.back() != ']') return "a section name ends with ']'";
      section_ = std::string(line.substr(1, line.size() - 2));
      return "";
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "expected key=value";
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (section_ == "Header") return HeaderKey(key, value);
    if (section_ == "Options") return OptionKey(key, value);
    if (section_ == "Constants") {
      game_.options->constants.push_back({std::string(key), std::string(value)});
      return "";
    }
    return "a key outside the sections [Header], [Options] and [Constants]";
  }

 private:
  std::string HeaderKey(std::string_view key, std::string_view value) {
    HeaderDescription& header = *game_.header;
    if (key == "Name" || key == "DisplayName") {
      (key == "Name" ? header.gameName : header.displayName) = std::string(value);
      return "";
    }
    if (key == "Speed") {
      uint64_t speed;
      if (!ParseNumber(value, speed) || speed == 0 || speed > 1000) return "Speed is 1 to 1000";
      header.gameSpeed = float(speed);
      return "";
    }
    uint32_t* field = key == "GameId"   ? &header.gameId
                      : key == "Width"  ? &header.windowWidth
                      : key == "Height" ? &header.windowHeight
                      : key == "Major"  ? &header.majorVersion
                      : key == "Flags"  ? &header.flags
                                        : nullptr;
    if (field == nullptr) return "unknown header key " + std::string(key);
    return Word(value, *field);
  }

  std::string OptionKey(std::string_view key, std::string_view value) {
    OptionsDescription& options = *game_.options;
    if (key == "WindowColour") return Word(value, options.windowColour);
    const uint64_t bit = key == "FullScreen"          ? OPTION_FULL_SCREEN
                         : key == "ShowCursor"        ? OPTION_SHOW_CURSOR
                         : key == "FullScreenKey"     ? OPTION_FULL_SCREEN_KEY
                         : key == "KeepFocus"         ? OPTION_KEEP_FOCUS
                         : key == "AbortOnEveryError" ? OPTION_ABORT_ON_EVERY_ERROR
                                                      : uint64_t{0};
    if (bit == 0) return "unknown option key " + std::string(key);
    if (value != "0" && value != "1") return std::string(key) + " is 0 or 1";
    options.flags = value == "1" ? options.flags | bit : options.flags & ~bit;
    return "";
  }

  static std::string Word(std::string_view value, uint32_t& field) {
    uint64_t number;
    if (!ParseNumber(value, number) || number > UINT32_MAX) return "not a 32-bit number: " + std::string(value);
    field = uint32_t(number);
    return "";
  }

  GameDescription& game_;
  std::string section_;
};

}  // namespace

bool ApplyGameSettings(const std::string& text, GameDescription& game, std::string* error) {
  SettingsReader reader(game);
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string reason = reader.Line(line);
    if (reason.empty()) continue;
    if (error != nullptr) *error = "line " + std::to_string(number) + ": " + reason;
    return false;
  }
  return true;
}

bool ReadGameSettingsFile(const std::string& path, GameDescription& game, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) *error = path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!ApplyGameSettings(text.str(), game, error)) {
    if (error != nullptr) *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace datawriter
