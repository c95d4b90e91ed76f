// The record stream that class readers/writers move their fields through,
// and the byte buffer behind it.
// The field calls are defined here: the header's inline forms are for the
// callers.
#define TARVO_OM_ENCODE_OUT_OF_LINE 1
#include "om/OmEncode.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "om/OmFile.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

// ---- byte buffer ---------------------------------------------------------------

int OmBufReserve(OmBuf* b, size_t extra) {
  if (!b) return OmStoreErr(kOmErrBadArg, "byte buffer");
  if (extra <= b->cap - b->size) return 0;
  if (extra > (SIZE_MAX / 2) - b->size) return OmStoreErr(kOmErrNoMemory, "byte buffer too large");
  size_t want = b->size + extra;
  size_t cap = b->cap ? b->cap : 4096;
  while (cap < want) cap *= 2;
  uint8_t* p = b->data;
  if (JkMemResize(cap, &p) != 0) return 1;
  b->data = p;
  b->cap = cap;
  return 0;
}

int OmBufPut(OmBuf* b, const void* bytes, size_t n) {
  if (n == 0) return 0;
  if ((!b || b->cap - b->size < n) && OmBufReserve(b, n) != 0) return 1;
  std::memcpy(b->data + b->size, bytes, n);
  b->size += n;
  return 0;
}

static int OmBufPutLe(OmBuf* b, const void* v, size_t n) {
  if ((!b || b->cap - b->size < n) && OmBufReserve(b, n) != 0) return 1;
  OmLeStore(b->data + b->size, v, n);
  b->size += n;
  return 0;
}

int OmBufPutU8(OmBuf* b, uint8_t v) {
  if ((!b || b->cap == b->size) && OmBufReserve(b, 1) != 0) return 1;
  b->data[b->size++] = v;
  return 0;
}
int OmBufPutU16(OmBuf* b, uint16_t v) { return OmBufPutLe(b, &v, 2); }
int OmBufPutI32(OmBuf* b, int32_t v) { return OmBufPutLe(b, &v, 4); }
int OmBufPutU32(OmBuf* b, uint32_t v) { return OmBufPutLe(b, &v, 4); }

void OmBufPatchU32(OmBuf* b, size_t off, uint32_t v) {
  if (b && b->data && off + 4 <= b->size) OmLeStore(b->data + off, &v, 4);
}

void OmBufFree(OmBuf* b) {
  if (!b) return;
  JkMemFree(&b->data);
  b->size = b->cap = 0;
}

// ---- the pending stream ----------------------------------------------------------

// The manager runs readers/writers on the caller's thread, one at a time per
// thread; a reader called with a bare direction word finds its bytes here.
// Initial-exec: one load off the thread pointer, not a call per access (the
// library is loaded with the program, never opened late).
static thread_local OmStream* tPending __attribute__((tls_model("initial-exec"))) = nullptr;

OmStream* OmStreamSetPending(OmStream* s) {
  OmStream* old = tPending;
  tPending = s;
  return old;
}

// A writer's room (JsOmEncoder::writeAt/writeEnd) closed: what its inline
// fields put there counts into the buffer's size. Every call on a writing
// stream but a field's quick path starts so.
static void OmSettle(OmStream* s) {
  JsOmEncoder& e = s->enc;
  if (!e.writeAt) return;
  s->out->size = static_cast<size_t>(e.writeAt - s->out->data);
  e.writeAt = e.writeEnd = nullptr;
}

// The room opened again over what the buffer has spare.
static void OmOpenRoom(OmStream* s) {
  OmBuf* b = s->out;
  s->enc.writeAt = b->data + b->size;
  s->enc.writeEnd = b->data + b->cap;
}

// A reader's room (JsOmEncoder::readAt/readEnd) closed: the fields its
// inline forms took count into the stream's place. Every call on a reading
// stream but a field's quick path starts so.
static void OmSettleRead(OmStream* s) {
  JsOmEncoder& e = s->enc;
  if (!e.readAt) return;
  s->pos = static_cast<size_t>(e.readAt - s->in);
  e.readAt = e.readEnd = nullptr;
}

// The reader's room opened again over the stored bytes still unread, while
// the stream is open and sound.
static void OmOpenReadRoom(OmStream* s) {
  if (s->direction || !s->opened || s->ended || s->enc.status != kOmEncOk || !s->in) return;
  s->enc.readAt = s->in + s->pos;
  s->enc.readEnd = s->in + s->inLen;
}

int OmStreamRun(OmStream* s, JfOmIo io, JsOmObj* o) {
  OmStream* prev = OmStreamSetPending(s);
  void* rec = nullptr;
  int size = 0;
  void* enc = nullptr;
  int rc = 1;
  try {
    rc = io(s->direction ? s : nullptr, 0, o, &rec, &size, &enc);
  } catch (...) {
    s->thrown = true;
    char op[64];
    std::snprintf(op, sizeof(op), "the %s of class %d", s->direction ? "writer" : "reader", o ? o->classId : -1);
    rc = OmCatch(op, s->direction ? kOmErrFileSaveMemory : kOmErrFileMemory);
  }
  OmStreamSetPending(prev);
  if (s->direction) OmSettle(s);  // a writer that did not close its stream
  return (rc == 0 && s->ended && s->enc.status == kOmEncOk) ? 0 : 1;
}

int OmStreamWrite(OmStream* s, JfOmIo io, JsOmObj* o) {
  // What the last call left: OmEncodeOpen and OmEncodeClose set the rest.
  s->opened = s->ended = false;
  s->writing = nullptr;
  void* rec = nullptr;
  int size = 0;
  void* enc = nullptr;
  int rc = 1;
  try {
    rc = io(s, 0, o, &rec, &size, &enc);
  } catch (...) {
    s->thrown = true;
    char op[64];
    std::snprintf(op, sizeof(op), "the writer of class %d", o ? o->classId : -1);
    rc = OmCatch(op, kOmErrFileSaveMemory);
  }
  OmSettle(s);  // a writer that did not close its stream
  return (rc == 0 && s->ended && s->enc.status == kOmEncOk) ? 0 : 1;
}

void OmStreamReadReset(OmStream* s, const uint8_t* in, size_t len, JsObjBin* bin, size_t maxRecord, OmSlab* slab) {
  // Field by field: the whole record cleared at once is a string store that
  // costs more than these (a load resets the stream once per object). Every
  // field of OmStream is set here.
  static_assert(sizeof(OmStream) == 176, "OmStreamReadReset must set every field of OmStream");
  s->direction = 0;
  s->in = in;
  s->inLen = len;
  s->pos = 0;
  s->out = nullptr;
  s->bin = bin;
  s->maxRecord = maxRecord;
  s->slab = slab;
  s->enc = JsOmEncoder{};
  s->opened = false;
  s->ended = false;
  s->record = nullptr;
  s->recordSize = 0;
  s->outRecord = nullptr;
  s->outSize = 0;
  s->thrown = false;
  s->writing = nullptr;
}

void OmStreamDiscard(OmStream* s) {
  if (!s || !s->record) return;  // most often handed over already
  OmStoreBlockFree(&s->record);
}

// The stream a reader/writer means by ctx (null: reading), or null.
static OmStream* OmStreamFor(bool writing, void* ctx) {
  OmStream* s = tPending;
  if (!s) return nullptr;
  if (writing != (s->direction != 0)) return nullptr;
  if (writing && ctx && ctx != s) return nullptr;
  return s;
}

static OmStream* OmStreamOf(JsOmEncoder* e) {
  if (!e || !e->stream || &e->stream->enc != e) return nullptr;
  OmStream* s = e->stream;
  if (!s->opened || s->ended) return nullptr;
  if (s->direction)
    OmSettle(s);
  else
    OmSettleRead(s);
  return s;
}

// ---- open and close ----------------------------------------------------------------

static int OmEncodeOpen(OmStream* s, JsOmObj* head, uint8_t* streamVersion, int recordBytes, JsOmEncoder** encoder,
                        void** record) {
  if (encoder) *encoder = nullptr;
  if (!s || !head || !streamVersion || !encoder || !record || s->opened) return 1;
  s->opened = true;
  s->enc = JsOmEncoder{};
  s->enc.direction = s->direction ? 1 : 0;
  s->enc.status = kOmEncOk;
  s->enc.revision = head->revision;
  s->enc.head = head;
  s->enc.stream = s;
  if (s->direction) {
    s->enc.version = *streamVersion;
    // A writer reads recordBytes of the record: a shorter one is refused
    // before it can read past it.
    if (recordBytes > 0 && (!head->record || head->size < recordBytes)) {
      s->enc.status = kOmEncShortRecord;
      *record = nullptr;
      *encoder = &s->enc;
      return 1;
    }
    if (OmBufPutU8(s->out, *streamVersion) != 0) s->enc.status = kOmEncNoMemory;
    *record = head->record;
    s->recordSize = head->size;
    s->writing = &s->enc;
    if (s->enc.status == kOmEncOk) OmOpenRoom(s);
  } else {
    if (s->pos >= s->inLen) {
      s->enc.status = kOmEncShort;
    } else {
      s->enc.version = s->in[s->pos++];
      *streamVersion = s->enc.version;
    }
    if (recordBytes < 0 || static_cast<size_t>(recordBytes) > s->maxRecord) {
      if (s->enc.status == kOmEncOk) s->enc.status = kOmEncBadValue;
      recordBytes = 0;
    }
    s->recordSize = recordBytes;
    if (recordBytes > 0 && s->slab) s->record = OmSlabRecord(s->slab, static_cast<size_t>(recordBytes), true);
    if (recordBytes > 0 && !s->record) {
      if (JkMemAlloc(static_cast<size_t>(recordBytes), &s->record) != 0) {
        s->enc.status = kOmEncNoMemory;
        s->record = nullptr;
        s->recordSize = 0;
      } else {
        std::memset(s->record, 0, static_cast<size_t>(recordBytes));
      }
    }
    *record = s->record;
    OmOpenReadRoom(s);
  }
  *encoder = &s->enc;
  return s->enc.status == kOmEncOk ? 0 : 1;
}

// Opens the pending stream of the given direction (ctx, when writing, must
// name it). Out of line, so a writer's open (OmWriteOpen) saves no registers.
[[gnu::noinline]] static int OmEncodeStart(bool writing, void* ctx, JsOmObj* head, uint8_t* streamVersion,
                                           int recordBytes, JsOmEncoder** encoder, void** record) {
  try {
    OmStream* s = OmStreamFor(writing, ctx);
    if (!s) {
      if (encoder) *encoder = nullptr;
      return 1;
    }
    return OmEncodeOpen(s, head, streamVersion, recordBytes, encoder, record);
  } catch (...) {
    return OmCatch("OmEncodeInit");
  }
}

// The encoder of s as a short open leaves it: sound, over the one room given
// (the other closed).
static inline void OmEncoderOpen(OmStream* s, int32_t direction, JsOmObj* head, uint8_t version, uint8_t* writeAt,
                                 uint8_t* writeEnd, const uint8_t* readAt, const uint8_t* readEnd) {
  JsOmEncoder& e = s->enc;
  e.direction = direction;
  e.status = kOmEncOk;
  e.revision = head->revision;
  e.version = version;
  e.pad[0] = e.pad[1] = 0;
  e.head = head;
  e.stream = s;
  e.writeAt = writeAt;
  e.writeEnd = writeEnd;
  e.readAt = readAt;
  e.readEnd = readEnd;
}

// A writer opening the stream of the call the manager made, with room in the
// buffer for its version byte: what OmEncodeOpen does for it, in place (a
// save opens one stream per object). The room opens after the byte.
static bool OmWriteOpen(void* ctx, JsOmObj* head, const uint8_t* streamVersion, JsOmEncoder** encoder, void** record) {
  // The stream through ctx once it is known to be the pending one: its
  // fields are then read without waiting on the thread's word.
  OmStream* s = static_cast<OmStream*>(ctx);
  if (!s || s != tPending || !s->direction || s->opened || !head || !streamVersion || !encoder || !record) return false;
  OmBuf* b = s->out;
  if (!b || b->size >= b->cap) return false;
  const uint8_t version = *streamVersion;
  uint8_t* at = b->data + b->size;
  *at = version;
  JsOmEncoder& e = s->enc;
  OmEncoderOpen(s, 1, head, version, at + 1, b->data + b->cap, nullptr, nullptr);
  s->opened = true;
  s->recordSize = head->size;
  s->writing = &e;
  *record = head->record;
  *encoder = &e;
  return true;
}

// A reader opening the pending stream of a load, sound and not yet open,
// with its version byte stored and a record within the cap that the load's
// slab has room for: what OmEncodeOpen does for it, in place (a load opens
// one stream per object). Anything else (no bytes, a record past the cap,
// no slab or no room in it) takes the long way, which gives its status.
static bool OmReadOpen(JsOmObj* head, uint8_t* streamVersion, int recordBytes, JsOmEncoder** encoder, void** record) {
  OmStream* s = tPending;
  if (!s || s->direction || s->opened || !head || !streamVersion || !encoder || !record) return false;
  const uint8_t* in = s->in;
  const size_t pos = s->pos, len = s->inLen;
  if (!in || pos >= len || recordBytes < 0 || static_cast<size_t>(recordBytes) > s->maxRecord) return false;
  void* rec = nullptr;
  if (recordBytes > 0) {
    if (!s->slab) return false;
    rec = OmSlabRecord(s->slab, static_cast<size_t>(recordBytes), true);
    if (!rec) return false;
  }
  const uint8_t version = in[pos];
  JsOmEncoder& e = s->enc;
  OmEncoderOpen(s, 0, head, version, nullptr, nullptr, in + pos + 1, in + len);
  s->pos = pos + 1;
  s->opened = true;
  s->record = rec;
  s->recordSize = recordBytes;
  *record = rec;
  *encoder = &e;
  *streamVersion = version;
  return true;
}

// A reader's open, the short way or the long one. Out of line, so the
// registers its record's zeroing needs are saved on a reader's way only.
[[gnu::noinline]] static int OmReadInit(JsOmObj* head, uint8_t* streamVersion, int recordBytes, JsOmEncoder** encoder,
                                        void** record) {
  if (OmReadOpen(head, streamVersion, recordBytes, encoder, record)) return 0;
  return OmEncodeStart(false, nullptr, head, streamVersion, recordBytes, encoder, record);
}

int OmEncodeInit(void* ctx, JsOmObj* head, uint8_t* streamVersion, int, int recordBytes, JsOmEncoder** encoder,
                 void** record) {
  if (!ctx) return OmReadInit(head, streamVersion, recordBytes, encoder, record);
  if (head && head->size >= recordBytes && OmWriteOpen(ctx, head, streamVersion, encoder, record)) return 0;
  return OmEncodeStart(true, ctx, head, streamVersion, recordBytes, encoder, record);
}

int OmEncodeInit(int direction, JsOmObj* head, uint8_t* streamVersion, int, int recordBytes, JsOmEncoder** encoder,
                 void** record) {
  if (direction == 0) return OmReadInit(head, streamVersion, recordBytes, encoder, record);
  return OmEncodeStart(true, nullptr, head, streamVersion, recordBytes, encoder, record);
}

// A stream's record handed over at its close: kept as the stream's answer
// and given to the caller's outputs that are there.
static inline void OmHandOver(OmStream* s, void* record, int32_t size, void** outRecord, int* outSize) {
  s->outRecord = record;
  s->outSize = size;
  if (outRecord) *outRecord = record;
  if (outSize) *outSize = size;
}

[[gnu::noinline]] static int OmEncodeClose(JsOmEncoder* e, void** outRecord, int* outSize, void** outEncoder) {
  if (outEncoder) *outEncoder = nullptr;
  OmStream* s = OmStreamOf(e);
  if (!s) return 1;
  s->ended = true;
  s->writing = nullptr;
  if (s->direction == 0 && e->status == kOmEncOk && s->pos != s->inLen) e->status = kOmEncLeftOver;
  if (e->status != kOmEncOk) {
    OmStreamDiscard(s);
    if (outRecord) *outRecord = nullptr;
    if (outSize) *outSize = 0;
    return 1;
  }
  if (s->direction == 0) {
    OmHandOver(s, s->record, s->recordSize, outRecord, outSize);
    s->record = nullptr;  // handed over
  } else {
    OmHandOver(s, e->head->record, e->head->size, outRecord, outSize);
  }
  return 0;
}

// A writer closing its open stream with every transfer sound: what
// OmEncodeClose does for it (the stream's writing word is the encoder only
// while its stream is open for writing).
static bool OmWriteClose(JsOmEncoder* e, void** outRecord, int* outSize, void** outEncoder) {
  OmStream* s = e ? e->stream : nullptr;
  if (!s || s->writing != e || e->status != kOmEncOk) return false;
  OmSettle(s);
  s->ended = true;
  s->writing = nullptr;
  if (outEncoder) *outEncoder = nullptr;
  OmHandOver(s, e->head->record, e->head->size, outRecord, outSize);
  return true;
}

// A reader closing its open stream with every transfer sound and every
// stored byte read (its room open and used up): what OmEncodeClose does for
// it. Bytes left over, a failed transfer or a closed room take the long way.
static bool OmReadClose(JsOmEncoder* e, void** outRecord, int* outSize, void** outEncoder) {
  OmStream* s = e ? e->stream : nullptr;
  if (!s || &s->enc != e || !e->readAt || e->readAt != e->readEnd || e->status != kOmEncOk) return false;
  if (s->direction || !s->opened || s->ended) return false;
  s->pos = s->inLen;
  e->readAt = e->readEnd = nullptr;
  s->ended = true;
  s->writing = nullptr;
  if (outEncoder) *outEncoder = nullptr;
  OmHandOver(s, s->record, s->recordSize, outRecord, outSize);
  s->record = nullptr;  // handed over
  return true;
}

int OmEncodeEnd(void*, JsOmEncoder* encoder, int, void** outRecord, int* outSize, void** outEncoder) {
  if (OmWriteClose(encoder, outRecord, outSize, outEncoder) || OmReadClose(encoder, outRecord, outSize, outEncoder))
    return 0;
  return OmEncodeClose(encoder, outRecord, outSize, outEncoder);
}

int OmEncodeEnd(int, JsOmEncoder* encoder, int, void** outRecord, int* outSize, void** outEncoder) {
  if (OmReadClose(encoder, outRecord, outSize, outEncoder)) return 0;
  return OmEncodeClose(encoder, outRecord, outSize, outEncoder);
}

// ---- fields ----------------------------------------------------------------------------

// A stream that may transfer: open, not ended, status still 0.
static OmStream* OmLive(JsOmEncoder* e) {
  OmStream* s = OmStreamOf(e);
  if (!s) {
    if (e && e->status == kOmEncOk) e->status = kOmEncNotOpen;
    return nullptr;
  }
  return e->status == kOmEncOk ? s : nullptr;
}

static bool OmHave(OmStream* s, size_t n) {
  if (s->inLen - s->pos >= n) return true;
  s->enc.status = kOmEncShort;
  return false;
}

// A fixed-width value: host bytes v of n bytes, stored little-endian. Kept
// out of line, so the per-field fast path below stays a few instructions.
[[gnu::noinline]] static int OmIoFixed(JsOmEncoder* e, void* v, size_t n) {
  OmStream* s = OmLive(e);
  if (!s) return e ? e->status : kOmEncNotOpen;
  if (!v) {
    e->status = kOmEncBadValue;
    return e->status;
  }
  if (s->direction) {
    if (OmBufPutLe(s->out, v, n) != 0) e->status = kOmEncNoMemory;
  } else if (OmHave(s, n)) {
    OmLeLoad(s->in + s->pos, v, n);
    s->pos += n;
    OmOpenReadRoom(s);
  }
  return e->status;
}

// The same for a width known here: a stream that is open and sound, with
// room in the buffer or bytes left to read, moves the value in place (a
// class's reader or writer calls this once per field); anything else takes
// the checked way above.
template <size_t N>
static int OmIoFixedN(JsOmEncoder* e, void* v) {
  OmStream* s = e ? e->stream : nullptr;
  // A writer's open stream is known by one word (s->writing is e exactly
  // then), so a field written needs the fewest checks.
  if (s && v && s->writing == e && e->status == kOmEncOk) {
    OmSettle(s);
    OmBuf* b = s->out;
    if (b->cap - b->size >= N) {
      OmLeStore(b->data + b->size, v, N);
      b->size += N;
      OmOpenRoom(s);
      return kOmEncOk;
    }
  } else if (s && v && &s->enc == e && s->opened && !s->ended && !s->direction && e->status == kOmEncOk) {
    OmSettleRead(s);
    if (s->inLen - s->pos >= N) {
      OmLeLoad(s->in + s->pos, v, N);
      s->pos += N;
      OmOpenReadRoom(s);
      return kOmEncOk;
    }
  }
  return OmIoFixed(e, v, N);
}

int OmIoFixed1(JsOmEncoder* e, void* v) { return OmIoFixedN<1>(e, v); }
int OmIoFixed2(JsOmEncoder* e, void* v) { return OmIoFixedN<2>(e, v); }
int OmIoFixed4(JsOmEncoder* e, void* v) { return OmIoFixedN<4>(e, v); }
int OmIoFixed8(JsOmEncoder* e, void* v) { return OmIoFixedN<8>(e, v); }

int OmIoFixedCall(JsOmEncoder* e, void* v, int width) {
  switch (width) {
    case 1: return OmIoFixedN<1>(e, v);
    case 2: return OmIoFixedN<2>(e, v);
    case 4: return OmIoFixedN<4>(e, v);
    case 8: return OmIoFixedN<8>(e, v);
    default:
      if (!e) return kOmEncNotOpen;
      if (e->status == kOmEncOk) e->status = kOmEncBadValue;
      return e->status;
  }
}

static int OmIoOneWay(JsOmEncoder* e, void* v, size_t n, int wantWriting) {
  OmStream* s = OmLive(e);
  if (!s) return e ? e->status : kOmEncNotOpen;
  if (s->direction != wantWriting) {
    e->status = kOmEncDirection;
    return e->status;
  }
  return OmIoFixed(e, v, n);
}

int OmIoInt(JsOmEncoder* s, int32_t* f) { return OmIoFixedN<4>(s, f); }
int OmIoShort(JsOmEncoder* s, int16_t* f) { return OmIoFixedN<2>(s, f); }
int OmIoChar(JsOmEncoder* s, char* f) { return OmIoFixedN<1>(s, f); }
int OmIoChar(JsOmEncoder* s, uint8_t* f) { return OmIoFixedN<1>(s, f); }
int OmIoChar(JsOmEncoder* s, int8_t* f) { return OmIoFixedN<1>(s, f); }
int OmIoFloat(JsOmEncoder* s, float* f) { return OmIoFixedN<4>(s, f); }
int OmIoDouble(JsOmEncoder* s, double* f) { return OmIoFixedN<8>(s, f); }
int OmEncodeChar(JsOmEncoder* s, char* f) { return OmIoOneWay(s, f, 1, 1); }
int OmEncodeDouble(JsOmEncoder* s, double* f) { return OmIoOneWay(s, f, 8, 1); }
int OmDecodeChar(JsOmEncoder* s, char* f) { return OmIoOneWay(s, f, 1, 0); }
int OmDecodeDouble(JsOmEncoder* s, double* f) { return OmIoOneWay(s, f, 8, 0); }

int OmIoUid(JsOmEncoder* e, JsUid* f) {
  if (!f) return OmIoFixed(e, nullptr, 4);
  OmIoFixed(e, &f->id0, 4);
  OmIoFixed(e, &f->id1, 4);
  return OmIoFixed(e, &f->seq, 4);
}

// Bytes of a text: a u32 length, then the bytes. Reading checks the length
// against the bytes left and against cap.
static int OmIoText(JsOmEncoder* e, const char* text, uint32_t len, JkString* readInto, uint32_t cap) {
  OmStream* s = OmLive(e);
  if (!s) return e ? e->status : kOmEncNotOpen;
  if (s->direction) {
    if (OmBufPutU32(s->out, len) != 0 || OmBufPut(s->out, text, len) != 0) e->status = kOmEncNoMemory;
    return e->status;
  }
  if (!OmHave(s, 4)) return e->status;
  uint32_t n = OmLeU32(s->in + s->pos);
  if (n > cap) {
    e->status = kOmEncBadValue;
    return e->status;
  }
  s->pos += 4;
  if (!OmHave(s, n)) return e->status;
  readInto->assign(reinterpret_cast<const char*>(s->in + s->pos), n);
  s->pos += n;
  OmOpenReadRoom(s);
  return e->status;
}

// The end of a text transfer's catch: logs the exception (OmCatch) and fails
// the stream (kOmEncNoMemory: the stream's "logged already" failure, which the
// object file passes up without a second entry).
static int StreamCaught(JsOmEncoder* e, const char* op) {
  OmCatch(op);
  if (e) e->status = kOmEncNoMemory;
  return kOmEncNoMemory;
}

int OmIoString(JsOmEncoder* e, char* field, int size) {
  try {
    if (!field || size < 0) {
      if (e && e->status == kOmEncOk) e->status = kOmEncBadValue;
      return e ? e->status : kOmEncNotOpen;
    }
    JkString got;
    if (e && e->direction) {
      size_t n = strnlen(field, static_cast<size_t>(size));
      return OmIoText(e, field, static_cast<uint32_t>(n), nullptr, 0);
    }
    if (OmIoText(e, nullptr, 0, &got, static_cast<uint32_t>(size)) != kOmEncOk) return e->status;
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, got.data(), got.size());
    return e->status;
  } catch (...) {
    return StreamCaught(e, "OmIoString");
  }
}

int OmIoName(JsOmEncoder* e, JsOmName* field) {
  try {
    if (!field) return OmIoFixed(e, nullptr, 4);
    if (OmIoFixed(e, &field->kind, 4) != kOmEncOk) return e ? e->status : kOmEncNotOpen;
    OmStream* s = e->stream;
    if (e->direction) {
      const char* text = OmStoreNameOf(field);
      return OmIoText(e, text, static_cast<uint32_t>(std::strlen(text)), nullptr, 0);
    }
    JkString got;
    if (OmIoText(e, nullptr, 0, &got, UINT32_MAX) != kOmEncOk) return e->status;
    if (got.find('\0') != JkString::npos) {
      e->status = kOmEncBadValue;
      return e->status;
    }
    int32_t id = 0;
    if (OmStoreNameIntern(s->bin, got.c_str(), &id) != 0) {
      e->status = kOmEncNoMemory;
      return e->status;
    }
    field->id = id;
    field->binId = (id > 0 && s->bin) ? s->bin->id : 0;
    std::memset(field->reserved, 0, sizeof(field->reserved));
    return e->status;
  } catch (...) {
    return StreamCaught(e, "OmIoName");
  }
}

// Replaces the label of head by n little-endian words at p (n may be 0).
int OmLblFromBytes(JsOmObj* head, const uint8_t* p, uint32_t n) {
  if (n == 0 && !head->lbl) {  // most objects: no label before, none after
    head->lblLen = 0;
    return 0;
  }
  int32_t* words = nullptr;
  if (n > 0) {
    if (JkMemAlloc(sizeof(int32_t) * (static_cast<size_t>(n) + 1), &words) != 0) return 1;
    for (uint32_t i = 0; i < n; ++i) words[i] = static_cast<int32_t>(OmLeU32(p + 4 * static_cast<size_t>(i)));
    words[n] = 0;
  }
  JkMemFree(&head->lbl);
  head->lbl = words;
  head->lblLen = static_cast<int32_t>(n);
  return 0;
}

// Every label transfer but a writer's into its room: kept out of line, so
// the writer's way in OmIoLabel stays a few instructions.
[[gnu::noinline]] static int OmIoLabelChecked(JsOmEncoder* e, JsOmObj* head) {
  OmStream* s = OmLive(e);
  if (!s) return e ? e->status : kOmEncNotOpen;
  if (!head) {
    e->status = kOmEncBadValue;
    return e->status;
  }
  if (s->direction) {
    // The count and the words in one step.
    const uint32_t n = (head->lbl && head->lblLen > 0) ? static_cast<uint32_t>(head->lblLen) : 0;
    const size_t bytes = 4 + 4 * static_cast<size_t>(n);
    OmBuf* b = s->out;
    if ((!b || b->cap - b->size < bytes) && OmBufReserve(b, bytes) != 0) {
      e->status = kOmEncNoMemory;
      return e->status;
    }
    uint8_t* p = b->data + b->size;
    OmLePut<uint32_t>(p, n);
    for (uint32_t i = 0; i < n; ++i) OmLePut<int32_t>(p + 4 + 4 * static_cast<size_t>(i), head->lbl[i]);
    b->size += bytes;
    return e->status;
  }
  if (!OmHave(s, 4)) return e->status;
  uint32_t n = OmLeU32(s->in + s->pos);
  if (n > (s->inLen - s->pos - 4) / 4) {
    e->status = kOmEncShort;
    return e->status;
  }
  s->pos += 4;
  if (OmLblFromBytes(head, s->in + s->pos, n) != 0) {
    e->status = kOmEncNoMemory;
    return e->status;
  }
  s->pos += 4 * static_cast<size_t>(n);
  OmOpenReadRoom(s);
  return e->status;
}

int OmIoLabel(JsOmEncoder* e, JsOmObj* head) {
  // A writer's label into its room when the room holds it (the room stays
  // open for the fields after it).
  if (e && head && e->writeAt && e->status == kOmEncOk && e->stream && e->stream->writing == e) {
    const uint32_t n = (head->lbl && head->lblLen > 0) ? static_cast<uint32_t>(head->lblLen) : 0;
    const size_t bytes = 4 + 4 * static_cast<size_t>(n);
    if (static_cast<size_t>(e->writeEnd - e->writeAt) >= bytes) {
      uint8_t* p = e->writeAt;
      OmLePut<uint32_t>(p, n);
      for (uint32_t i = 0; i < n; ++i) OmLePut<int32_t>(p + 4 + 4 * static_cast<size_t>(i), head->lbl[i]);
      e->writeAt = p + bytes;
      return kOmEncOk;
    }
  }
  // A reader's empty label on an object that has none (most objects) out
  // of its room, which stays open; the room is open only on a sound
  // reading stream.
  if (e && head && e->readAt && e->status == kOmEncOk && e->readEnd - e->readAt >= 4 && !head->lbl &&
      OmLeU32(e->readAt) == 0) {
    head->lblLen = 0;
    e->readAt += 4;
    return kOmEncOk;
  }
  return OmIoLabelChecked(e, head);
}

// ---- shared readers/writers of plain arrays ----------------------------------------------

// count 4-byte words at v (floats or integers) in the stream's direction: as
// one block of bytes when the host is little-endian and the stream is sound,
// else a word at a time through the checked path.
static int OmIoWords(JsOmEncoder* e, void* v, int32_t count) {
  OmStream* s = OmLive(e);
  if (!s) return e ? e->status : kOmEncNotOpen;
  const size_t n = 4 * static_cast<size_t>(count > 0 ? count : 0);
  if constexpr (std::endian::native == std::endian::little) {
    if (s->direction) {
      if (OmBufPut(s->out, v, n) != 0) e->status = kOmEncNoMemory;
      return e->status;
    }
    if (OmHave(s, n)) {
      if (n) std::memcpy(v, s->in + s->pos, n);
      s->pos += n;
      OmOpenReadRoom(s);
    }
    return e->status;
  }
  for (int32_t i = 0; i < count && e->status == kOmEncOk; ++i) OmIoFixed(e, static_cast<uint8_t*>(v) + 4 * i, 4);
  return e->status;
}

// Both arrays store their element count, then the elements (4 bytes each,
// floats or integers alike), then the label.
static int OmArrayIo(void* ctx, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return 1;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  void* rec = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &rec) != 0) {
    if (e) OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc);
    return 1;
  }
  int32_t count = head->size / 4;
  if (head->size % 4 != 0 || (!rec && count > 0)) e->status = kOmEncBadValue;
  int32_t stored = count;
  OmIoInt(e, &stored);
  if (e->status == kOmEncOk && stored != count) e->status = kOmEncBadValue;
  if (e->status == kOmEncOk && count > 0) OmIoWords(e, rec, count);
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

int OmFloatIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  try {
    return OmArrayIo(ctx, head, outRec, outSize, outEnc);
  } catch (...) {
    return OmCatch("OmFloatIo");
  }
}

int OmIntegerIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  try {
    return OmArrayIo(ctx, head, outRec, outSize, outEnc);
  } catch (...) {
    return OmCatch("OmIntegerIo");
  }
}
