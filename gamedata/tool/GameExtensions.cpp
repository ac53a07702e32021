#include "gamedata/tool/GameExtensions.h"

#include "gamedata/tool/ExtensionChunkWriter.h"

namespace datawriter {

namespace {

struct DeclaredFunction {
  const char* name;
  std::vector<int32_t> argumentTypes;
};

ExtensionPackageDescription Package(const char* name, const char* library, int32_t firstId,
                                    const std::vector<DeclaredFunction>& functions) {
  ExtensionFileDescription file;
  file.name = library;
  int32_t id = firstId;
  for (const DeclaredFunction& declared : functions) {
    ExtensionFunctionDescription function;
    function.name = declared.name;
    function.externalName = declared.name;
    function.id = id++;
    function.argumentTypes = declared.argumentTypes;
    file.functions.push_back(function);
  }
  ExtensionPackageDescription package;
  package.name = name;
  package.files.push_back(file);
  return package;
}

}  // namespace

void DescribeGameExtensions(GameDescription& game) {
  const int32_t s = kExtensionString;
  const int32_t r = kExtensionReal;
  std::vector<std::optional<ExtensionPackageDescription>> packages = {
      Package("StoreAchievements", "store_achievements.so", 0,
              {{"gog_init", {s, s}},
               {"gog_update", {}},
               {"gog_stats_ready", {}},
               {"gog_is_user_logged_on", {}},
               {"gog_get_achievement", {s}},
               {"gog_set_achievement", {s}}}),
      Package("MouseConfinement", "mouse_confinement.so", 6,
              {{"display_mouse_lock", {r, r, r, r}}, {"display_mouse_unlock", {}}}),
  };
  game.extraChunks.push_back(ExtensionChunk(std::move(packages)));
}

}  // namespace datawriter
