// The identifier of this machine, in place of the registry's MachineGuid.
#pragma once

#include <string>

// The machine's identifier as text: the first line of /etc/machine-id with
// surrounding white space removed (the file may also be given explicitly,
// for tests). "NOT SUPPORTED" when the file cannot be read or is empty.
std::string ReadMachineGuid();
std::string ReadMachineGuidFrom(const char* path);
