// The start-up move of "flattened" data files: a file of the working folder
// whose name joins folder names with "@" (as some packaging tools store
// nested files) is moved to the nested path its name spells, so that
// "sounds@music@theme.ogg" becomes "sounds/music/theme.ogg".
#pragma once

#include <string>

// Moves every plain file of `folder` ("" for the current folder) whose name
// contains "@": each "@" becomes a folder separator and the folders are
// created as needed. Hidden (name beginning with "."), read-only and special
// files stay where they are. A name is left alone when any of its parts is
// empty, "." or ".." or holds a "\", when the target would lie outside the
// folder (through a symbolic link), or when the target already exists, so a
// file can never be moved out of the folder or over another file. Answers
// the number of files moved.
int UnflattenDataFiles(const std::string& folder);
