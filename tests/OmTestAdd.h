#pragma once
// The add head the tests use for a plain object: a copy of the given record,
// at any free index.
#include <cstdint>

#include "om/OmClass.h"
#include "om/OmObj.h"
#include "om/OmTypes.h"

inline JsOmAddHead TestAddHead(void* record, std::size_t size, uint32_t classWord) {
  JsOmAddHead h{};
  h.record = record;
  h.reqIdx = -1;
  h.size = static_cast<int32_t>(size);
  h.classWord = classWord;
  return h;
}

// A plain object of class cls (a 16-byte zero record) added to the
// document's active bin; its handle, {-1, null, 0} when the add fails.
inline JsObjHandle TestAddPlain(JsObjDoc* doc, int cls) {
  int rec[4] = {};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
  JsObjHandle out{-1, nullptr, 0};
  if (OmDocObjAdd(doc, doc->activeBin, &h, &out) != 0) out = JsObjHandle{-1, nullptr, 0};
  return out;
}
