// The polyline object: creation with its coordinate array (and nothing left
// behind when it fails), the upgrade of older records, key points, drawing,
// pick drawing with its skip rules and pick points, the transform, the net
// variable and deletion.
#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "curve/CdPline.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "display/CdDispState.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// Fixture for polylines with known points. It adds the class setup, makers for 2D and 3D objects,
// and a pick record whose result is read back through picked_.
class PlineTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdPlineClassSetup();
  }
  // Resets the switches that tests change and disarms the allocation failure before the base class
  // tears down, so its own cleanup cannot be hit by a failure still pending.
  void TearDown() override {
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    JgCdConstruct = 0;
    JkMemTestFailAt(0);
    SmallClassTest::TearDown();
  }
  // A 3D polyline (0,0,0) (10,0,0) (10,5,0) (10,5,2) of doubles.
  int Make3(JsWireAt at = JsWireAt{2, 1, 1, 0}, int kind = kOmClassDouble) {
    // Boxes hold a minimum and a maximum for each axis in turn: x 0 to 10, y 0 to 5, z 0 to 2.
    const double box[6] = {0, 10, 0, 5, 0, 2};
    int idx = -1;
    if (kind == kOmClassDouble) {
      EXPECT_EQ(CdPlineCreate(box, 4, kPts3, 3, kind, &at, 0, &idx), 0);
    } else {
      // The kind tells the creation how to read the untyped values, so a float polyline needs a
      // real float array and not the doubles.
      float f[12];
      for (int k = 0; k < 12; ++k) f[k] = static_cast<float>(kPts3[k]);
      EXPECT_EQ(CdPlineCreate(box, 4, f, 3, kind, &at, 0, &idx), 0);
    }
    return idx;
  }
  // A 2D polyline (1,1) (3,1) (3,4) of doubles.
  int Make2(int form2d = 0) {
    const double box[6] = {1, 3, 1, 4, 0, 0};
    const double pts[6] = {1, 1, 3, 1, 3, 4};
    int idx = -1;
    // Passes no attributes at all, which creation must accept. form2d chooses between the two ways
    // of drawing a 2D polyline.
    EXPECT_EQ(CdPlineCreate(box, 3, pts, 2, kOmClassDouble, nullptr, form2d, &idx), 0);
    return idx;
  }
  // Goes from the record to the coordinate array by index and returns its live values, or null if
  // the array can't be reached. Callers fetch it again after each change instead of keeping the
  // pointer.
  const void* Values(int pline) {
    JsObjHandle a{Rec<JsCdPline>(pline)->arr, nullptr, 0};
    return OmUpdHandle(&a) == 0 ? a.obj->record : nullptr;
  }
  int Pick(int idx) { return Send(idx, kOmMethodPick, &rec_); }
  // Prepares one pick. The reset comes first, since it would otherwise wipe the answers set after
  // it; picked_ becomes -1 so that a skipped object can be told from a hit.
  void PickPass() {
    DiTestReset();
    GlRecClear();
    YeDispPubVars::get(nullptr)->pickMode = 1;
    DiTestAnswers()->pickHitCall = 1;
    picked_ = -1;
  }
  // Live objects of the active bin among the first 40 indices.
  int LiveCount() {
    int n = 0;
    // A negative class index means there is no object at that index. Objects at 40 or above are
    // not counted, so tests that compare counts must stay small.
    for (int i = 1; i < 40; ++i) n += OmBinObjClassIdx(doc->activeBin, i) >= 0 ? 1 : 0;
    return n;
  }
  static constexpr double kPts3[12] = {0, 0, 0, 10, 0, 0, 10, 5, 0, 10, 5, 2};
  ClassPick pick_{kCdPlineClass};
  // Both are references: rec_ is bound to a member of pick_, so pick_ has to be declared before
  // it, and picked_ names a static that the class shares.
  JsPickRec& rec_ = pick_.rec;
  int& picked_ = ClassPick::picked;
};

TEST_F(PlineTest, CreateFillsTheRecordAndItsArray) {
  JgCdConstruct = 1;  // no sketch or sheet is the target: not construction
  const int p = Make3(JsWireAt{4, 2, 3, 0});
  const JsCdPline* r = Rec<JsCdPline>(p);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(p)->size, 80);
  EXPECT_EQ(Head(p)->revision, 2);
  EXPECT_EQ(r->count, 4);
  EXPECT_EQ(r->dim, 3);
  EXPECT_EQ(r->at.color, 4);
  EXPECT_EQ(r->at.width, 3);
  // -1 stands for no net, as 0 or more could be an object index.
  EXPECT_EQ(r->net, -1);
  EXPECT_EQ(r->construct, 0);
  EXPECT_EQ(r->form2d, 0);
  EXPECT_EQ(r->box[3], 5.0);
  EXPECT_EQ(OmBinObjClassIdx(bin, r->arr), kOmClassDouble);
  // Value 10 is the y of the fourth point: 3 * 3 + 1.
  EXPECT_EQ(static_cast<const double*>(Values(p))[10], 5.0);
  EXPECT_EQ(StoredSize(p), 80);
  int dim = 0;
  ASSERT_EQ(Send(p, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(PlineTest, BadArgumentsAddNothing) {
  const double box[6] = {};
  const double pts[6] = {};
  struct Case {
    int count, dim, kind;
    const void* values;
  };
  // One bad argument in each case: no points, a dimension of 4, an integer array, and no values.
  const Case cases[] = {
      {0, 2, kOmClassDouble, pts},
      {3, 4, kOmClassDouble, pts},
      {3, 2, kOmClassInteger, pts},
      {3, 2, kOmClassFloat, nullptr},
  };
  const int before = LiveCount();
  for (const Case& c : cases) {
    int idx = -7;
    EXPECT_EQ(CdPlineCreate(box, c.count, c.values, c.dim, c.kind, nullptr, 0, &idx), 1) << c.count << " " << c.dim;
    // Counts the coordinate array too, so a refusal that comes after the array was added would
    // show here.
    EXPECT_EQ(LiveCount(), before);
  }
  // Without a place for the new index the caller could never find the object, so this is refused
  // as well.
  EXPECT_EQ(CdPlineCreate(box, 3, pts, 2, kOmClassDouble, nullptr, 0, nullptr), 1);
}

// Every allocation that fails leaves the bin as it was: no array without
// its polyline.
TEST_F(PlineTest, AllocationFailuresLeaveNothingBehind) {
  const double box[6] = {1, 3, 1, 4, 0, 0};
  const double pts[6] = {1, 1, 3, 1, 3, 4};
  const int before = LiveCount();
  int st = 1, failed = 0;
  // Fails the first allocation, then the second, and so on, until n is past the last one that
  // creation makes and the call succeeds. The limit of 40 only stops an endless loop.
  for (long n = 1; n < 40 && st != 0; ++n) {
    JkMemTestFailAt(n);
    int idx = -1;
    st = CdPlineCreate(box, 3, pts, 2, kOmClassDouble, nullptr, 0, &idx);
    // Disarmed before anything else runs, so that the checks, and the messages they build, can't
    // meet the failure.
    JkMemTestFailAt(0);
    if (st != 0) {
      ++failed;
      EXPECT_EQ(LiveCount(), before) << n;
    }
  }
  // Without at least one failure the loop would have proved nothing about cleaning up.
  EXPECT_GT(failed, 0);
  EXPECT_EQ(st, 0);
  // The one success adds two objects, the polyline and its array.
  EXPECT_EQ(LiveCount(), before + 2);
}

TEST_F(PlineTest, OlderRevisionsGrowTo80Bytes) {
  JsCdPline r{};
  r.count = 2;
  r.dim = 2;
  r.form2d = 1;
  // Not zero, so the test can see whether the upgrade clears the byte or keeps it.
  r.zero67 = 9;
  r.net = 33;  // older records stored no net
  // Only the first 72 bytes of the record are added, under revisions 0 and 1, to stand for objects
  // from older files.
  JsOmAddHead h0 = TestAddHead(&r, 72, OmClassWord(kCdPlineClass, 0));
  JsOmAddHead h1 = TestAddHead(&r, 72, OmClassWord(kCdPlineClass, 1));
  int rev0 = -1, rev1 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h0, &rev0), 0);
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h1, &rev1), 0);
  // Adding does not upgrade; the records are still 72 bytes long here and grow when the bin is
  // loaded again.
  EXPECT_EQ(StoredSize(rev0), 72);
  EXPECT_EQ(StoredSize(rev1), 72);
  JsObjBin* loaded = Reloaded("plines");
  ASSERT_NE(loaded, nullptr);
  struct Case {
    int idx;
    uint8_t form2d, zero67;
  };
  // Revision 0 has both bytes cleared, while revision 1 keeps its 1 and 9. The net becomes -1 for
  // both, so the 33 is not taken over.
  const Case cases[] = {{rev0, 0, 0}, {rev1, 1, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(Head(c.idx)->size, 80);
    EXPECT_EQ(Head(c.idx)->revision, 2);
    EXPECT_EQ(Rec<JsCdPline>(c.idx)->form2d, c.form2d);
    EXPECT_EQ(Rec<JsCdPline>(c.idx)->zero67, c.zero67);
    EXPECT_EQ(Rec<JsCdPline>(c.idx)->net, -1);
    EXPECT_EQ(Rec<JsCdPline>(c.idx)->count, 2);
    EXPECT_EQ(StoredSize(c.idx), 80);
  }
  // The first bin is made active again before the loaded one closes, so the document is not left
  // with a closed bin as its active one.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(PlineTest, KeyPointsByNumber) {
  const int p3 = Make3(JsWireAt{2, 1, 1, 0}, kOmClassFloat);
  const int p2 = Make2();
  struct Case {
    int idx, number, answer;
    double want[3];
  };
  // A valid number comes back unchanged with its point; one below 0 or past the last point comes
  // back as -1 and leaves the point alone. The 2D polyline writes x and y only, so z keeps its -9.
  const Case cases[] = {
      {p3, 0, 0, {0, 0, 0}},          {p3, 3, 3, {10, 5, 2}}, {p3, 4, -1, {-9, -9, -9}}, {p3, -1, -1, {-9, -9, -9}},
      {p3, 100000, -1, {-9, -9, -9}}, {p2, 2, 2, {3, 4, -9}}, {p2, 3, -1, {-9, -9, -9}},
  };
  for (const Case& c : cases) {
    // The number is both question and answer, so each case sends a fresh copy.
    int n = c.number;
    double pt[3] = {-9, -9, -9};
    ASSERT_EQ(Send(c.idx, kOmMethodCritPnt, &n, pt), 0);
    EXPECT_EQ(n, c.answer) << c.number;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pt[k], c.want[k]) << c.number << " " << k;
  }
}

TEST_F(PlineTest, DrawingUsesTheEntryOfItsForm) {
  struct Case {
    int form2d;
    bool threeD;
    const char* entry;
    int precision;
  };
  // 3D polylines have one entry. In 2D, form2d decides: 1 draws a point list and 0 a polyline.
  const Case cases[] = {
      {0, true, "entry.polyline", 2},
      {1, false, "entry.pointList2", 2},
      {0, false, "entry.polyline2", 2},
  };
  for (const Case& c : cases) {
    GlRecClear();
    const int p = c.threeD ? Make3() : Make2(c.form2d);
    ASSERT_EQ(Send(p, kOmMethodDisp), 0);
    ASSERT_EQ(GlRecCountOf(c.entry), 1) << c.entry;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind(c.entry, 0), &e), 0);
    // The values checked in the entry are the object's index, the precision (2 for doubles, 1 for
    // floats) and the number of points.
    EXPECT_EQ(e.ints[0], p) << c.entry;
    EXPECT_EQ(e.ints[2], c.precision) << c.entry;
    EXPECT_EQ(e.ints[3], c.threeD ? 4 : 3) << c.entry;
  }
  // A float 3D polyline: precision 1; a cached buffer draws instead.
  GlRecClear();
  const int f = Make3(JsWireAt{2, 1, 1, 0}, kOmClassFloat);
  ASSERT_EQ(Send(f, kOmMethodDisp), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline", 0), &e), 0);
  EXPECT_EQ(e.ints[2], 1);
  const char* name = OmNameGet(bin, f);
  const float xyz[6] = {0, 0, 0, 1, 1, 1};
  // Buffers are found by the object's name, so one made under this name is taken for the
  // polyline's own, even though it has 2 points and not 4.
  ASSERT_EQ(diVBOPline_Create(name ? name : "", 2, xyz), 0);
  GlRecClear();
  ASSERT_EQ(Send(f, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  // A blanked polyline draws nothing.
  GlRecClear();
  const int hidden = Make3(JsWireAt{2, 1, 1, 255});
  ASSERT_EQ(Send(hidden, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
}

// Mode 254 is pickable only while external references are not shown; the
// other negative modes also need blanked objects to be pickable.
TEST_F(PlineTest, PickSkipRulesOfHiddenModes) {
  struct Case {
    uint8_t mode;
    int eref, blanked;
    bool picked;
  };
  // As signed bytes 255, 254 and 253 are -1, -2 and -3. Shown external references rule out 254 and
  // 255 even with blanked objects pickable, while mode 0 ignores both switches.
  const Case cases[] = {
      {254, 0, 0, true}, {254, 1, 0, false}, {254, 1, 1, false}, {255, 0, 0, false},
      {255, 0, 1, true}, {255, 1, 1, false}, {253, 0, 1, true},  {0, 1, 0, true},
  };
  for (const Case& c : cases) {
    const int p = Make3(JsWireAt{2, 1, 1, c.mode});
    JgCdErefDisp = c.eref;
    JgPickBlanked = c.blanked;
    PickPass();
    ASSERT_EQ(Pick(p), 0);
    EXPECT_EQ(picked_, c.picked ? p : -1) << int(c.mode) << " " << c.eref << " " << c.blanked;
  }
  JgCdErefDisp = 0;
  JgPickBlanked = 0;
  // With both switches off and a visible polyline, the class filter is the only thing left that
  // can refuse the pick.
  pick_.pickable[kCdPlineClass] = 0;
  const int p = Make3();
  PickPass();
  ASSERT_EQ(Pick(p), 0);
  EXPECT_EQ(picked_, -1);
}

// A hit on a 3D polyline gives the point on the segment the display names,
// counted from 1 (the display's own choice, the segment nearest the pick
// centre, or a test's answer); a segment number outside the polyline gives
// no point, and the hit still counts.
TEST_F(PlineTest, PickPointOnTheHitSegment) {
  // Four points make three segments, so 1 to 3 are valid answers and 0 and 4 lie just outside.
  const int p = Make3();
  rec_.wantPnt = 1;
  struct Case {
    int answer;  // the segment the display writes; -1 its own choice
    int pntSet;
    double want[3];  // the cursor and pick centre: the pick point
  };
  // For its own choice the display takes the nearest segment: (10,2,0) lies on the second, from
  // (10,0,0) to (10,5,0), and (4,0,0) on the first. The forced answers 1 and 3 use the start point
  // of their segment.
  const Case cases[] = {{-1, 1, {10, 2, 0}}, {-1, 1, {4, 0, 0}}, {1, 1, {0, 0, 0}},
                        {3, 1, {10, 5, 0}},  {4, 0, {0, 0, 0}},  {0, 0, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answer << " " << c.want[0] << " " << c.want[1]);
    PickPass();
    DiTestAnswers()->pickSegment = c.answer;
    ASSERT_EQ(diSetPickCenter(c.want), 0);
    double dev[3] = {};
    if (c.pntSet) {
      // The record wants the cursor in device coordinates, so the expected point is projected
      // first; the pick then has to find its way back to it.
      ASSERT_EQ(diObjToDev3(c.want, dev), 0);
    }
    rec_.devPnt[0] = static_cast<float>(dev[0]);
    rec_.devPnt[1] = static_cast<float>(dev[1]);
    // The record is shared by all cases, so the last result is cleared; otherwise an old point
    // could pass for a new one.
    rec_.pntSet = 0;
    std::memset(rec_.pnt, 0, sizeof rec_.pnt);
    ASSERT_EQ(Pick(p), 0);
    // The object is picked even when the segment number gives no point.
    EXPECT_EQ(picked_, p);
    EXPECT_EQ(rec_.pntSet, c.pntSet);
    // The cursor went through floats and a projection, so the point can't be expected to match
    // exactly.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rec_.pnt[k], c.want[k], 1e-5) << k;
  }
}

TEST_F(PlineTest, TransformMovesBoxAndPointsAndDropsTheBuffer) {
  JsMat3 m = JgIdentMat3;
  // The matrix starts as a copy of the identity, so its flag has to be cleared once it holds a
  // move.
  m.ident = 0;
  m.m[0][3] = 100;  // move by (100, 0, 7)
  m.m[2][3] = 7;
  const int p2 = Make2();
  const int p3 = Make3(JsWireAt{2, 1, 1, 0}, kOmClassFloat);
  const char* name = OmNameGet(bin, p3);
  const float xyz[6] = {0, 0, 0, 1, 1, 1};
  ASSERT_EQ(diVBOPline_Create(name ? name : "", 2, xyz), 0);
  ASSERT_EQ(Send(p2, kOmMethodXform, &m), 0);
  ASSERT_EQ(Send(p3, kOmMethodXform, &m), 0);
  const auto* v2 = static_cast<const double*>(Values(p2));
  EXPECT_EQ(v2[0], 101.0);
  // Value 5 is the y of the third point, which a move of 0 in y leaves at 4.
  EXPECT_EQ(v2[5], 4.0);
  EXPECT_EQ(Rec<JsCdPline>(p2)->box[0], 101.0);
  // A 3D polyline's points follow its box.
  const auto* v3 = static_cast<const float*>(Values(p3));
  // The fourth point goes from (10,5,2) to (110,5,9): value 9 is its x and value 11 its z.
  EXPECT_EQ(v3[9], 110.0f);
  EXPECT_EQ(v3[11], 9.0f);
  // The z range 0 to 2 becomes 7 to 9, in step with the points.
  EXPECT_EQ(Rec<JsCdPline>(p3)->box[4], 7.0);
  EXPECT_EQ(Rec<JsCdPline>(p3)->box[5], 9.0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("Pline", name ? name : "", 0, &info), 0);
  // The buffer holds the old positions and would be drawn in place of the moved points, so the
  // transform has to drop it.
  EXPECT_EQ(info.exists, 0);
}

// A touch that fails (memory for the undo image runs out) leaves the
// polyline and its points as they were.
TEST_F(PlineTest, FailedTouchChangesNothing) {
  const int p = Make2();
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = 100;
  // With undo on, the transform must first save an image of what it changes, and that brings in
  // the allocations that can fail.
  doc->undoOn = 1;
  int st = 1, failed = 0;
  for (long n = 1; n < 40 && st != 0; ++n) {
    JkMemTestFailAt(n);
    st = Send(p, kOmMethodXform, &m);
    JkMemTestFailAt(0);
    if (st != 0) {
      ++failed;
      // Box and points are separate objects, so both are checked: a failure between the two must
      // not leave one moved and the other not.
      EXPECT_EQ(Rec<JsCdPline>(p)->box[0], 1.0) << n;
      EXPECT_EQ(static_cast<const double*>(Values(p))[0], 1.0) << n;
    }
  }
  doc->undoOn = 0;
  EXPECT_GT(failed, 0);
  EXPECT_EQ(st, 0);
  // 1 + 100, not more: of all the attempts only the last one moved the points.
  EXPECT_EQ(static_cast<const double*>(Values(p))[0], 101.0);
}

TEST_F(PlineTest, VariablesAndTheNet) {
  const int p = Make3(JsWireAt{2, 1, 1, 253});
  const int net = Make2();
  const int other = Make2();
  struct Get {
    int code, want;
  };
  // A negative code reads the variable and the same code without the sign writes it.
  const Get gets[] = {{-9, 0}, {-75, 1}, {-251, -1}};
  for (const Get& g : gets) {
    int code = g.code, v = -5;
    ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
    EXPECT_EQ(v, g.want) << g.code;
  }
  int code = 9, v = 5;
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  // Any value that isn't zero is stored as 1; here v is 5.
  EXPECT_EQ(Rec<JsCdPline>(p)->construct, 1);
  code = 77;
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  // The code set to 0 tells the sender that the variable is unknown or can't be written, while the
  // call itself still returns 0.
  EXPECT_EQ(code, 0);
  code = 75;  // read only
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  code = 251, v = net;
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(Rec<JsCdPline>(p)->net, net);
  // The same net again deletes nothing.
  code = 251, v = net;
  // The net is an object the polyline holds by index. If the old one were deleted without
  // comparing, storing the same index would leave it pointing at nothing.
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, net), kCdPlineClass);
  // Another net: the present one goes.
  code = 251, v = other;
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(Rec<JsCdPline>(p)->net, other);
  EXPECT_LT(OmBinObjClassIdx(bin, net), 0);
}

TEST_F(PlineTest, LimitsAndDependencyWord) {
  const int p = Make2();
  double box[6] = {};
  ASSERT_EQ(Send(p, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(box[3], 4.0);
  const double set[6] = {-1, 1, -2, 2, 0, 0};
  // The same method reads or writes the box, depending on which argument is given: an input box is
  // stored as it is, an output box is filled.
  ASSERT_EQ(Send(p, kOmMethodLimits, set), 0);
  EXPECT_EQ(Rec<JsCdPline>(p)->box[2], -2.0);
  // One call stores the word and hands it back, so both the answer and the record are checked.
  const int32_t dep = 12;
  int32_t out = 0;
  ASSERT_EQ(Send(p, kOmMethodDep, &dep, &out), 0);
  EXPECT_EQ(out, 12);
  EXPECT_EQ(Rec<JsCdPline>(p)->dep, 12);
}

TEST_F(PlineTest, DeletingDeletesTheArrayFirst) {
  const int p = Make2();
  // Read beforehand, because the record that holds the index is gone after the deletion.
  const int arr = Rec<JsCdPline>(p)->arr;
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(doc, bin, &h), 0);
  EXPECT_LT(OmBinObjClassIdx(bin, p), 0);
  // Nothing else here refers to the array, so it would stay in the bin for good if the polyline
  // did not take it along.
  EXPECT_LT(OmBinObjClassIdx(bin, arr), 0);
}

TEST_F(PlineTest, ZeroDisplayDropsTheBuffer) {
  const int p = Make3();
  const char* name = OmNameGet(bin, p);
  const float xyz[6] = {0, 0, 0, 1, 1, 1};
  // Made by hand under the polyline's name, so there is a buffer to drop without drawing first.
  ASSERT_EQ(diVBOPline_Create(name ? name : "", 2, xyz), 0);
  ASSERT_EQ(Send(p, kOmMethodZeroDisp), 0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("Pline", name ? name : "", 0, &info), 0);
  EXPECT_EQ(info.exists, 0);
}

}  // namespace
