// The hierarchical strip trees and the level-of-detail operations over
// them: a tree made from a caller's tree (and undone whole when a node
// fails), its queries, counts and walks, the segment walk that prunes the
// boxes a line misses, a stored cycle refused, the draw and pick passes and
// the transform; a level made with its tree, its STL facets and line test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "ClassObjFixture.h"
#include "HierStripInput.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "dispdata/CdHierStrip.h"
#include "dispdata/CdLodStrip.h"
#include "display/CdLod.h"
#include "feature/CdHole.h"
#include "gl/GlRec.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/DbPartDispSettings.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

using Tri = std::tuple<int, int, int>;

// Eight points: a square (0..1) at z = 0 (0 to 3) and one at x = 10..11 (4 to 7).
const float kPts[24] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 10, 0, 0, 11, 0, 0, 10, 1, 0, 11, 1, 0};

class HierStripTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    DiTestReset();
    CdTriVtx2ClassSetup();
    CdHierStrip161ClassSetup();
    CdHierStripClassSetup();
    CdLodClassSetup();
    int32_t id[3];
    ASSERT_EQ(CdTriVtx2Create(0, 8, kPts, nullptr, nullptr, nullptr, nullptr, id), 0);
    mesh = id[0];
  }
  void TearDown() override {
    JgCdActOpenShellFlag = 0;
    DiTestReset();
    ClassObjTest::TearDown();
  }
  JsListObj* Words(const std::vector<int32_t>& w) { return input.Words(w); }
  JsCdHierStripIn In(double x0, double x1, int kind, const std::vector<int32_t>& w) {
    return input.In(x0, x1, kind, w);
  }
  // Root (no strips, box 0..11) over a left leaf with the first square as a
  // strip of four and a right leaf with the second as two triples.
  int Tree() {
    static JsCdHierStripIn left, right, root;
    left = In(0, 1, 1, {4, 0, 1, 2, 3});
    right = In(10, 11, 0, {4, 5, 6, 6, 5, 7});
    root = In(0, 11, 1, {});
    root.left = &left;
    root.right = &right;
    int idx = -1;
    EXPECT_EQ(CdHierStripCreate(&root, mesh, &idx), 0);
    return idx;
  }
  JsCdHierStripNode Node(int idx) { return *static_cast<const JsCdHierStripNode*>(Head(idx)->record); }
  static int Collect(void* ctx, int a, int b, int c) {
    static_cast<std::vector<Tri>*>(ctx)->emplace_back(a, b, c);
    return 0;
  }
  static int CountPnt(void* ctx, const float*, const float*, const float*) {
    ++*static_cast<int*>(ctx);
    return 0;
  }
  int mesh = -1;
  HierStripInput input;
  std::vector<JsListObj*>& lists = input.lists;
};

}  // namespace

// The root without strips, two leaves with their strip objects; the queries
// find the left leaf's strips first.
TEST_F(HierStripTest, ATreeIsMadeNodeByNode) {
  const int root = Tree();
  ASSERT_GE(root, 1);
  EXPECT_EQ(Head(root)->size, 64);
  EXPECT_EQ(Head(root)->revision, kCdHierStripTreeRevision);
  int strips = 0, left = 0, right = 0;
  ASSERT_EQ(CdHierStripInqChild(root, &strips, &left, &right), 0);
  EXPECT_EQ(strips, -1);
  const JsCdHierStripNode l = Node(left), r = Node(right);
  EXPECT_EQ(l.left, -1);
  EXPECT_EQ(r.right, -1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), l.strips), kCdHierStripClass);
  EXPECT_EQ(r.box[0], 10.0);
  int first = -7;
  ASSERT_EQ(CdHierStripFirstStrip(root, &first), 0);
  EXPECT_EQ(first, l.strips);
  int vtx2 = -1;
  ASSERT_EQ(CdHierStripInqTriVtx2(root, &vtx2), 0);
  EXPECT_EQ(vtx2, mesh);
  double box[6];
  ASSERT_EQ(CdHierStripInqBox(root, box), 0);
  EXPECT_EQ(box[1], 11.0);
  // The caller's list is left as given.
  EXPECT_EQ(lists[0]->count, 5);
  // Another class answers 1.
  EXPECT_EQ(CdHierStripInqChild(mesh, &strips, &left, &right), 1);
  EXPECT_EQ(strips, -1);
  EXPECT_EQ(CdHierStripInqBox(mesh, box), 1);
}

// A leaf without words still has its node: strips -1, its box kept; a tree
// without strips leaves the first-strip answer as it was.
TEST_F(HierStripTest, ALeafWithoutWordsKeepsItsBox) {
  JsCdHierStripIn leaf = In(2, 3, 1, {});
  int idx = -1;
  ASSERT_EQ(CdHierStripCreate(&leaf, mesh, &idx), 0);
  EXPECT_EQ(Node(idx).strips, -1);
  EXPECT_EQ(Node(idx).box[0], 2.0);
  int first = -7;
  ASSERT_EQ(CdHierStripFirstStrip(idx, &first), 0);
  EXPECT_EQ(first, -7);
  int vtx2 = 0;
  EXPECT_EQ(CdHierStripInqTriVtx2(idx, &vtx2), 1);
}

// Strips and triangles summed: a strip of four is two triangles, two
// triples two more, a strip of two none.
TEST_F(HierStripTest, CountsSumStripsAndTriangles) {
  const int root = Tree();
  int strips = 0, tris = 0;
  ASSERT_EQ(CdHierStripCount(root, &strips, &tris), 0);
  EXPECT_EQ(strips, 3);
  EXPECT_EQ(tris, 4);
  JsCdHierStripIn shortStrip = In(0, 1, 1, {2, 0, 1, 3, 0, 1, 2});
  int idx = -1;
  ASSERT_EQ(CdHierStripCreate(&shortStrip, mesh, &idx), 0);
  ASSERT_EQ(CdHierStripCount(idx, &strips, &tris), 0);
  EXPECT_EQ(strips, 2);
  EXPECT_EQ(tris, 1);
}

// A node that cannot be made leaves nothing of the call behind.
TEST_F(HierStripTest, AFailedNodeUndoesTheWholeTree) {
  struct Case {
    const char* what;
    std::vector<int32_t> words;
    int elemSize;
  };
  const Case cases[] = {
      {"a strip of length one", {1, 0}, 4},
      {"words past the list", {5, 0, 1, 2}, 4},
      {"triples that do not fill", {0, 1}, 4},
      {"a list of 8-byte elements", {4, 0, 1, 2, 3}, 8},
  };
  for (const Case& c : cases) {
    JsCdHierStripIn left = In(0, 1, 1, {4, 0, 1, 2, 3});
    JsCdHierStripIn right = In(10, 11, c.what[0] == 't' ? 0 : 1, c.words);
    if (c.elemSize != 4) {
      JsListObj* l = nullptr;
      ASSERT_EQ(JkListMk(2, c.elemSize, 8, 0, 0, &l), 0);
      const int64_t v = 1;
      ASSERT_EQ(JkListSet(l, 0, &v), 0);
      lists.push_back(l);
      right.words = l;
      right.nWords = 1;
    }
    JsCdHierStripIn root = In(0, 11, 1, {});
    root.left = &left;
    root.right = &right;
    int idx = 5;
    EXPECT_EQ(CdHierStripCreate(&root, mesh, &idx), 1) << c.what;
    EXPECT_EQ(idx, -1) << c.what;
    EXPECT_EQ(CountOfClass(kCdHierStripTreeClass), 0) << c.what;
    EXPECT_EQ(CountOfClass(kCdHierStripClass), 0) << c.what;
    EXPECT_EQ(CountOfClass(kOmClassInteger), 0) << c.what;
  }
  int idx = 0;
  EXPECT_EQ(CdHierStripCreate(nullptr, mesh, &idx), 1);
  // Memory that runs out at any step: nothing made, the caller's lists kept.
  bool made = false;
  for (long n = 1; n < 60 && !made; ++n) {
    JsCdHierStripIn left = In(0, 1, 1, {4, 0, 1, 2, 3});
    JsCdHierStripIn right = In(10, 11, 0, {4, 5, 6, 6, 5, 7});
    JsCdHierStripIn root = In(0, 11, 1, {});
    root.left = &left;
    root.right = &right;
    JkMemTestFailAt(n);
    const int st = CdHierStripCreate(&root, mesh, &idx);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = true;
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdHierStripTreeClass), 0) << n;
    EXPECT_EQ(CountOfClass(kCdHierStripClass), 0) << n;
    EXPECT_EQ(CountOfClass(kOmClassInteger), 0) << n;
    EXPECT_EQ(left.words->count, 5) << n;
  }
  EXPECT_TRUE(made);
  EXPECT_EQ(CountOfClass(kCdHierStripTreeClass), 3);
}

// The walks visit the node, the left subtree, then the right; a stored
// cycle is refused instead of followed.
TEST_F(HierStripTest, WalksGoNodeLeftRightAndRefuseACycle) {
  const int root = Tree();
  std::vector<Tri> tris;
  ASSERT_EQ(CdHierStripTreeWalk1(root, Collect, &tris), 0);
  EXPECT_EQ(tris, (std::vector<Tri>{{0, 1, 2}, {2, 1, 3}, {4, 5, 6}, {6, 5, 7}}));
  int n = 0;
  ASSERT_EQ(CdHierStripTreeWalk2(root, CountPnt, &n), 0);
  EXPECT_EQ(n, 4);
  // The right leaf's left child made the root.
  const int right = Node(root).right;
  static_cast<JsCdHierStripNode*>(Head(right)->record)->left = root;
  EXPECT_EQ(CdHierStripTreeWalk1(root, Collect, &tris), 1);
  int strips = 0, count = 0;
  EXPECT_EQ(CdHierStripCount(root, &strips, &count), 1);
  EXPECT_EQ(count, 0);
  GlRecClear();
  DiTestAnswers()->boxCheck = 0;
  YeDispPubVars::get(nullptr)->drawPhase = 1;
  EXPECT_EQ(Send(root, kOmMethodDisp, nullptr, nullptr), 1);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 2);  // each strip once, then the cycle stops it
}

// The segment walk visits only the nodes whose boxes the segment meets: a
// segment through the first square reaches its two triangles alone, one
// beyond both squares none; the triangles reached are those the full walk
// gives for the box.
TEST_F(HierStripTest, TheSegmentWalkPrunesBoxesTheSegmentMisses) {
  const int root = Tree();
  struct Case {
    double seg[6];
    int triangles;
  };
  const Case cases[] = {
      {{0.5, 0.5, -1, 0.5, 0.5, 1}, 2},    // through the first square
      {{10.5, 0.5, -1, 10.5, 0.5, 1}, 2},  // through the second
      {{0.5, 0.5, 1, 0.5, 0.5, 2}, 0},     // ends before reaching z = 0
      {{5, 0.5, -1, 5, 0.5, 1}, 0},        // between the two leaves' boxes
      {{-1, 0.5, 0, 12, 0.5, 0}, 4},       // along both
  };
  for (const Case& c : cases) {
    int n = 0;
    ASSERT_EQ(CdHierStripSegWalk(root, c.seg, CountPnt, &n), 0);
    EXPECT_EQ(n, c.triangles) << c.seg[0] << " " << c.seg[2];
  }
}

// Drawing: the box outside the view, output mode 5 and the edge phase
// outside render style 2 draw nothing; the shaded context culls back faces
// unless an open shell is drawn. Picking: the box outside picks nothing.
TEST_F(HierStripTest, DrawAndPickPassesFollowTheDisplay) {
  const int root = Tree();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  struct Case {
    int box, output, phase, style, context, open;
    int drawn;
    const char* cull;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0, 2, nullptr},
      {1, 0, 1, 0, 0, 0, 0, nullptr},
      {0, 5, 1, 0, 0, 0, 0, nullptr},
      {0, 0, 2, 0, 0, 0, 0, nullptr},
      {0, 0, 2, 2, 0, 0, 2, nullptr},
      {0, 0, 1, 0, 1, 0, 2, "diDrawSetupCullBack"},
      {0, 0, 1, 0, 1, 1, 2, "diDrawSetupCullNone"},
  };
  for (const Case& c : cases) {
    GlRecClear();
    DiTestAnswers()->boxCheck = c.box;
    pv->outputMode = c.output;
    pv->drawPhase = c.phase;
    pv->renderStyle = c.style;
    pv->drawContext = c.context;
    JgCdActOpenShellFlag = c.open;
    ASSERT_EQ(Send(root, kOmMethodDispFaces, nullptr, nullptr), 0);
    EXPECT_EQ(GlRecCountOf("diDrawFacets"), c.drawn) << &c - cases;
    if (c.cull) {
      EXPECT_EQ(GlRecCountOf(c.cull), 3) << &c - cases;  // at every node
    }
  }
  pv->drawContext = 0;
  pv->drawPhase = 1;
  JsPickRec rec{};
  rec.ftrDepth = -1;
  pv->pickMode = 8;
  GlRecClear();
  DiTestAnswers()->boxCheck = 1;
  EXPECT_EQ(Send(root, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 0);
  DiTestAnswers()->boxCheck = 0;
  EXPECT_EQ(Send(root, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 2);
  pv->pickMode = 0;
}

// The transform: each child takes it and every box is merged anew from the
// children's new boxes and the strip objects' limits (the box of their
// per-vertex record's points); the box answers of messages 62 and 73.
TEST_F(HierStripTest, TheTransformRebuildsTheBoxesFromTheChildren) {
  const int root = Tree();
  const int left = Node(root).left;
  static_cast<JsCdHierStripNode*>(Head(left)->record)->box[1] = 3.0;
  double box[6];
  ASSERT_EQ(Send(left, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(box[1], 3.0);
  double merged[6] = {100, -100, 100, -100, 100, -100};
  ASSERT_EQ(Send(root, kOmMethodBox, merged, nullptr), 0);
  EXPECT_EQ(merged[0], 0.0);
  EXPECT_EQ(merged[1], 11.0);
  JsMat3 m = JgIdentMat3;
  ASSERT_EQ(Send(root, kOmMethodXform, &m, nullptr), 0);
  EXPECT_EQ(Node(left).box[1], 11.0);
  EXPECT_EQ(Node(left).box[3], 1.0);
  EXPECT_EQ(Node(root).box[1], 11.0);
  EXPECT_EQ(Node(root).box[0], 0.0);
}

// A level made with its tree: its STL facets are the tree's triangles, the
// line test meets the triangle it crosses.
TEST_F(HierStripTest, ALevelWithItsTreeGivesFacetsAndLineHits) {
  JsCdHierStripIn left = In(0, 1, 1, {4, 0, 1, 2, 3});
  JsCdHierStripIn right = In(10, 11, 0, {4, 5, 6, 6, 5, 7});
  JsCdHierStripIn root = In(0, 11, 1, {});
  root.left = &left;
  root.right = &right;
  JsObjHandle lod{-1, nullptr, 0};
  ASSERT_EQ(CdLodCreateStrip(0.25, &root, mesh, &lod), 0);
  EXPECT_EQ(CdLodInqTol(lod.idx), 0.25);
  JsStlFacetSet set{0, 0, nullptr};
  ASSERT_EQ(CdLod2STL(&lod, &set), 0);
  ASSERT_EQ(set.count, 4);
  EXPECT_EQ(set.facets[2].v[0][0], 10.0);
  EXPECT_EQ(set.facets[0].n[2], 1.0);
  ASSERT_EQ(CdLod2STL(&lod, &set), 0);  // appended
  EXPECT_EQ(set.count, 8);
  JkMemFree(&set.facets);
  // The levels' group: this level alone.
  JsObjHandle owner{-1, nullptr, 0};
  const int w[1] = {7};
  ASSERT_EQ(OmDocIntegerCreate(doc, Bin(), 0, 1, w, &owner), 0);
  int group = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &owner, &lod, &group), 0);
  double hit[3] = {0, 0, 0};
  const double through[6] = {10.25, 0.5, -1, 10.25, 0.5, 1};
  EXPECT_EQ(CdLodLineTest(group, 0.3, through, hit), kCdLodLineHit);
  EXPECT_NEAR(hit[0], 10.25, 1e-12);
  EXPECT_NEAR(hit[2], 0.0, 1e-12);
  const double beside[6] = {5, 0.5, -1, 5, 0.5, 1};
  EXPECT_EQ(CdLodLineTest(group, 0.3, beside, hit), 0);
  // Another class is refused; the set stays.
  JsObjHandle other{mesh, nullptr, 0};
  JsStlFacetSet keep{0, 0, nullptr};
  EXPECT_EQ(CdLod2STL(&other, &keep), 1);
  EXPECT_EQ(keep.count, 0);
  // A tree that cannot be made leaves no level.
  JsCdHierStripIn bad = In(0, 1, 1, {1, 0});
  JsObjHandle none{-1, nullptr, 0};
  EXPECT_EQ(CdLodCreateStrip(0.1, &bad, mesh, &none), 1);
  EXPECT_EQ(none.idx, -1);
  EXPECT_EQ(CountOfClass(kCdLodClass), 1);
}

// The hole makers beside the trees: without a target to take it the hole is
// deleted again; without an active bin nothing is made.
TEST_F(HierStripTest, HoleMakersLeaveNoHoleOnFailure) {
  CdHoleClassSetup();
  JsObjHandle made{-1, nullptr, 0};
  ASSERT_EQ(CdHoleCreate(1, -1, -1, -1, &made), 0);  // a hole can be made here; only the target is missing
  ASSERT_EQ(OmDocObjDelIdx(doc, Bin(), made.idx), 0);
  ASSERT_EQ(CountOfClass(kCdClsHole), 0);
  JsObjHandle hole{-5, nullptr, 0};
  const int st = CdHierStripHoleAdd(&hole);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(hole.idx, -5);
  EXPECT_EQ(CountOfClass(kCdClsHole), 0);
  JsObjBin* bin = doc->activeBin;
  doc->activeBin = nullptr;
  EXPECT_EQ(CdHierStripHoleAddKind(3, &hole), 1);
  doc->activeBin = bin;
  EXPECT_EQ(CountOfClass(kCdClsHole), 0);
}

namespace {

std::string DumpOf(JsObjDoc* doc, int idx) {
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  if (!f) return {};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDump);
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  m.depth = 250;
  EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
  std::rewind(f);
  char buf[2048] = {};
  const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  return std::string(buf, n);
}

}  // namespace

// The dumps: the tree's counts line (strips, triangles, triangles a strip)
// and the level's uid, tolerance and strip group.
TEST_F(HierStripTest, DumpsShowTheCountsAndTheLevel) {
  JsCdHierStripIn root = In(0, 1, 1, {4, 0, 1, 2, 3});
  JsObjHandle lod{-1, nullptr, 0};
  ASSERT_EQ(CdLodCreateStrip(0.5, &root, mesh, &lod), 0);
  int count = 0;
  int* trees = nullptr;
  ASSERT_EQ(CdLodInqHierStrip(lod.idx, &count, &trees), 0);
  ASSERT_EQ(count, 1);
  const int tree = trees[0];
  JkMemFree(&trees);
  const std::string t = DumpOf(doc, tree);
  EXPECT_NE(t.find(": 1 2 2"), std::string::npos) << t;
  const std::string l = DumpOf(doc, lod.idx);
  const auto* r = static_cast<const JsCdLod*>(Head(lod.idx)->record);
  const std::string uid = std::to_string(r->uid[0]) + " " + std::to_string(r->uid[1]) + " " + std::to_string(r->uid[2]);
  EXPECT_NE(l.find(uid), std::string::npos) << l;
  EXPECT_NE(l.find(uid + "\n"), std::string::npos) << l;
  EXPECT_NE(l.find("0.5"), std::string::npos) << l;
  EXPECT_NE(l.find(" = " + std::to_string(r->strips) + "\n"), std::string::npos) << l;
}

// The mesh buffer takes each node's strip words, node by node; without the
// buffer the fill fails. The integrity check clears a child index that
// names no object.
TEST_F(HierStripTest, TheMeshBufferFillAndTheIntegrityCheck) {
  const int root = Tree();
  const int file = Bin()->id;
  EXPECT_EQ(CdHierStripVboFill(file, 7, root), 1);
  ASSERT_EQ(diVBOSTL_Create(file, 7), 0);
  GlRecClear();
  ASSERT_EQ(CdHierStripVboFill(file, 7, root), 0);
  ASSERT_EQ(GlRecCountOf("diVBOSTL_AddElements"), 4);  // the buffer add and the elements, twice
  GlRecEntry e{};
  GlRecGet(GlRecFindLast("diVBOSTL_AddElements"), &e);
  EXPECT_EQ(e.ints[0], Node(Node(root).right).strips);
  EXPECT_EQ(e.ints[1], 6);
  EXPECT_EQ(CdHierStripVboFill(file, 7, mesh), 1);
  const int left = Node(root).left;
  static_cast<JsCdHierStripNode*>(Head(left)->record)->right = 9999;
  ASSERT_EQ(Send(left, kOmMethodIdxCheck, nullptr, nullptr), 0);
  EXPECT_EQ(Node(left).right, -1);
  EXPECT_GE(Node(left).strips, 1);
}
