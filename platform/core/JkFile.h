#pragma once
// Files: open, exist, find, copy, names, status and reading a file whole.
#include <sys/stat.h>

#include <cstdio>

#include "core/CoreApi.h"

// 0 and an open stream in *f (bytes unchanged whatever the mode); non-zero
// and *f = null when the file cannot be opened.
TARVO_CORE_API int JkFileOpen(FILE** f, const char* path, const char* mode);
// Non-zero when something exists at path.
TARVO_CORE_API int JkFileExists(const char* path);
// Looks name up in the "sub" location (as JkPathFindIn); 0 and the full
// path in out when found, non-zero when not.
TARVO_CORE_API int JkFileFind(const char* name, const char* sub, char* out, int size);
// Copies a file over dst; 0 on success.
TARVO_CORE_API int JkFileCpy(const char* src, const char* dst);
// The path without the extension of its file name ("a/b.c.jk" -> "a/b.c").
// The two-argument form needs out to hold strlen(path) + 1 bytes.
TARVO_CORE_API int JkFileRmExt(const char* path, char* out);
TARVO_CORE_API int JkFileRmExt(const char* path, char* out, int size);
// Non-zero when the file name ends in an extension: a '.' followed by 1 to 8
// letters and digits, the first a letter ("part.jk" yes, "Sketch.12" no).
TARVO_CORE_API int JkFileValidExt(const char* name);
// stat(2); 0 and the status of an existing file.
TARVO_CORE_API int jkstat(const char* path, struct stat* info);
// The whole file in a new block, writable, with one zero byte after its
// bytes; null when it cannot be read. *size (when given) = its byte count.
// Release it with JkUnMap. Changes stay in memory.
TARVO_CORE_API void* JkMap(const char* path, long* size = nullptr);
TARVO_CORE_API int JkUnMap(void* block);
