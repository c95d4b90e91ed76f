// The display-list annotation (class 83): creation with its display list,
// the stored form, the matrix and display-list messages, the drawing at
// the anchor or displaced with a leader line, and picking.
#include <cstring>

#include "access/CdMatrix.h"
#include "access/CdPathAct.h"
#include "annotobj/CdAnno.h"
#include "curve/CdCop2.h"
#include "disp/DispCop.h"
#include "disp/DispPubVars.h"
#include "entity/CdMat.h"
#include "entity/SmallClassFixture.h"
#include "om/OmMethods.h"
#include "settings/DbAttrColors.h"

namespace {

// Each test gets the annotation class together with the display-list and matrix classes, because
// an annotation refers to objects of both by index.
class AnnoTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdAnnoClassSetup();
    CdCop2ClassSetup();
    CdMatClassSetup();
  }
  // The fixed anchor (1, 2, 3) and offsets (4, -2) are the numbers the tests below look for. A
  // null at leaves the wire attributes to the creation's defaults.
  int Make(int flag = 0, const JsWireAt* at = nullptr) {
    const double anchor[3] = {1.0, 2.0, 3.0};
    int idx = -1;
    EXPECT_EQ(CdAnnoCreate(anchor, 4.0f, -2.0f, flag, at, 4, kList, &idx), 0);
    return idx;
  }
  JsCdAnno* A(int idx) { return Rec<JsCdAnno>(idx); }
  // Counts matrix objects among indexes 1 to 99, which lets a test show that no matrix was made at
  // all rather than just not linked.
  int Matrices() {
    int n = 0;
    for (int i = 1; i < 100; ++i) n += Head(i) && Head(i)->classId == kCdClsMatrix ? 1 : 0;
    return n;
  }
  static constexpr float kList[4] = {1, 2, 5.0f, 6.0f};  // one point command
};

TEST_F(AnnoTest, CreateMakesTheListAndTheRecord) {
  const int a = Make(1);
  ASSERT_GT(a, 0);
  // The low half 0x0053 is class 83; the high half 0x0100 comes from the revision.
  EXPECT_EQ(OmClassWord(kCdClsAnno, kCdAnnoRevision), 0x01000053u);
  EXPECT_EQ(Head(a)->size, 96);
  EXPECT_EQ(StoredSize(a), 96);
  const JsCdAnno& r = *A(a);
  EXPECT_EQ(r.name[0], '\0');
  EXPECT_EQ(r.anchor[2], 3.0);
  EXPECT_EQ(r.xOffset, 4.0f);
  EXPECT_EQ(r.yOffset, -2.0f);
  EXPECT_EQ(r.offsetFlag, 1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.mat, -1);
  ASSERT_NE(Head(r.list), nullptr);
  EXPECT_EQ(Head(r.list)->classId, kCdClsPntStream2);
  // Make passed no wire attributes, so these are the defaults that creation filled in.
  EXPECT_EQ(r.wire.color, static_cast<uint8_t>(JgTextColor));
  EXPECT_EQ(r.wire.width, 1);
  EXPECT_EQ(r.wire.lineType, JgCdWireAt.lineType);
  JsObjHandle h{a, nullptr, 0};
  double p[3] = {};
  ASSERT_EQ(CdAnnoGetPoint(&h, p), 0);
  EXPECT_EQ(p[1], 2.0);
  JsObjHandle pt = Point(0, 0, 0);
  // A point object is not an annotation, so the call is refused; the log is then cleared of that
  // expected error.
  EXPECT_EQ(CdAnnoGetPoint(&pt, p), 1);
  JkErrTestClear();
}

// Makes the first allocation fail, then the second, and so on until creation succeeds. Each failed
// round must leave indexes 1 to 49 empty, which proves that a display list made before the failure
// is removed again.
TEST_F(AnnoTest, AFailedCreationLeavesNothing) {
  const double anchor[3] = {0, 0, 0};
  bool failed = false;
  for (long n = 1; n < 40; ++n) {
    int idx = 7;
    JkMemTestFailAt(n);
    const int st = CdAnnoCreate(anchor, 0, 0, 0, nullptr, 4, kList, &idx);
    // Injection is switched off before the checks, so that they cannot run into the failure
    // themselves.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    for (int i = 1; i < 50; ++i) EXPECT_EQ(Head(i), nullptr) << n << " " << i;
  }
  // Without this the test would pass even if no allocation had ever failed.
  EXPECT_TRUE(failed);
  int idx = -1;
  EXPECT_EQ(CdAnnoCreate(anchor, 0, 0, 0, nullptr, 0, kList, &idx), 1);  // no list to show
  JkErrTestClear();
}

TEST_F(AnnoTest, TheStoredFormKeepsEveryField) {
  const JsWireAt at{7, 2, 3, 0};
  const int a = Make(1, &at);
  std::strcpy(A(a)->name, "note");
  A(a)->ftr = 5;
  A(a)->layer = 9;
  A(a)->layer2 = 4;
  // A copy by value, because the comparison comes after the reload, when index a is looked up
  // afresh.
  const JsCdAnno before = *A(a);
  JsObjBin* loaded = Reloaded("annos");
  ASSERT_NE(loaded, nullptr);
  const auto& r = *static_cast<const JsCdAnno*>(Head(a)->record);
  EXPECT_STREQ(r.name, "note");
  EXPECT_EQ(std::memcmp(r.anchor, before.anchor, sizeof r.anchor), 0);
  EXPECT_EQ(r.xOffset, 4.0f);
  EXPECT_EQ(r.yOffset, -2.0f);
  EXPECT_EQ(r.mat, -1);
  // Only a valid link is required; the index need not equal the old one.
  EXPECT_GE(r.list, 1);
  EXPECT_EQ(std::memcmp(&r.wire, &at, sizeof at), 0) << "written twice, read back the same";
  EXPECT_EQ(r.offsetFlag, 1);
  EXPECT_EQ(r.layer, 9);
  EXPECT_EQ(r.layer2, 4);
  // The original bin becomes active again before the loaded one is closed, so the document is not
  // left pointing at a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// Word 1 of a message carries the value to set and word 2 the place for an answer, for the matrix
// and the list alike.
TEST_F(AnnoTest, MatrixAndDisplayListMessages) {
  const int a = Make();
  // No matrix object: the identity, the index -1.
  JsMat3 m{};
  EXPECT_EQ(Send(a, kOmMethodGetMat, nullptr, &m), 0);
  EXPECT_EQ(std::memcmp(&m, &JgIdentMat3, sizeof m), 0);
  EXPECT_EQ(A(a)->mat, -1);
  // An identity set makes nothing.
  EXPECT_EQ(Send(a, kOmMethodSetMat, &JgIdentMat3), 0);
  EXPECT_EQ(A(a)->mat, -1);
  EXPECT_EQ(Matrices(), 0);
  // Another matrix makes a matrix object, which answers from then on.
  JsMat3 t = JgIdentMat3;
  // The flag was copied along with JgIdentMat3 and must be cleared, or the changed matrix would
  // still claim to be the identity.
  t.ident = 0;
  t.m[0][3] = 10.0;
  EXPECT_EQ(Send(a, kOmMethodSetMat, &t), 0);
  ASSERT_GE(A(a)->mat, 1);
  EXPECT_EQ(Head(A(a)->mat)->classId, kCdClsMatrix);
  JsMat3 got{};
  EXPECT_EQ(Send(a, kOmMethodGetMat, nullptr, &got), 0);
  EXPECT_EQ(got.m[0][3], 10.0);
  // Message 110: the list read as {index, 0, 0}, then replaced.
  int32_t out[3] = {9, 9, 9};
  const int list = A(a)->list;
  EXPECT_EQ(Send(a, kOmMethodCop, nullptr, out), 0);
  EXPECT_EQ(out[0], list);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  float other[4] = {1, 1, 0, 0};
  int made = -1;
  ASSERT_EQ(CdCop2Create(0, 4, other, &made), 0);
  EXPECT_EQ(Send(a, kOmMethodCop, &made), 0);
  EXPECT_EQ(A(a)->list, made);
  // Replacing the list drops the annotation's link to the old one, and the old object goes with
  // it.
  EXPECT_EQ(Head(list), nullptr) << "the old list's link is removed";
}

// The recorded call carries the matrix switch in ints[0], the offset flag in ints[1] and the list
// length in four-byte units in ints[2]; reals[0] is the anchor's x and reals[3] the x offset.
TEST_F(AnnoTest, DrawnAtTheAnchorWithoutAMatrixAndDisplacedWithOne) {
  const int a = Make(1);
  GlRecClear();
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  int at = GlRecFind("diDrawAnnoList", 0);
  ASSERT_NE(at, kGlRecNone);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(e.ints[0], 0) << "no matrix pushed";
  EXPECT_EQ(e.ints[1], 1);
  EXPECT_EQ(e.ints[2], Head(A(a)->list)->size / 4);
  EXPECT_EQ(e.reals[0], 1.0);
  EXPECT_EQ(e.reals[3], 4.0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 0) << "no leader without a matrix";
  // A depth of 0 shows that every matrix pushed while drawing was popped.
  EXPECT_EQ(DiTestMatDepth(), 0);
  // With a matrix object the offset point becomes the matrix's origin and
  // a leader joins it to the anchor; the matrix is popped afterwards.
  JsMat3 t = JgIdentMat3;
  // The numbers are still those of the identity; clearing the flag alone is enough to get a matrix
  // object and so the displaced drawing.
  t.ident = 0;
  ASSERT_EQ(Send(a, kOmMethodSetMat, &t), 0);
  GlRecClear();
  // The edge message is used this time, so both drawing messages are covered.
  ASSERT_EQ(Send(a, kOmMethodDispEdges), 0);
  at = GlRecFind("diDrawAnnoList", 0);
  ASSERT_NE(at, kGlRecNone);
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(GlRecCountOf("entry.line"), 1);
  EXPECT_EQ(DiTestMatDepth(), 0);
  // Blanked: nothing.
  A(a)->wire.last = 255;
  GlRecClear();
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("diDrawAnnoList"), 0);
}

TEST_F(AnnoTest, PickingTestsTheListAndReportsTheAnchor) {
  const int a = Make();
  ClassPick pick(kCdClsAnno);
  // Asks for the picked point too, which must come back as the anchor, with z = 3.
  pick.rec.wantPnt = 1;
  YeDispPubVars::get(nullptr)->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  EXPECT_EQ(Send(a, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, a);
  EXPECT_EQ(pick.rec.pnt[2], 3.0);
  EXPECT_EQ(pick.rec.path.count, 1);
  // A miss reports nothing.
  DiTestReset();
  // The mode is set again after the reset, so the missing hit is what separates this pick from the
  // first.
  YeDispPubVars::get(nullptr)->pickMode = 8;
  // The earlier hit is wiped, or it would hide whether this pick reported anything.
  ClassPick::picked = -1;
  EXPECT_EQ(Send(a, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
}

TEST_F(AnnoTest, TheBoxTakesTheAnchorAndBlankedOnesOnlyInModeFour) {
  const int a = Make();
  // The box holds low and high pairs for x, y and z and starts inside out, so the first point
  // taken sets both ends: box[0] becomes x = 1 and box[5] z = 3.
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  int mode = 1;
  EXPECT_EQ(Send(a, kOmMethodBox, box, nullptr, &mode), 0);
  EXPECT_EQ(box[0], 1.0);
  EXPECT_EQ(box[5], 3.0);
  A(a)->wire.last = 255;
  double none[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  EXPECT_EQ(Send(a, kOmMethodBox, none, nullptr, &mode), 0);
  // The untouched start value shows that the blanked annotation added nothing.
  EXPECT_EQ(none[0], 1e20);
  mode = 4;
  EXPECT_EQ(Send(a, kOmMethodBox, none, nullptr, &mode), 0);
  EXPECT_EQ(none[0], 1.0);
}

}  // namespace
