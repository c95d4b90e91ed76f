// The name-answering class of the name operation tests.
#include "NameNumClass.h"

#include <cstring>

#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace access_test {
namespace {

NameNumRec* Rec(JsObjHandle* h) { return static_cast<NameNumRec*>(h->obj->record); }

// Word 1 stores a name and word 2 asks for it. The copy stops after 31 characters, so the last
// byte of the 32 stays the zero it was initialised with.
int Name32(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg1) {
    std::strncpy(Rec(h)->name, reinterpret_cast<const char*>(m->arg1), sizeof(Rec(h)->name) - 1);
    return 0;
  }
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), static_cast<const char*>(Rec(h)->name));
}

int Parent33(JsObjHandle* h, JsObjMsg* m) {
  // Without a parent the caller's handle is left as it was, so the caller must preset it.
  if (Rec(h)->parent >= 1) *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}

// Unlike the parent, a body of -1 is written out too.
int Body37(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{Rec(h)->body, nullptr, 0};
  return 0;
}

int GroupName71(JsObjHandle* h, JsObjMsg* m) {
  // A mismatch writes nothing, so the flag has to start at 0, and a hit from an earlier object
  // survives later ones.
  if (std::strcmp(Rec(h)->name, reinterpret_cast<const char*>(m->arg1)) == 0) *reinterpret_cast<int*>(m->arg2) = 1;
  return 0;
}

// Codes come negated: -55 copies the full name, for which the caller needs room for up to 64
// bytes, and -46 writes one byte. Any other code is zeroed to say it was not answered.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -55) {
    std::strcpy(reinterpret_cast<char*>(m->arg2), Rec(h)->full);
    return 0;
  }
  if (*code == -46) {
    *reinterpret_cast<uint8_t*>(m->arg2) = Rec(h)->open;
    return 0;
  }
  *code = 0;
  return 0;
}

// Only asking is handled; a message that sets a UID is accepted and changes nothing.
int Uid15(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = Rec(h)->uid;
  return 0;
}

}  // namespace

void NameNumClassSetup(int cls) {
  OmMethodSet(cls, 32, Name32);
  OmMethodSet(cls, 33, Parent33);
  OmMethodSet(cls, 37, Body37);
  OmMethodSet(cls, 71, GroupName71);
  OmMethodSet(cls, 27, Var27);
  OmMethodSet(cls, 15, Uid15);
}

void NameNumClassRemove(int cls) {
  for (int method : {32, 33, 37, 71, 27, 15}) OmMethodSet(cls, method, static_cast<JfOmMethodFn>(nullptr));
}

int AddNameNum(JsObjDoc* doc, JsObjBin* bin, const NameNumRec& r, int cls) {
  NameNumRec copy = r;
  JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}

int AddNameNum(JsObjDoc* doc, JsObjBin* bin, const char* name, int cls) {
  NameNumRec r;
  // The fresh record is all zeros, so a name cut at 31 characters still ends in a zero.
  std::strncpy(r.name, name, sizeof(r.name) - 1);
  return AddNameNum(doc, bin, r, cls);
}

// Gives null when the index cannot be resolved; it does not check the class, so the caller must
// pass an object holding a NameNumRec.
NameNumRec* NameNumOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj ? static_cast<NameNumRec*>(h.obj->record) : nullptr;
}

}  // namespace access_test
