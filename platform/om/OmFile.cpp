// Saving object files: a bin written whole (format 2: its payload sealed by
// a CRC-32), to a temporary file flushed to the disk.
#include "om/OmFile.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/JkFile.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {

// ---- writing ------------------------------------------------------------------------

// The first fault of a save: the alert SaveFail logs, or logged when the
// call that failed logged it already (memory, through the byte buffer).
struct SaveFault {
  int number = 0;
  bool logged = false;
  std::string detail;
};

int PutText(OmBuf* b, const char* s, size_t n) {
  if (OmBufPutU32(b, static_cast<uint32_t>(n)) != 0) return 1;
  return OmBufPut(b, s, n);
}
int PutText(OmBuf* b, const JkString& s) { return PutText(b, s.data(), s.size()); }

// Every link of an object must name an index of the file's range, or the file
// would not load again. The range shrinks when the bin's last objects go,
// while links to them may stay behind, so the range written is the one that
// covers the links too: *end grows to take them in. A link beyond what a file
// can hold fails the save (fault).
int LinkEnd(JsObjBin* bin, int32_t* end, SaveFault* fault) {
  const int32_t idxEnd = OmStoreIdxEnd(bin);
  auto take = [&](int32_t i, const char* field, int32_t v) {
    if (v < kOmFileMaxIndex) {
      if (v >= *end) *end = v + 1;
      return 0;
    }
    fault->number = kOmErrFileWriter;
    fault->detail = "object " + std::to_string(i) + ": " + field + " " + std::to_string(v) +
                    " beyond the object file's index range";
    return 1;
  };
  for (int32_t i = 1; i < idxEnd; ++i) {
    const JsOmObj* o = OmStoreFind(bin, i);
    if (!o) continue;
    for (const OmLinkField& lf : kOmLinkFields)
      if (take(i, lf.name, o->*lf.field) != 0) return 1;
    int32_t n = 0;
    const int32_t* entries = OmIdxListEntries(o, &n);
    const int32_t words = entries && o->size >= 12 + 4 * n ? n + 1 : n;  // entry 0 after the entries
    for (int32_t k = 0; k < words; ++k)
      if (take(i, "index-list entry", entries[k]) != 0) return 1;
  }
  return 0;
}

int PutObject(OmBuf* b, JsOmObj* o, SaveFault* fault) {
  const OmClassEntry* e = OmClassAt(o->classId);
  bool io = e && e->io;
  int bad = 0;
  bad |= OmBufPutI32(b, o->index);
  bad |= OmBufPutU16(b, o->classId);
  bad |= OmBufPutU8(b, o->revision);
  bad |= OmBufPutU8(b, o->flags);
  bad |= OmBufPutU8(b, o->backupFlags);
  bad |= OmBufPutU8(b, o->viewFlags);
  bad |= OmBufPutU8(b, o->isGroup);
  bad |= OmBufPutU8(b, io ? kOmPayloadIo : kOmPayloadRaw);
  const int32_t words[10] = {o->linkIdx, o->grpNext, o->grpPrev,   o->grpHead,    o->owner,
                             o->procIdx, o->nameId,  o->backupRec, o->carried[0], o->carried[1]};
  for (int32_t w : words) bad |= OmBufPutI32(b, w);
  bad |= OmBufPutI32(b, o->uid.id0);
  bad |= OmBufPutI32(b, o->uid.id1);
  bad |= OmBufPutI32(b, o->uid.seq);
  uint32_t nl = (o->lbl && o->lblLen > 0) ? static_cast<uint32_t>(o->lblLen) : 0;
  bad |= OmBufPutU32(b, nl);
  for (uint32_t i = 0; i < nl; ++i) bad |= OmBufPutI32(b, o->lbl[i]);
  int32_t recSize = o->record ? o->size : 0;
  bad |= OmBufPutI32(b, recSize);
  size_t lenAt = b->size;
  bad |= OmBufPutU32(b, 0);
  if (bad) {
    fault->logged = true;
    return 1;
  }
  size_t start = b->size;
  if (!io) {
    if (recSize > 0 && OmBufPut(b, o->record, static_cast<size_t>(recSize)) != 0) {
      fault->logged = true;
      return 1;
    }
  } else {
    OmStream s;
    s.direction = 1;
    s.out = b;
    if (OmStreamRun(&s, e->io, o) != 0) {
      fault->logged = s.thrown || s.enc.status == kOmEncNoMemory;
      fault->number = kOmErrFileWriter;
      fault->detail = "class " + std::to_string(o->classId) + ", object " + std::to_string(o->index);
      return 1;
    }
  }
  size_t len = b->size - start;
  if (len > UINT32_MAX) {
    fault->number = kOmErrFileWriter;
    return 1;
  }
  OmBufPatchU32(b, lenAt, static_cast<uint32_t>(len));
  return 0;
}

int Serialize(JsObjBin* bin, OmBuf* b, SaveFault* fault) {
  try {
    OmBinStore& st = *bin->store;
    const int32_t idxEnd = OmStoreIdxEnd(bin);
    int32_t rangeEnd = idxEnd;
    if (LinkEnd(bin, &rangeEnd, fault) != 0) return 1;
    int bad = 0;
    bad |= OmBufPut(b, kOmFileMagic, 4);
    bad |= OmBufPutU32(b, kOmFileVersion);
    bad |= OmBufPutU32(b, 0);  // payload length, patched at the end
    bad |= OmBufPutU32(b, 0);  // CRC-32 of the payload, patched at the end
    bad |= OmBufPutU32(b, 0);  // application version
    bad |= OmBufPutU32(b, 0);  // flags
    bad |= PutText(b, bin->name, strnlen(bin->name, sizeof(bin->name)));
    // Name table: ids 1..n in order (id 0 is the empty name).
    bad |= OmBufPutU32(b, static_cast<uint32_t>(st.names.size() - 1));
    for (size_t i = 1; i < st.names.size(); ++i) bad |= PutText(b, st.names[i]);
    bad |= OmBufPutU32(b, static_cast<uint32_t>(st.roots.size()));
    for (const OmRootEntry& r : st.roots) {
      bad |= PutText(b, r.name);
      bad |= OmBufPutI32(b, r.idx);
    }
    bad |= OmBufPutU32(b, static_cast<uint32_t>(st.nameLists.size()));
    for (const OmNameListEntry& n : st.nameLists) {
      bad |= OmBufPutI32(b, n.kind);
      bad |= PutText(b, n.name);
      bad |= OmBufPutI32(b, n.idx);
    }
    // Index range and the free indices still to be reused (in reuse order,
    // the last reused first): the slots the links' range adds beyond the
    // bin's, reused after all others and in ascending order, as appending
    // would give them out; then the bin's own free indices.
    bad |= OmBufPutI32(b, rangeEnd);
    JkVector<int32_t> freeIdx;
    JkVector<char> seen(static_cast<size_t>(idxEnd), 0);
    for (int32_t f = rangeEnd - 1; f >= idxEnd; --f) freeIdx.push_back(f);
    for (int32_t f : st.freeList)
      if (f >= 1 && f < idxEnd && !OmStoreFind(bin, f) && !seen[static_cast<size_t>(f)]) {
        seen[static_cast<size_t>(f)] = 1;
        freeIdx.push_back(f);
      }
    bad |= OmBufPutU32(b, static_cast<uint32_t>(freeIdx.size()));
    for (int32_t f : freeIdx) bad |= OmBufPutI32(b, f);
    uint32_t count = 0;
    for (int32_t i = 1; i < idxEnd; ++i)
      if (OmStoreFind(bin, i)) ++count;
    bad |= OmBufPutU32(b, count);
    if (bad) {
      fault->logged = true;
      return 1;
    }
    for (int32_t i = 1; i < idxEnd; ++i) {
      JsOmObj* o = OmStoreFind(bin, i);
      if (o && PutObject(b, o, fault) != 0) return 1;
    }
    if (OmBufPut(b, kOmFileEndMagic, 4) != 0) {
      fault->logged = true;
      return 1;
    }
    const size_t length = b->size - kOmFilePayloadAt;
    if (length > UINT32_MAX) {
      fault->number = kOmErrFileWriter;
      fault->detail = "more than 4 GiB of objects";
      return 1;
    }
    OmBufPatchU32(b, kOmFileSealAt, static_cast<uint32_t>(length));
    OmBufPatchU32(b, kOmFileSealAt + 4, static_cast<uint32_t>(crc32_z(0, b->data + kOmFilePayloadAt, length)));
    return 0;
  } catch (...) {
    fault->logged = true;
    return OmCatch(bin->tempPath[0] ? bin->tempPath : bin->name, kOmErrFileSaveMemory);
  }
}

std::string BinLabel(const JsObjBin* bin) {
  if (bin->tempPath[0]) return bin->tempPath;
  return std::string("bin ") + bin->name;
}

int SaveFail(const JsObjBin* bin, const SaveFault& f) {
  if (f.logged) return 1;
  std::string d = BinLabel(bin);
  if (!f.detail.empty()) d += ": " + f.detail;
  return OmStoreErr(f.number ? f.number : kOmErrFileWrite, d.c_str());
}

// The bytes written whole and flushed to the disk; why names the failure.
int WriteAll(const char* path, const uint8_t* data, size_t n, std::string* why) {
  int err = 0;
  if (JkFileWriteSynced(path, data, n, nullptr, &err) == 0) return 0;
  *why = std::strerror(err);
  return 1;
}

}  // namespace

// ---- exported ------------------------------------------------------------------------

int OmBinSaveMem(JsObjBin* bin, void** bytes, size_t* size) {
  try {
    if (!bin || !bin->store || !bytes || !size) return OmStoreErr(kOmErrBadArg, "OmBinSaveMem");
    OmBuf b;
    SaveFault f;
    if (Serialize(bin, &b, &f) != 0) {
      OmBufFree(&b);
      return SaveFail(bin, f);
    }
    *bytes = b.data;
    *size = b.size;
    return 0;
  } catch (...) {
    return OmCatch("OmBinSaveMem", kOmErrFileSaveMemory);
  }
}

int OmBinSaveBegin(int, JsObjBin* bin) {
  try {
    if (!bin || !bin->store) return OmStoreErr(kOmErrBadArg, "OmBinSaveBegin");
    if (bin->tempPath[0]) return 0;
    std::string t;
    if (bin->path[0]) {
      t = std::string(bin->path) + ".tmp";
    } else if (OM.curDir[0] && bin->name[0]) {
      t = std::string(OM.curDir) + "/" + bin->name + ".tmp";
    } else {
      return OmStoreErr(kOmErrFileNoPath, bin->name);
    }
    if (t.size() >= sizeof(bin->tempPath)) return OmStoreErr(kOmErrFileNoPath, t.c_str());
    std::strcpy(bin->tempPath, t.c_str());
    return 0;
  } catch (...) {
    return OmCatch("OmBinSaveBegin", kOmErrFileSaveMemory);
  }
}

int OmBinSaveMain(int, JsObjBin* bin, int) {
  try {
    if (!bin || !bin->store) return OmStoreErr(kOmErrBadArg, "OmBinSaveMain");
    if (!bin->tempPath[0]) return OmStoreErr(kOmErrFileNoPath, bin->name);
    int savedOp = JgOmFileOpActive;
    JgOmFileOpActive = 1;
    OmBuf b;
    SaveFault f;
    int rc = Serialize(bin, &b, &f);
    if (rc != 0) {
      OmBufFree(&b);
      JgOmFileOpActive = savedOp;
      return SaveFail(bin, f);
    }
    std::string why;
    rc = WriteAll(bin->tempPath, b.data, b.size, &why);
    OmBufFree(&b);
    JgOmFileOpActive = savedOp;
    if (rc != 0) {
      ::unlink(bin->tempPath);
      return OmStoreErr(kOmErrFileWrite, (std::string(bin->tempPath) + ": " + why).c_str());
    }
    bin->modified = 0;
    return 0;
  } catch (...) {
    return OmCatch("OmBinSaveMain", kOmErrFileSaveMemory);
  }
}

int OmBinSaveEnd(int status, JsObjBin* bin) {
  try {
    if (!bin) return status ? status : OmStoreErr(kOmErrBadArg, "OmBinSaveEnd");
    if (status != 0) {
      if (bin->tempPath[0]) ::unlink(bin->tempPath);
      bin->tempPath[0] = 0;
      return status;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmBinSaveEnd", kOmErrFileSaveMemory);
  }
}

int OmBinSave(int mode, JsObjBin* bin, int flag) {
  int rc = OmBinSaveBegin(-2, bin);
  if (rc == 0) rc = OmBinSaveMain(mode, bin, flag);
  return OmBinSaveEnd(rc, bin);
}

int OmBinClose(JsObjBin** bin) {
  try {
    if (!bin) return OmStoreErr(kOmErrBadArg, "OmBinClose");
    OmStoreBinFree(bin);
    return 0;
  } catch (...) {
    return OmCatch("OmBinClose");
  }
}
