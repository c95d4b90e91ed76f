// Clip objects (classes 136 and 128): creation, the base point, copying a
// clip's groups into another bin, drawing with the feature draw switched
// off, and the name, size and network handlers.
#include <gtest/gtest.h>

#include <cstring>

#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "curve/CdClip.h"
#include "common/DbClasses.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {

// Checks 2D and 3D clip objects, which refer to groups of other objects by field number, by
// creating them, copying their groups and sending them messages. The feature class's draw handler
// is swapped for CountDraw during each test, so gFeatureDraws tells how many features a clip
// really drew. Copying works through the document's active bin, and several tests check that this
// state is the same afterwards.
int gFeatureDraws = 0;
int CountDraw(JsObjHandle*, JsObjMsg*) {
  ++gFeatureDraws;
  return 0;
}

class ClipTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdClass136Setup();
    CdClass128Setup();
    gFeatureDraws = 0;
    OmMethodUpdate(kCdClsFeature, kOmMethodDisp, CountDraw, &savedFtrDraw_);
  }
  // The saved handler goes back before the base fixture is torn down, so the method table does not
  // keep pointing at the counter.
  void TearDown() override {
    OmMethodUpdate(kCdClsFeature, kOmMethodDisp, savedFtrDraw_, nullptr);
    SmallClassTest::TearDown();
  }
  // A four-byte zero record at revision 0 is enough, because the tests need the object's class and
  // not its contents.
  int AddObj(int cls) {
    int32_t word = 0;
    JsOmAddHead head = TestAddHead(&word, sizeof word, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // A group led by a head with the members.
  int Group(std::initializer_list<int> members) {
    // The head supplies the field number, and each member is then added to that same field. With
    // an empty list the field still exists, which gives the empty group used by the copy tests.
    int field = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &field), 0);
    for (int m : members) {
      JsObjHandle owner{-1, nullptr, 0};
      JsObjHandle member{m, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, &field), 0);
    }
    return field;
  }
  JfOmMethodFn savedFtrDraw_ = nullptr;
};

TEST_F(ClipTest, Create2StoresNameGroupAndBasePoint) {
  const double base[2] = {3, -4};
  int idx = -1;
  ASSERT_EQ(CdClip2Create("block A", 17, base, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdClip2Class);
  EXPECT_EQ(h.obj->size, 96);
  const auto* r = static_cast<const JsCdClip2*>(h.obj->record);
  EXPECT_EQ(r->grp, 17);
  // The slot not supplied by the caller is stored as -1.
  EXPECT_EQ(r->res, -1);
  EXPECT_STREQ(OmNameGet(reinterpret_cast<const JsOmName*>(r->name)), "block A");
  double got[2] = {};
  ASSERT_EQ(CdClip2GetBaseP(&h, got), 0);
  EXPECT_EQ(got[0], 3.0);
  EXPECT_EQ(got[1], -4.0);
  int size = 0;
  EXPECT_EQ(Send(idx, kOmMethodSize, &size), 0);
  EXPECT_EQ(size, 96);
}

TEST_F(ClipTest, Create3StoresBothGroups) {
  int idx = -1;
  ASSERT_EQ(CdClip3Create("c", 5, 6, &idx), 0);
  const auto* r = Rec<JsCdClip3>(idx);
  EXPECT_EQ(r->grp1, 5);
  EXPECT_EQ(r->grp2, 6);
  EXPECT_EQ(r->res[0], -1);
  EXPECT_EQ(r->res[1], -1);
  EXPECT_EQ(r->zero, 0);
  int size = 0;
  EXPECT_EQ(Send(idx, kOmMethodSize, &size), 0);
  EXPECT_EQ(size, 84);
}

TEST_F(ClipTest, WrongClassesAreRefused) {
  int c3 = -1;
  ASSERT_EQ(CdClip3Create("c", 5, 6, &c3), 0);
  JsObjHandle h{c3, nullptr, 0};
  double base[2] = {9, 9};
  EXPECT_EQ(CdClip2GetBaseP(&h, base), 1);
  // A refused read leaves the caller's point alone, whereas a refused copy sets its output index
  // to -1 and keeps the active bin.
  EXPECT_EQ(base[0], 9.0);
  JsObjHandle out{7, nullptr, 0};
  JsObjBin* active = doc->activeBin;
  EXPECT_EQ(CdClip2GetCopy(&h, 2, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(doc->activeBin, active);
  int c2 = -1;
  const double p[2] = {0, 0};
  ASSERT_EQ(CdClip2Create("d", 5, p, &c2), 0);
  JsObjHandle h2{c2, nullptr, 0};
  JsObjHandle o1{7, nullptr, 0}, o2{7, nullptr, 0};
  EXPECT_EQ(CdClip3GetCopy(&h2, 2, &o1, &o2), 1);
  EXPECT_EQ(o1.idx, -1);
  EXPECT_EQ(o2.idx, -1);
  // The base point is required: null is refused with 1.
  EXPECT_EQ(CdClip2Create("x", 1, nullptr, &c2), 1);
}

TEST_F(ClipTest, CopyOfAnEmptyGroupCopiesNothing) {
  const int empty = Group({});
  const double p[2] = {0, 0};
  int c2 = -1;
  ASSERT_EQ(CdClip2Create("d", empty, p, &c2), 0);
  JsObjHandle h{c2, nullptr, 0};
  // The handle starts with junk in its three fields, so the checks show that an empty copy clears
  // the whole handle and not just its index.
  JsObjHandle out{7, reinterpret_cast<JsOmObj*>(&out), 3};
  JgOmActiveVBOFile = 4;
  EXPECT_EQ(CdClip2GetCopy(&h, 2, &out), 0);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0u);
  // The active buffer file is reset to -1 even though nothing was copied.
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  EXPECT_EQ(doc->activeBin, bin);

  int c3 = -1;
  const int full = Group({AddObj(kCdClsPoint3)});
  ASSERT_EQ(CdClip3Create("c", empty, full, &c3), 0);
  JsObjHandle h3{c3, nullptr, 0};
  JsObjHandle o1{7, nullptr, 0}, o2{7, nullptr, 0};
  // The second group has a member, yet an empty first group ends the copy before it; the call
  // still succeeds.
  EXPECT_EQ(CdClip3GetCopy(&h3, 2, &o1, &o2), 0);
  EXPECT_EQ(o1.idx, -1);
  EXPECT_EQ(o2.idx, -1) << "an empty first group copies neither";
}

TEST_F(ClipTest, DrawOf3DClipSwitchesTheFeatureDrawOffForTheFirstGroup) {
  const int f1 = AddObj(kCdClsFeature), f2 = AddObj(kCdClsFeature);
  const int g1 = Group({f1}), g2 = Group({f2});
  int c3 = -1;
  ASSERT_EQ(CdClip3Create("c", g1, g2, &c3), 0);
  EXPECT_EQ(Send(c3, kOmMethodDisp), 0);
  // Only the second group's feature drew.
  EXPECT_EQ(gFeatureDraws, 1);
  JfOmMethodFn now = nullptr;
  // The first group is drawn with the feature handler off, and the handler must be back
  // afterwards, or features drawn later would stay invisible.
  ASSERT_EQ(OmMethodGet(kCdClsFeature, kOmMethodDisp, &now), 0);
  EXPECT_EQ(now, &CountDraw);
  // A 2D clip draws its group's members.
  const double p[2] = {0, 0};
  int c2 = -1;
  ASSERT_EQ(CdClip2Create("d", g1, p, &c2), 0);
  EXPECT_EQ(Send(c2, kOmMethodDisp), 0);
  // The 2D clip leaves the feature draw on, so the member of g1 skipped by the 3D clip now counts:
  // one draw becomes two.
  EXPECT_EQ(gFeatureDraws, 2);
}

TEST_F(ClipTest, NameMessageChangesOrCopiesTheName) {
  int c3 = -1;
  ASSERT_EQ(CdClip3Create("first", 0, 0, &c3), 0);
  JsOmName out{};
  EXPECT_EQ(Send(c3, kOmMethodName, nullptr, &out), 0);
  EXPECT_STREQ(OmNameGet(&out), "first");
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodName);
  // With a text in the first argument the message renames the clip, and it then also carries the
  // document and bin. The earlier call, with an output alone, copies the name out.
  msg.arg1 = reinterpret_cast<uintptr_t>("second");
  msg.arg3 = reinterpret_cast<uintptr_t>(doc);
  msg.arg4 = reinterpret_cast<uintptr_t>(bin);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, c3, &msg), 0);
  EXPECT_STREQ(OmNameGet(reinterpret_cast<const JsOmName*>(Rec<JsCdClip3>(c3)->name)), "second");
}

TEST_F(ClipTest, DimensionsOfTheTwoClasses) {
  const double p[2] = {0, 0};
  int c2 = -1, c3 = -1;
  ASSERT_EQ(CdClip2Create("d", 0, p, &c2), 0);
  ASSERT_EQ(CdClip3Create("c", 0, 0, &c3), 0);
  int dim = 0;
  EXPECT_EQ(Send(c2, kOmMethodDim, nullptr, &dim), 0);
  int dim3 = 0;
  EXPECT_EQ(Send(c3, kOmMethodDim, nullptr, &dim3), 0);
  EXPECT_EQ(dim, 2);
  EXPECT_EQ(dim3, 3);
}

}  // namespace

namespace {

TEST_F(ClipTest, CopyOfAGroupWithMembersReachesTheTargetBin) {
  const int g = Group({AddObj(kCdClsFeature)});
  const double p[2] = {0, 0};
  int c2 = -1;
  ASSERT_EQ(CdClip2Create("d", g, p, &c2), 0);
  ASSERT_EQ(OmBinSetTarget("copy", 2, 0), 0);
  // The bin and slot are set back to the source after the target is prepared, so the later checks
  // show that the copy itself restores them.
  doc->activeBin = bin;
  doc->activeSlot = 0;
  JsObjHandle h{c2, nullptr, 0};
  JsObjHandle out{-1, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdClip2GetCopy(&h, 2, &out), 0);
  EXPECT_GE(out.idx, 1);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->activeSlot, 0);
  // The copy went to the bin in slot 2, and slot 1 must stay empty.
  EXPECT_EQ(doc->bins[1], nullptr);
  JsObjBin* copy = doc->bins[2];
  // The bin is taken out of the document before it is closed, so the document does not keep a
  // pointer to a closed bin.
  doc->bins[2] = nullptr;
  OmBinClose(&copy);
}

}  // namespace
