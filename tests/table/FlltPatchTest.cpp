// Fillet patches: a centre square in z = 0 with a neighbour square on each
// side, all in one plane, so that every shared edge is tangent; a neighbour
// is a fillet by its stored blend type, and the north one can be a quarter
// cylinder rolling up from the shared edge, which is then its rail.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "split/FlltPatch.h"
#include "split/FlltXsect.h"

namespace {

using namespace tttest;

constexpr double kPi = 3.14159265358979323846;

enum Side { kSouth, kEast, kNorth, kWest };

class FlltPatchTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double all[6] = {0, 3, 0, 3, 0, 0};
    shell = b.Shell(1, all);
    centre = Square(b, 1, 1);
    const double at[4][2] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (int s = 0; s < 4; ++s) nbr[s] = s == kNorth && rolledNorth ? RolledNorth(b) : Square(b, at[s][0], at[s][1]);
    for (int s = 0; s < 4; ++s) {
      edge[s] = CommonEdge(t.get(), shell, centre, nbr[s]);
      ASSERT_GE(edge[s], 0) << "no edge between the centre and side " << s;
    }
    for (int f = 0; f < 5; ++f) Face(f)->ft_indx = 0;
  }
  int Square(Builder& b, double x, double y) {
    const double box[6] = {x, x + 1, y, y + 1, 0, 0};
    int surf = -1;
    const int f = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, x, x + 1, y, y + 1), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    b.Loop(shell, f, uv, 4);
    return f;
  }
  // The quarter cylinder of radius 1 about the line (x, 2, 1) over x in
  // [1, 2]: the line (1, 2, 0)-(2, 2, 0) turned by v in [0, pi/2] about it,
  // from the centre's north edge up to (x, 3, 1); u runs along the axis.
  int RolledNorth(Builder& b) {
    JsNurbCurv* profile = MakeLine3({1, 2, 0}, {2, 2, 0});
    JsRevDef def{{1, 2, 1}, {1, 0, 0}, profile, 0.0, kPi / 2};
    JsNurbSurf* srf = nullptr;
    EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
    JkCrvFree(&profile);
    const double box[6] = {1, 2, 2, 3, 0, 1};
    int surf = -1;
    const int f = b.Face(shell, srf, nullptr, box, &surf);
    const JsPoint2 band[4] = {{0, 0}, {1, 0}, {1, kPi / 2}, {0, kPi / 2}};
    b.Loop(shell, f, band, 4);
    return f;
  }
  JsFace* Face(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f); }
  // The neighbours on these sides are fillets by their stored type, the
  // others not.
  void Fillets(const std::vector<Side>& sides) {
    for (int s = 0; s < 4; ++s) Face(nbr[s])->ft_indx = 0;
    for (Side s : sides) Face(nbr[s])->ft_indx = JK_FT_FILLET;
  }
  JsXRef2 Ref(int f) const { return {shell, f}; }
  int Patch() {
    const JsXRef2 c = Ref(centre);
    return JkFcIsFlltPatch(t.get(), &c);
  }
  std::vector<int> Chain() {
    const JsXRef2 c = Ref(centre);
    int n = -1;
    int* e = nullptr;
    EXPECT_EQ(JkFcGetChainEdges(t.get(), &c, &n, &e), 0);
    std::vector<int> out(e, e + n);
    JkMemFree(&e);
    return out;
  }

  bool rolledNorth = false;
  int shell = -1, centre = -1;
  int nbr[4] = {-1, -1, -1, -1};
  int edge[4] = {-1, -1, -1, -1};
};

TEST_F(FlltPatchTest, PatchByTheEndsOfItsNeighbours) {
  struct Case {
    std::vector<Side> fillets;
    int patch;
  };
  const Case cases[] = {
      {{kSouth, kEast, kNorth, kWest}, 5},  // four groups, no plain edge
      {{kSouth, kEast, kWest}, 5},          // three groups and a plain edge
      {{kSouth, kEast}, 5},                 // two adjacent groups, then the plain stretch
      {{kSouth, kNorth}, 0},                // two groups, two plain stretches
      {{kSouth}, 5},                        // one group and a plain stretch; the face is no fillet
      {{}, 0},
  };
  for (const Case& k : cases) {
    Fillets(k.fillets);
    EXPECT_EQ(Patch(), k.patch) << k.fillets.size() << " fillets";
  }
}

// The north neighbour is the quarter cylinder, a fillet whose rail is the
// shared edge.
class FlltPatchRolledTest : public FlltPatchTest {
 protected:
  void SetUp() override {
    rolledNorth = true;
    FlltPatchTest::SetUp();
  }
};

TEST_F(FlltPatchRolledTest, RailOfANeighbourBetweenTheEndsIsNoPatch) {
  Fillets({kSouth, kEast, kWest, kNorth});
  const JsXRef2 c = Ref(centre);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &c, edge[kNorth]), 1);
  EXPECT_EQ(Patch(), 0);
  // The same three ends with the plain square on the north make a patch
  // (PatchByTheEndsOfItsNeighbours).
}

TEST_F(FlltPatchRolledTest, ARailIsNoTangentEndAndNoRailOfThePlane) {
  Fillets({kNorth});
  const JsXRef2 c = Ref(centre);
  const JsXRef2 north = Ref(nbr[kNorth]);
  EXPECT_EQ(FlltEdgIsRail(t.get(), &north, edge[kNorth]), 1);
  JsXRef2 n{-1, -1};
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &c, edge[kNorth], &n), 1);
  EXPECT_EQ(n, (JsXRef2{-1, -1}));
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &c, edge[kNorth]), 1);
  // Seen from the cylinder, the centre is no fillet.
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &north, edge[kNorth]), 0);
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), edge[kNorth], shell, nbr[kNorth]), 1);
}

TEST_F(FlltPatchTest, OneGroupOnAFilletFaceIsNoPatch) {
  Fillets({kSouth});
  EXPECT_EQ(Patch(), 5);
  Face(centre)->ft_indx = JK_FT_FILLET;
  EXPECT_EQ(Patch(), 0);
}

TEST_F(FlltPatchTest, FaceTypedPatchIsAnsweredWithoutGeometry) {
  // Every neighbour a plane of no stored type: only the stored type answers.
  Face(centre)->ft_indx = JK_FT_FLLT_PATCH;
  EXPECT_EQ(Patch(), JK_FT_FLLT_PATCH);
  EXPECT_EQ(Face(centre)->ft_indx, JK_FT_FLLT_PATCH);
}

TEST_F(FlltPatchTest, EdgeRoles) {
  Fillets({kSouth});
  const JsXRef2 c = Ref(centre);
  JsXRef2 n{-1, -1};
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &c, edge[kSouth], &n), 0);
  EXPECT_EQ(n, Ref(nbr[kSouth]));
  n = {-1, -1};
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &c, edge[kEast], &n), 1);
  EXPECT_EQ(n, (JsXRef2{-1, -1}));
  // Seen from the fillet itself, its other face is no fillet; a plane has
  // no rails.
  const JsXRef2 s = Ref(nbr[kSouth]);
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &s, edge[kSouth], &n), 1);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &c, edge[kSouth]), 0);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &s, edge[kSouth]), 0);

  EXPECT_EQ(FlltEdgBordersFllt(t.get(), edge[kSouth], shell, nbr[kSouth]), 1);
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), edge[kEast], shell, nbr[kSouth]), 0);
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), edge[kEast], shell, nbr[kEast]), 0);  // no fillet
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), 999, shell, nbr[kSouth]), 0);
  EXPECT_NE(FlltEdgIsTanEnd(t.get(), &c, 999, &n), 0);
}

TEST_F(FlltPatchTest, EdgeBentAwayFromTheFaceIsNoTangentEnd) {
  Fillets({kSouth});
  // Lift the south square's far side: the plane turns about the shared edge.
  const int surf = Face(nbr[kSouth])->surf;
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, surf);
  JkSrfFree(static_cast<JsNurbSurf*>(g->geom_ent.blk));
  g->geom_ent.blk = MakePlane({0, 0.4, 0.8}, {1, 0, 0}, {0, 0.6, -0.8}, 1, 2, 0, 1);
  const JsXRef2 c = Ref(centre);
  JsXRef2 n{-1, -1};
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &c, edge[kSouth], &n), 1);
}

TEST_F(FlltPatchTest, ChainRunsEndToEndFromAFilletEnd) {
  Fillets({kEast});
  const std::vector<int> chain = Chain();
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain.front(), edge[kEast]);
  for (size_t k = 0; k < chain.size(); ++k) {
    const JsEdge* a = At<JsEdge>(t->tbl_edge, chain[k]);
    const JsEdge* b = At<JsEdge>(t->tbl_edge, chain[(k + 1) % chain.size()]);
    const bool touch = a->vertices[0] == b->vertices[0] || a->vertices[0] == b->vertices[1] ||
                       a->vertices[1] == b->vertices[0] || a->vertices[1] == b->vertices[1];
    EXPECT_TRUE(touch) << k;
  }
  At<JsEdge>(t->tbl_edge, edge[kNorth])->type = JK_EDG_DEGEN;
  EXPECT_EQ(Chain().size(), 3u);
}

TEST_F(FlltPatchTest, ChainOfABadFaceFails) {
  const JsXRef2 bad{shell, 42};
  int n = 7;
  int* e = reinterpret_cast<int*>(&n);
  EXPECT_NE(JkFcGetChainEdges(t.get(), &bad, &n, &e), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(JkFcIsFlltPatch(t.get(), &bad), 0);
}

}  // namespace
