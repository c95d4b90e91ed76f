#pragma once
// Paths and the search path: where the core looks for the files callers
// name.

// Both '/' and '\' separate folders in the paths callers pass; paths the
// core writes use '/'. Buffers are size bytes with the terminator; a result
// that does not fit leaves the buffer unchanged, is logged and gives 1 (or
// "not found" for the find operations), as does a null or empty argument.
// A file that is not found is an answer, not logged.
#include "core/CoreApi.h"

// Joins name to the folder held in folder (in place). flag is reserved (0).
TARVO_CORE_API int JkPathCompose(char* folder, int size, const char* name, int flag);
// Adds a folder to the end of the search path (once).
TARVO_CORE_API int JkPathSet(const char* folder);
// Looks the file named in buf up in <folder>/<sub>/ for each folder of the
// search path, then in the data directories (JkDataFind of "<sub>/<name>").
// Non-zero when found, with the full path in buf; 0 (buf unchanged) when not.
// mode is reserved (callers pass 1).
TARVO_CORE_API int JkPathFindIn(char* buf, int size, const char* sub, int mode);
// Looks the name in buf up in each folder of the search path, then in the
// data directories: a file, or a folder of the search path (the shaders'
// folder is found this way). 0 when found (buf becomes the full path), 1
// when not.
TARVO_CORE_API int JkPathFind(char* buf, int size);
// The file searches made since the process began: each call of
// JkPathFindIn, JkPathFind, DmFileFind and DmPathFind counts one. Callers
// that keep a path they resolved once can show it with this count.
TARVO_CORE_API long long JkPathSearchCount();
// Makes the folders of a file path (the parents of its last part); 0 when
// they exist afterwards.
TARVO_CORE_API int JkPathMk(const char* filePath);
// Joins folder and name into out.
TARVO_CORE_API int JkPathMk(char* out, int size, const char* folder, const char* name);
// The folder part of a path ("" for a bare name), in place or into out.
TARVO_CORE_API int JkPathDir(char* path);
TARVO_CORE_API int JkPathDir(const char* path, char* out, int size);
// The file-name part of a path; 1 (not logged) when the path ends in a
// separator, so that it names no file.
TARVO_CORE_API int JkPathName(const char* path, char* out, int size);
// base (null or "": the current folder) joined with path (unless absolute),
// normalised ("." and ".." resolved lexically), without a trailing separator.
TARVO_CORE_API int JkPathReal(const char* base, const char* path, char* out, int size);
// Non-zero when path is an existing folder; 0 (logged) when the path cannot
// be made for want of memory.
TARVO_CORE_API int JkPathIsDir(const char* path);
// The user's files folder: $TARVO_USER_DIR, else $XDG_DATA_HOME/tarvo, else
// $HOME/.local/share/tarvo, else the temporary folder. It is not created.
TARVO_CORE_API int JkPathUserFiles(char* out, int size);
// Makes a folder (and its parents); 0 when it exists and can be written to.
TARVO_CORE_API int JkDirMk(const char* folder);

#ifdef TARVO_TEST_HOOKS
// Test hooks: the number of search folders, and emptying the search path.
TARVO_CORE_API int JkPathTestCount();
TARVO_CORE_API void JkPathTestClear();
#endif  // TARVO_TEST_HOOKS
