// A block's point-index mesh: the pin object, the pin accessors of a pin
// of two triangles, the walks with their stops, a block without a pin, a
// broken stored pin, the replacement of the pin and the object-walk
// callback.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DbLogged.h"
#include "MeshBlockFixture.h"
#include "block/BlockHooks.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"

namespace {

// Counts its visits and answers stopAt at and after visit number stopAt.
struct Counter : PinVisitor {
  std::atomic<int> vtx{0}, edge{0}, face{0};
  int stopAfter = 0;  // 0: never stops
  std::vector<int> faces, edges;
  bool keep = true;  // record the indices (serial walks only)
  int Answer(int n) const { return stopAfter > 0 && n >= stopAfter ? 1 : 0; }
  int VisitVtx(int, const JsPoint*) override { return Answer(++vtx); }
  int VisitEdge(int e, const JsPoint*, const JsPoint*) override {
    if (keep) edges.push_back(e);
    return Answer(++edge);
  }
  int VisitFace(int f, const JsPoint*, const JsPoint*, const JsPoint*) override {
    if (keep) faces.push_back(f);
    return Answer(++face);
  }
};

// The line a call throws, -1 when it throws nothing, -2 for another
// exception.
template <class F>
int ThrownLine(F f, std::string* file = nullptr) {
  try {
    f();
  } catch (const JK::JkException& e) {
    if (file) *file = e.file();
    return e.line();
  } catch (...) {
    return -2;
  }
  return -1;
}

TEST_F(MeshBlockTest, PinObject) {
  JsObjHandle p{};
  ASSERT_EQ(CdPinCreate(TwoTriangles(), &p), 0);
  int n = 0, idx = 0;
  ASSERT_EQ(CdPinGetNumEdge(p.idx, &n), 0);
  EXPECT_EQ(n, 6);
  ASSERT_EQ(CdPinGetIdxEdge(p.idx, &idx), 0);
  EXPECT_EQ(Head(idx)->classId, kOmClassInteger);
  EXPECT_EQ(Head(idx)->size, 72);
  const auto* w = static_cast<const int32_t*>(Head(idx)->record);
  // Half-edge 1 (1 -> 2) and 3 (2 -> 1) are twins.
  EXPECT_EQ(std::vector<int>(w + 3, w + 6), (std::vector<int>{2, 3, 1}));
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), p.idx, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), 8);
  // An index that names no pin object: 1, outputs kept.
  n = 9;
  EXPECT_EQ(CdPinGetNumEdge(idx, &n), 1);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(CdPinGetIdxEdge(-1, &n), 1);
  EXPECT_EQ(CdPinCreate(TwoTriangles(), nullptr), 1);
}

// Two triangles sharing an edge: 5 edges, faces 0 and 3, 4 vertices; the
// largest indices; the faces' corners and edges.
TEST_F(MeshBlockTest, AccessorsOfTwoTriangles) {
  const int b = PinBlock();
  EXPECT_EQ(B(b)->subclass, kCdBlockSubPin);
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBlockNumFace(&h), 2);
  EXPECT_EQ(CdBlockGetPinIdx(&h), B(b)->idxPin);
  EXPECT_EQ(CdPinLargestVtxIdx(&h), 3);
  EXPECT_EQ(CdPinLargestEdgeIdx(&h), 5);
  EXPECT_EQ(CdPinLargestFaceIdx(&h), 5);
  std::vector<JsPoint> all = {{9, 9, 9}};
  CdPinAllVtxs(&h, all);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3].x, 1.0);
  EXPECT_EQ(all[3].y, 1.0);
  EXPECT_EQ(CdPinVtxCoords(&h, 2).y, 1.0);
  const auto e = CdPinEdgeVtxs(&h, 1);
  EXPECT_EQ(e.first.x, 1.0);
  EXPECT_EQ(e.second.y, 1.0);
  EXPECT_EQ(CdPinFaceVtxIdxs(&h, 3), std::make_tuple(2, 1, 3));
  const auto c = CdPinFaceVtxs(&h, 3);
  EXPECT_EQ(std::get<2>(c).x, 1.0);
  EXPECT_EQ(std::get<2>(c).y, 1.0);
  // Face 3: its previous half-edge 5, itself (the shared edge, named by the
  // smaller half-edge 1) and 4.
  EXPECT_EQ(CdPinFaceEdgeIdxs(&h, 3), std::make_tuple(5, 1, 4));
  EXPECT_EQ(CdPinFaceEdgeIdxs(&h, 0), std::make_tuple(2, 0, 1));
  // Indices outside the mesh throw.
  EXPECT_EQ(ThrownLine([&] { CdPinVtxCoords(&h, 4); }), JK::kYePinLineNode);
  EXPECT_EQ(ThrownLine([&] { CdPinEdgeVtxs(&h, 6); }), JK::kYePinLineEdge);
  EXPECT_EQ(ThrownLine([&] { CdPinFaceVtxs(&h, -1); }), JK::kYePinLineEdge);
}

TEST_F(MeshBlockTest, WalksOfTwoTriangles) {
  const int b = PinBlock();
  JsObjHandle h = H(b);
  Counter v;
  CdPinForEachEdge(&h, v, false);
  EXPECT_EQ(v.edge.load(), 5);
  EXPECT_EQ(v.edges, (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(v.obj, b);
  CdPinForEachFace(&h, v, false);
  EXPECT_EQ(v.faces, (std::vector<int>{0, 3}));
  CdPinForEachVtx(&h, v, false);
  EXPECT_EQ(v.vtx.load(), 4);
  // Visits that answer 1 at once: one call a serial walk.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    Counter s;
    s.stopAfter = 1;
    if (kind == 0) CdPinForEachVtx(&h, s, false);
    if (kind == 1) CdPinForEachEdge(&h, s, false);
    if (kind == 2) CdPinForEachFace(&h, s, false);
    EXPECT_EQ(s.vtx + s.edge + s.face, 1);
  }
  // In parallel every element is visited once.
  Counter p;
  p.keep = false;
  CdPinForEachVtx(&h, p, true);
  CdPinForEachEdge(&h, p, true);
  CdPinForEachFace(&h, p, true);
  EXPECT_EQ(p.vtx.load(), 4);
  EXPECT_EQ(p.edge.load(), 5);
  EXPECT_EQ(p.face.load(), 2);
}

// A stop in a parallel walk ends every thread's visits: a visitor that
// stops at once is called at most once a thread.
TEST_F(MeshBlockTest, ParallelStopEndsEveryThread) {
  JK::PIN pin;
  for (int i = 0; i < 5000; ++i) pin.Nodes().push_back({double(i), 0, 0});
  const int b = Block();
  JsObjHandle h = H(b);
  CdBlockReplacePin(&h, pin);
  Counter s;
  s.keep = false;
  s.stopAfter = 1;
  CdPinForEachVtx(&h, s, true);
  EXPECT_GE(s.vtx.load(), 1);
  EXPECT_LE(s.vtx.load(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

// Without a pin: no face count, the face accessors and the face walk
// throw; the vertex and edge walks walk the mesh of the strip member.
TEST_F(MeshBlockTest, BlockWithoutAPin) {
  const int st = Strip();
  const int b = BlockOf(kCdBlockSubTri, st);
  B(b)->idxVtx = -1;
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBlockNumFace(&h), -1);
  std::string file;
  EXPECT_EQ(ThrownLine([&] { CdPinLargestFaceIdx(&h); }, &file), kYeDbBlockLineLargestFacePin);
  EXPECT_EQ(file, kYeDbBlockSrc);
  EXPECT_EQ(ThrownLine([&] { CdPinLargestEdgeIdx(&h); }), kYeDbBlockLineLargestEdgePin);
  EXPECT_EQ(ThrownLine([&] { CdPinFaceEdgeIdxs(&h, 0); }), kYeDbBlockLineEdgeIdxsPin);
  EXPECT_EQ(ThrownLine([&] { CdPinFaceVtxIdxs(&h, 0); }), kYeDbBlockLineVtxIdxsPin);
  Counter v;
  EXPECT_EQ(ThrownLine([&] { CdPinForEachFace(&h, v, false); }, &file), kYePinLineNotPin);
  EXPECT_EQ(file, JK::kYePinSrc);
  CdPinForEachEdge(&h, v, false);
  EXPECT_EQ(v.edge.load(), 5);
  CdPinForEachVtx(&h, v, false);
  EXPECT_EQ(v.vtx.load(), 4);
  // Not a block at all.
  JsObjHandle s = H(st);
  EXPECT_EQ(ThrownLine([&] { CdPinLargestFaceIdx(&s); }), kYeDbBlockLineLargestFaceBlock);
  EXPECT_EQ(ThrownLine([&] { CdPinFaceEdgeIdxs(&s, 0); }), kYeDbBlockLineEdgeIdxsBlock);
  EXPECT_EQ(ThrownLine([&] { CdPinForEachEdge(&s, v, false); }), kYeDbPinLineEdgeLoad);
  EXPECT_EQ(ThrownLine([&] { CdPinForEachVtx(&s, v, false); }), kYeDbPinLineVtxLoad);
}

// Stored half-edges that do not form triangles, or name nodes past the
// vertex objects, are refused, never followed.
TEST_F(MeshBlockTest, BrokenStoredPin) {
  const struct {
    const char* what;
    int word;   // which word of the array
    int value;  // written there
  } cases[] = {
      {"next out of range", 0, 40},    {"next not closing", 0, 0},       {"twin out of range", 4, 99},
      {"twin not pairing back", 4, 0}, {"node past the vertices", 5, 4}, {"negative node", 2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int b = PinBlock();
    JsObjHandle h = H(b);
    int arr = -1;
    ASSERT_EQ(CdPinGetIdxEdge(B(b)->idxPin, &arr), 0);
    static_cast<int32_t*>(Head(arr)->record)[c.word] = c.value;
    EXPECT_EQ(ThrownLine([&] { CdPinLargestVtxIdx(&h); }), kYePinLineBroken);
    JsStlFacetSet set{};
    EXPECT_EQ(CdBlockToStl(&h, &set), 1);
    EXPECT_EQ(set.facets, nullptr);
    Counter v;
    EXPECT_EQ(ThrownLine([&] { CdPinForEachEdge(&h, v, false); }), kYeDbPinLineEdgeLoad);
    EXPECT_EQ(v.edge.load(), 0);
  }
}

// An empty pin removes the members and keeps the subclass; a new pin
// replaces the old mesh, which is deleted.
TEST_F(MeshBlockTest, ReplacePin) {
  const int b = PinBlock();
  const int oldPin = B(b)->idxPin, oldVtx = B(b)->idxVtx;
  const int s = Stream(kCop3PntSet, {1, 2, 3});
  AddTo(b, &JsCdBlock::members, s);
  JsObjHandle h = H(b);
  CdBlockReplacePin(&h, TwoTriangles());
  EXPECT_EQ(Head(oldPin), nullptr);
  EXPECT_EQ(Head(oldVtx), nullptr);
  EXPECT_EQ(Head(s), nullptr);
  EXPECT_EQ(B(b)->members, -1);
  EXPECT_EQ(CdBlockNumFace(&h), 2);
  B(b)->subclass = kCdBlockSubTri;
  CdBlockReplacePin(&h, JK::PIN{});
  EXPECT_EQ(B(b)->idxPin, -1);
  EXPECT_EQ(B(b)->idxVtx, -1);
  EXPECT_EQ(B(b)->subclass, kCdBlockSubTri);
  EXPECT_EQ(CountOfClass(kCdPinClass), 0);
  EXPECT_EQ(CountOfClass(kCdClsTriVtx2), 0);
  // Not a block: thrown before anything changes.
  JsObjHandle sh = H(Stream(kCop3PntSet, {1, 2, 3}));
  EXPECT_EQ(ThrownLine([&] { CdBlockReplacePin(&sh, TwoTriangles()); }), kYeDbBlockLineReplBlock);
  EXPECT_EQ(CountOfClass(kCdPinClass), 0);
}

// Each allocation failing in turn: the replacement throws, the block keeps
// its old pin and its fields name live objects only (the vertex field -1
// once the old vertex objects were deleted); nothing made for the new mesh
// is left behind.
TEST_F(MeshBlockTest, ReplacePinAllocationFailuresLeaveLiveFields) {
  const int b = PinBlock();
  const int oldPin = B(b)->idxPin, oldVtx = B(b)->idxVtx;
  JsObjHandle h = H(b);
  int n = 1;
  for (; n < 300; ++n) {
    JkMemTestFailAt(n);
    const int line = ThrownLine([&] { CdBlockReplacePin(&h, TwoTriangles()); });
    JkMemTestFailAt(0);
    if (line == -1) break;
    ASSERT_GT(line, 0) << n;
    const int pin = B(b)->idxPin, vtx = B(b)->idxVtx;
    EXPECT_EQ(pin, oldPin) << n;
    EXPECT_EQ(CountOfClass(kCdPinClass), 1) << n;
    // The old vertex objects go first: a failure after that leaves -1.
    if (vtx != -1) {
      EXPECT_EQ(vtx, oldVtx) << n;
    }
    EXPECT_EQ(CountOfClass(kCdClsTriVtx2), vtx == -1 ? 0 : 1) << n;
    EXPECT_EQ(CdBlockNumFace(&h), 2) << n;
  }
  EXPECT_LT(n, 300);
  EXPECT_NE(B(b)->idxPin, oldPin);
  EXPECT_EQ(CountOfClass(kCdPinClass), 1);
  EXPECT_EQ(CdBlockNumFace(&h), 2);
}

// The object-walk callback lists blocks with a pin that are no point
// clouds, and always lets the walk go on.
TEST_F(MeshBlockTest, HavePinCallback) {
  const int withPin = PinBlock();
  const int cloud = PinBlock();
  B(cloud)->subclass = kCdBlockSubPtCld;
  const int without = Block();
  JsOmList list{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&list);
  for (int idx : {withPin, cloud, without}) {
    JsObjHandle h = H(idx);
    EXPECT_EQ(CdBlockHavePin(&h, &m), 0);
  }
  JsObjHandle s = H(Strip());
  EXPECT_EQ(CdBlockHavePin(&s, &m), 0);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.array[0], withPin);
  JkMemFree(&list.array);
}

}  // namespace

namespace {

// A block without a pin whose member is a level of detail: the walks build
// the mesh from the level's strip tree (a root over one leaf holding the
// square as a strip of four); a tree that leads back to a node is refused,
// never walked twice.
TEST_F(MeshBlockTest, WalksOfALevelOfDetail) {
  const int v = Vtx({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
  const int tree = SquareTree(v);
  const int b = BlockOf(kCdBlockSubPin, Level(tree));
  AddTo(b, &JsCdBlock::idxVtx, v);
  JsObjHandle h = H(b);
  Counter c;
  CdPinForEachEdge(&h, c, false);
  EXPECT_EQ(c.edge.load(), 5);
  CdPinForEachVtx(&h, c, false);
  EXPECT_EQ(c.vtx.load(), 4);
  // The leaf's left child made the root.
  const int leafIdx = static_cast<const JsCdHierStripNode*>(Head(tree)->record)->left;
  static_cast<JsCdHierStripNode*>(Head(leafIdx)->record)->left = tree;
  Counter loop;
  EXPECT_EQ(ThrownLine([&] { CdPinForEachEdge(&h, loop, false); }), kYeDbPinLineEdgeLoad);
  EXPECT_EQ(loop.edge.load(), 0);
  EXPECT_EQ(ThrownLine([&] { CdPinForEachVtx(&h, loop, false); }), kYeDbPinLineVtxLoad);
  EXPECT_EQ(loop.vtx.load(), 0);
}

}  // namespace
