#include "gamedata/tool/GameValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace datawriter {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ok = bool(in) || in.eof();
  return text.str();
}

// The name of a path as messages show it: relative to `base`'s parent, so
// that "game/objects/ob_x/Step_0.cpp" and "gamedata/Dialogue/a.csv" read as
// the repository names them.
std::string Shown(const fs::path& path, const std::string& base) {
  const fs::path root = fs::path(base).lexically_normal().parent_path();
  return fs::relative(path, root).generic_string();
}

std::vector<fs::path> FilesUnder(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code failure;
  if (!fs::is_directory(folder, failure)) return files;
  for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void CheckObjects(const GameToValidate& game, std::vector<std::string>& problems) {
  std::map<int32_t, const ObjectFacts*> byNumber;
  for (const ObjectFacts& object : game.objects) byNumber[object.number] = &object;
  for (const ObjectFacts& object : game.objects) {
    // A chain longer than the object count has met itself again.
    int32_t at = object.parent;
    for (size_t steps = 0; at >= 0 && steps <= game.objects.size(); ++steps) {
      if (at == object.number) {
        problems.push_back("object " + object.name + " is its own ancestor (parent chain)");
        break;
      }
      const auto found = byNumber.find(at);
      at = found == byNumber.end() ? -1 : found->second->parent;
    }
    if (!game.spriteCount) continue;
    for (const auto& [field, number] : {std::pair{"sprite", object.sprite}, std::pair{"mask", object.mask}}) {
      if (number >= *game.spriteCount) {
        problems.push_back("missing sprite " + std::to_string(number) + " (the " + field + " of object " +
                           object.name + ")");
      }
    }
  }
}

void CheckStartupRoom(const GameToValidate& game, std::vector<std::string>& problems) {
  const std::vector<RoomSource>& rooms = *game.rooms;
  const auto first = std::find_if(rooms.begin(), rooms.end(), [](const RoomSource& r) { return r.number == 0; });
  if (first == rooms.end()) {
    problems.push_back("missing room 0: the start-up room that places ob_system (the game starts there)");
    return;
  }
  const auto system = std::find_if(game.objects.begin(), game.objects.end(),
                                   [](const ObjectFacts& o) { return o.name == "ob_system"; });
  const bool placed = system != game.objects.end() &&
                      std::any_of(first->room.instances.begin(), first->room.instances.end(),
                                  [&](const RoomInstanceDescription& i) { return i.objectIndex == system->number; });
  if (!placed) problems.push_back(first->file + ": the start-up room 0 places no ob_system (the game's controller)");
}

// A mission room is one that places a mission controller (ob_roomcontrol_*).
// Its controller's set-up, the jet and the score screen rely on exactly one
// player jet, one ground or sea surface and one score system in the room.
void CheckMissionRooms(const GameToValidate& game, std::vector<std::string>& problems) {
  std::map<int32_t, std::string> names;
  for (const ObjectFacts& object : game.objects) names[object.number] = object.name;
  for (const RoomSource& room : *game.rooms) {
    std::map<std::string, int> placed;
    for (const RoomInstanceDescription& instance : room.room.instances) ++placed[names[instance.objectIndex]];
    const bool mission = std::any_of(placed.begin(), placed.end(), [](const auto& entry) {
      return entry.first.rfind("ob_roomcontrol_", 0) == 0;
    });
    if (!mission) continue;
    for (const char* needed : {"ob_player", "ob_ground", "ob_scoresystem"}) {
      if (placed[needed] != 1) {
        problems.push_back(room.file + ": mission room " + room.room.name + " places " +
                           std::to_string(placed[needed]) + " " + needed + " (its mission needs exactly one)");
      }
    }
  }
}

// What one line of game code uses.
struct CodeUse {
  std::string where;  // file:line
  std::string thing;
  size_t order = 0;   // place in the scan: problems are told in code order
};

struct CodeUses {
  std::vector<std::pair<int32_t, CodeUse>> rooms;
  std::vector<std::pair<std::string, CodeUse>> roomNames;
  std::vector<std::pair<std::string, CodeUse>> objectNames;
  std::vector<std::pair<std::string, CodeUse>> sheets;
  std::vector<std::pair<int32_t, CodeUse>> sprites;
};

CodeUses ScanCode(const std::string& folder, std::vector<std::string>& problems) {
  // Rooms by number: gone to, or kept for later in the mission table and
  // the conversation's next room.
  static const std::regex kRoomGoto(
      R"(\broom_goto\s*\(\s*(\d+)\s*\)|\[v::(?:mission_level|dialogue_next_room)\](?:\[[^\]]*\])*\s*=\s*(\d+)\b)");
  // Rooms and objects by name, where code compares a name with a text.
  static const std::regex kRoomName(R"re(\broom_get_name\s*\(.*?\)\s*==\s*"([^"]+)")re");
  static const std::regex kObjectName(R"re(\bobject_get_name\s*\(.*?\)\s*==\s*"([^"]+)")re");
  static const std::regex kSheet(R"re("(Dialogue/[^"]+)")re");
  static const std::regex kSprite(
      R"(\[v::(?:sprite_index|mask_index)\]\s*=\s*(\d+)\b|\bdraw_sprite\w*\s*\(\s*(\d+)\s*,|\bsprite_get_\w+\s*\(\s*(\d+)\s*\))");
  CodeUses uses;
  size_t order = 0;
  for (const fs::path& path : FilesUnder(folder, ".cpp")) {
    const std::string shown = Shown(path, folder);
    const std::string top = fs::relative(path, folder).begin()->string();
    if (top == "lang" || top == "tools") continue;
    bool ok = false;
    std::istringstream text(ReadFile(path, ok));
    if (!ok) {
      problems.push_back(shown + ": cannot be read");
      continue;
    }
    int number = 0;
    for (std::string line; std::getline(text, line);) {
      ++number;
      const std::string where = shown + ":" + std::to_string(number);
      for (std::sregex_iterator m(line.begin(), line.end(), kRoomGoto), end; m != end; ++m) {
        uses.rooms.push_back({std::stoi((*m)[(*m)[1].matched ? 1 : 2]), {where, m->str(), order++}});
      }
      for (std::sregex_iterator m(line.begin(), line.end(), kRoomName), end; m != end; ++m) {
        uses.roomNames.push_back({(*m)[1], {where, m->str(), order++}});
      }
      for (std::sregex_iterator m(line.begin(), line.end(), kObjectName), end; m != end; ++m) {
        uses.objectNames.push_back({(*m)[1], {where, m->str(), order++}});
      }
      for (std::sregex_iterator m(line.begin(), line.end(), kSheet), end; m != end; ++m) {
        uses.sheets.push_back({(*m)[1], {where, m->str(), order++}});
      }
      for (std::sregex_iterator m(line.begin(), line.end(), kSprite), end; m != end; ++m) {
        for (size_t group = 1; group < m->size(); ++group) {
          if ((*m)[group].matched) uses.sprites.push_back({std::stoi((*m)[group]), {where, m->str(), order++}});
        }
      }
    }
  }
  return uses;
}

// The side cell of a line row: what the sheet reader understands.
bool KnownSide(const std::string& side) { return side.empty() || side == "Left" || side == "Right"; }

void CheckSheet(const fs::path& path, const std::string& shown, std::vector<std::string>& problems) {
  bool ok = false;
  const std::vector<std::vector<std::string>> rows = ParseCsv(ReadFile(path, ok));
  if (!ok) {
    problems.push_back(shown + ": cannot be read");
    return;
  }
  // The reader's grid is as wide as the first row: a shorter cast row cuts
  // off the text columns of every line.
  if (rows.empty() || rows[0].size() < size_t(kDialogueColumns)) {
    problems.push_back(shown + ": the cast row has fewer than " + std::to_string(kDialogueColumns) +
                       " cells (speaker, mood, pitch, side and six language columns)");
    return;
  }
  if (rows.size() < 3) {
    problems.push_back(shown + ": a dialogue sheet has a cast row, a heading row and at least one line");
    return;
  }
  for (size_t row = 2; row < rows.size(); ++row) {
    const std::vector<std::string>& cells = rows[row];
    if (cells.size() > 3 && !KnownSide(cells[3])) {
      problems.push_back(shown + ": row " + std::to_string(row + 1) + ": side \"" + cells[3] +
                         "\" is neither Left nor Right");
    }
    if (cells.empty() || cells[0].empty()) {
      problems.push_back(shown + ": row " + std::to_string(row + 1) + ": a line names its speaker");
    }
  }
}

void CheckCodeUses(const GameToValidate& game, const CodeUses& uses, std::vector<std::string>& problems) {
  std::vector<std::pair<size_t, std::string>> found;
  const auto missing = [&](const CodeUse& use, const std::string& what) {
    found.push_back({use.order, use.where + ": missing " + what + " (used by " + use.thing + ")"});
  };
  std::set<int32_t> rooms;
  std::set<std::string> roomNames, objectNames;
  for (const RoomSource& room : *game.rooms) {
    rooms.insert(room.number);
    roomNames.insert(room.room.name);
  }
  for (const ObjectFacts& object : game.objects) objectNames.insert(object.name);
  for (const auto& [number, use] : uses.rooms) {
    if (!rooms.count(number)) missing(use, "room " + std::to_string(number));
  }
  for (const auto& [name, use] : uses.roomNames) {
    if (!roomNames.count(name)) missing(use, "room " + name);
  }
  for (const auto& [name, use] : uses.objectNames) {
    if (!objectNames.count(name)) missing(use, "object " + name);
  }
  for (const auto& [sheet, use] : uses.sheets) {
    if (!fs::is_regular_file(fs::path(game.dataFolder) / sheet)) missing(use, "dialogue sheet gamedata/" + sheet);
  }
  for (const auto& [number, use] : uses.sprites) {
    if (game.spriteCount && number >= *game.spriteCount) missing(use, "sprite " + std::to_string(number));
  }
  std::sort(found.begin(), found.end());
  for (auto& [order, problem] : found) problems.push_back(std::move(problem));
}

}  // namespace

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    any = true;
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      any = false;
    } else {
      cell += c;
    }
  }
  if (any) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> ValidateGame(const GameToValidate& game) {
  std::vector<std::string> problems;
  CheckObjects(game, problems);
  if (game.rooms) {
    CheckStartupRoom(game, problems);
    CheckMissionRooms(game, problems);
  }
  const std::string dialogue = (fs::path(game.dataFolder) / "Dialogue").string();
  for (const fs::path& sheet : FilesUnder(dialogue, ".csv")) CheckSheet(sheet, Shown(sheet, game.dataFolder), problems);
  const CodeUses uses = ScanCode(game.codeFolder, problems);
  if (game.rooms) CheckCodeUses(game, uses, problems);
  return problems;
}

}  // namespace datawriter
