// Placeholders, number arrays and strings: the kinds of object the manager
// creates itself, as plain records through OmDocObjAdd.
#include "om/OmArray.h"

#include <cstring>
#include <limits>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "om/OmStore.h"

namespace {
// Common path of the typed creators: it checks what the add head cannot hold, fills the head and
// lets OmDocObjAdd make the object. The index is set to -1 before the other checks, so a refusal
// here never leaves an old index behind.
int Add(JsObjDoc* doc, JsObjBin* bin, int cls, int tag, const void* rec, size_t bytes, int* index) {
  if (!index) return OmStoreErr(kOmErrBadArg, "create: no output");
  *index = -1;
  if (tag < 0 || tag > 255) return OmStoreErr(kOmErrBadArg, "create: tag outside 0..255");
  // The head keeps the size as int32_t. 268435455 doubles (2147483640 bytes) still pass; one more
  // makes 2147483648 and is refused here instead of turning negative in the cast below.
  if (bytes > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return OmStoreErr(kOmErrBadArg, "create: too large");
  JsOmAddHead h{};
  h.record = const_cast<void*>(rec);
  h.reqIdx = -1;
  h.size = static_cast<int32_t>(bytes);
  h.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(tag));
  return OmDocObjAdd(doc, bin, &h, index);
}

// Finds an object and proves that its record can be read as a C string: right class, at least one
// byte, last byte zero. The callers hand the record out as char* on the strength of this. Null
// means the error is already logged.
JsOmObj* StringObj(JsObjBin* bin, int index) {
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, bin), index);
  if (!o) {
    OmStoreErr(kOmErrNoObject, "string object");
    return nullptr;
  }
  // The order matters: size and record are tested before the last byte is read through them.
  if (o->classId != kOmClassString || o->size < 1 || !o->record ||
      static_cast<const char*>(o->record)[o->size - 1] != 0) {
    OmStoreErr(kOmErrWrongClass, "not a string object");
    return nullptr;
  }
  return o;
}
}  // namespace

// The two unnamed integers are ignored. A placeholder is a class with no record and size 0.
int OmDocNullCreate(JsObjDoc* doc, JsObjBin* bin, int, int, int* index) {
  return Add(doc, bin, kOmClassNull, 0, nullptr, 0, index);
}

// Creates by index, then looks the new object up in the same bin to fill the handle. The handle is
// reset first, so after a failure it reads index -1 with no object; any failure of the creation is
// answered as 1.
int OmDocNullCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocNullCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  int i = -1;
  if (OmDocNullCreate(doc, bin, a, b, &i) != 0) return 1;
  *out = JsObjHandle{i, OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), i), 0};
  return 0;
}

int OmNullCreateForDisplay(int* index) { return OmDocNullCreate(nullptr, nullptr, 0, 1, index); }

// Keeps one display object per field. When *field names an existing object, its record is replaced
// in place and the index stays; otherwise a new object is added and *field is written only once
// that has succeeded.
int OmObjCreateDuringDisplay(int* field, int cls, int flags, int bytes, const void* values) {
  try {
    // The class must fit 16 bits and the flags 8, since both are narrowed to those widths below.
    if (!field || bytes < 1 || !values || cls < 0 || cls > 0xFFFF || flags < 0 || flags > 255)
      return OmStoreErr(kOmErrBadArg, "OmObjCreateDuringDisplay");
    JsObjDoc* d = OmStoreDoc(nullptr);
    JsObjBin* b = OmStoreBin(d, nullptr);
    if (!b) return OmStoreErr(kOmErrNoBin, "OmObjCreateDuringDisplay");
    JsOmObj* o = *field >= 1 ? OmStoreFind(b, *field) : nullptr;
    if (o) {
      // The display object keeps its index; its record becomes the bytes.
      void* r = nullptr;
      // The new block is allocated and filled before the old one is freed. A failed allocation
      // thus leaves the object whole, and values may even point into the old record.
      if (JkMemAlloc(static_cast<size_t>(bytes), &r) != 0) return 1;
      std::memcpy(r, values, static_cast<size_t>(bytes));
      OmStoreBlockFree(&o->record);
      o->record = r;
      o->size = bytes;
      o->classId = static_cast<uint16_t>(cls);
      o->revision = 0;
      o->flags = static_cast<uint8_t>(flags);
      return 0;
    }
    // Display data is made again when it is missing: nothing to undo.
    JsOmAddHead h{};
    h.record = const_cast<void*>(values);
    h.reqIdx = -1;
    h.size = bytes;
    // Class in the low 16 bits, flags in the top byte: class 5 with flags 2 gives 0x02000005.
    h.classWord = static_cast<uint32_t>(cls) | (static_cast<uint32_t>(flags) << 24);
    // The document's undo switch is saved, turned off for this one add and put back before the
    // status is looked at, so a refused add restores it too.
    const int32_t undo = d ? d->undoOn : 0;
    if (d) d->undoOn = 0;
    int idx = -1;
    const int st = OmDocObjAdd(d, b, &h, &idx);
    if (d) d->undoOn = undo;
    if (st != 0) return st;
    *field = idx;
    return 0;
  } catch (...) {
    return OmCatch("OmObjCreateDuringDisplay");
  }
}

// The first and last arguments are ignored; each call makes a new placeholder and overwrites
// *index.
int OmNullCreateReviseIdx(int, int* index, void*) { return OmDocNullCreate(nullptr, nullptr, 0, 1, index); }

int OmDocDoubleCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const double* values, int* index) {
  // Count 0 is a valid empty array and may come with null values; only a positive count needs a
  // source.
  if (count < 0 || (count > 0 && !values)) return OmStoreErr(kOmErrBadArg, "OmDocDoubleCreate");
  return Add(doc, bin, kOmClassDouble, tag, values, sizeof(double) * static_cast<size_t>(count), index);
}

// The class picks the element size: three values take 12 bytes as floats and 24 as doubles. Unlike
// OmDocDoubleCreate, an empty array is refused.
int OmAllocFloat(int cls, int count, const void* values, int* index) {
  if (!index) return OmStoreErr(kOmErrBadArg, "OmAllocFloat: no output");
  *index = -1;
  if ((cls != kOmClassFloat && cls != kOmClassDouble) || count < 1 || !values)
    return OmStoreErr(kOmErrBadArg, "OmAllocFloat");
  const size_t each = cls == kOmClassFloat ? sizeof(float) : sizeof(double);
  return Add(nullptr, nullptr, cls, 0, values, each * static_cast<size_t>(count), index);
}

int OmFloatCreate(int count, const float* values, int* index) {
  return OmAllocFloat(kOmClassFloat, count, values, index);
}

int OmDocIntegerCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const int* words, int* index) {
  if (count < 0 || (count > 0 && !words)) return OmStoreErr(kOmErrBadArg, "OmDocIntegerCreate");
  return Add(doc, bin, kOmClassInteger, tag, words, sizeof(int) * static_cast<size_t>(count), index);
}

int OmDocIntegerCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const int* words, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocIntegerCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  int i = -1;
  if (OmDocIntegerCreate(doc, bin, tag, count, words, &i) != 0) return 1;
  *out = JsObjHandle{i, OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), i), 0};
  return 0;
}

// Replaces the whole array, whatever its old length. Object and class are checked before the copy
// is made, so those refusals have nothing to release. Count 0 passes on a null record of size 0.
int OmDocIntegerMod(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int count, const int* values) {
  if (!h || count < 0 || (count > 0 && !values)) return OmStoreErr(kOmErrBadArg, "OmDocIntegerMod");
  JsOmObj* o = OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), h->idx);
  if (!o) return OmStoreErr(kOmErrNoObject, "OmDocIntegerMod");
  if (o->classId != kOmClassInteger) return OmStoreErr(kOmErrWrongClass, "OmDocIntegerMod");
  void* rec = nullptr;
  if (count > 0 && JkMemDup(sizeof(int) * static_cast<size_t>(count), values, &rec) != 0) return 1;
  return OmStoreRecordSet(doc, bin, h, rec, static_cast<int32_t>(sizeof(int) * static_cast<size_t>(count)));
}

int OmUcharCreate2(int count, const unsigned char* bytes, int* index) {
  // Cleared here because the check below can return before Add does it; a null index is left for
  // Add to report.
  if (index) *index = -1;
  if (count < 1 || !bytes) return OmStoreErr(kOmErrBadArg, "OmUcharCreate2");
  return Add(nullptr, nullptr, kOmClassUchar, 0, bytes, static_cast<size_t>(count), index);
}

// The stored size counts the closing zero, which StringObj later insists on: "abc" takes 4 bytes,
// and null text becomes an empty string of 1 byte. kind is stored as the tag, so it must lie in
// 0..255.
int OmDocStringCreate(JsObjDoc* doc, JsObjBin* bin, const char* text, int kind, int* index) {
  if (!text) text = "";
  return Add(doc, bin, kOmClassString, kind, text, std::strlen(text) + 1, index);
}

int OmStringCreate(const char* text, int kind, int* index) {
  return OmDocStringCreate(nullptr, nullptr, text, kind, index);
}

int OmStringCreate(const char* text, int kind, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmStringCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  int i = -1;
  if (OmStringCreate(text, kind, &i) != 0) return 1;
  *out = JsObjHandle{i, OmStoreFind(OmStoreBin(nullptr, nullptr), i), 0};
  return 0;
}

// Only an object that already is a string can be changed. The text is duplicated before the record
// is replaced, so it may point into the object's present record.
int OmDocStringMod(JsObjDoc* doc, JsObjBin* bin, int index, const char* text) {
  if (!text) text = "";
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  JsOmObj* o = StringObj(b, index);
  if (!o) return 1;
  size_t n = std::strlen(text) + 1;
  if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return OmStoreErr(kOmErrBadArg, "OmDocStringMod");
  void* rec = nullptr;
  if (JkMemDup(n, text, &rec) != 0) return 1;
  JsObjHandle h{index, o, 0};
  return OmStoreRecordSet(doc, b, &h, rec, static_cast<int32_t>(n));
}

// The text is the object's own record, not a copy: do not free it, and do not keep it across a
// change of the object. On success the handle also receives the object found.
int OmObjInqString(JsObjHandle* h, char** text) {
  if (!h || !text) return OmStoreErr(kOmErrBadArg, "OmObjInqString");
  *text = nullptr;
  JsOmObj* o = StringObj(nullptr, h->idx);
  if (!o) return 1;
  h->obj = o;
  *text = static_cast<char*>(o->record);
  return 0;
}

int OmBinStringInqStringPtr(JsObjBin* bin, int index, char** text) {
  if (!text) return OmStoreErr(kOmErrBadArg, "OmBinStringInqStringPtr");
  *text = nullptr;
  JsOmObj* o = StringObj(bin, index);
  if (!o) return 1;
  *text = static_cast<char*>(o->record);
  return 0;
}

// Hands out a separate block that later changes of the object do not touch. The size includes the
// closing zero, so the copy is terminated as well.
int OmBinStringInqStringMem(JsObjBin* bin, int index, char** copy) {
  if (!copy) return OmStoreErr(kOmErrBadArg, "OmBinStringInqStringMem");
  *copy = nullptr;
  JsOmObj* o = StringObj(bin, index);
  if (!o) return 1;
  return JkMemDup(static_cast<size_t>(o->size), o->record, copy);
}

// Answers 1 or 0 only; bad arguments and a missing object count as no. The object is looked up
// first, so the search for its string of this kind starts from one that exists.
int OmObjHasString(JsObjHandle* h, int kind, const char* text) {
  if (!h || !text) return 0;
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b || !OmStoreFind(b, h->idx)) return 0;
  JsObjHandle s{-1, nullptr, 0};
  if (OmBinObjGetInhSub(b, h, kOmClassString, kind, &s) != 0 || s.idx < 1 || !s.obj) return 0;
  const char* t = static_cast<const char*>(s.obj->record);
  // The size bounds the comparison and takes in the closing zero, so a mere prefix does not match:
  // stored "abc" (4 bytes) against "abcd" differs at the fourth byte.
  return t && s.obj->size > 0 && std::strncmp(t, text, static_cast<size_t>(s.obj->size)) == 0 ? 1 : 0;
}

// Copies the text of the object, or of the first string object along its links when it is not a
// string itself. The buffer is emptied before the lookup, so failures past the argument check
// leave an empty string.
int OmDocObjInqString2(JsObjDoc* doc, JsObjBin* bin, int* index, int size, char* buf) {
  if (!index || !buf || size < 1) return OmStoreErr(kOmErrBadArg, "OmDocObjInqString2");
  buf[0] = 0;
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  JsOmObj* o = OmStoreFind(b, *index);
  if (!o) return OmStoreErr(kOmErrNoObject, "OmDocObjInqString2");
  if (o->classId != kOmClassString) {
    JsOmObj* a = nullptr;
    long steps = 0;
    // Links may form a ring. The walk stops at an index below 1, on coming back to the start, at
    // an object linked to itself, and, for rings that miss the start, at the step limit.
    for (int i = o->linkIdx; i >= 1 && i != o->index && ++steps <= OmStoreStepMax(b);) {
      JsOmObj* x = OmStoreFind(b, i);
      if (!x) break;
      if (x->classId == kOmClassString) {
        a = x;
        break;
      }
      if (x->linkIdx == i) break;
      i = x->linkIdx;
    }
    if (!a) return 1;
    o = a;
  }
  if (o->size < 1 || !o->record) return 1;
  const char* t = static_cast<const char*>(o->record);
  // The scan is bounded by the record's size, so it does not depend on a closing zero. Longer text
  // is cut to leave room for one: "hello" into a buffer of 4 gives "hel".
  size_t n = strnlen(t, static_cast<size_t>(o->size));
  if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
  std::memcpy(buf, t, n);
  buf[n] = 0;
  return 0;
}
