// The window-input state: the flags and their setters, the control-key
// test against dragging, the active pick point, and the geometry cache that
// reads an entity's geometry once per bin and entity.
#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdWiInput.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmName.h"

namespace {

// Checks the window-input globals through their setters, and the geometry cache through a stub
// method that counts how often an entity is really read. The fixture makes a fresh document
// current before a test and frees the cache afterwards, because this state is global and outlives
// the test. A cache test adds an entity to the current bin, passes its handle to
// CdWiPntUpdActPick, then compares gGeomReads and JgCdWiPnt with what it expects.
constexpr int kWiGeomCls = 494;  // answers method 21 with a copy of a line, counting the requests

int gGeomReads = 0;
int gGeomFail = 0;

// Counts before the failure switch is looked at, so a refused request counts as a read too. A
// failure returns before the caller's record is touched.
int Geom21(JsObjHandle*, JsObjMsg* m) {
  ++gGeomReads;
  if (gGeomFail) return 1;
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  const double a[3] = {0, 0, 0}, b[3] = {1, 2, 3};
  g->kind = 1;
  return MakeLine(a, b, 3, &g->crv);
}

class CdWiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // home remembers the bin the document started with, so TearDown can make it active again after
    // a test has switched bins.
    bin = home = doc->activeBin;
    OmMethodSet(kWiGeomCls, 21, Geom21);
    gGeomReads = 0;
    gGeomFail = 0;
    JgInDragOk = 0;
  }
  void TearDown() override {
    EXPECT_EQ(CdWiPntFreeActPick(), 0);
    CdWiPntSetLocEvtState(0);
    JgInDragOk = 0;
    OmMethodSet(kWiGeomCls, 21, static_cast<JfOmMethodFn>(nullptr));
    doc->activeBin = home;
    if (named) {
      // The slot is emptied before the bin is closed, so OmDocFree cannot reach the closed bin
      // through it.
      doc->bins[2] = nullptr;
      OmBinClose(&named);
    }
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Adds to bin, not to doc->activeBin, so a test that switches bins has to change both. An add
  // that fails without setting the index gives -1.
  int Add(int cls) {
    int rec[2] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsObjBin* home = nullptr;
  JsObjBin* named = nullptr;
};

TEST_F(CdWiInput, FlagSettersReturnTheValueAndByteFlagsReadSigned) {
  EXPECT_EQ(CdWiNumSetActive(5), 5);
  EXPECT_EQ(CdWiNumActive(), 5);
  EXPECT_EQ(CdWiPntSetActive(200), 200);
  // The flag is kept in one byte and read back signed: 200 - 256 = -56, and in the same way 255
  // reads as -1.
  EXPECT_EQ(CdWiPntActive(), -56);
  EXPECT_EQ(CdWiStrSetActive(1), 1);
  EXPECT_EQ(CdWiStrActive(), 1);
  JgCdWiEnt.active = 255;
  EXPECT_EQ(CdWiEntActive(), -1);
  JgCdWiEnt.active = 0;
  EXPECT_EQ(CdWiPntSetPickActivePntIdx(3), 3);
  EXPECT_EQ(CdWiPntPickActivePntIdx(), 3);
  CdWiNumSetActive(0);
  CdWiPntSetActive(0);
  CdWiStrSetActive(0);
  CdWiPntSetPickActivePntIdx(0);
}

TEST_F(CdWiInput, ControlPressIsTheControlBitUnlessDraggingIsAllowed) {
  struct Case {
    int state, dragOk, want;
  };
  // Control is the bit of value 8: 7 (binary 0111) lacks it and 15 (1111) has it. With dragging
  // allowed, even state 8 answers 0.
  for (const Case& c : {Case{8, 0, 1}, Case{8, 1, 0}, Case{0, 0, 0}, Case{7, 0, 0}, Case{15, 0, 1}}) {
    SCOPED_TRACE(c.state * 10 + c.dragOk);
    EXPECT_EQ(CdWiPntSetLocEvtState(c.state), c.state);
    EXPECT_EQ(CdWiPntLocEvtState(), c.state);
    JgInDragOk = c.dragOk;
    EXPECT_EQ(CdWiPntCtrlPress(), c.want);
  }
}

TEST_F(CdWiInput, ActivePickPointIsCopiedAndNullClearsIt) {
  // These values are exact in binary, so the copies can be compared with plain equality.
  const double p[3] = {1.5, -2.0, 3.25};
  ASSERT_EQ(CdWiPntActPickSet(p), 0);
  EXPECT_EQ(JgCdWiPnt.pickPnt[0], 1.5);
  EXPECT_EQ(JgCdWiPnt.pickPnt[1], -2.0);
  EXPECT_EQ(JgCdWiPnt.pickPnt[2], 3.25);
  ASSERT_EQ(CdWiPntActPickSet(nullptr), 0);
  for (double v : JgCdWiPnt.pickPnt) EXPECT_EQ(v, 0.0);
  ASSERT_EQ(CdDblGlobalSet(2.5), 0);
  EXPECT_EQ(JgCdWiPnt.scale, 2.5);
}

TEST_F(CdWiInput, SameEntityInTheSameBinIsReadOnceWhateverTheNameCase) {
  ASSERT_EQ(OmBinSetTarget("PartA", 2, 0), 0);
  // Setting named as well makes TearDown close this bin.
  bin = named = doc->bins[2];
  doc->activeBin = bin;
  JsObjHandle e{Add(kWiGeomCls), nullptr, 0};
  ASSERT_EQ(CdWiPntUpdActPick(&e), 0);
  EXPECT_EQ(gGeomReads, 1);
  const std::string name = OmNameGet(bin);
  // The cached name is expected to hold at most the first 31 characters of the bin's name.
  EXPECT_EQ(std::string(JgCdWiPnt.binName), name.substr(0, 31));
  EXPECT_EQ(JgCdWiPnt.ent.idx, e.idx);
  ASSERT_EQ(JgCdWiPnt.geom.kind, 1);
  ASSERT_NE(JgCdWiPnt.geom.crv, nullptr);
  // The host may keep the name in another case: still the same bin.
  bool changed = false;
  for (char* c = JgCdWiPnt.binName; *c; ++c) {
    if (std::isalpha(static_cast<unsigned char>(*c))) {
      *c = static_cast<char>(std::islower(static_cast<unsigned char>(*c)) ? std::toupper(*c) : std::tolower(*c));
      changed = true;
    }
  }
  ASSERT_TRUE(changed) << "the bin name " << name << " has no letter";
  ASSERT_EQ(CdWiPntUpdActPick(&e), 0);
  EXPECT_EQ(gGeomReads, 1);
  // Another entity replaces the cache.
  JsObjHandle f{Add(kWiGeomCls), nullptr, 0};
  // The bin is the same and only the index differs, so the entity alone must force the second
  // read.
  ASSERT_EQ(CdWiPntUpdActPick(&f), 0);
  EXPECT_EQ(gGeomReads, 2);
  EXPECT_EQ(JgCdWiPnt.ent.idx, f.idx);
}

TEST_F(CdWiInput, AFailedReadLeavesTheCacheEmpty) {
  JsObjHandle e{Add(kWiGeomCls), nullptr, 0};
  // Fills the cache first, so the failing read has an old entry to discard.
  ASSERT_EQ(CdWiPntUpdActPick(&e), 0);
  gGeomFail = 1;
  JsObjHandle f{Add(kWiGeomCls), nullptr, 0};
  EXPECT_EQ(CdWiPntUpdActPick(&f), 1);
  EXPECT_EQ(JgCdWiPnt.binName[0], '\0');
  EXPECT_EQ(JgCdWiPnt.ent.idx, -1);
  EXPECT_EQ(JgCdWiPnt.geom.crv, nullptr);
  EXPECT_EQ(CdWiPntUpdActPick(nullptr), 1);
}

TEST_F(CdWiInput, FreeClearsTheCache) {
  JsObjHandle e{Add(kWiGeomCls), nullptr, 0};
  ASSERT_EQ(CdWiPntUpdActPick(&e), 0);
  // TearDown frees once more and expects 0 again, so freeing an empty cache must succeed.
  ASSERT_EQ(CdWiPntFreeActPick(), 0);
  EXPECT_EQ(JgCdWiPnt.binName[0], '\0');
  EXPECT_EQ(JgCdWiPnt.ent.idx, -1);
  EXPECT_EQ(JgCdWiPnt.geom.kind, 0);
  EXPECT_EQ(JgCdWiPnt.geom.crv, nullptr);
}

}  // namespace
