// The trace: made, read and stored, its offset settings and valid edges,
// its messages (drawing, picking and gathering with and without offset
// geometry, geometry, parent, attributes, remap, dump, net, unique id) and
// the upgrade of older records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TraceObjFixture.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "curve/CurveHooks.h"

namespace {

// The clock is pinned only around the creation, so regenTime can be compared with an exact value.
// The empty marks differ by field: parent, vtxGrp and edgGrp start at -1, while offGrp starts at
// 0, and code that tests for a missing group has to accept both.
TEST_F(TraceObjTest, ATraceStartsEmptyInTheTraceLook) {
  JkTimeTestSet(123456);
  const int t = Trace();
  JkTimeTestSet(0);
  const JsCdTrace* r = TrRec(t);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->regenTime, 123456);
  EXPECT_EQ(r->parent, -1);
  EXPECT_EQ(r->vtxGrp, -1);
  EXPECT_EQ(r->edgGrp, -1);
  EXPECT_EQ(r->offGrp, 0);
  EXPECT_EQ(r->offDist, 0.0);
  // Four bytes are compared at once, which covers the whole wire attribute and not just its
  // colour.
  EXPECT_EQ(std::memcmp(&r->at, &JgCdTraceAt, 4), 0);
  EXPECT_EQ(r->layer, CdLayerActiveGet());
  EXPECT_EQ(Head(t)->classId, kCdClsTrace);
  EXPECT_EQ(Head(t)->revision, 1);
  EXPECT_EQ(Head(t)->size, 96);
  // The size in the object head and the size reported for the stored record must agree; a field
  // added to the record would change both.
  EXPECT_EQ(StoredSize(t), 96);
}

// The two small settings are widened differently on the way out. The option is read as a signed
// byte, so 0xFF comes back as -1, while the third value is read unsigned, so 200 stays 200 and
// does not turn into -56.
TEST_F(TraceObjTest, TheOffsetSettingsComeBackSignedAndUnsigned) {
  const int t = Trace();
  ASSERT_EQ(CdTraceSetOffInfo(t, 0xFF, 1, 200, 2.5), 0);
  int option = 0, only = 0, third = 0;
  double dist = 0;
  ASSERT_EQ(CdTraceGetOffInfo(t, &option, &only, &third, &dist), 0);
  EXPECT_EQ(option, -1);
  EXPECT_EQ(only, 1);
  EXPECT_EQ(third, 200);
  EXPECT_EQ(dist, 2.5);
}

// Each operation checks the class before it touches the record. The outputs behave differently on
// refusal: CdTraceGetOffInfo leaves option at its preset 9, but CdTraceGetVldEdg sets count from 9
// to 0, so a caller that ignores the status finds an empty list.
TEST_F(TraceObjTest, TheTraceOperationsRefuseAnotherClass) {
  const int line = Line2(0, 0, 1, 1);
  // A copy of the whole line record is kept, so a refused store that wrote even one byte into it
  // would show in the comparison below.
  const JsCdLine2 before = *L2(line);
  int option = 9, count = 9;
  int* edges = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTraceGetOffInfo(line, &option, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(option, 9);
  EXPECT_EQ(CdTraceSetOffInfo(line, 1, 1, 1, 1.0), 1);
  EXPECT_EQ(std::memcmp(L2(line), &before, sizeof before), 0);
  EXPECT_EQ(CdTraceGetVldEdg(line, &count, &edges), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_GE(JkErrTestCount(), 3);
}

// The list of valid edges is fetched through an entry of JgDbDrawTableCalls, so the operation
// depends on that table being filled. With the entry present, the invalid e1 is skipped and only
// e2 is returned.
TEST_F(TraceObjTest, TheValidEdgesOfATraceNeedTheDrawingTables) {
  const int t = Trace();
  const int e1 = Edg(1, 0, 1, 1);
  const int e2 = Edg(1, 0, 1, 1);
  EdRec(e1)->valid = 0;
  TrRec(t)->edgGrp = Group({e1, e2}, true);
  int count = 0;
  int* edges = nullptr;
  ASSERT_EQ(CdTraceGetVldEdg(t, &count, &edges), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(edges[0], e2);
  // The array is allocated for the caller, who has to free it.
  JkMemFree(&edges);
  // With the entry cleared the call must fail with 1 and log the missing service, and count falls
  // from the 1 left by the first call to 0.
  JgDbDrawTableCalls.trcGetVldEdgs = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTraceGetVldEdg(t, &count, &edges), 1);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Logged(kDbErrNoService));
}

// The offset geometry shows when the option is set and a group exists. The edges vanish only when
// the only flag is set as well, so a trace whose offset group is missing never disappears because
// of its flags.
TEST_F(TraceObjTest, OffsetGeometryReplacesTheEdgesOnlyWithTheOptionTheFlagAndAGroup) {
  struct Case {
    uint8_t option, only;
    bool offGrp;
    bool edgesDrawn, offDrawn;
  };
  const Case cases[] = {
      {1, 1, true, false, true},   // the offset geometry alone
      {1, 1, false, true, false},  // no offset group: the edges still show
      {1, 0, true, true, true},    // both
      {0, 1, true, true, false},   // no option: the edges alone
  };
  // Each case runs with both forms of group that Build can make, and the result must not depend on
  // the form.
  for (bool head : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << int(c.option) << int(c.only) << c.offGrp << (head ? " headed" : ""));
      const Built b = Build(c.option, c.only, c.offGrp, head);
      // The drawn list is global and would otherwise still hold the objects of the case before.
      gDrawn.clear();
      EXPECT_EQ(Send(b.trace, kOmMethodDisp), 0);
      std::vector<int> want;
      // The order counts as well as the content: the edge curves are drawn in group order, then
      // the offset geometry. For option 1, only 0 and a group, the list is p1, p2, off.
      if (c.edgesDrawn) want = {b.p1, b.p2};
      if (c.offDrawn) want.push_back(b.off);
      EXPECT_EQ(gDrawn, want);
    }
  }
}

TEST_F(TraceObjTest, AnInvisibleTraceDrawsNothing) {
  const Built b = Build(1, 0, true, false);
  // The value 0xFF in the last attribute byte blanks the trace. With the same settings and a
  // visible attribute, the edges and the offset geometry would all be drawn.
  TrRec(b.trace)->at.last = 0xFF;
  EXPECT_EQ(Send(b.trace, kOmMethodDisp), 0);
  EXPECT_TRUE(gDrawn.empty());
}

// Adds a ready pick record to the trace fixture. The record points into the fixture's own filter
// tables, so a test can change a table entry after SetUp and the next pick sees it.
class TracePickTest : public TraceObjTest {
 protected:
  void SetUp() override {
    TraceObjTest::SetUp();
    for (int k = 0; k < 3; ++k) {
      // Every entry is set to 1, so all classes pass the filter until a test clears one.
      std::memset(tables_[k], 1, sizeof tables_[k]);
      ptrs_[k] = tables_[k];
    }
    // The record is reset before its pointers are set; resetting it afterwards would wipe the
    // tables and the callback.
    rec_ = JsPickRec{};
    rec_.classTables = ptrs_;
    rec_.test = Callback;
  }
  // The status of the message is the result of the pick: the callback's answer on a hit, 0 when
  // nothing was picked.
  int Pick(int idx) { return Send(idx, kOmMethodPick, &rec_); }
  uint8_t tables_[3][1024];
  uint8_t* ptrs_[3];
  JsPickRec rec_;
};

// Who is reported depends on what was hit. A hit on the offset geometry is reported as the trace
// itself, while a hit on an edge's curve is reported as that edge.
TEST_F(TracePickTest, TheOffsetGeometryAlonePicksWithTheOptionTheFlagAndAGroup) {
  // The curve objects now answer with a hit; without this setting they miss, which the test of a
  // miss relies on.
  gHitAnswer = kHit;
  {
    const Built b = Build(1, 1, true, false);
    EXPECT_EQ(Pick(b.trace), kCallbackAnswer);
    EXPECT_EQ(gPicked, std::vector<int>{b.off});
    EXPECT_EQ(gCalledBack, std::vector<int>{b.trace});
    // The path is empty again after the pick, so the same record can serve the next one.
    EXPECT_EQ(rec_.path.count, 0);
  }
  // Both lists are global, and the second half compares them with exact contents.
  gPicked.clear();
  gCalledBack.clear();
  {
    // Without an offset group the edges are offered; the hit edge answers
    // the callback itself.
    const Built b = Build(1, 1, false, true);
    EXPECT_EQ(Pick(b.trace), kCallbackAnswer);
    // Only p1 is offered: the hit on the first edge ends the walk before p2 is reached.
    EXPECT_EQ(gPicked, std::vector<int>{b.p1});
    EXPECT_EQ(gCalledBack, std::vector<int>{b.e1});
  }
}

// Both conditions are checked on the trace before its members are offered, so neither the offered
// list nor the callback list gets an entry, although every curve would answer with a hit.
TEST_F(TracePickTest, AFilterWithoutTracesOrABlankedTracePicksNothing) {
  gHitAnswer = kHit;
  const Built b = Build(1, 0, true, false);
  tables_[1][kCdClsTrace] = 0;
  EXPECT_EQ(Pick(b.trace), 0);
  // The filter is opened again so that the second zero can only come from the blanked attribute.
  tables_[1][kCdClsTrace] = 1;
  TrRec(b.trace)->at.last = 0xFF;
  EXPECT_EQ(Pick(b.trace), 0);
  EXPECT_TRUE(gPicked.empty());
  EXPECT_TRUE(gCalledBack.empty());
}

// A miss does not end the walk: both edge curves and then the offset geometry are offered, and the
// callback is never reached.
TEST_F(TracePickTest, AMissAnswersZeroAndAnEdgeWithoutCurveIsNotPicked) {
  const Built b = Build(1, 0, true, false);
  EXPECT_EQ(Pick(b.trace), 0);
  EXPECT_EQ(gPicked, (std::vector<int>{b.p1, b.p2, b.off}));
  EXPECT_TRUE(gCalledBack.empty());
  gPicked.clear();
  // The edge is now picked directly. With curve object 0 it has nothing to offer, so p1 must not
  // turn up in the list.
  EdRec(b.e1)->crvObj = 0;
  EXPECT_EQ(Pick(b.e1), 0);
  EXPECT_TRUE(gPicked.empty());
}

// The answer follows the drawing rule. Valid edges count unless option and only flag are both set,
// and the offset group counts only with the option. The walk may not stop at an invalid first
// edge, since the one valid edge can be the last member.
TEST_F(TraceObjTest, HasGeometryLooksAtValidEdgesAndTheOffsetGroup) {
  struct Case {
    uint8_t option, only;
    bool lastValid, firstValid, offGrp;
    int want;
  };
  const Case cases[] = {
      {0, 0, true, false, false, 1},  // the only valid edge is the last member
      {0, 0, false, false, true, 0},  // every edge invalid, no option
      {1, 0, false, false, true, 1},  // every edge invalid, offset geometry
      {1, 1, true, true, false, 0},   // edges left out, no offset group
      {1, 1, true, true, true, 1},    // edges left out, offset geometry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.option) << int(c.only) << c.lastValid << c.firstValid << c.offGrp);
    const Built b = Build(c.option, c.only, c.offGrp, true);
    EdRec(b.e1)->valid = c.firstValid;
    EdRec(b.e2)->valid = c.lastValid;
    // The preset 7 is neither possible answer, so a message that stores nothing is noticed. The
    // status stays 0 even when the answer is no geometry.
    int32_t answer = 7;
    EXPECT_EQ(Send(b.trace, kOmMethodHasGeom, nullptr, &answer), 0);
    EXPECT_EQ(answer, c.want);
  }
}

TEST_F(TraceObjTest, TheParentIsReadAndStored) {
  const int t = Trace();
  int32_t parent = 42;
  EXPECT_EQ(Send(t, kOmMethodSetParent, &parent), 0);
  // The handle starts with odd values, so the message has to overwrite index and z and may not
  // merely leave them. It answers with the index alone; the object pointer stays null.
  JsObjHandle out{-7, nullptr, 3};
  EXPECT_EQ(Send(t, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 42);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0);
  // Storing the parent that is already set succeeds and changes nothing.
  EXPECT_EQ(Send(t, kOmMethodSetParent, &parent), 0);
  EXPECT_EQ(TrRec(t)->parent, 42);
}

// The attributes are stored as given, without mapping the colour or the line type.
TEST_F(TraceObjTest, TheAttributesAreTakenAsTheyAre) {
  const int t = Trace();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{0xE7, 3, 4, 1};
  g.validWire = 1;
  g.layer = 9;
  g.validLayer = 1;
  ASSERT_EQ(Send(t, kOmMethodGenAt, &g), 0);
  // A zeroed request reads, since its direction is not the write value. The read also marks layer2
  // as valid and gives it as 0, although the write never set it.
  JsObjGenAt back{};
  ASSERT_EQ(Send(t, kOmMethodGenAt, &back), 0);
  EXPECT_EQ(back.wire.color, 0xE7);
  EXPECT_EQ(back.wire.lineType, 3);
  EXPECT_EQ(back.wire.width, 4);
  EXPECT_EQ(back.wire.last, 1);
  EXPECT_EQ(back.layer, 9);
  EXPECT_EQ(back.layer2, 0);
  EXPECT_EQ(back.validWire, 1);
  EXPECT_EQ(back.validLayer, 1);
  EXPECT_EQ(back.validLayer2, 1);
}

// Count and array go both in and out: the new records are appended to those the caller already
// holds, and the array may move as it grows. Here one held record and two edges make three.
TEST_F(TraceObjTest, TheTraceGathersTheCurvesOfItsEdgesAfterTheCallersOwn) {
  const int t = Trace();
  const int c1 = Line2(0, 0, 1, 0);
  const int c2 = Line2(1, 0, 1, 1);
  const int e1 = Edg(1, c1, 1, 1);
  const int e2 = Edg(1, c2, 1, 1);
  TrRec(t)->edgGrp = Group({e1, e2}, false);
  int count = 1;
  JsCdCrvRec* array = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsCdCrvRec), &array), 0);
  array[0] = JsCdCrvRec{};
  array[0].object = 77;
  JsObjHandle h{t, nullptr, 0};
  ASSERT_EQ(CdTraceGetCrvs(&h, &count, &array), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(array[0].object, 77);
  EXPECT_EQ(array[0].curve, nullptr);
  // A gathered record names the edge, not the line object behind it, though its curve comes from
  // that line.
  EXPECT_EQ(array[1].object, e1);
  EXPECT_EQ(array[2].object, e2);
  JsPoint p{};
  ASSERT_NE(array[2].curve, nullptr);
  // The second line runs from (1, 0) to (1, 1), so this end point shows that the curve belongs to
  // the edge named beside it.
  ASSERT_EQ(JkCrvEvalEndPnt(array[2].curve, 1, &p), 0);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);
  // The curves are owned by the records and must be freed before the array that points to them.
  // The caller's first record has a null curve, which is passed over here.
  CdCrvRecFreeCurves(array, count);
  JkMemFree(&array);
}

// Three inputs yield nothing, and none of them is an error: a trace that shows only its offset
// geometry but has no offset group, a trace whose edge has no curve object, and an object that is
// no trace.
TEST_F(TraceObjTest, NoCurvesOrOffsetOnlyWithoutGroupKeepTheCallersArray) {
  const int t = Trace();
  const int e1 = Edg(1, Line2(0, 0, 1, 0), 1, 1);
  TrRec(t)->edgGrp = Group({e1}, false);
  ASSERT_EQ(CdTraceSetOffInfo(t, 1, 1, 0, 1.0), 0);
  const int empty = Trace();
  TrRec(empty)->edgGrp = Group({Edg(1, 0, 1, 1)}, true);
  for (int idx : {t, empty, Line2(0, 0, 2, 2)}) {
    SCOPED_TRACE(idx);
    int count = 0;
    JsCdCrvRec* array = nullptr;
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(CdTraceGetCrvs(&h, &count, &array), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(array, nullptr);
    ASSERT_EQ(JkMemAlloc(sizeof(JsCdCrvRec), &array), 0);
    array[0] = JsCdCrvRec{};
    array[0].object = 12;
    // The pointer is remembered because the call must not reallocate the array when it has nothing
    // to add.
    JsCdCrvRec* held = array;
    count = 1;
    ASSERT_EQ(CdTraceGetCrvs(&h, &count, &array), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, held);
    EXPECT_EQ(array[0].object, 12);
    JkMemFree(&array);
  }
}

// Each round makes a later allocation fail, until n lies past the last one the gathering needs and
// it succeeds in full. This reaches every failure point without knowing how many there are.
TEST_F(TraceObjTest, AFailedGatheringKeepsTheCallersArrayAndFreesWhatItCollected) {
  const int t = Trace();
  TrRec(t)->edgGrp = Group({Edg(1, Line2(0, 0, 1, 0), 1, 1), Edg(1, Line2(1, 0, 1, 1), 1, 1)}, false);
  JsCdCrvRec* array = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsCdCrvRec), &array), 0);
  array[0] = JsCdCrvRec{};
  // The baseline is taken with the caller's array already allocated, so on failure an equal count
  // means that all collected curves and any larger array were freed.
  const long live = JkMemTestLiveBlocks();
  bool whole = false;
  for (long n = 1; n < 400 && !whole; ++n) {
    SCOPED_TRACE(n);
    int count = 1;
    JsCdCrvRec* held = array;
    JsObjHandle h{t, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdTraceGetCrvs(&h, &count, &array);
    // The failure is switched off at once, so the checks and the test's own output can allocate.
    JkMemTestFailAt(0);
    if (st == 0) {
      // A member whose curve cannot be fetched is passed over; the walk
      // goes on until both curves are gathered.
      whole = count == 3;
      // Record 0 is the caller's, so only the appended curves are freed. The array itself, perhaps
      // larger by now, is kept and used again with count reset to 1.
      CdCrvRecFreeCurves(array + 1, count - 1);
      continue;
    }
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, held);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // Without this check the test would also pass if the loop ran out at 400 with no complete
  // gathering.
  EXPECT_TRUE(whole);
  JkMemFree(&array);
}

// The upgrade from revision 0 keeps the size of 96 bytes. It gives the record a unique id, raises
// the revision, sets the two low flag bits and clears both cache fields, which are filled with 5
// and 6 first to make that visible.
TEST_F(TraceObjTest, ARevisionZeroTraceGetsAUidAndKeepsItsBytes) {
  JsCdTrace old{};
  old.parent = 3;
  old.edgGrp = 8;
  old.offDist = 1.25;
  old.offOption = 1;
  const int idx = AddRaw(kCdClsTrace, 0, &old, 96);
  JsOmObj* h = Head(idx);
  h->cache0 = 5;
  h->cache1 = 6;
  ASSERT_EQ(CdTraceRevise(0, h), 0);
  h = Head(idx);
  EXPECT_EQ(h->revision, 1);
  EXPECT_EQ(h->size, 96);
  EXPECT_EQ(h->flags & 3, 3);
  EXPECT_EQ(h->cache0, 0);
  EXPECT_EQ(h->cache1, 0);
  const JsCdTrace* r = TrRec(idx);
  EXPECT_NE(std::memcmp(&r->uid, &old.uid, sizeof old.uid), 0);
  JsCdTrace rest = *r;
  // With the old id put back, one comparison covers all the other bytes of the record.
  rest.uid = old.uid;
  EXPECT_EQ(std::memcmp(&rest, &old, sizeof old), 0);
  const JsCdTrace now = *r;
  // The second call again passes 0, but the record is already at revision 1. It must stay as it
  // is; a new id here would break the identity given by the first upgrade.
  ASSERT_EQ(CdTraceRevise(0, h), 0);
  EXPECT_EQ(std::memcmp(TrRec(idx), &now, sizeof now), 0);
}

// The expected text is built with the same print helpers, so the test fixes which values appear,
// their labels and their order, not how a helper formats a number.
TEST_F(TraceObjTest, TheDumpsShowEachRecord) {
  const int t = Trace();
  TrRec(t)->regenTime = 1000;
  TrRec(t)->parent = 4;
  TrRec(t)->vtxGrp = 5;
  TrRec(t)->edgGrp = 6;
  TrRec(t)->offGrp = 7;
  TrRec(t)->offDist = 2.0;
  TrRec(t)->offOption = 1;
  const JsCdTrace tr = *TrRec(t);
  const int ver[3] = {0, 0, 0};
  std::string want = Printed([&](JsObjMsg* m) {
    CdPrtClass(m, L(470), t);
    CdPrtVersion(m, ver);
    CdPrtLayer(m, tr.layer);
    CdPrtText(m, L(202), JkTimeToAsc(1000));
    CdPrtIdx(m, L(193), 4);
    CdPrtIdx(m, L(101), 5);
    CdPrtIdx(m, L(100), 6);
    CdPrtIdx(m, "offset geometries", 7);
    CdPrtValUnit(m, "offset distance", 2.0);
    CdPrtInt(m, "offset option", 1);
    CdPrtNewLine(m);
    CdPrtWireAt(m, &tr.at);
    CdPrtNewLine(m);
  });
  EXPECT_EQ(Dump(t), want);

  const int e = Edg(3, 4, 5, 6);
  want = Printed([&](JsObjMsg* m) {
    CdPrtClass(m, L(472), e);
    CdPrtVersion(m, ver);
    CdPrtIdx(m, L(473), 3);
    CdPrtIdx(m, L(34), 4);
    // The two vertices share one label and are told apart by the numbers 1 and 2.
    CdPrtIdx3(m, L(1361), 1, 5);
    CdPrtIdx3(m, L(1361), 2, 6);
    CdPrtInt(m, L(475), 1);
    CdPrtNewLine(m);
  });
  EXPECT_EQ(Dump(e), want);

  // The data comes as curve and code for each side, here 3 with -1 and 4 with 2. The dump groups
  // it the other way: both curves as <3, 4>, then both codes as <-1, 2>.
  const int v = Vtx(VtxData(3, -1, 4, 2, 1.5, 2.5, 0.25, 0.5));
  const double p[2] = {1.5, 2.5};
  want = Printed([&](JsObjMsg* m) {
    CdPrtClass(m, L(471), v);
    CdPrtPnt2Unit(m, p, L(7));
    CdPrtLine(m, (std::string(L(476)) + " = <0.250000, 0.500000>").c_str());
    CdPrtLine(m, (std::string(L(473)) + " = <3, 4>").c_str());
    CdPrtLine(m, (std::string(L(474)) + " = <-1, 2>").c_str());
    CdPrtInt(m, L(475), 1);
    CdPrtNewLine(m);
  });
  EXPECT_EQ(Dump(v), want);
}

TEST_F(TraceObjTest, SizesAndNamesOfTheThreeClasses) {
  const int t = Trace(), e = Edg(1, 0, 1, 1), v = Vtx(VtxData(0, 0, 0, 0));
  const int sizes[][2] = {{t, 96}, {e, 72}, {v, 104}};
  for (const auto& s : sizes) EXPECT_EQ(StoredSize(s[0]), s[1]);
  const int names[][2] = {{t, 470}, {e, 472}, {v, 471}};
  for (const auto& n : names) {
    // A fresh message is used for each object, because the name comes back in its arg2 as a
    // pointer.
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodClassName);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, n[0], &m), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), L(n[1]));
  }
}

// An index is only meaningful in its own bin. When the object it names was not copied along, the
// copy must hold -1, or it would point at some unrelated object there. The same holds for both
// curves of a vertex.
TEST_F(TraceObjTest, ACopyInAnotherBinDropsTheIndicesItDidNotCarry) {
  const int t = Trace();
  TrRec(t)->parent = Line2(0, 0, 1, 1);
  const int copy = CopyOut(t);
  ASSERT_GE(copy, 1);
  const JsCdTrace* r = TrRec(copy);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->parent, -1);
  EndCopy();
  const int v = Vtx(VtxData(Line2(0, 0, 1, 1), 0, Line2(1, 0, 0, 1), 0));
  const int vc = CopyOut(v);
  ASSERT_GE(vc, 1);
  EXPECT_EQ(VxRec(vc)->crv1, -1);
  EXPECT_EQ(VxRec(vc)->crv2, -1);
  EndCopy();
}

// A walk of the trace's net reaches its vertices, edges and offset geometry
// (and, through the edges, their curve objects).
int gNetSeen = 0;
// Counts the probe objects the walk visits. A handle without a loaded object is passed over, and
// the constant 0 lets the walk go on.
int CountClass69(JsObjHandle* h, JsObjMsg*) {
  if (h->obj && h->obj->classId == kProbeClass) ++gNetSeen;
  return 0;
}

// The three probes are the two edge curves and the offset geometry. The vertex and the edges are
// of other classes, so they are walked but not counted.
TEST_F(TraceObjTest, TheNetOfATraceHoldsItsMembers) {
  const Built b = Build(1, 0, true, true);
  const int v = Vtx(VtxData(0, 0, 0, 0));
  TrRec(b.trace)->vtxGrp = Group({v}, false);
  gNetSeen = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // The walk's callback travels in the message as an integer.
  m.arg2 = reinterpret_cast<uintptr_t>(&CountClass69);
  EXPECT_EQ(OmNetMsgIdx(b.trace, &m), 0);
  EXPECT_EQ(gNetSeen, 3);
}

TEST_F(TraceObjTest, AGroupFieldThatNamesNoGroupIsNotPartOfTheNet) {
  // A record from a damaged file may name any object in a group field: the
  // net walk passes it by (a copy of the net would take it, and deleting
  // the copy along its groups would leave it behind).
  const int stray = Probe();
  // A new trace is made for each field, so that only one field at a time names the stray object.
  // The stray is a probe, so a walk that followed the field would count it.
  for (int32_t JsCdTrace::*field : {&JsCdTrace::vtxGrp, &JsCdTrace::edgGrp, &JsCdTrace::offGrp}) {
    const int t = Trace();
    TrRec(t)->*field = stray;
    gNetSeen = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&CountClass69);
    EXPECT_EQ(OmNetMsgIdx(t, &m), 0);
    EXPECT_EQ(gNetSeen, 0);
  }
}

// The first source gives its id {7, 8, 1} and its sequence moves on to 2, so the next object
// served from it gets a different id. Once an object has an id, a later source is left untouched:
// its sequence stays 5.
TEST_F(TraceObjTest, TheUidIsTakenOnceFromASourceAndCopiedOut) {
  for (int idx : {Trace(), Edg(1, 0, 1, 1)}) {
    SCOPED_TRACE(idx);
    JsUid source{7, 8, 1};
    EXPECT_EQ(Send(idx, kOmMethodUid, &source), 0);
    EXPECT_EQ(source.seq, 2);
    JsUid again{9, 9, 5};
    EXPECT_EQ(Send(idx, kOmMethodUid, &again), 0);
    EXPECT_EQ(again.seq, 5);
    JsUid out{};
    EXPECT_EQ(Send(idx, kOmMethodUid, nullptr, &out), 0);
    EXPECT_EQ(out.id0, 7);
    EXPECT_EQ(out.id1, 8);
    // The object keeps the sequence from before the step, 1 and not 2.
    EXPECT_EQ(out.seq, 1);
  }
}

}  // namespace
