// The shell and shape operations: a brep of two shapes built through them,
// saved, reloaded and walked; long and damaged chains; the shell queries
// and what other classes get.
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "ShellFixture.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmLbl.h"
#include "part/CdEdge.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "TopoRecs.h"

namespace {

using ShellOps = ShellTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

std::vector<int> Tree(int shell) {
  int n = -1;
  int* arr = nullptr;
  EXPECT_EQ(CdShellInqTree(shell, &n, &arr), 0);
  std::vector<int> out(arr, arr + n);
  JkMemFree(reinterpret_cast<void**>(&arr));
  return out;
}

std::vector<int> Listed(const JsOmList& l) { return std::vector<int>(l.array, l.array + l.count); }

// A brep of two shapes built through the shell and shape operations alone:
// shape A's chain a1 -> a2, a1 enclosing i1 and i2 and i1 enclosing j1;
// shape B's chain b1 -> b2 -> b3, b2 enclosing k1.
struct TwoShapes {
  int brep = -1;
  int shapeA = -1, shapeB = -1;
  int a1 = -1, a2 = -1, i1 = -1, i2 = -1, j1 = -1;
  int b1 = -1, b2 = -1, b3 = -1, k1 = -1;
};

class ShellWorld : public ShellTest {
 protected:
  TwoShapes Build() {
    TwoShapes t;
    t.brep = Brep();
    for (int* s : {&t.a1, &t.a2, &t.i1, &t.i2, &t.j1, &t.b1, &t.b2, &t.b3, &t.k1}) *s = Shell(t.brep);
    EXPECT_EQ(CdShapeNewForBrep(t.brep, t.a1, &t.shapeA), 0);
    EXPECT_EQ(CdShapeAddShell(t.shapeA, t.a2), 0);
    EXPECT_EQ(CdShapeNewForBrep(t.brep, -1, &t.shapeB), 0);
    for (int s : {t.b1, t.b2, t.b3}) EXPECT_EQ(CdShapeAddShell(t.shapeB, s), 0);
    EXPECT_EQ(CdShellAddInner(t.a1, t.i1), 0);
    EXPECT_EQ(CdShellAddInner(t.a1, t.i2), 0);
    EXPECT_EQ(CdShellAddInner(t.i1, t.j1), 0);
    EXPECT_EQ(CdShellAddInner(t.b2, t.k1), 0);
    return t;
  }
  // What a walk of the brep gives: the chains, trees, roots, outer shells
  // and counts.
  struct Walk {
    std::vector<int> chainA, chainB, treeA1, treeI1, treeB2, treeA2;
    int rootJ1 = -1, rootK1 = -1;
    int outer = -1, untagged = -1, outerCnt = -1, oneShell = -1, last = -1;
    std::vector<int> listed, outerOfFirst;
    bool marksClear = false;
  };
  Walk WalkOf(const TwoShapes& t) {
    Walk w;
    w.chainA = Chain(t.shapeA);
    w.chainB = Chain(t.shapeB);
    w.treeA1 = Tree(t.a1);
    w.treeI1 = Tree(t.i1);
    w.treeB2 = Tree(t.b2);
    w.treeA2 = Tree(t.a2);
    EXPECT_EQ(CdShellInqRootShell(t.j1, &w.rootJ1), 0);
    EXPECT_EQ(CdShellInqRootShell(t.k1, &w.rootK1), 0);
    JsObjHandle b = H(t.brep);
    JsOmList list{};
    EXPECT_EQ(CdBrepOuterShell(&b, &w.outer, &w.untagged, &list), 0);
    w.listed = Listed(list);
    JkMemFree(reinterpret_cast<void**>(&list.array));
    w.outerCnt = CdBrepOuterShellCnt(&b);
    w.oneShell = CdBrepOneShell(&b);
    w.last = CdBrepLastShell(&b);
    JsOmList first{};
    EXPECT_EQ(CdBrepGetOuterShells(&b, &first), 0);
    w.outerOfFirst = Listed(first);
    JkMemFree(reinterpret_cast<void**>(&first.array));
    w.marksClear = true;
    for (int s : {t.a1, t.a2, t.i1, t.i2, t.j1, t.b1, t.b2, t.b3, t.k1})
      w.marksClear = w.marksClear && Head(s)->procIdx == 0;
    return w;
  }
  void ExpectWalk(const TwoShapes& t, const Walk& w) {
    EXPECT_EQ(w.chainA, (std::vector<int>{t.a1, t.a2}));
    EXPECT_EQ(w.chainB, (std::vector<int>{t.b1, t.b2, t.b3}));
    // Depth first, the shell itself not listed.
    EXPECT_EQ(w.treeA1, (std::vector<int>{t.i1, t.j1, t.i2}));
    EXPECT_EQ(w.treeI1, std::vector<int>{t.j1});
    EXPECT_EQ(w.treeB2, std::vector<int>{t.k1});
    EXPECT_EQ(w.treeA2, std::vector<int>{});
    EXPECT_EQ(w.rootJ1, t.a1);
    EXPECT_EQ(w.rootK1, t.b2);
    // The five shells no other encloses are the outer ones (group order).
    EXPECT_EQ(w.outer, t.a1);
    EXPECT_EQ(w.untagged, 5);
    EXPECT_EQ(w.listed, (std::vector<int>{t.a1, t.a2, t.b1, t.b2, t.b3}));
    // The first shape's outer shells are its chain.
    EXPECT_EQ(w.outerCnt, 2);
    EXPECT_EQ(w.oneShell, 0);
    EXPECT_EQ(w.outerOfFirst, (std::vector<int>{t.a1, t.a2}));
    EXPECT_EQ(w.last, t.a2);
    EXPECT_TRUE(w.marksClear);
  }
};

TEST_F(ShellWorld, TwoShapesAreWalkedAliveAndAfterAReload) {
  const TwoShapes t = Build();
  EXPECT_EQ(Members(Rec(t.brep)->shapeGrp), (std::vector<int>{t.shapeA, t.shapeB}));
  for (int s : {t.a1, t.b3, t.k1}) EXPECT_EQ(Sh(s)->brep, t.brep);
  ExpectWalk(t, WalkOf(t));
  SaveLoad();
  ExpectWalk(t, WalkOf(t));
  EXPECT_EQ(Members(Rec(t.brep)->shellGrp).size(), 9u);
}

TEST_F(ShellWorld, ShellIdsAndLabelsThroughTheBrep) {
  const TwoShapes t = Build();
  JsObjHandle b = H(t.brep);
  ASSERT_EQ(CdBrepShellIdsRenum(&b), 0);
  std::vector<int> ids;
  for (int s : {t.a1, t.a2, t.i1, t.i2, t.j1, t.b1, t.b2, t.b3, t.k1}) ids.push_back(Sh(s)->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(CdBrepShellById(&b, 7), t.b2);
  // The brep's faces are its shells' faces, shell by shell.
  const int f1 = Face(), f2 = Face(), f3 = Face();
  ASSERT_EQ(CdShellAddFace(t.a2, f1), 0);
  ASSERT_EQ(CdShellAddFace(t.k1, f2), 0);
  ASSERT_EQ(CdShellAddFace(t.k1, f3), 0);
  EXPECT_EQ(CdShellNumFaces(t.k1), 2);
  int face = 0;
  ASSERT_EQ(CdShellInqSnglFace(t.a2, &face), 0);
  EXPECT_EQ(face, f1);
  ASSERT_EQ(CdShellInqSnglFace(t.k1, &face), 0);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(static_cast<JsCdFace*>(Head(f2)->record)->idx_shell, t.k1);
}

TEST_F(ShellWorld, AChainOfAHundredThousandShellsIsWalkedOnce) {
  constexpr int kShells = 100000;
  const int b = Brep();
  std::vector<int> shells(kShells);
  // The shell group is built by inserting each shell after the one before
  // (appending walks the ring, which would make the set-up quadratic).
  shells[0] = Shell(b);
  for (int k = 1; k < kShells; ++k) {
    shells[k] = Shell(-1);
    Sh(shells[k])->brep = b;
    ASSERT_EQ(OmGrpInsIdx(Rec(b)->shellGrp, shells[k], shells[k - 1]), 0);
  }
  int shape = -1;
  ASSERT_EQ(CdShapeNewForBrep(b, shells[0], &shape), 0);
  for (int k = 0; k + 1 < kShells; ++k) Sh(shells[k])->nextShell = shells[k + 1];
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBrepLastShell(&h), shells.back());
  EXPECT_EQ(CdBrepOuterShellCnt(&h), kShells);
  int outer = -1, count = -1;
  ASSERT_EQ(CdBrepOuterShell(&h, &outer, &count, nullptr), 0);
  EXPECT_EQ(outer, shells[0]);
  EXPECT_EQ(count, kShells);
  for (int s : {shells[0], shells[kShells / 2], shells.back()}) EXPECT_EQ(Head(s)->procIdx, 0);
  // Appending walks the chain once more and ends it with the new shell.
  const int extra = Shell(b);
  ASSERT_EQ(CdShapeAddShell(shape, extra), 0);
  EXPECT_EQ(Sh(shells.back())->nextShell, extra);
  EXPECT_EQ(Sh(extra)->nextShell, -1);
}

TEST_F(ShellWorld, DamagedChainsAndTreesEndWithAStatus) {
  const TwoShapes t = Build();
  // A chain that comes back to a shell: walks refuse it, nothing changes.
  Sh(t.b3)->nextShell = t.b1;
  JkErrTestClear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle*, JsObjMsg*) { return 0; });
  EXPECT_EQ(CdShapeMsgOuterShells(t.shapeB, &m), 1);
  EXPECT_EQ(CdShapeAddShell(t.shapeB, t.a2), 1);
  EXPECT_EQ(CdShapeShellUpd(t.shapeB), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
  EXPECT_EQ(Sh(t.a2)->nextShell, -1);
  // A chain pointing at itself.
  Sh(t.b3)->nextShell = t.b3;
  EXPECT_EQ(CdShapeMsgOuterShells(t.shapeB, &m), 1);
  Sh(t.b3)->nextShell = -1;
  // A chain that runs into a deleted shell ends there.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, t.b2), 0);
  Sh(t.b1)->nextShell = t.b2;
  std::vector<int> reached;
  static std::vector<int>* gReached = nullptr;
  gReached = &reached;
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg*) {
    gReached->push_back(h->idx);
    return 0;
  });
  ASSERT_EQ(CdShapeMsgOuterShells(t.shapeB, &m), 0);
  EXPECT_EQ(reached, std::vector<int>{t.b1});
  // A tree that comes back lists each shell once.
  Sh(t.j1)->firstInner = t.a1;
  EXPECT_EQ(Tree(t.a1), (std::vector<int>{t.i1, t.j1, t.i2}));
  // Enclosing a shell above itself is refused.
  JkErrTestClear();
  Sh(t.j1)->firstInner = -1;
  EXPECT_EQ(CdShellAddInner(t.j1, t.a1), 1);
  EXPECT_EQ(CdShellAddInner(t.a2, t.a2), 1);
  EXPECT_EQ(Sh(t.a1)->outer, -1);
}

TEST_F(ShellWorld, TheChainUpdateAfterAConversion) {
  const TwoShapes t = Build();
  // The conversion left the enclosed i1 at the end of the chain and the
  // shells without their brep.
  Sh(t.a2)->nextShell = t.i1;
  for (int s : {t.a1, t.a2}) Sh(s)->brep = 0;
  ASSERT_EQ(CdShapeShellUpd(t.shapeA), 0);
  EXPECT_EQ(Chain(t.shapeA), (std::vector<int>{t.a1, t.a2}));
  EXPECT_EQ(Sh(t.a1)->brep, t.brep);
  EXPECT_EQ(Sh(t.a2)->brep, t.brep);
  EXPECT_EQ(Sh(t.i1)->nextShell, -1);
}

TEST_F(ShellOps, TheShellQueriesAnswerTheRecord) {
  const int s = Shell();
  JsCdShell* r = Sh(s);
  r->layer = 6;
  r->mode = 255;
  r->ttIdx = 12;
  r->electrode = 1;
  uint8_t layer = 0, mode = 0;
  ASSERT_EQ(CdShellGetDisp(s, &layer, &mode), 0);
  EXPECT_EQ(layer, 6);
  EXPECT_EQ(mode, 255);
  ASSERT_EQ(CdShellGetDisp(s, nullptr, &mode), 0);
  int tt = 0;
  ASSERT_EQ(CdShellGetTtIdx(s, &tt), 0);
  EXPECT_EQ(tt, 12);
  EXPECT_EQ(CdShellIsElectrode(s), 1);
  // Suppressed: byte 156 set and display byte 253, both needed.
  struct Case {
    uint8_t flag, mode;
    int want;
  };
  for (const Case c : {Case{1, 253, 1}, Case{0, 253, 0}, Case{1, 255, 0}, Case{1, 0, 0}}) {
    r->suppressFlag = c.flag;
    r->mode = c.mode;
    EXPECT_EQ(CdShellIsSuppressedIdx(s), c.want) << int(c.flag) << " " << int(c.mode);
    JsObjHandle h = H(s);
    EXPECT_EQ(CdShellIsSuppressed(&h), c.want);
  }
  // The visibility callback sets the display byte from its user data.
  const uint8_t shown = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&shown);
  JsObjHandle h = H(s);
  ASSERT_EQ(ShellVisCb(&h, &m), 0);
  EXPECT_EQ(r->mode, 0);
  // The calculated values and the box.
  r->calcFlags = kCdShellCalcMass | kCdShellCalcBox;
  r->mass = 2.5;
  r->area = 9.0;
  const double box[6] = {-1, 1, -2, 2, -3, 3};
  std::memcpy(r->box, box, sizeof box);
  JsCdShellCalAt at{};
  ASSERT_EQ(CdShellGetCalAt(0, &h, -1, &at), 0);
  EXPECT_EQ(at.flags, 9);
  EXPECT_EQ(at.mass, 2.5);
  EXPECT_EQ(at.min[2], -3.0);
  EXPECT_EQ(at.max[1], 2.0);
  double v = 0;
  ASSERT_EQ(CdShellInqStdAt(&h, 0, "mass", &v), 0);
  EXPECT_EQ(v, 2.5);
  EXPECT_EQ(CdShellInqStdAt(&h, 0, "area", &v), 1);  // not calculated
  EXPECT_EQ(CdShellInqStdAt(&h, 0, "colour", &v), 1);
  EXPECT_EQ(v, 2.5);
  double wide[6] = {0, 0, 0, 0, 0, 0};
  JsObjMsg bm;
  JsObjMsgInit(&bm, kOmMethodTrav);
  bm.arg1 = reinterpret_cast<uintptr_t>(wide);
  ASSERT_EQ(CdShellUpdBox(&h, &bm), 0);
  EXPECT_EQ(std::vector<double>(wide, wide + 6), (std::vector<double>{-1, 1, -2, 2, -3, 3}));
  // The shell-wide display settings.
  r->globalDisp = 1;
  r->dispSetting = 4;
  JgCdShellGlobDisp = JgCdShellGlobSetting = 0;
  ASSERT_EQ(CdShellSetGlob(s), 0);
  EXPECT_EQ(JgCdShellGlobDisp, 1);
  EXPECT_EQ(JgCdShellGlobSetting, 4);
}

// A small topology: records of loops, coedges and edges joined as the
// shell's faces hold them.
class ShellTopo : public ShellTest {
 protected:
  template <class R>
  int AddRec(int cls, const R& r) {
    return TopoRecAdd(doc, bin, cls, r);
  }
  int Edge(int v0, int v1) {
    JsCdEdge e{};
    e.brep = e.geom = e.disp = e.pedgeList = -1;
    e.vertex[0] = v0;
    e.vertex[1] = v1;
    return AddRec(kCdClsEdge, e);
  }
  // A face of the shell whose one loop runs over the edges.
  int FaceOver(int shell, const std::vector<int>& edges) {
    const int loop = TopoLoopOver(doc, bin, edges);
    const int f = Face();
    static_cast<JsCdFace*>(Head(f)->record)->idx_first_loop = loop;
    EXPECT_EQ(CdShellAddFace(shell, f), 0);
    return f;
  }
};

std::vector<int> gEdgesReached;
int EdgeReached(JsObjHandle* h, JsObjMsg*) {
  gEdgesReached.push_back(h->idx);
  return 0;
}

TEST_F(ShellTopo, EdgesEntitiesAndTheOpenTest) {
  const int s = Shell();
  const int v1 = Plain(47), v2 = Plain(47);
  const int e1 = Edge(v1, v2), e2 = Edge(v2, v1);
  FaceOver(s, {e1, e2});
  const int f2 = FaceOver(s, {e1});
  // e2 is used by one coedge only: the shell is open.
  int open = -1;
  ASSERT_EQ(CdShellInqOpen(nullptr, s, &open), 0);
  EXPECT_EQ(open, 1);
  // Each edge reached once.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&EdgeReached);
  gEdgesReached.clear();
  ASSERT_EQ(CdShellTravEdges(s, &m), 0);
  EXPECT_EQ(gEdgesReached, (std::vector<int>{e1, e2}));
  // The entities: the shell, each loop, the edges and their vertices, once.
  int n = 0;
  int* ents = nullptr;
  ASSERT_EQ(CdShellEnt(s, 0, &n, &ents), 0);
  const std::vector<int> got(ents, ents + n);
  JkMemFree(reinterpret_cast<void**>(&ents));
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0], s);
  EXPECT_EQ(std::vector<int>(got.begin() + 3, got.end()), (std::vector<int>{e1, v1, v2, e2}));
  // A second use of e2 closes the shell.
  const int l2 = static_cast<JsCdFace*>(Head(f2)->record)->idx_first_loop;
  JsCdPedge c{};
  c.edge = e2;
  ASSERT_EQ(OmGrpAdd2(&static_cast<JsCdLoop*>(Head(l2)->record)->pedgeGrp, AddRec(kCdClsCoedge, c)), 0);
  ASSERT_EQ(CdShellInqOpen(bin, s, &open), 0);
  EXPECT_EQ(open, 0);
  // Another class: 1, not open.
  EXPECT_EQ(CdShellInqOpen(nullptr, e1, &open), 1);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(ShellOps, TheAttributeCountAndTheLabelBlock) {
  const int s = Shell();
  JsObjHandle h = H(s);
  const int before = JgCdShellAtCount;
  EXPECT_EQ(CdShellHasAt(&h), 0);
  Sh(s)->atObj = Plain(149);
  EXPECT_EQ(CdShellHasAt(&h), 1);
  EXPECT_EQ(JgCdShellAtCount, before + 1);
  // The label block is a copy the caller owns; none without a label.
  void* label = reinterpret_cast<void*>(1);
  ASSERT_EQ(CdShellLblMk(&h, 0, &label), 0);
  EXPECT_EQ(label, nullptr);
  const int words[] = {-42, 7, 3, 0};
  ASSERT_EQ(OmLblSet(&h, words), 0);
  ASSERT_EQ(CdShellLblMk(&h, 0, &label), 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::memcmp(label, words, sizeof words), 0);
  JkMemFree(&label);
}

TEST_F(ShellOps, OtherClassesGetWhatEachQueryGives) {
  const int other = Plain(46, std::vector<int32_t>(60, 0));
  const int before = Mods(other);
  uint8_t layer = 7, mode = 7;
  JkErrTestClear();
  EXPECT_EQ(CdShellGetDisp(other, &layer, &mode), 1);
  EXPECT_EQ(layer, 7);
  EXPECT_EQ(CdShellIsSuppressedIdx(other), 0);
  EXPECT_EQ(JkErrTestCount(), 0);  // both silent
  int n = 5;
  int* arr = reinterpret_cast<int*>(1);
  EXPECT_EQ(CdShellInqTree(other, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(JkErrTestCount(), 1);  // the class error
  int out = 5;
  EXPECT_EQ(CdShellNextShell(other, &out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdShellInqRootShell(other, &out), 1);
  EXPECT_EQ(CdShellGetTtIdx(other, &out), 1);
  EXPECT_EQ(CdShellNumFaces(other), 0);
  EXPECT_EQ(CdShellSetGlob(other), 0);
  EXPECT_EQ(CdShellTrans(other, 1), 1);
  EXPECT_EQ(CdShellIdSet(other, 3), 1);
  int has = 5;
  EXPECT_EQ(CdShapeHasShell(other, &has), 1);
  EXPECT_EQ(has, 0);
  JsObjHandle h = H(other);
  EXPECT_EQ(CdPentIsBackup(&h), 0);
  EXPECT_EQ(CdIsPrfExtPent(&h), 0);
  int geom = 5;
  EXPECT_EQ(CdPentGetIdx(&h, &geom), 1);
  EXPECT_EQ(geom, -1);
  EXPECT_EQ(Mods(other), before);  // nothing changed
}

TEST_F(ShellOps, ThePartEntityAnswersItsFields) {
  JsObjHandle p{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("edge", 5, 30, 0, 0, &p), 0);
  JsCdPentRec* r = Pe(p.idx);
  struct Case {
    int later;
    int want;
  };
  // The later geometry field when it is 1 or more, else the one at 48.
  for (const Case c : {Case{-1, 30}, Case{0, 30}, Case{1, 1}, Case{44, 44}}) {
    r->laterGeom = c.later;
    int geom = 0;
    ASSERT_EQ(CdPentGetIdx(&p, &geom), 0);
    EXPECT_EQ(geom, c.want) << c.later;
  }
  r->laterGeom = -1;
  const int line = Plain(58);
  r->head.idxSecond = line;
  EXPECT_EQ(CdPentGetClass(&p), 58);
  r->kind = kCdPentKindExternal;
  EXPECT_EQ(CdIsPrfExtPent(&p), 0);  // no external index yet
  r->extIdx = Shell();
  EXPECT_EQ(CdIsPrfExtPent(&p), 1);
  EXPECT_EQ(CdPentGetClass(&p), 42);
  r->extBackup = 8;
  int backup = 0;
  ASSERT_EQ(CdPentGetExtBackup(&p, &backup), 0);
  EXPECT_EQ(backup, 8);
  struct Kind {
    uint8_t kind, invisible;
    int isBackup, invisibleData;
  };
  for (const Kind k : {Kind{0, 1, 0, 0}, Kind{1, 1, 1, 0}, Kind{2, 0, 2, 0}, Kind{2, 1, 2, 1}}) {
    r->backupKind = k.kind;
    r->invisibleData = k.invisible;
    EXPECT_EQ(CdPentIsBackup(&p), k.isBackup);
    EXPECT_EQ(CdPentIsBackupIdx(p.idx), k.isBackup);
    EXPECT_EQ(CdPentInvisibleData(&p), k.invisibleData);
  }
  // Variable 68.
  const int32_t one = 1;
  ASSERT_EQ(CdObjVarSetIdx(p.idx, 68, &one), 0);
  EXPECT_EQ(r->var68, 1);
}

}  // namespace
