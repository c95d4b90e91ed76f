// The ray pick of faces over a unit cube of six plane faces: the near face
// first, then the far one, at exact distances; misses, the farthest-first
// order, the path selector, the hit record and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "RayPickFixture.h"
#include "access/CdPathAct.h"
#include "assembly/CdRayPickSearch.h"
#include "core/JkEsc.h"
#include "common/DbVarBlock.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "settings/YeDbVars.h"
#include "access/JsObjGenAt.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "pick/CdPickListGuard.h"
#include "pick/CdRayPick.h"

namespace {

class RayPickSearch : public RayPickFaces {
 protected:
  void SetUp() override {
    RayPickFaces::SetUp();
    // No target: the line and the paths are in the document's own space.
    savedTarg = JgTargObj;
    JgTargObj = nullptr;
    // Paths are entered as the library enters them; components (the path
    // objects here) take the update-path message.
    savedUpd = JgCdUpdPathMsg;
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
    ASSERT_EQ(JkHierBndVolMk(0, 0, &tree), 0);
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPickPath)), 4, 4, 0, &paths), 0);
  }
  void TearDown() override {
    EXPECT_EQ(CdRayPickFree(&tree, &edges, &paths), 0);
    JgTargObj = savedTarg;
    JgCdUpdPathMsg = savedUpd;
    RayPickFaces::TearDown();
  }
  // The unit cube's faces: z 0 (near), z 1 (far), x 0, x 1, y 0, y 1.
  void Cube(int pathNo = 0) {
    const double p000[3] = {0, 0, 0}, p100[3] = {1, 0, 0}, p010[3] = {0, 1, 0}, p001[3] = {0, 0, 1};
    const double p101[3] = {1, 0, 1}, p011[3] = {0, 1, 1}, p110[3] = {1, 1, 0};
    faces = {PlaneFace(p000, p100, p010), PlaneFace(p001, p101, p011), PlaneFace(p000, p010, p001),
             PlaneFace(p100, p110, p101), PlaneFace(p000, p100, p001), PlaneFace(p010, p110, p011)};
    Add(faces, pathNo);
  }
  void Add(const std::vector<int>& fs, int pathNo) {
    JsRayPickAddCtx ctx{tree, nullptr, pathNo, nullptr};
    for (int f : fs) {
      JsObjHandle h{f, nullptr, 0};
      ASSERT_EQ(CdRayPickAddFace(&h, &ctx), 0);
    }
  }
  void AddPath(std::vector<int> ent) {
    JsPickPath p{};
    p.count = static_cast<int32_t>(ent.size());
    std::copy(ent.begin(), ent.end(), p.ent);
    ASSERT_EQ(JkListIns(paths, paths->count, &p), 0);
  }
  int Pick(const double o[3], const double d[3], int selector, int farthest, int count) {
    hits.assign(static_cast<size_t>(count), JsRayPickHit{});
    found = -1;
    return CdRayPick(o, d, tree, nullptr, paths, selector, 1e-9, farthest, count, hits.data(), &found);
  }
  // A component record on a path (class 88, two words).
  int Comp() { return Plain(kCdClsComp, std::array<int32_t, 2>{}); }
  JsTargObj* savedTarg = nullptr;
  JsObjMsg savedUpd{};
  JsHierBndVol* tree = nullptr;
  JsHierBndVol* edges = nullptr;
  JsListObj* paths = nullptr;
  std::vector<int> faces;
  std::vector<JsRayPickHit> hits;
  int found = -1;
};

const double kOrigin[3] = {0.25, 0.5, -2.0};
const double kUp[3] = {0, 0, 1};

TEST(RayPickRecords, LeafCandidateAndHitLayouts) {
  EXPECT_EQ(sizeof(JsRayPickHit), 856u);
  JsRayPickHit h;
  std::memset(static_cast<void*>(&h), 0x5a, sizeof(h));
  ASSERT_EQ(CdRayPickHitClear(&h), 0);
  EXPECT_EQ(h.path.count, 0);
  EXPECT_EQ(h.index, -1);
  EXPECT_EQ(h.dist, 0.0);
  JkErrTestClear();
  EXPECT_EQ(CdRayPickHitClear(nullptr), 1);
}

TEST(RayPickRecords, CandidateOrder) {
  JsHierBndVol a{}, b{};
  a.size = 1.0;
  a.key = 7;
  b.size = 2.0;
  b.key = 3;
  struct Case {
    JsRayPickCand x, y;
    int cmp;
  };
  const Case cases[] = {
      {{&a, 5.0}, {&b, 4.0}, -1},                              // larger distance first
      {{&a, 4.0}, {&b, 5.0}, 1},  {{&a, 4.0}, {&b, 4.0}, -1},  // equal: smaller box first
      {{&b, 4.0}, {&a, 4.0}, 1},  {{&a, 4.0}, {&a, 4.0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CdRayPickHitCmp(&c.x, &c.y), c.cmp) << c.x.dist << " " << c.y.dist;
  b.size = 1.0;
  const JsRayPickCand x{&a, 4.0}, y{&b, 4.0};
  EXPECT_EQ(CdRayPickHitCmp(&x, &y), 1);  // equal sizes: the lower number first
}

TEST_F(RayPickSearch, NearFaceFirstThenTheFarOneAtExactDistances) {
  AddPath({kCdPathAbsolute});
  Cube();
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 0, 3), 0);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(hits[0].index, faces[0]);
  EXPECT_DOUBLE_EQ(hits[0].dist, 2.0);
  EXPECT_DOUBLE_EQ(hits[0].pnt[0], 0.25);
  EXPECT_DOUBLE_EQ(hits[0].pnt[1], 0.5);
  EXPECT_NEAR(hits[0].pnt[2], 0.0, 1e-12);
  EXPECT_NEAR(hits[0].uv[0], 0.25, 1e-9);
  EXPECT_NEAR(hits[0].uv[1], 0.5, 1e-9);
  ASSERT_EQ(hits[0].path.count, 2);  // the part's path, then the face
  EXPECT_EQ(hits[0].path.ent[0], kCdPathAbsolute);
  EXPECT_EQ(hits[0].path.ent[1], faces[0]);
  EXPECT_EQ(hits[1].index, faces[1]);
  EXPECT_DOUBLE_EQ(hits[1].dist, 3.0);
  EXPECT_EQ(hits[2].index, -1);  // the slot left empty
  // A direction of any length measures the same distances.
  const double longUp[3] = {0, 0, 4};
  ASSERT_EQ(Pick(kOrigin, longUp, 1, 0, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, faces[0]);
  EXPECT_DOUBLE_EQ(hits[0].dist, 2.0);
}

TEST_F(RayPickSearch, FarthestFirstIsDescending) {
  AddPath({kCdPathAbsolute});
  Cube();
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 1, 2), 0);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(hits[0].index, faces[1]);
  EXPECT_DOUBLE_EQ(hits[0].dist, 3.0);
  EXPECT_EQ(hits[1].index, faces[0]);
  EXPECT_DOUBLE_EQ(hits[1].dist, 2.0);
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 1, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, faces[1]);
}

// A steep face whose box the line enters before a flat face's, but which
// it crosses beyond it: farthest first still finds the steep one, since the
// search stops on box exits, not entries.
TEST_F(RayPickSearch, FarthestFirstStopsOnBoxExits) {
  AddPath({kCdPathAbsolute});
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 10}, c[3] = {0, 1, 0};    // z = 10 x
  const double f0[3] = {0, 0, 2}, f1[3] = {1, 0, 2}, f2[3] = {0, 1, 2};  // z = 2
  const int steep = PlaneFace(a, b, c), flat = PlaneFace(f0, f1, f2);
  Add({steep, flat}, 0);
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 1, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, steep);
  EXPECT_DOUBLE_EQ(hits[0].dist, 4.5);  // z 2.5 from z -2
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 0, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, flat);
  EXPECT_DOUBLE_EQ(hits[0].dist, 4.0);
}

TEST_F(RayPickSearch, ALineThatMissesHitsNothing) {
  AddPath({kCdPathAbsolute});
  Cube();
  struct Case {
    double o[3], d[3];
  };
  const Case cases[] = {
      {{2.0, 0.5, -2.0}, {0, 0, 1}},  // beside the cube
      {{0.5, 0.5, -2.0}, {0, 1, 0}},  // parallel below it
      {{0.5, 0.5, 3.0}, {0, 0, 1}},   // pointing away from it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.o, c.d, 1, 0, 2), 0) << c.o[0] << c.d[1];
    EXPECT_EQ(found, 0);
    EXPECT_EQ(hits[0].index, -1);
  }
  // An empty tree and no tree at all: no hits, 0.
  JsHierBndVol* none = nullptr;
  JsRayPickHit h{};
  EXPECT_EQ(CdRayPick(kOrigin, kUp, none, nullptr, paths, 1, 1e-9, 0, 1, &h, &found), 0);
  EXPECT_EQ(found, 0);
}

// Three cubes in one place, reached by paths 0 {a}, 1 {a, b} (below path
// 0) and 2 {c}.
TEST_F(RayPickSearch, TheSelectorKeepsAndDropsPaths) {
  const int a = Comp(), b = Comp(), c = Comp();
  AddPath({kCdPathAbsolute, a});
  AddPath({kCdPathAbsolute, a, b});
  AddPath({kCdPathAbsolute, c});
  Cube(0);
  const int first = faces[0];
  Cube(1);
  const int second = faces[0];
  Cube(2);
  const int third = faces[0];
  struct Case {
    int selector;
    std::vector<int> nearFaces;  // the near faces hit, by face number
  };
  const Case cases[] = {
      {0, {first}},
      {1, {second}},
      {2, {third}},  // only that path
      {-1, {second, third}},
      {-2, {first, third}},
      {-3, {first, second}},        // all but that one
      {3, {first, second, third}},  // n: every path
      {4, {first, second}},
      {5, {second}},
      {6, {third}},  // below or equal to path s - n - 1
      {-4, {third}},
      {-5, {first, third}},
      {-6, {first, second}},  // all but those
  };
  for (const Case& k : cases) {
    ASSERT_EQ(Pick(kOrigin, kUp, k.selector, 0, 6), 0) << k.selector;
    ASSERT_EQ(found, static_cast<int>(2 * k.nearFaces.size())) << k.selector;
    std::vector<int> got;
    for (int i = 0; i < found; ++i)
      if (hits[static_cast<size_t>(i)].dist == 2.0) got.push_back(hits[static_cast<size_t>(i)].index);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, k.nearFaces) << k.selector;
  }
}

// A path that cannot be entered, or that holds a hidden object (display
// mode -1 or -3), hits nothing; the active level comes back after the
// search.
TEST_F(RayPickSearch, HiddenOrRefusedPathsAreNotHit) {
  const int comp = Comp();
  AddPath({kCdPathTarget});  // no target: refused
  AddPath({kCdPathAbsolute, comp});
  Cube(0);
  const int refused = faces[0];
  Cube(1);
  const int shown = faces[0];
  JkErrTestClear();
  ASSERT_EQ(Pick(kOrigin, kUp, 0, 0, 2), 0);
  EXPECT_EQ(found, 0);
  struct Case {
    int mode;  // the component's display mode byte, -1 none given
    int hits;
  };
  static int gMode = -1;
  OmMethodSet(kCdClsComp, kOmMethodGenAt, [](JsObjHandle*, JsObjMsg* m) {
    auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
    if (gMode < 0 || !at) return 1;
    at->wire.last = static_cast<uint8_t>(gMode);
    at->validWire = 1;
    return 0;
  });
  for (const Case c : {Case{-1, 2}, Case{0, 2}, Case{255, 0}, Case{253, 0}, Case{254, 2}}) {
    gMode = c.mode;
    JsPathEnv before{};
    ASSERT_EQ(CdPathEnvGet(&before), 0);
    ASSERT_EQ(Pick(kOrigin, kUp, 2, 0, 4), 0) << c.mode;  // n: every path
    EXPECT_EQ(found, c.hits) << c.mode;
    if (found > 0) {
      EXPECT_EQ(hits[0].index, shown) << c.mode;
    }
    for (int i = 0; i < found; ++i) EXPECT_NE(hits[static_cast<size_t>(i)].index, refused) << c.mode;
    JsPathEnv after{};
    ASSERT_EQ(CdPathEnvGet(&after), 0);
    EXPECT_EQ(after.level, before.level);
  }
  OmMethodSet(kCdClsComp, kOmMethodGenAt, static_cast<JfOmMethodFn>(nullptr));
}

// A face reached through a component placed 10 along x: its leaf's box is
// in assembly space, and so is the line it is met by; the hit comes back
// there.
TEST_F(RayPickSearch, AComponentsFaceIsMetWhereItsPathPlacesIt) {
  OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) {
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][3] = 10.0;
    return diMatPush(&m);
  });
  AddPath({kCdPathAbsolute, Comp()});
  const double p000[3] = {0, 0, 0}, p100[3] = {1, 0, 0}, p010[3] = {0, 1, 0};
  const int f = PlaneFace(p000, p100, p010);
  JsMat3 placed = JgIdentMat3;
  placed.ident = 0;
  placed.m[0][3] = 10.0;
  JsRayPickAddCtx ctx{tree, nullptr, 0, &placed};
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(CdRayPickAddFace(&h, &ctx), 0);
  const double o[3] = {10.25, 0.5, -2.0};
  ASSERT_EQ(Pick(o, kUp, 1, 0, 1), 0);
  ASSERT_EQ(found, 1);
  EXPECT_EQ(hits[0].index, f);
  EXPECT_DOUBLE_EQ(hits[0].pnt[0], 10.25);
  EXPECT_DOUBLE_EQ(hits[0].dist, 2.0);
  EXPECT_NEAR(hits[0].uv[0], 0.25, 1e-9);
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 0, 1), 0);  // where the face lies unplaced
  EXPECT_EQ(found, 0);
  OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
}

// A dynamic section that cuts away x below 0.5: the cube is hit only
// where it is not clipped, unless the section leaves the cube out.
TEST_F(RayPickSearch, ASectionedFaceIsHitOnlyWhereUnclipped) {
  namespace Ds = Halvern::Tarvo::Ds;
  Ds::Document* g = Ds::System::instance()->globalDocument();
  ASSERT_NE(g, nullptr);
  if (!g->variable(Ds::Variable::DbPubVars).isValid()) {
    ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPubVars, YeDbPubVars{}), 0);
  }
  YeDynSectVars& sect = YeDbPubVars::get(nullptr).dynSect;
  const int savedMode = sect.mode;
  AddPath({kCdPathAbsolute});
  Cube();
  const double n[3] = {-1, 0, 0};
  ASSERT_EQ(DynSection::setPlane(0, n, 0.5, 1), 0);
  struct Case {
    int enabled, mode;
    double x;
    int hits;
  };
  const Case cases[] = {
      {1, 0, 0.25, 0},  // clipped: neither face
      {1, 0, 0.75, 2},  // the part the section keeps
      {0, 0, 0.25, 2},  // no section
      {1, 1, 0.25, 2},  // only listed components take part: none listed
  };
  for (const Case& c : cases) {
    DynSection::setEnabled(c.enabled);
    sect.mode = c.mode;
    for (int farthest : {0, 1}) {
      const double o[3] = {c.x, 0.5, -2.0};
      ASSERT_EQ(Pick(o, kUp, 1, farthest, 2), 0) << c.x << " " << c.mode;
      EXPECT_EQ(found, c.hits) << c.enabled << " " << c.mode << " " << c.x << " " << farthest;
      if (found == 2) {
        EXPECT_DOUBLE_EQ(hits[0].dist, farthest ? 3.0 : 2.0);
      }
    }
  }
  DynSection::setEnabled(0);
  ASSERT_EQ(DynSection::setPlane(0, n, 0.5, 0), 0);
  sect.mode = savedMode;
}

TEST_F(RayPickSearch, ManyHitsAndTheBestListBeyondNine) {
  AddPath({kCdPathAbsolute});
  for (int i = 0; i < 3; ++i) Cube();
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 0, 12), 0);
  ASSERT_EQ(found, 6);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(hits[static_cast<size_t>(i)].dist, i < 3 ? 2.0 : 3.0) << i;
  EXPECT_EQ(hits[6].index, -1);
}

TEST_F(RayPickSearch, FailuresWriteNoHits) {
  AddPath({kCdPathAbsolute});
  Cube();
  JkErrTestClear();
  JsRayPickHit h{};
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(CdRayPick(nullptr, kUp, tree, nullptr, paths, 1, 1e-9, 0, 1, &h, &found), 1);
  EXPECT_EQ(CdRayPick(kOrigin, kUp, tree, nullptr, paths, 1, 1e-9, 0, 0, &h, &found), 1);
  EXPECT_EQ(CdRayPick(kOrigin, zero, tree, nullptr, paths, 1, 1e-9, 0, 1, &h, &found), 1);
  EXPECT_EQ(found, 0);
  // A face whose surface cannot be had ends the search with its status.
  F(faces[0])->idx_first_loop = -1;
  EXPECT_EQ(Pick(kOrigin, kUp, 1, 0, 2), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(hits[0].index, -1);
  F(faces[0])->idx_first_loop = SquareLoop(faces[0]);
  // The user's escape: -1 and no hits.
  JkEscStart(1);
  JgEscapeFlag = 1;
  EXPECT_EQ(Pick(kOrigin, kUp, 1, 0, 2), -1);
  EXPECT_EQ(found, 0);
  JkEscEnd();
  JgEscapeFlag = 0;
  ASSERT_EQ(Pick(kOrigin, kUp, 1, 0, 2), 0);
  EXPECT_EQ(found, 2);
}

TEST_F(RayPickSearch, AddingAFaceOnlyIntoTheFaceTree) {
  Cube();
  EXPECT_EQ(tree->key, 6);
  const int other = Line(0, 0, 1, 1);
  JsRayPickAddCtx ctx{tree, nullptr, 0, nullptr};
  JsObjHandle h{other, nullptr, 0};
  EXPECT_EQ(CdRayPickAddFace(&h, &ctx), 0);
  JsRayPickAddCtx noTree{nullptr, nullptr, 0, nullptr};
  JsObjHandle f{faces[0], nullptr, 0};
  EXPECT_EQ(CdRayPickAddFace(&f, &noTree), 0);
  EXPECT_EQ(tree->key, 6);
  JkErrTestClear();
  EXPECT_EQ(CdRayPickAddFace(nullptr, &ctx), 1);
  EXPECT_EQ(CdRayPickAddFace(&f, nullptr), 1);
  // The instance matrix moves the leaf's box.
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = 10.0;
  JsRayPickAddCtx moved{tree, nullptr, 3, &m};
  ASSERT_EQ(CdRayPickAddFace(&f, &moved), 0);
  const JsRayPickLeaf* last = nullptr;
  for (JsHierBndVol* n = tree; n; n = n->child ? n->child : JkHierBndVolNxt(n))
    if (!n->child && n->data && static_cast<const JsRayPickLeaf*>(n->data)->pathNo == 3)
      last = static_cast<const JsRayPickLeaf*>(n->data);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->index, faces[0]);
  EXPECT_EQ(last->kind, 3);
  EXPECT_DOUBLE_EQ(last->box[0], 10.0);
  EXPECT_DOUBLE_EQ(last->box[1], 11.0);
}

// Every allocation of adding a face and of the search failing in turn: the
// tree keeps its leaves, the search writes no hits, nothing leaks.
TEST_F(RayPickSearch, AllocationFailureWalk) {
  AddPath({kCdPathAbsolute});
  Cube();
  const long live = JkMemTestLiveBlocks();
  JsObjHandle f{faces[0], nullptr, 0};
  JsRayPickAddCtx ctx{tree, nullptr, 0, nullptr};
  for (long n = 1; n < 50; ++n) {
    const int64_t before = tree->key;
    JkMemTestFailAt(n);
    const int st = CdRayPickAddFace(&f, &ctx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(tree->key, before) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  bool done = false;
  for (long n = 1; n < 200 && !done; ++n) {
    JkMemTestFailAt(n);
    const int st = Pick(kOrigin, kUp, 1, 0, 12);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(found, 3) << n;
      done = true;
    } else {
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(found, 0) << n;
      EXPECT_EQ(hits[0].index, -1) << n;
    }
  }
  EXPECT_TRUE(done);
}

TEST(RayPickListGuard, ReleaseKeepsOrDeletes) {
  static int cleaned = 0;
  cleaned = 0;
  auto clean = [](void*) { ++cleaned; };
  for (int keep : {0, 1}) {
    JsPickListGuard g{nullptr, clean, keep};
    ASSERT_EQ(JkListMk(2, 16, 4, 4, 0, &g.list), 0);
    const char e[16] = {};
    ASSERT_EQ(JkListIns(g.list, 0, e), 0);
    ASSERT_EQ(JkListIns(g.list, 1, e), 0);
    EXPECT_EQ(CdPickListFree(&g), 0);
    EXPECT_EQ(g.list != nullptr, keep == 1);
    if (g.list) {
      EXPECT_EQ(g.list->count, 0);
      JkListDel(&g.list);
    }
  }
  EXPECT_EQ(cleaned, 4);
  JsPickListGuard g2{nullptr, nullptr, 0};
  ASSERT_EQ(JkListMk(2, 24, 4, 4, 0, &g2.list), 0);
  JkErrTestClear();
  EXPECT_EQ(CdPickListFree(&g2), 1);  // another element size: left
  ASSERT_NE(g2.list, nullptr);
  EXPECT_EQ(CdPickListFree2(&g2), 0);
  EXPECT_EQ(g2.list, nullptr);
  EXPECT_EQ(CdPickListFree(nullptr), 1);
  EXPECT_EQ(CdPickListFree2(&g2), 0);  // an empty guard
}

}  // namespace
