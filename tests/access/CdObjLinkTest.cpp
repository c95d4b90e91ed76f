// The parent accessors.
#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "access/CdObjLink.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"

using namespace access_test;

class CdObjLink : public AccessTest {};

TEST_F(CdObjLink, GetParSendsMethod33AndPresetsNone) {
  int part = Add(kVarCls);
  int child = Add(kVarCls, VarRec{.parent = part});
  int orphan = Add(kVarCls);
  int silent = Add(kSilentCls);
  // The values 77 and 5 are junk that must be gone afterwards, whether a parent is written or the
  // preset stays.
  JsObjHandle par{77, nullptr, 5};
  JsObjHandle h{child, nullptr, 0};
  ASSERT_EQ(CdObjGetPar(&h, &par), 0);
  EXPECT_EQ(par.idx, part);
  ASSERT_EQ(seen.size(), 1u);
  const JsObjMsg& m = seen[0].msg;
  EXPECT_EQ(m.method, 33u);
  EXPECT_EQ(m.arg1, 0u);
  // The caller's own handle is the target, so method 33 writes the parent straight into it.
  EXPECT_EQ(m.arg2, reinterpret_cast<uintptr_t>(&par));
  EXPECT_EQ(m.depth, 250);
  EXPECT_EQ(m.flag, 0);
  EXPECT_EQ(m.end, -1);

  // No parent written: the preset {-1, null, 0} stays.
  for (int i : {orphan, silent}) {
    par = JsObjHandle{77, nullptr, 5};
    JsObjHandle o{i, nullptr, 0};
    ASSERT_EQ(CdObjGetPar(&o, &par), 0);
    EXPECT_EQ(par.idx, -1);
    EXPECT_EQ(par.obj, nullptr);
    EXPECT_EQ(par.z, 0u);
  }
  // A class without method 33: the manager's refusal, preset kept.
  int bare = Add(kBareCls);
  JsObjHandle hb{bare, nullptr, 0};
  par = JsObjHandle{77, nullptr, 5};
  EXPECT_EQ(CdObjGetPar(&hb, &par), 1);
  EXPECT_EQ(par.idx, -1);
  // A null result handle is refused with 1, although this object has a parent.
  EXPECT_EQ(CdObjGetPar(&h, nullptr), 1);
}

namespace {
const JsObjHandle* gParentSent = nullptr;
// Keeps the address that arrives in arg1 and answers 9 to anything but method 36, so a wrong
// method number shows up as a failed status.
int ParentSet(JsObjHandle*, JsObjMsg* m) {
  gParentSent = reinterpret_cast<const JsObjHandle*>(m->arg1);
  return m->method == 36 ? 0 : 9;
}
}  // namespace

TEST_F(CdObjLink, SetParInAGivenBinSendsMethod36) {
  const int obj = Add(kBareCls);
  ASSERT_EQ(OmMethodSet(kBareCls, 36, ParentSet), 0);
  JsObjHandle h{obj, nullptr, 0}, parent{5, nullptr, 0};
  gParentSent = nullptr;
  EXPECT_EQ(CdBinObjSetPar(doc, bin, &h, &parent), 0);
  // Compares addresses: the caller's parent handle itself has to reach the method, not a copy of
  // it.
  EXPECT_EQ(gParentSent, &parent);
  OmMethodSet(kBareCls, 36, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_NE(CdBinObjSetPar(doc, bin, &h, &parent), 0);  // the class without method 36 refuses
}
