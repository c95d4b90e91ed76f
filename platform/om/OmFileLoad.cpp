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
#include "om/OmFileLinks.h"
#include "om/OmFileReader.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {

using namespace om_load;

// The steps readers put off while one bin file is read: the field first by
// address, then, once its object's record is handed over, by offset.
struct LoadStep {
  JsOmObj* owner;
  int32_t* field;  // while the object is being read
  size_t offset;   // into owner->record once it is read
  JfOmLoadStep fn;
  int arg;
};
struct LoadSteps {
  JkVector<LoadStep> steps;
  size_t placed = 0;  // steps before this one have their offset
};
LoadSteps* gLoadSteps = nullptr;  // the file being read, null between loads

// The steps of o's reader, from addresses to offsets into the record it
// handed over; a field outside that record is dropped.
void PlaceSteps(JsOmObj* o) {
  if (!gLoadSteps) return;
  auto& v = gLoadSteps->steps;
  size_t keep = gLoadSteps->placed;
  for (size_t i = gLoadSteps->placed; i < v.size(); ++i) {
    LoadStep s = v[i];
    const auto* rec = static_cast<const uint8_t*>(o->record);
    const auto* f = reinterpret_cast<const uint8_t*>(s.field);
    if (s.owner != o || !rec || f < rec || f + sizeof(int32_t) > rec + o->size) {
      OmStoreErr(kOmErrBadArg, "OmLoadDefer: the field is not in the record read");
      continue;
    }
    s.offset = static_cast<size_t>(f - rec);
    s.field = nullptr;
    v[keep++] = s;
  }
  v.resize(keep);
  gLoadSteps->placed = keep;
}

// Largest record a reader may ask for. Only readers need the cap: a raw
// record is as long as its stored bytes.
constexpr size_t kMaxIoRecord = size_t(1) << 28;

// Classes the manager itself owns (strings, index lists, arrays, the null
// display object, group heads): known whether or not anyone registered them.
bool OmOwnClass(int cls) { return cls == 3 || cls == 4 || cls == 8 || cls == 9 || cls == 10 || cls == 14 || cls == 15; }

bool OmClassKnown(int cls, const OmClassEntry* e) {
  if (!e) return false;
  if (e->reviseSet || e->io || e->method0) return true;
  for (JfOmMethod m : e->methods)
    if (m) return true;
  return OmOwnClass(cls);
}

// Where a loaded bin's headers and records go: slabs of a size fitted to the
// objects still to come (a record a revise handler may replace gets a block
// of its own, see ReadObject).
struct SlabPlace {
  OmSlab* cur = nullptr;
  size_t objectsLeft = 0;
  ~SlabPlace() { OmSlabDone(&cur); }
  // Room for bytes in the current slab, or a new slab sized for the objects
  // still to come at perObject bytes each (between 64 KiB and 32 MiB, never
  // less than bytes). Non-zero (logged) when the memory cannot be had.
  int room(size_t bytes, size_t perObject) {
    if (cur && OmSlabFree(cur) >= bytes) return 0;
    OmSlabDone(&cur);
    const size_t est = std::clamp(objectsLeft * perObject, size_t(64) << 10, size_t(32) << 20);
    return OmSlabNew(std::max(est, bytes), &cur);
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

// The class entry of the object read last: a file holds runs of objects of
// one class, and the entry of a class stays where it is (what it holds is
// read afresh for every object).
struct LastClass {
  int cls = -1;
  OmClassEntry* e = nullptr;
  OmClassEntry* of(int c) {
    if (c != cls) {
      e = OmClassAt(c);
      cls = c;
    }
    return e;
  }
};

// The refusal of a record shorter than its class's handlers read.
bool ShortRecord(Reader& r, const std::string& what, int32_t size, int cls, int need) {
  return r.fail(kOmErrFileRecord, what + " " + std::to_string(size) + " bytes, class " + std::to_string(cls) +
                                      " reads " + std::to_string(need));
}

bool ReadObject(Reader& r, JsObjBin* bin, int32_t idxEnd, SlabPlace* place, OmLinkNotes* links,
                JkVector<JsOmObj*>* toRevise, OmStream* stream, LastClass* last) {
  const size_t at = r.at();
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
  if (bin->store->objs[static_cast<size_t>(idx)]) return r.fail(kOmErrFileDupIdx, where() + ": index already used");
  OmClassEntry* e = last->of(cls);
  if (!OmClassKnown(cls, e)) return r.fail(kOmErrFileClass, where() + ": unknown class " + std::to_string(cls));
  if (kind != kOmPayloadRaw && kind != kOmPayloadIo) return r.fail(kOmErrFileRecord, where() + ": bad payload kind");
  if ((kind == kOmPayloadIo) != (e->io != nullptr))
    return r.fail(kOmErrFileRecord, where() + ": payload form does not match class " + std::to_string(cls));
  if (nameId < 0 || static_cast<size_t>(nameId) >= bin->store->names.size())
    return r.fail(kOmErrFileName, where() + ": name id " + std::to_string(nameId) + " not in the name table");
  uint32_t nl;
  int32_t recSize;
  uint32_t payLen;
  size_t lblAt;
  if (OmLeGet<uint32_t>(q + 64) == 0) {
    // No label (most objects): the record size and payload length are the
    // entry's last fixed words, in the window already.
    nl = 0;
    lblAt = r.at() + 4;
    recSize = OmLeGet<int32_t>(q + 68);
    payLen = OmLeGet<uint32_t>(q + 72);
    r.pos += 12;
    r.keep = lblAt;
  } else {
    if (!r.count(&nl, 4, "label length")) return false;
    // The label and the payload stay in the window together, however it
    // moves on the way to the payload's end.
    lblAt = r.at();
    if (!r.need(4 * static_cast<size_t>(nl), "label")) return false;
    r.pos += 4 * static_cast<size_t>(nl);
    r.keep = lblAt;
    if (!r.i32(&recSize, "record size") || !r.u32(&payLen, "payload length")) return false;
  }
  if (payLen > r.leftAll())
    return r.fail(kOmErrFileLength, where() + ": payload of " + std::to_string(payLen) + " bytes goes past the end");
  if (!r.need(payLen, "payload")) return false;
  r.keep = SIZE_MAX;
  const uint8_t* lblBytes = r.p + (lblAt - r.base);
  const uint8_t* pay = r.p + r.pos;
  r.pos += payLen;
  if (recSize < 0) return r.fail(kOmErrFileRecord, where() + ": negative record size");
  if (kind == kOmPayloadRaw && static_cast<uint32_t>(recSize) != payLen)
    return r.fail(kOmErrFileRecord, where() + ": record size does not match its bytes");
  if (kind == kOmPayloadIo && (static_cast<size_t>(recSize) > kMaxIoRecord ||
                               static_cast<size_t>(recSize) > 64 * static_cast<size_t>(payLen) + 65536))
    return r.fail(kOmErrFileLength, where() + ": record size " + std::to_string(recSize) + " not credible");

  // Header and record in the bin's slab; a record a revise handler will
  // replace (and free as its own block) gets a block of its own.
  const bool revise = e->reviseSet && e->revise && e->revision != kOmNoRevision && rev < e->revision;
  const size_t recBytes = !revise && recSize > 0 ? OmSlabRecordBytes(static_cast<size_t>(recSize)) : 0;
  if (place->room(sizeof(JsOmObj) + recBytes, sizeof(JsOmObj) + recBytes) != 0) return r.logged();
  --place->objectsLeft;
  JsOmObj* o = static_cast<JsOmObj*>(OmSlabHeader(place->cur, sizeof(JsOmObj)));
  OmStoreObjInit(o);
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
  const int32_t chainNext = w[0] >= 1 && w[0] != idx ? w[0] : 0, ringNext = w[1] >= 1 ? w[1] : 0;
  links->chain[static_cast<size_t>(idx)] = chainNext;
  links->ring[static_cast<size_t>(idx)] = ringNext;
  links->anyChain = links->anyChain || chainNext != 0;
  links->anyRing = links->anyRing || ringNext != 0;
  links->top = std::max({links->top, w[0], w[1], w[2], w[3], w[4]});
  links->lists = links->lists || cls == kOmClassIdxList;
  if (nl > 0 && OmLblFromBytes(o, lblBytes, nl) != 0) {
    OmStoreObjFree(&o);
    return r.logged();
  }
  // Into its slot of the index table (sized for the range, the slot checked
  // free above), as OmStorePut places it; from here the bin owns o.
  OmBinStore& st = *bin->store;
  st.objs[static_cast<size_t>(idx)] = o;
  o->index = idx;
  o->bin = bin;
  ++st.liveCount;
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
  // registered size (a class never upgraded too: its one form is that size).
  const int need = revise ? 0 : OmRecordNeed(e, rev);
  if (recSize < need) return ShortRecord(r, where() + ": a record of", recSize, cls, need);
  if (kind == kOmPayloadRaw) {
    if (recSize > 0 || revise) {
      // A record for its revise handler is held in at least the class's
      // size, the tail zero, so that a handler reading the current layout of
      // a short old record stays within it (its size is the stored one).
      const size_t hold =
          revise ? std::max<size_t>(static_cast<size_t>(recSize), std::max(e->size, 0)) : static_cast<size_t>(recSize);
      if (recBytes) {
        o->record = OmSlabRecord(place->cur, static_cast<size_t>(recSize), false);
      } else if (hold > 0 && JkMemAlloc(hold, &o->record) != 0) {
        o->record = nullptr;
        return r.logged();
      }
      if (recSize > 0) std::memcpy(o->record, pay, static_cast<size_t>(recSize));
      if (o->record && hold > static_cast<size_t>(recSize))
        std::memset(static_cast<uint8_t*>(o->record) + recSize, 0, hold - static_cast<size_t>(recSize));
    }
    o->size = recSize;
  } else {
    o->size = recSize;
    // One stream for every object of the load, made ready for this one
    // field by field (a fresh one each time would be cleared whole).
    OmStream& s = *stream;
    const size_t maxRecord = std::min(
        std::max<size_t>(static_cast<size_t>(recSize), static_cast<size_t>(std::max(e->size, 0))), kMaxIoRecord);
    OmStreamReadReset(&s, pay, payLen, bin, maxRecord, recBytes ? place->cur : nullptr);  // the room made above
    int rc = OmStreamRun(&s, e->io, o);
    OmStreamDiscard(&s);
    o->record = s.outRecord;  // whatever OmEncodeEnd handed over is the bin's now
    o->size = s.outRecord ? s.outSize : 0;
    PlaceSteps(o);
    if (rc != 0) {
      if (s.thrown || s.enc.status == kOmEncNoMemory) return r.logged();
      return r.fail(kOmErrFileRecord, where() + ": the reader of class " + std::to_string(cls) +
                                          " failed (stream status " + std::to_string(s.enc.status) + ")");
    }
    // What the reader made is read as it stands unless it is upgraded.
    if (o->size < need) return ShortRecord(r, where() + ": its reader made a record of", o->size, cls, need);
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
    if (f < 1 || f >= idxEnd) return r.fail(kOmErrFileIdx, "free index " + std::to_string(f) + " is not a free slot");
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
  SlabPlace place;
  place.objectsLeft = nObj;
  OmLinkNotes links;
  try {
    links.chain.resize(static_cast<size_t>(idxEnd), 0);
    links.ring.resize(static_cast<size_t>(idxEnd), 0);
  } catch (...) {
    return r.caught("link table");
  }
  LoadSteps steps;
  struct StepsScope {
    LoadSteps* saved;
    explicit StepsScope(LoadSteps* s) : saved(gLoadSteps) { gLoadSteps = s; }
    ~StepsScope() { gLoadSteps = saved; }
  } stepsScope(&steps);
  OmStream stream;
  LastClass last;
  for (uint32_t i = 0; i < nObj; ++i)
    if (!ReadObject(r, bin, idxEnd, &place, &links, &toRevise, &stream, &last)) return false;
  // From here on the readers' steps run, not wait.
  gLoadSteps = stepsScope.saved;
  if (!r.need(4, "end marker")) return false;
  if (std::memcmp(r.p + r.pos, kOmFileEndMagic, 4) != 0)
    return r.fail(kOmErrFileTrailer, "end marker missing at byte " + std::to_string(r.at()));
  r.pos += 4;
  if (r.leftAll() != 0) return r.fail(kOmErrFileTrailer, std::to_string(r.leftAll()) + " bytes after the end marker");
  // Every byte of a file read as it was parsed is in: the checksum has its
  // say before anything else does.
  if (!SealHolds(r)) return r.fail(kOmErrFileChecksum, ChecksumText(*r.src));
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
    if (const std::string bad = OmFileCheckLinks(bin, idxEnd, version, links); !bad.empty())
      return r.fail(kOmErrFileLink, bad);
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
  for (const LoadStep& s : steps.steps) {
    if (!s.owner->record || s.offset + sizeof(int32_t) > static_cast<size_t>(s.owner->size)) continue;
    int32_t* field = reinterpret_cast<int32_t*>(static_cast<uint8_t*>(s.owner->record) + s.offset);
    int rc = 1;
    try {
      rc = s.fn(s.owner, field, s.arg);
    } catch (...) {
      OmCatch("a reader's load step", kOmErrFileMemory);
      ok = r.logged();
      break;
    }
    if (rc != 0) {
      ok = r.fail(kOmErrFileRevise, "a load step of object " + std::to_string(s.owner->index) + " of class " +
                                        std::to_string(s.owner->classId));
      break;
    }
  }
  for (JsOmObj* o : toRevise) {
    if (!ok) break;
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
      ok = r.fail(kOmErrFileRevise, "object " + std::to_string(o->index) + " of class " + std::to_string(o->classId) +
                                        " revision " + std::to_string(o->revision));
      break;
    }
    // A record the handler upgraded is read as the current form (one it
    // left at its old revision is its class's to tell apart).
    if (const int need = OmRecordNeed(e, o->revision); o->size < need) {
      ok = ShortRecord(r, "object " + std::to_string(o->index) + ": its revise handler left a record of", o->size,
                       o->classId, need);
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
  if (length > r.leftAll())
    return OmStoreErr(kOmErrFileShort,
                      (std::string(lbl) + ": payload of " + std::to_string(length) + " bytes at byte " +
                       std::to_string(r.at()) + ", " + std::to_string(r.leftAll()) + " there")
                          .c_str());
  if (length < r.leftAll())
    return OmStoreErr(
        kOmErrFileTrailer,
        (std::string(lbl) + ": " + std::to_string(r.leftAll() - length) + " bytes after the payload").c_str());
  if (r.src) {
    // A file is checked as it is read (SealHolds).
    r.src->sealed = true;
    r.src->sealCrc = crc;
    return 0;
  }
  const uint32_t got = OmCrc32(0, p + r.pos, length);
  if (got != crc) {
    char t[64];
    std::snprintf(t, sizeof(t), ": CRC-32 %08x, stored %08x", got, crc);
    return OmStoreErr(kOmErrFileChecksum, (std::string(lbl) + t).c_str());
  }
  return 0;
}

// The bin of the bytes r reads (all in memory, or a file read as it is
// parsed). A fault found before the checksum could have its say is reported
// as the checksum's when the file's bytes do not match it.
int LoadCore(Reader& r, const char* label, const char* binName, const char* path, JsObjBin** out) {
  const std::string lbl = label ? label : "(memory)";
  auto refuse = [&](int number, const std::string& text) {
    if (number != kFaultLogged && !SealHolds(r))
      return OmStoreErr(kOmErrFileChecksum, (lbl + ": " + ChecksumText(*r.src)).c_str());
    if (number == kFaultLogged) return 1;
    return OmStoreErr(number, (lbl + ": " + text).c_str());
  };
  uint32_t version = 0;
  if (ReadHeader(r, lbl.c_str(), &version) != 0) return 1;
  uint32_t appVersion, flags;
  JkString storedName;
  if (!r.u32(&appVersion, "application version") || !r.u32(&flags, "flags") || !r.text(&storedName, "bin name"))
    return refuse(r.fault, r.what);
  if (storedName.size() >= sizeof(JsObjBin::name)) return refuse(kOmErrFileName, "bin name too long");
  const char* name = (binName && *binName) ? binName : storedName.c_str();
  if (std::strlen(name) >= sizeof(JsObjBin::name)) return refuse(kOmErrBadArg, "bin name too long");
  if (*name && OmStoreBinByName(name)) return refuse(kOmErrFileOpen, name);
  if (path && std::strlen(path) >= sizeof(JsObjBin::path)) return refuse(kOmErrBadArg, "path too long");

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
    return refuse(r.fault ? r.fault : kOmErrFileMemory, r.what);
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

}  // namespace

int OmBinLoadMem(const void* bytes, size_t size, const char* label, JsObjBin** out) {
  try {
    if (!out) return OmStoreErr(kOmErrBadArg, "OmBinLoadMem");
    OmInit();
    if (!bytes && size) return OmStoreErr(kOmErrBadArg, label ? label : "(memory)");
    Reader r{static_cast<const uint8_t*>(bytes), size, 0, 0, {}};
    return LoadCore(r, label, nullptr, nullptr, out);
  } catch (...) {
    return OmCatch("OmBinLoadMem", kOmErrFileMemory);
  }
}

int OmBinLoad(const char* path, const char* binName, JsObjBin** out) {
  try {
    if (!path || !*path || !out) return OmStoreErr(kOmErrBadArg, "OmBinLoad");
    OmInit();
    FileSource src;
    Reader r{nullptr, 0, 0, 0, {}};
    int rc = OpenRegular(path, &src, &r);
    if (rc == 0) rc = LoadCore(r, path, binName, path, out);
    return rc;  // the file is closed with src
  } catch (...) {
    return OmCatch("OmBinLoad", kOmErrFileMemory);
  }
}

int OmLoadDefer(JsOmObj* owner, int32_t* field, JfOmLoadStep fn, int arg) {
  if (!owner || !field || !fn) return OmStoreErr(kOmErrBadArg, "OmLoadDefer");
  if (!gLoadSteps) return fn(owner, field, arg);
  try {
    gLoadSteps->steps.push_back(LoadStep{owner, field, 0, fn, arg});
    return 0;
  } catch (...) {
    return OmCatch("OmLoadDefer");
  }
}
