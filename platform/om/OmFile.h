#pragma once
// Object files: a bin written whole, and read back into a fresh bin.
// The format is described field by field in README.md ("Object file format").
#include <cstddef>
#include <cstdint>

#include "om/OmTypes.h"

// Format version this build writes (2: with the payload's CRC-32); files of
// a higher version are refused, files of version 1 are read as before.
constexpr uint32_t kOmFileVersion = 2;

// Saving. The bin is written whole to bin->tempPath, complete and flushed to
// disk (fsync) before the call returns; the caller renames it over the file.
// A bin whose links name an index no file can hold (2^24 and up) is not
// saved (alert 233).
// OmBinSaveBegin fills bin->tempPath when it is empty: <bin path>.tmp beside
// the bin's file, else <OM current directory>/<bin name>.tmp.
TARVO_OM_API int OmBinSaveBegin(int mode, JsObjBin* bin);
TARVO_OM_API int OmBinSaveMain(int mode, JsObjBin* bin, int flag);
// Passes a failed status on after removing the half-written temporary file
// (and clearing bin->tempPath); 0 after a good save.
TARVO_OM_API int OmBinSaveEnd(int status, JsObjBin* bin);
// Begin, main and end in one call.
TARVO_OM_API int OmBinSave(int mode, JsObjBin* bin, int flag);
// The bytes of the object file of bin in a new JkMem block (caller frees
// with JkMemFree).
TARVO_OM_API int OmBinSaveMem(JsObjBin* bin, void** bytes, size_t* size);

// Loading. Reads the object file at path into a new open bin named binName
// (null or "": the name stored in the file) whose path is path. Every
// object is rebuilt, and one stored at an older revision of its class is
// upgraded by the class's revise handler before anything else reaches it.
// A bad file is refused with a non-zero status and an error-log entry naming
// the file and the fault; the bins already open are left as they were. A
// path that is not a regular file is refused before anything is read.
TARVO_OM_API int OmBinLoad(const char* path, const char* binName, JsObjBin** out);
// The same from bytes in memory; label names the bytes in error entries.
TARVO_OM_API int OmBinLoadMem(const void* bytes, size_t size, const char* label, JsObjBin** out);
// Closes a bin opened by OmBinLoad/OmBinLoadMem (or any bin): frees its
// objects and takes it out of the open bins and of every document slot.
TARVO_OM_API int OmBinClose(JsObjBin** bin);

// Alert numbers of the object file (Om.ALERT).
enum OmFileErr : int {
  kOmErrFileShort = 220,       // the file ends inside a field
  kOmErrFileMagic = 221,       // not an object file
  kOmErrFileVersion = 222,     // written by a newer format version
  kOmErrFileLength = 223,      // a count or length goes past the end of the file
  kOmErrFileClass = 224,       // an object of a class nobody registered
  kOmErrFileDupIdx = 225,      // two objects with the same index
  kOmErrFileIdx = 226,         // an object index out of range
  kOmErrFileRecord = 227,      // a record that does not match its class
  kOmErrFileRevise = 228,      // a revise handler failed
  kOmErrFileMemory = 229,      // out of memory while loading
  kOmErrFileRead = 230,        // the file cannot be read
  kOmErrFileWrite = 231,       // the temporary file cannot be written
  kOmErrFileSaveMemory = 232,  // out of memory while saving
  kOmErrFileWriter = 233,      // a class writer failed
  kOmErrFileNoPath = 234,      // the bin has nowhere to be saved
  kOmErrFileTrailer = 235,     // bytes after the end, or a damaged end marker
  kOmErrFileName = 236,        // a name id or name text that is not valid
  kOmErrFileOpen = 237,        // a bin of that name is already open
  kOmErrFileLink = 238,        // a link between objects out of range, or a chain or ring that does not end
  kOmErrFileChecksum = 239,    // the payload does not match its CRC-32
};
