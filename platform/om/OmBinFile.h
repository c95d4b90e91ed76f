#pragma once
// The bin-file services of a document save: renaming a bin and its root
// through a name-update record, backup bins and backups of old files, stamps
// in a saved file's header, the root names of a file that is not loaded,
// temporary files, and composing paths.
#include <cstddef>
#include <cstdint>

#include "om/OmTypes.h"

// Name-update record (1112 bytes, no pointers): a leading word 0, the old and
// new bin names, the old and new root-object names, then zero bytes but for
// byte 1104 (1) and byte 1108 (1 when the bin's name changes).
struct JsOmBinUpdName {
  int32_t lead;
  char oldBin[256];
  char newBin[256];
  char oldRoot[256];
  char newRoot[256];
  uint8_t zero[76];
  uint8_t marker;  // 1
  uint8_t pad0[3];
  uint8_t nameChanged;  // 1 when the bin's name changes
  uint8_t pad1[3];
};
static_assert(sizeof(JsOmBinUpdName) == 1112, "a name-update record is 1112 bytes");
static_assert(offsetof(JsOmBinUpdName, marker) == 1104 && offsetof(JsOmBinUpdName, nameChanged) == 1108,
              "name-update flags");

// Applies a name-update record to one open bin: the bin named oldBin takes
// newBin when the record marks a name change (refused, alert 237, when
// another open bin has that name); a root named oldRoot takes newRoot when
// both are given and the bin has it. Bins hold no other bins' names, so any
// other bin is left as it is. 0, or 1 (logged) on a bad argument or a refusal
// (nothing changed).
TARVO_OM_API int OmBinUpdName(JsObjBin* bin, const JsOmBinUpdName* rec, int flag);
// Name of the backup bin of a bin: its name with ".bak" (out: 256 bytes);
// 1 when it does not fit or an argument is null (logged).
TARVO_OM_API int OmBinBakBinName(JsObjBin* bin, char* out);
// The open backup bin of a bin, or null when none is open.
TARVO_OM_API JsObjBin* OmBinBakBin(JsObjBin* bin);

// Copies the file at path (when there is one) into the open project's
// backup folder ("<project>/backup/<name>"). 0 also when there is nothing to
// back up; 1 (logged) without a project or when the copy cannot be made.
TARVO_OM_API int OmPrjBackupFile(const char* path, const char* name);
// Folder of the open project's backups ("" without a project).
TARVO_OM_API const char* OmPrjBackupDir();

// Stamps the application version into a saved object file's header (sealed
// again) and hands back the file's last-write time in seconds (writeTime may
// be null). 1 (logged) when the file cannot be read, is no object file, or
// cannot be written back.
TARVO_OM_API int OmFileSetVersion2(const char* path, int version, int64_t* writeTime);
// Stamps the licensor word (the header's flags word) of a saved object
// file; as OmFileSetVersion2.
TARVO_OM_API int OmFileSetLicensor(const char* path, int licensor);
// Removes the temporary file of every open bin and clears its path; 0.
TARVO_OM_API int OmFileRmTemp();
// The root names stored in an object file that is not loaded, in one
// JkMemAlloc block of count entries of 256 characters (null when none).
// 1 (logged) when the file cannot be read or is damaged (checked as a load
// checks it); the outputs are then 0 and null.
TARVO_OM_API int OmFileRootList2(const char* path, int* count, char** names);

// out (1024 bytes) := folder joined with a file name (the name alone for an
// empty folder). 1 (logged) when it does not fit or an argument is null.
TARVO_OM_API int OmPathCompose(const char* folder, const char* name, char* out);
