// The document file extension and appending it to a bare file name.
#include "om/OmFileExt.h"

#include <cstring>

#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

// Builds names in buffers the caller owns, checking the room, terminator included, before each
// copy and reporting refusals through OmStoreErr. OmFileAndExt copies the stem first and has
// OmNameAppendJk3 finish it in place; OmFileLocGet finds its bin through JgOm.
const char* OmFileExt() { return ".jk3"; }

int OmNameAppendJk3(char* name, int size, const char* ext) {
  if (!name || !ext || size < 1) return OmStoreErr(kOmErrBadArg, "OmNameAppendJk3");
  const size_t len = std::strlen(name);
  const size_t extLen = std::strlen(ext);
  // The length test keeps the pointer from landing before name: "a.JK3" (5 against 4) is compared
  // from offset 1 and left alone.
  if (len >= extLen && JkStrSameI(name + len - extLen, ext)) return 0;
  if (len + extLen + 1 > static_cast<size_t>(size)) return OmStoreErr(kOmErrBadArg, "OmNameAppendJk3: too long");
  std::memcpy(name + len, ext, extLen + 1);
  return 0;
}

int OmNameAppendJk3(char* name, int size) { return OmNameAppendJk3(name, size, OmFileExt()); }

int OmFileAndExt(const char* stem, char* out, int size) {
  if (!out || size < 1) return OmStoreErr(kOmErrBadArg, "OmFileAndExt");
  // Cleared before stem is looked at, so stem must not be the same buffer as out.
  out[0] = '\0';
  if (!stem || !stem[0]) return OmStoreErr(kOmErrBadArg, "OmFileAndExt: no stem");
  const size_t len = std::strlen(stem);
  if (len + 1 > static_cast<size_t>(size)) return OmStoreErr(kOmErrBadArg, "OmFileAndExt: too long");
  std::memcpy(out, stem, len + 1);
  // The stem may fit where the full name does not: "part" in 6 bytes needs 9, so the copy is wiped
  // again.
  if (OmNameAppendJk3(out, size) != 0) {
    out[0] = '\0';
    return 1;
  }
  return 0;
}

int OmFileLocGet(char* out, int size) {
  if (!out || size < 1) return OmStoreErr(kOmErrBadArg, "OmFileLocGet");
  out[0] = '\0';
  const JsObjDoc* doc = JgOm;
  const JsObjBin* bin = doc ? doc->activeBin : nullptr;
  if (!bin) return OmStoreErr(kOmErrBadArg, "OmFileLocGet: no active bin");
  const char* dir = OmBinGetPath(bin->id);
  const size_t len = std::strlen(dir);
  if (len + 1 > static_cast<size_t>(size)) return OmStoreErr(kOmErrBadArg, "OmFileLocGet: too long");
  std::memcpy(out, dir, len + 1);
  return 0;
}
