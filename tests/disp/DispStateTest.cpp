// Display records per document, buffers, answers and bad input.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispCallback.h"
#include "disp/DispErr.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "disp/DispTest.h"
#include "disp/DispText.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "gl/GlRec.h"

namespace {

// Every test starts with the display state reset and the error log empty, so Logged finds only
// entries the test itself caused.
class DispState : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  // Searches the whole log, not just its last entry. A test that expects the same number twice
  // must therefore call JkErrTestClear in between, or the older entry would satisfy the second
  // check.
  static bool Logged(int number) {
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.number == number) return true;
    }
    return false;
  }
  // Buffers are looked up by kind plus either a name or a number: sets pass an empty name and
  // their number, edge buffers their name and 0. A failed lookup marks the test as failed but does
  // not stop it.
  static DiVboInfo Info(const char* kind, const char* name, int id) {
    DiVboInfo i{};
    EXPECT_EQ(DiTestVboInfo(kind, name, id, &i), 0) << kind << " " << name;
    return i;
  }
};

// Counts the runs of DispTrav; its address also serves as the non-null record handed to PickTrav.
int gDispTravRuns = 0;
int DispTrav() {
  ++gDispTravRuns;
  return 0;
}
// Packs its arguments into the answer so that one number shows whether all three arrived.
int PickTrav(int view, int arg, void* rec) { return view * 100 + arg + (rec ? 1 : 0); }
int PickCount(int* n) {
  *n = 3;
  return 0;
}

}  // namespace

TEST_F(DispState, BufferCreatedLoadedDrawnTwiceAndDeletedShowsCounts) {
  const char* name = "Body1";
  EXPECT_EQ(diVBOBrepEdge_Draw(name), 0) << "no buffer yet: the caller builds it";
  ASSERT_EQ(diVBOBrepEdge_Create(name), 0);
  const float data[6] = {0, 0, 0, 1, 2, 3};
  // The count here is of floats, two points of three; diVBOCurve_Create below takes a count of
  // points instead.
  ASSERT_EQ(diVBOBrepEdge_LoadData(name, 6, data), 0);
  EXPECT_EQ(diVBOBrepEdge_Draw(name), 1);
  EXPECT_EQ(diVBOBrepEdge_Draw(name), 1);
  ASSERT_EQ(diVBOBrepEdge_Delete(name), 0);
  // The counters outlive the buffer: after the delete the entry can still be queried and only
  // exists drops to 0.
  const DiVboInfo i = Info("BrepEdge", name, 0);
  EXPECT_EQ(i.exists, 0);
  EXPECT_EQ(i.created, 1);
  EXPECT_EQ(i.loaded, 1);
  EXPECT_EQ(i.drawn, 2);
  EXPECT_EQ(i.deleted, 1);
  EXPECT_EQ(diVBOBrepEdge_Draw(name), 0) << "a deleted buffer does not draw";
  // The draw log holds calls, not successes: one before the buffer existed, two that drew and one
  // after the delete make 4, while the drawn counter stays at 2.
  EXPECT_EQ(GlRecCountOf("diVBOBrepEdge_Draw"), 4);
}

TEST_F(DispState, BufferKeepsItsContents) {
  const float pts[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  ASSERT_EQ(diVBOCurve_Create("Crv", 3, pts), 0);
  const DiVboInfo i = Info("Curve", "Crv", 0);
  // Three points of three coordinates are stored as nine values.
  ASSERT_EQ(i.nValues, 9);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(i.values[k], pts[k]);
  ASSERT_EQ(diVBOCurve_Draw("Crv"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("diVBOCurve_Draw"), &e), 0);
  EXPECT_EQ(e.nPoints, 3);
  EXPECT_EQ(diVBOClearFile("Crv"), 0);
  EXPECT_EQ(DiTestVboCount("Curve"), 0);
}

// The log tells the reasons apart: 6 for a name never created, 7 for a buffer or set already
// deleted, 8 for an unknown set number.
TEST_F(DispState, AddingIntoMissingOrDeletedBuffersIsRefusedAndLogged) {
  const float p[3] = {1, 2, 3};
  EXPECT_EQ(diVBOBrepEdge_LoadData("Nowhere", 3, p), 1);
  EXPECT_TRUE(Logged(6));
  ASSERT_EQ(diVBOSTL_Create(4, 2), 0);
  ASSERT_EQ(diVBOSTL_AddVertex(4, 2, p), 0);
  ASSERT_EQ(diVBOSTL_Delete(4, 2), 0);
  JkErrTestClear();
  EXPECT_EQ(diVBOSTL_AddVertex(4, 2, p), 1);
  EXPECT_TRUE(Logged(7));
  JkErrTestClear();
  EXPECT_EQ(diVBOSet_Draw(999), 0) << "an unknown set draws nothing";
  EXPECT_TRUE(Logged(8));
  const int set = diVBOSet_New();
  ASSERT_GT(set, 0);
  const DiMarkerRec m{0, {1, 2, 3}, 0, 1, 0, 0, 4, 5, 6};
  EXPECT_EQ(diVBOSet_AddPoint3(set, &m), 0);
  EXPECT_EQ(diVBOSet_Draw(set), 1) << "a set that drew answers non-zero";
  EXPECT_EQ(diVBOSet_Delete(set), 0);
  JkErrTestClear();
  EXPECT_EQ(diVBOSet_Draw(set), 0) << "a deleted set draws nothing";
  EXPECT_TRUE(Logged(7));
  JkErrTestClear();
  EXPECT_EQ(diVBOSet_AddPoint3(set, &m), 1);
  EXPECT_TRUE(Logged(7));
  // The refused add and the refused draw must not count, so both counters stay at 1 although each
  // call was made again after the delete.
  const DiVboInfo i = Info("Set", "", set);
  EXPECT_EQ(i.added, 1);
  EXPECT_EQ(i.drawn, 1);
  EXPECT_EQ(i.deleted, 1);
}

TEST_F(DispState, TriangleIndicesOutsideTheVerticesAreRefused) {
  const float v[3] = {0, 0, 0};
  ASSERT_EQ(diVBOSTL_Create(1, 2), 0);
  ASSERT_EQ(diVBOSTL_AddVertex(1, 2, v), 0);
  // Only vertex 0 exists, so the corner index 1 is one past the end.
  EXPECT_EQ(diVBOSTL_AddTriangle(1, 2, 0, 0, 1), 1);
  EXPECT_TRUE(Logged(9));
}

TEST_F(DispState, EmptyStackPopIsRefusedAndLogged) {
  EXPECT_EQ(diMatPop(), 1);
  EXPECT_TRUE(Logged(1));
  // The refused pop must leave the depth at 0, not below it.
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_EQ(diMatRestore(), 1);
  EXPECT_TRUE(Logged(11));
  // Memory that does not hold a saved matrix stack has to be refused instead of being restored
  // from.
  const char junk[16] = {};
  EXPECT_EQ(diMatRestore(static_cast<const void*>(junk)), 1);
}

TEST_F(DispState, NullPointArraysWithPointsAreRefusedAndLogged) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiPlineRec rec{};
  rec.count = 4;
  rec.points = nullptr;
  // The calls go through the record's function table, the way drawing code reaches them, so the
  // table's entries must do the checking.
  EXPECT_EQ(pv->fn.polyline(0, &rec), 1);
  EXPECT_EQ(pv->fn.polyline2(0, &rec), 1);
  EXPECT_EQ(pv->fn.pick(0, &rec), 1);
  EXPECT_EQ(pv->fn.pointList2(0, &rec), 1);
  EXPECT_EQ(diVBOCurve_Create("C", 4, nullptr), 1);
  EXPECT_NE(diVBOSet_AddEdge(diVBOSet_New(), 1, 2, nullptr), 0);
  const float cursor[2] = {0, 0};
  // This call answers the index of a point, where 1 would be a hit, so a refusal is -1.
  EXPECT_EQ(diInqClosestPoint(cursor, static_cast<const double*>(nullptr), 3, 2, 5, nullptr), -1);
  EXPECT_TRUE(Logged(4));
  rec.count = -1;
  EXPECT_EQ(pv->fn.polyline(0, &rec), 1);
  EXPECT_TRUE(Logged(5));
  EXPECT_EQ(pv->fn.polyline(0, nullptr), 1);
  EXPECT_TRUE(Logged(3));
  rec.count = 0;
  EXPECT_EQ(pv->fn.polyline(0, &rec), 0) << "no points and no array is an empty polyline";
}

TEST_F(DispState, OneRecordPerDocumentAndTheActiveOneForNull) {
  // These addresses point at no object. The records use a document only as a key, so looking up,
  // activating and releasing must never read through the pointer.
  JsObjDoc* a = reinterpret_cast<JsObjDoc*>(0x1000);
  JsObjDoc* b = reinterpret_cast<JsObjDoc*>(0x2000);
  YeDispPubVars* app = YeDispPubVars::get(nullptr);
  YeDispPubVars* pa = YeDispPubVars::get(a);
  YeDispPubVars* pb = YeDispPubVars::get(b);
  EXPECT_NE(pa, pb);
  EXPECT_NE(pa, app);
  EXPECT_EQ(YeDispPubVars::get(a), pa);
  pa->hatchPass = 1;
  EXPECT_EQ(pb->hatchPass, 0);
  // A null document means whichever record is active, so the same call changes its answer with
  // each setActive.
  YeDispPubVars::setActive(b);
  EXPECT_EQ(YeDispPubVars::get(nullptr), pb);
  YeDispPubVars::setActive(a);
  EXPECT_EQ(YeDispPubVars::get(nullptr), pa);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->hatchPass, 1);
  // Releasing the active document must also clear the active pointer; otherwise a null lookup
  // would return a freed record. It falls back to the application's record instead.
  YeDispPubVars::release(a);
  EXPECT_EQ(YeDispPubVars::active(), nullptr);
  EXPECT_EQ(YeDispPubVars::get(nullptr), app);
  // Every record's function table is filled.
  EXPECT_NE(pb->fn.polyline, nullptr);
  EXPECT_NE(pb->fn.primitive, nullptr);
  // The private records are kept per document too, apart from the public ones.
  EXPECT_NE(YeDispPriVars::get(b), YeDispPriVars::get(nullptr));
}

TEST_F(DispState, BoxAnswersHaveDefaultsAndFollowTheTest) {
  // A box in the middle of the view is inside, one far away outside.
  const float in0[3] = {-1, -1, -1}, in1[3] = {1, 1, 1};
  const float out0[3] = {1000, 1000, 0}, out1[3] = {1001, 1001, 0};
  EXPECT_EQ(diBoxCheck(in0, in1), 0);
  EXPECT_EQ(diBoxCheck(out0, out1), 1);
  // An answer set by the test takes precedence over the computed one: the same box that was inside
  // now counts as outside.
  DiTestAnswers()->boxCheck = 1;
  EXPECT_EQ(diBoxCheck(in0, in1), 1);
}

TEST_F(DispState, ClosestPointIsTheNearestOnScreenUnlessTheTestSaysOtherwise) {
  // The start view shows 100 units in 600 pixels around the origin, whose
  // device position is the window centre (400, 300).
  const double pts[9] = {30, 0, 0, 1, 1, 0, -20, 5, 0};
  // The cursor lies on the origin. Point 1 is about 1.4 units or 8.5 pixels away, point 2 about
  // 124 pixels and point 0 180 pixels, so index 1 wins.
  const float cursor[2] = {400, 300};
  double best[3] = {};
  EXPECT_EQ(diInqClosestPoint(cursor, pts, 3, 2, 3, best), 1);
  EXPECT_EQ(best[0], 1);
  DiTestAnswers()->closestPoint = 2;
  EXPECT_EQ(diInqClosestPoint(cursor, pts, 3, 2, 3, best), 2);
}

TEST_F(DispState, TheCurrentMatrixIsTheStacksTop) {
  JsMat3 got{};
  ASSERT_EQ(diMatGetAct(&got), 0);
  // With nothing pushed the current matrix is the identity, so callers need no special case for an
  // empty stack.
  EXPECT_EQ(diMatrixEqual(&got, &JgIdentMat3), 1);
  const JsMat3 a = {0, {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}}};
  const JsMat3 b = {0, {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 5}}};
  ASSERT_EQ(diMatPush(&a), 0);
  // A push multiplies onto the current top: after a and b the top is a times b, not b alone. The
  // pop then brings back a.
  ASSERT_EQ(diMatPush(&b), 0);
  JsMat3 want{};
  ASSERT_EQ(diMultMat(&a, &b, &want), 0);
  ASSERT_EQ(diMatGetAct(&got), 0);
  EXPECT_EQ(diMatrixEqual(&got, &want), 1);
  ASSERT_EQ(diMatPop(), 0);
  ASSERT_EQ(diMatGetAct(&got), 0);
  EXPECT_EQ(diMatrixEqual(&got, &a), 1);
  EXPECT_EQ(diMatGetAct(nullptr), 1);
  EXPECT_TRUE(Logged(kDispErrNullArg));
}

TEST_F(DispState, ObjectToDeviceAndBackRoundTrip) {
  const JsMat3 m = {0, {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}}};
  ASSERT_EQ(diMatPush(&m), 0);
  const double o[3] = {1.5, 2.5, 0};
  double d[3];
  ASSERT_EQ(diObjToDev3(o, d), 0);
  // The pushed matrix shifts the point to (4.5, 0.5), and at 6 pixels per unit around the centre
  // it lands on (427, 303).
  EXPECT_NEAR(d[0], 400 + 4.5 * 6, 1e-9);
  EXPECT_NEAR(d[1], 300 + 0.5 * 6, 1e-9);
  double back[3];
  // The way back has to undo both the view and the pushed matrix, otherwise the shift by (3, -2)
  // would remain in the result.
  ASSERT_EQ(diDevToObjDP(d, back), 0);
  EXPECT_NEAR(back[0], 1.5, 1e-9);
  EXPECT_NEAR(back[1], 2.5, 1e-9);
  JsMat3 top;
  ASSERT_EQ(diGetStdVuMat(0, &top), 0);
  const double w[3] = {1, 2, 3};
  double l[3], w2[3];
  // World to local and back through the same matrix must cancel out, whichever standard view it
  // is.
  ASSERT_EQ(diWldToLocDP(&top, w, l), 0);
  ASSERT_EQ(diLocToWldDP(&top, l, w2), 0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(w2[k], w[k], 1e-12);
}

TEST_F(DispState, MultMatAppliesSecondThenFirst) {
  const JsMat3 t = {0, {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  JsMat3 s = {0, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}};
  JsMat3 out;
  ASSERT_EQ(diMultMat(&t, &s, &out), 0);
  double p[3] = {1, 0, 0}, q[3];
  ASSERT_EQ(diXformPnt(&out, p, q), 0);
  // 1 * 2 + 10 = 12; the other order would give (1 + 10) * 2 = 22.
  EXPECT_DOUBLE_EQ(q[0], 12);  // scaled first, then moved
  // The form with two arguments writes the product over its second one, so s no longer holds the
  // scaling afterwards.
  ASSERT_EQ(diMultMat(&t, &s), 0);
  EXPECT_EQ(diMatrixEqual(&s, &out), 1);
  // diMatCmp answers 1 for a difference, the opposite sense of diMatrixEqual.
  EXPECT_EQ(diMatCmp(&s, &t), 1);
}

TEST_F(DispState, RotationTurnsAboutTheAxisThroughTheOriginAfterM) {
  // A quarter turn about z through (1, 0, 0), after a shift by (0, 0, 5).
  JsMat3 m = {0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 5}}};
  // The axis has length 2 on purpose: only its direction may count, not its length.
  const double origin[3] = {1, 0, 0}, axis[3] = {0, 0, 2};
  ASSERT_EQ(diRotMat(&m, origin, axis, M_PI / 2), 0);
  const double p[3] = {2, 0, 0};
  double q[3];
  ASSERT_EQ(diXformPnt(&m, p, q), 0);
  // (2, 0, 0) is first shifted to (2, 0, 5). Seen from the origin (1, 0, 0) it lies at x = 1, the
  // quarter turn takes that to y = 1, and adding the origin back gives (1, 1, 5).
  EXPECT_NEAR(q[0], 1, 1e-12);
  EXPECT_NEAR(q[1], 1, 1e-12);
  EXPECT_NEAR(q[2], 5, 1e-12);
  EXPECT_EQ(m.ident, 0);
}

// A zero axis has no direction to normalise and is logged under the same number as NaN input. Each
// refusal must come before the matrix is touched.
TEST_F(DispState, RotationWithABadAxisAngleOrOriginIsRefusedAndKeepsM) {
  const double nan = std::nan(""), z[3] = {0, 0, 1}, o[3] = {0, 0, 0};
  const double zero[3] = {0, 0, 0}, nanAxis[3] = {nan, 0, 1}, nanOrigin[3] = {0, nan, 0};
  const struct {
    const char* name;
    const double* origin;
    const double* axis;
    double angle;
    int logged;
  } cases[] = {
      {"null axis", o, nullptr, 1.0, kDispErrNullArg},      {"zero axis", o, zero, 1.0, kDispErrNotFinite},
      {"NaN axis", o, nanAxis, 1.0, kDispErrNotFinite},     {"NaN angle", o, z, nan, kDispErrNotFinite},
      {"NaN origin", nanOrigin, z, 1.0, kDispErrNotFinite},
  };
  for (const auto& c : cases) {
    JkErrTestClear();
    // Starts from a shift, not the identity, so that a matrix reset by mistake would show in the
    // comparison.
    JsMat3 m = {0, {{1, 0, 0, 3}, {0, 1, 0, 4}, {0, 0, 1, 5}}};
    const JsMat3 before = m;
    EXPECT_EQ(diRotMat(&m, c.origin, c.axis, c.angle), 1) << c.name;
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0) << c.name;
    EXPECT_TRUE(Logged(c.logged)) << c.name;
    // The input has to be caught before a lower layer logs an entry of its own.
    EXPECT_EQ(JkErrTestCount(), 1) << c.name << ": one entry, the display's";
  }
  EXPECT_EQ(diRotMat(nullptr, o, z, 1.0), 1);
}

TEST_F(DispState, ClosestPointUsesTheSameMapAsObjectToDevice) {
  // A turned view and a pushed matrix: the point whose device position is
  // the cursor is the one picked.
  JsMat3 view;
  ASSERT_EQ(diGetStdVuMat(6, &view), 0);
  ASSERT_EQ(diSetVuMat(&view), 0);
  const JsMat3 m = {0, {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}}};
  ASSERT_EQ(diMatPush(&m), 0);
  const double pts[9] = {0, 0, 0, 5, 0, 2, -4, 2, 7};
  double d[3];
  // The cursor is computed with the forward map, so the pick can only hit the right point if both
  // functions apply the view and the matrix stack alike.
  ASSERT_EQ(diObjToDev3(pts + 6, d), 0);
  const float cursor[2] = {static_cast<float>(d[0]), static_cast<float>(d[1])};
  // The output point is optional: with a null pointer the index is still answered.
  EXPECT_EQ(diInqClosestPoint(cursor, pts, 3, 2, 3, static_cast<double*>(nullptr)), 2);
  ASSERT_EQ(diObjToDev3(pts + 3, d), 0);
  const float cursor2[2] = {static_cast<float>(d[0]), static_cast<float>(d[1])};
  EXPECT_EQ(diInqClosestPoint(cursor2, pts, 3, 2, 3, static_cast<double*>(nullptr)), 1);
}

TEST_F(DispState, StatusColourTablesDecodeAndEncode) {
  uint8_t colour = 0, base = 0;
  // One byte packs two values: the upper three bits select a colour group and the lower five hold
  // the base, so 5 * 32 + 3 = 163 gives group 5 and base 3.
  ASSERT_EQ(diDecodeClr2in1(5 * 32 + 3, &colour, &base), 0);
  EXPECT_EQ(colour, DecodeClrTable[5]);
  EXPECT_EQ(base, 3);
  EXPECT_EQ(diEncodeClr2in1(3, DecodeClrTable[5]), 5 * 32 + 3);
  // Several groups may decode to one colour, so encoding such a colour need not return the group
  // it came from.
  EXPECT_EQ(EncodeClrTable[16], 4) << "the later group owns a shared colour";
  // Values below 32 belong to group 0, which decodes to colour 0 and leaves the base as it is.
  ASSERT_EQ(diDecodeClr2in1(7, &colour, &base), 0);
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(base, 7);
  double h, s, l;
  ASSERT_EQ(diColorIntRGB2HSL(255, 0, 0, &h, &s, &l), 0);
  uint8_t r, g, b;
  ASSERT_EQ(diColorHSL2UcharRGB(h, s, l, &r, &g, &b), 0);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(DispState, CallbacksRunPerDisplayEnvironment) {
  ASSERT_EQ(diSetAppFuncPtrDoc("Doc1", 0, DispTrav, 0, nullptr), 0);
  ASSERT_EQ(diSetAppFuncPtrDoc("Doc1", 1, PickTrav, 1, &gDispTravRuns), 0);
  ASSERT_EQ(diSetAppFuncPtrDoc("Doc1", 2, PickCount), 0);
  // The refused call must not disturb the slot: PickCount still answers 3 further down.
  EXPECT_EQ(diSetAppFuncPtrDoc("Doc1", 2, DispTrav), 1) << "slot and function kind must match";
  // Registering under a name does not activate anything; the callbacks run only once
  // diEnvMakeCurrent has chosen that environment.
  EXPECT_EQ(DiTestRunDispTrav(), 1) << "not current yet";
  ASSERT_EQ(diEnvMakeCurrent("Doc1"), 0);
  // The fixture does not reset this counter, so the test does it just before the run it counts.
  gDispTravRuns = 0;
  EXPECT_EQ(DiTestRunDispTrav(), 0);
  EXPECT_EQ(gDispTravRuns, 1);
  // 2 * 100 for the view, 1 for the registered argument and 1 for the non-null record give 202.
  EXPECT_EQ(DiTestRunPickTrav(2), 202);
  int n = 0;
  EXPECT_EQ(DiTestRunPickCount(&n), 0);
  EXPECT_EQ(n, 3);
}

TEST_F(DispState, ShaderUniformsAndMaterials) {
  ASSERT_EQ(diShaderOn(6), 0);
  ASSERT_NE(DspShdrActive, nullptr);
  EXPECT_EQ(JgDspShdrActiveId, 6);
  ASSERT_EQ(DspShdrActive->setUniform("yeuRTEchoStencil", 2), 0);
  double v = 0;
  ASSERT_EQ(DspShdrActive->getUniform("yeuRTEchoStencil", &v), 0);
  EXPECT_EQ(v, 2);
  // The registry takes ownership of the prototype, so it is made with new and not deleted here.
  auto* proto = new YsDi::Material();
  proto->Init(0, "Chrome");
  ASSERT_EQ(YsDi::diMaterialRegister("Chrome", proto), 0);
  EXPECT_EQ(diShdrMaterialOn(12, "Chrome"), 0);
  EXPECT_EQ(diShdrMaterialOn(12, "Unknown"), 1);
  EXPECT_TRUE(Logged(12));
  ASSERT_EQ(diShaderOff(), 0);
  // Switching off clears the active pointer, so code must test it for null before setting
  // uniforms.
  EXPECT_EQ(DspShdrActive, nullptr);
}

TEST_F(DispState, DynamicSectionClipsThePositiveSide) {
  const double n[3] = {1, 0, 0};
  // The side of a point is its x plus the offset -1: x = 2 gives 1, which is positive and clipped,
  // while x = 0 gives -1 and stays.
  ASSERT_EQ(DynSection::setPlane(0, n, -1, 1), 0);
  const double p[3] = {2, 0, 0}, q[3] = {0, 0, 0};
  // Setting a plane does not switch the section on; setEnabled does that separately.
  EXPECT_EQ(DynSection::isClipped(p), 0) << "a disabled section clips nothing";
  DynSection::setEnabled(1);
  EXPECT_EQ(DynSection::isEnabled(), 1);
  EXPECT_EQ(DynSection::isClipped(p), 1);
  EXPECT_EQ(DynSection_isClipped(q), 0);
  // Plane 3 lies outside the range of planes and is refused.
  EXPECT_EQ(DynSection::setPlane(3, n, 0, 1), 1);
}

TEST_F(DispState, DynamicSectionGivesItsCapBox) {
  double box[6] = {};
  ASSERT_EQ(DynSection::boundingBox(box), 0);
  EXPECT_EQ(box[0], -1e6) << "the start box spans a million units each way";
  EXPECT_EQ(box[5], 1e6);
  const double set[6] = {-1, 2, -3, 4, -5, 6};
  // The box is written straight into the record, so boundingBox must read it afresh on each call.
  // Six different values would reveal a swapped side.
  std::memcpy(YeDispPubVars::get(nullptr)->dynSection.box, set, sizeof set);
  ASSERT_EQ(DynSection::boundingBox(box), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], set[k]) << k;
  EXPECT_EQ(DynSection::boundingBox(nullptr), 1);
}

TEST_F(DispState, BufferManagerOwnsAndErases) {
  auto& bm = YsDi::Module::bufMan();
  auto* buf = new YsDi::VertexBuffer(4, 11);
  // A successful insert hands the buffer over to the manager, which destroys it on erase; buf must
  // not be used after that.
  ASSERT_EQ(bm.insert("Doc", 4, buf), 0);
  // This one lives on the stack, so a refused insert must leave ownership with the caller.
  // Otherwise the manager would delete memory that never came from new.
  YsDi::VertexBuffer other(4, 11);
  EXPECT_EQ(bm.insert("Doc", 4, &other), 1) << "a taken key is refused";
  EXPECT_EQ(bm.find("Doc", 4), buf);
  EXPECT_EQ(bm.findAll("Doc", 11).size(), 1u);
  EXPECT_EQ(bm.erase("Doc", 4, 0), 0);
  EXPECT_EQ(bm.find("Doc", 4), nullptr);
  // Erasing a key that is already gone is reported with 1.
  EXPECT_EQ(bm.erase("Doc", 4, 0), 1);
}

// Replacing an entry would normally mean deleting the old prototype. Here old and new are the same
// object, so the second call must leave it alone; the name read at the end shows it is still
// alive.
TEST_F(DispState, RegisteringTheSamePrototypeAgainKeepsIt) {
  auto* proto = new YsDi::Material();
  proto->Init(0, "Steel");
  ASSERT_EQ(YsDi::diMaterialRegister("Steel", proto), 0);
  ASSERT_EQ(YsDi::diMaterialRegister("Steel", proto), 0) << "the registry owns it already";
  EXPECT_EQ(diShdrMaterialOn(3, "Steel"), 0);
  EXPECT_STREQ(proto->Name(), "Steel");
}

TEST_F(DispState, NonFiniteViewportCornersAreRefusedAndLogged) {
  // A valid rectangle is set first, so that the comparisons below show it being kept and not just
  // an untouched start value.
  ASSERT_EQ(diSetVuPort(2, 0.0f, 0.0f, 0.5f, 0.5f), 0);
  DiViewRec before{};
  ASSERT_EQ(diInqVuDef(2, &before), 0);
  JkErrTestClear();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // The last set is finite, but a side of 1e30 window sizes is far beyond any pixel count and is
  // refused with the others.
  const float corners[][4] = {{nan, 0, 1, 1}, {0, inf, 1, 1}, {0, 0, -inf, 1}, {0, 0, 1, 1e30f}};
  for (const auto& c : corners) {
    EXPECT_EQ(diSetVuPort(2, c[0], c[1], c[2], c[3]), 1);
    DiViewRec after{};
    ASSERT_EQ(diInqVuDef(2, &after), 0);
    EXPECT_EQ(std::memcmp(after.devRect, before.devRect, sizeof before.devRect), 0);
  }
  EXPECT_TRUE(Logged(kDispErrNotFinite));
}

TEST_F(DispState, CountsWhoseValuesAnIntCannotNumberAreRefused) {
  // Each call stores count items of several floats; a count that overflows
  // the value count is refused before anything is read or stored.
  const float few[9] = {};
  const int tris[3] = {0, 0, 0};
  // The smallest counts that overflow: 715827883 * 3 = 2147483649 and 238609295 * 9 = 2147483655,
  // both just above INT_MAX = 2147483647.
  const int huge3 = INT_MAX / 3 + 1, huge9 = INT_MAX / 9 + 1;
  const int set = diVBOSet_New();
  ASSERT_GT(set, 0);
  // The set and this buffer must exist beforehand, or the calls that add to them would be refused
  // for a missing target and log another number.
  ASSERT_EQ(diVBOBrepEdge_Create("Body"), 0);
  const DiPinListRec pin{huge3, 0, 0, 0, few, nullptr, nullptr};
  const DiFaceAttr at{};
  const struct {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"curve", [&] { return diVBOCurve_Create("C", huge3, few); }},
      {"polyline", [&] { return diVBOPline_Create("P", huge3, few); }},
      {"edge", [&] { return diVBOEdge_Create("E", 0, huge3, few); }},
      {"face", [&] { return diVBOFaceDB_Create(1, 2, huge9, few); }},
      {"brep edge", [&] { return diVBOBrepEdge_Add("Body", 0, 1, huge3, few); }},
      {"pin list", [&] { return diVBOPinList_Create(1, 0, &pin); }},
      {"set edge", [&] { return diVBOSet_AddEdge(set, 1, huge3, few); }},
      {"set face vertices", [&] { return diVBOSet_AddFace(set, &at, huge3, few, nullptr, 1, tris); }},
      {"set face triangles", [&] { return diVBOSet_AddFace(set, &at, 3, few, nullptr, huge3, tris); }},
  };
  for (const auto& c : cases) {
    JkErrTestClear();
    EXPECT_EQ(c.call(), 1) << c.name;
    EXPECT_TRUE(Logged(kDispErrRange)) << c.name;
  }
  // A refused create must leave no empty buffer behind. The body and the set existed before, so
  // for them the contents are checked instead.
  EXPECT_EQ(DiTestVboCount("Curve"), 0);
  EXPECT_EQ(DiTestVboCount("Pline"), 0);
  EXPECT_EQ(DiTestVboCount("Edge"), 0);
  EXPECT_EQ(DiTestVboCount("FaceDB"), 0);
  EXPECT_EQ(DiTestVboCount("PinList"), 0);
  EXPECT_EQ(Info("BrepEdge", "Body", 0).nValues, 0);
  EXPECT_EQ(Info("Set", "", set).added, 0);
}

namespace {

// A buffer of the library's own kind, as the group buffers are: it sets its
// type before the insert and says when it is destroyed.
class TypedBuffer : public YsDi::VertexBuffer {
 public:
  // The counter belongs to the caller and must outlive the buffer, because the destructor still
  // writes to it.
  TypedBuffer(int id, int* destroyed) : VertexBuffer(id), destroyed_(destroyed) { setType(11); }
  ~TypedBuffer() override { ++*destroyed_; }
  int draw() override { return 1; }

 private:
  int* destroyed_;
};

}  // namespace

TEST_F(DispState, DerivedBuffersAreFoundByTypeAndDestroyedByTheManager) {
  auto& bm = YsDi::Module::bufMan();
  int destroyed = 0;
  // The key is the document together with the number, so 3 can be used in both documents. The
  // plain buffer 4 never sets type 11 and must not turn up in the search by type.
  ASSERT_EQ(bm.insert("DocA", 3, new TypedBuffer(3, &destroyed)), 0);
  ASSERT_EQ(bm.insert("DocB", 3, new TypedBuffer(3, &destroyed)), 0);
  ASSERT_EQ(bm.insert("DocA", 4, new YsDi::VertexBuffer(4)), 0);
  const auto typed = bm.findAll("DocA", 11);
  ASSERT_EQ(typed.size(), 1u);
  auto* mine = dynamic_cast<TypedBuffer*>(typed[0]);
  ASSERT_NE(mine, nullptr) << "the library recognises its buffers by their run-time type";
  EXPECT_EQ(mine->id(), 3);
  EXPECT_EQ(typed[0]->draw(), 1) << "the draw the library overrides is the one that runs";
  EXPECT_EQ(bm.find("DocA", 3, 0), typed[0]);
  // Only the buffer of DocA goes; the one with the same number in DocB lives on until clear.
  EXPECT_EQ(bm.erase("DocA", 3, 0), 0);
  EXPECT_EQ(destroyed, 1);
  // Also needed for the counter: a buffer surviving this test would later write to a local
  // variable that no longer exists.
  EXPECT_EQ(bm.clear(), 0) << "no document: every buffer goes";
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(bm.count(), 0);
}

// The header word counts the words after it, so the size is one more: 4.0 gives 5 and 0.0 gives 1.
// Negative, fractional, non-finite and too large headers are refused; 3e9 does not fit an int. The
// -1 sizes of the refused cases are not compared.
TEST_F(DispState, CopiousStreamSizeComesFromItsHeaderWord) {
  struct Case {
    float head;
    int status;
    int size;
  } cases[] = {
      {4.0f, 0, 5},   {0.0f, 0, 1},  {std::nanf(""), 1, -1}, {INFINITY, 1, -1},
      {-1.0f, 1, -1}, {1.5f, 1, -1}, {3e9f, 1, -1},
  };
  for (const auto& c : cases) {
    const float stream[2] = {c.head, 0};
    int size = -1;
    EXPECT_EQ(diInqCopSize(stream, &size) != 0, c.status != 0) << c.head;
    if (c.status == 0) {
      EXPECT_EQ(size, c.size) << c.head;
    }
  }
  int size = 0;
  EXPECT_EQ(diInqCopSize(nullptr, &size), 1);
  DiTestAnswers()->copSize = 9;
  const float stream[1] = {2.0f};
  ASSERT_EQ(diInqCopSize(stream, &size), 0);
  // The header alone would give 3; the test's answer replaces it.
  EXPECT_EQ(size, 9);
}

TEST_F(DispState, AMaterialNameWithoutAPrototypeDrawsWithoutItAndLogsNothing) {
  // A prototype the caller could not make registers the name alone; a face
  // whose name lookup found nothing passes an empty name.
  ASSERT_EQ(YsDi::diMaterialRegister("Wood", nullptr), 0);
  JkErrTestClear();
  EXPECT_EQ(diShdrMaterialOn(4, "Wood"), 1);
  EXPECT_EQ(diShdrMaterialOn(4, ""), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  // A prototype registered later under the name is the one that runs.
  auto* proto = new YsDi::Material();
  proto->Init(0, "Wood");
  // The name is already taken, but without a prototype, so this registration fills it in and does
  // not count as a duplicate.
  ASSERT_EQ(YsDi::diMaterialRegister("Wood", proto), 0);
  EXPECT_EQ(diShdrMaterialOn(4, "Wood"), 0);
}

TEST_F(DispState, ImageSizeComesFromTheFileHeaderAndABadHeaderIsNoImage) {
  // Builds just the start of a PNG file: the signature, the length and name of the first chunk,
  // then width and height.
  auto png = [](uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit length 8 is needed because the text begins with zero bytes, at which a plain
    // string would end.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Both sides are written as four bytes, highest first: 640 becomes 00 00 02 80.
    for (uint32_t v : {w, h})
      for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xFF);
    return b;
  };
  // The truncated case keeps 20 bytes, which is signature, chunk start and width, so the height is
  // missing.
  const struct {
    const char* name;
    std::string bytes;
    int status;
    int w, h;
  } cases[] = {
      {"png", png(640, 480), 0, 640, 480},
      {"ppm", "P6\n12 7\n255\n", 0, 12, 7},
      {"png side beyond an int", png(0x80000000u, 10), 1, 0, 0},
      {"png of zero width", png(0, 10), 1, 0, 0},
      {"ppm of negative width", "P6\n-4 7\n255\n", 1, 0, 0},
      {"truncated png", png(640, 480).substr(0, 20), 1, 0, 0},
      {"not an image", "hello, world", 1, 0, 0},
  };
  const std::string path = ::testing::TempDir() + "disp_image_header.bin";
  for (const auto& c : cases) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), f), c.bytes.size());
    std::fclose(f);
    // Starting at -1 shows that a refused file really writes 0 and does not just leave the
    // variables alone.
    int w = -1, h = -1;
    EXPECT_EQ(diImageSize(path.c_str(), &w, &h) != 0, c.status != 0) << c.name;
    // The file is on disk in every case; exists here means that it can be read as an image.
    EXPECT_EQ(diImageFileExists(path.c_str()), c.status == 0 ? 1 : 0) << c.name;
    EXPECT_EQ(w, c.w) << c.name;  // a refused file reads as the default 0 x 0
    EXPECT_EQ(h, c.h) << c.name;
  }
  std::remove(path.c_str());
}
