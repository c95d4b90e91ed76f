// Files: open, find, copy, names, status, whole-file blocks and the synced
// write-and-rename that replaces a file safely.
#include "core/JkFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include "core/JkCoreAlert.h"
#include "core/JkMem.h"
#include "core/JkPathUtil.h"
#include "core/JkStr.h"

namespace fs = std::filesystem;

namespace {

// Blocks handed out by JkMap, so that JkUnMap refuses anything else.
std::mutex gMapMutex;
// Keyed by the block's address, with the file's byte count as the value. Every access holds
// gMapMutex.
std::unordered_map<void*, long> gMapped;

// Byte offset of the extension's '.' in the file-name part, npos when none.
size_t ExtDot(const std::string& p) {
  const size_t slash = p.find_last_of("/\\");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = p.find_last_of('.');
  // A dot before start belongs to a folder: in "a.b/c" the last dot is at 1 and start is 4, so
  // there is no extension. A dot at start, as in ".rc", begins a hidden file's name and is not an
  // extension either.
  if (dot == std::string::npos || dot < start || dot == start) return std::string::npos;
  return dot;
}

// Logs the refusal and reports EINVAL, whereas Failed passes the system's errno on without
// logging.
int Refused(const char* op, int* err) {
  if (err) *err = EINVAL;
  return JkCoreAlert(kJkCoreBadArgument, op);
}

int Failed(int e, int* err) {
  if (err) *err = e;
  return 1;
}

// Forces the folder entry of file to the disk; a folder that cannot be
// opened or synced leaves the entry to the file system's own schedule.
void SyncFolderOf(const std::string& file) {
  // The folder's name in a buffer of its own, so that the sync, which comes
  // after the rename, cannot fail for want of memory.
  char dir[PATH_MAX] = ".";
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos) {
    // For "/a" the slash is itself the folder name, so one byte is kept. For "d/a" the slash is
    // dropped and "d" remains. Without any slash, dir stays ".".
    const size_t n = slash == 0 ? 1 : slash;
    if (n >= sizeof(dir)) return;
    std::memcpy(dir, file.data(), n);
    dir[n] = '\0';
  }
  const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int JkFileOpen(FILE** f, const char* path, const char* mode) {
  if (!f) return JkCoreAlert(kJkCoreBadArgument, "JkFileOpen");
  *f = nullptr;
  if (!path || !*path || !mode || !*mode) return JkCoreAlert(kJkCoreBadArgument, "JkFileOpen");
  try {
    *f = std::fopen(JkPathSlashes(path).c_str(), mode);
    return *f ? 0 : 1;
  } catch (...) {
    return JkCoreCaught("JkFileOpen");
  }
}

int JkFileExists(const char* path) {
  if (!path || !*path) return 0;
  try {
    std::error_code ec;
    // The error_code overload answers false on a failed look-up instead of throwing, so a path
    // that cannot be examined counts as absent.
    return fs::exists(fs::path(JkPathSlashes(path)), ec) ? 1 : 0;
  } catch (...) {
    JkCoreCaught("JkFileExists");
    return 0;
  }
}

int JkFileFind(const char* name, const char* sub, char* out, int size) {
  try {
    if (!name || !*name || !out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkFileFind");
    std::string found;
    if (JkPathSearch(JkPathSlashes(name), sub, &found) != 0) return 1;
    return JkPathPut("JkFileFind", out, size, found);
  } catch (...) {
    return JkCoreCaught("JkFileFind");
  }
}

int JkFileCpy(const char* src, const char* dst) {
  try {
    if (!src || !*src || !dst || !*dst) return JkCoreAlert(kJkCoreBadArgument, "JkFileCpy");
    std::error_code ec;
    // With ec the copy reports failure without throwing. Any failure, a missing source included,
    // is logged below under dst.
    fs::copy_file(fs::path(JkPathSlashes(src)), fs::path(JkPathSlashes(dst)), fs::copy_options::overwrite_existing, ec);
    return ec ? JkCoreAlert(kJkCoreWriteError, dst) : 0;
  } catch (...) {
    return JkCoreCaught("JkFileCpy");
  }
}

int JkFileRmExt(const char* path, char* out, int size) {
  try {
    if (!path || !out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkFileRmExt");
    std::string p(path);
    const size_t dot = ExtDot(p);
    if (dot != std::string::npos) p.resize(dot);
    return JkPathPut("JkFileRmExt", out, size, p);
  } catch (...) {
    return JkCoreCaught("JkFileRmExt");
  }
}

int JkFileRmExt(const char* path, char* out) {
  if (!path) return JkCoreAlert(kJkCoreBadArgument, "JkFileRmExt");
  // Dropping an extension never lengthens the path, so its own length plus the terminator is
  // enough room. A null out is refused by the three-argument form.
  return JkFileRmExt(path, out, static_cast<int>(std::strlen(path) + 1));
}

int JkFileValidExt(const char* name) {
  if (!name) return 0;
  // The name read in place: the answer needs no memory.
  const char* end = name + std::strlen(name);
  const char* start = name;
  for (const char* c = name; c < end; ++c)
    if (*c == '/' || *c == '\\') start = c + 1;
  // Searching from start keeps a folder's dot out of the answer.
  const char* dot = std::strrchr(start, '.');
  if (!dot || dot == start) return 0;
  const char* ext = dot + 1;
  const size_t n = static_cast<size_t>(end - ext);
  // "part." gives n = 0 and is refused here. The cast keeps bytes above 127 from becoming negative
  // values.
  if (n == 0 || n > 8 || !JkIsalpha(static_cast<unsigned char>(ext[0]))) return 0;
  for (const char* c = ext; c < end; ++c) {
    if (!JkIsalnum(static_cast<unsigned char>(*c))) return 0;
  }
  return 1;
}

int jkstat(const char* path, struct stat* info) {
  if (!path || !*path || !info) return JkCoreAlert(kJkCoreBadArgument, "jkstat");
  try {
    return ::stat(JkPathSlashes(path).c_str(), info) == 0 ? 0 : 1;
  } catch (...) {
    return JkCoreCaught("jkstat");
  }
}

void* JkMap(const char* path, long* size) {
  try {
    if (size) *size = 0;
    if (!path || !*path) {
      JkCoreAlert(kJkCoreBadArgument, "JkMap");
      return nullptr;
    }
    std::ifstream in(JkPathSlashes(path), std::ios::binary);
    if (!in) return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff len = in.tellg();
    // tellg answers -1 on failure, which the first test catches. The upper bound is 2^31 - 1
    // bytes.
    if (len < 0 || len > 0x7FFFFFFF) {
      JkCoreAlert(kJkCoreReadError, path);
      return nullptr;
    }
    in.seekg(0, std::ios::beg);
    char* block = nullptr;
    if (JkMemAlloc(static_cast<size_t>(len) + 1, &block) != 0) return nullptr;  // logged by the allocator
    // An empty file skips the read and still yields a one-byte block holding the terminator. A
    // short read sets the stream's fail state and ends here.
    if (len > 0 && !in.read(block, len)) {
      JkMemFree(&block);
      JkCoreAlert(kJkCoreReadError, path);
      return nullptr;
    }
    block[len] = '\0';
    try {
      std::lock_guard<std::mutex> lock(gMapMutex);
      gMapped[block] = static_cast<long>(len);
    } catch (...) {
      // Not recorded, so JkUnMap would refuse it: the block goes now.
      JkMemFree(&block);
      // The outer handler logs this and returns null, with *size still 0.
      throw;
    }
    if (size) *size = static_cast<long>(len);
    return block;
  } catch (...) {
    JkCoreCaught("JkMap");
    return nullptr;
  }
}

int JkUnMap(void* block) {
  if (!block) return JkCoreAlert(kJkCoreBadArgument, "JkUnMap");
  {
    std::lock_guard<std::mutex> lock(gMapMutex);
    auto it = gMapped.find(block);
    if (it == gMapped.end()) return JkCoreAlert(kJkCoreBadArgument, "JkUnMap");
    // The record goes before the memory is released. Otherwise another thread's JkMap could be
    // given the same address and have its new record erased here. A second JkUnMap of the block
    // finds no record and is refused.
    gMapped.erase(it);
  }
  return JkMemFree(&block);
}

int JkFileRenameSynced(const char* from, const char* to, int* err) {
  if (!from || !*from || !to || !*to) return Refused("JkFileRenameSynced", err);
  try {
    const std::string dst = JkPathSlashes(to);
    // errno is read at once, before another call can change it.
    if (std::rename(JkPathSlashes(from).c_str(), dst.c_str()) != 0) return Failed(errno, err);
    SyncFolderOf(dst);
    return 0;
  } catch (...) {
    // The paths could not be made: nothing was renamed.
    return Failed(ENOMEM, err);
  }
}

int JkFileWriteSynced(const char* path, const void* data, size_t n, const char* target, int* err) {
  // Null data is accepted when n is 0 and makes an empty file. A null target means no rename, but
  // an empty one is refused.
  if (!path || !*path || (!data && n > 0) || (target && !*target)) return Refused("JkFileWriteSynced", err);
  std::string file;
  try {
    file = JkPathSlashes(path);
  } catch (...) {
    // Nothing is open or written yet.
    return Failed(ENOMEM, err);
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(errno, err);
  const char* bytes = static_cast<const char*>(data);
  int e = 0;
  size_t done = 0;
  // write may take fewer bytes than asked: with n = 10 and a first result of 4, the next call
  // sends 6 bytes from offset 4.
  while (done < n) {
    const ssize_t w = ::write(fd, bytes + done, n - done);
    if (w < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      e = errno;
      break;
    }
    done += static_cast<size_t>(w);
  }
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  // The descriptor is closed even after a failure, and the first error is the one kept.
  if (::close(fd) != 0 && e == 0) e = errno;
  // The rename waits until the data is synced and closed, so target is never replaced by a partly
  // written file. Its result arrives through e.
  if (e == 0 && target) JkFileRenameSynced(path, target, &e);
  if (e == 0) return 0;
  ::unlink(file.c_str());
  // e was saved earlier, so the errno of the unlink cannot replace the real cause.
  return Failed(e, err);
}
