#pragma once
// Internals of the record stream and the object file: a growable byte
// buffer over JkMem (so a save's allocations are counted and can be made to
// fail in tests) and the stream the manager sets up around one call of a
// class's reader/writer. Only the manager's own sources include this.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "om/OmEncode.h"
#include "om/OmStore.h"
#include "om/OmTypes.h"

// Little-endian byte buffer; its memory comes from JkMemResize. A failure of
// these calls is logged already (by the core's memory calls or here).
struct OmBuf {
  uint8_t* data = nullptr;
  size_t size = 0;
  size_t cap = 0;
};
// 0 and room for extra more bytes; non-zero (buffer unchanged) on failure.
int OmBufReserve(OmBuf* b, size_t extra);
int OmBufPut(OmBuf* b, const void* bytes, size_t n);
int OmBufPutU8(OmBuf* b, uint8_t v);
int OmBufPutU16(OmBuf* b, uint16_t v);
int OmBufPutI32(OmBuf* b, int32_t v);
int OmBufPutU32(OmBuf* b, uint32_t v);
// Writes v at offset off (already inside the buffer).
void OmBufPatchU32(OmBuf* b, size_t off, uint32_t v);
void OmBufFree(OmBuf* b);

// Little-endian loads and stores of fixed-width values (any alignment),
// inline: the object file moves every header word through them.
// Host value v of n bytes at p, little-endian.
inline void OmLeStore(uint8_t* p, const void* v, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, v, n);
  } else {
    const uint8_t* s = static_cast<const uint8_t*>(v);
    for (size_t i = 0; i < n; ++i) p[i] = s[n - 1 - i];
  }
}
// The n little-endian bytes at p into the host value v.
inline void OmLeLoad(const uint8_t* p, void* v, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(v, p, n);
  } else {
    uint8_t* d = static_cast<uint8_t*>(v);
    for (size_t i = 0; i < n; ++i) d[i] = p[n - 1 - i];
  }
}
template <class T>
inline T OmLeGet(const uint8_t* p) {
  T v;
  OmLeLoad(p, &v, sizeof v);
  return v;
}
inline uint16_t OmLeU16(const uint8_t* p) { return OmLeGet<uint16_t>(p); }
inline uint32_t OmLeU32(const uint8_t* p) { return OmLeGet<uint32_t>(p); }
inline uint64_t OmLeU64(const uint8_t* p) { return OmLeGet<uint64_t>(p); }
template <class T>
inline void OmLePut(uint8_t* p, T v) {
  OmLeStore(p, &v, sizeof v);
}

// CRC-32 of n bytes at p continuing crc (0 to start): the value zlib's
// crc32 gives, at several times its pace (OmCrc32.cpp).
uint32_t OmCrc32(uint32_t crc, const uint8_t* p, size_t n);

// The bytes behind one reader/writer call.
struct OmStream {
  int direction = 0;            // 0 read, 1 write
  const uint8_t* in = nullptr;  // reading: the payload
  size_t inLen = 0;
  size_t pos = 0;
  OmBuf* out = nullptr;     // writing: bytes are appended here
  JsObjBin* bin = nullptr;  // reading: bin whose name table receives names
  size_t maxRecord = 0;     // reading: largest record OmEncodeInit may allocate
  OmSlab* slab = nullptr;   // reading: where the record is placed when it fits (else a block of its own)
  JsOmEncoder enc{};
  bool opened = false;
  bool ended = false;
  void* record = nullptr;  // reading: owned until OmEncodeEnd hands it over
  int32_t recordSize = 0;
  void* outRecord = nullptr;  // what OmEncodeEnd handed over
  int32_t outSize = 0;
  bool thrown = false;             // the reader/writer threw (logged by OmStreamRun)
  JsOmEncoder* writing = nullptr;  // writing: &enc while the writer's stream is open (each field's quick check)
};

// Makes s, used or not, a reading stream over the len bytes at in, as a
// fresh one given those fields: what a load runs each object's reader over.
void OmStreamReadReset(OmStream* s, const uint8_t* in, size_t len, JsObjBin* bin, size_t maxRecord, OmSlab* slab);
// Makes s the stream of the reader/writer call about to run on this thread
// (null: none). Returns the stream that was pending before.
OmStream* OmStreamSetPending(OmStream* s);
// Runs the reader/writer io of object o over s (pending for the call and
// put back after it): the context word is s when writing, null when
// reading. 0 only when io returned 0 and closed the stream with every
// transfer sound. An exception out of io is logged here (OmCatch) and sets
// s->thrown; the caller then passes the failure up without its own entry.
int OmStreamRun(OmStream* s, JfOmIo io, JsOmObj* o);
// The same for a writer over s, a writing stream already pending on this
// thread (a save makes its stream pending once for all its objects): the
// stream made ready for the call from what the last one left, the context
// word s.
int OmStreamWrite(OmStream* s, JfOmIo io, JsOmObj* o);
// Frees what a reader left open (a record read by a reader that never
// reached OmEncodeEnd). The record handed over by OmEncodeEnd is the
// caller's and is not touched.
void OmStreamDiscard(OmStream* s);

// Replaces the label of head by n little-endian words at p (n may be 0);
// non-zero (label unchanged, logged) when the memory cannot be had.
int OmLblFromBytes(JsOmObj* head, const uint8_t* p, uint32_t n);

// ---- the object file's layout (README.md, "Object file format") ----
constexpr uint8_t kOmFileMagic[4] = {'T', 'V', 'O', 'M'};
constexpr uint8_t kOmFileEndMagic[4] = {'T', 'E', 'N', 'D'};
// Format 2 puts the payload's length and CRC-32 after the version word;
// format 1 has neither and is still read.
constexpr uint32_t kOmFileVersionNoChecksum = 1;
constexpr size_t kOmFileSealAt = 8;      // format 2: u32 payload length, u32 CRC-32
constexpr size_t kOmFilePayloadAt = 16;  // format 2: where the checksummed payload starts
constexpr uint8_t kOmPayloadRaw = 0;
constexpr uint8_t kOmPayloadIo = 1;
// Fixed part of an object entry (everything but label words and payload).
constexpr size_t kOmEntryFixed = 4 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 4 * 10 + 12 + 4 + 4 + 4;
// Highest object index a file may hold, plus one (the bin's index range is a
// vector).
constexpr int32_t kOmFileMaxIndex = int32_t(1) << 24;

// The header words of an object that name other objects, in the order of the
// object entry, with the names the loader's faults give them.
struct OmLinkField {
  int32_t JsOmObj::*field;
  const char* name;
};
constexpr OmLinkField kOmLinkFields[] = {
    {&JsOmObj::linkIdx, "linked index"}, {&JsOmObj::grpNext, "next in group"}, {&JsOmObj::grpPrev, "previous in group"},
    {&JsOmObj::grpHead, "group head"},   {&JsOmObj::owner, "owner"},
};
// The entries of an index list (class 4) that name objects: {kind, count,
// entries...}; null (and *count 0) when the record is not such a list.
const int32_t* OmIdxListEntries(const JsOmObj* o, int32_t* count);
