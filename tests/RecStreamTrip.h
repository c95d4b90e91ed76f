#pragma once
// One object of a test class saved and loaded again through the object
// manager's record stream, with the class's writer and reader given by the
// test: how field helpers are seen byte for byte and what comes back.
#include <cstdint>
#include <cstring>
#include <functional>

#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace rec_stream {

constexpr int kRecBytes = 512;

using Io = std::function<void(JsOmEncoder*, uint8_t*)>;
inline Io gWrite;
inline Io gRead;
inline int gReadStatus = -1;
// The header of the object while it is read (its class, flags, marker).
inline JsOmObj* gReadHead = nullptr;

inline int TripIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  uint8_t* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, kRecBytes, &e, &r) != 0) return 1;
  if (e->direction != 0) {
    gWrite(e, r);
  } else {
    gReadHead = head;
    gRead(e, r);
    gReadStatus = e->status;
    gReadHead = nullptr;
  }
  return OmEncodeEnd(ctx, e, kRecBytes, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

// Registers cls with TripIo at revision.
inline void TripClass(int cls, uint8_t revision) {
  OmIoSet(cls, TripIo);
  OmReviseSet(cls, nullptr, revision, kRecBytes);
}

// Adds an object of cls holding rec to bin (its index in *obj), saves the
// bin, takes the object out of it again, and loads it into *back (the source bin's name gets a trailing '~');
// the load status (-1 when the save failed).
inline int Trip(JsObjDoc* doc, JsObjBin* bin, int cls, uint8_t revision, const uint8_t* rec, int* obj,
                JsObjBin** back) {
  JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(rec), kRecBytes, OmClassWord(static_cast<uint16_t>(cls), revision));
  *obj = -1;
  if (OmDocObjAdd(doc, bin, &h, obj) != 0) return -1;
  void* bytes = nullptr;
  size_t size = 0;
  const int saved = OmBinSaveMem(bin, &bytes, &size);
  // Each trip carries its one object only.
  JsObjHandle added{*obj, nullptr, 0};
  OmDocObjDel(doc, bin, &added);
  if (saved != 0) return -1;
  // The loaded bin takes the stored name, which an open bin may not share.
  std::strcat(bin->name, "~");
  const int st = OmBinLoadMem(bytes, size, "trip.bin", back);
  JkMemFree(&bytes);
  return st;
}

// The record of object obj in bin, null when there is none.
inline uint8_t* TripRecord(JsObjBin* bin, int obj) {
  JsObjHandle h{obj, nullptr, 0};
  return OmBinObjGet(bin, obj, &h) == 0 && h.obj ? static_cast<uint8_t*>(h.obj->record) : nullptr;
}

}  // namespace rec_stream
