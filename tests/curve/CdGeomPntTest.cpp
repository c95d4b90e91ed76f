// Points on objects: a fraction of a line's length, the middle of a ruled
// face, and the part a component refers to.
#include <gtest/gtest.h>

#include <cstring>

#include "CurveDocTest.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "curve/CdGeomPnt.h"
#include "disp/DispTest.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmLink.h"
#include "om/OmObj.h"

namespace {

constexpr int kCurveCls = 54;
constexpr int kFaceCls = 43;
constexpr int kCompCls = 88;

// File-level because Geom21 is a plain function with no fixture to read from. SetUp fills both for
// each test and TearDown frees them.
JsNurbCurv* gLine = nullptr;
JsNurbSurf* gFace = nullptr;

// Answers a geometry request by the object's class: kind 2 and a copy of the face for class 43,
// otherwise kind 1 and a copy of the line. Handing out copies keeps the shared originals in the
// fixture's hands. A copy that comes back null is answered with status 1.
int Geom21(JsObjHandle* h, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  if (h->obj->classId == kFaceCls) {
    g->kind = 2;
    g->srf = JkSrfCpy(gFace);
    return g->srf ? 0 : 1;
  }
  g->kind = 1;
  g->crv = JkCrvCpy(gLine);
  return g->crv ? 0 : 1;
}
int Free29(JsObjHandle*, JsObjMsg*) { return 0; }

class GeomPnt : public curve_test::CurveDocTest {
 protected:
  void SetUp() override {
    Open({kCurveCls, kFaceCls}, Geom21, Free29);
    // The last test reads its expected bin from slot 4, so the slot has to name the active bin
    // before anything is added.
    doc->bins[4] = doc->activeBin;
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 4, 0}, d[3] = {10, 4, 0};
    ASSERT_EQ(MakeLine(a, b, 3, &gLine), 0);
    JsNurbCurv* far = nullptr;
    ASSERT_EQ(MakeLine(c, d, 3, &far), 0);
    // Ruling the line at y = 0 to the one at y = 4, both with x from 0 to 10, puts the middle of
    // the face at (5, 2, 0).
    ASSERT_EQ(JkCv2CvMkRule(1e-9, gLine, far, &gFace), 0);
    JkCrvFree(&far);
    curve = Add(kCurveCls);
    face = Add(kFaceCls);
    comp = Add(kCompCls);
  }
  void TearDown() override {
    JkCrvFree(&gLine);
    JkSrfFree(&gFace);
    CurveDocTest::TearDown();
  }
  // Points the global target at the fixture's own record. A test that has not called this yet
  // exercises the refusal without a target.
  void Target(const char* file) {
    targ = JsTargObj{};
    std::strcpy(targ.fileName, file);
    targ.cls = 89;
    targ.handle = {curve.idx, nullptr, 0};
    JgTargObj = &targ;
  }
  JsObjHandle curve{}, face{}, comp{};
  JsTargObj targ{};
};

TEST_F(GeomPnt, APointAtAFractionNeedsATarget) {
  double p[3] = {7, 7, 7};
  EXPECT_EQ(YsPntOnCrv(&curve, 0.3, p), 1);
  // The 7s show that a refused call still clears the point.
  EXPECT_EQ(p[0], 0.0);
  Target("part1");
  ASSERT_EQ(YsPntOnCrv(&curve, 0.3, p), 0);
  EXPECT_NEAR(p[0], 3.0, 0.1 * JgTolPoint);  // found to a tenth of the point tolerance
  // A fraction past the end of the line is refused, not extrapolated.
  EXPECT_EQ(YsPntOnCrv(&curve, 1.3, p), 1);
}

TEST_F(GeomPnt, TheMiddleOfAFaceWithoutAComponent) {
  Target("part1");
  double uv[2], p[3];
  ASSERT_EQ(YsPntOnFace(0, &face, uv, p), 0);
  EXPECT_NEAR(p[0], 5.0, 1e-9);
  EXPECT_NEAR(p[1], 2.0, 1e-9);
  EXPECT_NEAR(p[2], 0.0, 1e-9);
  EXPECT_EQ(YsPntOnFace(0, &curve, uv, p), 1);  // not a face
}

TEST_F(GeomPnt, AComponentNamesItsPartThroughItsLink) {
  char file[512], name[512];
  EXPECT_EQ(YsCompInqPart(comp.idx, file, 512, name, 512), 1);  // no target file
  Target("part1");
  EXPECT_EQ(YsCompInqPart(comp.idx, file, 512, name, 512), 1);  // no link
  ASSERT_EQ(OmBinObjSetLink(nullptr, &comp, "parts/bracket", "Bracket"), 0);
  ASSERT_EQ(YsCompInqPart(comp.idx, file, 512, name, 512), 0);
  EXPECT_STREQ(file, "parts/bracket");
  EXPECT_STREQ(name, "Bracket");
  char shortName[4];
  // Four bytes hold three characters and the terminator, so the name is cut to "Bra" and the call
  // still succeeds.
  ASSERT_EQ(YsCompInqPart(comp.idx, file, 512, shortName, 4), 0);
  EXPECT_STREQ(shortName, "Bra");
  EXPECT_EQ(YsCompInqPart(curve.idx, file, 512, name, 512), 1);  // not a component
  EXPECT_EQ(YsCompInqPart(0, file, 512, name, 512), 1);
}

TEST_F(GeomPnt, AFailedFaceOfAComponentLeavesTheTargetBinActive) {
  Target("part1");
  JsObjBin* const targetBin = doc->bins[4];
  doc->activeSlot = 0;
  double uv[2];
  // The component has no link: the call fails before binding a part.
  EXPECT_EQ(YsPntOnFace(comp.idx, &face, uv, nullptr), 1);
  EXPECT_EQ(doc->activeBin, targetBin);
}

}  // namespace
