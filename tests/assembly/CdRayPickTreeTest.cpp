// Building the ray-pick trees of a part target: its faces found by the
// search afterwards, the number of the sought path, the refusals, the own
// part, a component moved or re-added, and what each failure leaves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "RayPickFixture.h"
#include "common/DbVarBlock.h"
#include "core/JkList.h"
#include "base/ApBase.h"
#include "display/CdPickData.h"
#include "display/CdPickEcho.h"
#include "part/CdEref.h"
#include "pick/CdEchoState.h"
#include "display/DisplayHooks.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "part/CdPartMsg.h"

namespace {

using RayPickTree = RayPickPart;

std::vector<int> Indices(const std::vector<JsRayPickHit>& hits) {
  std::vector<int> out;
  for (const JsRayPickHit& h : hits) out.push_back(h.index);
  return out;
}

TEST_F(RayPickTree, InitListsThePartAndItsFacesAreHit) {
  const std::vector<int> faces = Cube();
  const JsPickPath path = PartPath();
  int pathNo = 7;
  ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
  EXPECT_EQ(pathNo, 0);
  ASSERT_NE(data.paths, nullptr);
  ASSERT_EQ(data.paths->count, 1);
  JsPickPath listed{};
  ASSERT_EQ(JkListGet(data.paths, 0, &listed), 0);
  EXPECT_EQ(std::vector<int>(listed.ent, listed.ent + listed.count), (std::vector<int>{kCdPathAbsolute, part}));
  ASSERT_NE(data.faceTree, nullptr);
  ASSERT_NE(data.edgeTree, nullptr);
  EXPECT_EQ(data.faceTree->key, 6);
  for (JsHierBndVol* n : Leaves(data.faceTree)) {
    const auto* leaf = static_cast<const JsRayPickLeaf*>(n->data);
    EXPECT_EQ(leaf->pathNo, 0);
    EXPECT_EQ(leaf->kind, kCdRayPickLeafKind);
  }
  const std::vector<JsRayPickHit> hits = PickUp(0.25);
  EXPECT_EQ(Indices(hits), (std::vector<int>{faces[0], faces[1]}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_DOUBLE_EQ(hits[0].dist, 2.0);
  EXPECT_EQ(std::vector<int>(hits[0].path.ent, hits[0].path.ent + hits[0].path.count),
            (std::vector<int>{kCdPathAbsolute, part, faces[0]}));
  // A second build starts again: the old leaves and paths are freed.
  ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
  EXPECT_EQ(data.paths->count, 1);
  EXPECT_EQ(data.faceTree->key, 6);
}

TEST_F(RayPickTree, TheSoughtPathsNumberOrMinusOne) {
  Cube();
  const JsPickPath path = PartPath();
  JsPickPath other = path;
  other.ent[1] = part + 1000;
  JsPickPath relative{};
  relative.count = 1;
  relative.ent[0] = kCdPathTarget;
  struct Case {
    const JsPickPath* sought;
    int pathNo;
  };
  // The relative path [-1] names the target's own path.
  const Case cases[] = {{&path, 0}, {&other, -1}, {&relative, 0}};
  for (const Case& c : cases) {
    int pathNo = 9;
    ASSERT_EQ(CdRayPickInit(&path, c.sought, &data, &pathNo), 0);
    EXPECT_EQ(pathNo, c.pathNo) << c.sought->ent[0];
  }
  int pathNo = 9;
  ASSERT_EQ(CdRayPickInit(&path, nullptr, &data, &pathNo), 0);
  EXPECT_EQ(pathNo, 0);  // no sought path: the first listed
}

TEST_F(RayPickTree, RefusalsMakeNothing) {
  Cube();
  const JsPickPath path = PartPath();
  JsPickPath shortPath{};
  shortPath.count = 1;
  shortPath.ent[0] = kCdPathAbsolute;
  JsPickPath longPath = path;
  longPath.count = kJsPickPathMax + 1;
  int pathNo = 5;
  JkErrTestClear();
  EXPECT_EQ(CdRayPickInit(nullptr, &path, &data, &pathNo), 1);
  EXPECT_EQ(CdRayPickInit(&path, &path, nullptr, &pathNo), 1);
  EXPECT_EQ(CdRayPickInit(&path, &path, &data, nullptr), 1);
  EXPECT_EQ(CdRayPickInit(&shortPath, &path, &data, &pathNo), 1);
  EXPECT_EQ(pathNo, -1);
  EXPECT_EQ(CdRayPickInit(&longPath, &path, &data, &pathNo), 1);
  EXPECT_EQ(data.paths, nullptr);
  // Drawing targets (sheets and drawings) are refused, by the build and by
  // an add; a move does nothing there.
  JsObjHandle p{part, nullptr, 0};
  for (uint16_t cls : {uint16_t{kCdClsSheet}, uint16_t{kCdClsDrawing}}) {
    targ.cls = cls;
    EXPECT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 1) << cls;
    EXPECT_EQ(data.paths, nullptr) << cls;
    EXPECT_EQ(data.faceTree, nullptr) << cls;
    EXPECT_EQ(CdRayPickAdd(&path, &p, &data, &pathNo), 1) << cls;
    EXPECT_EQ(data.paths, nullptr) << cls;
    EXPECT_EQ(CdRayPickXform(&path, &p, &JgIdentMat3, &data), 0) << cls;
  }
  targ.cls = kCdClsPart;
  // A path whose object is not in the bin cannot be entered.
  JsPickPath missing = path;
  missing.ent[1] = part + 1000;
  EXPECT_EQ(CdRayPickInit(&missing, &path, &data, &pathNo), 1);
  EXPECT_EQ(data.faceTree, nullptr);
}

TEST_F(RayPickTree, AddingTheComponentAgainListsASecondPath) {
  const std::vector<int> faces = Cube();
  JsObjHandle p{part, nullptr, 0};
  const JsPickPath path = PartPath();
  int pathNo = 5;
  // Into empty pick data: the list and the trees are made.
  ASSERT_EQ(CdRayPickAdd(&path, &p, &data, &pathNo), 0);
  EXPECT_EQ(pathNo, 0);
  ASSERT_NE(data.paths, nullptr);
  EXPECT_EQ(data.faceTree->key, 6);
  // The path down to the owner gives the same as the path ending in obj.
  JsPickPath owner = path;
  owner.count = 1;
  ASSERT_EQ(CdRayPickAdd(&owner, &p, &data, &pathNo), 0);
  EXPECT_EQ(pathNo, 1);
  EXPECT_EQ(data.paths->count, 2);
  EXPECT_EQ(data.faceTree->key, 12);
  EXPECT_EQ(PickUp(0.25, 8).size(), 4u);  // each face once for each path
  JkErrTestClear();
  EXPECT_EQ(CdRayPickAdd(nullptr, &p, &data, &pathNo), 1);
  EXPECT_EQ(CdRayPickAdd(&path, nullptr, &data, &pathNo), 1);
  (void)faces;
}

// The own part's faces against faces listed under another path.
TEST_F(RayPickTree, AllFaceKeepsTheTargetsOwnFaces) {
  const std::vector<int> own = Cube();
  const JsPickPath path = PartPath();
  int pathNo = -1;
  ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
  // A second cube listed under a component's path {-2, part, comp}.
  OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
  JsPickPath comp = path;
  comp.ent[comp.count++] = Plain(kCdClsComp, std::array<int32_t, 2>{});
  ASSERT_EQ(JkListIns(data.paths, 1, &comp), 0);
  const std::vector<int> other = Cube();
  JsRayPickAddCtx ctx{data.faceTree, data.edgeTree, 1, nullptr};
  for (int f : other) {
    JsObjHandle h{f, nullptr, 0};
    ASSERT_EQ(CdRayPickAddFace(&h, &ctx), 0);
  }
  EXPECT_EQ(PickUp(0.25, 8).size(), 4u);
  const double o[3] = {0.25, 0.5, -2.0}, d[3] = {0, 0, 1};
  std::vector<JsRayPickHit> hits(8);
  int found = -1;
  ASSERT_EQ(CdRayPickAllFace(o, d, data.faceTree, data.paths, 2, 8, hits.data(), &found), 0);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(hits[0].index, own[0]);
  EXPECT_EQ(hits[1].index, own[1]);
  // The restriction ends with the call.
  EXPECT_EQ(PickUp(0.25, 8).size(), 4u);
}

TEST(RayPickOwnPart, TheTargetsPathOnly) {
  JsTargObj t = TestTarg("", 12, kCdClsPart);
  JsTargObj* const saved = JgTargObj;
  JgTargObj = &t;
  auto path = [](std::vector<int> w) {
    JsPickPath p{};
    p.count = static_cast<int32_t>(w.size());
    std::copy(w.begin(), w.end(), p.ent);
    return p;
  };
  struct Case {
    JsPickPath p;
    int own;
  };
  const Case cases[] = {
      {path({kCdPathAbsolute, 12}), 1},     {path({kCdPathTarget}), 1},
      {path({kCdPathAbsolute, 12, 30}), 0},  // a component below it
      {path({kCdPathAbsolute, 13}), 0},     {path({}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CdRayPickOwnPart(&c.p), c.own) << c.p.count;
  EXPECT_EQ(CdRayPickOwnPart(nullptr), 0);
  JgTargObj = nullptr;
  EXPECT_EQ(CdRayPickOwnPart(&cases[0].p), 0);
  JgTargObj = saved;
}

// A move of the part's leaves: a translation carries the boxes; a turn a
// quarter round z (zero diagonal terms) deletes them and adds the part
// again under a new path; a component without leaves answers 1.
TEST_F(RayPickTree, XformMovesOrReaddsTheComponentsLeaves) {
  Cube();
  const JsPickPath path = PartPath();
  int pathNo = -1;
  ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
  // Each face's box as built.
  std::map<int, std::array<double, 6>> built;
  for (JsHierBndVol* n : Leaves(data.faceTree)) {
    std::array<double, 6> b{};
    std::copy(n->box, n->box + 6, b.begin());
    built[static_cast<const JsRayPickLeaf*>(n->data)->index] = b;
  }
  ASSERT_EQ(built.size(), 6u);
  JsObjHandle p{part, nullptr, 0};
  JsMat3 shift = JgIdentMat3;
  shift.ident = 0;
  shift.m[0][3] = 10.0;
  ASSERT_EQ(CdRayPickXform(&path, &p, &shift, &data), 0);
  for (JsHierBndVol* n : Leaves(data.faceTree)) {
    const auto* leaf = static_cast<const JsRayPickLeaf*>(n->data);
    std::array<double, 6> want = built[leaf->index];
    want[0] += 10.0;
    want[1] += 10.0;
    EXPECT_EQ(std::vector<double>(n->box, n->box + 6), std::vector<double>(want.begin(), want.end())) << leaf->index;
    EXPECT_EQ(std::vector<double>(leaf->box, leaf->box + 6), std::vector<double>(want.begin(), want.end()));
  }
  EXPECT_EQ(data.faceTree->box[0], 10.0);  // the interior boxes made again
  EXPECT_EQ(data.faceTree->box[1], 11.0);
  EXPECT_EQ(PickUp(0.25).size(), 0u);  // the boxes are elsewhere now
  JsMat3 turn{};
  turn.m[0][1] = -1.0;
  turn.m[1][0] = 1.0;
  turn.m[2][2] = 1.0;
  ASSERT_EQ(CdRayPickXform(&path, &p, &turn, &data), 0);
  EXPECT_EQ(data.paths->count, 2);
  EXPECT_EQ(Leaves(data.faceTree).size(), 6u);
  for (JsHierBndVol* n : Leaves(data.faceTree)) {
    const auto* leaf = static_cast<const JsRayPickLeaf*>(n->data);
    EXPECT_EQ(leaf->pathNo, 1);
    const std::array<double, 6>& want = built[leaf->index];  // boxed again from the faces
    EXPECT_EQ(std::vector<double>(n->box, n->box + 6), std::vector<double>(want.begin(), want.end())) << leaf->index;
  }
  EXPECT_EQ(data.faceTree->box[0], 0.0);
  EXPECT_EQ(data.faceTree->box[1], 1.0);
  EXPECT_EQ(PickUp(0.25).size(), 2u);
  JsObjHandle none{part + 1000, nullptr, 0};
  EXPECT_EQ(CdRayPickXform(&path, &none, &shift, &data), 1);
  JkErrTestClear();
  EXPECT_EQ(CdRayPickXform(&path, &p, nullptr, &data), 1);
}

// A turn by 30 degrees round z keeps the leaves and re-boxes them from
// their eight corners.
TEST_F(RayPickTree, XformTurnsABoxFromItsCorners) {
  const double a[3] = {1, 0, 0}, b[3] = {2, 0, 0}, c[3] = {1, 1, 0};
  PlaneFace(a, b, c);
  const JsPickPath path = PartPath();
  int pathNo = -1;
  ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
  const double s = 0.5, k = std::sqrt(3.0) / 2;
  JsMat3 turn{};
  turn.m[0][0] = k;
  turn.m[0][1] = -s;
  turn.m[1][0] = s;
  turn.m[1][1] = k;
  turn.m[2][2] = 1.0;
  JsObjHandle p{part, nullptr, 0};
  ASSERT_EQ(CdRayPickXform(&path, &p, &turn, &data), 0);
  const std::vector<JsHierBndVol*> leaves = Leaves(data.faceTree);
  ASSERT_EQ(leaves.size(), 1u);
  // Corners (1,0), (2,0), (1,1), (2,1) turned: x from k - s to 2k, y from
  // s to 2s + k.
  EXPECT_DOUBLE_EQ(leaves[0]->box[0], k - s);
  EXPECT_DOUBLE_EQ(leaves[0]->box[1], 2 * k);
  EXPECT_DOUBLE_EQ(leaves[0]->box[2], s);
  EXPECT_DOUBLE_EQ(leaves[0]->box[3], 2 * s + k);
  EXPECT_EQ(data.paths->count, 1);
}

// Every allocation of a build, of an add and of the re-add of a move
// failing in turn: the status is 1, what was made stays consistent (each
// leaf's path listed) and the release leaves nothing behind.
TEST_F(RayPickTree, AllocationFailureWalk) {
  Cube();
  const JsPickPath path = PartPath();
  JsObjHandle p{part, nullptr, 0};
  JsMat3 turn{};  // a quarter turn round z: the leaves are added again
  turn.m[0][1] = -1.0;
  turn.m[1][0] = 1.0;
  turn.m[2][2] = 1.0;
  const long live = JkMemTestLiveBlocks();
  for (int op = 0; op < 3; ++op) {
    bool done = false;
    for (long n = 1; n < 400 && !done; ++n) {
      int pathNo = 5;
      if (op == 2) {
        ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0);
      }
      JkMemTestFailAt(n);
      int st = 1;
      if (op == 0) st = CdRayPickInit(&path, &path, &data, &pathNo);
      if (op == 1) st = CdRayPickAdd(&path, &p, &data, &pathNo);
      if (op == 2) st = CdRayPickXform(&path, &p, &turn, &data);
      JkMemTestFailAt(0);
      if (st == 0) {
        EXPECT_EQ(pathNo, 0) << n;
        EXPECT_EQ(data.faceTree->key, op == 2 ? 12 : 6) << n;  // the root counts every add
        EXPECT_EQ(Leaves(data.faceTree).size(), 6u) << n;
        done = true;
      } else {
        EXPECT_EQ(st, 1) << n;
        const int listed = data.paths ? data.paths->count : 0;
        for (JsHierBndVol* leaf : Leaves(data.faceTree))
          EXPECT_LT(static_cast<const JsRayPickLeaf*>(leaf->data)->pathNo, listed) << n;
      }
      EXPECT_EQ(CdRayPickFree(&data.faceTree, &data.edgeTree, &data.paths), 0);
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << op << " " << n;
    }
    EXPECT_TRUE(done) << op;
  }
}

TEST_F(RayPickTree, TheWalksVisitPassesOtherClassesBy) {
  const std::vector<int> faces = Cube();
  data = JsDbPickData{};
  int pathNo = -1;
  JsRayPickAddRec rec{&data, nullptr, &pathNo, 0, 0};
  JsCdPartPickTrav walk{};
  walk.path = PartPath();
  walk.user = &rec;
  JsObjHandle face{faces[0], nullptr, 0};
  EXPECT_EQ(CdRayPickAddCb(&walk, &face), 0);
  EXPECT_EQ(data.paths, nullptr);
  JsObjHandle p{part, nullptr, 0};
  ASSERT_EQ(CdRayPickAddCb(&walk, &p), 0);
  EXPECT_EQ(pathNo, 0);
  EXPECT_EQ(data.faceTree->key, 6);
  JkErrTestClear();
  EXPECT_EQ(CdRayPickAddCb(nullptr, &p), 1);
  EXPECT_EQ(CdRayPickAddGeom(&walk, nullptr), 1);
  walk.user = nullptr;
  EXPECT_EQ(CdRayPickAddGeom(&walk, &p), 1);
}

// While an echo runs, the echo group's edge references are added under
// the path [-5, reference]: their shells' faces with that path's number.
TEST_F(RayPickTree, TheEchosEdgeReferencesAreAddedWhileItRuns) {
  Cube();
  CdErefClassSetup();
  static int group = 0;
  group = 0;
  Halvern::Tarvo::Ap::Base::instance()->setFunction<int*()>(91, [] { return &group; });
  int eref = -1;
  ASSERT_EQ(CdErefCreate(&JgIdentMat3, 1, &shell, &eref), 0);
  ASSERT_EQ(CdPickEchoAdd(eref), 0);
  ASSERT_EQ(CdPickEchoAdd(part), 0);  // not a reference: passed by
  const JsPickPath path = PartPath();
  for (int echo : {0, 1}) {
    JgEchoIsActive = echo;
    int pathNo = -1;
    ASSERT_EQ(CdRayPickInit(&path, &path, &data, &pathNo), 0) << echo;
    EXPECT_EQ(pathNo, 0);
    ASSERT_EQ(data.paths->count, 1 + echo) << echo;
    EXPECT_EQ(data.faceTree->key, 6 * (1 + echo)) << echo;
  }
  JsPickPath listed{};
  ASSERT_EQ(JkListGet(data.paths, 1, &listed), 0);
  EXPECT_EQ(std::vector<int>(listed.ent, listed.ent + listed.count), (std::vector<int>{kCdPathGlobal, eref}));
  int onEcho = 0;
  for (JsHierBndVol* n : Leaves(data.faceTree)) onEcho += static_cast<const JsRayPickLeaf*>(n->data)->pathNo == 1;
  EXPECT_EQ(onEcho, 6);
  JgEchoIsActive = 0;
  Halvern::Tarvo::Ap::Base::instance()->reset();
}

// The display's pick data made through the tree build it is given at
// start-up: the target's path gets its number and a cast up through the
// cube meets its near and far faces.
TEST_F(RayPickTree, ThePickDataAreBuiltByTheTreeBuild) {
  const std::vector<int> faces = Cube();
  namespace Ds = Halvern::Tarvo::Ds;
  Ds::Document* g = Ds::System::instance()->globalDocument();
  ASSERT_NE(g, nullptr);
  if (!g->variable(Ds::Variable::DbPriVars).isValid()) {
    ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}), 0);
  }
  doc->owner = g;  // the document's private block
  const JsCdPickDataCalls saved = JgCdPickDataCalls;
  JgCdPickDataCalls.rayPickInit = CdRayPickInit;
  YeDbPriVars& pri = YeDbPriVars::get(doc);
  pri.pick = JsDbPickData{};
  pri.pick.state = -1;
  pri.pickDepth[0] = 0;
  ASSERT_EQ(CdPickDataInit(), 0);
  EXPECT_EQ(pri.pick.state, 0);
  ASSERT_NE(pri.pick.faceTree, nullptr);
  EXPECT_EQ(pri.pick.faceTree->key, 6);
  const double o[3] = {0.75, 0.5, -1.0}, d[3] = {0, 0, 1};
  JsRayPickHit hits[3];
  int found = -1;
  ASSERT_EQ(CdRayPick(o, d, pri.pick.faceTree, pri.pick.edgeTree, pri.pick.paths, pri.pick.paths->count, 1e-9, 0, 3,
                      hits, &found),
            0);
  ASSERT_EQ(found, 2);
  EXPECT_EQ(hits[0].index, faces[0]);
  EXPECT_DOUBLE_EQ(hits[0].dist, 1.0);
  EXPECT_EQ(hits[1].index, faces[1]);
  EXPECT_DOUBLE_EQ(hits[1].dist, 2.0);
  EXPECT_EQ(CdPickDataFree(), 0);
  EXPECT_EQ(pri.pick.paths, nullptr);
  JgCdPickDataCalls = saved;
  doc->owner = nullptr;
}

}  // namespace
