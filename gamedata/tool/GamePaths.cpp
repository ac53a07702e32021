#include "gamedata/tool/GamePaths.h"

#include <cstdlib>
#include <sstream>

#include "gamedata/tool/Catalogue.h"

namespace datawriter {

namespace {

bool ParsePoint(const std::string& text, PathPointDescription* point) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  point->x = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + comma) return false;
  point->y = std::strtof(text.c_str() + comma + 1, &end);
  return end == text.c_str() + text.size() && comma + 1 < text.size();
}

}  // namespace

bool BuildGamePaths(const std::string& gamedata, std::vector<std::optional<PathDescription>>* paths,
                    std::string* error) {
  Catalogue catalogue;
  if (!ReadCatalogue(gamedata + "/paths.tsv", &catalogue, error)) return false;
  for (const CatalogueRow& row : catalogue.rows) {
    auto fail = [&](const std::string& message) {
      *error = RowError(catalogue, row, message);
      return false;
    };
    const auto number = WholeNumber(row.Cell("number"));
    if (!number || *number != int64_t(paths->size())) return fail("path numbers run 0, 1, 2... without a gap");
    PathDescription path;
    path.name = row.Cell("name");
    path.closed = false;
    if (row.Cell("kind") != "straight" && row.Cell("kind") != "smooth") return fail("a path is straight or smooth");
    path.kind = row.Cell("kind") == "smooth" ? 1 : 0;
    std::istringstream words(row.Cell("points"));
    for (std::string word; words >> word;) {
      PathPointDescription point;
      if (!ParsePoint(word, &point)) return fail("point \"" + word + "\" is not x,y");
      path.points.push_back(point);
    }
    if (path.name.empty() || path.points.size() < 2) return fail("a path needs a name and two points");
    paths->push_back(std::move(path));
  }
  return true;
}

}  // namespace datawriter
