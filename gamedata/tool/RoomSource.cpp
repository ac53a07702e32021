#include "gamedata/tool/RoomSource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace datawriter {

namespace {

// Layer ids start above the instance ids' range of small numbers so that a
// reader can tell the two apart in a dump.
constexpr int32_t kFirstLayerId = 1000;

bool ParseInt(const std::string& text, int64_t& value) {
  int base = 10;
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  uint64_t magnitude = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (status != std::errc() || end != digits.data() + digits.size() || digits.empty()) return false;
  if (magnitude > uint64_t(INT32_MAX) + (negative ? 1 : 0) && base == 10) return false;
  if (magnitude > 0xFFFFFFFFull) return false;
  value = negative ? -int64_t(magnitude) : int64_t(magnitude);
  return true;
}

// Room files write colours as 0xRRGGBB, the way people read them; records
// hold the runtime's colour word, red in the low byte.
uint32_t ColourWord(int64_t rgb) {
  const uint32_t value = uint32_t(rgb) & 0xFFFFFFu;
  return ((value >> 16) & 0xFFu) | (value & 0xFF00u) | ((value & 0xFFu) << 16);
}

class RoomParser {
 public:
  RoomParser(const std::string& file, RoomSource& source) : source_(source) {
    source_.file = file;
    source_.room.version = 2;
    source_.room.speed = 60;
  }

  // Answers the reason a line is bad, or "" when it is good.
  std::string Line(int number, const std::vector<std::string>& words) {
    line_ = number;
    words_ = &words;
    const std::string& key = words[0];
    if (!named_ && key != "room") return "a room file starts with \"room <number> <name>\"";
    if (key == "room") return Room();
    if (key == "size") return Numbers(2, 2, [&](const int64_t* v) {
      if (v[0] <= 0 || v[1] <= 0) return std::string("a room's size is positive");
      source_.room.width = int32_t(v[0]);
      source_.room.height = int32_t(v[1]);
      return std::string();
    });
    if (key == "speed") return Numbers(1, 1, [&](const int64_t* v) {
      if (v[0] <= 0) return std::string("a room's speed is positive");
      source_.room.speed = int32_t(v[0]);
      return std::string();
    });
    if (key == "colour") return Numbers(1, 1, [&](const int64_t* v) {
      source_.room.colour = ColourWord(v[0]);
      return std::string();
    });
    if (key == "persistent") return Numbers(1, 1, [&](const int64_t* v) {
      source_.room.persistent = v[0] != 0;
      return std::string();
    });
    if (key == "view") return View();
    if (key == "background") return Background();
    if (key == "layer") return InstanceLayer();
    if (key == "instance") return Instance();
    return "unknown key \"" + key + "\"";
  }

 private:
  const std::vector<std::string>& W() const { return *words_; }

  // Reads the words from `from` up to `end` (0: the line's end) as numbers
  // and hands them to `use`.
  template <typename Use>
  std::string Numbers(size_t least, size_t most, Use use, size_t from = 1, size_t end = 0) {
    const size_t count = (end == 0 ? W().size() : end) - from;
    if (count < least || count > most) {
      return "\"" + W()[0] + "\" takes " + std::to_string(least) +
             (least == most ? "" : " to " + std::to_string(most)) + " numbers";
    }
    std::vector<int64_t> values(count);
    for (size_t i = 0; i < count; ++i) {
      if (!ParseInt(W()[from + i], values[i])) return "\"" + W()[from + i] + "\" is not a whole number";
    }
    return use(values.data());
  }

  std::string Room() {
    if (named_) return "a room file names one room";
    if (W().size() != 3) return "\"room\" takes a number and a name";
    int64_t number = 0;
    if (!ParseInt(W()[1], number) || number < 0 || number > 0xFFFF) return "a room number is 0 to 65535";
    source_.number = int32_t(number);
    source_.room.name = W()[2];
    named_ = true;
    return "";
  }

  std::string View() {
    size_t numbers = W().size() - 1;
    std::string follow;
    if (W().size() >= 3 && W()[W().size() - 2] == "follow") {
      follow = W().back();
      numbers -= 2;
    }
    if (numbers != 8) return "\"view\" takes xview yview wview hview xport yport wport hport [follow <object>]";
    if (views_ == source_.room.views.size()) return "a room has at most 8 views";
    return Numbers(8, 8, [&](const int64_t* v) {
      RoomViewDescription& view = source_.room.views[views_];
      view.visible = true;
      view.xview = int32_t(v[0]), view.yview = int32_t(v[1]), view.wview = int32_t(v[2]), view.hview = int32_t(v[3]);
      view.xport = int32_t(v[4]), view.yport = int32_t(v[5]), view.wport = int32_t(v[6]), view.hport = int32_t(v[7]);
      if (view.wview <= 0 || view.hview <= 0 || view.wport <= 0 || view.hport <= 0) {
        return std::string("a view's sizes are positive");
      }
      if (!follow.empty()) source_.objects.push_back({line_, follow, 0, int(views_)});
      source_.room.flags |= ROOM_VIEWS_ENABLED;
      ++views_;
      return std::string();
    }, 1, 1 + numbers);
  }

  RoomLayerDescription& NewLayer(const std::string& name, int32_t depth, int32_t type) {
    RoomLayerDescription layer;
    layer.name = name;
    layer.id = kFirstLayerId + int32_t(source_.room.layers.size());
    layer.type = type;
    layer.depth = depth;
    source_.room.layers.push_back(std::move(layer));
    return source_.room.layers.back();
  }

  std::string Background() {
    if (W().size() != 4) return "\"background\" takes a layer name, a depth and a colour";
    int64_t depth = 0, colour = 0;
    if (!ParseInt(W()[2], depth) || !ParseInt(W()[3], colour)) return "a background's depth and colour are numbers";
    RoomLayerDescription& layer = NewLayer(W()[1], int32_t(depth), ROOM_LAYER_BACKGROUND);
    // The layer colour carries the alpha on top: a background is opaque.
    layer.background.colour = 0xFF000000u | ColourWord(colour);
    return "";
  }

  std::string InstanceLayer() {
    if (W().size() != 3) return "\"layer\" takes a layer name and a depth";
    int64_t depth = 0;
    if (!ParseInt(W()[2], depth)) return "a layer's depth is a number";
    NewLayer(W()[1], int32_t(depth), ROOM_LAYER_INSTANCES);
    instanceLayer_ = source_.room.layers.size() - 1;
    return "";
  }

  std::string Instance() {
    if (instanceLayer_ == kNoLayer) return "an instance comes after the \"layer\" it is placed on";
    const bool hasCode = W().size() == 6 && W()[4] == "code";
    if (W().size() != 4 && !hasCode) return "\"instance\" takes an object, x, y and optionally \"code <n>\"";
    int64_t x = 0, y = 0, piece = -1;
    if (!ParseInt(W()[2], x) || !ParseInt(W()[3], y)) return "an instance's position is two whole numbers";
    if (hasCode && (!ParseInt(W()[5], piece) || piece < 0)) return "a creation code piece is a number from 0";
    RoomInstanceDescription instance;
    instance.x = int32_t(x);
    instance.y = int32_t(y);
    const size_t index = source_.room.instances.size();
    source_.room.instances.push_back(instance);
    instanceLayers_.push_back(instanceLayer_);
    source_.objects.push_back({line_, W()[1], index, -1});
    if (hasCode) {
      source_.creationCodes.push_back({line_, RoomCreationCodeName(source_.room.name, int(piece)), index, -1});
    }
    return "";
  }

 public:
  // The instance layer each instance went on, by instance index.
  std::vector<size_t> instanceLayers_;
  bool named_ = false;

 private:
  static constexpr size_t kNoLayer = size_t(-1);
  RoomSource& source_;
  const std::vector<std::string>* words_ = nullptr;
  int line_ = 0;
  size_t views_ = 0;
  size_t instanceLayer_ = kNoLayer;
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string RoomCreationCodeName(const std::string& room, int piece) {
  return "tsl_RoomCC_" + room + "_" + std::to_string(piece) + "_Create";
}

bool ParseRoomSource(const std::string& text, const std::string& file, RoomSource& source, std::string* error) {
  source = RoomSource();
  RoomParser parser(file, source);
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    const std::string reason = parser.Line(number, words);
    if (!reason.empty()) {
      if (error) *error = file + ":" + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  if (!parser.named_) {
    if (error) *error = file + ": names no room (\"room <number> <name>\")";
    return false;
  }
  // Each instance takes its place on its layer now that the list is whole.
  // Ids are given by RoomTable; here the layer holds instance indices.
  for (size_t i = 0; i < parser.instanceLayers_.size(); ++i) {
    source.room.layers[parser.instanceLayers_[i]].instanceIds.push_back(int32_t(i));
  }
  return true;
}

void ResolveRoomSource(RoomSource& source, const GameNames& names, std::vector<std::string>& problems) {
  for (const RoomReference& reference : source.objects) {
    const int32_t number = names.objectNumber(reference.name);
    if (number < 0) {
      problems.push_back(source.file + ":" + std::to_string(reference.line) + ": unknown object " + reference.name +
                         " (" + (reference.view >= 0 ? "followed by a view" : "placed") + " in room " +
                         source.room.name + ")");
      continue;
    }
    if (reference.view >= 0) {
      source.room.views[size_t(reference.view)].object = number;
    } else {
      source.room.instances[reference.instance].objectIndex = number;
    }
  }
  for (const RoomReference& reference : source.creationCodes) {
    const int32_t index = names.codeIndex(reference.name);
    if (index < 0) {
      problems.push_back(source.file + ":" + std::to_string(reference.line) + ": missing creation code " +
                         reference.name + " (used in room " + source.room.name + ")");
      continue;
    }
    source.room.instances[reference.instance].creationCode = index;
  }
}

std::vector<RoomSource> ReadRoomFolder(const std::string& folder, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code failure;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
    if (entry.is_regular_file() && entry.path().extension() == ".room") files.push_back(entry.path());
  }
  if (failure) {
    problems.push_back(folder + ": the room folder cannot be read (" + failure.message() + ")");
    return {};
  }
  std::sort(files.begin(), files.end());

  std::vector<RoomSource> rooms;
  std::map<int32_t, std::string> byNumber;
  std::map<std::string, std::string> byName;
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string shown = "gamedata/rooms/" + path.filename().string();
    RoomSource source;
    std::string error;
    if (!in || !ParseRoomSource(text.str(), shown, source, &error)) {
      problems.push_back(error.empty() ? shown + ": cannot be read" : error);
      continue;
    }
    if (!byNumber.emplace(source.number, shown).second) {
      problems.push_back(shown + ": room number " + std::to_string(source.number) + " is also that of " +
                         byNumber[source.number]);
      continue;
    }
    if (!byName.emplace(source.room.name, shown).second) {
      problems.push_back(shown + ": room name " + source.room.name + " is also that of " + byName[source.room.name]);
      continue;
    }
    rooms.push_back(std::move(source));
  }
  std::sort(rooms.begin(), rooms.end(), [](const RoomSource& a, const RoomSource& b) { return a.number < b.number; });
  return rooms;
}

std::vector<std::optional<RoomDescription>> RoomTable(const std::vector<RoomSource>& sources,
                                                      uint32_t firstInstanceId, uint32_t& lastInstanceId) {
  std::vector<std::optional<RoomDescription>> table;
  uint32_t id = firstInstanceId;
  for (const RoomSource& source : sources) {
    if (table.size() <= size_t(source.number)) table.resize(size_t(source.number) + 1);
    RoomDescription room = source.room;
    const uint32_t base = id;
    for (RoomInstanceDescription& instance : room.instances) instance.id = int32_t(id++);
    for (RoomLayerDescription& layer : room.layers) {
      for (int32_t& instance : layer.instanceIds) instance = int32_t(base) + instance;
    }
    table[size_t(source.number)] = std::move(room);
  }
  lastInstanceId = id - 1;
  return table;
}

}  // namespace datawriter
