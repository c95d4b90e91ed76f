// Object files: a bin written whole and read back into a fresh bin that is
// handed out only once every byte checked out.
#include "om/OmFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/JkFile.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {

constexpr uint8_t kMagic[4] = {'T', 'V', 'O', 'M'};
constexpr uint8_t kEndMagic[4] = {'T', 'E', 'N', 'D'};
constexpr uint8_t kPayloadRaw = 0;
constexpr uint8_t kPayloadIo = 1;
// Fixed part of an object entry (everything but label words and payload).
constexpr size_t kEntryFixed = 4 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 4 * 10 + 12 + 4 + 4 + 4;
// Largest record a reader may ask for. Only readers need the cap: a raw
// record is as long as its stored bytes.
constexpr size_t kMaxIoRecord = size_t(1) << 28;
// Highest object index a file may hold (the bin's index range is a vector).
constexpr int32_t kMaxIndex = int32_t(1) << 24;

// Classes the manager itself owns (strings, index lists, arrays, the null
// display object, group heads): known whether or not anyone registered them.
bool OmOwnClass(int cls) {
  return cls == 3 || cls == 4 || cls == 8 || cls == 9 || cls == 10 || cls == 14 || cls == 15;
}

bool OmClassKnown(int cls, const OmClassEntry* e) {
  if (!e) return false;
  if (e->reviseSet || e->io || e->method0) return true;
  for (JfOmMethod m : e->methods)
    if (m) return true;
  return OmOwnClass(cls);
}

// ---- writing ------------------------------------------------------------------------

// The first fault of a save: the alert SaveFail logs, or logged when the
// call that failed logged it already (memory, through the byte buffer).
struct SaveFault {
  int number = 0;
  bool logged = false;
  std::string detail;
};

int PutText(OmBuf* b, const std::string& s) {
  if (OmBufPutU32(b, static_cast<uint32_t>(s.size())) != 0) return 1;
  return OmBufPut(b, s.data(), s.size());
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
  bad |= OmBufPutU8(b, io ? kPayloadIo : kPayloadRaw);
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
    int bad = 0;
    bad |= OmBufPut(b, kMagic, 4);
    bad |= OmBufPutU32(b, kOmFileVersion);
    bad |= OmBufPutU32(b, 0);  // application version
    bad |= OmBufPutU32(b, 0);  // flags
    bad |= PutText(b, std::string(bin->name, strnlen(bin->name, sizeof(bin->name))));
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
    // Index range and the free indices still to be reused (in reuse order).
    int32_t idxEnd = OmStoreIdxEnd(bin);
    bad |= OmBufPutI32(b, idxEnd);
    std::vector<int32_t> freeIdx;
    std::vector<char> seen(static_cast<size_t>(idxEnd), 0);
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
    if (OmBufPut(b, kEndMagic, 4) != 0) {
      fault->logged = true;
      return 1;
    }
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

// ---- reading --------------------------------------------------------------------------

// fault of a Reader: the first fault was logged by the call that failed.
constexpr int kFaultLogged = -1;

struct Reader {
  const uint8_t* p;
  size_t n;
  size_t pos = 0;
  int fault = 0;  // alert number of the first fault (kFaultLogged: logged already)
  std::string what;

  size_t left() const { return n - pos; }
  bool fail(int number, const std::string& w) {
    if (!fault) {
      fault = number;
      what = w;
    }
    return false;
  }
  // A call that logs its own failures (memory) failed.
  bool logged() {
    if (!fault) fault = kFaultLogged;
    return false;
  }
  bool need(size_t k, const char* field) {
    if (left() >= k) return true;
    return fail(kOmErrFileShort, std::string(field) + " at byte " + std::to_string(pos));
  }
  bool u8(uint8_t* v, const char* f) {
    if (!need(1, f)) return false;
    *v = p[pos++];
    return true;
  }
  bool u16(uint16_t* v, const char* f) {
    if (!need(2, f)) return false;
    *v = OmLeU16(p + pos);
    pos += 2;
    return true;
  }
  bool u32(uint32_t* v, const char* f) {
    if (!need(4, f)) return false;
    *v = OmLeU32(p + pos);
    pos += 4;
    return true;
  }
  bool i32(int32_t* v, const char* f) {
    uint32_t u;
    if (!u32(&u, f)) return false;
    *v = static_cast<int32_t>(u);
    return true;
  }
  // A count of items of at least minBytes each that must fit in what is left.
  bool count(uint32_t* c, size_t minBytes, const char* f) {
    size_t at = pos;
    if (!u32(c, f)) return false;
    if (*c > left() / minBytes)
      return fail(kOmErrFileLength, std::string(f) + " " + std::to_string(*c) + " at byte " +
                                        std::to_string(at) + " goes past the end");
    return true;
  }
  bool text(std::string* s, const char* f) {
    size_t at = pos;
    uint32_t len;
    if (!u32(&len, f)) return false;
    if (len > left())
      return fail(kOmErrFileLength, std::string(f) + " length " + std::to_string(len) + " at byte " +
                                        std::to_string(at) + " goes past the end");
    s->assign(reinterpret_cast<const char*>(p + pos), len);
    pos += len;
    if (s->find('\0') != std::string::npos)
      return fail(kOmErrFileName, std::string(f) + " at byte " + std::to_string(at) + " holds a NUL");
    return true;
  }
};

// Size of the record of o at its stored revision, from the class's method 0;
// kNoMethod0 when the class has none (the stored size stands).
constexpr int kNoMethod0 = -1;
int StoredSize(OmClassEntry* e, JsOmObj* o, int32_t* size) {
  JsObjHandle h{o->index, o, 0};
  if (e->method0) return e->method0(&h, size);
  if (e->methods[0]) {
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    int rc = e->methods[0](&h, &m);
    *size = static_cast<int32_t>(m.method);
    return rc;
  }
  return kNoMethod0;
}

bool ReadObject(Reader& r, JsObjBin* bin, int32_t idxEnd, std::vector<JsOmObj*>* toRevise) {
  size_t at = r.pos;
  if (!r.need(kEntryFixed, "object entry")) return false;
  int32_t idx;
  uint16_t cls;
  uint8_t rev, flags, bflags, viewFlags, isGrp, kind;
  r.i32(&idx, "index");
  r.u16(&cls, "class");
  r.u8(&rev, "revision");
  r.u8(&flags, "flags");
  r.u8(&bflags, "backup flags");
  r.u8(&viewFlags, "view flags");
  r.u8(&isGrp, "group flag");
  r.u8(&kind, "payload kind");
  // The header words in the order PutObject writes them.
  int32_t linkIdx{}, grpNext{}, grpPrev{}, grpHead{}, owner{}, procIdx{}, nameId{}, backupRec{}, carried0{},
      carried1{};
  JsUid uid{};
  for (int32_t* x : {&linkIdx, &grpNext, &grpPrev, &grpHead, &owner, &procIdx, &nameId, &backupRec, &carried0,
                     &carried1, &uid.id0, &uid.id1, &uid.seq})
    r.i32(x, "header word");
  std::string where = "object " + std::to_string(idx) + " at byte " + std::to_string(at);
  if (idx < 1 || idx >= idxEnd) return r.fail(kOmErrFileIdx, where + ": index out of range");
  if (OmStoreFind(bin, idx)) return r.fail(kOmErrFileDupIdx, where + ": index already used");
  OmClassEntry* e = OmClassAt(cls);
  if (!OmClassKnown(cls, e)) return r.fail(kOmErrFileClass, where + ": unknown class " + std::to_string(cls));
  if (kind != kPayloadRaw && kind != kPayloadIo) return r.fail(kOmErrFileRecord, where + ": bad payload kind");
  if ((kind == kPayloadIo) != (e->io != nullptr))
    return r.fail(kOmErrFileRecord, where + ": payload form does not match class " + std::to_string(cls));
  if (nameId < 0 || static_cast<size_t>(nameId) >= bin->store->names.size())
    return r.fail(kOmErrFileName, where + ": name id " + std::to_string(nameId) + " not in the name table");
  uint32_t nl;
  if (!r.count(&nl, 4, "label length")) return false;
  const uint8_t* lblBytes = r.p + r.pos;
  r.pos += 4 * static_cast<size_t>(nl);
  int32_t recSize;
  uint32_t payLen;
  if (!r.i32(&recSize, "record size") || !r.u32(&payLen, "payload length")) return false;
  if (payLen > r.left())
    return r.fail(kOmErrFileLength, where + ": payload of " + std::to_string(payLen) + " bytes goes past the end");
  const uint8_t* pay = r.p + r.pos;
  r.pos += payLen;
  if (recSize < 0) return r.fail(kOmErrFileRecord, where + ": negative record size");
  if (kind == kPayloadRaw && static_cast<uint32_t>(recSize) != payLen)
    return r.fail(kOmErrFileRecord, where + ": record size does not match its bytes");
  if (kind == kPayloadIo && (static_cast<size_t>(recSize) > kMaxIoRecord ||
                             static_cast<size_t>(recSize) > 64 * static_cast<size_t>(payLen) + 65536))
    return r.fail(kOmErrFileLength, where + ": record size " + std::to_string(recSize) + " not credible");

  JsOmObj* o = nullptr;
  if (OmStoreObjNew(&o) != 0) return r.logged();
  o->classId = cls;
  o->revision = rev;
  o->flags = flags;
  o->backupFlags = bflags;
  o->viewFlags = viewFlags;
  o->isGroup = isGrp;
  o->linkIdx = linkIdx;
  o->grpNext = grpNext;
  o->grpPrev = grpPrev;
  o->grpHead = grpHead;
  o->owner = owner;
  o->procIdx = procIdx;
  o->nameId = nameId;
  o->backupRec = backupRec;
  o->carried[0] = carried0;
  o->carried[1] = carried1;
  o->uid = uid;
  if (OmLblFromBytes(o, lblBytes, nl) != 0) {
    OmStoreObjFree(&o);
    return r.logged();
  }
  if (OmStorePut(bin, idx, o) != 0) {
    OmStoreObjFree(&o);
    return r.logged();
  }
  // From here the bin owns o.
  bool revise = e->reviseSet && e->revise && e->revision != kOmNoRevision && rev < e->revision;
  if (revise) {
    int32_t want = recSize;
    int rc = StoredSize(e, o, &want);
    if (rc > 0) return r.fail(kOmErrFileRecord, where + ": method 0 failed");
    if (want != recSize)
      return r.fail(kOmErrFileRecord, where + ": " + std::to_string(recSize) + " bytes stored, revision " +
                                          std::to_string(rev) + " of class " + std::to_string(cls) + " has " +
                                          std::to_string(want));
  }
  // A record that is not upgraded is read by code that expects at least the
  // registered size.
  if (!revise && e->reviseSet && e->size > 0 && e->revision != kOmNoRevision && recSize < e->size)
    return r.fail(kOmErrFileRecord, where + ": " + std::to_string(recSize) + " bytes stored, class " +
                                        std::to_string(cls) + " has " + std::to_string(e->size));
  if (kind == kPayloadRaw) {
    if (recSize > 0) {
      if (JkMemAlloc(static_cast<size_t>(recSize), &o->record) != 0) {
        o->record = nullptr;
        return r.logged();
      }
      std::memcpy(o->record, pay, static_cast<size_t>(recSize));
    }
    o->size = recSize;
  } else {
    o->size = recSize;
    OmStream s;
    s.direction = 0;
    s.in = pay;
    s.inLen = payLen;
    s.bin = bin;
    s.maxRecord = std::max<size_t>(static_cast<size_t>(recSize), static_cast<size_t>(std::max(e->size, 0)));
    if (s.maxRecord > kMaxIoRecord) s.maxRecord = kMaxIoRecord;
    int rc = OmStreamRun(&s, e->io, o);
    OmStreamDiscard(&s);
    o->record = s.outRecord;  // whatever OmEncodeEnd handed over is the bin's now
    o->size = s.outRecord ? s.outSize : 0;
    if (rc != 0) {
      if (s.thrown || s.enc.status == kOmEncNoMemory) return r.logged();
      return r.fail(kOmErrFileRecord, where + ": the reader of class " + std::to_string(cls) +
                                          " failed (stream status " + std::to_string(s.enc.status) + ")");
    }
  }
  o->cache0 = o->cache1 = 0;
  if (revise) {
    try {
      toRevise->push_back(o);
    } catch (...) {
      return r.fail(kOmErrFileMemory, where);
    }
  }
  return true;
}

bool ReadBin(Reader& r, JsObjBin* bin) {
  OmBinStore& st = *bin->store;
  uint32_t c;
  if (!r.count(&c, 4, "name count")) return false;
  try {
    st.names.reserve(static_cast<size_t>(c) + 1);
    for (uint32_t i = 0; i < c; ++i) {
      std::string s;
      if (!r.text(&s, "name")) return false;
      if (s.empty()) return r.fail(kOmErrFileName, "name " + std::to_string(i + 1) + " is empty");
      st.names.push_back(s);
      st.nameIds.emplace(std::move(s), static_cast<int32_t>(i + 1));
    }
    if (!r.count(&c, 8, "root count")) return false;
    for (uint32_t i = 0; i < c; ++i) {
      OmRootEntry e;
      if (!r.text(&e.name, "root name") || !r.i32(&e.idx, "root index")) return false;
      st.roots.push_back(std::move(e));
    }
    if (!r.count(&c, 12, "name-list count")) return false;
    for (uint32_t i = 0; i < c; ++i) {
      OmNameListEntry e;
      if (!r.i32(&e.kind, "name-list kind") || !r.text(&e.name, "name-list name") || !r.i32(&e.idx, "name-list index"))
        return false;
      st.nameLists.push_back(std::move(e));
    }
  } catch (...) {
    return r.fail(kOmErrFileMemory, "name table");
  }
  int32_t idxEnd;
  if (!r.i32(&idxEnd, "index range")) return false;
  if (idxEnd < 1 || idxEnd > kMaxIndex)
    return r.fail(kOmErrFileIdx, "index range " + std::to_string(idxEnd) + " out of bounds");
  uint32_t nFree;
  if (!r.count(&nFree, 4, "free-index count")) return false;
  std::vector<int32_t> freeIdx;
  try {
    freeIdx.resize(nFree);
  } catch (...) {
    return r.fail(kOmErrFileMemory, "free indices");
  }
  for (uint32_t i = 0; i < nFree; ++i)
    if (!r.i32(&freeIdx[i], "free index")) return false;
  uint32_t nObj;
  if (!r.count(&nObj, kEntryFixed, "object count")) return false;
  std::vector<JsOmObj*> toRevise;
  for (uint32_t i = 0; i < nObj; ++i)
    if (!ReadObject(r, bin, idxEnd, &toRevise)) return false;
  if (!r.need(4, "end marker")) return false;
  if (std::memcmp(r.p + r.pos, kEndMagic, 4) != 0)
    return r.fail(kOmErrFileTrailer, "end marker missing at byte " + std::to_string(r.pos));
  r.pos += 4;
  if (r.left() != 0)
    return r.fail(kOmErrFileTrailer, std::to_string(r.left()) + " bytes after the end marker");
  // The writer declares the range its objects and free slots use; a larger
  // claim would size the index table by a bare number from the file.
  int32_t usedEnd = OmStoreIdxEnd(bin);
  for (int32_t f : freeIdx) usedEnd = std::max(usedEnd, f + 1);
  if (idxEnd > usedEnd)
    return r.fail(kOmErrFileIdx, "index range " + std::to_string(idxEnd) + " runs past the last object and free slot");
  // Free indices: each a hole of the index range, once.
  try {
    std::vector<char> seen(static_cast<size_t>(idxEnd), 0);
    for (int32_t f : freeIdx) {
      if (f < 1 || f >= idxEnd || OmStoreFind(bin, f) || seen[static_cast<size_t>(f)])
        return r.fail(kOmErrFileIdx, "free index " + std::to_string(f) + " is not a free slot");
      seen[static_cast<size_t>(f)] = 1;
    }
    if (static_cast<size_t>(idxEnd) > st.objs.size()) st.objs.resize(static_cast<size_t>(idxEnd), nullptr);
    st.freeList = std::move(freeIdx);
  } catch (...) {
    return r.fail(kOmErrFileMemory, "free indices");
  }
  // Upgrades run once every object is in place, in index order, with the
  // loading bin active and undo off, before the bin is handed to anyone.
  JsObjDoc* doc = JgOm;
  JsObjBin* savedActive = doc ? doc->activeBin : nullptr;
  int32_t savedUndo = doc ? doc->undoOn : 0;
  if (doc) {
    doc->activeBin = bin;
    doc->undoOn = 0;
  }
  bool ok = true;
  for (JsOmObj* o : toRevise) {
    const OmClassEntry* e = OmClassAt(o->classId);
    int rc = 1;
    try {
      rc = e->revise(0, o);
    } catch (...) {
      OmCatch("revise handler", kOmErrFileMemory);
      ok = r.logged();
      break;
    }
    if (rc != 0) {
      ok = r.fail(kOmErrFileRevise, "object " + std::to_string(o->index) + " of class " +
                                        std::to_string(o->classId) + " revision " + std::to_string(o->revision));
      break;
    }
  }
  if (doc) {
    doc->activeBin = savedActive;
    doc->undoOn = savedUndo;
  }
  return ok;
}

int LoadCore(const uint8_t* p, size_t n, const char* label, const char* binName, const char* path,
             JsObjBin** out) {
  OmInit();
  std::string lbl = label ? label : "(memory)";
  Reader r{p, n, 0, 0, {}};
  if (!p && n) return OmStoreErr(kOmErrBadArg, lbl.c_str());
  if (n < 4 || std::memcmp(p, kMagic, 4) != 0) {
    if (n < 4 && (n == 0 || std::memcmp(p, kMagic, n) == 0))
      return OmStoreErr(kOmErrFileShort, (lbl + ": magic at byte 0").c_str());
    return OmStoreErr(kOmErrFileMagic, lbl.c_str());
  }
  r.pos = 4;
  uint32_t version, appVersion, flags;
  if (!r.u32(&version, "format version"))
    return OmStoreErr(r.fault, (lbl + ": " + r.what).c_str());
  if (version > kOmFileVersion)
    return OmStoreErr(kOmErrFileVersion, (lbl + ": format version " + std::to_string(version)).c_str());
  if (version == 0) return OmStoreErr(kOmErrFileMagic, (lbl + ": format version 0").c_str());
  std::string storedName;
  if (!r.u32(&appVersion, "application version") || !r.u32(&flags, "flags") || !r.text(&storedName, "bin name"))
    return OmStoreErr(r.fault, (lbl + ": " + r.what).c_str());
  if (storedName.size() >= sizeof(JsObjBin::name))
    return OmStoreErr(kOmErrFileName, (lbl + ": bin name too long").c_str());
  std::string name = (binName && *binName) ? binName : storedName;
  if (name.size() >= sizeof(JsObjBin::name)) return OmStoreErr(kOmErrBadArg, (lbl + ": bin name too long").c_str());
  if (!name.empty() && OmStoreBinByName(name.c_str()))
    return OmStoreErr(kOmErrFileOpen, (lbl + ": " + name).c_str());
  if (path && std::strlen(path) >= sizeof(JsObjBin::path))
    return OmStoreErr(kOmErrBadArg, (lbl + ": path too long").c_str());

  JsObjBin* bin = nullptr;
  if (OmStoreBinNew(name.c_str(), &bin) != 0) return 1;
  bool ok = false;
  try {
    ok = ReadBin(r, bin);
  } catch (...) {
    ok = r.fail(kOmErrFileMemory, "bin");
  }
  if (!ok) {
    OmStoreBinFree(&bin);
    if (r.fault == kFaultLogged) return 1;
    return OmStoreErr(r.fault ? r.fault : kOmErrFileMemory, (lbl + ": " + r.what).c_str());
  }
  if (path) std::strcpy(bin->path, path);
  bin->modified = 0;
  *out = bin;
  return 0;
}

// Loader of OmBinSetTarget/OmBinGet: <OM current directory>/<name> (the
// project folder once a project is open). No such file: kOmBinLoadNoFile
// without a report, and the caller makes a new bin; a file that does not
// load, or a lookup that cannot finish, is reported and refused.
int LoadByName(const char* name, JsObjBin** out) {
  try {
    if (!name || !*name || !out) return kOmBinLoadNoFile;
    std::string path = OM.curDir[0] ? std::string(OM.curDir) + "/" + name : std::string(name);
    if (::access(path.c_str(), F_OK) != 0) return kOmBinLoadNoFile;
    return OmBinLoad(path.c_str(), name, out) != 0 ? kOmBinLoadRefused : 0;
  } catch (...) {
    OmCatch("OmBinSetTarget: loading by name", kOmErrFileMemory);
    return kOmBinLoadRefused;
  }
}

struct RegisterLoader {
  RegisterLoader() { gOmBinLoader = &LoadByName; }
} gRegisterLoader;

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

int OmBinLoadMem(const void* bytes, size_t size, const char* label, JsObjBin** out) {
  try {
    if (!out) return OmStoreErr(kOmErrBadArg, "OmBinLoadMem");
    return LoadCore(static_cast<const uint8_t*>(bytes), size, label, nullptr, nullptr, out);
  } catch (...) {
    return OmCatch("OmBinLoadMem", kOmErrFileMemory);
  }
}

int OmBinLoad(const char* path, const char* binName, JsObjBin** out) {
  try {
    if (!path || !*path || !out) return OmStoreErr(kOmErrBadArg, "OmBinLoad");
    OmInit();
    FILE* f = std::fopen(path, "rb");
    if (!f) return OmStoreErr(kOmErrFileRead, (std::string(path) + ": " + std::strerror(errno)).c_str());
    uint8_t* data = nullptr;
    size_t n = 0;
    int rc = 0;
    if (std::fseek(f, 0, SEEK_END) != 0) rc = 1;
    long len = rc ? -1 : std::ftell(f);
    if (len < 0 || std::fseek(f, 0, SEEK_SET) != 0) rc = 1;
    if (!rc && len > 0) {
      n = static_cast<size_t>(len);
      if (JkMemAlloc(n, &data) != 0) {
        std::fclose(f);
        return 1;
      }
      if (std::fread(data, 1, n, f) != n) rc = 1;
    }
    std::fclose(f);
    if (rc) {
      JkMemFree(&data);
      return OmStoreErr(kOmErrFileRead, path);
    }
    rc = LoadCore(data, n, path, binName, path, out);
    JkMemFree(&data);
    return rc;
  } catch (...) {
    return OmCatch("OmBinLoad", kOmErrFileMemory);
  }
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
