#pragma once
// The record stream: how a class's reader/writer moves a record field by
// field into an object file and back.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "om/OmTypes.h"

// The manager calls a class's reader/writer (OmIoSet) with a context word:
// null when it reads, the stream when it writes, so that both "direction"
// (0 = reading) and "context" readers work. The reader/writer opens the
// stream with OmEncodeInit, transfers each field with OmIo*, and closes it
// with OmEncodeEnd, which hands the record back to the manager.
//
// Every transfer checks the bytes left: a short stream sets the status and
// leaves the field as it was; once the status is non-zero every further
// transfer does nothing and returns it. Values are little-endian.

struct OmStream;  // the bytes behind an encoder (internal)

// A step of a reader that needs the whole bin in place, such as checking a
// stored index against the object it names or making a placeholder for it:
// (the object read, the field of its record, the reader's word) -> status.
using JfOmLoadStep = int (*)(JsOmObj* owner, int32_t* field, int arg);
// While a bin file is read, keeps the step and runs it once every object of
// the bin is in place, before the upgrades, with the loading bin active and
// undo off; field must lie in the record the reader hands back (a step
// whose field does not is dropped, logged). At any other time the step
// runs at once. 0 (the answer of a step run at once); 1 when it cannot be
// kept (out of memory, logged). A step that fails later fails the load.
TARVO_OM_API int OmLoadDefer(JsOmObj* owner, int32_t* field, JfOmLoadStep fn, int arg);

// An open record stream. Readers and writers may read the first four fields.
struct JsOmEncoder {
  int32_t direction;  // 0 reading, 1 writing
  int32_t status;     // 0 while every transfer succeeded (OmEncodeStatus)
  uint8_t revision;   // stored revision of the record being transferred
  uint8_t version;    // stream version: the writer's own, or as stored
  uint8_t pad[2];
  JsOmObj* head;           // the object whose record is transferred
  OmStream* stream;        // internal
  uint8_t* writeAt;        // internal: while a writer's stream has room, where its next field goes (else null)
  uint8_t* writeEnd;       // internal: the end of that room
  const uint8_t* readAt;   // internal: while a reader's stream is sound, where its next field is (else null)
  const uint8_t* readEnd;  // internal: the end of the stored bytes
};

// Status words of a stream.
enum OmEncodeStatus : int32_t {
  kOmEncOk = 0,
  kOmEncShort = 1,        // the stream ended before the field
  kOmEncDirection = 2,    // a one-way transfer against the stream's direction
  kOmEncBadValue = 3,     // a stored length past what the field can hold
  kOmEncNoMemory = 4,     // out of memory (logged where it ran out)
  kOmEncNotOpen = 5,      // no stream to open, or an encoder that is not open
  kOmEncLeftOver = 6,     // a reader that left stored bytes unread
  kOmEncShortRecord = 7,  // a writer asking for more bytes than the record holds (nothing is written)
};

// Opens the stream. ctx: null (or direction 0) reads, the context the
// manager passed (or a non-zero direction) writes. *streamVersion is the
// writer's stream version: written when writing, replaced by the stored one
// when reading. Reading allocates a zeroed record of recordBytes; writing
// transfers head->record, which must hold recordBytes (a shorter one: 1,
// status kOmEncShortRecord, *record null, nothing written). The record
// comes back in *record.
TARVO_OM_API int OmEncodeInit(void* ctx, JsOmObj* head, uint8_t* streamVersion, int zero, int recordBytes,
                              JsOmEncoder** encoder, void** record);
TARVO_OM_API int OmEncodeInit(int direction, JsOmObj* head, uint8_t* streamVersion, int zero, int recordBytes,
                              JsOmEncoder** encoder, void** record);
template <class T>
inline int OmEncodeInit(void* ctx, JsOmObj* head, uint8_t* v, int zero, int bytes, JsOmEncoder** enc, T** rec) {
  return OmEncodeInit(ctx, head, v, zero, bytes, enc, reinterpret_cast<void**>(rec));
}
template <class T>
inline int OmEncodeInit(int dir, JsOmObj* head, uint8_t* v, int zero, int bytes, JsOmEncoder** enc, T** rec) {
  return OmEncodeInit(dir, head, v, zero, bytes, enc, reinterpret_cast<void**>(rec));
}

// Closes the stream: 0 and the record and its size in the out words when
// every transfer succeeded (and, reading, every stored byte was read);
// otherwise non-zero, and a record read so far is freed. *outEncoder := null.
TARVO_OM_API int OmEncodeEnd(void* ctx, JsOmEncoder* encoder, int recordSize, void** outRecord, int* outSize,
                             void** outEncoder);
TARVO_OM_API int OmEncodeEnd(int direction, JsOmEncoder* encoder, int recordSize, void** outRecord, int* outSize,
                             void** outEncoder);

// One field in the stream's direction; each returns the stream status.
TARVO_OM_API int OmIoInt(JsOmEncoder* s, int32_t* field);
TARVO_OM_API int OmIoShort(JsOmEncoder* s, int16_t* field);
TARVO_OM_API int OmIoChar(JsOmEncoder* s, char* field);
TARVO_OM_API int OmIoChar(JsOmEncoder* s, uint8_t* field);
TARVO_OM_API int OmIoChar(JsOmEncoder* s, int8_t* field);
TARVO_OM_API int OmIoFloat(JsOmEncoder* s, float* field);
TARVO_OM_API int OmIoDouble(JsOmEncoder* s, double* field);
// A text of at most size bytes (terminator included when it fits); reading
// zero-fills the rest of the field.
TARVO_OM_API int OmIoString(JsOmEncoder* s, char* field, int size);
// A name record: its kind and its text; reading enters the text in the name
// table of the bin being loaded.
TARVO_OM_API int OmIoName(JsOmEncoder* s, JsOmName* field);
// A 12-byte unique identifier.
TARVO_OM_API int OmIoUid(JsOmEncoder* s, JsUid* field);
// The label words of the object.
TARVO_OM_API int OmIoLabel(JsOmEncoder* s, JsOmObj* head);

// Any of the fixed-width transfers above by its width (1, 2, 4 or 8 bytes;
// any other is kOmEncBadValue): the call the inline forms below make for
// everything but a field written into room the stream has.
TARVO_OM_API int OmIoFixedCall(JsOmEncoder* s, void* field, int width);
// The same for each width: what the inline forms call, one entry per width
// so that no call of theirs goes through a branch on the width.
TARVO_OM_API int OmIoFixed1(JsOmEncoder* s, void* field);
TARVO_OM_API int OmIoFixed2(JsOmEncoder* s, void* field);
TARVO_OM_API int OmIoFixed4(JsOmEncoder* s, void* field);
TARVO_OM_API int OmIoFixed8(JsOmEncoder* s, void* field);

// A field written while the stream has room goes straight in from the
// writer's own code, and a field read while the stored bytes hold it comes
// straight out of them into the reader's: the forms here are used for
// inlining only (the calls above stay the library's), so a writer or a
// reader keeps its place in a register from field to field instead of a
// call per field. Every other case (the end of the stored bytes, a stream
// that failed) calls the entry of the field's width.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(TARVO_OM_ENCODE_OUT_OF_LINE)
#define TARVO_OM_IO_INLINE extern inline __attribute__((gnu_inline))
namespace om_encode_inline {
// A field's value stored at any address as its own type (not as bytes,
// which could be any object's): the writer's place then stays in a
// register from one field to the next.
template <class T>
struct Unaligned {
  typedef T type __attribute__((aligned(1)));
};
// A closed room has both ends null, so its length (0) alone tells it from an
// open one.
template <class T>
inline int Field(JsOmEncoder* s, T* field) {
  if constexpr (std::endian::native == std::endian::little) {
    if (s && field && s->status == kOmEncOk && s->writeEnd - s->writeAt >= int(sizeof(T))) {
      uint8_t* at = s->writeAt;
      if constexpr (sizeof(T) == 1)
        *at = static_cast<uint8_t>(*field);
      else
        *reinterpret_cast<typename Unaligned<T>::type*>(at) = *field;
      s->writeAt = at + sizeof(T);
      return kOmEncOk;
    }
    if (s && field && s->readAt && s->status == kOmEncOk && s->readEnd - s->readAt >= int(sizeof(T))) {
      const uint8_t* at = s->readAt;
      if constexpr (sizeof(T) == 1)
        *field = static_cast<T>(*at);
      else
        *field = *reinterpret_cast<const typename Unaligned<T>::type*>(at);
      s->readAt = at + sizeof(T);
      return kOmEncOk;
    }
  }
  if constexpr (sizeof(T) == 1)
    return OmIoFixed1(s, field);
  else if constexpr (sizeof(T) == 2)
    return OmIoFixed2(s, field);
  else if constexpr (sizeof(T) == 4)
    return OmIoFixed4(s, field);
  else
    return OmIoFixed8(s, field);
}
}  // namespace om_encode_inline
TARVO_OM_IO_INLINE int OmIoInt(JsOmEncoder* s, int32_t* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoShort(JsOmEncoder* s, int16_t* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoChar(JsOmEncoder* s, char* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoChar(JsOmEncoder* s, uint8_t* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoChar(JsOmEncoder* s, int8_t* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoFloat(JsOmEncoder* s, float* f) { return om_encode_inline::Field(s, f); }
TARVO_OM_IO_INLINE int OmIoDouble(JsOmEncoder* s, double* f) { return om_encode_inline::Field(s, f); }
#undef TARVO_OM_IO_INLINE
#endif

// One-way forms: Encode only on a writing stream, Decode only on a reading
// one (the other direction sets kOmEncDirection).
TARVO_OM_API int OmEncodeChar(JsOmEncoder* s, char* field);
TARVO_OM_API int OmEncodeDouble(JsOmEncoder* s, double* field);
TARVO_OM_API int OmDecodeChar(JsOmEncoder* s, char* field);
TARVO_OM_API int OmDecodeDouble(JsOmEncoder* s, double* field);

// Shared readers/writers for records that are plain arrays of 32-bit floats
// or integers (the record size is a multiple of 4).
TARVO_OM_API int OmFloatIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
TARVO_OM_API int OmIntegerIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
