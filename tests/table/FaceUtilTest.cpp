// The small face utilities: flipping a face, membership of a face in a
// shell tree, the cache of editable face surfaces, and dangling edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "edit/DangleEdgs.h"
#include "edit/EntMk.h"
#include "edit/FaceFlip.h"
#include "table/AugFcSrf.h"
#include "table/FaceInShl.h"

using namespace tttest;

namespace {

// Faces are numbered within their own shell's list_face, so a face index means something only
// together with its shell index.
JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

}  // namespace

// The first flip turns face_dir from 1 to -1 and the second turns it back to 1. The face is looked
// up once, after the first flip, and the same pointer is read after the second.
TEST_F(TableTest, FaceFlipTurnsTheFaceAndMarksItsEdges) {
  const Cube c = MakeCube(t.get());
  JsShell* shl = nullptr;
  ASSERT_EQ(JkFaceFlip(t.get(), &shl, c.shell, c.face[kTop]), 0);
  EXPECT_EQ(shl, At<JsShell>(t->tbl_shell, c.shell));
  JsFace* fc = FaceOf(t.get(), c.shell, c.face[kTop]);
  EXPECT_EQ(fc->face_dir, -1);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(fc->geom_mod, 1);
  // The loop is kept as it was; the four edges of the face are modified.
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[kTop]);
  // Each comparison adds 0 or 1, so the sum counts the modified edges in the whole table. Exactly
  // 4 shows that the cube's other edges were not marked along with the face's own.
  int modified = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) modified += At<JsEdge>(t->tbl_edge, e)->mod == JK_TT_MODIFIED;
  EXPECT_EQ(modified, 4);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->loop_dir, 1);
  ASSERT_EQ(JkFaceFlip(t.get(), &shl, c.shell, c.face[kTop]), 0);
  EXPECT_EQ(fc->face_dir, 1);
  // The shell output is optional: null is accepted and the face is still flipped.
  ASSERT_EQ(JkFaceFlip(t.get(), nullptr, c.shell, c.face[kBottom]), 0);
  EXPECT_EQ(FaceOf(t.get(), c.shell, c.face[kBottom])->face_dir, -1);
}

// A deleted face is not an error: the call returns 0 but leaves the direction, geom_mod and the
// edges as they were. A face or shell index outside the table returns 1 instead.
TEST_F(TableTest, FaceFlipLeavesADeletedFaceAlone) {
  const Cube c = MakeCube(t.get());
  JsFace* fc = FaceOf(t.get(), c.shell, c.face[kLeft]);
  fc->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceFlip(t.get(), nullptr, c.shell, c.face[kLeft]), 0);
  EXPECT_EQ(fc->face_dir, 1);
  EXPECT_EQ(fc->geom_mod, 0);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkFaceFlip(t.get(), nullptr, c.shell, 6), 1);
  EXPECT_EQ(JkFaceFlip(t.get(), nullptr, 5, 0), 1);
}

// Shells: 0 (one face) with inner 1 (two faces), whose inner chain is 2 -> 3;
// 0 is followed by 4. Each with square faces.
struct ShellTree {
  // Table indices of the five shells by their number in the tree, so the cases can name a shell
  // without knowing where the builder put it.
  int s[5];
};

// All shells are made first and linked afterwards, since a link is the index of a shell that must
// already exist.
ShellTree MakeShellTree(JsApplTopTable* tt) {
  Builder b(tt);
  ShellTree st{};
  const int faces[5] = {1, 2, 1, 1, 1};
  for (int k = 0; k < 5; ++k) {
    int face = -1, loop = -1;
    st.s[k] = b.SquareFace(1.0 + k, &face, &loop);
    // SquareFace has already given the shell its first face, so this loop starts at 1. With the
    // counts above it runs just once, for shell 1, and that extra face gets no loop.
    for (int f = 1; f < faces[k]; ++f) {
      const double box[6] = {0, 1, 0, 1, 0, 0};
      int surf = -1;
      b.Face(st.s[k], MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    }
  }
  // Clear whatever links the shells have, so that the four set below are the whole tree.
  for (int k = 0; k < 5; ++k) {
    JsShell* r = At<JsShell>(tt->tbl_shell, st.s[k]);
    r->shl_nxt = r->shl_in = -1;
  }
  At<JsShell>(tt->tbl_shell, st.s[0])->shl_in = st.s[1];
  At<JsShell>(tt->tbl_shell, st.s[0])->shl_nxt = st.s[4];
  At<JsShell>(tt->tbl_shell, st.s[1])->shl_in = st.s[2];
  At<JsShell>(tt->tbl_shell, st.s[2])->shl_nxt = st.s[3];
  return st;
}

struct InShlCase {
  int faceShell;  // index into ShellTree::s
  // Index of the face in its shell's list; -1 stands for no face.
  int position;
  // Nonzero lets the walk go down into the start shell's inner shells, including the chain that
  // hangs below them.
  int inner;
  // Nonzero lets the walk go on to the shells after the start shell. It does not open the inner
  // ones: shell 3 is not found with this flag alone.
  int following;
  int answer;
};

class FaceIsInShl : public TableTest, public ::testing::WithParamInterface<InShlCase> {};

TEST_P(FaceIsInShl, WalksTheAskedPartOfTheTree) {
  const InShlCase c = GetParam();
  const ShellTree st = MakeShellTree(t.get());
  const JsXRef2 face{st.s[c.faceShell], c.position};
  // The walk starts at shell 0 in each case; only the face looked for and the two flags vary.
  EXPECT_EQ(JkFaceIsInShl(t.get(), &face, st.s[0], c.inner, c.following), c.answer);
}

// Shell 3 with inner alone is found through 0 -> 1 -> 2 -> 3, so the inner chain's own shl_nxt
// links are followed even when following is 0. Shell 4 needs following. Position 1 in shell 0 and
// position 2 in shell 1 are one past the last face, and give 0 although their shells are within
// reach.
INSTANTIATE_TEST_SUITE_P(FaceUtil, FaceIsInShl,
                         ::testing::Values(InShlCase{0, 0, 0, 0, 1}, InShlCase{0, 1, 1, 1, 0}, InShlCase{1, 1, 0, 0, 0},
                                           InShlCase{1, 1, 1, 0, 1}, InShlCase{1, 2, 1, 0, 0}, InShlCase{3, 0, 1, 0, 1},
                                           InShlCase{3, 0, 0, 1, 0}, InShlCase{4, 0, 0, 0, 0}, InShlCase{4, 0, 0, 1, 1},
                                           InShlCase{4, 0, 1, 1, 1}, InShlCase{0, -1, 1, 1, 0}),
                         [](const ::testing::TestParamInfo<InShlCase>& info) {
                           const InShlCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, so -1 can't
                           // be printed with its minus sign.
                           const std::string pos = c.position < 0 ? "None" : std::to_string(c.position);
                           return "Shell" + std::to_string(c.faceShell) + "Face" + pos + (c.inner ? "Inner" : "") +
                                  (c.following ? "Following" : "");
                         });

TEST_F(TableTest, FaceIsInShlEndsOnACyclicTreeAndBadStarts) {
  const ShellTree st = MakeShellTree(t.get());
  // Shell 4 has one face, so position 5 matches nothing and no hit can end the walk early.
  const JsXRef2 absent{st.s[4], 5};
  // A start shell that is not in the table gives the plain answer 0, the same as a face that is
  // not found.
  EXPECT_EQ(JkFaceIsInShl(t.get(), &absent, -1, 1, 1), 0);
  EXPECT_EQ(JkFaceIsInShl(t.get(), &absent, 9, 1, 1), 0);
  // 3 -> 0 closes a cycle through the inner chain.
  At<JsShell>(t->tbl_shell, st.s[3])->shl_nxt = st.s[0];
  EXPECT_EQ(JkFaceIsInShl(t.get(), &absent, st.s[0], 1, 1), 0);
  const JsXRef2 four{st.s[4], 0};
  // The cycle is still in place here, and a face that does exist is found all the same.
  EXPECT_EQ(JkFaceIsInShl(t.get(), &four, st.s[0], 0, 1), 1);
}

// A cache of one array list of per-shell lists.
struct AugCache {
  JsListObj* list = nullptr;
  // The elements are pointers to the per-shell lists, hence the element size. The kind is a
  // parameter so that a test can run on more than one sort of list.
  explicit AugCache(int kind) { EXPECT_EQ(JkListMk(kind, static_cast<int>(sizeof(JsListObj*)), 2, 2, 0, &list), 0); }
  // The tests don't free the surfaces they are handed; they belong to the cache and are not to be
  // used after it.
  ~AugCache() { JkAugFcCacheDel(&list); }
};

TEST_F(TableTest, AugFcGetSrfCachesOneEditableCopyPerFace) {
  const Cube c = MakeCube(t.get());
  // Each pass has its own cache, which is deleted before the next kind is tried.
  for (int kind : {0, 2}) {
    AugCache cache(kind);
    JsNurbSurf* a = nullptr;
    JsNurbSurf* b = nullptr;
    ASSERT_EQ(JkAugFcGetSrf(t.get(), c.shell, c.face[kTop], cache.list, &a), 0);
    ASSERT_NE(a, nullptr);
    // The copy must own its data, and the last check of the loop shows it is not the table's
    // block, so editing it leaves the document's surface alone.
    EXPECT_EQ(a->flags & JK_NRB_BORROWED, 0);
    EXPECT_EQ(JkAugFcGetSrf(t.get(), c.shell, c.face[kTop], cache.list, &b), 0);
    EXPECT_EQ(b, a);
    ASSERT_EQ(JkAugFcGetSrf(t.get(), c.shell, c.face[kRight], cache.list, &b), 0);
    EXPECT_NE(b, a);
    const JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, c.surf[kTop]);
    EXPECT_NE(static_cast<const void*>(a), g->geom_ent.blk);
  }
}

TEST_F(TableTest, AugFcGetSrfFillsShellsBelowTheOneAsked) {
  const ShellTree st = MakeShellTree(t.get());
  AugCache cache(2);
  JsNurbSurf* s = nullptr;
  // The highest shell is asked for first, on an empty cache. The outer list is indexed by shell,
  // so it must grow to st.s[3] + 1 entries, those below being still unfilled.
  ASSERT_EQ(JkAugFcGetSrf(t.get(), st.s[3], 0, cache.list, &s), 0);
  EXPECT_EQ(cache.list->count, st.s[3] + 1);
  // This slot already exists but has no list yet: being within the count must not be taken for
  // being cached.
  ASSERT_EQ(JkAugFcGetSrf(t.get(), st.s[1], 0, cache.list, &s), 0);
  EXPECT_EQ(JkAugFcGetSrf(t.get(), st.s[1], 7, cache.list, &s), 1);
  // s still held the surface of the call before, so the failing call has reset it.
  EXPECT_EQ(s, nullptr);
}

TEST_F(TableTest, AugFcGetSrfCutsBlendFacesOfOlderDocuments) {
  const Cube c = MakeCube(t.get());
  FtrVersion v(1000);
  JsFace* fc = FaceOf(t.get(), c.shell, c.face[kTop]);
  fc->ft_indx = 2;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[kTop]);
  lp->db_idx = 0;
  // The box is ordered u min, u max, v min, v max. The cached surface must be cut to it: u from
  // 0.25 to 0.5, and v ending at 0.75.
  lp->box[0] = 0.25;
  lp->box[1] = 0.5;
  lp->box[2] = 0.0;
  lp->box[3] = 0.75;
  AugCache cache(2);
  JsNurbSurf* s = nullptr;
  ASSERT_EQ(JkAugFcGetSrf(t.get(), c.shell, c.face[kTop], cache.list, &s), 0);
  EXPECT_NEAR(s->uk.t0, 0.25, 1e-12);
  EXPECT_NEAR(s->uk.t1, 0.5, 1e-12);
  EXPECT_NEAR(s->vk.t1, 0.75, 1e-12);
  // A box that leaves no piece caches nothing.
  JsFace* other = FaceOf(t.get(), c.shell, c.face[kRight]);
  other->ft_indx = 2;
  JsLoop* olp = At<JsLoop>(t->tbl_loop, c.loop[kRight]);
  olp->db_idx = 0;
  olp->box[0] = olp->box[1] = 0.5;
  olp->box[2] = olp->box[3] = 0.5;
  EXPECT_EQ(JkAugFcGetSrf(t.get(), c.shell, c.face[kRight], cache.list, &s), JK_AUGSRF_NO_PIECE);
  EXPECT_EQ(s, nullptr);
  JsListObj* shellList = nullptr;
  ASSERT_EQ(JkListGet(cache.list, c.shell, &shellList), 0);
  // The one entry is the top face's; the failed request for the right face left none behind.
  EXPECT_EQ(shellList->count, 1);
}

TEST_F(TableTest, DanglingEdgesAreListedAndDeleted) {
  const Cube c = MakeCube(t.get());
  int n = 5;
  // Any non-null address will do: it shows that the call sets the pointer to null when there is
  // nothing to list.
  int* edges = reinterpret_cast<int*>(&n);
  EXPECT_EQ(GetDangleEdgs(t.get(), &n, &edges), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(edges, nullptr);
  int deleted = 7;
  EXPECT_EQ(JkDelDangleEdgs(t.get(), &deleted), 0);
  EXPECT_EQ(deleted, 0);
  int d1 = -1, d2 = -1;
  ASSERT_EQ(JkEdgMkDegen(t.get(), 0, &d1), 0);
  ASSERT_EQ(JkEdgMkDegen(t.get(), 3, &d2), 0);
  ASSERT_EQ(GetDangleEdgs(t.get(), &n, &edges), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(edges[0], d1);
  EXPECT_EQ(edges[1], d2);
  JkMemFree(&edges);
  ASSERT_EQ(JkDelDangleEdgs(t.get(), &deleted), 0);
  // The output is a flag, not a count: two edges were deleted and it is 1.
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, d1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, d2)->mod, JK_TT_DELETED);
  // The cube's own 12 edges come first in the table and are used by its loops, so they must
  // survive.
  for (int e = 0; e < 12; ++e) EXPECT_NE(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED);
  EXPECT_EQ(GetDangleEdgs(t.get(), &n, &edges), 0);
  // Edges already marked deleted are not listed as dangling again.
  EXPECT_EQ(n, 0);
  (void)c;
}

// A missing table is an error, yet the outputs are still reset, n from 3 and deleted from 4 to 0.
// An empty table is a success with nothing to do.
TEST(DangleEdgs, MissingTableOrEmptyTable) {
  int n = 3;
  int* edges = nullptr;
  int deleted = 4;
  EXPECT_EQ(GetDangleEdgs(nullptr, &n, &edges), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(JkDelDangleEdgs(nullptr, &deleted), 1);
  EXPECT_EQ(deleted, 0);
  Table t;
  EXPECT_EQ(GetDangleEdgs(t.get(), &n, &edges), 0);
  EXPECT_EQ(JkDelDangleEdgs(t.get(), &deleted), 0);
}
