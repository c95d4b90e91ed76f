#pragma once
// Embedded objects (class 153): a file kept inside the document by name
// (an image a text shows), and writing it out to the temporary folder.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdEmbedClass = 153;
constexpr int kCdEmbedRevision = 0;
constexpr int kCdEmbedNameMax = 256;  // the bytes of the name

// The stored record of class 153, revision 0 (264 bytes).
struct JsCdEmbed {
  char name[kCdEmbedNameMax];  // the file's name, 0-terminated
  int32_t data;                // the integer array holding the bytes, four a word (owned), -1 for none
  int32_t size;                // the number of bytes
};
static_assert(offsetof(JsCdEmbed, data) == 256 && sizeof(JsCdEmbed) == 264, "the stored embedded object");

// Adds an embedded object of that name (below 256 characters) holding the
// bytes (size 0 or more; null for 0) to the active bin; *index (-1 on
// failure). 1 (logged) for a bad argument, 1 when an add fails: nothing is
// left.
TARVO_DB_API int CdEmbedCreate(const char* name, const void* bytes, int size, int* index);
// The embedded object of the active bin of that name, -1 when none.
TARVO_DB_API int CdEmbedFind(const char* name);
// Writes the object's bytes to the file at path (replacing it whole). 1
// for another class (logged) or when the file cannot be written (nothing is
// left at path).
TARVO_DB_API int CdEmbedSave(int embed, const char* path);
// The temporary file of an embedded object: path := the temporary folder
// (JgPathTemp) joined with the name taken as a plain file name (what follows
// its last '/' or '\'); when the display holds no image file there, the
// embedded object of that name is written to it. The path is emptied when
// there is no such object (0), when the save fails (1), and for a name that
// leaves no file name or a path that does not fit size (1, logged).
TARVO_DB_API int CdEmbedTemp2(const char* name, char* path, int size);

// The registrar of class 153.
TARVO_DB_API void CdEmbedClassSetup();
