// Direction sub-objects: creation under an owner and what a failed creation
// leaves, the owner's look-up, the arrow they draw, their dump and the
// owner's index after a copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "DbTargetBinFixture.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispTest.h"
#include "display/CdDire.h"
#include "display/CdDispAttr.h"
#include "gl/GlRec.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "startup/DbInit.h"

namespace {

// Runs the direction sub-object class through creation, look-up, drawing, dump and copy. The
// fixture makes one owner object per test; CdDireCreate hangs a direction on it, and the tests
// then read the record directly, search the owner's chain, or send class messages through
// OmDocObjMsgIdx. Drawing is checked by the arrow calls kept in the draw log. Class methods and
// the active wire attribute are global state, so a test that changes them has to put them back.
constexpr int kOwnerCls = 477;
constexpr int kRegenMethod = kOmMethodRegen;

// A nonzero answer makes the regeneration count as failed, so CdDireCreate has to undo what it has
// already built.
int Fail(JsObjHandle*, JsObjMsg*) { return 1; }

class Dire : public DbTargetBinFixture {
 protected:
  Dire() : DbTargetBinFixture("dire-part") {}
  void SetUp() override {
    DbTargetBinFixture::SetUp();
    owner = Obj(kOwnerCls);
  }
  void TearDown() override {
    // An ASSERT that fails while Fail is installed leaves the test before its own reset. Clearing
    // the method here keeps later creations from failing too.
    OmMethodSet(kCdDireClass, kRegenMethod, static_cast<JfOmMethodFn>(nullptr));
    DbTargetBinFixture::TearDown();
  }
  // Gives null when the index names no live object. Otherwise the pointer leads to the stored
  // record itself, so tests write origins and directions through it.
  static JsCdDire* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return nullptr;
    return static_cast<JsCdDire*>(h.obj->record);
  }
  // Live objects of the bin among the first indices.
  static int Live() {
    // Only indices 1 to 511 are scanned; an object left behind at 512 or above would not change
    // the count.
    int n = 0;
    for (int i = 1; i < 512; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmUpdHandle(&h) == 0) ++n;
    }
    return n;
  }
  int owner = -1;
};

TEST_F(Dire, ADirectionIsMadeUnderItsOwner) {
  // Sixteen different bytes, so that a shifted or shortened copy shows in the memcmp.
  const uint8_t value[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  int idx = 0;
  ASSERT_EQ(CdDireCreate(owner, 7, value, 9, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdDireClass);
  EXPECT_EQ(h.obj->revision, 1);
  // Origin and direction, three doubles each, take 48 of the 72 bytes; the other 24 hold the
  // remaining fields.
  EXPECT_EQ(h.obj->size, 72);
  const JsCdDire* r = Rec(idx);
  EXPECT_EQ(r->owner, owner);
  EXPECT_EQ(r->byte1, 7);
  EXPECT_EQ(r->byte2, 9);
  EXPECT_EQ(std::memcmp(r->value, value, 16), 0);
  EXPECT_EQ(r->origin[0], 0.0);
  EXPECT_EQ(r->direction[2], 0.0);
  EXPECT_EQ(r->reserved[0], 0);
  // The owner finds it through its chain.
  JsObjHandle o{owner, nullptr, 0}, sub{-1, nullptr, 0};
  ASSERT_EQ(OmBinObjGetInh(JgOm->activeBin, &o, kCdDireClass, &sub), 0);
  EXPECT_EQ(sub.idx, idx);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m), 0);
  // The answer to the size message comes back in the method field, over the method number that was
  // sent.
  EXPECT_EQ(static_cast<int>(m.method), 72);
  // The missing place for the new index is what is refused here; a null value is accepted, as the
  // other tests show.
  EXPECT_EQ(CdDireCreate(owner, 0, nullptr, 0, nullptr), 1);
}

TEST_F(Dire, AFailedRegenerationOrLinkLeavesNothing) {
  const int before = Live();
  // The regeneration fails.
  OmMethodSet(kCdDireClass, kRegenMethod, Fail);
  // Starts at 5 so that the -1 below must have been written by the failing call.
  int idx = 5;
  EXPECT_EQ(CdDireCreate(owner, 0, nullptr, 0, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Live(), before);
  OmMethodSet(kCdDireClass, kRegenMethod, static_cast<JfOmMethodFn>(nullptr));
  // An owner that is no object cannot take it.
  idx = 5;
  EXPECT_EQ(CdDireCreate(99999, 0, nullptr, 0, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Live(), before);
  JsObjHandle o{owner, nullptr, 0}, sub{-1, nullptr, 0};
  // Finding nothing is no error: the look-up answers 0 and the index stays -1, so callers must
  // test the index and not only the answer.
  ASSERT_EQ(OmBinObjGetInh(JgOm->activeBin, &o, kCdDireClass, &sub), 0);
  EXPECT_EQ(sub.idx, -1);
}

TEST_F(Dire, TheOwnerReadsItsOriginAndDirection) {
  JsObjHandle o{owner, nullptr, 0};
  double p[3] = {7, 7, 7}, d[3] = {8, 8, 8};
  // An owner without a direction has its own answer, distinct from 0 for found and 1 for bad
  // input. The 7s and 8s show that the outputs are then left alone.
  EXPECT_EQ(CdDireGet(&o, p, d), kCdDireNone);
  EXPECT_EQ(p[0], 7.0);
  EXPECT_EQ(d[2], 8.0);
  int idx = 0;
  ASSERT_EQ(CdDireCreate(owner, 0, nullptr, 0, &idx), 0);
  JsCdDire* r = Rec(idx);
  // A new direction has zero vectors, so one changed component in each is enough to tell copied
  // values from the old 7s and 8s.
  r->origin[1] = 2;
  r->direction[0] = 3;
  EXPECT_EQ(CdDireGet(&o, p, d), 0);
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(d[0], 3.0);
  EXPECT_EQ(CdDireGet(&o, nullptr, d), 1);
  JsObjHandle dead{99999, nullptr, 0};
  EXPECT_EQ(CdDireGet(&dead, p, d), 1);
}

TEST_F(Dire, AShortRecordIsRefused) {
  // Sixteen bytes under the direction's class, added by the general route because CdDireCreate
  // makes full records of 72. Reading the vectors from it would run past its end, so both
  // CdDireGet and the drawing must check the size first.
  int32_t rec[4] = {};
  JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCdDireClass), 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  JsObjHandle o{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(JgOm, JgOm->activeBin, &o, &idx), 0);
  double p[3] = {7, 7, 7}, d[3] = {8, 8, 8};
  EXPECT_EQ(CdDireGet(&o, p, d), 1);
  EXPECT_EQ(p[0], 7.0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  EXPECT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m), 1);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 0);
}

TEST_F(Dire, ItIsDrawnAsTheStandardArrow) {
  int idx = 0;
  ASSERT_EQ(CdDireCreate(owner, 0, nullptr, 0, &idx), 0);
  JsCdDire* r = Rec(idx);
  const double origin[3] = {1, 2, 3}, dir[3] = {0.5, 0, -1};
  std::memcpy(r->origin, origin, sizeof origin);
  std::memcpy(r->direction, dir, sizeof dir);
  // The arrow takes its colour from the active wire attribute, which is how 10, 20, 30 reach the
  // recorded integers.
  JgActiveWireAt = {0, {10, 20, 30}, 1, 2};
  for (uint32_t method : {kOmMethodDisp, kOmMethodDispPass3}) {
    // The log accumulates, so it is emptied for each method; the count of one then belongs to this
    // message alone.
    GlRecClear();
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    ASSERT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m), 0);
    ASSERT_EQ(GlRecCountOf("entry.arrow"), 1);
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("entry.arrow", 0), &e), 0);
    const int ints[5] = {JgVBOID_Arrow_Standard, 1, 10, 20, 30};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(e.ints[k], ints[k]) << method << " " << k;
    // The last three numbers are the tip, origin plus direction: 1 + 0.5, 2 + 0, 3 - 1.
    const double pts[6] = {1, 2, 3, 1.5, 2, 2};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.points[k], pts[k]) << method << " " << k;
  }
  // A zero vector: the tip is the origin.
  r = Rec(idx);
  std::memset(r->direction, 0, sizeof r->direction);
  GlRecClear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.arrow", 0), &e), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(e.points[3 + k], origin[k]) << k;
  JgActiveWireAt = {};
}

TEST_F(Dire, TheDumpAndTheClassNameSayDirection) {
  int idx = 0;
  ASSERT_EQ(CdDireCreate(owner, 0, nullptr, 0, &idx), 0);
  const std::string dump = DumpOf(JgOm, idx);
  EXPECT_EQ(dump.find("Direction"), 0u) << dump;
  EXPECT_NE(dump.find(std::to_string(idx)), std::string::npos) << dump;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m), 0);
  // The name is handed back as a pointer carried in arg2.
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), "Direction");
}

TEST_F(Dire, ACopiedOwnerKeepsItsOwnDirection) {
  int idx = 0;
  ASSERT_EQ(CdDireCreate(owner, 4, nullptr, 0, &idx), 0);
  int copy = -1;
  const int slot = JgOm->activeSlot;
  // Source and target slot are the same, so both owners and both directions stand in one bin under
  // different indices.
  ASSERT_EQ(OmCopyData(slot, owner, slot, &copy), 0);
  ASSERT_GT(copy, 0);
  JsObjHandle c{copy, nullptr, 0}, sub{-1, nullptr, 0};
  ASSERT_EQ(OmBinObjGetInh(JgOm->activeBin, &c, kCdDireClass, &sub), 0);
  ASSERT_GT(sub.idx, 0);
  EXPECT_NE(sub.idx, idx);
  // The record stores its owner's index, so copying the bytes alone would leave the new direction
  // pointing at the old owner. The copy must rewrite this field, while byte1 travels unchanged.
  EXPECT_EQ(Rec(sub.idx)->owner, copy);
  EXPECT_EQ(Rec(sub.idx)->byte1, 4);
  EXPECT_EQ(Rec(idx)->owner, owner);
}

}  // namespace
