// Loading object files into a fresh bin: every byte checked (a format 2 file
// against its CRC-32 before anything is built), then every link between the
// loaded objects, before the bin is handed out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {

// Largest record a reader may ask for. Only readers need the cap: a raw
// record is as long as its stored bytes.
constexpr size_t kMaxIoRecord = size_t(1) << 28;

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
  // Inside a catch block: the exception ends the load, logged once.
  bool caught(const char* where) {
    if (OmCaughtLogged()) return logged();
    return fail(kOmErrFileMemory, where);
  }
  // The check inline, the report of what is missing out of the way.
  bool need(size_t k, const char* field) { return left() >= k || cutShort(field); }
  [[gnu::noinline]] bool cutShort(const char* field) {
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
  bool text(JkString* s, const char* f) {
    size_t at = pos;
    uint32_t len;
    if (!u32(&len, f)) return false;
    if (len > left())
      return fail(kOmErrFileLength, std::string(f) + " length " + std::to_string(len) + " at byte " +
                                        std::to_string(at) + " goes past the end");
    s->assign(reinterpret_cast<const char*>(p + pos), len);
    pos += len;
    if (s->find('\0') != JkString::npos)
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
  if (e->methods[kOmMethodSize]) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    int rc = e->methods[kOmMethodSize](&h, &m);
    *size = static_cast<int32_t>(m.method);
    return rc;
  }
  return kNoMethod0;
}

bool ReadObject(Reader& r, JsObjBin* bin, int32_t idxEnd, JkVector<JsOmObj*>* toRevise) {
  size_t at = r.pos;
  if (!r.need(kOmEntryFixed, "object entry")) return false;
  // The fixed words straight from the bytes, checked once for all of them.
  const uint8_t* q = r.p + r.pos;
  const int32_t idx = OmLeGet<int32_t>(q);
  const uint16_t cls = OmLeGet<uint16_t>(q + 4);
  const uint8_t rev = q[6], flags = q[7], bflags = q[8], viewFlags = q[9], isGrp = q[10], kind = q[11];
  // The header words in the order PutObject writes them.
  int32_t w[13];
  for (int k = 0; k < 13; ++k) w[k] = OmLeGet<int32_t>(q + 12 + 4 * k);
  const int32_t nameId = w[6];
  r.pos += 64;
  // Built only for a fault, so a good load spends nothing on texts.
  auto where = [&] { return "object " + std::to_string(idx) + " at byte " + std::to_string(at); };
  if (idx < 1 || idx >= idxEnd) return r.fail(kOmErrFileIdx, where() + ": index out of range");
  if (OmStoreFind(bin, idx)) return r.fail(kOmErrFileDupIdx, where() + ": index already used");
  OmClassEntry* e = OmClassAt(cls);
  if (!OmClassKnown(cls, e)) return r.fail(kOmErrFileClass, where() + ": unknown class " + std::to_string(cls));
  if (kind != kOmPayloadRaw && kind != kOmPayloadIo) return r.fail(kOmErrFileRecord, where() + ": bad payload kind");
  if ((kind == kOmPayloadIo) != (e->io != nullptr))
    return r.fail(kOmErrFileRecord, where() + ": payload form does not match class " + std::to_string(cls));
  if (nameId < 0 || static_cast<size_t>(nameId) >= bin->store->names.size())
    return r.fail(kOmErrFileName, where() + ": name id " + std::to_string(nameId) + " not in the name table");
  uint32_t nl;
  if (!r.count(&nl, 4, "label length")) return false;
  const uint8_t* lblBytes = r.p + r.pos;
  r.pos += 4 * static_cast<size_t>(nl);
  int32_t recSize;
  uint32_t payLen;
  if (!r.i32(&recSize, "record size") || !r.u32(&payLen, "payload length")) return false;
  if (payLen > r.left())
    return r.fail(kOmErrFileLength, where() + ": payload of " + std::to_string(payLen) + " bytes goes past the end");
  const uint8_t* pay = r.p + r.pos;
  r.pos += payLen;
  if (recSize < 0) return r.fail(kOmErrFileRecord, where() + ": negative record size");
  if (kind == kOmPayloadRaw && static_cast<uint32_t>(recSize) != payLen)
    return r.fail(kOmErrFileRecord, where() + ": record size does not match its bytes");
  if (kind == kOmPayloadIo && (static_cast<size_t>(recSize) > kMaxIoRecord ||
                               static_cast<size_t>(recSize) > 64 * static_cast<size_t>(payLen) + 65536))
    return r.fail(kOmErrFileLength, where() + ": record size " + std::to_string(recSize) + " not credible");

  JsOmObj* o = nullptr;
  if (OmStoreObjNew(&o) != 0) return r.logged();
  o->classId = cls;
  o->revision = rev;
  o->flags = flags;
  o->backupFlags = bflags;
  o->viewFlags = viewFlags;
  o->isGroup = isGrp;
  o->linkIdx = w[0];
  o->grpNext = w[1];
  o->grpPrev = w[2];
  o->grpHead = w[3];
  o->owner = w[4];
  o->procIdx = w[5];
  o->nameId = nameId;
  o->backupRec = w[7];
  o->carried[0] = w[8];
  o->carried[1] = w[9];
  o->uid = JsUid{w[10], w[11], w[12]};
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
    // Method 0 may answer from the stored size when a revision had more
    // than one form.
    o->size = recSize;
    int32_t want = recSize;
    int rc = StoredSize(e, o, &want);
    if (rc > 0) return r.fail(kOmErrFileRecord, where() + ": method 0 failed");
    if (want != recSize)
      return r.fail(kOmErrFileRecord, where() + ": " + std::to_string(recSize) + " bytes stored, revision " +
                                          std::to_string(rev) + " of class " + std::to_string(cls) + " has " +
                                          std::to_string(want));
  }
  // A record that is not upgraded is read by code that expects at least the
  // registered size.
  if (!revise && e->reviseSet && e->size > 0 && e->revision != kOmNoRevision && recSize < e->size)
    return r.fail(kOmErrFileRecord, where() + ": " + std::to_string(recSize) + " bytes stored, class " +
                                        std::to_string(cls) + " has " + std::to_string(e->size));
  if (kind == kOmPayloadRaw) {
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
      return r.fail(kOmErrFileRecord, where() + ": the reader of class " + std::to_string(cls) +
                                          " failed (stream status " + std::to_string(s.enc.status) + ")");
    }
  }
  o->cache0 = o->cache1 = 0;
  if (revise) {
    try {
      toRevise->push_back(o);
    } catch (...) {
      return r.caught(where().c_str());
    }
  }
  return true;
}

// The next object a walk through the group ring takes after o (its next
// member when that is a live object), else 0.
int RingNext(const JsObjBin* bin, const JsOmObj* o) {
  return (o->grpNext >= 1 && OmStoreFind(bin, o->grpNext)) ? o->grpNext : 0;
}

// The links between the loaded objects, before anyone walks them: every link
// field names an index of the range (in a file of format 1, whose writer let
// the range shrink below what its links still named, one at most as far past
// the range as a file may leave slots unaccounted for: the next save widens
// the range to take them in), no attached chain runs into itself, and every
// walk of a group ring ends: a ring that closes is a cycle no other object's
// next-member link leads into.
bool CheckLinks(Reader& r, JsObjBin* bin, int32_t idxEnd, uint32_t version) {
  const int32_t limit = version == kOmFileVersionNoChecksum
                            ? static_cast<int32_t>(std::min<int64_t>(
                                  int64_t{idxEnd} + static_cast<int64_t>(kOmMaxUnlistedHoles), kOmFileMaxIndex))
                            : idxEnd;
  auto outside = [&](int i, const char* field, int32_t v) {
    return r.fail(kOmErrFileLink, "object " + std::to_string(i) + ": " + field + " " + std::to_string(v) +
                                      " outside the index range 1.." + std::to_string(limit - 1));
  };
  for (int32_t i = 1; i < idxEnd; ++i) {
    const JsOmObj* o = OmStoreFind(bin, i);
    if (!o) continue;
    for (const OmLinkField& lf : kOmLinkFields)
      if (o->*lf.field >= limit) return outside(i, lf.name, o->*lf.field);
    int32_t n = 0;
    const int32_t* entries = OmIdxListEntries(o, &n);
    // The kept entry 0 is the word after the entries, when there is one.
    const int32_t words = entries && o->size >= 12 + 4 * n ? n + 1 : n;
    for (int32_t k = 0; k < words; ++k)
      if (entries[k] >= limit) return outside(i, "index-list entry", entries[k]);
  }
  // Each link is a walk of one step to one next object, so a walk either
  // ends or runs into a cycle: colour the objects by walks from each one.
  enum : uint8_t { kUnseen, kOnWalk, kDone, kOnCycle };
  JkVector<uint8_t> mark;
  JkVector<int> walk;
  mark.assign(static_cast<size_t>(idxEnd), kUnseen);
  for (int ring = 0; ring < 2; ++ring) {
    std::fill(mark.begin(), mark.end(), kUnseen);
    auto next = [&](int i) {
      const JsOmObj* o = OmStoreFind(bin, i);
      return ring ? RingNext(bin, o) : OmStoreChainNext(bin, o);
    };
    for (int32_t i = 1; i < idxEnd; ++i) {
      if (!OmStoreFind(bin, i) || mark[static_cast<size_t>(i)] != kUnseen) continue;
      walk.clear();
      int j = i;
      for (; j >= 1 && mark[static_cast<size_t>(j)] == kUnseen; j = next(j)) {
        mark[static_cast<size_t>(j)] = kOnWalk;
        walk.push_back(j);
      }
      const bool cycle = j >= 1 && mark[static_cast<size_t>(j)] == kOnWalk;
      if (cycle && !ring)
        return r.fail(kOmErrFileLink, "object " + std::to_string(walk.back()) +
                                          ": its linked index leads the attached chain back to object " +
                                          std::to_string(j));
      bool onCycle = false;
      for (int k : walk) {
        onCycle = onCycle || (cycle && k == j);
        mark[static_cast<size_t>(k)] = onCycle ? kOnCycle : kDone;
      }
    }
    if (!ring) continue;
    for (int32_t i = 1; i < idxEnd; ++i) {
      if (mark[static_cast<size_t>(i)] != kDone) continue;
      const int j = next(i);
      if (j >= 1 && mark[static_cast<size_t>(j)] == kOnCycle)
        return r.fail(kOmErrFileLink, "object " + std::to_string(i) + ": the group ring through its next member " +
                                          std::to_string(j) + " does not close");
    }
  }
  return true;
}

bool ReadBin(Reader& r, JsObjBin* bin, uint32_t version) {
  OmBinStore& st = *bin->store;
  uint32_t c;
  if (!r.count(&c, 4, "name count")) return false;
  try {
    st.names.reserve(static_cast<size_t>(c) + 1);
    for (uint32_t i = 0; i < c; ++i) {
      JkString s;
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
    return r.caught("name table");
  }
  int32_t idxEnd;
  if (!r.i32(&idxEnd, "index range")) return false;
  if (idxEnd < 1 || idxEnd > kOmFileMaxIndex)
    return r.fail(kOmErrFileIdx, "index range " + std::to_string(idxEnd) + " out of bounds");
  uint32_t nFree;
  if (!r.count(&nFree, 4, "free-index count")) return false;
  JkVector<int32_t> freeIdx;
  try {
    freeIdx.resize(nFree);
  } catch (...) {
    return r.caught("free indices");
  }
  for (uint32_t i = 0; i < nFree; ++i) {
    int32_t& f = freeIdx[i];
    if (!r.i32(&f, "free index")) return false;
    if (f < 1 || f >= idxEnd)
      return r.fail(kOmErrFileIdx, "free index " + std::to_string(f) + " is not a free slot");
  }
  uint32_t nObj;
  if (!r.count(&nObj, kOmEntryFixed, "object count")) return false;
  // The index table is as long as the range: a range is credible only when
  // the file's objects and free indices account for it (the gaps a requested
  // index leaves aside), so what the table costs follows from the file's size.
  const size_t slots = static_cast<size_t>(idxEnd) - 1;
  const size_t held = static_cast<size_t>(nObj) + nFree;
  if (slots > held && slots - held > kOmMaxUnlistedHoles)
    return r.fail(kOmErrFileIdx, "index range " + std::to_string(idxEnd) + " for " + std::to_string(nObj) +
                                     " objects and " + std::to_string(nFree) + " free indices");
  try {
    st.objs.resize(static_cast<size_t>(idxEnd), nullptr);
    st.freeList.reserve(static_cast<size_t>(idxEnd));
  } catch (...) {
    return r.caught("index table");
  }
  st.rangeFloor = idxEnd;
  JkVector<JsOmObj*> toRevise;
  for (uint32_t i = 0; i < nObj; ++i)
    if (!ReadObject(r, bin, idxEnd, &toRevise)) return false;
  if (!r.need(4, "end marker")) return false;
  if (std::memcmp(r.p + r.pos, kOmFileEndMagic, 4) != 0)
    return r.fail(kOmErrFileTrailer, "end marker missing at byte " + std::to_string(r.pos));
  r.pos += 4;
  if (r.left() != 0)
    return r.fail(kOmErrFileTrailer, std::to_string(r.left()) + " bytes after the end marker");
  // The writer declares the range its objects and free slots use; a larger
  // claim would size the index table by a bare number from the file.
  int32_t usedEnd = 1;
  for (int32_t i = idxEnd - 1; i >= 1 && usedEnd == 1; --i)
    if (OmStoreFind(bin, i)) usedEnd = i + 1;
  for (int32_t f : freeIdx) usedEnd = std::max(usedEnd, f + 1);
  if (idxEnd > usedEnd)
    return r.fail(kOmErrFileIdx, "index range " + std::to_string(idxEnd) + " runs past the last object and free slot");
  // Free indices: each a hole of the index range, once.
  try {
    JkVector<char> seen(static_cast<size_t>(idxEnd), 0);
    for (int32_t f : freeIdx) {
      if (OmStoreFind(bin, f) || seen[static_cast<size_t>(f)])
        return r.fail(kOmErrFileIdx, "free index " + std::to_string(f) + " is not a free slot");
      seen[static_cast<size_t>(f)] = 1;
    }
    if (!CheckLinks(r, bin, idxEnd, version)) return false;
  } catch (...) {
    return r.caught("links");
  }
  st.freeList.assign(freeIdx.begin(), freeIdx.end());  // within the capacity reserved above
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

// The header up to the bin name: magic, format version and, in format 2,
// the payload's length and CRC-32, checked against the bytes that follow
// before anything else is read. 0 and the version; non-zero logged.
int ReadHeader(Reader& r, const char* lbl, uint32_t* version) {
  const uint8_t* p = r.p;
  const size_t n = r.n;
  if (n < 4 || std::memcmp(p, kOmFileMagic, 4) != 0) {
    if (n < 4 && (n == 0 || std::memcmp(p, kOmFileMagic, n) == 0))
      return OmStoreErr(kOmErrFileShort, (std::string(lbl) + ": magic at byte 0").c_str());
    return OmStoreErr(kOmErrFileMagic, lbl);
  }
  r.pos = 4;
  if (!r.u32(version, "format version")) return OmStoreErr(r.fault, (std::string(lbl) + ": " + r.what).c_str());
  if (*version > kOmFileVersion)
    return OmStoreErr(kOmErrFileVersion, (std::string(lbl) + ": format version " + std::to_string(*version)).c_str());
  if (*version == 0) return OmStoreErr(kOmErrFileMagic, (std::string(lbl) + ": format version 0").c_str());
  if (*version == kOmFileVersionNoChecksum) return 0;
  uint32_t length, crc;
  if (!r.u32(&length, "payload length") || !r.u32(&crc, "checksum"))
    return OmStoreErr(r.fault, (std::string(lbl) + ": " + r.what).c_str());
  if (length > r.left())
    return OmStoreErr(kOmErrFileShort, (std::string(lbl) + ": payload of " + std::to_string(length) +
                                        " bytes at byte " + std::to_string(r.pos) + ", " +
                                        std::to_string(r.left()) + " there")
                                           .c_str());
  if (length < r.left())
    return OmStoreErr(kOmErrFileTrailer,
                      (std::string(lbl) + ": " + std::to_string(r.left() - length) + " bytes after the payload").c_str());
  const uint32_t got = OmCrc32(0, p + r.pos, length);
  if (got != crc) {
    char t[64];
    std::snprintf(t, sizeof(t), ": CRC-32 %08x, stored %08x", got, crc);
    return OmStoreErr(kOmErrFileChecksum, (std::string(lbl) + t).c_str());
  }
  return 0;
}

int LoadCore(const uint8_t* p, size_t n, const char* label, const char* binName, const char* path,
             JsObjBin** out) {
  OmInit();
  const char* lbl = label ? label : "(memory)";
  if (!p && n) return OmStoreErr(kOmErrBadArg, lbl);
  Reader r{p, n, 0, 0, {}};
  uint32_t version = 0;
  if (ReadHeader(r, lbl, &version) != 0) return 1;
  uint32_t appVersion, flags;
  JkString storedName;
  if (!r.u32(&appVersion, "application version") || !r.u32(&flags, "flags") || !r.text(&storedName, "bin name"))
    return OmStoreErr(r.fault, (std::string(lbl) + ": " + r.what).c_str());
  if (storedName.size() >= sizeof(JsObjBin::name))
    return OmStoreErr(kOmErrFileName, (std::string(lbl) + ": bin name too long").c_str());
  const char* name = (binName && *binName) ? binName : storedName.c_str();
  if (std::strlen(name) >= sizeof(JsObjBin::name))
    return OmStoreErr(kOmErrBadArg, (std::string(lbl) + ": bin name too long").c_str());
  if (*name && OmStoreBinByName(name)) return OmStoreErr(kOmErrFileOpen, (std::string(lbl) + ": " + name).c_str());
  if (path && std::strlen(path) >= sizeof(JsObjBin::path))
    return OmStoreErr(kOmErrBadArg, (std::string(lbl) + ": path too long").c_str());

  JsObjBin* bin = nullptr;
  if (OmStoreBinNew(name, &bin) != 0) return 1;
  bool ok = false;
  try {
    ok = ReadBin(r, bin, version);
  } catch (...) {
    ok = r.caught("bin");
  }
  if (!ok) {
    OmStoreBinFree(&bin);
    if (r.fault == kFaultLogged) return 1;
    return OmStoreErr(r.fault ? r.fault : kOmErrFileMemory, (std::string(lbl) + ": " + r.what).c_str());
  }
  if (path) std::strcpy(bin->path, path);
  bin->modified = 0;
  *out = bin;
  return 0;
}

// Loader of OmBinSetTarget/OmBinGet: <OM current directory>/<name> (the
// project folder once a project is open). No such file: kOmBinLoadNoFile
// without a report, and the caller makes a new bin; anything else there that
// does not load (a file that is refused, or no regular file at all), or a
// lookup that cannot finish, is reported and refused.
int LoadByName(const char* name, JsObjBin** out) {
  try {
    if (!name || !*name || !out) return kOmBinLoadNoFile;
    std::string path = OM.curDir[0] ? std::string(OM.curDir) + "/" + name : std::string(name);
    struct stat sb;
    if (::stat(path.c_str(), &sb) != 0 && (errno == ENOENT || errno == ENOTDIR)) return kOmBinLoadNoFile;
    return OmBinLoad(path.c_str(), name, out) != 0 ? kOmBinLoadRefused : 0;
  } catch (...) {
    OmCatch("OmBinSetTarget: loading by name", kOmErrFileMemory);
    return kOmBinLoadRefused;
  }
}

struct RegisterLoader {
  RegisterLoader() { gOmBinLoader = &LoadByName; }
} gRegisterLoader;

// A JkMem block freed when it goes out of scope.
struct Block {
  uint8_t* data = nullptr;
  ~Block() { JkMemFree(&data); }
};

// The bytes of the regular file at path in *b (n bytes). The file is opened
// without blocking and checked to be a regular file before it is read, so a
// FIFO or a device is refused instead of waited on. Non-zero logged.
int ReadRegular(const char* path, Block* b, size_t* n) {
  auto refuse = [&](const char* why) {
    return OmStoreErr(kOmErrFileRead, (std::string(path) + ": " + why).c_str());
  };
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat sb;
  int rc = 0;
  if (::fstat(fd, &sb) != 0) {
    rc = refuse(std::strerror(errno));
  } else if (!S_ISREG(sb.st_mode)) {
    rc = refuse("not a regular file");
  } else if (sb.st_size > 0) {
    *n = static_cast<size_t>(sb.st_size);
    if (JkMemAlloc(*n, &b->data) != 0) {
      rc = 1;
    } else {
      size_t got = 0;
      while (got < *n) {
        const ssize_t k = ::read(fd, b->data + got, *n - got);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        got += static_cast<size_t>(k);
      }
      if (got != *n) rc = refuse("read short of its size");
    }
  }
  ::close(fd);
  return rc;
}

}  // namespace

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
    Block data;
    size_t n = 0;
    if (ReadRegular(path, &data, &n) != 0) return 1;
    return LoadCore(data.data, n, path, binName, path, out);
  } catch (...) {
    return OmCatch("OmBinLoad", kOmErrFileMemory);
  }
}
