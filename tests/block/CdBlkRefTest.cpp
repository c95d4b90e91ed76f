// Block references: creation, the variables, the placement by mode, and the
// curves a reference gives the sketch that holds it (placed, renamed by the
// uid path when nested, bounded when a block is placed in itself).
#include <climits>
#include <cstring>
#include <vector>

#include "BlockFixture.h"
#include "access/JkLblHash.h"
#include "access/JsObjGenAt.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "geom/GeomBox.h"

namespace {

// The copy of JgIdentMat3 brings its ident mark along, so ident is cleared once the matrix moves
// something. The translation sits in the fourth column: Shift(3, 4) gives m[0][3] = 3 and m[1][3]
// = 4.
JsMat3 Shift(double dx, double dy) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = dx;
  m.m[1][3] = dy;
  return m;
}

// The id the curves of entity e get under the references of uids.
int32_t Expected(std::vector<JsUid> uids, JsUid e) {
  // The entity's uid goes last, behind the references from the outermost inward. The words are
  // hashed in that order, so callers must list the path the same way round.
  uids.push_back(e);
  std::vector<int32_t> w;
  // A uid gives three words, so two references and an entity make nine.
  for (const JsUid& u : uids) w.insert(w.end(), {u.id0, u.id1, u.seq});
  uint32_t h1 = 0, h2 = 0;
  JkLblHash(static_cast<int>(w.size()), w.data(), &h1, &h2);
  // Just the first hash word is used. The cast makes it signed, so a word with its top bit set
  // arrives as a negative number.
  return CdBlkRefNestedId(static_cast<int32_t>(h1));
}

}  // namespace

class BlkRef : public BlockTest {
 protected:
  // The test time is set through a free function and would outlast the fixture. Putting it back
  // here also covers a test that an ASSERT ended early.
  void TearDown() override {
    JkTimeTestSet(0);
    BlockTest::TearDown();
  }
  // The host sketch's curves.
  int Gather(int sk, int* n, JsCdCrvRec** arr) {
    // The array comes back as the caller's own: release it with CdProfCrvsFree.
    JsObjHandle h{sk, nullptr, 0};
    return CdProfGetCurves(&h, 0, n, arr);
  }
  int Host() {
    int sk = -1;
    EXPECT_EQ(CdProfCreate("Host", 0, 0, &sk), 0);
    return sk;
  }
  JsUid UidOf(int idx) {
    JsUid u{};
    EXPECT_EQ(CdObjUidIdx(idx, &u), 0);
    return u;
  }
};

TEST_F(BlkRef, ANewReferenceHasTheIdentityAndTheDefaults) {
  JkTimeTestSet(4242);
  // Creation takes the current wire attributes from this global, hence colour 6 below. It is reset
  // further down so that later tests start from empty attributes.
  JgCdWireAt = JsWireAt{6, 1, 2, 0};
  JsObjHandle b = Block("B");
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("3", b.idx, nullptr, &r), 0);
  // Class id, revision and size are literal numbers, so a changed constant or record layout fails
  // here instead of moving along with the test.
  EXPECT_EQ(Head(r.idx)->classId, 198);
  EXPECT_EQ(Head(r.idx)->revision, 0);
  EXPECT_EQ(StoredSize(r.idx), 192);
  const JsCdBlkRef x = *Ref(r);
  // A null matrix at creation stores the identity. The byte comparison covers the ident mark as
  // well as the elements.
  EXPECT_EQ(std::memcmp(&x.place, &JgIdentMat3, sizeof(JsMat3)), 0);
  EXPECT_EQ(x.block, b.idx);
  EXPECT_EQ(x.parent, -1);
  EXPECT_EQ(x.override, 1);
  // Both times start out equal; a later change renews modified and leaves stamp, which
  // WritingTheBlockRenewsTheModifiedStamp checks.
  EXPECT_EQ(x.modified, 4242);
  EXPECT_EQ(x.stamp, 4242);
  EXPECT_EQ(x.wire.color, 6);
  EXPECT_STREQ(OmNameGet(&x.name), "3");
  JgCdWireAt = JsWireAt{};
  // Block index 0 is refused. The handle still holds the first reference here, so the -1 below
  // shows that a failure resets it.
  EXPECT_EQ(CdBlkRefCreate("4", 0, nullptr, &r), 1);
  EXPECT_EQ(r.idx, -1);
}

TEST_F(BlkRef, TheMatrixByMode) {
  JsObjHandle b = Block("B");
  const JsMat3 m = Shift(3, 4);
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, &m, &r), 0);
  JsMat3 out{};
  ASSERT_EQ(CdBlkRefGeomXform(&r, 0, 0, &out), 0);
  EXPECT_EQ(out.m[0][3], 3.0);
  EXPECT_EQ(out.m[1][3], 4.0);
  // Mode 7 answers the identity although the reference is shifted by (3, 4); mode 0 above gave the
  // stored placement.
  ASSERT_EQ(CdBlkRefGeomXform(&r, 0, 7, &out), 0);
  EXPECT_EQ(std::memcmp(&out, &JgIdentMat3, sizeof out), 0);
  EXPECT_EQ(CdBlkRefGeomXform(&b, 0, 0, &out), 1);
  int sketch = 0;
  ASSERT_EQ(CdBlkRefProfIdx(&r, &sketch), 0);
  EXPECT_EQ(sketch, B(b)->sketch);
  EXPECT_EQ(CdBlkRefProfIdx(&b, &sketch), 1);
  // The valid sketch index from the call before is overwritten with -1, so a failure cannot pass
  // for the earlier answer.
  EXPECT_EQ(sketch, -1);
}

// Each variable: its write, what reads back and the touches it makes.
struct VarCase {
  int number;
  int32_t value;  // written (bytes take the low byte)
  bool isByte;
  int32_t code;   // the number after the write (0: unhandled)
  int32_t reads;  // read back
  int touches;
};
class BlkRefVars : public BlkRef, public ::testing::WithParamInterface<VarCase> {};

TEST_P(BlkRefVars, WritesAndReads) {
  const VarCase c = GetParam();
  JkTimeTestSet(100);
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  // Taken after the reference exists, so that changes made while creating it are not counted.
  const int mods = Mods(r.idx);
  // The handler answers through this variable, which is why it is a copy: it keeps the number when
  // the write is handled and becomes 0 when it is not.
  int32_t number = c.number;
  int32_t value = c.value;
  uint8_t byte = static_cast<uint8_t>(c.value);
  // The pointer must match the variable's width: one byte for the byte variables, four for the
  // rest. An unhandled number still returns 0, so the code and not the status tells the two apart.
  EXPECT_EQ(Send(r.idx, kOmMethodVar, &number, c.isByte ? static_cast<void*>(&byte) : &value), 0);
  EXPECT_EQ(number, c.code);
  EXPECT_EQ(Mods(r.idx), mods + c.touches);
  int32_t back = 0;
  uint8_t backByte = 0;
  // A negative number asks for a read. It is built from the case again because the write may have
  // left 0 in number.
  number = -c.number;
  EXPECT_EQ(Send(r.idx, kOmMethodVar, &number, c.isByte ? static_cast<void*>(&backByte) : &back), 0);
  EXPECT_EQ(c.isByte ? backByte : back, c.reads);
}
// For 315 the 55 is ignored and the read gives 100, the test time at creation. For 4000 nothing is
// stored on the read either, so back keeps its initial 0.
INSTANTIATE_TEST_SUITE_P(CdBlkRef, BlkRefVars,
                         ::testing::Values(VarCase{228, 1, true, 228, 1, 0},  // override unchanged: no touch
                                           VarCase{228, 0, true, 228, 0, 1},
                                           VarCase{9, 1, true, 9, 1, 1},    // construction
                                           VarCase{29, 9, true, 29, 9, 1},  // colour
                                           VarCase{37, 2, true, 37, 2, 1},  // state
                                           VarCase{35, 77, false, 35, 77, 1},
                                           VarCase{315, 55, false, 0, 100, 0},  // modified: read only
                                           VarCase{4000, 1, false, 0, 0, 0}));

TEST_F(BlkRef, WritingTheBlockRenewsTheModifiedStamp) {
  JkTimeTestSet(100);
  JsObjHandle b = Block("B"), other = Block("C");
  JsObjHandle r = RefIn(0, b);
  // The clock moves between creation and write, so 200 in modified and 100 in stamp can be told
  // apart.
  JkTimeTestSet(200);
  int32_t number = kCdBlkRefVarBlock, value = other.idx;
  EXPECT_EQ(Send(r.idx, kOmMethodVar, &number, &value), 0);
  EXPECT_EQ(Ref(r)->block, other.idx);
  EXPECT_EQ(Ref(r)->modified, 200);
  EXPECT_EQ(Ref(r)->stamp, 100);
}

TEST_F(BlkRef, AReferenceWithoutAMatrixGivesItsBlocksCurvesAsTheyAre) {
  JsObjHandle b = Block("B");
  // The lines start at x = 0 and x = 1, so the first control value of a gathered curve tells which
  // line it came from and thereby the order.
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  LineIn(B(b)->sketch, 1, 0, 1, 1);
  const int host = Host();
  JsObjHandle r = RefIn(host, b);
  int n = -1;
  ASSERT_EQ(CdBlkRefGetCrvNum(&r, &n), 0);
  EXPECT_EQ(n, 2);
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(Gather(host, &n, &arr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(arr[0].curve->cps[0], 0.0);
  EXPECT_EQ(arr[1].curve->cps[0], 1.0);
  CdProfCrvsFree(&n, &arr);
}

TEST_F(BlkRef, APlacedReferenceMovesItsCurvesIntoTheSketch) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  const int host = Host();
  const JsMat3 m = Shift(10, 20);
  RefIn(host, b, &m);
  int n = 0;
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(Gather(host, &n, &arr), 0);
  ASSERT_EQ(n, 1);
  // A line becomes a curve of two control points, the second one stride further on. Under the
  // shift (0,0) goes to (10,20) and (1,0) to (11,20).
  const JsNurbCurv* c = arr[0].curve;
  ASSERT_EQ(c->ncp, 2);
  EXPECT_DOUBLE_EQ(c->cps[0], 10.0);
  EXPECT_DOUBLE_EQ(c->cps[1], 20.0);
  EXPECT_DOUBLE_EQ(c->cps[c->stride], 11.0);
  EXPECT_DOUBLE_EQ(c->cps[c->stride + 1], 20.0);
  CdProfCrvsFree(&n, &arr);
}

TEST_F(BlkRef, NoSketchConstructionOrBlankGiveNoCurves) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  JsObjHandle r = RefIn(0, b);
  int n = -1;
  JsCdCrvRec* arr = nullptr;
  // Blanked: none unless blanked references are included.
  Ref(r)->wire.last = static_cast<uint8_t>(kCdBlkRefBlanked);
  // The fifth argument is the switch for blanked references. Leaving the reference out is no
  // failure: the status is 0 and the array stays null.
  EXPECT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 0, &n, &arr), 0);
  EXPECT_EQ(arr, nullptr);
  ASSERT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 1, &n, &arr), 0);
  EXPECT_EQ(n, 1);
  CdProfCrvsFree(&n, &arr);
  Ref(r)->wire.last = 0;
  // Construction.
  Ref(r)->construction = 1;
  n = -1;
  EXPECT_EQ(CdBlkRefGetCrvNum(&r, &n), 0);
  EXPECT_EQ(n, 0);
  // Construction outweighs the switch: even with blanked references included there are no curves.
  EXPECT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 1, &n, &arr), 0);
  EXPECT_EQ(arr, nullptr);
  Ref(r)->construction = 0;
  // A block without a sketch.
  B(b)->sketch = -1;
  n = -1;
  EXPECT_EQ(CdBlkRefGetCrvNum(&r, &n), 0);
  EXPECT_EQ(n, 0);
  n = 0;
  EXPECT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 1, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  // Another class.
  n = 0;
  // The two calls differ on a wrong class: the count fails with 1, while the gather answers 0 and
  // adds nothing. A caller cannot detect the wrong class from the gather's status.
  EXPECT_EQ(CdBlkRefGetCrvNum(&b, &n), 1);
  EXPECT_EQ(CdBlkRefGetCrvs(&b, 0, 0, 1, 1, &n, &arr), 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(BlkRef, CurvesTwoDeepTakeIdsFromBothReferencesAndTheEntity) {
  JsObjHandle inner = Block("Inner");
  const int line = LineIn(B(inner)->sketch, 0, 0, 1, 0);
  JsObjHandle outer = Block("Outer");
  JsObjHandle r1 = RefIn(B(outer)->sketch, inner);
  const int host = Host();
  JsObjHandle r2 = RefIn(host, outer);
  // Three different uids, so that a path with a part missing or in another order does not give the
  // same hash input.
  GiveUid(line, 3);
  GiveUid(r1.idx, 4);
  GiveUid(r2.idx, 5);
  int n = 0;
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(Gather(host, &n, &arr), 0);
  ASSERT_EQ(n, 1);
  const int32_t want = Expected({UidOf(r2.idx), UidOf(r1.idx)}, UidOf(line));
  EXPECT_EQ(arr[0].object, want);
  // Nested ids start at -10001 and go down, which keeps them apart from object indices, which are
  // positive.
  EXPECT_LE(want, -10001);
  CdProfCrvsFree(&n, &arr);
  // One reference deep: the inner reference's uid alone.
  JsObjHandle sk{B(outer)->sketch, nullptr, 0};
  // Gathering starts at Outer's own sketch, so r2 is not on the path and the id differs from the
  // one seen from the host.
  ASSERT_EQ(CdProfGetCurves(&sk, 0, &n, &arr), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(arr[0].object, Expected({UidOf(r1.idx)}, UidOf(line)));
  CdProfCrvsFree(&n, &arr);
  // The override keeps the entity's own id.
  JgLblMapOverride = 2;
  ASSERT_EQ(CdProfGetCurves(&sk, 0, &n, &arr), 0);
  EXPECT_EQ(arr[0].object, line);
  JgLblMapOverride = 0;
  CdProfCrvsFree(&n, &arr);
}

TEST_F(BlkRef, ABlockPlacedInItselfEnds) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  // B's sketch now holds a reference to B. Following it without a bound would not end; here the
  // inner reference adds nothing and the one line is what remains.
  RefIn(B(b)->sketch, b);
  const int host = Host();
  JsObjHandle r = RefIn(host, b);
  int n = -1;
  ASSERT_EQ(CdBlkRefGetCrvNum(&r, &n), 0);
  EXPECT_EQ(n, 1);
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(Gather(host, &n, &arr), 0);
  EXPECT_EQ(n, 1);
  CdProfCrvsFree(&n, &arr);
}

TEST_F(BlkRef, CurvesAreAppendedToTheCallersArray) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  LineIn(B(b)->sketch, 1, 0, 1, 1);
  JsObjHandle r = RefIn(0, b);
  int n = 0;
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 0, &n, &arr), 0);
  ASSERT_EQ(n, 2);
  // Passing the count and array of the first call back in appends to them: 2 + 2 = 4 curves, and
  // entries 2 and 3 repeat the start points 0 and 1.
  ASSERT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 0, &n, &arr), 0);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(arr[2].curve->cps[0], 0.0);
  EXPECT_EQ(arr[3].curve->cps[0], 1.0);
  CdProfCrvsFree(&n, &arr);
}

TEST_F(BlkRef, OutOfMemoryLeavesTheCallersArrayAndHandsNothingOver) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  // With a real shift the gather has to move the curve, so the failures below also meet the
  // placing of curves.
  const JsMat3 m = Shift(2, 0);
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, &m, &r), 0);
  int n = 0;
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 1, 0, &n, &arr), 0);
  ASSERT_EQ(n, 1);
  JsCdCrvRec* const mine = arr;
  // Measured with the first curve already held, so a failed call must come back to exactly this
  // number: nothing leaked and nothing of the caller's freed.
  const long live = JkMemTestLiveBlocks();
  int failures = 0;
  // The failing allocation moves one step further with k until the call gets through. The limit of
  // 200 ends the loop if it never does.
  for (long k = 1; k < 200; ++k) {
    JkMemTestFailAt(k);
    // The call works on copies, so a failed round cannot spoil n and arr for the next one.
    int count = n;
    JsCdCrvRec* a = arr;
    const int st = CdBlkRefGetCrvs(&r, 0, 0, 1, 0, &count, &a);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(count, 2);
      // The array may have moved while growing, so the new pointer replaces the old one for the
      // final release.
      arr = a;
      n = count;
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(a, mine);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // Had the first round succeeded, no failure path would have run; the check on n catches the
  // opposite, a loop that ended without success.
  EXPECT_GT(failures, 0);
  EXPECT_EQ(n, 2);
  CdProfCrvsFree(&n, &arr);
}

// The id of a nested entity from the hash, overflow-free.
struct IdCase {
  // Held in 64 bits because the magnitude of INT_MIN, 2147483648, does not fit in 32.
  int64_t h;
  int32_t id;
};
class NestedIds : public ::testing::TestWithParam<IdCase> {};
TEST_P(NestedIds, StayBelowTheBase) { EXPECT_EQ(CdBlkRefNestedId(GetParam().h), GetParam().id); }
// The id is -(10001 + |h| % (INT_MAX - 10000)), so 5 and -5 share -10006. INT_MAX - 10001 is the
// largest remainder and gives -INT_MAX; one more wraps to remainder 0 and -10001. For INT_MIN,
// 2147483648 % 2147473647 = 10001, hence -20002.
INSTANTIATE_TEST_SUITE_P(CdBlkRef, NestedIds,
                         ::testing::Values(IdCase{0, -10001}, IdCase{5, -10006}, IdCase{-5, -10006},
                                           IdCase{INT_MAX - 10001, -INT_MAX}, IdCase{INT_MAX - 10000, -10001},
                                           IdCase{INT_MIN, -(10001 + ((int64_t{1} << 31) % (INT_MAX - 10000)))}));

TEST_F(BlkRef, TheProfileOfAReference) {
  JsObjHandle b = Block("B");
  // The three lines close a triangle, which is what makes a single loop.
  LineIn(B(b)->sketch, 0, 0, 1, 0);
  LineIn(B(b)->sketch, 1, 0, 1, 1);
  LineIn(B(b)->sketch, 1, 1, 0, 0);
  JsObjHandle r = RefIn(0, b);
  JsGeomPrf prf{};
  ASSERT_EQ(CdBlkRefGetGeom(&r, 0, 0, &prf), 0);
  EXPECT_EQ(prf.nLoops, 1);
  ASSERT_NE(prf.mat, nullptr);
  EXPECT_EQ(prf.mat[0], 1.0);
  JkPrfFree(&prf);
  Ref(r)->construction = 1;
  // The profile was freed just before, so the structure can be filled again. A construction
  // reference succeeds with an empty profile that has no matrix.
  ASSERT_EQ(CdBlkRefGetGeom(&r, 0, 0, &prf), 0);
  EXPECT_EQ(prf.nLoops, 0);
  EXPECT_EQ(prf.mat, nullptr);
  EXPECT_EQ(CdBlkRefGetGeom(&b, 0, 0, &prf), 1);
}

TEST_F(BlkRef, TheBoxIsTheBlocksUnderThePlacement) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 1, 2);
  const JsMat3 m = Shift(10, 0);
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, &m, &r), 0);
  double box[6];
  JkBndBoxInit(3, box);
  ASSERT_EQ(Send(r.idx, kOmMethodBox, box), 0);
  // The box holds a minimum and a maximum per axis. The line from (0,0) to (1,2), shifted by 10,
  // spans x 10 to 11, and box[3] is the upper y.
  EXPECT_DOUBLE_EQ(box[0], 10.0);
  EXPECT_DOUBLE_EQ(box[1], 11.0);
  EXPECT_DOUBLE_EQ(box[3], 2.0);
  // Blanked: nothing unless the option counts blanked objects.
  Ref(r)->wire.last = static_cast<uint8_t>(kCdBlkRefBlanked);
  double empty[6];
  JkBndBoxInit(3, empty);
  ASSERT_EQ(Send(r.idx, kOmMethodBox, empty), 0);
  // A freshly initialised box is the yardstick: equal values mean that the blanked reference did
  // not extend the box it was given.
  double untouched[6];
  JkBndBoxInit(3, untouched);
  EXPECT_EQ(std::vector<double>(empty, empty + 6), std::vector<double>(untouched, untouched + 6));
  // Option 4 counts it.
  const int32_t all = 4;
  ASSERT_EQ(Send(r.idx, kOmMethodBox, empty, nullptr, &all), 0);
  EXPECT_DOUBLE_EQ(empty[0], 10.0);
}

TEST_F(BlkRef, ATransformMovesThePlacement) {
  JkTimeTestSet(100);
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  JkTimeTestSet(300);
  const JsMat3 m = Shift(1, 2);
  ASSERT_EQ(Send(r.idx, kOmMethodXform, &m), 0);
  // The reference had no matrix, so it started from the identity and its placement is now the
  // shift itself.
  EXPECT_DOUBLE_EQ(Ref(r)->place.m[0][3], 1.0);
  EXPECT_DOUBLE_EQ(Ref(r)->place.m[1][3], 2.0);
  EXPECT_EQ(Ref(r)->modified, 300);
}

TEST_F(BlkRef, TheSummaryCarriesColourStylesAndTranslation) {
  JsObjHandle b = Block("B");
  const JsMat3 m = Shift(3, 4);
  JsObjHandle r{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, &m, &r), 0);
  Ref(r)->wire.color = 12;
  Ref(r)->style[0] = 5;
  Ref(r)->style[1] = 6;
  JsObjWire w{};
  // The summary takes its values from several places: at.color from the wire attributes, layer and
  // layer2 from the two styles, and v from the placement's translation.
  ASSERT_EQ(Send(r.idx, kOmMethodWire, nullptr, &w), 0);
  EXPECT_EQ(w.cls, kCdBlkRefClass);
  EXPECT_EQ(w.at.color, 12);
  EXPECT_EQ(w.layer, 5);
  EXPECT_EQ(w.layer2, 6);
  EXPECT_EQ(w.v[0], 3.0);
  EXPECT_EQ(w.v[1], 4.0);
}

TEST_F(BlkRef, AWriteWhoseTouchIsRefusedFailsAndChangesNothing) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  Head(r.idx)->flags |= 0x10;  // inactive: the touch is refused
  Head(b.idx)->flags |= 0x10;
  uint8_t v = 0;
  int32_t number = kCdBlkRefVarOverride;
  EXPECT_EQ(Send(r.idx, kOmMethodVar, &number, &v), 1);
  // A reference starts with override 1 and a block with 0, so writing 0 here and 1 below are real
  // changes. Writing the held value would skip the touch and not fail.
  EXPECT_EQ(Ref(r)->override, 1);
  v = 1;
  EXPECT_EQ(Var(b.idx, kCdBlock2dVarOverride, &v), 1);
  EXPECT_EQ(B(b)->override, 0);
  Head(r.idx)->flags &= ~0x10u;
  Head(b.idx)->flags &= ~0x10u;
}
