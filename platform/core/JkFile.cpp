// Files: open, find, copy, names, status, whole-file blocks.
#include "core/JkFile.h"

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
std::unordered_map<void*, long> gMapped;

// Byte offset of the extension's '.' in the file-name part, npos when none.
size_t ExtDot(const std::string& p) {
  const size_t slash = p.find_last_of("/\\");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = p.find_last_of('.');
  if (dot == std::string::npos || dot < start || dot == start) return std::string::npos;
  return dot;
}

}  // namespace

int JkFileOpen(FILE** f, const char* path, const char* mode) {
  if (!f) return 1;
  *f = nullptr;
  if (!path || !*path || !mode || !*mode) return 1;
  *f = std::fopen(JkPathSlashes(path).c_str(), mode);
  return *f ? 0 : 1;
}

int JkFileExists(const char* path) {
  if (!path || !*path) return 0;
  std::error_code ec;
  return fs::exists(fs::path(JkPathSlashes(path)), ec) ? 1 : 0;
}

int JkFileFind(const char* name, const char* sub, char* out, int size) {
  try {
    if (!name || !*name || !out || size < 1) return 1;
    std::string found;
    if (JkPathSearch(JkPathSlashes(name), sub, &found) != 0) return 1;
    return JkPathPut(out, size, found);
  } catch (...) {
    return 1;
  }
}

int JkFileCpy(const char* src, const char* dst) {
  try {
    if (!src || !*src || !dst || !*dst) return 1;
    std::error_code ec;
    fs::copy_file(fs::path(JkPathSlashes(src)), fs::path(JkPathSlashes(dst)), fs::copy_options::overwrite_existing, ec);
    return ec ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

int JkFileRmExt(const char* path, char* out, int size) {
  try {
    if (!path || !out || size < 1) return 1;
    std::string p(path);
    const size_t dot = ExtDot(p);
    if (dot != std::string::npos) p.resize(dot);
    return JkPathPut(out, size, p);
  } catch (...) {
    return 1;
  }
}

int JkFileRmExt(const char* path, char* out) {
  if (!path) return 1;
  return JkFileRmExt(path, out, static_cast<int>(std::strlen(path) + 1));
}

int JkFileValidExt(const char* name) {
  if (!name) return 0;
  const std::string p(name);
  const size_t dot = ExtDot(p);
  if (dot == std::string::npos) return 0;
  const std::string ext = p.substr(dot + 1);
  if (ext.empty() || ext.size() > 8 || !JkIsalpha(static_cast<unsigned char>(ext[0]))) return 0;
  for (char c : ext) {
    if (!JkIsalnum(static_cast<unsigned char>(c))) return 0;
  }
  return 1;
}

int jkstat(const char* path, struct stat* info) {
  if (!path || !*path || !info) return 1;
  return ::stat(JkPathSlashes(path).c_str(), info) == 0 ? 0 : 1;
}

void* JkMap(const char* path, long* size) {
  try {
    if (size) *size = 0;
    if (!path || !*path) return nullptr;
    std::ifstream in(JkPathSlashes(path), std::ios::binary);
    if (!in) return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff len = in.tellg();
    if (len < 0 || len > 0x7FFFFFFF) return nullptr;
    in.seekg(0, std::ios::beg);
    char* block = nullptr;
    if (JkMemAlloc(static_cast<size_t>(len) + 1, &block) != 0) {
      JkCoreAlert(kJkCoreNoMemory);
      return nullptr;
    }
    if (len > 0 && !in.read(block, len)) {
      JkMemFree(&block);
      JkCoreAlert(kJkCoreReadError, path);
      return nullptr;
    }
    block[len] = '\0';
    {
      std::lock_guard<std::mutex> lock(gMapMutex);
      gMapped[block] = static_cast<long>(len);
    }
    if (size) *size = static_cast<long>(len);
    return block;
  } catch (...) {
    return nullptr;
  }
}

int JkUnMap(void* block) {
  if (!block) return 1;
  {
    std::lock_guard<std::mutex> lock(gMapMutex);
    auto it = gMapped.find(block);
    if (it == gMapped.end()) return JkCoreAlert(kJkCoreBadArgument, "JkUnMap");
    gMapped.erase(it);
  }
  return JkMemFree(&block);
}
