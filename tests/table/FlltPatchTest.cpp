// Fillet patches: a centre square in z = 0 with a neighbour square on each
// side, all in one plane, so that every shared edge is tangent; which
// neighbours are fillets and which edges are rails comes from stand-in
// fillet and rail tests.
#include <gtest/gtest.h>

#include <set>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "split/FlltPatch.h"

namespace {

using namespace tttest;

std::set<std::pair<int, int>> gFillets;           // {shell, face}
std::set<std::pair<int, int>> gRails;             // {face, edge}
int FakeIsFllt(JsApplTopTable*, const JsXRef2* f) { return gFillets.count({f->a, f->b}) ? 2 : 0; }
int FakeIsRail(JsApplTopTable*, const JsXRef2* f, int edge) { return gRails.count({f->b, edge}) ? 1 : 0; }

const JsFlltPatchOps kRealOps = JgFlltPatchOps;

enum Side { kSouth, kEast, kNorth, kWest };

class FlltPatchTest : public TableTest {
 protected:
  void SetUp() override {
    gFillets.clear();
    gRails.clear();
    JgFlltPatchOps = {FakeIsFllt, FakeIsRail};
    Builder b(t.get());
    const double all[6] = {0, 3, 0, 3, 0, 0};
    shell = b.Shell(1, all);
    centre = Square(b, 1, 1);
    const double at[4][2] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (int s = 0; s < 4; ++s) nbr[s] = Square(b, at[s][0], at[s][1]);
    for (int s = 0; s < 4; ++s) {
      edge[s] = CommonEdge(t.get(), shell, centre, nbr[s]);
      ASSERT_GE(edge[s], 0) << "no edge between the centre and side " << s;
    }
    for (int f = 0; f < 5; ++f) Face(f)->ft_indx = 0;
  }
  void TearDown() override {
    JgFlltPatchOps = kRealOps;
    TableTest::TearDown();
  }
  int Square(Builder& b, double x, double y) {
    const double box[6] = {x, x + 1, y, y + 1, 0, 0};
    int surf = -1;
    const int f = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, x, x + 1, y, y + 1), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    b.Loop(shell, f, uv, 4);
    return f;
  }
  JsFace* Face(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f); }
  void Fillets(std::initializer_list<Side> sides) {
    for (Side s : sides) gFillets.insert({shell, nbr[s]});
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
    gFillets.clear();
    for (Side s : k.fillets) gFillets.insert({shell, nbr[s]});
    EXPECT_EQ(Patch(), k.patch) << k.fillets.size() << " fillets";
  }
}

TEST_F(FlltPatchTest, RailOfANeighbourBetweenTheEndsIsNoPatch) {
  Fillets({kSouth, kEast, kWest, kNorth});
  gRails.insert({nbr[kNorth], edge[kNorth]});
  const JsXRef2 c = Ref(centre);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &c, edge[kNorth]), 1);
  EXPECT_EQ(Patch(), 0);
}

TEST_F(FlltPatchTest, OwnRailsAsManyAsTheGroupsIsNoPatch) {
  Fillets({kSouth, kEast, kNorth, kWest});
  for (int s = 0; s < 4; ++s) gRails.insert({centre, edge[s]});
  EXPECT_EQ(Patch(), 0);
  gRails.erase({centre, edge[kWest]});
  EXPECT_EQ(Patch(), 5);
}

TEST_F(FlltPatchTest, OneGroupOnAFilletFaceIsNoPatch) {
  Fillets({kSouth});
  Face(centre)->ft_indx = 2;
  EXPECT_EQ(Patch(), 0);
  Face(centre)->ft_indx = 0;
  gFillets.insert({shell, centre});
  EXPECT_EQ(Patch(), 0);
}

TEST_F(FlltPatchTest, FaceTypedPatchIsAnsweredWithoutGeometry) {
  Face(centre)->ft_indx = 5;
  JgFlltPatchOps = {nullptr, nullptr};
  EXPECT_EQ(Patch(), 5);
  EXPECT_EQ(Face(centre)->ft_indx, 5);
}

TEST_F(FlltPatchTest, WithoutTheFilletTestNothingIsAPatch) {
  Fillets({kSouth, kEast, kNorth, kWest});
  JgFlltPatchOps = {nullptr, nullptr};
  EXPECT_EQ(Patch(), 0);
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
  // Seen from the fillet itself, its other face is no fillet.
  const JsXRef2 s = Ref(nbr[kSouth]);
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &s, edge[kSouth], &n), 1);
  gRails.insert({nbr[kSouth], edge[kSouth]});
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &c, edge[kSouth], &n), 1);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &c, edge[kSouth]), 1);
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
