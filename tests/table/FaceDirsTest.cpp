// Face directions in shells: the seed face's direction from the ray's
// crossings, the walk that carries it across manifold edges, its conflicts,
// the edges that carry nothing, and the refusals of both walks.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/FaceDirs.h"
#include "table/TtEntLists.h"
#include "TtBuild.h"

namespace {

using namespace tttest;

class FaceDirsTest : public TableTest {};

// The returned pointer leads into the table itself, so a test that writes through it changes the
// record the walks later read. A failed lookup is recorded but does not stop the test.
JsFace* FaceAt(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

// The edges of the face whose state is MODIFIED.
int ModifiedEdges(JsApplTopTable* tt, int shell, int face) {
  // The list is filled by the call and belongs to this function, which deletes it before
  // returning.
  JsListObj* list = nullptr;
  EXPECT_EQ(JkFaceGetEdges(tt, shell, face, &list), 0);
  int n = 0;
  for (int i = 0; i < JkTtCount(list); ++i) {
    int e = -1;
    EXPECT_EQ(JkListGet(list, i, &e), 0);
    if (At<JsEdge>(tt->tbl_edge, e)->mod == JK_TT_MODIFIED) ++n;
  }
  JkListDel(&list);
  return n;
}

// Counts over the whole edge table rather than one face, so comparing it with ModifiedEdges shows
// whether edges outside that face were marked as well.
int ModifiedEdgeCount(JsApplTopTable* tt) {
  int n = 0;
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
    if (At<JsEdge>(tt->tbl_edge, e)->mod == JK_TT_MODIFIED) ++n;
  return n;
}

// A row of unit squares in the plane z = 0 along x, one open shell, each
// face with one counter-clockwise loop; neighbours share their edge. Every
// record is UN_MODIFIED.
struct Strip {
  int shell = -1;
  // Parallel by position: loop[k] is the single loop of face[k], the unit square from x = k to k +
  // 1.
  std::vector<int> face, loop;
  int shared = -1;  // the edge between the first two faces
};

Strip MakeStrip(JsApplTopTable* tt, int n) {
  Builder b(tt);
  Strip s;
  const double box[6] = {0, static_cast<double>(n), 0, 1, 0, 0};
  // The first argument is the shell's open flag. JkShlSetFcDirs refuses a shell with flag 1, so
  // the strip tests start their walks through JkShlFxFcSetDir.
  s.shell = b.Shell(1, box);
  // Corners in the parameters of each plane, not in space. The plane's origin moves with k, so the
  // same four points serve every face: for k = 1, (1, 1) lands on (2, 1, 0).
  const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < n; ++k) {
    const double x = k;
    const double fb[6] = {x, x + 1, 0, 1, 0, 0};
    int surf = -1;
    s.face.push_back(b.Face(s.shell, MakePlane({x, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fb, &surf));
    s.loop.push_back(b.Loop(s.shell, s.face.back(), square, 4));
  }
  int dir = 0;
  // The builder gives back the vertices and the edge already present at these positions, so this
  // finds the edge x = 1 that the first two faces use and adds no second one.
  s.shared = b.Edge(b.Vertex({1, 0, 0}), b.Vertex({1, 1, 0}), &dir);
  // Must come last, after every record exists: mode 0 of the walk treats UN_MODIFIED faces
  // differently from the others.
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// Asks for each face on its own, without a walk. The cube's faces all expect 1, and the reverse
// argument only changes the sign of the answer.
TEST_F(FaceDirsTest, SeedDirectionOfEveryCubeFaceFromTheRay) {
  const Cube c = MakeCube(t.get());
  for (int f = 0; f < 6; ++f) {
    int dir = 0;
    EXPECT_EQ(JkFaceSetFcDir(t.get(), c.shell, c.face[f], 0, &dir), 0) << f;
    EXPECT_EQ(dir, 1) << f;
    EXPECT_EQ(JkFaceSetFcDir(t.get(), c.shell, c.face[f], 1, &dir), 0) << f;
    EXPECT_EQ(dir, -1) << f;
  }
}

// Only the top disagrees with its neighbours, so only it is turned and marked, together with its
// four edges. The table-wide count is also 4, which shows that no edge away from the top was
// touched.
TEST_F(FaceDirsTest, BoxWithOneFaceFlippedIsMended) {
  const Cube c = MakeCube(t.get());
  FaceAt(t.get(), c.shell, c.face[kTop])->face_dir = -1;
  EXPECT_EQ(JkShlSetFcDirs(t.get(), c.shell, 0), 0);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[f])->face_dir, 1) << f;
  EXPECT_EQ(JkFaceGetMod(FaceAt(t.get(), c.shell, c.face[kTop])), JK_TT_MODIFIED);
  EXPECT_EQ(JkFaceGetMod(FaceAt(t.get(), c.shell, c.face[kFront])), JK_TT_UN_MODIFIED);
  EXPECT_EQ(ModifiedEdges(t.get(), c.shell, c.face[kTop]), 4);
  EXPECT_EQ(ModifiedEdgeCount(t.get()), 4);
}

// Here the faces agree with each other but not with the ray, so the seed is turned first and the
// other five follow it. Every face changes, which marks all 12 edges of the cube (6 faces with 4
// edges, each shared by two).
TEST_F(FaceDirsTest, FlippedSeedIsTurnedAndMarked) {
  const Cube c = MakeCube(t.get());
  for (int f = 0; f < 6; ++f) FaceAt(t.get(), c.shell, c.face[f])->face_dir = -1;
  FaceAt(t.get(), c.shell, c.face[kBottom])->face_dir = -7;  // clamped to -1 first
  EXPECT_EQ(JkShlSetFcDirs(t.get(), c.shell, 0), 0);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[f])->face_dir, 1) << f;
  const JsFace* seed = FaceAt(t.get(), c.shell, c.face[kBottom]);
  EXPECT_EQ(JkFaceGetMod(seed), JK_TT_MODIFIED);
  EXPECT_EQ(JkFaceGetGeomMod(seed), 1);
  EXPECT_EQ(ModifiedEdgeCount(t.get()), 12);
}

// The fourth argument is the flip: the seed goes from 1 to -1 before the walk starts, and its
// neighbours are then brought into line with the new value.
TEST_F(FaceDirsTest, FlipMakesAnAddedSeedModifiedAndWalksEveryFace) {
  const Cube c = MakeCube(t.get());
  JkFaceSetMod(FaceAt(t.get(), c.shell, c.face[kBottom]), JK_TT_ADDED);
  // mode 0 is overridden by the flip: the UN_MODIFIED faces follow too.
  EXPECT_EQ(JkShlFxFcSetDir(t.get(), c.shell, c.face[kBottom], 1, 0), 0);
  EXPECT_EQ(JkFaceGetMod(FaceAt(t.get(), c.shell, c.face[kBottom])), JK_TT_MODIFIED);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[f])->face_dir, -1) << f;
}

TEST_F(FaceDirsTest, ReverseTurnsTheWholeShellInwards) {
  const Cube c = MakeCube(t.get());
  EXPECT_EQ(JkShlSetFcDirs(t.get(), c.shell, 1), 0);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[f])->face_dir, -1) << f;
}

TEST_F(FaceDirsTest, OneSidedFaceSetIsAConflict) {
  const Cube c = MakeCube(t.get());
  // One use of a top edge runs with its neighbour's: no direction of the top
  // face satisfies all four neighbours.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[kTop])->list_uvcv, 0)->edge_dir *= -1;
  EXPECT_EQ(JkShlSetFcDirs(t.get(), c.shell, 0), JK_FCDIR_CONFLICT);
  // Pins the number itself, so giving the constant another value fails here even though the check
  // above would still pass.
  EXPECT_EQ(JK_FCDIR_CONFLICT, 5);
}

// Any of these open flags must stop the call before it changes anything: the misfit top keeps its
// -1 and no edge is marked. Each flag gets a table of its own.
TEST_F(FaceDirsTest, ShellNotClosedIsRefusedUnchanged) {
  for (int flag : {1, 2, -1}) {
    Table tab;
    const Cube c = MakeCube(tab.get());
    At<JsShell>(tab->tbl_shell, c.shell)->open_flag = flag;
    FaceAt(tab.get(), c.shell, c.face[kTop])->face_dir = -1;
    EXPECT_EQ(JkShlSetFcDirs(tab.get(), c.shell, 0), 1) << flag;
    EXPECT_EQ(FaceAt(tab.get(), c.shell, c.face[kTop])->face_dir, -1) << flag;
    EXPECT_EQ(ModifiedEdgeCount(tab.get()), 0) << flag;
  }
}

// Both entry points return 1 here, also when the caller names face 0, which this shell does not
// have.
TEST_F(FaceDirsTest, ShellWithoutFacesIsRefused) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int shell = b.Shell(0, box);
  EXPECT_EQ(JkShlSetFcDirs(t.get(), shell, 0), 1);
  EXPECT_EQ(JkShlFxFcSetDir(t.get(), shell, 0, 0, 1), 1);
}

// Mode 0 trusts an UN_MODIFIED misfit but walks on through it; mode 1 turns it.
TEST_F(FaceDirsTest, ModeZeroKeepsUntouchedMisfitAndWalksPastIt) {
  struct Case {
    int mode, version, wantB, wantC;
  };
  // The first face is the seed with 1, the second is set to -1, the third starts at 1. In mode 0
  // the second keeps -1 and hands that on, so the third ends at -1. In mode 1 the second is turned
  // to 1 and the third already agrees. Both versions must give the same results.
  const Case cases[] = {{0, 2300, -1, -1}, {1, 2300, 1, 1}, {0, 2200, -1, -1}, {1, 2200, 1, 1}};
  for (const Case& k : cases) {
    Table tab;
    FtrVersion v(k.version);
    const Strip s = MakeStrip(tab.get(), 3);
    FaceAt(tab.get(), s.shell, s.face[1])->face_dir = -1;
    // The third face has to be something other than UN_MODIFIED; otherwise mode 0 would leave it
    // alone too and the test could not tell whether the walk got past the second face.
    JkFaceSetMod(FaceAt(tab.get(), s.shell, s.face[2]), JK_TT_MODIFIED);
    EXPECT_EQ(JkShlFxFcSetDir(tab.get(), s.shell, s.face[0], 0, k.mode), 0) << k.mode << " " << k.version;
    EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face[0])->face_dir, 1);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face[1])->face_dir, k.wantB) << k.mode << " " << k.version;
    EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face[2])->face_dir, k.wantC) << k.mode << " " << k.version;
  }
}

TEST_F(FaceDirsTest, OnlyStandardEdgesOfTwoUsesCarryADirection) {
  struct Case {
    int type;
    bool thirdUse;
    int wantB;
  };
  // The second face starts at -1, so a wanted 1 means the shared edge carried the seed's direction
  // across and -1 means it did not. An edge that carries nothing is no error: the status is 0 in
  // every case.
  const Case cases[] = {{JK_EDG_STD, false, 1},
                        {JK_EDG_SEAM, false, -1},
                        {JK_EDG_DEGEN, false, -1},
                        {JK_EDG_UNKNOWN, false, -1},
                        {JK_EDG_STD, true, -1}};
  for (int version : {2300, 2200}) {
    for (const Case& k : cases) {
      Table tab;
      FtrVersion v(version);
      const Strip s = MakeStrip(tab.get(), 2);
      FaceAt(tab.get(), s.shell, s.face[1])->face_dir = -1;
      JsEdge* e = At<JsEdge>(tab->tbl_edge, s.shared);
      e->type = k.type;
      // Raises the edge's reference count from two to three, which is enough to stop a standard
      // edge from carrying a direction.
      if (k.thirdUse) AppendRef(e->list_img, {s.loop[0], 0});
      EXPECT_EQ(JkShlFxFcSetDir(tab.get(), s.shell, s.face[0], 0, 1), 0) << version << " " << k.type;
      EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face[1])->face_dir, k.wantB) << version << " " << k.type;
    }
  }
}

TEST_F(FaceDirsTest, EdgeWithOneUseCarriesNothing) {
  const Strip s = MakeStrip(t.get(), 2);
  FaceAt(t.get(), s.shell, s.face[1])->face_dir = -1;
  // The second face's use of the shared edge goes to an edge of its own.
  JsListObj*& img = At<JsEdge>(t->tbl_edge, s.shared)->list_img;
  JsXRef2 r1{};
  ASSERT_EQ(JkListGet(img, 1, &r1), 0);
  // The edge's list is replaced by one that holds only its first use. That entry is copied out
  // before the old list is deleted, and img refers to the record's own pointer, so the assignment
  // hands the new list to the edge.
  JsListObj* kept = nullptr;
  JsXRef2 r0{};
  ASSERT_EQ(JkListGet(img, 0, &r0), 0);
  AppendRef(kept, r0);
  JkListDel(&img);
  img = kept;
  EXPECT_EQ(JkShlFxFcSetDir(t.get(), s.shell, s.face[0], 0, 1), 0);
  EXPECT_EQ(FaceAt(t.get(), s.shell, s.face[1])->face_dir, -1);
}

TEST_F(FaceDirsTest, RayParametersSplitAroundTheFacePoint) {
  struct Case {
    std::vector<double> par;
    int reverse, status, dir;
  };
  // The face lies at 0.5 and the other crossings are counted on each side of it. Odd below with
  // even above gives 1, the opposite gives -1, and equal parity is refused: 3 below and 2 above
  // gives 1, while 2 and 2 gives status 1. A ray without a crossing at 0.5 is refused too. A
  // neighbour 1.5e-9 away still counts as separate, but one 5e-10 away makes the ray unusable.
  const Case cases[] = {
      {{0.2, 0.5}, 0, 0, 1},
      {{0.2, 0.5}, 1, 0, -1},
      {{0.5, 0.8}, 0, 0, -1},
      {{0.5}, 0, 1, 0},
      {{0.2, 0.5, 0.8}, 0, 1, 0},
      {{0.2}, 0, 1, 0},
      {{0.4999999985, 0.5}, 0, 0, 1},
      {{0.4999999995, 0.5}, 0, 1, 0},
      {{0.5, 0.5000000005}, 0, 1, 0},
      {{0.5, 0.5000000015}, 0, 0, -1},
      {{0.1, 0.2, 0.3, 0.5, 0.8, 0.9}, 0, 0, 1},
      {{0.1, 0.2, 0.5, 0.7, 0.9}, 0, 1, 0},
  };
  for (const Case& k : cases) {
    int dir = 0;
    EXPECT_EQ(JkFaceDirFromRayParsTest(k.par.data(), static_cast<int>(k.par.size()), k.reverse, &dir), k.status)
        << k.par.size() << " " << k.par[0];
    EXPECT_EQ(dir, k.dir) << k.par.size() << " " << k.par[0];
  }
}

TEST_F(FaceDirsTest, UnusableRaysAreReplacedElevenTimesThenRefused) {
  const Cube c = MakeCube(t.get());
  int dir = 0;
  EXPECT_EQ(JkFaceSetFcDir(t.get(), c.shell, c.face[kTop], 0, &dir), 0);
  EXPECT_EQ(JkFaceSetFcDirTestRayCount(), 1);
  JkFaceSetFcDirTestRejectAll(true);
  dir = 0;
  EXPECT_EQ(JkFaceSetFcDir(t.get(), c.shell, c.face[kTop], 0, &dir), 1);
  // One first ray and eleven replacements. The count covers the latest call only, since the ray of
  // the earlier call is not included.
  EXPECT_EQ(JkFaceSetFcDirTestRayCount(), 12);
  EXPECT_EQ(dir, 0);
  // The seed keeps its direction and the walk still runs.
  FaceAt(t.get(), c.shell, c.face[kTop])->face_dir = -1;
  // With every ray rejected the seed simply keeps its 1, and the walk turns the top from -1 to
  // match it. A seed without an answer is therefore no failure of the whole call.
  EXPECT_EQ(JkShlSetFcDirs(t.get(), c.shell, 0), 0);
  // The switch belongs to no table, so it would outlast this test and spoil later ones if it
  // stayed on.
  JkFaceSetFcDirTestRejectAll(false);
  EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[kTop])->face_dir, 1);
}

TEST_F(FaceDirsTest, SheetFaceAloneHasNoAnswer) {
  // The ray through the middle of a flat sheet meets nothing but the face.
  const Strip s = MakeStrip(t.get(), 2);
  int dir = 0;
  EXPECT_EQ(JkFaceSetFcDir(t.get(), s.shell, s.face[1], 0, &dir), 1);
  // The count of 1 separates this from an unusable ray: the ray is accepted, but with no crossing
  // on either side of the face it gives no answer, and no replacement is tried.
  EXPECT_EQ(JkFaceSetFcDirTestRayCount(), 1);
  EXPECT_EQ(dir, 0);
}

TEST_F(FaceDirsTest, RayThroughAFaceBoundaryIsReplaced) {
  // Face A (z = 0, [0, 1]^2) is the seed; face B (z = 1, x in [0.5, 1.5])
  // has its boundary x = 0.5 right above A's middle, where the normal ray
  // grazes it; the first probe direction leans off the boundary and is
  // taken.
  Builder b(t.get());
  const double box[6] = {-1, 2, -1, 2, -1, 1};
  const int shell = b.Shell(0, box);
  int surf = -1;
  const JsPoint2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const JsPoint2 big[4] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  const double fa[6] = {0, 1, 0, 1, 0, 0}, fbx[6] = {0.5, 1.5, 0, 1, 1, 1}, fc[6] = {-1, 2, -1, 2, -1, -1};
  const int a = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fa, &surf);
  b.Loop(shell, a, unit, 4);
  const int fB = b.Face(shell, MakePlane({0.5, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fbx, &surf);
  b.Loop(shell, fB, unit, 4);
  // Face C lies under A and reaches well beyond it, so a leaning ray still crosses it. One
  // crossing on that side and none at B gives 1; had the ray met B as well, there would be one on
  // each side and no answer.
  const int fC = b.Face(shell, MakePlane({-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 3), nullptr, fc, &surf);
  b.Loop(shell, fC, big, 4);
  int dir = 0;
  EXPECT_EQ(JkFaceSetFcDir(t.get(), shell, a, 0, &dir), 0);
  EXPECT_EQ(JkFaceSetFcDirTestRayCount(), 2);
  EXPECT_EQ(dir, 1);
}

TEST_F(FaceDirsTest, WalkFrom2300RefusesDeletedFacesAndOtherShells) {
  FtrVersion v(2300);
  {
    Table tab;
    const Cube c = MakeCube(tab.get());
    JkFaceSetMod(FaceAt(tab.get(), c.shell, c.face[kTop]), JK_TT_DELETED);
    // The caller supplies the visited marks, one entry per face of the shell.
    std::vector<int> visited(6, 0);
    EXPECT_EQ(JkFcSetAdjFcDir(tab.get(), c.shell, c.face[kTop], visited.data(), 1), 1);
  }
  {
    Table tab;
    Builder b(tab.get());
    const double box[6] = {0, 2, 0, 1, 0, 0};
    // Both shells come from one builder, so their squares share the edge at x = 1 although the
    // faces belong to different shells.
    const int s0 = b.Shell(1, box), s1 = b.Shell(1, box);
    const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int surf = -1;
    const double fb0[6] = {0, 1, 0, 1, 0, 0}, fb1[6] = {1, 2, 0, 1, 0, 0};
    const int f0 = b.Face(s0, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fb0, &surf);
    b.Loop(s0, f0, square, 4);
    const int f1 = b.Face(s1, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fb1, &surf);
    b.Loop(s1, f1, square, 4);
    FaceAt(tab.get(), s1, f1)->face_dir = -1;
    EXPECT_EQ(JkShlFxFcSetDir(tab.get(), s0, f0, 0, 1), 1);
    EXPECT_EQ(FaceAt(tab.get(), s1, f1)->face_dir, -1);
    // Takes over from the 2300 set above for the rest of this block. The older walk accepts the
    // same table with status 0, yet it does not turn the other shell's face either.
    FtrVersion older(2200);
    EXPECT_EQ(JkShlFxFcSetDir(tab.get(), s0, f0, 0, 1), 0);
    EXPECT_EQ(FaceAt(tab.get(), s1, f1)->face_dir, -1);
  }
}

TEST_F(FaceDirsTest, OlderWalkStatuses) {
  FtrVersion v(2200);
  struct Case {
    int what;  // 0 deleted start face, 1 no loop, 2 no direction, 3 deleted loop
    int status;
  };
  // A deleted loop has a status of its own, 3, while the three faults of the start face share 1.
  for (const Case& k : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 3}}) {
    Table tab;
    const Strip s = MakeStrip(tab.get(), 2);
    JsFace* fc = FaceAt(tab.get(), s.shell, s.face[0]);
    if (k.what == 0) JkFaceSetMod(fc, JK_TT_DELETED);
    if (k.what == 1) fc->lp_indx = -1;
    if (k.what == 2) fc->face_dir = 0;
    if (k.what == 3) At<JsLoop>(tab->tbl_loop, s.loop[0])->mod = JK_TT_DELETED;
    std::vector<int> visited(2, 0);
    // Marks the start face as already visited before the walk is called on it directly.
    visited[0] = 1;
    EXPECT_EQ(JkFcSetAdjFcDir(tab.get(), s.shell, s.face[0], visited.data(), 1), k.status) << k.what;
  }
}

TEST_F(FaceDirsTest, CyclicLoopTreeEndsBothWalks) {
  for (int version : {2300, 2200}) {
    Table tab;
    FtrVersion v(version);
    const Strip s = MakeStrip(tab.get(), 2);
    // The loop names itself as its next, so following the chain would never reach -1. Both
    // versions have to notice this and return 1 instead of running on.
    At<JsLoop>(tab->tbl_loop, s.loop[0])->lp_nxt = s.loop[0];
    EXPECT_EQ(JkShlFxFcSetDir(tab.get(), s.shell, s.face[0], 0, 1), 1) << version;
  }
}

}  // namespace
