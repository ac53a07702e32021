#include "gamedata/tool/BundleFiles.h"

#include <filesystem>
#include <fstream>

namespace datawriter {

bool WriteBundleFiles(const std::string& folder, const BundleFiles& files, std::string* error) {
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code problem;
    std::filesystem::create_directories(path.parent_path(), problem);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      *error = path.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace datawriter
