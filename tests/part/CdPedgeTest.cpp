// The coedge object: creation, upgrade, its queries and curve, the chain
// walk, the stored form and the exchange with table pre-edges.
#include <array>
#include <cstring>
#include <initializer_list>

#include "LoopFixture.h"
#include "access/CdNrb.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "geom/GeomCopy.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"

namespace {

using CoedgeTest = LoopTest;

// A reader of the coedge's stored form that keeps the slot after the domain.
double gSlot = -1.0;
// The order of the OmIo calls is the stored layout: three doubles, four ints, four chars. Moving
// one call shifts each value read after it. A failed OmEncodeInit or OmEncodeEnd gives 1.
int SlotReader(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  JsCdPedge* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, static_cast<int>(sizeof(JsCdPedge)), &e, &r) != 0) return 1;
  OmIoDouble(e, &r->domain[0]);
  OmIoDouble(e, &r->domain[1]);
  // The third double goes to gSlot instead of the record's spare field, so a test can look at the
  // stored value itself.
  OmIoDouble(e, &gSlot);
  for (int32_t* w : {&r->loop, &r->edge, &r->next, &r->geom}) OmIoInt(e, w);
  OmIoChar(e, &r->edgeDir);
  OmIoChar(e, &r->loopDir);
  OmIoChar(e, &r->spareByte);
  OmIoChar(e, &r->exact);
  return OmEncodeEnd(ctx, e, static_cast<int>(sizeof(JsCdPedge)), outRec, outSize, outEnc) != 0 ? 1 : 0;
}

TEST_F(CoedgeTest, ANewCoedgeHasNoLinksAndTheCurrentRevision) {
  // The index starts at -7, so the checks below pass only if the create call fills the handle.
  JsObjHandle h{-7, nullptr, 0};
  ASSERT_EQ(CdPedgeCreate(&h), 0);
  const JsCdPedge* r = Pe(h.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(h.idx)->classId, kCdClsCoedge);
  EXPECT_EQ(Head(h.idx)->revision, 2);
  EXPECT_EQ(r->loop, -1);
  EXPECT_EQ(r->edge, -1);
  EXPECT_EQ(r->next, -1);
  EXPECT_EQ(r->geom, -1);
  EXPECT_EQ(r->tableIdx, 0);
  EXPECT_EQ(r->runWord, 0);
  EXPECT_EQ(StoredSize(h.idx), 56);
}

TEST_F(CoedgeTest, ARefusedCoedgeLeavesNothing) {
  const long before = JkMemTestLiveBlocks();
  JsObjHandle h{5, nullptr, 0};
  // The first allocation is made to fail, and the failure is switched off again before the checks
  // so that it can't hit anything else.
  JkMemTestFailAt(1);
  const int st = CdPedgeCreate(&h);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  // The handle came in with 5. A refused create overwrites it with -1 rather than leaving an index
  // that looks usable.
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
}

TEST_F(CoedgeTest, OlderRecordsAreUpgraded) {
  struct Case {
    int revision;
    int size;
    int storedSize;  // method 0 before the upgrade
  };
  // Revision 0 goes from 48 to 56 bytes, while revision 1 already has 56 and only its revision
  // number moves on.
  for (const Case c : {Case{0, 48, 48}, Case{1, 56, 56}}) {
    JsCdPedge old{};
    old.domain[0] = 0.25;
    old.domain[1] = 0.75;
    old.loop = 11;
    old.edge = 12;
    old.next = 13;
    old.geom = 14;
    old.edgeDir = -1;
    old.loopDir = 1;
    old.spareByte = 5;
    old.exact = 1;
    old.runWord = 77;
    JsOmAddHead head =
        TestAddHead(&old, static_cast<size_t>(c.size), OmClassWord(kCdClsCoedge, static_cast<uint8_t>(c.revision)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    EXPECT_EQ(StoredSize(idx), c.storedSize) << c.revision;
    ASSERT_EQ(CdPedgeRevise(0, Head(idx)), 0);
    // The head is fetched after the upgrade, not before it, because a revision 0 record has just
    // grown and an earlier pointer can't be relied on.
    const JsOmObj* o = Head(idx);
    EXPECT_EQ(o->revision, 2) << c.revision;
    EXPECT_EQ(o->size, 56) << c.revision;
    const JsCdPedge* r = Pe(idx);
    EXPECT_EQ(r->domain[1], 0.75);
    EXPECT_EQ(r->geom, 14);
    EXPECT_EQ(r->edgeDir, -1);
    EXPECT_EQ(r->exact, 1);
    // The run word is not part of what a revision 0 record hands on, so it reads 0 afterwards; a
    // revision 1 record keeps its 77.
    EXPECT_EQ(r->runWord, c.revision == 0 ? 0 : 77) << c.revision;
    EXPECT_EQ(StoredSize(idx), 56);
  }
}

TEST_F(CoedgeTest, TheCurveComesWithTheDomainAndReversedAgainstTheEdge) {
  struct Case {
    int edgeDir;
    double t0, t1;
    double firstX;  // the first control point's u
    double lastX;
  };
  const int line = Line(0, 0, 4, 0);
  // The domain renames the parameter range and does not trim the curve. With 0.25 to 0.75 the line
  // still runs over the whole of u 0 to 4, and an edge direction of -1 swaps the ends to 4 and 0
  // while t0 and t1 stay in rising order.
  for (const Case c : {Case{1, 0.25, 0.75, 0.0, 4.0}, Case{-1, 0.25, 0.75, 4.0, 0.0}}) {
    JsObjHandle h{Coedge(line, c.t0, c.t1, c.edgeDir), nullptr, 0};
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(CdPedgeGetNrb2(&h, &crv), 0) << c.edgeDir;
    ASSERT_NE(crv, nullptr);
    // The stride counts the weight of a rational curve, so taking the rational flag off leaves the
    // dimension: 2, for a curve in u and v.
    EXPECT_EQ(crv->stride - crv->rational, 2);
    EXPECT_EQ(crv->kv.t0, c.t0) << c.edgeDir;
    EXPECT_EQ(crv->kv.t1, c.t1) << c.edgeDir;
    EXPECT_DOUBLE_EQ(crv->cps[0], c.firstX) << c.edgeDir;
    EXPECT_DOUBLE_EQ(crv->cps[(crv->ncp - 1) * crv->stride], c.lastX) << c.edgeDir;
    // The caller owns the fetched curve and has to free it on each pass.
    JkCrvFree(&crv);
  }
}

TEST_F(CoedgeTest, ACoedgeWithoutACurveHasNone) {
  JsObjHandle h{Coedge(-1), nullptr, 0};
  // A junk pointer that is not null goes in, so the null that comes out proves the failing call
  // cleared it. It is never dereferenced.
  JsNurbCurv* crv = reinterpret_cast<JsNurbCurv*>(1);
  EXPECT_EQ(CdPedgeGetNrb2(&h, &crv), 1);
  EXPECT_EQ(crv, nullptr);
  JsObjHandle notCoedge{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdPedgeGetNrb2(&notCoedge, &crv), 1);
}

TEST_F(CoedgeTest, TheStartPointFollowsTheLoopDirection) {
  struct Case {
    int loopDir;
    double u, v;
  };
  const int line = Line(1, 2, 3, 5);
  // The line runs from (1, 2) to (3, 5). Loop direction 1 starts at its first end, and -1 starts
  // at its last end, (3, 5). The edge direction is held at 1, so only the loop direction can make
  // the difference.
  for (const Case c : {Case{1, 1, 2}, Case{-1, 3, 5}}) {
    const int p = Coedge(line, 0.0, 1.0, 1, c.loopDir, 321);
    int edge = -1;
    double uv[2] = {9, 9};
    ASSERT_EQ(CdPedgeInqStart(p, &edge, uv), 0) << c.loopDir;
    EXPECT_EQ(edge, 321);
    EXPECT_DOUBLE_EQ(uv[0], c.u) << c.loopDir;
    EXPECT_DOUBLE_EQ(uv[1], c.v) << c.loopDir;
    EXPECT_EQ(Pe(p)->loopDir, c.loopDir) << "the direction byte is put back";
  }
}

// With no curve the status is 1, yet the edge is still answered and the point is set to zero
// instead of keeping the caller's 9s. The stored direction must be -1 after this path too.
TEST_F(CoedgeTest, AFailedStartFetchKeepsTheDirectionByte) {
  const int p = Coedge(-1, 0.0, 1.0, 1, -1, 5);
  int edge = -1;
  double uv[2] = {9, 9};
  EXPECT_EQ(CdPedgeInqStart(p, &edge, uv), 1);
  EXPECT_EQ(edge, 5);
  EXPECT_EQ(uv[0], 0.0);
  EXPECT_EQ(uv[1], 0.0);
  EXPECT_EQ(Pe(p)->loopDir, -1);
}

TEST_F(CoedgeTest, ControlPointsOfTheCurve) {
  const int oneCp = Plain(kCdClsOnePntCrv, std::array<int32_t, 4>{});
  struct Case {
    int index;
    int expected;
  };
  const int line = Line(0, 0, 1, 0);
  // Only the first case is a coedge with a curve. A coedge without one and an object of another
  // class both count 0.
  for (const Case c : {Case{Coedge(oneCp), 1}, Case{Coedge(-1), 0}, Case{line, 0}}) {
    EXPECT_EQ(CdPedgeNumCp(c.index), c.expected) << c.index;
  }
  // Those zero answers are ordinary results, so no bad argument may be logged for them.
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 0);
}

TEST_F(CoedgeTest, TheChainWalkStopsAtTheEdgeTheEndOrItsBound) {
  const int a = Coedge(-1, 0, 1, 1, 1, 101);
  const int b = Coedge(-1, 0, 1, 1, 1, 102);
  const int c = Coedge(-1, 0, 1, 1, 1, 103);
  Pe(a)->next = b;
  Pe(b)->next = c;
  struct Case {
    int edge;
    int steps;
  };
  // Steps count the links followed: 101 is the start itself, so 0, and 103 is two links on. 999 is
  // in no coedge, so the walk leaves the last one after 3 steps and still returns 0. A status of 0
  // therefore does not mean that the edge was found.
  for (const Case k : {Case{101, 0}, Case{103, 2}, Case{999, 3}}) {
    int steps = 0;
    EXPECT_EQ(CdCoedgeChainFind(a, k.edge, &steps), 0) << k.edge;
    EXPECT_EQ(steps, k.steps) << k.edge;
  }
  // A ring that never meets the edge ends after its bound.
  Pe(c)->next = a;
  int steps = 0;
  // With the last coedge linked back to the first there is no end to reach. The bound alone stops
  // the walk, and this time the status is 1 and one error is logged.
  EXPECT_EQ(CdCoedgeChainFind(a, 999, &steps), 1);
  EXPECT_EQ(steps, kCdPedgeChainMax);
  EXPECT_EQ(DbLoggedCount(kDbErrChainRunaway), 1);
}

TEST_F(CoedgeTest, SettingTheLoopMarksOnlyAChange) {
  JsObjHandle h{Coedge(-1), nullptr, 0};
  Pe(h.idx)->loop = 40;
  const int before = Mods(h.idx);
  // The loop is already 40, so the object is not marked as modified, but the table position is
  // written all the same.
  ASSERT_EQ(CdCoedgeSetLoopRef(&h, 40, 3), 0);
  EXPECT_EQ(Mods(h.idx), before);
  EXPECT_EQ(Pe(h.idx)->tableIdx, 3);
  ASSERT_EQ(CdCoedgeSetLoopRef(&h, 41, 4), 0);
  EXPECT_EQ(Mods(h.idx), before + 1);
  EXPECT_EQ(Pe(h.idx)->loop, 41);
  EXPECT_EQ(Pe(h.idx)->tableIdx, 4);
  JsObjHandle line{Line(0, 0, 1, 1), nullptr, 0};
  // An object of another class is passed over with status 0 here, unlike the queries, which answer
  // 1 for it.
  EXPECT_EQ(CdCoedgeSetLoopRef(&line, 41, 4), 0);
}

TEST_F(CoedgeTest, QueriesAnswerTheFieldsAndRefuseOtherClasses) {
  const int loop = Loop({});
  // The coedge is given only its loop. The face query has to go through that loop to reach 77.
  Lp(loop)->face = 77;
  const int p = Coedge(-1, 0, 1, -1, 1, 55);
  Pe(p)->loop = loop;
  int v = 0, w = 0;
  ASSERT_EQ(CdPedgeInqEdge(p, &v), 0);
  EXPECT_EQ(v, 55);
  ASSERT_EQ(CdPedgeInqLoop(p, &v), 0);
  EXPECT_EQ(v, loop);
  ASSERT_EQ(CdPedgeInqFace(p, &v), 0);
  EXPECT_EQ(v, 77);
  ASSERT_EQ(CdPedgeInqDir(p, &v, &w), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(w, 1);
  // The second direction is optional and may be null.
  ASSERT_EQ(CdPedgeInqDir(p, &v, nullptr), 0);
  JsObjHandle h{p, nullptr, 0};
  double domain[2] = {};
  int geom = 0;
  ASSERT_EQ(CdPedgeGetGeom(&h, domain, &geom), 0);
  EXPECT_EQ(geom, -1);
  EXPECT_EQ(domain[1], 1.0);
  for (int (*q)(int, int*) : {CdPedgeInqEdge, CdPedgeInqLoop, CdPedgeInqFace}) {
    // The value is set to 5 before each call, so the -1 afterwards shows that a refusal writes the
    // output as well as returning 1.
    v = 5;
    EXPECT_EQ(q(loop, &v), 1);
    EXPECT_EQ(v, -1);
  }
}

TEST_F(CoedgeTest, VariablesGeometryAndRunWord) {
  const int p = Coedge(-1);
  struct Case {
    int32_t code;
    int32_t value;
    bool marks;
  };
  // A positive code sets the variable and its negative reads it back. Setting the geometry marks
  // the object as modified; setting the run word does not.
  for (const Case c : {Case{kCdPedgeVarGeom, 44, true}, Case{kCdPedgeVarRunWord, 9, false}}) {
    const int before = Mods(p);
    int32_t code = c.code, value = c.value;
    ASSERT_EQ(Send(p, kOmMethodVar, &code, &value), 0);
    EXPECT_EQ(Mods(p), before + (c.marks ? 1 : 0)) << c.code;
    code = -c.code;
    value = 0;
    ASSERT_EQ(Send(p, kOmMethodVar, &code, &value), 0);
    EXPECT_EQ(value, c.value) << c.code;
  }
  int32_t code = -7, value = 0;
  // An unknown code still returns 0. The caller learns that it was not handled from the code word,
  // which comes back as 0.
  ASSERT_EQ(Send(p, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(CoedgeTest, GeometryMessageReversesAgainstTheLoopAndLeavesTheCurveObject) {
  const int line = Line(0, 0, 2, 0);
  // Here the edge direction is 1 and the loop direction -1, so the reversal comes from the loop
  // direction; CdPedgeGetNrb2 goes by the edge direction.
  const int p = Coedge(line, 0.0, 1.0, 1, -1);
  int32_t copy = 0;  // even a shared request gets a copy
  JsGeomEnt g{};
  ASSERT_EQ(Send(p, kOmMethodGeom, &copy, &g), 0);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_DOUBLE_EQ(g.crv->cps[0], 2.0);
  // The curve must not be flagged as borrowed, since the caller frees it on the next line.
  EXPECT_EQ(g.crv->flags & JK_NRB_BORROWED, 0);
  JkCrvFree(&g.crv);
  JsObjHandle lh{line, nullptr, 0};
  JsGeomEnt again{};
  ASSERT_EQ(CdNrbGet(&lh, 0, 0, 0, &again), 0);
  // The stored line still starts at 0 although the curve handed out started at 2, so the reversal
  // touched only the copy.
  EXPECT_DOUBLE_EQ(again.crv->cps[0], 0.0);
  CdNrbFree(&lh, &again);
  int32_t gi = 0;
  ASSERT_EQ(Send(p, kOmMethodGeomIdx, nullptr, &gi), 0);
  EXPECT_EQ(gi, line);
  JsGeomEnt none{};
  EXPECT_EQ(Send(Coedge(-1), kOmMethodGeom, &copy, &none), 1);
}

TEST_F(CoedgeTest, TableReferenceNamesTheLoopsPositionAndItsOwn) {
  const int loop = Loop({});
  Lp(loop)->tableIdx = 6;
  const int p = Coedge(-1);
  Pe(p)->loop = loop;
  Pe(p)->tableIdx = 2;
  int32_t ref[2] = {0, 0};
  ASSERT_EQ(Send(p, kOmMethodTtRef, nullptr, ref), 0);
  EXPECT_EQ(ref[0], 6);
  EXPECT_EQ(ref[1], 2);
  int32_t set[2] = {-1, 9};
  const int one = 1;
  // With a null first argument the message reads the pair, and with a pointer to 1 it writes. The
  // second word, 9, becomes the coedge's own position.
  ASSERT_EQ(Send(p, kOmMethodTtRef, &one, set), 0);
  EXPECT_EQ(Pe(p)->tableIdx, 9);
}

TEST_F(CoedgeTest, TheStoredFormKeepsTheLinksAndWritesZeroInTheSpareSlot) {
  const int p = Coedge(-1, 0.5, 2.5, -1, 1, 8);
  // The fields get values that differ from what a fresh load would leave, so a link that is
  // dropped or a run-time field that is stored by mistake shows up below.
  JsCdPedge* r = Pe(p);
  r->spare = 123.0;
  r->loop = 6;
  r->next = 7;
  r->geom = 9;
  r->spareByte = 4;
  r->exact = 1;
  r->runWord = 55;
  r->tableIdx = 3;
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "coedge.bin", &back), 0);
  JsObjHandle h{p, nullptr, 0};
  // The object is found in the loaded bin under the same index it had in the saved one.
  ASSERT_EQ(OmBinObjGet(back, p, &h), 0);
  const JsCdPedge l = *static_cast<const JsCdPedge*>(h.obj->record);
  EXPECT_EQ(l.domain[0], 0.5);
  EXPECT_EQ(l.domain[1], 2.5);
  EXPECT_EQ(l.spare, 0.0);
  EXPECT_EQ(l.loop, 6);
  EXPECT_EQ(l.edge, 8);
  EXPECT_EQ(l.next, 7);
  EXPECT_EQ(l.geom, 9);
  EXPECT_EQ(l.edgeDir, -1);
  EXPECT_EQ(l.loopDir, 1);
  EXPECT_EQ(l.spareByte, 4);
  EXPECT_EQ(l.exact, 1);
  // The run word and the table position are not stored: 55 and 3 went in, and both are 0 after
  // loading.
  EXPECT_EQ(l.runWord, 0);
  EXPECT_EQ(l.tableIdx, 0);
  OmBinClose(&back);
  // The slot after the domain, as a reader of its own sees it.
  gSlot = -1.0;
  // The reader is replaced only after the normal load has been checked. The same bytes are then
  // loaded again, so they have to stay allocated until this second load is done.
  OmIoSet(kCdClsCoedge, SlotReader);
  const int loaded = OmBinLoadMem(bytes, size, "coedge2.bin", &back);
  // The bytes are freed before the status is asserted, so a failed load does not leak them.
  JkMemFree(&bytes);
  ASSERT_EQ(loaded, 0);
  EXPECT_EQ(gSlot, 0.0);
  OmBinClose(&back);
}

TEST_F(CoedgeTest, TablePreEdgeBothWays) {
  const int p = Coedge(31, 0.25, 0.5, -1, 1, 32);
  Pe(p)->loop = 33;
  Pe(p)->next = 34;
  Pe(p)->exact = 1;
  JsObjHandle h{p, nullptr, 0};
  JsPreEdge pe{};
  // Any non-null address will do here; the check below wants to see it cleared.
  pe.attrs = reinterpret_cast<JsTtAttr*>(&pe);
  ASSERT_EQ(CdPedgeGetTt(&h, &pe), 0);
  EXPECT_EQ(pe.interval[0], 0.25);
  EXPECT_EQ(pe.interval[1], 0.5);
  // In this direction the object indices are copied as they are, with the geometry going to uvcv.
  // No table positions are worked out.
  EXPECT_EQ(pe.uvcv, 31);
  EXPECT_EQ(pe.exact, 1);
  EXPECT_EQ(pe.edg_indx, 32);
  EXPECT_EQ(pe.loop_index, 33);
  EXPECT_EQ(pe.next, 34);
  EXPECT_EQ(pe.edge_dir, -1);
  EXPECT_EQ(pe.loop_dir, 1);
  EXPECT_EQ(pe.attrs, nullptr);
  JsObjHandle notCoedge{Loop({}), nullptr, 0};
  EXPECT_EQ(CdPedgeGetTt(&notCoedge, &pe), 1);

  // Back: the table's loop 0, edge 4, geometry 2 and the pre-edge at list
  // position 1 of loop 0 name the objects the conversion made.
  const int loop = Loop({});
  // A pre-edge position counts within one loop's list, so the coedge standing for position 1 must
  // belong to the loop that the table calls 0.
  const int other = Coedge(-1);
  Pe(other)->loop = loop;
  const int target = Coedge(-1);
  JsListObj* ents = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 2, 0, &ents), 0);
  // Each entry pairs a class and table position with the object made for it, so edge 4 leads to
  // object 500 and geometry 2 to object 600.
  for (const JsTtBrepEnt e : {JsTtBrepEnt{kCdClsLoop, 0, -1, loop}, JsTtBrepEnt{kCdClsEdge, 4, -1, 500},
                              JsTtBrepEnt{kCdTtEntGeom, 2, -1, 600}, JsTtBrepEnt{kCdClsCoedge, 1, -1, other}}) {
    // Setting at the current count appends to the list.
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  JsTtBrepCtx ctx{Table(), ents, 0, 0, 0};
  JsPreEdge in{};
  in.interval[0] = 1.0;
  in.interval[1] = 3.0;
  in.uvcv = 2;
  in.exact = 0;
  in.edg_indx = 4;
  in.loop_index = 0;
  in.next = 1;
  in.edge_dir = 1;
  in.loop_dir = -1;
  JsObjHandle th{target, nullptr, 0};
  const int before = Mods(target);
  ASSERT_EQ(CdPedgeSetFromTt(&th, &ctx, &in, 7), 0);
  const JsCdPedge r = *Pe(target);
  // All the fields are taken over under a single modification mark.
  EXPECT_EQ(Mods(target), before + 1);
  EXPECT_EQ(r.loop, loop);
  EXPECT_EQ(r.edge, 500);
  EXPECT_EQ(r.geom, 600);
  EXPECT_EQ(r.next, other);
  EXPECT_EQ(r.edgeDir, 1);
  EXPECT_EQ(r.loopDir, -1);
  EXPECT_EQ(r.tableIdx, 7);
  EXPECT_EQ(r.domain[1], 3.0);
  JkListDel(&ents);
}

TEST_F(CoedgeTest, ExportJoinsThePreEdgeListOfItsTableLoop) {
  struct Case {
    int modified;
    int dbEntry;  // the bin's entry of the conversion (0: the current document's own)
    int dbIdx;    // -1: none
    int owner;    // the index record's entry word
    int mod;
  };
  // An unmodified export writes an index record whose entry word is -1 for conversion entry 0 and
  // the entry itself otherwise, here 3. A modified export writes no record, and the pre-edge's
  // db_idx stays -1.
  for (const Case c :
       {Case{0, 0, 0, -1, JK_TT_UN_MODIFIED}, Case{0, 3, 0, 3, JK_TT_UN_MODIFIED}, Case{1, 0, -1, 0, JK_TT_MODIFIED}}) {
    JsApplTopTable t{};
    ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, &t), 0);
    JsLoop tl{};
    ASSERT_EQ(JkListMk(2, sizeof(JsPreEdge), 1, 2, 0, &tl.list_uvcv), 0);
    ASSERT_EQ(JkTtSet(t.tbl_loop, t.tbl_loop->count, &tl), 0);
    const int loop = Loop({});
    // The loop object finds its table loop through this position, so it is taken after the append,
    // when the new loop is the last one.
    Lp(loop)->tableIdx = t.tbl_loop->count - 1;
    const int p = Coedge(Line(0, 0, 1, 0), 0.0, 1.0, -1, 1, 70);
    Pe(p)->loop = loop;
    Pe(p)->runWord = 5;
    JsListObj* ents = nullptr;
    ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 2, 0, &ents), 0);
    JsTtBrepCtx ctx{&t, ents, c.modified, c.dbEntry, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTtAdd);
    // The message carries only the address of the context, so the context must outlive the send.
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0) << c.modified;
    JsLoop* got = nullptr;
    ASSERT_EQ(JkTtGetPtr(t.tbl_loop, Lp(loop)->tableIdx, &got), 0);
    ASSERT_EQ(JkTtCount(got->list_uvcv), 1);
    JsPreEdge pe{};
    ASSERT_EQ(JkListGet(got->list_uvcv, 0, &pe), 0);
    EXPECT_EQ(pe.loop_index, Lp(loop)->tableIdx);
    EXPECT_EQ(pe.edg_indx, 70);
    EXPECT_EQ(pe.edge_dir, -1);
    EXPECT_EQ(pe.mod, c.mod) << c.modified;
    if (c.dbIdx < 0) {
      EXPECT_EQ(pe.db_idx, -1);
      EXPECT_EQ(JkTtCount(t.list_idxs), 0);
    } else {
      JsDbIdx rec{};
      // The pre-edge's db_idx is a position in the table's index list, and the record there leads
      // back to the coedge.
      ASSERT_EQ(JkListGet(t.list_idxs, pe.db_idx, &rec), 0);
      EXPECT_EQ(rec.cnt, 1);
      EXPECT_EQ(rec.idx, c.owner) << c.dbEntry;
      EXPECT_EQ(rec.db, p);
    }
    JsTtBrepEnt e{};
    ASSERT_EQ(JkListGet(ents, 0, &e), 0);
    EXPECT_EQ(e.cls, kCdClsCoedge);
    EXPECT_EQ(e.pos, 0);
    EXPECT_EQ(e.unused, -1);
    EXPECT_EQ(e.obj, p);
    // The coedge's table position is its place in the loop's own pre-edge list, 0 for the first
    // one. The run word, 5 before the export, is reset along with it.
    EXPECT_EQ(Pe(p)->tableIdx, 0);
    EXPECT_EQ(Head(p)->tabEntry, 0);
    EXPECT_EQ(Pe(p)->runWord, 0);
    JkListDel(&ents);
    JkTopTabDel(&t);
  }
}

TEST_F(CoedgeTest, ExportWithoutItsTableLoopFails) {
  JsApplTopTable* t = Table();
  const int loop = Loop({});
  // The loop names a table position that has no loop behind it, so the export has nowhere to put
  // the pre-edge.
  Lp(loop)->tableIdx = 5;
  const int p = Coedge(-1);
  Pe(p)->loop = loop;
  JsListObj* ents = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 2, 0, &ents), 0);
  JsTtBrepCtx ctx{t, ents, 0, 0, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTtAdd);
  m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTableEntry), 1);
  // The failure comes before anything is recorded: neither the entity list nor the index list has
  // grown.
  EXPECT_EQ(ents->count, 0);
  EXPECT_EQ(JkTtCount(t->list_idxs), 0);
  JkListDel(&ents);
}

TEST_F(CoedgeTest, IntegrityCheckClearsWrongClasses) {
  const int loop = Loop({});
  const int p = Coedge(Line(0, 0, 1, 0));
  Pe(p)->loop = loop;
  Pe(p)->edge = loop;   // not an edge
  Pe(p)->next = 99999;  // nothing
  // The check repairs links without failing. The two bad ones become -1, and the loop and the
  // curve, which have the right classes, are kept.
  ASSERT_EQ(Send(p, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Pe(p)->loop, loop);
  EXPECT_EQ(Pe(p)->edge, -1);
  EXPECT_EQ(Pe(p)->next, -1);
  EXPECT_GE(Pe(p)->geom, 1);
}

}  // namespace
