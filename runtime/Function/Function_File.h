// The file family of built-ins: numbered text and binary files and the older
// single text file (Function_FileHandle.cpp), whole files, folders, file
// names, the command line and processes (Function_File.cpp), and ini files
// (Function_Ini.cpp). Every name a script gives passes through the sandbox.
#pragma once

// Clears the file tables and registers the family in its fixed order: the
// file handle built-ins, the file-system built-ins, the ini built-ins. The
// HTTP, JSON, zip and CSV built-ins of the family follow, registered by
// their own module right after this call.
void RegisterFileFunctions();

void RegisterFileHandleFunctions();  // file_bin_open ... file_writeln
void RegisterFileSystemFunctions();  // file_exists ... environment_get_variable
void RegisterIniFunctions();         // ini_open_from_string ... ini_section_delete
