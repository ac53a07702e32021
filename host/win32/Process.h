// Process-level services of the host: where the executable lives and whether
// a file can be read.
#pragma once

#include <string>

// The UTF-8 path of the running executable ("" when it cannot be read).
std::string HostExecutablePath();
// The folder part of a path, with its trailing separator ("" when none).
std::string HostFolderOf(const std::string& path);
// True when the file exists and can be opened for reading.
bool HostFileReadable(const std::string& path);
