// The document file extension and appending it to a bare file name.
#include "om/OmFileExt.h"

#include <cstring>

#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

const char* OmFileExt() { return ".jk3"; }

int OmNameAppendJk3(char* name, int size, const char* ext) {
  if (!name || !ext || size < 1) return OmStoreErr(kOmErrBadArg, "OmNameAppendJk3");
  const size_t len = std::strlen(name);
  const size_t extLen = std::strlen(ext);
  if (len >= extLen && JkStrSameI(name + len - extLen, ext)) return 0;
  if (len + extLen + 1 > static_cast<size_t>(size)) return OmStoreErr(kOmErrBadArg, "OmNameAppendJk3: too long");
  std::memcpy(name + len, ext, extLen + 1);
  return 0;
}

int OmNameAppendJk3(char* name, int size) { return OmNameAppendJk3(name, size, OmFileExt()); }
