// The line classes (56, 57, 58) on screen and in tables: drawing, picking,
// transforming, dumping, stretch points, table conversion, snapping, copies.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "LineFixture.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "access/CdNrb.h"
#include "curve/CdObjTtAddGeom.h"
#include "curve/CdPntList.h"
#include "entity/CdVertexEdge.h"
#include "core/JkList.h"
#include "table/TopTable.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "display/CdSetWireAt.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "om/OmTypes.h"
#include "om/OmUndo.h"
#include "pick/CdLayer.h"
#include "om/OmName.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace {

// Fetches label n from the database message table, so the expected dumps below use the same label
// texts as the handlers and don't spell them out.
const char* Lbl(int n) { return JkMsg(JkDbMsgID(), n); }

// ---- drawing, picking, transforming --------------------------------------------------

TEST_F(LineTest, DrawnThroughThePolylineEntryOfItsDimension) {
  const double p[6] = {0, 0, 0, 1, 2, 3};
  const float f[6] = {0, 0, 0, 1, 2, 3};
  const int l3 = Line3(p);
  const int l2 = Line2(0, 0, 1, 2);
  const int l57 = Line57(f);
  // The last attribute byte, 255, hides the line. It is sent first, while nothing is recorded yet,
  // so a count of zero proves that a hidden line answers 0 without reaching the polyline entry.
  const int hidden = Line2(0, 0, 1, 2, JsWireAt{2, 1, 1, 255});
  JsObjMsg draw;
  JsObjMsgInit(&draw, 6);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, hidden, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, l2, &draw), 0);
  ASSERT_EQ(GlRecCountOf("entry.polyline2"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline2", 0), &e), 0);
  EXPECT_EQ(e.ints[0], l2);
  EXPECT_EQ(e.ints[2], 2);  // double precision
  EXPECT_EQ(e.ints[3], 2);  // two points
  // A 2D line passes its points as x0, y0, x1, y1, so index 3 is the y of the second point.
  EXPECT_EQ(e.points[3], 2.0);
  JsObjMsgInit(&draw, 117);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, l3, &draw), 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, l57, &draw), 0);
  // Both 3D classes go through the same entry, here with message 117 instead of 6. Line57 was sent
  // last, so the last record is the single precision one.
  ASSERT_EQ(GlRecCountOf("entry.polyline"), 2);
  ASSERT_EQ(GlRecGet(GlRecFindLast("entry.polyline"), &e), 0);
  EXPECT_EQ(e.ints[2], 1);  // class 57: floats
  EXPECT_EQ(e.points[5], 3.0);
  // While the display hides 2D curves, the 2D line is not drawn.
  YeDispPubVars::get(nullptr)->hide2DCurves = 1;
  JsObjMsgInit(&draw, 6);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, l2, &draw), 0);
  // The count is still 1 from the first draw of l2, because the recording is not cleared in
  // between.
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 1);
  // The display variables are shared by the whole process, so the flag must be put back before
  // another test draws a 2D line.
  YeDispPubVars::get(nullptr)->hide2DCurves = 0;
  EXPECT_EQ(JgCdActHighLightLvl, 0);
}

int gPickCalls = 0;
// Serves as the pick test called on a hit. The answer 7 is unlike the handlers' usual 0 and 1, so
// the cases can tell whether a handler passes it on.
int PickAnswer(JsObjHandle*, void*) {
  ++gPickCalls;
  return 7;
}

TEST_F(LineTest, PickedThroughThePickEntry) {
  const double p[6] = {0, 0, 0, 1, 2, 3};
  const float f[6] = {0, 0, 0, 1, 2, 3};
  const int l3 = Line3(p);
  const int l2 = Line2(0, 0, 1, 2);
  const int l57 = Line57(f);
  static uint8_t pickable[256] = {};
  // The pick record finds the table of pickable classes in the third slot. That table is indexed
  // by class number, and a zero entry stops the line before it is drawn for picking.
  static uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = PickAnswer;
  rec.ftrDepth = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  // Not pickable: nothing drawn, nothing offered.
  gPickCalls = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, l2, &m), 0);
  EXPECT_EQ(GlRecCountOf("entry.pick"), 0);
  pickable[kCdLine2Class] = pickable[kCdLine3Class] = pickable[kCdLine3FClass] = 1;
  DiTestAnswers()->pickHitCall = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, l2, &m), 0);  // drawn, not hit
  EXPECT_EQ(GlRecCountOf("entry.pick"), 1);
  EXPECT_EQ(gPickCalls, 0);
  // The callback runs once for each class, but only the 2D and the single precision line return
  // its 7. The double precision 3D line returns 0 even on a hit, so its return value does not tell
  // a hit from a miss.
  const struct {
    int idx;
    int want;  // the handler's answer on a hit
  } cases[] = {{l2, 7}, {l57, 7}, {l3, 0}};
  for (const auto& c : cases) {
    DiTestReset();
    // Pick mode and hit answer are set anew after each reset, so that no case depends on the one
    // before it.
    YeDispPubVars::get(nullptr)->pickMode = 8;
    DiTestAnswers()->pickHitCall = 1;
    gPickCalls = 0;
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, c.idx, &m), c.want) << c.idx;
    EXPECT_EQ(gPickCalls, 1) << c.idx;
    EXPECT_EQ(rec.path.count, 0);  // the path is popped again
  }
}

TEST_F(LineTest, TransformedInPlaceUnlessTheMatrixIsFlagged) {
  const double p[6] = {1, 0, 0, 0, 1, 0};
  const int l3 = Line3(p);
  const int l2 = Line2(1, 0, 0, 1);
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  // A quarter turn about z with a shift of 4 along z: x' = -y, y' = x, z' = z + 4. So (1, 0, 0)
  // becomes (0, 1, 4) and (0, 1, 0) becomes (-1, 0, 4).
  m.m[0][0] = m.m[1][1] = 0;
  m.m[0][1] = -1;
  m.m[1][0] = 1;
  m.m[2][3] = 4;
  ASSERT_EQ(Send(l3, 77, &m), 0);
  ASSERT_EQ(Send(l2, 77, &m), 0);
  const double want3[6] = {0, 1, 4, -1, 0, 4};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(L3(l3)->p0[k], want3[k]);
    EXPECT_EQ(L3(l3)->p1[k], want3[3 + k]);
  }
  // The 2D line turns the same way, but has no z to take the shift.
  EXPECT_EQ(L2(l2)->p0[0], 0.0);
  EXPECT_EQ(L2(l2)->p0[1], 1.0);
  EXPECT_EQ(L2(l2)->p1[0], -1.0);
  // The matrix still holds the turn and only the flag changes. The handler goes by the flag, not
  // by the entries, so the record stays the same byte for byte.
  m.ident = 1;
  const JsCdLine3 before = *L3(l3);
  ASSERT_EQ(Send(l3, 77, &m), 0);
  EXPECT_EQ(std::memcmp(L3(l3), &before, sizeof(before)), 0);
}

TEST_F(LineTest, DumpsShowTheFieldsInOrder) {
  const double p[6] = {1, 2, 3, 4, 5, 6};
  const int l3 = Line3(p, JsWireAt{2, 1, 1, 0});
  L3(l3)->ftr = 8;
  const std::string got = Printed([&](JsObjMsg* msg) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, l3, msg), 0); });
  // The expected text is built with the same print helpers, called in the required order. The
  // comparison therefore fixes which fields appear, their labels and their order, but not how a
  // helper formats a number.
  const std::string want = Printed([&](JsObjMsg* msg) {
    const JsCdLine3 r = *L3(l3);
    const JsWireAt at = r.at;
    CdPrtClass(msg, Lbl(71), l3);
    CdPrtIdx(msg, Lbl(31), 8);
    CdPrtLayer(msg, r.layer);
    CdPrtPnt3Unit(msg, r.p0, Lbl(5));
    CdPrtPnt3Unit(msg, r.p1, Lbl(6));
    CdPrtWireAt(msg, &at);
    CdPrtInt(msg, Lbl(81), 0);
    CdPrtNewLine(msg);
  });
  EXPECT_EQ(got, want);
  const int l2 = Line2(1, 2, 3, 4);
  const std::string got2 = Printed([&](JsObjMsg* msg) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, l2, msg), 0); });
  const std::string want2 = Printed([&](JsObjMsg* msg) {
    const JsCdLine2 r = *L2(l2);
    const int v[3] = {0, 0, 0};
    CdPrtClass(msg, Lbl(1), l2);
    CdPrtVersion(msg, v);
    CdPrtLayer(msg, r.layer);
    CdPrtPnt2Unit(msg, r.p0, Lbl(5));
    CdPrtPnt2Unit(msg, r.p1, Lbl(6));
    // The 2D dump breaks the line between the points and the attributes, while the 3D dump keeps
    // them together.
    CdPrtNewLine(msg);
    CdPrtWireAt(msg, &r.at);
    CdPrtInt(msg, Lbl(81), 0);
    CdPrtNewLine(msg);
  });
  EXPECT_EQ(got2, want2);
  const float f[6] = {1, 2, 3, 4, 5, 6};
  const int l57 = Line57(f);
  const std::string got57 = Printed([&](JsObjMsg* msg) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, l57, msg), 0); });
  // The single precision dump has neither a layer nor a feature entry, and prints its floats with
  // a helper of their own.
  const std::string want57 = Printed([&](JsObjMsg* msg) {
    const JsCdLine3F r = *L57(l57);
    CdPrtClass(msg, Lbl(72), l57);
    CdPrtPnt3f(msg, r.p0, Lbl(5));
    CdPrtPnt3f(msg, r.p1, Lbl(6));
    CdPrtWireAt(msg, &r.at);
    CdPrtInt(msg, Lbl(81), 0);
    CdPrtNewLine(msg);
  });
  EXPECT_EQ(got57, want57);
}

}  // namespace

namespace {

TEST_F(LineTest, StretchPointsOfEachClassByItsClass) {
  const double p[6] = {1, 2, 3, 4, 5, 6};
  // With three coordinates asked for, the 2D line is filled up with z = 0, so (1, 2) is listed as
  // (1, 2, 0). A point object gives one point instead of two.
  const struct {
    int idx;
    int count;
    double want[6];
  } cases[] = {{Line3(p), 2, {1, 2, 3, 4, 5, 6}},
               {Line2(1, 2, 3, 4), 2, {1, 2, 0, 3, 4, 0}},
               {Point(7, 8, 9).idx, 1, {7, 8, 9}}};
  for (const auto& c : cases) {
    JsObjHandle h{c.idx, nullptr, 0};
    int count = 0;
    double* pts = nullptr;
    ASSERT_EQ(CdObjPntListByClass(&h, 3, &count, &pts), 0);
    ASSERT_EQ(count, c.count);
    for (int k = 0; k < 3 * c.count; ++k) EXPECT_EQ(pts[k], c.want[k]) << c.idx << " " << k;
    // The list is allocated by the call and belongs to the caller.
    JkMemFree(&pts);
  }
  const float f[6] = {};
  JsObjHandle other{Line57(f), nullptr, 0};
  int count = 0;
  double* pts = nullptr;
  // Class 57 has no stretch points here: the answer is 1 and the pointer stays null, so there is
  // nothing to free.
  EXPECT_EQ(CdObjPntListByClass(&other, 3, &count, &pts), 1);
  EXPECT_EQ(pts, nullptr);
}

}  // namespace

namespace {

// Holds the table lists and the entity list that a conversion appends to. Add sends message 20
// with all of them in one context, and the tests then read the lists back.
class LineTable : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(JkListMk(2, sizeof(JsDbIdx), 4, 4, 0, &tt.list_idxs), 0);
    ASSERT_EQ(JkListMk(2, sizeof(JsLocGeomDat), 4, 4, 0, &tt.list_geom), 0);
    ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 4, 0, &ents), 0);
  }
  void TearDown() override {
    // Entries of kind 1 own a curve copied by a modified conversion. They must be freed while the
    // list can still be read, since deleting it loses the pointers. The null check covers a SetUp
    // that stopped before making the list.
    for (int i = 0; tt.list_geom && i < tt.list_geom->count; ++i) {
      JsLocGeomDat g{};
      if (JkListGet(tt.list_geom, i, &g) == 0 && g.geom_ent.kind == 1) CdNrbFree(nullptr, &g.geom_ent);
    }
    JkListDel(&tt.list_idxs);
    JkListDel(&tt.list_geom);
    JkListDel(&ents);
    LineTest::TearDown();
  }
  // Returns the handler's own answer, so a test can also expect a failure.
  int Add(int idx, int modified) {
    JsTtBrepCtx ctx{&tt, ents, modified, 0, 0};
    return Send(idx, 20, &ctx);
  }
  JsApplTopTable tt{};
  JsListObj* ents = nullptr;
};

TEST_F(LineTable, APlainConversionNamesTheObject) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const int l3 = Line3(p);
  L3(l3)->dep = 6;
  ASSERT_EQ(Add(l3, 0), 0);
  JsDbIdx rec{};
  ASSERT_EQ(JkListGet(tt.list_idxs, 0, &rec), 0);
  EXPECT_EQ(rec.cnt, 1);
  EXPECT_EQ(rec.idx, -1);
  // The entries are linked by position: the geometry's db_idx 0 names this first record, and its
  // db holds the object index. The geometry itself is not copied.
  EXPECT_EQ(rec.db, l3);
  JsLocGeomDat g{};
  ASSERT_EQ(JkListGet(tt.list_geom, 0, &g), 0);
  EXPECT_EQ(g.db_idx, 0);
  EXPECT_EQ(g.mod, 0);
  // The 6 stored as the line's dependency word above comes back as the count of the geometry
  // entry.
  EXPECT_EQ(g.cnt, 6);
  EXPECT_EQ(g.geom_ent.kind, kCdTtGeomFromObj);
  JsTtBrepEnt ent{};
  ASSERT_EQ(JkListGet(ents, 0, &ent), 0);
  EXPECT_EQ(ent.cls, kCdTtEntGeom);
  EXPECT_EQ(ent.pos, 0);
  EXPECT_EQ(ent.obj, l3);
  EXPECT_EQ(Head(l3)->tabEntry, 0);
}

TEST_F(LineTable, AModifiedConversionCopiesTheGeometry) {
  const int l2 = Line2(0, 0, 3, 4);
  ASSERT_EQ(Add(l2, 1), 0);
  // A modified line no longer matches its object, so no index record is added, db_idx is -1 and
  // the entry carries its own curve.
  EXPECT_EQ(tt.list_idxs->count, 0);
  JsLocGeomDat g{};
  ASSERT_EQ(JkListGet(tt.list_geom, 0, &g), 0);
  EXPECT_EQ(g.db_idx, -1);
  EXPECT_EQ(g.mod, 1);
  EXPECT_EQ(g.geom_ent.kind, 1);
  ASSERT_NE(g.geom_ent.crv, nullptr);
  EXPECT_EQ(g.geom_ent.crv->ncp, 2);
  // A geometry that cannot be made adds nothing.
  const int other = Line2(0, 0, 1, 1);
  // The very first allocation fails, so the conversion answers 1. Both counts stay at the 1 left
  // by the conversion before it, which shows that no half-made entry is appended.
  JkMemTestFailAt(1);
  EXPECT_EQ(Add(other, 1), 1);
  EXPECT_EQ(tt.list_geom->count, 1);
  EXPECT_EQ(ents->count, 1);
}

}  // namespace

namespace {

TEST_F(LineTest, SnapsToTheKeyPointTheDisplayFindsNearest) {
  const double p[6] = {0, 0, 0, 2, 4, 6};
  const float f[6] = {0, 0, 0, 2, 4, 6};
  const int l3 = Line3(p);
  const int l2 = Line2(0, 0, 2, 4);
  const int l57 = Line57(f);
  const struct {
    int idx;
    uint32_t method;
    int answer;  // what the display answers
    float want;  // the number stored
  } cases[] = {{l3, 28, 2, 2.0f}, {l3, 102, 1, 1.0f}, {l3, 90, 1, 1.0f},  {l2, 28, 2, 2.0f},
               {l2, 92, 0, 0.0f}, {l57, 28, 1, 1.0f}, {l57, 102, 0, 0.0f}};
  for (const auto& c : cases) {
    DiTestAnswers()->closestPoint = c.answer;
    JsPickRec rec{};
    rec.path.count = 3;
    ASSERT_EQ(Send(c.idx, c.method, &rec), 0);
    // The display's answer is stored as a float whatever the message number, and the path depth of
    // 3 set above goes into the second slot.
    EXPECT_EQ(rec.snap[0], c.want) << c.idx << " " << c.method;
    EXPECT_EQ(rec.snap[1], 3.0f);
  }
  // Clears the last answer, which a later test would otherwise inherit.
  DiTestAnswers()->closestPoint = -1;
}

TEST_F(LineTest, AFailedCurveOrAddLeavesNothing) {
  const double p[6] = {0, 0, 0, 3, 4, 0};
  const int l3 = Line3(p);
  JsGeomEnt g{};
  int32_t copy = 1;
  JkMemTestFailAt(1);
  EXPECT_EQ(Send(l3, 21, &copy, &g), 1);
  // The kind is already set to 1 when the curve fails, so a caller must go by the return value or
  // the null curve and not by the kind.
  EXPECT_EQ(g.kind, 1);
  EXPECT_EQ(g.crv, nullptr);
  const int before = Count();
  const double q[4] = {0, 0, 1, 1};
  int idx = -7;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdLine2Create(q, nullptr, 0, &idx), 1);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdLine3Create(p, nullptr, &idx), 1);
  EXPECT_EQ(Count(), before);
}

TEST_F(LineTest, ACopiedLineKeepsItsGeometry) {
  const double p[6] = {1, 2, 3, 4, 5, 6};
  const int l3 = Line3(p);
  const int l2 = Line2(1, 2, 3, 4);
  for (int idx : {l3, l2}) {
    const int copy = CopyOut(idx);
    ASSERT_GT(copy, 0);
    // The handle carries only an index. OmUpdHandle has to resolve it before the record can be
    // read, and in both classes that record begins with the x of the first point.
    JsObjHandle h{copy, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(static_cast<const double*>(h.obj->record)[0], 1.0);
    EndCopy();
  }
}

}  // namespace

namespace {

int gLevelAtPen = -1;
// Takes the place of the pen setter and notes the highlight level at that moment. The level is
// back at 0 once the draw returns, so it can't be checked from outside.
int PenSeen(const JsWireAt*, int) {
  gLevelAtPen = JgCdActHighLightLvl;
  return 0;
}
int ListAll() { return 1; }
int HasAll(int, const int32_t*) { return 1; }

TEST_F(LineTest, AListedLineIsDrawnOneHighlightLevelUp) {
  const double p[6] = {0, 0, 0, 1, 2, 3};
  const int l3 = Line3(p);
  const int l2 = Line2(0, 0, 1, 1);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  auto* const pen = CdSetWireAt;
  CdSetWireAt = PenSeen;
  // Both pick list hooks say yes to everything, which leaves hilite and hiObject as the only
  // things that differ between the cases.
  JgDbPickListCalls = JsDbPickListCalls{ListAll, HasAll};
  // A traversal's path at its start.
  JgPickStd.path.count = 1;
  JgPickStd.path.ent[0] = -2;
  // The level rises only when highlighting is on and a highlight object is set. Either one at 0
  // keeps it at 0.
  const struct {
    uint8_t hilite;
    int hiObject;
    int level;  // the level while the pen is set
  } cases[] = {{1, 999, 1}, {0, 999, 0}, {1, 0, 0}};
  for (int idx : {l3, l2}) {
    for (const auto& c : cases) {
      pv->hilite = c.hilite;
      pv->hiObject = c.hiObject;
      // -1 is no real level, so it would show that the pen was never set.
      gLevelAtPen = -1;
      JsObjMsg draw;
      JsObjMsgInit(&draw, 6);
      ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &draw), 0);
      EXPECT_EQ(gLevelAtPen, c.level) << idx << " " << int(c.hilite) << " " << c.hiObject;
      EXPECT_EQ(JgCdActHighLightLvl, 0);
    }
  }
  // The pen, the hooks, the path and the display variables are process-wide, so each is put back
  // for the tests that follow.
  CdSetWireAt = pen;
  JgDbPickListCalls = JsDbPickListCalls{};
  JgPickStd.path.count = 0;
  CdPickListDrawnClear();
  pv->hilite = 0;
  pv->hiObject = 0;
}

}  // namespace
