// The trace objects: traces, trace edges and trace vertices made, read and
// stored, their messages (drawing, picking and gathering with and without
// offset geometry, geometry, parent, attributes, remap, dump, upgrade) and
// the regeneration of edges and vertices when their sources change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TraceFixture.h"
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

namespace {

// Looks a label up in the message table by number, so the expected dump texts follow the table
// instead of repeating its wording.
const char* L(int n) { return JkMsg(JkDbMsgID(), n); }

// The stand-in of the offset geometry's class (registered outside the
// library) and of the curve objects the edges show: it records who is drawn
// and picked, and answers a pick with a hit when told.
std::vector<int> gDrawn;
std::vector<int> gPicked;
std::vector<int> gCalledBack;
// What ProbePick returns: 0 is a miss, and a nonzero value makes the probe answer as hit. SetUp
// puts it back to 0, so a test that wants hits sets it first.
int gHitAnswer = 0;
constexpr int kProbeClass = kCdClsOffsetGeom;
// Differs from kCallbackAnswer on purpose of the checks: a pick that returns 5 has gone through
// Callback, while 99999 would mean the probe's own answer was passed up unchanged.
constexpr int kHit = 99999;
constexpr int kCallbackAnswer = 5;

int ProbeDraw(JsObjHandle* h, JsObjMsg*) {
  gDrawn.push_back(h->idx);
  return 0;
}
int ProbePick(JsObjHandle* h, JsObjMsg*) {
  gPicked.push_back(h->idx);
  return gHitAnswer;
}
// Records which object the pick reported, which need not be the probe that was hit: it may be the
// edge or the trace that owns it.
int Callback(JsObjHandle* h, void*) {
  gCalledBack.push_back(h->idx);
  return kCallbackAnswer;
}

// The methods of the probe class are plain functions, so what they record lives in globals that
// outlast a test. SetUp therefore clears them after registering the class. The 0 and 8 given at
// registration match the revision and record size that Probe() hands to AddRaw.
class TraceObjTest : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    OmReviseSet(kProbeClass, nullptr, 0, 8);
    OmMethodSet(kProbeClass, kOmMethodDisp, ProbeDraw);
    OmMethodSet(kProbeClass, kOmMethodPick, ProbePick);
    gDrawn.clear();
    gPicked.clear();
    gCalledBack.clear();
    gHitAnswer = 0;
  }
  int Probe() {
    const int32_t bytes[2] = {0, 0};
    return AddRaw(kProbeClass, 0, bytes, 8);
  }
  // A trace with two edges shown by probes and one offset probe; its
  // offset settings as given, the offset group left out when withOffGrp is
  // false.
  struct Built {
    // p1 and p2 are the curve objects of e1 and e2. off is made even when the offset group is left
    // out, but then nothing in the trace refers to it.
    int trace, e1, e2, p1, p2, off;
  };
  Built Build(uint8_t option, uint8_t only, bool withOffGrp, bool head) {
    Built b{};
    b.trace = Trace();
    b.p1 = Probe();
    b.p2 = Probe();
    b.off = Probe();
    // The source and vertex indices are just the positive number 1, because creating an edge
    // refuses indices that are not positive. Drawing and picking in these tests go by the curve
    // object in the second argument.
    b.e1 = Edg(1, b.p1, 1, 1);
    b.e2 = Edg(1, b.p2, 1, 1);
    const int edges = Group({b.e1, b.e2}, head);
    const int offs = withOffGrp ? Group({b.off}, head) : 0;
    // The groups are made first and the trace's record is fetched afterwards, so no record pointer
    // is held while objects are being added.
    TrRec(b.trace)->edgGrp = edges;
    TrRec(b.trace)->offGrp = offs;
    EXPECT_EQ(CdTraceSetOffInfo(b.trace, option, only, 0, 1.5), 0);
    return b;
  }
  // A regeneration message of the mode with a fresh list of 4-byte indices.
  struct Regen {
    JsCdTrcRegen req{};
    JsObjMsg msg{};
    // The message carries the address of this object's own req, so a Regen has to stay where it
    // was built for as long as msg is in use. An elemSize other than 4 serves to make a request
    // that must be refused.
    explicit Regen(int mode, int elemSize = 4) {
      EXPECT_EQ(JkListMk(2, elemSize, 4, 4, 0, &req.bad), 0);
      req.mode = mode;
      JsObjMsgInit(&msg, kOmMethodTrav);
      msg.arg1 = reinterpret_cast<uintptr_t>(&req);
    }
    ~Regen() { JkListDel(&req.bad); }
    // Reads the entries as 32-bit indices, which holds for the default element size of 4. The
    // order and any repeats are kept, so a test can compare the exact reports.
    std::vector<int> Bad() const {
      const int32_t* w = static_cast<const int32_t*>(req.bad->data);
      return std::vector<int>(w, w + req.bad->count);
    }
  };
  // Calls the regeneration function directly with a handle that carries just the index; its object
  // pointer is null, so the function has to find the object itself.
  int Edge(int idx, Regen& r) {
    JsObjHandle h{idx, nullptr, 0};
    return CdRegenTrcedg(&h, &r.msg);
  }
  int Vertex(int idx, Regen& r) {
    JsObjHandle h{idx, nullptr, 0};
    return CdRegenTrcvtx(&h, &r.msg);
  }
  std::string Dump(int idx) {
    // Starts at -1 so that a dump message that was never sent fails the check below instead of
    // passing as 0.
    int st = -1;
    const std::string s = Printed([&](JsObjMsg* m) { st = OmDocObjMsgIdx(doc, bin, idx, m); });
    EXPECT_EQ(st, 0);
    return s;
  }
};

// ---- the trace -----------------------------------------------------------------

TEST_F(TraceObjTest, ATraceStartsEmptyInTheTraceLook) {
  // Fixes the clock so that the creation stamp can be compared exactly. It is set back to 0 right
  // after the trace is made.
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
  EXPECT_EQ(std::memcmp(&r->at, &JgCdTraceAt, 4), 0);
  EXPECT_EQ(r->layer, CdLayerActiveGet());
  EXPECT_EQ(Head(t)->classId, kCdClsTrace);
  EXPECT_EQ(Head(t)->revision, 1);
  EXPECT_EQ(Head(t)->size, 96);
  EXPECT_EQ(StoredSize(t), 96);
}

TEST_F(TraceObjTest, TheOffsetSettingsComeBackSignedAndUnsigned) {
  const int t = Trace();
  // The first value is read back as a signed byte and the third as an unsigned one: 0xFF returns
  // as -1, while 200 stays 200 instead of becoming -56.
  ASSERT_EQ(CdTraceSetOffInfo(t, 0xFF, 1, 200, 2.5), 0);
  int option = 0, only = 0, third = 0;
  double dist = 0;
  ASSERT_EQ(CdTraceGetOffInfo(t, &option, &only, &third, &dist), 0);
  EXPECT_EQ(option, -1);
  EXPECT_EQ(only, 1);
  EXPECT_EQ(third, 200);
  EXPECT_EQ(dist, 2.5);
}

TEST_F(TraceObjTest, TheTraceOperationsRefuseAnotherClass) {
  const int line = Line2(0, 0, 1, 1);
  const JsCdLine2 before = *L2(line);
  int option = 9, count = 9;
  int* edges = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTraceGetOffInfo(line, &option, nullptr, nullptr, nullptr), 1);
  // The refused read leaves the caller's 9 in place. CdTraceGetVldEdg behaves differently below:
  // on refusal it sets the count from 9 to 0.
  EXPECT_EQ(option, 9);
  EXPECT_EQ(CdTraceSetOffInfo(line, 1, 1, 1, 1.0), 1);
  EXPECT_EQ(std::memcmp(L2(line), &before, sizeof before), 0);
  EXPECT_EQ(CdTraceGetVldEdg(line, &count, &edges), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_GE(JkErrTestCount(), 3);
}

TEST_F(TraceObjTest, TheValidEdgesOfATraceNeedTheDrawingTables) {
  const int t = Trace();
  const int e1 = Edg(1, 0, 1, 1);
  const int e2 = Edg(1, 0, 1, 1);
  // With e1 marked invalid, the answer must hold e2 alone, although both edges are in the group.
  EdRec(e1)->valid = 0;
  TrRec(t)->edgGrp = Group({e1, e2}, true);
  int count = 0;
  int* edges = nullptr;
  ASSERT_EQ(CdTraceGetVldEdg(t, &count, &edges), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(edges[0], e2);
  // The array of edge indices belongs to the caller. Freeing it here also comes before the next
  // call, which is given the same pointer variable.
  JkMemFree(&edges);
  // The lookup goes through this table of calls. With the entry null it has to fail with a logged
  // error and a count of 0, not call through the null pointer.
  JgDbDrawTableCalls.trcGetVldEdgs = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTraceGetVldEdg(t, &count, &edges), 1);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Logged(kDbErrNoService));
}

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
  // Runs the whole table for both kinds of group that Group() makes, so the result may not depend
  // on how the members are held.
  for (bool head : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << int(c.option) << int(c.only) << c.offGrp << (head ? " headed" : ""));
      const Built b = Build(c.option, c.only, c.offGrp, head);
      gDrawn.clear();
      EXPECT_EQ(Send(b.trace, kOmMethodDisp), 0);
      // The edges are drawn first, in group order, and the offset geometry after them. For option
      // 1 without the flag the expected record is p1, p2, off.
      std::vector<int> want;
      if (c.edgesDrawn) want = {b.p1, b.p2};
      if (c.offDrawn) want.push_back(b.off);
      EXPECT_EQ(gDrawn, want);
    }
  }
}

TEST_F(TraceObjTest, AnInvisibleTraceDrawsNothing) {
  const Built b = Build(1, 0, true, false);
  // A value of 0xFF in the last attribute byte blanks the trace. Its edges and offset geometry,
  // which would otherwise both be drawn here, must then stay undrawn too.
  TrRec(b.trace)->at.last = 0xFF;
  EXPECT_EQ(Send(b.trace, kOmMethodDisp), 0);
  EXPECT_TRUE(gDrawn.empty());
}

// Adds a pick record whose class filter starts out letting everything through. The record points
// into tables_ and ptrs_, so these are members that live as long as it does.
class TracePickTest : public TraceObjTest {
 protected:
  void SetUp() override {
    TraceObjTest::SetUp();
    for (int k = 0; k < 3; ++k) {
      // Sets each entry to 1, and the tables are indexed by class number. A test shuts a class out
      // by putting 0 in its entry.
      std::memset(tables_[k], 1, sizeof tables_[k]);
      ptrs_[k] = tables_[k];
    }
    rec_ = JsPickRec{};
    rec_.classTables = ptrs_;
    rec_.test = Callback;
  }
  int Pick(int idx) { return Send(idx, kOmMethodPick, &rec_); }
  uint8_t tables_[3][1024];
  uint8_t* ptrs_[3];
  JsPickRec rec_;
};

TEST_F(TracePickTest, TheOffsetGeometryAlonePicksWithTheOptionTheFlagAndAGroup) {
  gHitAnswer = kHit;
  {
    const Built b = Build(1, 1, true, false);
    // The probe answers 99999, but the trace reports the hit through the callback and returns the
    // callback's 5. The object reported is the trace, not the offset geometry that was hit.
    EXPECT_EQ(Pick(b.trace), kCallbackAnswer);
    EXPECT_EQ(gPicked, std::vector<int>{b.off});
    EXPECT_EQ(gCalledBack, std::vector<int>{b.trace});
    // Whatever the walk put on the path while descending has been taken off again once the pick
    // returns.
    EXPECT_EQ(rec_.path.count, 0);
  }
  gPicked.clear();
  gCalledBack.clear();
  {
    // Without an offset group the edges are offered; the hit edge answers
    // the callback itself.
    const Built b = Build(1, 1, false, true);
    EXPECT_EQ(Pick(b.trace), kCallbackAnswer);
    // The walk stops at the first hit: p1 answers, so p2 is never offered.
    EXPECT_EQ(gPicked, std::vector<int>{b.p1});
    EXPECT_EQ(gCalledBack, std::vector<int>{b.e1});
  }
}

TEST_F(TracePickTest, AFilterWithoutTracesOrABlankedTracePicksNothing) {
  gHitAnswer = kHit;
  const Built b = Build(1, 0, true, false);
  tables_[1][kCdClsTrace] = 0;
  EXPECT_EQ(Pick(b.trace), 0);
  // Opens the filter again, so that the second pick is stopped by the blanked trace alone.
  tables_[1][kCdClsTrace] = 1;
  TrRec(b.trace)->at.last = 0xFF;
  EXPECT_EQ(Pick(b.trace), 0);
  EXPECT_TRUE(gPicked.empty());
  EXPECT_TRUE(gCalledBack.empty());
}

TEST_F(TracePickTest, AMissAnswersZeroAndAnEdgeWithoutCurveIsNotPicked) {
  // gHitAnswer is still 0 from SetUp, so nothing stops the walk and the edges' curves and then the
  // offset geometry are offered in turn.
  const Built b = Build(1, 0, true, false);
  EXPECT_EQ(Pick(b.trace), 0);
  EXPECT_EQ(gPicked, (std::vector<int>{b.p1, b.p2, b.off}));
  EXPECT_TRUE(gCalledBack.empty());
  gPicked.clear();
  // Index 0 means the edge has no curve object. Picking it must answer 0 without offering
  // anything.
  EdRec(b.e1)->crvObj = 0;
  EXPECT_EQ(Pick(b.e1), 0);
  EXPECT_TRUE(gPicked.empty());
}

TEST_F(TraceObjTest, HasGeometryLooksAtValidEdgesAndTheOffsetGroup) {
  struct Case {
    uint8_t option, only;
    // The flag of the last edge comes before that of the first. In the first case, true and false
    // thus make e2 valid and e1 invalid, which an answer based on the first member alone would get
    // wrong.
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
    // 7 is neither of the possible answers, so a method that returns 0 without writing its result
    // is caught.
    int32_t answer = 7;
    EXPECT_EQ(Send(b.trace, kOmMethodHasGeom, nullptr, &answer), 0);
    EXPECT_EQ(answer, c.want);
  }
}

TEST_F(TraceObjTest, TheParentIsReadAndStored) {
  const int t = Trace();
  int32_t parent = 42;
  EXPECT_EQ(Send(t, kOmMethodSetParent, &parent), 0);
  // The handle starts with values that differ from the expected ones, so the checks show that the
  // method fills in the index and also resets the pointer and z.
  JsObjHandle out{-7, nullptr, 3};
  EXPECT_EQ(Send(t, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 42);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0);
  EXPECT_EQ(Send(t, kOmMethodSetParent, &parent), 0);
  EXPECT_EQ(TrRec(t)->parent, 42);
}

TEST_F(TraceObjTest, TheAttributesAreTakenAsTheyAre) {
  const int t = Trace();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{0xE7, 3, 4, 1};
  g.validWire = 1;
  g.layer = 9;
  g.validLayer = 1;
  ASSERT_EQ(Send(t, kOmMethodGenAt, &g), 0);
  // A zeroed record asks for reading, since dir is set just for writing. The second layer was
  // never given, yet it comes back as 0 and marked valid.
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

TEST_F(TraceObjTest, TheTraceGathersTheCurvesOfItsEdgesAfterTheCallersOwn) {
  const int t = Trace();
  const int c1 = Line2(0, 0, 1, 0);
  const int c2 = Line2(1, 0, 1, 1);
  const int e1 = Edg(1, c1, 1, 1);
  const int e2 = Edg(1, c2, 1, 1);
  TrRec(t)->edgGrp = Group({e1, e2}, false);
  // The caller already holds one entry, marked 77. Gathering must append to it: the count goes
  // from 1 to 3 and entry 0 stays as it was.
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
  // The object recorded with a gathered curve is the edge, not the line c1 that supplies the
  // geometry.
  EXPECT_EQ(array[1].object, e1);
  EXPECT_EQ(array[2].object, e2);
  JsPoint p{};
  ASSERT_NE(array[2].curve, nullptr);
  ASSERT_EQ(JkCrvEvalEndPnt(array[2].curve, 1, &p), 0);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);
  // The curves are owned apart from the array and are freed first, while the entries that point to
  // them can still be read. Entry 0 has a null curve and may be passed along.
  CdCrvRecFreeCurves(array, count);
  JkMemFree(&array);
}

TEST_F(TraceObjTest, NoCurvesOrOffsetOnlyWithoutGroupKeepTheCallersArray) {
  const int t = Trace();
  const int e1 = Edg(1, Line2(0, 0, 1, 0), 1, 1);
  TrRec(t)->edgGrp = Group({e1}, false);
  ASSERT_EQ(CdTraceSetOffInfo(t, 1, 1, 0, 1.0), 0);
  const int empty = Trace();
  TrRec(empty)->edgGrp = Group({Edg(1, 0, 1, 1)}, true);
  // Three ways to gather nothing: edges replaced by an offset group that is absent, an edge
  // without a curve object, and an object that is no trace. Each answers 0 and is not an error.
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
    // With nothing to add, the array must not even be reallocated, so the pointer is compared as
    // well as the contents.
    JsCdCrvRec* held = array;
    count = 1;
    ASSERT_EQ(CdTraceGetCrvs(&h, &count, &array), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, held);
    EXPECT_EQ(array[0].object, 12);
    JkMemFree(&array);
  }
}

TEST_F(TraceObjTest, AFailedGatheringKeepsTheCallersArrayAndFreesWhatItCollected) {
  const int t = Trace();
  TrRec(t)->edgGrp = Group({Edg(1, Line2(0, 0, 1, 0), 1, 1), Edg(1, Line2(1, 0, 1, 1), 1, 1)}, false);
  JsCdCrvRec* array = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsCdCrvRec), &array), 0);
  array[0] = JsCdCrvRec{};
  // The baseline is taken once the caller's array exists, so a failed call has to return to
  // exactly this number of live blocks.
  const long live = JkMemTestLiveBlocks();
  bool whole = false;
  // Round n makes the n-th allocation fail, which moves the failure through the gathering step by
  // step. The loop ends when both curves arrive with the caller's entry, a count of 3; the limit
  // of 400 stops it otherwise.
  for (long n = 1; n < 400 && !whole; ++n) {
    SCOPED_TRACE(n);
    int count = 1;
    JsCdCrvRec* held = array;
    JsObjHandle h{t, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdTraceGetCrvs(&h, &count, &array);
    JkMemTestFailAt(0);
    if (st == 0) {
      // A member whose curve cannot be fetched is passed over; the walk
      // goes on until both curves are gathered.
      whole = count == 3;
      // Frees the gathered curves and leaves entry 0 alone. The array, possibly a new one by now,
      // serves as the caller's array in the next round, where count starts at 1 again.
      CdCrvRecFreeCurves(array + 1, count - 1);
      continue;
    }
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array, held);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  EXPECT_TRUE(whole);
  JkMemFree(&array);
}

TEST_F(TraceObjTest, ARevisionZeroTraceGetsAUidAndKeepsItsBytes) {
  JsCdTrace old{};
  old.parent = 3;
  old.edgGrp = 8;
  old.offDist = 1.25;
  old.offOption = 1;
  const int idx = AddRaw(kCdClsTrace, 0, &old, 96);
  JsOmObj* h = Head(idx);
  // Nonzero values show that the revision clears both cache fields.
  h->cache0 = 5;
  h->cache1 = 6;
  ASSERT_EQ(CdTraceRevise(0, h), 0);
  // The head is fetched again rather than reused, so the checks do not depend on the object
  // staying in place during the revision.
  h = Head(idx);
  EXPECT_EQ(h->revision, 1);
  EXPECT_EQ(h->size, 96);
  EXPECT_EQ(h->flags & 3, 3);
  EXPECT_EQ(h->cache0, 0);
  EXPECT_EQ(h->cache1, 0);
  const JsCdTrace* r = TrRec(idx);
  EXPECT_NE(std::memcmp(&r->uid, &old.uid, sizeof old.uid), 0);
  // The uid is the one field allowed to differ. Putting the old one back in a copy lets a single
  // comparison cover all other bytes of the record.
  JsCdTrace rest = *r;
  rest.uid = old.uid;
  EXPECT_EQ(std::memcmp(&rest, &old, sizeof old), 0);
  const JsCdTrace now = *r;
  // The trace now has revision 1, so revising it again must change nothing; in particular it may
  // not be given another uid.
  ASSERT_EQ(CdTraceRevise(0, h), 0);
  EXPECT_EQ(std::memcmp(TrRec(idx), &now, sizeof now), 0);
}

TEST_F(TraceObjTest, TheDumpsShowEachRecord) {
  const int t = Trace();
  // The indices differ from one another, so a dump that mixes up two fields or their labels does
  // not match.
  TrRec(t)->regenTime = 1000;
  TrRec(t)->parent = 4;
  TrRec(t)->vtxGrp = 5;
  TrRec(t)->edgGrp = 6;
  TrRec(t)->offGrp = 7;
  TrRec(t)->offDist = 2.0;
  TrRec(t)->offOption = 1;
  const JsCdTrace tr = *TrRec(t);
  const int ver[3] = {0, 0, 0};
  // The expected text is built with the same printing helpers as the output is made of. What is
  // tested is which fields appear, in which order and under which label, not how a helper formats
  // a value.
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
    CdPrtIdx3(m, L(1361), 1, 5);
    CdPrtIdx3(m, L(1361), 2, 6);
    CdPrtInt(m, L(475), 1);
    CdPrtNewLine(m);
  });
  EXPECT_EQ(Dump(e), want);

  // VtxData takes each curve followed by its code, then the point and the two parameters. The dump
  // pairs them the other way: curves as <3, 4> and codes as <-1, 2>.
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
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodClassName);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, n[0], &m), 0);
    // The class name comes back as a text pointer in arg2, and it is the same message that heads
    // the object's dump.
    EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), L(n[1]));
  }
}

TEST_F(TraceObjTest, ACopyInAnotherBinDropsTheIndicesItDidNotCarry) {
  const int t = Trace();
  // The parent is a line that the copy does not bring along. Its index would name some other
  // object, or none, in the new bin, so the copy must hold -1.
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
// Counts the probes alone and returns 0 for every object, so the walk is not cut short.
int CountClass69(JsObjHandle* h, JsObjMsg*) {
  if (h->obj && h->obj->classId == kProbeClass) ++gNetSeen;
  return 0;
}

TEST_F(TraceObjTest, TheNetOfATraceHoldsItsMembers) {
  const Built b = Build(1, 0, true, true);
  const int v = Vtx(VtxData(0, 0, 0, 0));
  TrRec(b.trace)->vtxGrp = Group({v}, false);
  gNetSeen = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&CountClass69);
  EXPECT_EQ(OmNetMsgIdx(b.trace, &m), 0);
  // p1 and p2 are reached through the edges that show them and off through the offset group, which
  // makes 3. The vertex is no probe and adds nothing.
  EXPECT_EQ(gNetSeen, 3);
}

TEST_F(TraceObjTest, TheUidIsTakenOnceFromASourceAndCopiedOut) {
  for (int idx : {Trace(), Edg(1, 0, 1, 1)}) {
    SCOPED_TRACE(idx);
    // The object takes 7, 8 with sequence 1, and the source's sequence moves on to 2. A second
    // source is ignored because a uid is already set: its sequence stays 5 and the object still
    // reports 7, 8, 1.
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
    EXPECT_EQ(out.seq, 1);
  }
}

// ---- trace edges and vertices ---------------------------------------------------------

TEST_F(TraceObjTest, AnEdgeNeedsASourceAndTwoVertices) {
  // Each row is the source curve, the first vertex and the second vertex. Zero and negative
  // indices are both refused, and a refused create must not leave an object in the bin.
  const int cases[][3] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {-1, 1, 1}, {1, -3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
    const int before = Count();
    const JsCdTrcedgData d{c[0], 5, c[1], c[2], 1};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcedgCreate(&d, &h), 1);
    EXPECT_EQ(Count(), before);
  }
}

TEST_F(TraceObjTest, AVertexCodeBelowMinusTwoIsRefusedOnlyOnASetCurve) {
  struct Case {
    int crv1, code1, crv2, code2, want;
  };
  const Case cases[] = {
      {0, -5, 0, 0, 0},  // no first curve: its code is not looked at
      {3, -3, 0, 0, 1},
      {0, 0, 3, -3, 1},
      {3, -2, 4, -1, 0},
      {-1, -9, -1, -9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crv1 << "/" << c.code1 << " " << c.crv2 << "/" << c.code2);
    const int before = Count();
    const JsCdTrcvtxData d = VtxData(c.crv1, c.code1, c.crv2, c.code2);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcvtxCreate(&d, &h), c.want);
    EXPECT_EQ(Count(), before + (c.want == 0 ? 1 : 0));
    if (c.want == 0) {
      EXPECT_EQ(VxRec(h.idx)->valid, 1);
    }
  }
}

TEST_F(TraceObjTest, AFailedCreateAddsNothing) {
  const JsCdTrcedgData ed{1, 2, 3, 4, 1};
  const JsCdTrcvtxData vd = VtxData(1, 0, 2, 0);
  using Make = int (*)(JsObjHandle*, const JsCdTrcedgData*, const JsCdTrcvtxData*);
  // Gives the three creators one signature, so that the same failure loop can run over them; each
  // wrapper ignores the data it does not need.
  const Make makers[] = {
      [](JsObjHandle* h, const JsCdTrcedgData*, const JsCdTrcvtxData*) { return CdTraceCreate(h); },
      [](JsObjHandle* h, const JsCdTrcedgData* e, const JsCdTrcvtxData*) { return CdTrcedgCreate(e, h); },
      [](JsObjHandle* h, const JsCdTrcedgData*, const JsCdTrcvtxData* v) { return CdTrcvtxCreate(v, h); },
  };
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    bool made = false;
    for (long n = 1; n < 100 && !made; ++n) {
      SCOPED_TRACE(n);
      const int before = Count();
      JsObjHandle h{-1, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = makers[k](&h, &ed, &vd);
      JkMemTestFailAt(0);
      made = st == 0;
      // A create that fails at any allocation must leave the object count where it was, and a
      // successful one adds exactly one object.
      EXPECT_EQ(Count(), before + (made ? 1 : 0));
    }
    EXPECT_TRUE(made);
  }
}

TEST_F(TraceObjTest, TheDataGoInAndComeOutTheValidFlagFromItsLowByte) {
  JsCdTrcvtxData d = VtxData(3, 1, 4, 2, 1.5, 2.5, 0.25, 0.5);
  const int v = Vtx(d);
  // 0x100 is nonzero as an int, but its low byte is 0. The vertex is therefore stored as invalid
  // and reads back 0.
  d.valid = 0x100;
  JsObjHandle vh{v, nullptr, 0};
  ASSERT_EQ(CdTrcvtxDataSet(&vh, &d), 0);
  JsCdTrcvtxData back{};
  ASSERT_EQ(CdTrcvtxDataGet(&vh, &back), 0);
  EXPECT_EQ(back.valid, 0);
  EXPECT_EQ(back.p[0], 1.5);
  EXPECT_EQ(back.p[1], 2.5);
  EXPECT_EQ(back.t1, 0.25);
  EXPECT_EQ(back.t2, 0.5);
  EXPECT_EQ(back.crv1, 3);
  EXPECT_EQ(back.crv2, 4);
  EXPECT_EQ(back.code1, 1);
  EXPECT_EQ(back.code2, 2);
  const int e = Edg(1, 0, 2, 3);
  JsObjHandle eh{e, nullptr, 0};
  JsCdTrcedgData ed{};
  ASSERT_EQ(CdTrcedgDataGet(&eh, &ed), 0);
  EXPECT_EQ(ed.srcCrv, 1);
  EXPECT_EQ(ed.crvObj, 0);
  EXPECT_EQ(ed.vtx1, 2);
  EXPECT_EQ(ed.vtx2, 3);
  EXPECT_EQ(ed.valid, 1);
  JkErrTestClear();
  EXPECT_EQ(CdTrcedgDataGet(&vh, &ed), 1);
  EXPECT_EQ(CdTrcvtxDataGet(&eh, &back), 1);
  EXPECT_EQ(CdTrcvtxDataSet(&eh, &d), 1);
  EXPECT_EQ(JkErrTestCount(), 3);
}

TEST_F(TraceObjTest, StoringAnEdgeReplacesItsCurveAndGivesItTheTraceLook) {
  // Both lines get attributes of their own, so that taking on the trace look is visible later.
  const int oldCrv = Line2(0, 0, 1, 0, JsWireAt{1, 1, 1, 0});
  const int newCrv = Line2(0, 0, 2, 0, JsWireAt{1, 1, 1, 0});
  const int e = Edg(1, oldCrv, 2, 3);
  JsObjHandle eh{e, nullptr, 0};
  const JsCdTrcedgData d{4, newCrv, 5, 6, 0};
  ASSERT_EQ(CdTrcedgDataSet(&eh, &d), 0);
  // The edge owns its curve object: storing a different one deletes the old one, whose index then
  // has no class.
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, oldCrv), kOmNoClass);
  const JsCdTrcedg* r = EdRec(e);
  EXPECT_EQ(r->srcCrv, 4);
  EXPECT_EQ(r->crvObj, newCrv);
  EXPECT_EQ(r->vtx1, 5);
  EXPECT_EQ(r->vtx2, 6);
  EXPECT_EQ(r->valid, 0);
  JsObjGenAt g{};
  JsObjHandle c{newCrv, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&c, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceInvAt.color);
  EXPECT_EQ(g.wire.lineType, JgCdTraceInvAt.lineType);
  // Stores the same curve again with the flag set. The curve must survive, as it is not being
  // replaced, and change from the invalid look to the normal one.
  const JsCdTrcedgData valid{4, newCrv, 5, 6, 1};
  ASSERT_EQ(CdTrcedgDataSet(&eh, &valid), 0);
  ASSERT_EQ(CdObjGenAt(&c, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceAt.color);
  EXPECT_EQ(g.wire.lineType, JgCdTraceAt.lineType);
}

TEST_F(TraceObjTest, AnEdgeAnswersForItsCurveObject) {
  const int crv = Line2(0, 0, 3, 4);
  const int e = Edg(1, crv, 1, 1);
  JsObjNumRec num{};
  ASSERT_EQ(Send(e, kOmMethodNum, nullptr, &num), 0);
  // The edge passes the question on to its curve: the line from (0, 0) to (3, 4) has length 5.
  EXPECT_EQ(num.value, 5.0);
  int32_t dim = 0;
  ASSERT_EQ(Send(e, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  JsObjHandle h{e, nullptr, 0};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
  ASSERT_EQ(g.kind, 1);
  JsPoint p{};
  ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 1, &p), 0);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 4.0);
  // The geometry was handed out by CdNrbGet and goes back through CdNrbFree with the same handle,
  // after the last use of g.crv.
  EXPECT_EQ(CdNrbFree(&h, &g), 0);
}

// ---- regeneration ------------------------------------------------------------------------

class TraceRegenTest : public TraceObjTest {
 protected:
  void SetUp() override {
    TraceObjTest::SetUp();
    // The source runs along the x axis from 0 to 4, and a and b cross it at x = 1 and x = 3. The
    // crossings lie at 1/4 and 3/4 of the source and halfway along a and b, which gives the
    // parameters stored in the vertices.
    src = Line2(0, 0, 4, 0);
    a = Line2(1, -1, 1, 1);
    b = Line2(3, -1, 3, 1);
    v1 = Vtx(VtxData(src, 0, a, 0, 1, 0, 0.25, 0.5));
    v2 = Vtx(VtxData(src, 0, b, 0, 3, 0, 0.75, 0.5));
    shown = Line2(0, 0, 4, 0);
    e = Edg(src, shown, v1, v2);
  }
  int src = -1, a = -1, b = -1, v1 = -1, v2 = -1, shown = -1, e = -1;
};

TEST_F(TraceRegenTest, TheModeDecidesWhetherALiveEdgeIsRebuilt) {
  struct Case {
    int mode;
    bool flag4;
    int want;
    bool rebuilt;
  };
  const Case cases[] = {
      {1, false, 0, false}, {2, false, 1, false}, {1, true, 0, true}, {0, false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag 4 " << c.flag4);
    // Read anew in each case, because a rebuild gives the edge a curve object with another index.
    const int before = EdRec(e)->crvObj;
    // The flag is set on a vertex of the edge, not on the edge itself, and is cleared after the
    // call so that it does not affect the next case.
    if (c.flag4) Head(v2)->flags |= kCdTrcFlagChanged;
    Regen r(c.mode);
    EXPECT_EQ(Edge(e, r), c.want);
    Head(v2)->flags &= static_cast<uint8_t>(~kCdTrcFlagChanged);
    EXPECT_EQ(EdRec(e)->crvObj != before, c.rebuilt);
    EXPECT_EQ(EdRec(e)->valid, 1);
    EXPECT_TRUE(r.Bad().empty());
    if (c.rebuilt) {
      EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, before), kOmNoClass);
      JsObjGenAt g{};
      JsObjHandle ch{EdRec(e)->crvObj, nullptr, 0};
      ASSERT_EQ(CdObjGenAt(&ch, 0, &g), 0);
      EXPECT_EQ(g.wire.color, JgCdTraceAt.color);
    }
  }
}

TEST_F(TraceRegenTest, AFailedRebuildLeavesNoCurveObjectBehind) {
  bool rebuilt = false;
  for (long n = 1; n < 600 && !rebuilt; ++n) {
    SCOPED_TRACE(n);
    const int before = Count();
    const int held = EdRec(e)->crvObj;
    Regen r(0);
    JkMemTestFailAt(n);
    const int st = Edge(e, r);
    JkMemTestFailAt(0);
    // An answer of 0 is not enough to end the loop; the edge must also show a new curve object.
    rebuilt = st == 0 && EdRec(e)->crvObj != held;
    // The old curve goes as the new one comes: the count never changes.
    EXPECT_EQ(Count(), before);
    // Whether the rebuild failed or not, the edge must refer to an object that exists.
    EXPECT_NE(OmBinObjClassIdx(doc->activeBin, EdRec(e)->crvObj), kOmNoClass);
  }
  EXPECT_TRUE(rebuilt);
}

TEST_F(TraceRegenTest, AGoneSourceMarksTheEdgeInvalidWhateverTheMode) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    // The round before has left the edge invalid, so it is made valid again to show that this mode
    // marks it too.
    EdRec(e)->valid = 1;
    Head(v1)->flags |= kCdTrcFlagGone;
    Regen r(mode);
    EXPECT_EQ(Edge(e, r), 0);
    Head(v1)->flags &= static_cast<uint8_t>(~kCdTrcFlagGone);
    EXPECT_EQ(EdRec(e)->valid, 0);
    // A gone source prevents the rebuild even in mode 0: the edge keeps its curve and is reported
    // in the list.
    EXPECT_EQ(EdRec(e)->crvObj, shown);
    EXPECT_EQ(r.Bad(), std::vector<int>{e});
  }
}

TEST_F(TraceRegenTest, ADeletedSourceCurveIsReportedAndTheCurveKeepsItsLook) {
  JsObjGenAt before{};
  JsObjHandle ch{shown, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &before), 0);
  // The deletion takes the address of the index, so a copy is passed and src keeps its value.
  int gone = src;
  ASSERT_EQ(OmDocNetDelIdx(doc, doc->activeBin, &gone, 0), 0);
  Regen r(1);
  EXPECT_EQ(Edge(e, r), 0);
  EXPECT_EQ(EdRec(e)->valid, 0);
  EXPECT_EQ(r.Bad(), std::vector<int>{e});
  JsObjGenAt after{};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &after), 0);
  // The edge is now invalid, but its curve keeps its former color; the invalid look is not applied
  // on this path, unlike when an edge is rebuilt over an invalid vertex.
  EXPECT_EQ(after.wire.color, before.wire.color);
  Regen rv(0);
  EXPECT_EQ(Vertex(v1, rv), 0);
  EXPECT_EQ(VxRec(v1)->valid, 0);
  EXPECT_EQ(rv.Bad(), std::vector<int>{v1});
}

TEST_F(TraceRegenTest, ABadRequestChangesNothing) {
  // Makes the edge one that an accepted request would mark invalid and report. That it stays valid
  // with an empty list proves that the refusal comes first.
  Head(v1)->flags |= kCdTrcFlagGone;
  JsObjMsg none;
  JsObjMsgInit(&none, kOmMethodTrav);
  JsObjHandle h{e, nullptr, 0};
  EXPECT_EQ(CdRegenTrcedg(&h, &none), 1);
  JsCdTrcRegen noList{0, nullptr};
  none.arg1 = reinterpret_cast<uintptr_t>(&noList);
  EXPECT_EQ(CdRegenTrcedg(&h, &none), 1);
  // The list must hold 4-byte entries, so one with 8-byte entries is refused before anything is
  // added to it.
  Regen wide(0, 8);
  EXPECT_EQ(Edge(e, wide), 1);
  EXPECT_EQ(wide.req.bad->count, 0);
  EXPECT_EQ(EdRec(e)->valid, 1);
}

TEST_F(TraceRegenTest, OtherClassesAreSkippedAndAnEdgeWithoutSourcesFails) {
  Regen r(0);
  // A line is neither an edge nor a vertex. It answers 0, so a walk over mixed objects can pass
  // over it without an error.
  EXPECT_EQ(Edge(src, r), 0);
  EXPECT_EQ(Vertex(src, r), 0);
  EdRec(e)->vtx2 = 0;
  EXPECT_EQ(Edge(e, r), 1);
  // Both 0 and -1 count as no curve, so the vertex has no sources left. That is an error answer,
  // not a report in the list.
  VxRec(v1)->crv1 = 0;
  VxRec(v1)->crv2 = -1;
  EXPECT_EQ(Vertex(v1, r), 1);
  EXPECT_TRUE(r.Bad().empty());
}

TEST_F(TraceRegenTest, AVertexIsRecomputedWhenItsCurvesMoved) {
  // Moves the line a from x = 1 to x = 2. The crossing becomes (2, 0), and the parameter on the
  // source 2/4 = 0.5, as checked after the loop.
  L2(a)->p0[0] = 2;
  L2(a)->p1[0] = 2;
  struct Case {
    int mode;
    bool flag4;
    int want;
    double x;
  };
  const Case cases[] = {{1, false, 0, 1.0}, {2, false, 1, 1.0}, {1, true, 0, 2.0}, {0, false, 0, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag 4 " << c.flag4);
    // Puts the old position back, so each case shows by itself whether the vertex was recomputed
    // (2.0) or left alone (1.0).
    VxRec(v1)->p[0] = 1.0;
    if (c.flag4) Head(a)->flags |= kCdTrcFlagChanged;
    Regen r(c.mode);
    EXPECT_EQ(Vertex(v1, r), c.want);
    Head(a)->flags &= static_cast<uint8_t>(~kCdTrcFlagChanged);
    EXPECT_NEAR(VxRec(v1)->p[0], c.x, 1e-9);
    EXPECT_EQ(VxRec(v1)->valid, 1);
  }
  EXPECT_NEAR(VxRec(v1)->t1, 0.5, 1e-9);
}

TEST_F(TraceRegenTest, AVertexWhoseCrossingIsGoneIsStoredInvalid) {
  // At x = 9 the line lies beyond the end of the source at x = 4, so the two no longer cross.
  L2(a)->p0[0] = 9;
  L2(a)->p1[0] = 9;
  Regen r(0);
  EXPECT_EQ(Vertex(v1, r), 0);
  EXPECT_EQ(VxRec(v1)->valid, 0);
  // Both curves still exist, so the vertex is stored invalid without being reported; the list is
  // for objects whose sources are gone.
  EXPECT_TRUE(r.Bad().empty());
  // The edge over an invalid vertex is stored invalid, in the invalid look.
  EXPECT_EQ(Edge(e, r), 0);
  EXPECT_EQ(EdRec(e)->valid, 0);
  JsObjGenAt g{};
  JsObjHandle ch{EdRec(e)->crvObj, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceInvAt.color);
}

TEST_F(TraceRegenTest, WithoutTheDrawingTablesTheRegenerationFailsAndChangesNothing) {
  // Empties the whole table of drawing calls. Both regenerations then have to fail before they
  // touch a record: the edge keeps its curve and the vertex stays valid.
  JgDbDrawTableCalls = JsDbDrawTableCalls{};
  JkErrTestClear();
  Regen r(0);
  EXPECT_EQ(Edge(e, r), 1);
  EXPECT_EQ(Vertex(v1, r), 1);
  EXPECT_EQ(EdRec(e)->crvObj, shown);
  EXPECT_EQ(VxRec(v1)->valid, 1);
  EXPECT_TRUE(Logged(kDbErrNoService));
}

}  // namespace
