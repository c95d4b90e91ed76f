// Saving object files: a bin written whole (format 2: its payload sealed by
// a CRC-32), to a temporary file in large blocks, flushed to the disk.
#include "om/OmFile.h"

#include <fcntl.h>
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

// Where the bytes of a save go: a buffer that grows (OmBinSaveMem), or a
// file the buffer is written to in large blocks as it fills, so a large bin
// never needs its whole file in memory. The payload's CRC-32 is taken as
// the bytes come (kCrcStep), and the header's length and CRC-32 words are
// filled in at the end.
struct SaveSink {
  OmBuf* b = nullptr;
  int fd = -1;                      // -1: everything stays in b
  uint64_t written = 0;             // bytes of the file already written, before b's
  uint32_t crc = 0;                 // CRC-32 of the payload bytes before crcAt
  size_t crcAt = kOmFilePayloadAt;  // where in b the CRC has still to run
  int err = 0;                      // errno of a write that failed
};

// A block is written once the buffer holds this much: large enough that the
// writes are few, small enough to stay in the cache while its CRC-32 is
// taken and it is copied out, and to be reused from one save to the next
// without fresh pages.
constexpr size_t kSaveBlock = size_t(1) << 20;
// The CRC-32 runs over the bytes every time this many more are in the
// buffer, while they are still in the first-level cache, instead of reading
// the whole block back from memory when it goes out.
constexpr size_t kCrcStep = size_t(16) << 10;

// The class entry of each object, looked up once for a run of objects of one
// class (a bin holds long runs of a few classes).
struct ClassCache {
  int cls = -1;
  const OmClassEntry* e = nullptr;
  const OmClassEntry* of(int c) {
    if (c != cls) {
      cls = c;
      e = OmClassAt(c);
    }
    return e;
  }
};

int WriteFd(int fd, const uint8_t* p, size_t n, int* err) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      *err = w < 0 ? errno : EIO;
      return 1;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

// Writes what the buffer holds (a file sink; a buffer sink keeps it). The
// disk starts on each block at once, so the closing fsync has little left to
// wait for; the last block (last) is left to that fsync.
int SinkFlush(SaveSink* k, bool last = false) {
  OmBuf* b = k->b;
  if (k->fd < 0 || b->size == 0) return 0;
  k->crc = OmCrc32(k->crc, b->data + k->crcAt, b->size - k->crcAt);
  if (WriteFd(k->fd, b->data, b->size, &k->err) != 0) return 1;
#ifdef SYNC_FILE_RANGE_WRITE
  if (!last)
    ::sync_file_range(k->fd, static_cast<off_t>(k->written), static_cast<off_t>(b->size), SYNC_FILE_RANGE_WRITE);
#endif
  k->written += b->size;
  b->size = 0;
  k->crcAt = 0;
  return 0;
}

// The headers and records of a bin lie wherever each was allocated: the
// pass over them asks for the header some objects ahead, and for the record
// of an object whose header it asked for half as far back, so the walk does
// not wait on each one in turn.
constexpr int32_t kAhead = 8;
inline void Prefetch(const JkVector<JsOmObj*>& objs, int32_t i) {
  if (static_cast<size_t>(i + kAhead) < objs.size()) {
    if (const JsOmObj* o = objs[static_cast<size_t>(i + kAhead)]) {
      __builtin_prefetch(o);
      __builtin_prefetch(reinterpret_cast<const char*>(o) + 64);
    }
  }
  if (static_cast<size_t>(i + kAhead / 2) < objs.size()) {
    if (const JsOmObj* o = objs[static_cast<size_t>(i + kAhead / 2)]) __builtin_prefetch(o->record);
  }
}

int PutText(OmBuf* b, const char* s, size_t n) {
  if (OmBufPutU32(b, static_cast<uint32_t>(n)) != 0) return 1;
  return OmBufPut(b, s, n);
}
int PutText(OmBuf* b, const JkString& s) { return PutText(b, s.data(), s.size()); }

// Names the first link of object i (o) beyond what a file can hold: the
// fault that fails the save.
[[gnu::noinline]] int LinkBeyond(const JsOmObj* o, int32_t i, const int32_t* entries, int32_t words, SaveFault* fault) {
  auto beyond = [&](const char* field, int32_t v) {
    fault->number = kOmErrFileWriter;
    fault->detail = "object " + std::to_string(i) + ": " + field + " " + std::to_string(v) +
                    " beyond the object file's index range";
    return 1;
  };
  for (const OmLinkField& lf : kOmLinkFields)
    if (o->*lf.field >= kOmFileMaxIndex) return beyond(lf.name, o->*lf.field);
  for (int32_t k = 0; k < words; ++k)
    if (entries[k] >= kOmFileMaxIndex) return beyond("index-list entry", entries[k]);
  return 0;
}

// Every link of an object must name an index of the file's range, or the file
// would not load again. The range shrinks when the bin's last objects go,
// while links to them may stay behind, so the range written is the one that
// covers the links too: *top, the highest link so far, takes in those of
// object i (o). A link beyond what a file can hold fails the save (fault).
inline int LinkTop(const JsOmObj* o, int32_t i, int32_t* top, SaveFault* fault) {
  int32_t m = *top;
  for (const OmLinkField& lf : kOmLinkFields) m = std::max(m, o->*lf.field);
  int32_t n = 0;
  const int32_t* entries = o->classId == kOmClassIdxList ? OmIdxListEntries(o, &n) : nullptr;
  const int32_t words = entries && o->size >= 12 + 4 * n ? n + 1 : n;  // entry 0 after the entries
  for (int32_t k = 0; k < words; ++k) m = std::max(m, entries[k]);
  if (m < kOmFileMaxIndex) {
    *top = m;
    return 0;
  }
  return LinkBeyond(o, i, entries, words, fault);
}

// The stream of a save's writers: set up once and pending on this thread
// for the whole save (OmStreamWrite makes it ready for each writer call),
// instead of a fresh stream made pending around every object.
struct WriteStream {
  OmStream s;
  OmStream* prev;
  explicit WriteStream(OmBuf* b) {
    s.direction = 1;
    s.out = b;
    prev = OmStreamSetPending(&s);
  }
  ~WriteStream() { OmStreamSetPending(prev); }
  WriteStream(const WriteStream&) = delete;
  WriteStream& operator=(const WriteStream&) = delete;
};

// One object entry (e: its class) onto the buffer. A writer's stream is
// given room for about the record and its label at once, so its fields go
// straight into the buffer.
int PutObject(OmBuf* b, JsOmObj* o, const OmClassEntry* e, WriteStream* ws, SaveFault* fault) {
  // The writer as a word, not a flag: a flag kept on the stack as a byte
  // and read back wider stalls the load on the store.
  const JfOmIo io = e ? e->io : nullptr;
  const uint32_t nl = (o->lbl && o->lblLen > 0) ? static_cast<uint32_t>(o->lblLen) : 0;
  const int32_t recSize = o->record ? o->size : 0;
  // A record shorter than its class's handlers read is not written: the
  // load would refuse it, and its writer would read past it.
  if (const int need = OmRecordNeed(e, o->revision); recSize < need) {
    fault->number = kOmErrFileRecord;
    fault->detail = "object " + std::to_string(o->index) + " of class " + std::to_string(o->classId) +
                    ": a record of " + std::to_string(recSize) + " bytes, the class reads " + std::to_string(need);
    return 1;
  }
  const size_t head = kOmEntryFixed + 4 * static_cast<size_t>(nl);
  const size_t body = recSize > 0 ? static_cast<size_t>(recSize) : 0;
  const size_t raw = io ? 0 : body;
  const size_t want = head + body + (io ? 4 * static_cast<size_t>(nl) + 64 : 0);
  if (b->cap - b->size < want && OmBufReserve(b, want) != 0) {
    fault->logged = true;
    return 1;
  }
  // The entry's fixed words straight into the buffer (README.md, "Object
  // entry").
  uint8_t* p = b->data + b->size;
  OmLePut<int32_t>(p, o->index);
  OmLePut<uint16_t>(p + 4, o->classId);
  p[6] = o->revision;
  p[7] = o->flags;
  p[8] = o->backupFlags;
  p[9] = o->viewFlags;
  p[10] = o->isGroup;
  p[11] = io ? kOmPayloadIo : kOmPayloadRaw;
  const int32_t words[13] = {o->linkIdx,   o->grpNext,    o->grpPrev,    o->grpHead, o->owner,   o->procIdx, o->nameId,
                             o->backupRec, o->carried[0], o->carried[1], o->uid.id0, o->uid.id1, o->uid.seq};
  for (int k = 0; k < 13; ++k) OmLePut<int32_t>(p + 12 + 4 * k, words[k]);
  OmLePut<uint32_t>(p + 64, nl);
  for (uint32_t i = 0; i < nl; ++i) OmLePut<int32_t>(p + 68 + 4 * i, o->lbl[i]);
  OmLePut<int32_t>(p + 68 + 4 * nl, recSize);
  const size_t lenAt = b->size + 72 + 4 * static_cast<size_t>(nl);
  b->size += head;
  if (!io) {
    OmLePut<uint32_t>(b->data + lenAt, static_cast<uint32_t>(raw));
    if (raw) std::memcpy(b->data + b->size, o->record, raw);
    b->size += raw;
    return 0;
  }
  const size_t start = b->size;
  OmStream& s = ws->s;
  if (OmStreamWrite(&s, io, o) != 0) {
    fault->logged = s.thrown || s.enc.status == kOmEncNoMemory;
    fault->number = kOmErrFileWriter;
    fault->detail = "class " + std::to_string(o->classId) + ", object " + std::to_string(o->index);
    return 1;
  }
  const size_t len = b->size - start;
  if (len > UINT32_MAX) {
    fault->number = kOmErrFileWriter;
    return 1;
  }
  OmLePut<uint32_t>(b->data + lenAt, static_cast<uint32_t>(len));
  return 0;
}

// Back to an empty sink, for a save that starts over: the file (if any)
// cut to nothing and written again from its start.
int SinkRestart(SaveSink* k) {
  k->b->size = 0;
  k->crc = 0;
  k->crcAt = kOmFilePayloadAt;
  if (k->fd < 0 || k->written == 0) return 0;
  k->written = 0;
  if (::ftruncate(k->fd, 0) != 0 || ::lseek(k->fd, 0, SEEK_SET) != 0) {
    k->err = errno;
    return 1;
  }
  return 0;
}

// What the part of a file before its objects says of them, and what the
// objects written showed: the range the highest link needs (top + 1) and
// how many there were.
struct ObjectCount {
  int32_t rangeEnd = 0;  // the index range written
  uint32_t count = 0;    // the object count written
  int32_t top = 0;       // the highest index an object or a link names
  uint32_t seen = 0;     // the objects written
};

// The file's bytes into the sink, for an index range and an object count
// given in *c before the objects (the header with its length and CRC-32
// words still 0, sealed by SinkSeal); the range the objects' links need and
// their count come back in *c.
int SerializeOnce(JsObjBin* bin, SaveSink* k, ObjectCount* c, SaveFault* fault) {
  OmBuf* b = k->b;
  OmBinStore& st = *bin->store;
  const int32_t idxEnd = OmStoreIdxEnd(bin);
  const int32_t rangeEnd = c->rangeEnd;
  // Room for the objects at once, taken to hold a record of 64 bytes each
  // (a buffer that doubles its way up copies itself each time), or for a
  // block and the object that ends it.
  const size_t guess = 4096 + static_cast<size_t>(c->count) * (kOmEntryFixed + 64);
  if (OmBufReserve(b, k->fd < 0 ? guess : std::min(guess, kSaveBlock + 65536)) != 0) {
    fault->logged = true;
    return 1;
  }
  int bad = 0;
  bad |= OmBufPut(b, kOmFileMagic, 4);
  bad |= OmBufPutU32(b, kOmFileVersion);
  bad |= OmBufPutU32(b, 0);  // payload length, filled in at the end
  bad |= OmBufPutU32(b, 0);  // CRC-32 of the payload, filled in at the end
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
  bad |= OmBufPutU32(b, c->count);
  if (bad) {
    fault->logged = true;
    return 1;
  }
  ClassCache classes;
  WriteStream ws(b);
  int32_t top = idxEnd - 1;
  uint32_t count = 0;
  for (int32_t i = 1; i < idxEnd; ++i) {
    JsOmObj* o = st.objs[static_cast<size_t>(i)];
    Prefetch(st.objs, i);
    if (!o) continue;
    ++count;
    if (LinkTop(o, i, &top, fault) != 0) return 1;
    if (PutObject(b, o, classes.of(o->classId), &ws, fault) != 0) return 1;
    if (b->size - k->crcAt >= kCrcStep) {
      k->crc = OmCrc32(k->crc, b->data + k->crcAt, b->size - k->crcAt);
      k->crcAt = b->size;
    }
    if (b->size >= kSaveBlock && SinkFlush(k) != 0) return 1;
  }
  c->top = top;
  c->seen = count;
  if (OmBufPut(b, kOmFileEndMagic, 4) != 0) {
    fault->logged = true;
    return 1;
  }
  if (k->written + b->size - kOmFilePayloadAt > UINT32_MAX) {
    fault->number = kOmErrFileWriter;
    fault->detail = "more than 4 GiB of objects";
    return 1;
  }
  return 0;
}

// The file's bytes into the sink, in one pass over the objects: the range
// and the count before them are taken to be the bin's own, as they almost
// always are; when the objects written say otherwise (links to indices past
// the bin's last object), the save starts over with what they said.
int Serialize(JsObjBin* bin, SaveSink* k, SaveFault* fault) {
  try {
    ObjectCount c;
    c.rangeEnd = OmStoreIdxEnd(bin);
    c.count = static_cast<uint32_t>(std::max(bin->store->liveCount, 0));
    // A second pass writes what the first found; a third would mean
    // writers that change the links they save.
    for (int pass = 0; pass < 2; ++pass) {
      if (SerializeOnce(bin, k, &c, fault) != 0) return 1;
      if (c.top < c.rangeEnd && c.seen == c.count) return 0;
      if (SinkRestart(k) != 0) return 1;
      c.rangeEnd = std::max(c.rangeEnd, c.top + 1);
      c.count = c.seen;
    }
    fault->number = kOmErrFileWriter;
    fault->detail = "the objects' links changed while they were saved";
    return 1;
  } catch (...) {
    fault->logged = true;
    return OmCatch(bin->tempPath[0] ? bin->tempPath : bin->name, kOmErrFileSaveMemory);
  }
}

// The payload's length and CRC-32 into the header, and the last bytes out:
// in the buffer when the header is still there (the whole file in one
// write), else written over the file's header words.
int SinkSeal(SaveSink* k) {
  OmBuf* b = k->b;
  const uint32_t length = static_cast<uint32_t>(k->written + b->size - kOmFilePayloadAt);
  const uint32_t crc = OmCrc32(k->crc, b->data + k->crcAt, b->size - k->crcAt);
  if (k->written == 0) {
    OmBufPatchU32(b, kOmFileSealAt, length);
    OmBufPatchU32(b, kOmFileSealAt + 4, crc);
    k->crcAt = b->size;
    k->crc = crc;
    return SinkFlush(k, true);
  }
  k->crcAt = b->size;
  if (SinkFlush(k, true) != 0) return 1;
  uint8_t seal[8];
  OmLePut<uint32_t>(seal, length);
  OmLePut<uint32_t>(seal + 4, crc);
  for (;;) {
    const ssize_t w = ::pwrite(k->fd, seal, sizeof seal, static_cast<off_t>(kOmFileSealAt));
    if (w == static_cast<ssize_t>(sizeof seal)) return 0;
    if (w < 0 && errno == EINTR) continue;
    k->err = w < 0 ? errno : EIO;
    return 1;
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

}  // namespace

// ---- exported ------------------------------------------------------------------------

int OmBinSaveMem(JsObjBin* bin, void** bytes, size_t* size) {
  try {
    if (!bin || !bin->store || !bytes || !size) return OmStoreErr(kOmErrBadArg, "OmBinSaveMem");
    OmBuf b;
    SaveFault f;
    SaveSink k;
    k.b = &b;
    if (Serialize(bin, &k, &f) != 0) {
      OmBufFree(&b);
      return SaveFail(bin, f);
    }
    SinkSeal(&k);  // into the buffer: cannot fail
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
  // What a save holds while it runs, given back however it ends (an
  // exception included): the block buffer, the temporary file (closed and
  // removed unless the save went through) and the file-operation flag.
  struct Running {
    OmBuf b;
    SaveSink k;
    JsObjBin* bin;
    int savedOp;
    bool done = false;
    explicit Running(JsObjBin* owner) : bin(owner), savedOp(JgOmFileOpActive) {
      k.b = &b;
      JgOmFileOpActive = 1;
    }
    ~Running() {
      if (k.fd >= 0) ::close(k.fd);
      if (!done && bin->tempPath[0]) ::unlink(bin->tempPath);
      OmBufFree(&b);
      JgOmFileOpActive = savedOp;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  };
  try {
    if (!bin || !bin->store) return OmStoreErr(kOmErrBadArg, "OmBinSaveMain");
    if (!bin->tempPath[0]) return OmStoreErr(kOmErrFileNoPath, bin->name);
    SaveFault f;
    int err = 0;
    int rc = 0;
    {
      Running run(bin);
      SaveSink& k = run.k;
      k.fd = ::open(bin->tempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (k.fd < 0) {
        k.err = errno;
        rc = 1;
      } else {
        rc = Serialize(bin, &k, &f);
        if (rc == 0) rc = SinkSeal(&k);
        if (rc == 0 && ::fsync(k.fd) != 0) {
          k.err = errno;
          rc = 1;
        }
        const int fd = k.fd;
        k.fd = -1;
        if (::close(fd) != 0 && rc == 0) {
          k.err = errno;
          rc = 1;
        }
      }
      run.done = rc == 0;
      err = k.err;
    }
    if (rc != 0) {
      if (err == 0) return SaveFail(bin, f);
      return OmStoreErr(kOmErrFileWrite, (std::string(bin->tempPath) + ": " + std::strerror(err)).c_str());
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
