/*
 * Gives each case a fresh document and four test classes whose handlers note every message before
 * they answer it. SetUp first moves the handlers those classes already have into bared and only
 * then registers its own, so that TearDown can clear the test handlers and put the old ones back.
 * The handlers are plain functions that know nothing of the fixture, so they reach the case's list
 * through gSeen, which is set from the end of SetUp to the start of TearDown.
 */
#include "AccessFixture.h"

#include <cstring>

#include "OmTestAdd.h"
#include "om/OmStore.h"
#include "startup/DbInit.h"

namespace access_test {
namespace {

std::vector<Received>* gSeen = nullptr;

// The message is copied by value, but its arguments still point to the caller's data. The number
// behind arg1 is therefore passed as code, since Var27 may zero it afterwards. An undoOn of -1
// means there was no current document.
void Note(JsObjHandle* h, JsObjMsg* m, int32_t code) {
  if (!gSeen) return;
  gSeen->push_back(Received{h->idx, *m, code, JgOm ? JgOm->undoOn : -1, h->obj ? h->obj->flags : uint8_t{0}});
}

VarRec* Rec(JsObjHandle* h) { return static_cast<VarRec*>(h->obj->record); }

// Reads the negated number into word 2's target; writes the positive one
// after touching the object; an unknown number is zeroed, answer 0.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  Note(h, m, *code);
  if (Rec(h)->failWith != 0) return Rec(h)->failWith;
  int n = *code;
  // The sign gives the direction: -10 copies tol out to arg2, while 10 copies a double from arg2
  // into tol.
  if (n < 0) {
    switch (-n) {
      case 5: std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->v5, sizeof(int32_t)); return 0;
      case 10: std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->tol, sizeof(double)); return 0;
      case 103: std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->appVersion, sizeof(int32_t)); return 0;
      case 180: std::memcpy(reinterpret_cast<void*>(m->arg2), &Rec(h)->subPart, 1); return 0;
      default: *code = 0; return 0;
    }
  }
  if (n != 5 && n != 10 && n != 103 && n != 180) {
    *code = 0;
    return 0;
  }
  if (OmDocObjTouch(JgOm, JgOm->activeBin, h) != 0) return 1;
  VarRec* r = Rec(h);
  const void* v = reinterpret_cast<const void*>(m->arg2);
  if (n == 5) std::memcpy(&r->v5, v, sizeof(int32_t));
  if (n == 10) std::memcpy(&r->tol, v, sizeof(double));
  if (n == 103) std::memcpy(&r->appVersion, v, sizeof(int32_t));
  if (n == 180) std::memcpy(&r->subPart, v, 1);
  return 0;
}

// A parent of 0 or less leaves the caller's handle as it was, and the answer is still 0.
int Parent33(JsObjHandle* h, JsObjMsg* m) {
  Note(h, m, 0);
  if (Rec(h)->parent >= 1) *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}

int Silent(JsObjHandle* h, JsObjMsg* m) {
  Note(h, m, m->method == 27 ? *reinterpret_cast<int32_t*>(m->arg1) : 0);
  return 0;
}

// Grows the bin (headers may move) and deletes the receiving object.
int Churn(JsObjHandle* h, JsObjMsg* m) {
  Note(h, m, *reinterpret_cast<int32_t*>(m->arg1));
  for (int i = 0; i < 64; ++i) {
    VarRec r;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kBareCls), 0));
    int idx = -1;
    if (OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx) != 0) return 1;
  }
  // The adds above may have moved the headers, so the delete uses a new handle with the index
  // alone instead of h and its old pointer.
  JsObjHandle self{h->idx, nullptr, 0};
  return OmDocObjDel(JgOm, JgOm->activeBin, &self);
}

}  // namespace

void AccessTest::SetUp() {
  ASSERT_EQ(OmInit(), 0);
  JkErrTestClear();
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  bin = doc->activeBin;
  for (int cls : {kVarCls, kBareCls, kSilentCls, kChurnCls}) Bare(cls);
  OmMethodSet(kVarCls, 27, Var27);
  OmMethodSet(kVarCls, 33, Parent33);
  OmMethodSet(kSilentCls, 27, Silent);
  OmMethodSet(kSilentCls, 33, Silent);
  OmMethodSet(kChurnCls, 27, Churn);
  gSeen = &seen;
}

void AccessTest::TearDown() {
  gSeen = nullptr;
  OmMethodSet(kChurnCls, 27, static_cast<JfOmMethodFn>(nullptr));
  for (int cls : {kVarCls, kSilentCls}) {
    OmMethodSet(cls, 27, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(cls, 33, static_cast<JfOmMethodFn>(nullptr));
  }
  // Newest first: if a case bared a class a second time, the handler saved first is set last and
  // stays.
  for (auto it = bared.rbegin(); it != bared.rend(); ++it) OmMethodSet(it->cls, it->method, it->fn);
  bared.clear();
  JgOm = nullptr;
  OmDocFree(&doc);
}

void AccessTest::Bare(int cls) {
  for (int method = 1; method < kOmMethodMax; ++method) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodUpdate(cls, method, nullptr, &fn), 0);
    if (fn) bared.push_back(Saved{cls, method, fn});
  }
}

int AccessTest::Add(int cls, const VarRec& r) {
  VarRec copy = r;
  JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}

JsOmObj* AccessTest::HeadOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
}

VarRec* AccessTest::RecOf(int idx) {
  JsOmObj* o = HeadOf(idx);
  return o ? static_cast<VarRec*>(o->record) : nullptr;
}

// Both base and number must match, as the same number under another base is a different alert.
bool OmLogged(int n) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkOmErrID() && e.number == n) return true;
  }
  return false;
}

int DbLoggedCount(int n) {
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) ++count;
  }
  return count;
}

}  // namespace access_test
