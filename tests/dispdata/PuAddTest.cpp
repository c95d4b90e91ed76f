// Quick annotation primitives: the lines, 2D lines, curves and triangles
// made in the target with their attributes, the arrows with their heads and
// labels, the text labels through a debugging tool or as annotations, and
// what a failure leaves; the curve of a profile-curve entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "DbTargetBinFixture.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "annotobj/CdAnno.h"
#include "common/JsAttr.h"
#include "core/JkMsg.h"
#include "curve/CdCop2.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispTest.h"
#include "dispdata/CdNrbCurveOnly.h"
#include "dispdata/DispDataHooks.h"
#include "dispdata/PuAdd.h"
#include "font/FontTestFonts.h"
#include "geom/GeomCopy.h"
#include "gl/GlRec.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "startup/DbCallbacks.h"
#include "startup/DbInit.h"
#include "tess/TessHooks.h"

namespace {

constexpr int kTargCls = 478;
constexpr int kAnnoCls = 479;

std::vector<int> gAdded;  // what the target took, in order
int gRefuse = 0;          // the target refuses the n-th object offered (1-based), 0 none

int TakeMember(JsObjHandle*, JsObjMsg* m) {
  if (gRefuse > 0 && static_cast<int>(gAdded.size()) + 1 == gRefuse) return 1;
  gAdded.push_back(reinterpret_cast<const JsObjHandle*>(m->arg1)->idx);
  return 0;
}

// What the annotation stand-in was given.
struct Anno {
  double pos[3];
  float height, extra;
  int mode, size;
  JsWireAt at;
};
std::vector<Anno> gAnnos;
int AnnoCreate(const double pos[3], const JsFnTextAttr* t, int mode, const JsWireAt* at, int size, const float*,
               int* index) {
  gAnnos.push_back({{pos[0], pos[1], pos[2]}, t->height, t->point1[0], mode, size, *at});
  int32_t rec = 0;
  JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kAnnoCls), 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, index);
}

class Pu : public DbTargetBinFixture {
 protected:
  Pu() : DbTargetBinFixture("pu-part") {}
  void SetUp() override {
    DbTargetBinFixture::SetUp();
    OmMethodSet(kTargCls, kOmMethodAddTo, TakeMember);
    targ = JsTargObj{};
    std::strcpy(targ.fileName, "pu-part");
    targ.handle = JsObjHandle{Obj(kTargCls), nullptr, 0};
    targ.cls = kTargCls;
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
    gAdded.clear();
    gAnnos.clear();
    gRefuse = 0;
    JgCdPuCalls.annoCreate = AnnoCreate;
    mode = JgModelMode;
  }
  void TearDown() override {
    JgCdPuCalls = {};
    JgRemoteDebugger = nullptr;
    JgTargObj = nullptr;
    OmMethodSet(kTargCls, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    DbTargetBinFixture::TearDown();
  }
  static const JsCdLine3* Line(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || h.obj->classId != kCdLine3Class) return nullptr;
    return static_cast<const JsCdLine3*>(h.obj->record);
  }
  static bool Alive(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0;
  }
  // The model mode and undo recording are as they were.
  void Restored() const {
    EXPECT_EQ(JgModelMode, mode);
    EXPECT_EQ(JgOm->undoOn, 0);
  }
  static constexpr int kLineCls[2] = {kCdLine3Class, kCdLine2Class};
  FnTestFonts fonts;  // the labels' font
  JsTargObj targ{};
  int mode = 0;
};

TEST_F(Pu, ALineIsMadeAddedAndDrawnInItsAttribute) {
  const double pts[6] = {1, 2, 3, 4, 5, 6};
  JsObjHandle h{7, nullptr, 9};  // overwritten whole
  GlRecClear();
  ASSERT_EQ(PuAddLine(pts, 5, 2, 3, &h), 0);
  // Drawn at once: its polyline from the first point to the second.
  ASSERT_EQ(GlRecCountOf("entry.polyline"), 1);
  GlRecEntry drawn{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline", 0), &drawn), 0);
  ASSERT_EQ(drawn.nPoints, 2);
  EXPECT_EQ(drawn.points[0], 1.0);
  EXPECT_EQ(drawn.points[5], 6.0);
  ASSERT_EQ(gAdded.size(), 1u);
  EXPECT_EQ(h.idx, gAdded[0]);
  EXPECT_EQ(h.z, 0u);
  EXPECT_EQ(h.obj, nullptr);
  const JsCdLine3* l = Line(h.idx);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->p0[1], 2.0);
  EXPECT_EQ(l->p1[2], 6.0);
  EXPECT_EQ(l->at.color, 5);
  EXPECT_EQ(l->at.lineType, 2);
  EXPECT_EQ(l->at.width, 3);
  EXPECT_EQ(l->at.last, 0);
  Restored();
  // The 2D line.
  const double p2[4] = {0, 0, 1, 1};
  ASSERT_EQ(PuAdd2DLine(p2, 1, 0, 1, &h), 0);
  EXPECT_EQ(gAdded.size(), 2u);
  EXPECT_EQ(h.idx, gAdded[1]);
}

TEST_F(Pu, ALineTheTargetRefusesIsGoneAgain) {
  const double pts[6] = {0, 0, 0, 1, 0, 0};
  gRefuse = 1;
  JsObjHandle h{7, nullptr, 0};
  EXPECT_EQ(PuAddLine(pts, 1, 0, 1, &h), 1);
  EXPECT_EQ(h.idx, -1);
  for (int i = targ.handle.idx + 1; i < targ.handle.idx + 8; ++i) EXPECT_FALSE(Alive(i)) << i;
  Restored();
  // Without a target nothing is made.
  JgTargObj = nullptr;
  EXPECT_EQ(PuAddLine(pts, 1, 0, 1, &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(PuAddLine(nullptr, 1, 0, 1, &h), 1);
  Restored();
}

TEST_F(Pu, ATriangleIsItsThreeSidesUpToTheFirstFailure) {
  const double pts[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  ASSERT_EQ(PuAddTriangle(pts, 4, 0, 1), 0);
  ASSERT_EQ(gAdded.size(), 3u);
  const double want[3][6] = {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    const JsCdLine3* l = Line(gAdded[k]);
    ASSERT_NE(l, nullptr);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(l->p0[c], want[k][c]) << k;
      EXPECT_EQ(l->p1[c], want[k][3 + c]) << k;
    }
  }
  gAdded.clear();
  gRefuse = 2;  // the second side is refused: the first stays, no third
  EXPECT_EQ(PuAddTriangle(pts, 4, 0, 1), 1);
  EXPECT_EQ(gAdded.size(), 1u);
}

TEST_F(Pu, ACurveNeitherCreateTakesFailsWithNoHandle) {
  JsNurbCurv bad{};  // no knots, no control points
  JsObjHandle h{7, nullptr, 0};
  EXPECT_EQ(PuAddNrbCrv(&bad, 1, 0, 1, &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_TRUE(gAdded.empty());
  EXPECT_EQ(PuAddNrbCrvTmp(nullptr, 1, 0, 1), 1);
  Restored();
}

TEST_F(Pu, AnArrowHasAShaftFourHeadLinesAndItsLabelAtTheTip) {
  const double p[3] = {0, 0, 0}, d[3] = {1, 0, 0};
  const int colour = 6;
  ASSERT_EQ(PuAddAnno(p, d, nullptr, 2.0, "A", 0.02f, &colour, 0), 0);
  ASSERT_EQ(gAdded.size(), 6u);  // five lines, then the label
  const double want[5][6] = {{0, 0, 0, 2, 0, 0},
                             {1.4, 0, 0.2, 2, 0, 0},
                             {1.4, 0, -0.2, 2, 0, 0},
                             {1.4, 0.2, 0, 2, 0, 0},
                             {1.4, -0.2, 0, 2, 0, 0}};
  for (int k = 0; k < 5; ++k) {
    const JsCdLine3* l = Line(gAdded[k]);
    ASSERT_NE(l, nullptr) << k;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(l->p0[c], want[k][c], 1e-12) << k << c;
      EXPECT_NEAR(l->p1[c], want[k][3 + c], 1e-12) << k << c;
    }
    EXPECT_EQ(l->at.color, 6);
    EXPECT_EQ(l->at.lineType, 0);
    EXPECT_EQ(l->at.width, 1);
  }
  ASSERT_EQ(gAnnos.size(), 1u);
  EXPECT_EQ(gAnnos[0].pos[0], 2.0);
  EXPECT_EQ(gAnnos[0].mode, 0);
  EXPECT_FLOAT_EQ(gAnnos[0].height, 0.02f);
  EXPECT_FLOAT_EQ(gAnnos[0].extra, 0.005f);
  EXPECT_EQ(gAnnos[0].at.color, 6);
  EXPECT_EQ(gAnnos[0].at.width, 1);
  // "A": the item count, then one line item of the test font (its type
  // and two points).
  EXPECT_EQ(gAnnos[0].size, 6);
  // A label of blanks draws nothing: no words.
  ASSERT_EQ(PuAddAnno(p, nullptr, nullptr, 0, "  ", 0.02f, &colour, 0), 0);
  ASSERT_EQ(gAnnos.size(), 2u);
  EXPECT_EQ(gAnnos[1].size, 0);
  Restored();
}

TEST_F(Pu, TheLabelGoesWhereItIsAskedAndAloneWithoutADirection) {
  const double p[3] = {1, 2, 3}, d[3] = {0, 0, 1}, zero[3] = {0, 0, 0}, at[3] = {9, 9, 9};
  const struct {
    const double* dir;
    const double* textPos;
    double length;
    size_t lines;
    double x;  // the label's x
  } cases[] = {
      {zero, nullptr, 2.0, 0, 1},  // a zero direction: only the label, at the point
      {nullptr, nullptr, 2.0, 0, 1},
      {d, nullptr, -2.0, 5, 1},  // a negative length: the label at the start
      {d, at, 2.0, 5, 9},
      {d, nullptr, 0.0, 0, 1},
  };
  for (const auto& c : cases) {
    gAdded.clear();
    gAnnos.clear();
    ASSERT_EQ(PuAddAnno(p, c.dir, c.textPos, c.length, "L", 0.01f, nullptr, 0), 0) << c.length;
    EXPECT_EQ(gAdded.size(), c.lines + 1) << c.length;
    ASSERT_EQ(gAnnos.size(), 1u);
    EXPECT_EQ(gAnnos[0].pos[0], c.x) << c.length;
    EXPECT_EQ(gAnnos[0].at.color, JgCdAnnoDimClr);
  }
}

TEST_F(Pu, AnArrowFromAnAuxiliaryPointKeepsItsHead) {
  // From (0, 100, 0) along x, the auxiliary (0, 100, 0) is no direction at all.
  const double p[3] = {0, 100, 0}, d[3] = {1, 0, 0};
  ASSERT_EQ(PuAddAnno(p, d, nullptr, 1.0, "P", 0.01f, nullptr, 0), 0);
  ASSERT_EQ(gAdded.size(), 6u);
  for (int k = 1; k < 5; ++k) {
    const JsCdLine3* l = Line(gAdded[k]);
    ASSERT_NE(l, nullptr);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(l->p0[c])) << k << c;
    const double across = std::hypot(l->p0[1] - 100.0, l->p0[2]);
    EXPECT_NEAR(across, 0.1, 1e-12) << k;
    EXPECT_NEAR(l->p0[0], 0.7, 1e-12) << k;
  }
}

TEST_F(Pu, ALabelHeightBelowZeroAndTheModesWidth) {
  const double p[3] = {0, 0, 0};
  ASSERT_EQ(PuAddAnno(p, nullptr, nullptr, 0, "H", -1.0f, nullptr, 0), 0);
  ASSERT_EQ(gAnnos.size(), 1u);
  EXPECT_FLOAT_EQ(gAnnos[0].height, 0.015f);
  // Without the annotation objects: the missing service, nothing left.
  JgCdPuCalls.annoCreate = nullptr;
  gAdded.clear();
  EXPECT_EQ(PuAddAnno(p, nullptr, nullptr, 0, "H", 0.01f, nullptr, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_TRUE(gAdded.empty());
  Restored();
}

TEST_F(Pu, TheLabelIsAnAnnotationObjectOnceTheyAreBuilt) {
  CdAnnoClassSetup();
  CdCop2ClassSetup();
  JgCdPuCalls = {};
  DbInitCb();  // every fill, the annotation objects' among them
  const int autoHide = JgAutoHide;
  JgAutoHide = 0;  // the outline kept as it is laid out
  const double p[3] = {2.0, 1.0, 0.0};
  const int colour = 5;
  ASSERT_EQ(PuAddAnno(p, nullptr, nullptr, 0, "A", 0.02f, &colour, 1), 0);
  ASSERT_EQ(gAdded.size(), 1u);
  JsObjHandle h{gAdded[0], nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  ASSERT_EQ(h.obj->classId, kCdClsAnno);
  const auto* r = static_cast<const JsCdAnno*>(h.obj->record);
  EXPECT_EQ(r->anchor[0], 2.0);
  EXPECT_EQ(r->offsetFlag, 0);  // a text annotation of mode 0
  EXPECT_FLOAT_EQ(r->xOffset, 0.005f);
  EXPECT_EQ(r->wire.color, 5);
  JsObjHandle list{r->list, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&list), 0);
  EXPECT_EQ(list.obj->size, 6 * 4) << "the outline's six words";
  JgAutoHide = autoHide;
  Restored();
}

TEST_F(Pu, ATextGoesToAnActiveDebuggingToolFirst) {
  static std::vector<double> seen;
  static int answer = 0;
  static JfDbgSlot slots[kDbgSlots] = {};
  static JfDbgAnnoSlot anno = [](const char* text, const double pos[3], double height, const int* colour) {
    seen = {static_cast<double>(text[0]), pos[1], height, colour ? static_cast<double>(*colour) : -1.0};
    return answer;
  };
  slots[0] = [](const void*, int) { return 1; };
  slots[kDbgSlotAnno] = reinterpret_cast<JfDbgSlot>(reinterpret_cast<void (*)()>(anno));
  JgRemoteDebugger = slots;
  const double pos[3] = {1, 2, 3};
  const int colour = 4;
  answer = 0;
  ASSERT_EQ(PuAddText("T", pos, 0.5, &colour), 0);
  EXPECT_EQ(seen, (std::vector<double>{'T', 2.0, 0.5, 4.0}));
  EXPECT_TRUE(gAdded.empty());
  EXPECT_TRUE(gAnnos.empty());
  // A tool that does not show it: the label is made.
  answer = 1;
  ASSERT_EQ(PuAddText("T", pos, 0.5, &colour), 0);
  ASSERT_EQ(gAnnos.size(), 1u);
  EXPECT_EQ(gAnnos[0].pos[2], 3.0);
  EXPECT_FLOAT_EQ(gAnnos[0].height, 0.5f);
  EXPECT_EQ(gAnnos[0].at.color, 4);
  // Through the geometry layer's hook, as start-up installs it.
  gAnnos.clear();
  JgRemoteDebugger = nullptr;
  int c = 2;
  ASSERT_NE(JkDbAnnoDisp, nullptr);
  ASSERT_EQ(JkDbAnnoDisp(const_cast<char*>("G"), const_cast<double*>(pos), 0.25, &c), 0);
  ASSERT_EQ(gAnnos.size(), 1u);
  EXPECT_EQ(gAnnos[0].at.color, 2);
  EXPECT_EQ(PuAddText(nullptr, pos, 0.5, &colour), 1);
}

TEST_F(Pu, TriangulationsTemporaryLinesAreLines) {
  ASSERT_NE(JgTessPuAddLine, nullptr);
  const double pts[6] = {0, 0, 0, 0, 0, 1};
  int line = 0;
  ASSERT_EQ(JgTessPuAddLine(pts, 3, 0, 1, &line), 0);
  ASSERT_EQ(gAdded.size(), 1u);
  EXPECT_EQ(line, gAdded[0]);
}

TEST_F(Pu, AnEntryKeepsOnlyTheCurveOfItsSource) {
  JsCdCrvEntry e{};
  e.srcIdx = -1;
  EXPECT_EQ(CdNrbGetCurveOnly(&e, 0, 0), 0);
  EXPECT_EQ(e.crv, nullptr);
  // A line's geometry is a curve.
  const double pts[6] = {0, 0, 0, 3, 0, 0};
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(PuAddLine(pts, 1, 0, 1, &h), 0);
  e.srcIdx = h.idx;
  ASSERT_NE(JkDbCrvEntGet, nullptr);
  ASSERT_EQ(JkDbCrvEntGet(&e, 0, 0), 0);
  ASSERT_NE(e.crv, nullptr);
  EXPECT_EQ(e.crv->ncp, 2);
  JkCrvFree(&e.crv);
  // An object without geometry gives no curve.
  e.srcIdx = targ.handle.idx;
  EXPECT_EQ(CdNrbGetCurveOnly(&e, 0, 0), 1);
  EXPECT_EQ(e.crv, nullptr);
  EXPECT_EQ(CdNrbGetCurveOnly(nullptr, 0, 0), 1);
}

}  // namespace
