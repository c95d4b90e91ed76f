// The outdated components of a part: each component's referenced object
// located by its file and object name and its stamp compared, the
// outdated ones listed once per file and object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartNameFixture.h"
#include "access/CdVersion.h"
#include "base/Es.h"
#include "om/OmBin.h"
#include "om/OmLocate.h"
#include "part/CdPartHist.h"
#include "assembly/CdComp.h"

namespace {

// The record of a component double (class 88): a component record, whose
// suppression the assemblies' test reads, then its stamp (variable 315),
// file and object name (variables 140 and 150).
struct Comp {
  JsCdComp rec;      // the component record
  int32_t stamp;     // variable 315
  char file[256];    // variable 140
  char object[256];  // variable 150
};

int CompVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  const auto* r = static_cast<const Comp*>(h->obj->record);
  void* buf = reinterpret_cast<void*>(msg->arg2);
  switch (*code) {
    case -315: std::memcpy(buf, &r->stamp, sizeof(r->stamp)); break;
    case -140: std::memcpy(buf, r->file, sizeof(r->file)); break;
    case -150: std::memcpy(buf, r->object, sizeof(r->object)); break;
    default: *code = 0;
  }
  return 0;
}

class PartOutdated : public PartNameTest {
 protected:
  void SetUp() override {
    PartNameTest::SetUp();
    OmMethodSet(kCdClsComp, kOmMethodVar, CompVar);
    EsTestReset();
    // Two referenced parts of the active bin, stamped 20 and 30.
    gear = NamedPart("Gear");
    Rec(gear)->timeModified = 20;
    ASSERT_EQ(OmRootAdd("Gear", gear), 0);
    shaft = NamedPart("Shaft");
    Rec(shaft)->timeModified = 30;
    ASSERT_EQ(OmRootAdd("Shaft", shaft), 0);
  }
  void TearDown() override {
    OmMethodSet(kCdClsComp, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    EsTestReset();
    PartNameTest::TearDown();
  }
  // A component of the part referring to object of the active bin.
  int Component(int part, const char* object, int32_t stamp, uint8_t suppressed = 0) {
    Comp r{};
    r.stamp = stamp;
    JkStrCpy(r.object, object, sizeof(r.object));
    r.rec.suppressed = suppressed;
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsComp, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    AddTo(part, &JsCdPart::idxAssy, idx);
    return idx;
  }
  std::string Put(int i) {
    std::string s;
    EXPECT_EQ(EsTestGetPut(i, &s), 0);
    return s;
  }
  int gear = -1, shaft = -1;
};

// The list follows the components' order; without a message file the
// line is the message number and the list.
TEST_F(PartOutdated, OutdatedComponentsAreListedOncePerFileAndName) {
  struct Ref {
    const char* object;
    int32_t stamp;
    uint8_t suppressed;
  };
  struct Case {
    const char* name;
    std::vector<Ref> comps;
    int want;
    const char* line;  // null: nothing shown
  } cases[] = {
      {"two outdated of one file and name", {{"Gear", 10, 0}, {"Gear", 15, 0}}, 1, "1387 :Gear"},
      {"two names, one twice", {{"Gear", 10, 0}, {"Shaft", 25, 0}, {"Gear", 12, 0}}, 1, "1387 :Gear,:Shaft"},
      {"stamps not later", {{"Gear", 20, 0}, {"Shaft", 40, 0}}, 0, nullptr},
      {"suppressed", {{"Gear", 10, 1}}, 0, nullptr},
      {"not located", {{"Nowhere", 0, 0}}, 0, nullptr},
      {"no components", {}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EsTestReset();
    const int part = NamedPart("Assy");
    for (const Ref& r : c.comps) Component(part, r.object, r.stamp, r.suppressed);
    JsObjHandle h{part, nullptr, 0};
    JsObjBin* active = doc->activeBin;
    const int slot = doc->activeSlot;
    EXPECT_EQ(CdPartAnyCompOutdated(&h), c.want);
    ASSERT_EQ(EsTestPutCount(), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_EQ(Put(0), c.line);
    }
    EXPECT_EQ(doc->activeBin, active);
    EXPECT_EQ(doc->activeSlot, slot);
  }
}

// A component of another file: that file's bin is bound to look, and the
// caller's slots and active bin are as they were afterwards.
TEST_F(PartOutdated, AnotherFilesObjectIsLocatedAndTheBinsPutBack) {
  ASSERT_EQ(OmBinSetTarget("outdated-other", 2, 0), 0);
  JsObjBin* other = doc->activeBin;
  struct Close {
    JsObjBin* b;
    ~Close() { OmBinFileClose(b, 1); }
  } close{other};
  Comp wheel{};
  wheel.stamp = 50;
  JsOmAddHead head = TestAddHead(&wheel, sizeof(wheel), OmClassWord(kCdClsComp, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, other, &head, &idx), 0);
  ASSERT_EQ(OmRootAdd("Wheel", idx), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int part = NamedPart("Assy");
  const int comp = Component(part, "Wheel", 10);
  JsObjHandle c{comp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&c), 0);
  JkStrCpy(static_cast<Comp*>(c.obj->record)->file, "outdated-other", 256);
  JsObjBin* slot1 = doc->bins[kOmLocateSlot];
  JsObjHandle h{part, nullptr, 0};
  EXPECT_EQ(CdPartAnyCompOutdated(&h), 1);
  ASSERT_EQ(EsTestPutCount(), 1);
  EXPECT_EQ(Put(0), "1387 outdated-other:Wheel");
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->bins[kOmLocateSlot], slot1);
}

TEST_F(PartOutdated, NothingIsAskedWhileAMacroTestRuns) {
  const int part = NamedPart("Assy");
  Component(part, "Gear", 10);
  JsObjHandle h{part, nullptr, 0};
  JgMacQaIsRunning = 1;
  EXPECT_EQ(CdPartAnyCompOutdated(&h), 0);
  JgMacQaIsRunning = 0;
  EXPECT_EQ(EsTestPutCount(), 0);
}

TEST_F(PartOutdated, AHandleThatIsNoPartGivesZero) {
  JsObjHandle other{Named("Other"), nullptr, 0};
  EXPECT_EQ(CdPartAnyCompOutdated(&other), 0);
  EXPECT_EQ(CdPartAnyCompOutdated(nullptr), 0);
  EXPECT_EQ(EsTestPutCount(), 0);
}

}  // namespace
