// Texture maps: turning a stored image name into a file that exists (an
// embedded copy, the search folders), and the built-in thread image.
#include <cstring>
#include <mutex>

#include "access/ActiveBinKeepScope.h"
#include "access/CdNameValid.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "disp/DispText.h"
#include "drawtable/CdTMap.h"
#include "feature/CdEmbed.h"
#include "input/JkInp.h"
#include "om/OmBin.h"

namespace {

// Bytes of a file-name part and of a folder part of a path.
constexpr int kNameSize = 256;
// Embedded images go by object names of at most this many bytes with the
// terminator.
constexpr int kEmbedNameSize = 32;

// The kept path of the thread image. Face display may ask from several
// threads at once, hence the lock.
struct Bitmap {
  std::mutex lock;
  bool filled = false;
  char path[kCdTMapBitmapSize] = {};
};
Bitmap& Kept() {
  static Bitmap b;
  return b;
}

}  // namespace

int CdTMapEmbeddedFile(const char* name, char** path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdTMapEmbeddedFile");
  *path = nullptr;
  if (!name || JkStrIsBlank(name)) return 1;
  try {
    char work[kCdTMapPathSize] = {};
    if (std::strlen(name) >= sizeof work) return DbErrLog(kDbErrBadArg, "CdTMapEmbeddedFile: name too long");
    std::memcpy(work, name, std::strlen(name) + 1);
    char file[kNameSize] = {};
    const bool named = JkPathName(work, file, sizeof file) == 0;
    if (named) {
      char check[kNameSize] = {};
      std::memcpy(check, file, sizeof check);
      if (CdNameIsOkUtil(check, kEmbedNameSize, 0) == 1) {
        char temp[kNameSize] = {};
        const int st = CdEmbedTemp2(file, temp, sizeof temp);
        if (st != 0) return st;
        if (temp[0]) std::memcpy(work, temp, sizeof temp);
      }
    }
    // A bare name: the document's search folders may hold it.
    if (named && std::strcmp(work, file) == 0) {
      char found[kCdTMapPathSize] = {};
      if (DmFileFind(file, sizeof found, found) == 0) std::memcpy(work, found, sizeof found);
    }
    const std::size_t n = std::strlen(work) + 1;
    char* out = nullptr;
    const int st = JkMemAlloc(n, &out);
    if (st != 0) return st;
    std::memcpy(out, work, n);
    *path = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapEmbeddedFile");
  }
}

int CdTMapInpFileGet(int data, int field, char** path) {
  if (!path) return DbErrLog(kDbErrNullArg, "CdTMapInpFileGet");
  *path = nullptr;
  try {
    const Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    char name[kCdTMapPathSize] = {};
    if (JkInpStrUtil(data, field, sizeof name, name) != 0) name[0] = '\0';
    return CdTMapEmbeddedFile(name, path);
  } catch (...) {
    return DbErrCaught("CdTMapInpFileGet");
  }
}

int CdTMapDefBitmapGet(int size, char* buf) {
  if (!buf || size < 1) return DbErrLog(kDbErrNullArg, "CdTMapDefBitmapGet");
  try {
    Bitmap& b = Kept();
    char path[kCdTMapBitmapSize] = {};
    {
      const std::lock_guard<std::mutex> hold(b.lock);
      // Looked up in a buffer of its own, so that a small caller's buffer
      // cannot cut what is kept for the process.
      if (!b.filled) {
        std::memcpy(b.path, kCdTMapThreadImage, std::strlen(kCdTMapThreadImage) + 1);
        JkPathFindIn(b.path, sizeof b.path, "supp", 1);
        b.filled = true;
      }
      std::memcpy(path, b.path, sizeof path);
    }
    if (JkStrCpy(buf, path, size) != 0) {
      buf[0] = '\0';
      return DbErrLog(kDbErrBadArg, "CdTMapDefBitmapGet: the path does not fit");
    }
    return 0;
  } catch (...) {
    buf[0] = '\0';
    return DbErrCaught("CdTMapDefBitmapGet");
  }
}

int CdTMapFileResolve(char** path) {
  if (!path || !*path) return DbErrLog(kDbErrNullArg, "CdTMapFileResolve");
  try {
    char name[kNameSize] = {};
    char folder[kNameSize] = {};
    if (const int st = OmPathName(*path, name)) return st;
    if (const int st = OmPathDir(*path, folder)) return st;
    if (diImageFileExists(*path)) return 0;
    // Only the bare file name is searched for, so the search stays inside
    // the search folders whatever folders the stored path names.
    if (!name[0]) return 1;
    if (JkPathFind(name, sizeof name) != 0 && DmPathFind(name, sizeof name) != 0) return 1;
    const std::size_t n = std::strlen(name) + 1;
    if (const int st = JkMemResize(n, path)) return st;
    std::memcpy(*path, name, n);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapFileResolve");
  }
}

#ifdef TARVO_TEST_HOOKS
void CdTMapTestReset() {
  Bitmap& b = Kept();
  const std::lock_guard<std::mutex> hold(b.lock);
  b.filled = false;
  b.path[0] = '\0';
}
#endif  // TARVO_TEST_HOOKS
