#include "runtime/IO/ZipExtract.h"

#include <zip.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/win32/Files.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Support/Console.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

enum class EntryOutcome { Written, Skipped, Failed };

// Reads the whole entry; false when the archive gives fewer bytes than its
// directory promised (or the read fails).
bool ReadEntry(zip_t* archive, zip_uint64_t index, std::vector<uint8_t>& bytes) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) return false;
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  if (read < 0 || zip_uint64_t(read) != bytes.size()) {
    DebugConsole->Output("read underflow detected\n");
    return false;
  }
  return true;
}

EntryOutcome ExtractEntry(zip_t* archive, zip_uint64_t index, const char* folder) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
    return EntryOutcome::Failed;
  }
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size == 0) return EntryOutcome::Skipped;
  if (!ZipEntryNameIsSafe(stat.name)) {
    DebugConsole->Output("UNZIP: refusing entry outside the target folder: %s\n", stat.name);
    return EntryOutcome::Failed;
  }
  if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kZipMaxEntrySize) {
    DebugConsole->Output("UNZIP: refusing entry of unknown or excessive size: %s\n", stat.name);
    return EntryOutcome::Failed;
  }
  // Archives made on Windows may separate folders with "\".
  std::string name = stat.name;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  char path[kZipMaxPathLength + 1];
  const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name.c_str());
  std::vector<uint8_t> bytes(size_t(stat.size));
  if (length < 0 || length > kZipMaxPathLength || !ReadEntry(archive, index, bytes) ||
      !SaveFileDataToPath(path, bytes.data(), int64_t(bytes.size()))) {
    DebugConsole->Output("UNZIP: Failed to write compressed file entry :o\n");
    return EntryOutcome::Failed;
  }
  return EntryOutcome::Written;
}

}  // namespace

bool ZipEntryNameIsSafe(const char* name) {
  if (name == nullptr || name[0] == '\0' || IsSeparator(name[0])) return false;
  if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;  // "C:..."
  const char* component = name;
  while (true) {
    const char* end = component;
    while (*end != '\0' && !IsSeparator(*end)) ++end;
    if (end - component == 2 && component[0] == '.' && component[1] == '.') return false;
    if (*end == '\0') return true;
    component = end + 1;
  }
}

int32_t Unzip(const char* archivePath, const char* folderPath) {
  // Opened here, beneath the archive's root, and handed to the library.
  const int descriptor = HostOpenFileDescriptorForReading(archivePath != nullptr ? archivePath : "");
  int error = 0;
  zip_t* archive = descriptor >= 0 ? zip_fdopen(descriptor, ZIP_RDONLY, &error) : nullptr;
  if (archive == nullptr) HostCloseFileDescriptor(descriptor);
  if (archive == nullptr) {
    DebugConsole->Output("Unable to open %s for decompression\n", archivePath != nullptr ? archivePath : "");
    return 0;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  bool allWritten = true;
  for (zip_int64_t index = 0; index < count; ++index) {
    if (ExtractEntry(archive, zip_uint64_t(index), folderPath) == EntryOutcome::Failed) allWritten = false;
  }
  zip_discard(archive);  // opened read-only: nothing to write back
  return allWritten ? int32_t(count) : -1;
}

int32_t UnzipIntoSaveArea(const char* archiveName, const char* folderName) {
  const std::string archive = (!FileExistsInSaveArea(archiveName) && FileExistsInBundle(archiveName))
                                  ? BundlePathOf(archiveName)
                                  : SaveAreaPathOf(archiveName);
  const std::string folder = SaveAreaPathOf(folderName);
  if (folder.empty()) return 0;
  return Unzip(archive.c_str(), folder.c_str());
}
