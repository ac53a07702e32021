// The store client's cloud storage: writing, reading, deleting and querying
// the user's cloud files, sharing one, the quota, and publishing a cloud
// file to the workshop (its content and preview shared first, then one
// publish call). Every operation runs only with a started client.
#pragma once

#include <cstdint>
#include <string>

double Steam_FileWrite(const char* name, const char* text, int32_t length);
double Steam_FileWriteFile(const char* name, const char* localName);
// The file's bytes as text; "" when it is missing, empty or short.
std::string Steam_FileRead(const char* name);
double Steam_FileDelete(const char* name);
double Steam_FileExists(const char* name);
double Steam_FilePersisted(const char* name);
double Steam_FileSize(const char* name);
double Steam_FileShare(const char* name);
double Steam_QuotaTotal();
double Steam_QuotaFree();
double Steam_CloudEnabledForAccount();
double Steam_CloudEnabledForApp();
double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description);
