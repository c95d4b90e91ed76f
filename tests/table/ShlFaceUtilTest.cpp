// One-face shells from surfaces, the in-place face deletion and the deletion
// of a shell with its nested shells.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "edit/ShlFaceUtil.h"
#include "geom/GeomCopy.h"
#include "query/LocGeomCnt.h"

using namespace tttest;

namespace {

class ShlFaceUtil : public TableTest {};

// Takes the face by its position in the shell's list, which stays valid after a deletion because
// the record is kept there.
JsFace* FaceAt(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

TEST_F(ShlFaceUtil, FaceDelLocReleasesUsesAndLoops) {
  Cube c = MakeCube(t.get());
  const int rec = AppendDbIdx(t.get(), 2, 77);
  JsFace* fc = FaceAt(t.get(), c.shell, c.face[kTop]);
  fc->db_idx = rec;
  const JsXRef2 ref{c.shell, c.face[kTop]};
  EXPECT_EQ(JkFaceDelLoc(t.get(), &ref), 0);
  // Fetched again instead of reusing the pointer from before the call, so the checks read what the
  // list holds now.
  fc = FaceAt(t.get(), c.shell, c.face[kTop]);
  EXPECT_EQ(fc->mod, JK_TT_DELETED);
  EXPECT_EQ(fc->surf, -1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, rec)->cnt, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[kTop])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.loop[kTop])->mod, JK_TT_DELETED);
  // The record stays in the shell's list; the other faces are untouched.
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, c.shell)->list_face), 6);
  EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[kBottom])->mod, JK_TT_UN_MODIFIED);
  // Again: 1 and nothing changes.
  EXPECT_EQ(JkFaceDelLoc(t.get(), &ref), 1);
  // A repeated deletion must not release a use twice, so the count stays at 1.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, rec)->cnt, 1);
}

TEST_F(ShlFaceUtil, FaceDelLocKeepsASharedSurfaceRecord) {
  Cube c = MakeCube(t.get());
  // With two uses, the deletion takes one away and leaves 1, so the surface record has to live on
  // for its other user.
  ASSERT_EQ(JkLocGeomCntSet(2, c.surf[kTop], t.get()), 0);
  const JsXRef2 ref{c.shell, c.face[kTop]};
  EXPECT_EQ(JkFaceDelLoc(t.get(), &ref), 0);
  EXPECT_EQ(JkLocGeomCntGet(c.surf[kTop], t.get()), 1);
  EXPECT_NE(At<JsLocGeomDat>(t->list_geom, c.surf[kTop])->mod, JK_TT_DELETED);
  const JsXRef2 bad{c.shell, 9};
  EXPECT_EQ(JkFaceDelLoc(t.get(), &bad), 1);
}

// Shells: a holds nested n, and is followed by siblings s1, s2; s1 holds m.
struct Tree {
  int a, n, s1, s2, m;
};

// Returns the shell indices of a small tree. The checks inside are EXPECT and not ASSERT, because
// ASSERT needs a function that returns void.
Tree MakeTree(JsApplTopTable* tt) {
  int shape = -1;
  EXPECT_EQ(JkShapeMk(tt, &shape), 0);
  Tree r{};
  // The three shells given the shape are chained as siblings in the order they are made, a, s1,
  // s2. n and m get no shape and are hooked in by hand through shl_in.
  EXPECT_EQ(JkShlMk(tt, 0, 1, shape, &r.a), 0);
  EXPECT_EQ(JkShlMk(tt, 0, 1, shape, &r.s1), 0);
  EXPECT_EQ(JkShlMk(tt, 0, 1, shape, &r.s2), 0);
  EXPECT_EQ(JkShlMk(tt, 0, 1, -1, &r.n), 0);
  EXPECT_EQ(JkShlMk(tt, 0, 1, -1, &r.m), 0);
  At<JsShell>(tt->tbl_shell, r.a)->shl_in = r.n;
  At<JsShell>(tt->tbl_shell, r.s1)->shl_in = r.m;
  return r;
}

int Mod(JsApplTopTable* tt, int shell) { return At<JsShell>(tt->tbl_shell, shell)->mod; }

TEST_F(ShlFaceUtil, ShlDelShlWithoutSiblingsKeepsThem) {
  Tree r = MakeTree(t.get());
  ASSERT_EQ(At<JsShell>(t->tbl_shell, r.a)->shl_nxt, r.s1);
  // With 0 the deletion goes down from a to n but not along shl_nxt. m survives because it hangs
  // below s1, which is not visited.
  EXPECT_EQ(JkShlDelShl(t.get(), r.a, 0), 0);
  EXPECT_EQ(Mod(t.get(), r.a), JK_TT_DELETED);
  EXPECT_EQ(Mod(t.get(), r.n), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), r.s1), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), r.s2), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), r.m), JK_TT_DELETED);
  // Already DELETED, or no shell: 0.
  EXPECT_EQ(JkShlDelShl(t.get(), r.a, 0), 0);
  EXPECT_EQ(JkShlDelShl(t.get(), -1, 1), 0);
  // An index past the five shells is an error, while -1 above counts as nothing to do.
  EXPECT_EQ(JkShlDelShl(t.get(), 40, 1), 1);
}

TEST_F(ShlFaceUtil, ShlDelShlWithSiblingsTakesThemAndWhatTheyHold) {
  Tree r = MakeTree(t.get());
  EXPECT_EQ(JkShlDelShl(t.get(), r.a, 1), 0);
  for (int s : {r.a, r.n, r.s1, r.s2, r.m}) EXPECT_EQ(Mod(t.get(), s), JK_TT_DELETED) << s;
}

// A sibling chain that leads round in a circle ends with 1 and deletes
// nothing of the circle.
TEST_F(ShlFaceUtil, ShlDelShlOnACyclicSiblingChain) {
  Tree r = MakeTree(t.get());
  // The chain now runs a, s1, s2, s1 and so on. a stands before the circle and is nevertheless
  // kept, so the refusal has to come before the start shell is marked.
  At<JsShell>(t->tbl_shell, r.s2)->shl_nxt = r.s1;
  EXPECT_EQ(JkShlDelShl(t.get(), r.a, 1), 1);
  EXPECT_NE(Mod(t.get(), r.s1), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), r.s2), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), r.a), JK_TT_DELETED);
}

// A nesting chain that leads back to its start.
TEST_F(ShlFaceUtil, ShlDelShlOnACyclicNesting) {
  Tree r = MakeTree(t.get());
  At<JsShell>(t->tbl_shell, r.n)->shl_in = r.a;
  // The walk goes a, n and back to a. The status alone is checked here, not which shells are
  // marked.
  EXPECT_EQ(JkShlDelShl(t.get(), r.a, 0), 1);
}

// The hook is a plain function pointer without a context argument, so what it receives is kept in
// static members, which outlive a single test.
struct LabelHook {
  static inline int calls = 0, shell = -1, face = -1, number = -1;
  // Starts as a non-null value that is compared but not followed, so finding nullptr later proves
  // that the hook was handed a null label.
  static inline const int* label = reinterpret_cast<const int*>(1);
  static int New(JsApplTopTable*, int s, int f, const int* l, int* n) {
    ++calls;
    shell = s;
    face = f;
    label = l;
    // Keeps the number itself and not its address, which need not stay valid after the call; -1
    // stands for a null pointer.
    number = n ? *n : -1;
    return 0;
  }
};

TEST_F(ShlFaceUtil, SrfToShlMakesAnOpenOneFaceShell) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1);
  auto saved = JkDbLblFaceNew;
  JkDbLblFaceNew = LabelHook::New;
  int shape = -1, shell = -1, face = -1;
  EXPECT_EQ(JkSrfToShl(t.get(), srf, &shape, &shell, &face), 0);
  // The hook is global, so it is put back before the checks; otherwise later tests would go on
  // calling LabelHook.
  JkDbLblFaceNew = saved;
  JkSrfFree(&srf);
  EXPECT_EQ(shape, 0);
  EXPECT_EQ(shell, 0);
  EXPECT_EQ(face, 0);
  JsShell* shl = At<JsShell>(t->tbl_shell, shell);
  EXPECT_EQ(shl->mod, JK_TT_ADDED);
  EXPECT_EQ(shl->open_flag, 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, shell);
  JsFace* fc = FaceAt(t.get(), shell, face);
  EXPECT_GE(fc->lp_indx, 0);
  // A rectangular patch gives one pre-edge for each of its four sides, hence four edges and four
  // corner vertices in a table that began empty.
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, fc->lp_indx)->list_uvcv), 4);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
  EXPECT_EQ(LabelHook::calls, 1);
  EXPECT_EQ(LabelHook::shell, shell);
  EXPECT_EQ(LabelHook::face, face);
  EXPECT_EQ(LabelHook::label, nullptr);
  EXPECT_EQ(LabelHook::number, 1);
  // Face box from its limits, grown into the shell's box.
  EXPECT_NEAR(fc->box[1], 2.0, 1e-9);
  // The patch runs from 0 to 2 along x and 0 to 1 along y. Boxes hold low and high per axis, so
  // index 1 is the high x and index 3 the high y.
  EXPECT_NEAR(shl->box[3], 1.0, 1e-9);
}

TEST_F(ShlFaceUtil, SrfToShlWithoutLabelHook) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  auto saved = JkDbLblFaceNew;
  JkDbLblFaceNew = nullptr;
  int face = -1;
  // Outputs the caller does not want may be null, and the face index is still delivered.
  EXPECT_EQ(JkSrfToShl(t.get(), srf, nullptr, nullptr, &face), 0);
  JkDbLblFaceNew = saved;
  JkSrfFree(&srf);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(JkSrfToShl(t.get(), nullptr, nullptr, nullptr, nullptr), 1);
}

}  // namespace
