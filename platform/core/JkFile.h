#pragma once
// Files: open, exist, find, copy, names, status, reading a file whole and
// writing one so that it survives a crash (synced, renamed into place).
// Null or empty arguments are logged and refused with 1.
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>

#include "core/CoreApi.h"

// 0 and an open stream in *f (bytes unchanged whatever the mode); 1 and
// *f = null when the file cannot be opened (an answer: not logged).
TARVO_CORE_API int JkFileOpen(FILE** f, const char* path, const char* mode);
// Non-zero when something exists at path; 0 (logged) when the path cannot
// be made for want of memory.
TARVO_CORE_API int JkFileExists(const char* path);
// Looks name up in the "sub" location (as JkPathFindIn); 0 and the full
// path in out when found, 1 when not (an answer: not logged, unless the
// path found does not fit out).
TARVO_CORE_API int JkFileFind(const char* name, const char* sub, char* out, int size);
// Copies a file over dst; 0 on success, 1 (logged) when dst cannot be written.
TARVO_CORE_API int JkFileCpy(const char* src, const char* dst);
// The path without the extension of its file name ("a/b.c.jk" -> "a/b.c").
// The two-argument form needs out to hold strlen(path) + 1 bytes.
TARVO_CORE_API int JkFileRmExt(const char* path, char* out);
TARVO_CORE_API int JkFileRmExt(const char* path, char* out, int size);
// Non-zero when the file name ends in an extension: a '.' followed by 1 to 8
// letters and digits, the first a letter ("part.jk" yes, "Sketch.12" no).
TARVO_CORE_API int JkFileValidExt(const char* name);
// stat(2); 0 and the status of an existing file, 1 when there is none (an
// answer: not logged).
TARVO_CORE_API int jkstat(const char* path, struct stat* info);
// The whole file in a new block, writable, with one zero byte after its
// bytes; null when it cannot be read (no file: not logged; a file that
// cannot be read or is above 2 GB: logged). *size (when given) = its byte
// count. Release it with JkUnMap. Changes stay in memory.
TARVO_CORE_API void* JkMap(const char* path, long* size = nullptr);
TARVO_CORE_API int JkUnMap(void* block);

// Writes n bytes of data to path (made, or emptied first; mode 0644) and
// forces them to the disk before the file is closed. With target, path is
// then renamed over target (in the same folder, so readers see the old file
// or the new one, never a part) and the folder's entry is forced to the disk.
// 0 on success. When a step fails, path is removed and 1 is returned with
// its errno in *err (when given); nothing is logged, each caller reports
// the failure in its own terms (a null or empty argument alone is logged).
TARVO_CORE_API int JkFileWriteSynced(const char* path, const void* data, size_t n, const char* target = nullptr,
                                     int* err = nullptr);
// Renames from over to and forces the entry of to's folder to the disk (a
// failure of that last step is not one of the rename). 0 on success; 1 with
// the errno in *err (when given), from left as it was and nothing logged
// otherwise (a null or empty argument alone is logged).
TARVO_CORE_API int JkFileRenameSynced(const char* from, const char* to, int* err = nullptr);
