// The loop object: its queries, curves, box and centre, the tree walks and
// profile export, the ordering of loop points, the stored form, its
// messages and the exchange with table loops.
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "DumpText.h"
#include "LoopFixture.h"
#include "access/CdObjName.h"
#include "ReportedLines.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "pick/CdPickRec.h"
#include "display/DisplayHooks.h"

namespace {

using LoopObjTest = LoopTest;

// The values 10 to 12 are plain numbers written into the record, and a query has to return the
// stored word as it is. The coedge query on an empty group still succeeds: it gives -1 with status
// 0, so a caller must check the value as well as the status.
TEST_F(LoopObjTest, LinksAreAnsweredAndOtherClassesRefused) {
  const int loop = Loop({});
  JsCdLoop* r = Lp(loop);
  r->face = 10;
  r->nextOuter = 11;
  r->firstInner = 12;
  struct Case {
    int (*q)(int, int*);
    int expected;
  };
  for (const Case c :
       {Case{CdLoopInqFace, 10}, Case{CdLoopInqLpNxt, 11}, Case{CdLoopInqLpIn, 12}, Case{CdLoopInqPedge, -1}}) {
    int v = 0;
    ASSERT_EQ(c.q(loop, &v), 0);
    EXPECT_EQ(v, c.expected);
  }
  const int line = Line(0, 0, 1, 0);
  for (int (*q)(int, int*) : {CdLoopInqFace, CdLoopInqLpNxt, CdLoopInqLpIn, CdLoopInqPedge}) {
    // Starts at 5 so that the -1 below proves a refused query overwrites its output.
    int v = 5;
    EXPECT_EQ(q(line, &v), 1);
    EXPECT_EQ(v, -1);
  }
}

// Having no curves is a valid answer for the curve query (status 0, count 0, null array) but a
// failure for the profile export, which logs it and adds no entry. The outputs start as 7 and a
// non-null pointer to show that the query resets both.
TEST_F(LoopObjTest, AnEmptyGroupHasNoCurvesAndNoProfile) {
  const int loop = Loop({});
  int n = 7;
  JsNurbCurv* c = reinterpret_cast<JsNurbCurv*>(1);
  ASSERT_EQ(CdLoopInqCrvs(loop, &n, &c), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(c, nullptr);
  JsCdPrfLoopList list{4, 0, 0, nullptr};
  EXPECT_EQ(CdLoopToPrf(loop, 0, &list), 1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrLoopNoCurves), 1);
  CdPrfLoopListFree(&list);
}

TEST_F(LoopObjTest, CurvesComeInRingOrder) {
  const std::vector<int> sq = Square();
  // The ring starts at the group's first member and follows the next links,
  // whatever order the group holds them in.
  const int loop = Loop({sq[0], sq[2], sq[1], sq[3]});
  // The links are written by hand after the loop is built, so that ring order and group order
  // differ. Listing by group order would put the curve starting at (1, 1) second; following the
  // links puts (1, 0) there.
  Pe(sq[0])->next = sq[1];
  Pe(sq[1])->next = sq[2];
  Pe(sq[2])->next = sq[3];
  Pe(sq[3])->next = sq[0];
  int n = 0;
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(CdLoopInqCrvs(loop, &n, &c), 0);
  ASSERT_EQ(n, 4);
  const double starts[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(c[k].cps[0], starts[k][0]) << k;
    EXPECT_DOUBLE_EQ(c[k].cps[1], starts[k][1]) << k;
  }
  // The caller owns the array and what each curve in it holds. The curves are purged first,
  // because they can no longer be reached once the array is freed.
  for (int k = 0; k < n; ++k) JkCrvPurge(&c[k]);
  JkMemFree(reinterpret_cast<void**>(&c));
}

// The coedges reached by the next links must match the group's members, and each needs a curve. On
// a mismatch the curve query hands out nothing, not even the curves found so far, and the box
// query refuses the same loop under an error number of its own.
TEST_F(LoopObjTest, AWalkThatDisagreesWithTheGroupIsRefused) {
  struct Case {
    const char* what;
    int breakAt;    // coedge whose next link is changed
    int nextTo;     // -2: a coedge outside the group, -1: none, else the position in the ring
    int dropCurve;  // coedge without a curve (-1 none)
    int alert;
  };
  for (const Case c : {Case{"short ring", 1, 0, -1, kDbErrLoopWalk}, Case{"open chain", 2, -1, -1, kDbErrLoopWalk},
                       Case{"no curve", -1, 0, 2, kDbErrLoopWalk}}) {
    // Two cases in a row expect a count of exactly 1 for the same error number, so the log has to
    // be emptied before each case.
    JkErrTestClear();
    const std::vector<int> sq = Square();
    const int loop = Loop(sq);
    // Short ring: coedge 1 leads to coedge 0, so the walk is back at its start after two of four
    // members. Open chain: coedge 2 leads to -1, so the walk ends after three.
    if (c.breakAt >= 0) Pe(sq[c.breakAt])->next = c.nextTo >= 0 ? sq[c.nextTo] : -1;
    if (c.dropCurve >= 0) Pe(sq[c.dropCurve])->geom = -1;
    int n = 5;
    JsNurbCurv* crv = reinterpret_cast<JsNurbCurv*>(1);
    EXPECT_EQ(CdLoopInqCrvs(loop, &n, &crv), 1) << c.what;
    EXPECT_EQ(n, 0) << c.what;
    EXPECT_EQ(crv, nullptr) << c.what;
    EXPECT_EQ(DbLoggedCount(c.alert), 1) << c.what;
    double box[4];
    EXPECT_EQ(CdLoopUvBox(loop, box), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrLoopBoxWalk), 1) << c.what;
  }
}

// The box is ordered low and high of the first coordinate, then low and high of the second. The
// square at (2, -3) with side 4 gives 2, 6, -3, 1 and the centre (4, -1).
TEST_F(LoopObjTest, BoxAndCentreOfASquare) {
  struct Case {
    double x0, y0, s;
  };
  for (const Case c : {Case{0, 0, 1}, Case{2, -3, 4}}) {
    const int loop = Loop(Square(c.x0, c.y0, c.s));
    double box[4] = {};
    ASSERT_EQ(CdLoopUvBox(loop, box), 0);
    EXPECT_DOUBLE_EQ(box[0], c.x0);
    EXPECT_DOUBLE_EQ(box[1], c.x0 + c.s);
    EXPECT_DOUBLE_EQ(box[2], c.y0);
    EXPECT_DOUBLE_EQ(box[3], c.y0 + c.s);
    double centre[2] = {};
    // The centre is an average of points, so a repeated corner would shift it: for the unit
    // square, counting (0, 0) again at the end of the ring would give 2/5 instead of 1/2.
    ASSERT_EQ(CdLoopUvCentre(loop, centre), 0);
    // The four corners, each once.
    EXPECT_DOUBLE_EQ(centre[0], c.x0 + c.s / 2);
    EXPECT_DOUBLE_EQ(centre[1], c.y0 + c.s / 2);
  }
}

// There is nothing to average, so the status is 1, and the centre is still overwritten with zeros.
// The zeros are therefore no sign of a loop centred on the origin; the status has to be read.
TEST_F(LoopObjTest, ACentreWithoutPointsIsRefused) {
  double centre[2] = {9, 9};
  EXPECT_EQ(CdLoopUvCentre(Loop({}), centre), 1);
  EXPECT_EQ(centre[0], 0.0);
  EXPECT_EQ(centre[1], 0.0);
}

// The return value is the answer here, with 0 for no, not the success status of the other queries.
// The curve count comes back through the last argument and is 4 even though the answer is no. The
// kind is passed by address, and null is accepted for it.
TEST_F(LoopObjTest, CurveKindOfLines) {
  const int loop = Loop(Square());
  struct Case {
    const int* which;
    int expected;
  };
  const int two = 2, nine = 9;
  for (const Case c : {Case{nullptr, 0}, Case{&two, 0}, Case{&nine, 0}}) {
    int count = 0;
    EXPECT_EQ(CdLoopCrvIsKind(loop, c.which, &count), c.expected);
    EXPECT_EQ(count, 4);
  }
}

// A failure is told apart from "no": a null count, and an index that is no
// loop, give the named failure, logged.
TEST_F(LoopObjTest, CurveKindFailuresAreNeitherYesNorNo) {
  const int loop = Loop(Square());
  JkErrTestClear();
  EXPECT_EQ(CdLoopCrvIsKind(loop, nullptr, nullptr), kCdLoopCrvIsKindFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  const int line = Line(0, 0, 1, 0);
  int count = 7;
  // Emptied again so that the total of 1 below belongs to the line object and not to the null
  // count above.
  JkErrTestClear();
  EXPECT_EQ(CdLoopCrvIsKind(line, nullptr, &count), kCdLoopCrvIsKindFailed);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(JkErrTestCount(), 1);
}

// One listing takes the loop, the other the index of its coedge group. Both give the coedges in
// the same order, and both leave an array that the caller must free.
TEST_F(LoopObjTest, CoedgeListsAndTraversal) {
  const std::vector<int> sq = Square();
  const int loop = Loop(sq);
  int n = 0;
  int* arr = nullptr;
  ASSERT_EQ(CdLoopPedgeList(loop, &n, &arr), 0);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<int>(arr, arr + n), sq);
  JkMemFree(reinterpret_cast<void**>(&arr));
  JsOmList list{0, 0, nullptr};
  ASSERT_EQ(CdLoopGetPedges(Lp(loop)->pedgeGrp, &list), 0);
  EXPECT_EQ(std::vector<int>(list.array, list.array + list.count), sq);
  JkMemFree(&list.array);
  // The request reaches each coedge: their run-time words are set.
  int32_t code = kCdPedgeVarRunWord, value = 3;
  // The message carries the addresses of the code and the value, so both variables have to stay
  // alive until the traversal returns.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&value);
  JsObjHandle h{loop, nullptr, 0};
  ASSERT_EQ(CdLoopTravPedges(&h, &m), 0);
  for (int p : sq) EXPECT_EQ(Pe(p)->runWord, 3);
  // Despite its name this handle holds a coedge. For an object that is no loop the traversal
  // answers 0, unlike the link queries, which return 1.
  JsObjHandle line{sq[0], nullptr, 0};
  EXPECT_EQ(CdLoopTravPedges(&line, &m), 0);
}

TEST_F(LoopObjTest, ARingWithoutEndIsNotListedForever) {
  const std::vector<int> sq = Square();
  const int loop = Loop(sq);
  // The last coedge leads back into the ring, not to its start.
  Pe(sq[3])->next = sq[1];
  // The walk runs 0, 1, 2, 3, 1, 2, 3 and so on without meeting its start again, so a test for the
  // start alone would not end it. The listing stops at kCdLoopPedgeMax and reports failure, yet
  // the list keeps what was gathered and still has to be freed.
  JsOmList list{0, 0, nullptr};
  EXPECT_EQ(CdLoopGetPedges(Lp(loop)->pedgeGrp, &list), 1);
  EXPECT_EQ(list.count, kCdLoopPedgeMax);
  JkMemFree(&list.array);
}

// Loops a to e in the tree   a -> b (next), a's inner c, c's next d, b's inner e.
struct Tree {
  int a, b, c, d, e;
};

// Gives each test the same five square loops. The geometry agrees with the links: a and b lie side
// by side, c and d lie inside a, and e lies inside b.
class LoopTreeTest : public LoopTest {
 protected:
  Tree Make() {
    Tree t{Loop(Square(0, 0, 10)), Loop(Square(20, 0, 10)), Loop(Square(1, 1, 2)), Loop(Square(5, 5, 2)),
           Loop(Square(21, 1, 2))};
    Lp(t.a)->nextOuter = t.b;
    Lp(t.a)->firstInner = t.c;
    Lp(t.c)->nextOuter = t.d;
    Lp(t.b)->firstInner = t.e;
    return t;
  }
};

TEST_F(LoopTreeTest, CountsInPreorderUpToTheStopLoop) {
  const Tree t = Make();
  // Pre-order: a, c, d, b, e.
  struct Case {
    int stop;
    int count;
  };
  // The stop loop itself is not counted, so the result is its position in the walk. For b that is
  // 3, as a, c and d come first. A stop of -1 matches no loop and gives the size of the whole
  // tree.
  for (const Case c : {Case{t.a, 0}, Case{t.c, 1}, Case{t.d, 2}, Case{t.b, 3}, Case{t.e, 4}, Case{-1, 5}}) {
    int counter = 0;
    ASSERT_EQ(CdLoopTreeCount(t.a, c.stop, &counter), 0);
    EXPECT_EQ(counter, c.count) << c.stop;
  }
}

TEST_F(LoopTreeTest, ATreeThatComesBackIsRefused) {
  const Tree t = Make();
  // This closes a cycle through both kinds of link: a to its inner c, c to its next d, d back to
  // a. The count, the export, the edge message and the general forwarding each have to notice it,
  // or they would not end.
  Lp(t.d)->nextOuter = t.a;
  int counter = 0;
  EXPECT_EQ(CdLoopTreeCount(t.a, -1, &counter), 1);
  JsCdPrfLoopList list{2, 0, 0, nullptr};
  EXPECT_EQ(CdLoopToPrf(t.a, 0, &list), 1);
  EXPECT_EQ(list.count, 0);
  CdPrfLoopListFree(&list);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIdxCheck);
  EXPECT_EQ(CdLoopMsgEdges(t.a, &m), 1);
  EXPECT_EQ(Send(t.a, kOmMethodGenAt, nullptr, nullptr), 1);
}

// The next and inner values are positions in the list, not object indexes, and -1 means none.
// Entries follow the next link before the inner one, the reverse of the tree count, so b is entry
// 1 and c is entry 3. Without inner loops a and b remain, and their inner values become -1.
TEST_F(LoopTreeTest, ProfileEntriesByPosition) {
  const Tree t = Make();
  struct Case {
    int noInner;
    std::vector<std::array<int, 3>> entries;  // curves, next, inner
  };
  // With the inner loops: a(0) next b(1); b inner e(2); a inner c(3); c next d(4).
  const Case cases[] = {
      {0, {{4, 1, 3}, {4, -1, 2}, {4, -1, -1}, {4, 4, -1}, {4, -1, -1}}},
      {1, {{4, 1, -1}, {4, -1, -1}}},
  };
  for (const Case& c : cases) {
    JsCdPrfLoopList list{1, 0, 0, nullptr};
    ASSERT_EQ(CdLoopToPrf(t.a, c.noInner, &list), 0);
    ASSERT_EQ(list.count, static_cast<int>(c.entries.size())) << c.noInner;
    for (int k = 0; k < list.count; ++k) {
      EXPECT_EQ(list.entries[k].ncrv, c.entries[k][0]) << k;
      EXPECT_EQ(list.entries[k].next, c.entries[k][1]) << k;
      EXPECT_EQ(list.entries[k].inner, c.entries[k][2]) << k;
    }
    CdPrfLoopListFree(&list);
  }
}

TEST_F(LoopTreeTest, AFailedExportKeepsTheEntriesBefore) {
  const Tree t = Make();
  Lp(t.e)->pedgeGrp = -1;  // e has no curves
  JsCdPrfLoopList list{1, 0, 0, nullptr};
  ASSERT_EQ(CdLoopToPrf(t.c, 0, &list), 0);
  ASSERT_EQ(list.count, 2);
  // Exports add to the same list: c and d are already in it. In entry order a and b come before e,
  // whose missing curves cause the failure, so whatever was added for them must be taken back to
  // leave a count of 2.
  EXPECT_EQ(CdLoopToPrf(t.a, 0, &list), 1);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(DbLoggedCount(kDbErrLoopNoCurves), 1);
  CdPrfLoopListFree(&list);
}

TEST_F(LoopTreeTest, MessagesReachTheEdgesOfEveryLoopOnce) {
  const Tree t = Make();
  // Each coedge names a vertex-less test edge object; the edges count the
  // messages they receive.
  static int received = 0;
  received = 0;
  OmMethodSet(
      kCdClsEdge, kOmMethodIdxCheck, +[](JsObjHandle*, JsObjMsg*) {
        ++received;
        return 0;
      });
  const int edge = Plain(kCdClsEdge, std::array<int32_t, 4>{});
  for (int loop : {t.a, t.b, t.c, t.d, t.e}) {
    int n = 0;
    int* arr = nullptr;
    ASSERT_EQ(CdLoopPedgeList(loop, &n, &arr), 0);
    // All coedges share one edge object, so the counter shows messages sent per coedge: 5 loops of
    // 4 coedges make 20. Starting at c reaches c and its next loop d, which makes 8.
    for (int k = 0; k < n; ++k) Pe(arr[k])->edge = edge;
    JkMemFree(reinterpret_cast<void**>(&arr));
  }
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIdxCheck);
  ASSERT_EQ(CdLoopMsgEdges(t.a, &m), 0);
  EXPECT_EQ(received, 20);
  received = 0;
  ASSERT_EQ(CdLoopMsgEdges(t.c, &m), 0);
  EXPECT_EQ(received, 8);
  // A start index of 0 counts as nothing to do and gives success, not a refusal.
  EXPECT_EQ(CdLoopMsgEdges(0, &m), 0);
}

// The result is 1 or -1 and says which point comes later; equal points give -1, so a caller cannot
// recognise equality from it. Within the tolerance the keys are ignored: 2.0 and 2.2 differ by
// less than 0.5, so 1.2 against 1.0 in the first coordinate decides.
TEST_F(LoopObjTest, EntityPointsAreOrderedByTheirKey) {
  struct Case {
    double tol;
    double a1, b1, a2, b2;
    int expected;
  };
  // Feature version 0: the key is a + b.
  const Case cases[] = {
      {0.0, 1.0, 1.0, 1.0, 2.0, 1},   // second key greater
      {0.0, 1.0, 2.0, 1.0, 1.0, -1},  // first key greater
      {0.5, 1.0, 1.0, 1.2, 1.0, 1},   // keys closer than the tolerance: the second a greater
      {0.5, 1.2, 1.0, 1.0, 1.1, -1},  // closer: the second a smaller, whatever its key
      {0.5, 1.0, 1.0, 1.0, 1.0, -1},  // equal: never 0
  };
  for (const Case& c : cases) {
    // The tolerance is a global that the comparison reads, so it must be set before each call.
    JgCdLoopOrderTol = c.tol;
    const double p1[3] = {0.0, c.a1, c.b1};
    const double p2[3] = {0.0, c.a2, c.b2};
    EXPECT_EQ(CdLoopCmpEntPnt2(p1, p2), c.expected) << c.a1 << " " << c.b1 << " " << c.a2 << " " << c.b2;
  }
  const double box[4] = {0.0, 3.0, -1.0, 1.0};
  // The box sides are 3 and 2, and the expected tolerance equals their sum, 5, times 1e-6.
  CdLoopOrderTolSet(box);
  EXPECT_DOUBLE_EQ(JgCdLoopOrderTol, 5e-6);
}

TEST_F(LoopObjTest, StoredFormKeepsTheLinksAndTheBox) {
  const int loop = Loop(Square());
  JsCdLoop* r = Lp(loop);
  r->box[0] = 0.5;
  r->box[3] = 7.25;
  r->face = 91;
  r->nextOuter = 92;
  r->firstInner = 93;
  r->tableIdx = 4;
  r->reserved = 8;
  const int grp = r->pedgeGrp;
  EXPECT_EQ(StoredSize(loop), 56);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The image was saved under the old name. The open bin is renamed before the load so that it no
  // longer bears that name when the second bin appears.
  std::strcat(bin->name, "~");
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "loop.bin", &back), 0);
  // The image is freed before the loaded bin is read, so the loaded record must not depend on
  // these bytes.
  JkMemFree(&bytes);
  JsObjHandle h{loop, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, loop, &h), 0);
  const JsCdLoop l = *static_cast<const JsCdLoop*>(h.obj->record);
  EXPECT_EQ(l.box[0], 0.5);
  EXPECT_EQ(l.box[3], 7.25);
  EXPECT_EQ(l.face, 91);
  EXPECT_EQ(l.nextOuter, 92);
  EXPECT_EQ(l.firstInner, 93);
  EXPECT_EQ(l.pedgeGrp, grp);
  // The table index and the reserved word were 4 and 8 when saved. They come back as 0, so neither
  // value survives storing, and a table index must be assigned again after a load.
  EXPECT_EQ(l.tableIdx, 0);
  EXPECT_EQ(l.reserved, 0);
  OmBinClose(&back);
}

// One message serves both directions: an input pointer sets the box and counts as one
// modification, an output pointer reads it. The reader must supply room for six doubles, because
// the loop zeroes the last two; the 9s show that they are written.
TEST_F(LoopObjTest, BoxMessageGetsFourValuesAndTwoZerosAndSets) {
  const int loop = Loop({});
  const double in[4] = {1, 2, 3, 4};
  const int before = Mods(loop);
  ASSERT_EQ(Send(loop, kOmMethodLimits, in, nullptr), 0);
  EXPECT_EQ(Mods(loop), before + 1);
  double out[6] = {9, 9, 9, 9, 9, 9};
  ASSERT_EQ(Send(loop, kOmMethodLimits, nullptr, out), 0);
  const double expected[6] = {1, 2, 3, 4, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], expected[k]) << k;
}

TEST_F(LoopObjTest, TableReferenceAndDimension) {
  const int loop = Loop({});
  Lp(loop)->tableIdx = 3;
  int32_t ref[2] = {5, 5};
  ASSERT_EQ(Send(loop, kOmMethodTtRef, nullptr, ref), 0);
  EXPECT_EQ(ref[0], -1);
  EXPECT_EQ(ref[1], 3);
  // A non-null first argument pointing to 1 turns the request into a write. The loop takes its
  // index from the second word; the first is -1 for a loop, in both directions.
  const int one = 1;
  int32_t set[2] = {-1, 8};
  ASSERT_EQ(Send(loop, kOmMethodTtRef, &one, set), 0);
  EXPECT_EQ(Lp(loop)->tableIdx, 8);
  int dim = 0;
  ASSERT_EQ(Send(loop, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
  int cdim = 0;
  ASSERT_EQ(Send(Coedge(-1), kOmMethodDim, nullptr, &cdim), 0);
  EXPECT_EQ(cdim, 2);
}

// The check repairs instead of refusing: it returns 0 and sets a bad link to -1. Existence is not
// enough, since the class must suit the link: the same loop object is cleared as a face but kept
// as the next loop.
TEST_F(LoopObjTest, IntegrityCheckClearsWrongLinks) {
  const int other = Loop({});
  const int loop = Loop(Square());
  Lp(loop)->face = other;        // not a face
  Lp(loop)->nextOuter = other;   // a loop: kept
  Lp(loop)->firstInner = 88888;  // nothing
  ASSERT_EQ(Send(loop, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Lp(loop)->face, -1);
  EXPECT_EQ(Lp(loop)->nextOuter, other);
  EXPECT_EQ(Lp(loop)->firstInner, -1);
  EXPECT_GE(Lp(loop)->pedgeGrp, 1);
}

TEST_F(LoopObjTest, DeleteTakesTheGroupHead) {
  const int loop = Loop({Coedge(-1)});
  // Read before the delete, because the record that holds the group index is gone afterwards.
  const int head = Lp(loop)->pedgeGrp;
  ASSERT_EQ(Send(loop, kOmMethodDelete), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, loop), -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, head), -1);
}

TEST_F(LoopObjTest, ClassNamesAndRegistrationSizes) {
  struct Case {
    int obj;
    int size;
  };
  for (const Case c : {Case{Loop({}), 56}, Case{Coedge(-1), 56}}) EXPECT_EQ(StoredSize(c.obj), c.size);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, Loop({}), &m), 0);
  EXPECT_NE(m.arg2, 0u);
}

}  // namespace

namespace {

// What the coedges of a pick see: the last entry of the pick path.
std::vector<int> gPathTops;
// Replaces the coedge class's pick handler and notes what is on top of the path at that moment, or
// -1 for an empty path.
int CoedgePick(JsObjHandle*, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  gPathTops.push_back(rec->path.count > 0 ? rec->path.ent[rec->path.count - 1] : -1);
  return 0;
}

TEST_F(LoopObjTest, APickableLoopIsOnThePathWhileItsCoedgesArePicked) {
  OmMethodSet(kCdClsCoedge, kOmMethodPick, CoedgePick);
  struct Case {
    uint8_t pickable;
    int top;  // what the coedges see on top of the path (0: the loop)
  };
  // The loop's index is not known until it is made, so a top of 0 stands for it here and is
  // replaced in the check below.
  for (const Case c : {Case{1, 0}, Case{0, -1}}) {
    gPathTops.clear();
    const std::vector<int> sq = Square();
    const int loop = Loop(sq);
    std::vector<uint8_t> table(512, 0);
    table[kCdClsLoop] = c.pickable;
    uint8_t* tables[3] = {nullptr, nullptr, table.data()};
    JsPickRec rec{};
    rec.classTables = tables;
    rec.ftrDepth = -1;
    ASSERT_EQ(Send(loop, kOmMethodPick, &rec), 0);
    EXPECT_EQ(gPathTops, std::vector<int>(4, c.top == 0 ? loop : -1)) << int(c.pickable);
    // The loop has to take itself off the path again, or later picks would see it as their parent.
    EXPECT_EQ(rec.path.count, 0);
  }
}

}  // namespace

namespace {

// Every allocation of a profile export failed in turn: the list keeps the
// entries it had, nothing is left allocated, and a later run succeeds.
TEST_F(LoopTreeTest, AFailedAllocationLeavesTheProfileListAsItWas) {
  const Tree t = Make();
  JsCdPrfLoopList list{1, 0, 0, nullptr};
  // One entry is in the list before the failures start, so a failed run must return to a count of
  // 1 and the successful one ends at 1 + 5 = 6.
  ASSERT_EQ(CdLoopToPrf(t.e, 0, &list), 0);
  bool succeeded = false;
  for (long n = 1; n < 200 && !succeeded; ++n) {
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = CdLoopToPrf(t.a, 0, &list);
    // Switched off at once, so that the checks below can allocate normally.
    JkMemTestFailAt(0);
    if (st == 0) {
      succeeded = true;
      EXPECT_EQ(list.count, 6);
    } else {
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(list.count, 1) << n;
      // The entry array may have grown (one block still); the curves are freed.
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    }
  }
  EXPECT_TRUE(succeeded);
  CdPrfLoopListFree(&list);
}

}  // namespace

namespace {

TEST_F(LoopObjTest, DumpShowsTheLinks) {
  // Labels are fetched by number from the message table, so the expected text follows its wording.
  auto L = [](int n) { return std::string(JkMsg(JkDbMsgID(), n)); };
  const int loop = Loop({});
  Lp(loop)->face = 61;
  Lp(loop)->nextOuter = 62;
  Lp(loop)->firstInner = 63;
  Lp(loop)->box[1] = 2.0;
  // The box prints as two corners: the first row takes words 0 and 2, the second words 1 and 3.
  // That is why the 2 stored in word 1 opens the max row.
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, loop, m); });
  EXPECT_EQ(text, L(14) + " (" + std::to_string(loop) + ")\n" + "min :            0,            0\n" +
                      "max :            2,            0\n" + L(37) + " = 61\n" + L(35) + " = 62\n" + L(36) + " = 63\n" +
                      L(108) + " = -1\n\n");
  const int p = Coedge(64, 0.5, 1.5, -1, 1, 65);
  const std::string ptext = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, p, m); });
  EXPECT_EQ(ptext, L(13) + " (" + std::to_string(p) + ")\n" + L(43) + " = -1\n" + L(44) + " = 65\n" + L(45) +
                       " = -1\n" + L(34) + " = 64\n" + L(46) + " : -1\n" + L(47) + " : 1\n" + "exact : 0\n" +
                       "domain :          0.5,          1.5\n");
}

}  // namespace

namespace {

std::vector<int> gReached;
int CoedgeMode(JsObjHandle* h, JsObjMsg*) {
  gReached.push_back(h->idx);
  return 0;
}

TEST_F(LoopObjTest, ForwardingGoesToTheCoedgesThenTheInnerThenTheNextLoop) {
  OmMethodSet(kCdClsCoedge, kOmMethodSetMode, CoedgeMode);
  const int a1 = Coedge(-1), a2 = Coedge(-1), b1 = Coedge(-1), c1 = Coedge(-1);
  const int a = Loop({a1, a2}), b = Loop({b1}), c = Loop({c1});
  Lp(a)->nextOuter = b;
  Lp(a)->firstInner = c;
  gReached.clear();
  const uint8_t mode = 1;
  ASSERT_EQ(Send(a, kOmMethodSetMode, &mode), 0);
  // The inner loop's c1 comes before the next loop's b1, although the next link was set first.
  // This is the order of the tree count, not that of the profile entries.
  EXPECT_EQ(gReached, (std::vector<int>{a1, a2, c1, b1}));
  // The same loop reached again later in another traversal is forwarded again.
  gReached.clear();
  ASSERT_EQ(Send(c, kOmMethodSetMode, &mode), 0);
  EXPECT_EQ(gReached, std::vector<int>{c1});
}

}  // namespace

namespace {

TEST_F(LoopObjTest, ACopyTakesTheCoedgeGroupAndRemapsEveryLink) {
  const std::vector<int> sq = Square();
  const int loop = Loop(sq);
  ASSERT_EQ(OmBinSetTarget("copy", 2, 0), 0);
  JsObjBin* copyBin = doc->bins[2];
  // The source bin must be active while the copy is made. Afterwards the copy's bin is made
  // active, because handles and group lists given by bare index are looked up there.
  doc->activeBin = bin;
  doc->activeSlot = 0;
  int out = -1;
  ASSERT_EQ(OmCopyData(0, loop, 2, &out), 0);
  doc->activeBin = copyBin;
  JsObjHandle lh{out, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&lh), 0);
  const JsCdLoop r = *static_cast<const JsCdLoop*>(lh.obj->record);
  EXPECT_EQ(OmBinObjClassIdx(copyBin, r.pedgeGrp), kOmClassHead);
  int n = 0;
  int* members = nullptr;
  ASSERT_EQ(OmGrpListByClass(r.pedgeGrp, kCdClsCoedge, &n, &members), 0);
  ASSERT_EQ(n, 4);
  for (int k = 0; k < n; ++k) {
    JsObjHandle ph{members[k], nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&ph), 0);
    const JsCdPedge p = *static_cast<const JsCdPedge*>(ph.obj->record);
    EXPECT_EQ(p.loop, out) << k;
    // The copied ring must close within the copy: for the last member, (3 + 1) % 4 leads back to
    // member 0.
    EXPECT_EQ(p.next, members[(k + 1) % n]) << k;
    // The curves are no part of a loop's net (a brep's group of other
    // members carries them): a loop copied alone names none.
    EXPECT_EQ(p.geom, -1) << k;
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  doc->activeBin = bin;
  // The slot is cleared and the first bin made active again before the close, so that the document
  // keeps no pointer to a closed bin.
  doc->bins[2] = nullptr;
  OmBinClose(&copyBin);
}

}  // namespace
