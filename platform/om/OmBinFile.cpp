// The bin-file services of a document save: name updates, backup bins and
// backups, header stamps, root names of a stored file, temporary files, paths.
#include "om/OmBinFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {

bool Fits(const char* text, size_t size) { return std::strlen(text) < size; }

bool ReadWhole(const char* path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The header of an object file: its format and where the payload starts.
// false (logged) when the bytes are no sound object file.
bool CheckFile(const char* path, const std::vector<uint8_t>& b, uint32_t* format) {
  if (b.size() < kOmFilePayloadAt || std::memcmp(b.data(), kOmFileMagic, 4) != 0) {
    OmStoreErr(kOmErrFileMagic, path);
    return false;
  }
  *format = U32At(b, 4);
  if (*format > 2) {
    OmStoreErr(kOmErrFileVersion, path);
    return false;
  }
  if (*format == kOmFileVersionNoChecksum) return true;
  const uint32_t len = U32At(b, kOmFileSealAt);
  if (len != b.size() - kOmFilePayloadAt) {
    OmStoreErr(len > b.size() - kOmFilePayloadAt ? kOmErrFileShort : kOmErrFileTrailer, path);
    return false;
  }
  const uint32_t crc = static_cast<uint32_t>(crc32_z(0, b.data() + kOmFilePayloadAt, len));
  if (crc != U32At(b, kOmFileSealAt + 4)) {
    OmStoreErr(kOmErrFileChecksum, path);
    return false;
  }
  return true;
}

// Writes word v at the offset of a format-2 header word and seals the file again.
int StampWord(const char* path, size_t at, uint32_t v, const char* op) {
  if (!path || !*path) return OmStoreErr(kOmErrBadArg, op);
  std::vector<uint8_t> b;
  if (!ReadWhole(path, &b)) return OmStoreErr(kOmErrFileRead, path);
  uint32_t format = 0;
  if (!CheckFile(path, b, &format)) return 1;
  if (format == kOmFileVersionNoChecksum) {
    // Format 1 has no seal: its header words sit 8 bytes earlier.
    at -= 8;
  }
  PutU32(&b, at, v);
  if (format != kOmFileVersionNoChecksum) {
    const uint32_t len = static_cast<uint32_t>(b.size() - kOmFilePayloadAt);
    PutU32(&b, kOmFileSealAt + 4, static_cast<uint32_t>(crc32_z(0, b.data() + kOmFilePayloadAt, len)));
  }
  if (!WriteWhole(path, b)) return OmStoreErr(kOmErrFileWrite, path);
  return 0;
}

// A reader over the payload of a checked file.
struct Cursor {
  const std::vector<uint8_t>& b;
  size_t at;
  bool ok = true;
  uint32_t u32() {
    if (!ok || b.size() - at < 4) return ok = false, 0;
    const uint32_t v = U32At(b, at);
    at += 4;
    return v;
  }
  std::string text() {
    const uint32_t n = u32();
    if (!ok || b.size() - at < n) return ok = false, std::string();
    std::string s(reinterpret_cast<const char*>(b.data() + at), n);
    at += n;
    return s;
  }
};

}  // namespace

int OmBinUpdName(JsObjBin* bin, const JsOmBinUpdName* rec, int) {
  try {
    if (!bin || !rec || !bin->store) return OmStoreErr(kOmErrBadArg, "OmBinUpdName");
    if (!Fits(rec->oldBin, 256) || !Fits(rec->newBin, 256) || !Fits(rec->oldRoot, 256) || !Fits(rec->newRoot, 256))
      return OmStoreErr(kOmErrBadArg, "OmBinUpdName");
    const bool renameBin = rec->nameChanged && rec->newBin[0] && std::strcmp(bin->name, rec->oldBin) == 0 &&
                           std::strcmp(rec->oldBin, rec->newBin) != 0;
    if (renameBin) {
      JsObjBin* other = OmStoreBinByName(rec->newBin);
      if (other && other != bin) return OmStoreErr(kOmErrFileOpen, rec->newBin);
    }
    OmRootEntry* root = nullptr;
    if (rec->oldRoot[0] && rec->newRoot[0] && std::strcmp(rec->oldRoot, rec->newRoot) != 0) {
      for (OmRootEntry& e : bin->store->roots) {
        if (e.name == rec->newRoot) return OmStoreErr(kOmErrIdxTaken, rec->newRoot);
        if (e.name == rec->oldRoot) root = &e;
      }
    }
    if (root) {
      root->name = rec->newRoot;
      bin->modified = 1;
    }
    if (renameBin) {
      std::strcpy(bin->name, rec->newBin);
      bin->modified = 1;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmBinUpdName");
  }
}

int OmBinBakBinName(JsObjBin* bin, char* out) {
  if (!bin || !out) return OmStoreErr(kOmErrBadArg, "OmBinBakBinName");
  if (std::strlen(bin->name) + 4 >= 256) return OmStoreErr(kOmErrBadArg, "OmBinBakBinName");
  std::strcpy(out, bin->name);
  std::strcat(out, ".bak");
  return 0;
}

JsObjBin* OmBinBakBin(JsObjBin* bin) {
  char name[256];
  if (!bin || !bin->name[0] || OmBinBakBinName(bin, name) != 0) return nullptr;
  return OmStoreBinByName(name);
}

int OmPrjBackupFile(const char* path, const char* name) {
  try {
    if (OmPrjNotUp()) return OmStoreErr(kOmErrNoProject, "OmPrjBackupFile");
    if (!path || !*path) return 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    if (!name || !*name || std::strchr(name, '/')) return OmStoreErr(kOmErrBadArg, "OmPrjBackupFile");
    const std::filesystem::path dir = OmPrjBackupDir();
    std::filesystem::create_directories(dir, ec);
    if (ec) return OmStoreErr(kOmErrFileWrite, dir.string().c_str());
    std::filesystem::copy_file(path, dir / name, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return OmStoreErr(kOmErrFileWrite, (dir / name).string().c_str());
    return 0;
  } catch (...) {
    return OmCatch("OmPrjBackupFile");
  }
}

int OmFileSetVersion2(const char* path, int version, int64_t* writeTime) {
  try {
    if (StampWord(path, kOmFilePayloadAt, static_cast<uint32_t>(version), "OmFileSetVersion2") != 0) return 1;
    struct stat st {};
    if (::stat(path, &st) != 0) return OmStoreErr(kOmErrFileRead, path);
    if (writeTime) *writeTime = static_cast<int64_t>(st.st_mtime);
    return 0;
  } catch (...) {
    return OmCatch("OmFileSetVersion2");
  }
}

int OmFileSetLicensor(const char* path, int licensor) {
  try {
    return StampWord(path, kOmFilePayloadAt + 4, static_cast<uint32_t>(licensor), "OmFileSetLicensor");
  } catch (...) {
    return OmCatch("OmFileSetLicensor");
  }
}

int OmFileRmTemp() {
  for (JsObjBin* b : OmGlobal().bins) {
    if (!b || !b->tempPath[0]) continue;
    ::unlink(b->tempPath);
    b->tempPath[0] = '\0';
  }
  return 0;
}

int OmFileRootList2(const char* path, int* count, char** names) {
  if (!count || !names) return OmStoreErr(kOmErrBadArg, "OmFileRootList2");
  *count = 0;
  *names = nullptr;
  if (!path || !*path) return OmStoreErr(kOmErrBadArg, "OmFileRootList2");
  try {
    std::vector<uint8_t> b;
    if (!ReadWhole(path, &b)) return OmStoreErr(kOmErrFileRead, path);
    uint32_t format = 0;
    if (!CheckFile(path, b, &format)) return 1;
    // Format 2: application version and flags after the seal; format 1: the
    // application version after the format.
    Cursor c{b, format == kOmFileVersionNoChecksum ? size_t(16) : kOmFilePayloadAt + 8};
    c.text();  // the bin's name
    const uint32_t nNames = c.u32();
    for (uint32_t i = 0; c.ok && i < nNames; ++i) c.text();
    const uint32_t nRoots = c.u32();
    std::vector<std::string> roots;
    for (uint32_t i = 0; c.ok && i < nRoots; ++i) {
      std::string n = c.text();
      c.u32();
      if (c.ok) roots.push_back(n.substr(0, 255));
    }
    if (!c.ok) return OmStoreErr(kOmErrFileShort, path);
    if (roots.empty()) return 0;
    char* block = nullptr;
    if (JkMemAlloc(roots.size() * 256, &block) != 0) return 1;
    std::memset(block, 0, roots.size() * 256);
    for (size_t i = 0; i < roots.size(); ++i) std::memcpy(block + 256 * i, roots[i].data(), roots[i].size());
    *names = block;
    *count = static_cast<int>(roots.size());
    return 0;
  } catch (...) {
    return OmCatch("OmFileRootList2");
  }
}

int OmPathCompose(const char* folder, const char* name, char* out) {
  if (!folder || !name || !out) return OmStoreErr(kOmErrBadArg, "OmPathCompose");
  try {
    std::string p = *folder ? (std::filesystem::path(folder) / name).string() : std::string(name);
    if (p.size() >= 1024) return OmStoreErr(kOmErrBadArg, "OmPathCompose");
    std::memcpy(out, p.c_str(), p.size() + 1);
    return 0;
  } catch (...) {
    return OmCatch("OmPathCompose");
  }
}
