// The profile of an oriented edge chain: its words, the member curves and
// their reversal, the closed flag, and the throws that leave nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TtBuild.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "query/CcdProfile.h"

namespace {

using namespace tttest;
using JK::topo::Edge::CcdProfile;

// Builds a face with a square loop of side 1 and keeps its four sides in two forms, because
// CcdProfile accepts a chain of pre-edges as well as a chain of edge indices.
class CcdProfileTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(1.0, &face, &loop);
    for (int k = 0; k < 4; ++k) {
      pes.push_back(JsXRef2{loop, k});
      // The edge is read through the pre-edge, so edges[k] is the edge that pes[k] runs along.
      edges.push_back(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k)->edg_indx);
    }
  }
  // Releases a profile the way its owner does.
  static void Free(JsCcdProfile* p) {
    // The purge comes first because it needs the record to reach what hangs from it; only then is
    // the block itself freed. The pointer is passed by value, so the caller's copy still holds the
    // old address afterwards.
    CcdProfPurge(p);
    JkMemFree(&p);
  }
  // The point of a compound curve's 3D curve at its start (end).
  static JsPoint End(const JsCompoundCrv& cc, bool atEnd) {
    JsEvalCurv e{};
    // The ends are taken from the curve's own parameter range, t0 for the start and t1 for the
    // end.
    EXPECT_EQ(JkCrvEvalGeom(cc.crv3d, atEnd ? cc.crv3d->kv.t1 : cc.crv3d->kv.t0, 0, 0, &e), 0);
    return e.pnt;
  }
  int shell = -1, face = -1, loop = -1;
  std::vector<JsXRef2> pes;
  std::vector<int32_t> edges;
};

TEST_F(CcdProfileTest, AProfileHasEveryWordSet) {
  JsCcdProfile* p = CcdProfile(t.get(), pes, {1, 1, 1, 1});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ncrv, 4);
  ASSERT_NE(p->crvs, nullptr);
  EXPECT_EQ(p->scale, 1.0);
  EXPECT_EQ(p->flag, 1);
  EXPECT_EQ(p->reserved[0], 0);
  EXPECT_EQ(p->reserved[1], 0);
  EXPECT_EQ(p->reserved[2], 0);
  EXPECT_EQ(p->closed, 1);  // the square's loop comes back to its start
  EXPECT_EQ(p->link[0], -1);
  EXPECT_EQ(p->link[1], -1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p->crvs[k].nseg, 1) << k;
  Free(p);
}

TEST_F(CcdProfileTest, OneEdgeGivesOneCurveClosedOnlyForAClosedEdge) {
  struct Case {
    bool closedEdge;
    int orient;
    int want;
  };
  for (const Case c : {Case{false, 1, 0}, Case{false, -1, 0}, Case{true, 1, 1}, Case{true, -1, 1}}) {
    JsEdge* e = At<JsEdge>(t->tbl_edge, edges[0]);
    const int32_t v1 = e->vertices[1];
    // Giving both ends the same vertex is enough to make the edge count as closed. The curve
    // remains a straight side, so the flag comes from the vertices and not from the geometry.
    if (c.closedEdge) e->vertices[1] = e->vertices[0];
    JsCcdProfile* p = CcdProfile(t.get(), std::vector<int32_t>{edges[0]}, {c.orient});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ncrv, 1);
    EXPECT_EQ(p->closed, c.want) << c.closedEdge << " " << c.orient;
    Free(p);
    // The first vertex was never changed, so putting back the second one gives the next case an
    // open edge again.
    At<JsEdge>(t->tbl_edge, edges[0])->vertices[1] = v1;
  }
}

TEST_F(CcdProfileTest, AMemberAgainstTheChainIsReversed) {
  JsCcdProfile* along = CcdProfile(t.get(), std::vector<JsXRef2>{pes[1]}, {1});
  JsCcdProfile* against = CcdProfile(t.get(), std::vector<JsXRef2>{pes[1]}, {-1});
  ASSERT_NE(along, nullptr);
  ASSERT_NE(against, nullptr);
  const JsPoint a0 = End(along->crvs[0], false), a1 = End(along->crvs[0], true);
  const JsPoint r0 = End(against->crvs[0], false), r1 = End(against->crvs[0], true);
  // Side 1 runs from (1,0) to (1,1). Against the chain it starts at (1,1) and ends at (1,0), so
  // the start of each curve is compared with the end of the other.
  EXPECT_EQ(a0.x, r1.x);
  EXPECT_EQ(a0.y, r1.y);
  EXPECT_EQ(a1.x, r0.x);
  EXPECT_EQ(a1.y, r0.y);
  EXPECT_EQ((std::vector<double>{a0.x, a0.y, a1.x, a1.y}), (std::vector<double>{1, 0, 1, 1}));
  Free(along);
  Free(against);
}

TEST_F(CcdProfileTest, AChainRunBackwardsClosesByItsOtherEnds) {
  // The loop's edges against their direction, last first: each member's
  // start is its vertex 1.
  std::vector<JsXRef2> back(pes.rbegin(), pes.rend());
  JsCcdProfile* p = CcdProfile(t.get(), back, {-1, -1, -1, -1});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->closed, 1);
  EXPECT_EQ(p->ncrv, 4);
  Free(p);
  // Two members of the loop: open.
  JsCcdProfile* open = CcdProfile(t.get(), std::vector<JsXRef2>{pes[0], pes[1]}, {1, 1});
  EXPECT_EQ(open->closed, 0);
  Free(open);
}

TEST_F(CcdProfileTest, FewerOrientationsThanMembersThrow) {
  struct Case {
    size_t members, orients;
  };
  // The last case has as many orientations as members, namely none. An empty chain is refused in
  // the same way.
  for (const Case c : {Case{4, 3}, Case{2, 0}, Case{0, 0}}) {
    const std::vector<JsXRef2> chain(pes.begin(), pes.begin() + static_cast<long>(c.members));
    const std::vector<int32_t> orient(c.orients, 1);
    const long live = JkMemTestLiveBlocks();
    // Thrown runs the call and returns the source name and line of the exception as a pair.
    const auto at = Thrown([&] { CcdProfile(t.get(), chain, orient); });
    EXPECT_EQ(at.first, "src\\edge\\CcdProfile") << c.members << " " << c.orients;
    EXPECT_EQ(at.second, JK_CCDPROF_LINE_ORIENT);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

TEST_F(CcdProfileTest, AFailingAllocationReleasesTheHalfBuiltProfile) {
  const long live = JkMemTestLiveBlocks();
  std::vector<std::pair<std::string, int>> throws;
  // The nth allocation fails in each round until a run gets through without reaching it. The mixed
  // orientations send two of the four members through reversal, so failures there are covered too.
  for (long n = 1; n <= 200; ++n) {
    JkMemTestFailAt(n);
    JsCcdProfile* p = nullptr;
    const auto at = Thrown([&] { p = CcdProfile(t.get(), pes, {1, -1, 1, -1}); });
    JkMemTestFailAt(0);
    // A line of 0 means that nothing was thrown, so the profile is complete and has to be freed
    // here.
    if (at.second == 0) {
      ASSERT_NE(p, nullptr);
      Free(p);
      break;
    }
    throws.push_back(at);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // More than two failures are needed so that the two entries read below exist and at least one
  // comes from building a member.
  ASSERT_GT(throws.size(), 2u);
  // The record, then the curve array; the later ones are the members'.
  EXPECT_EQ(throws[0], std::make_pair(std::string("src\\edge\\CcdProfile"), int(JK_CCDPROF_LINE_ALLOC)));
  EXPECT_EQ(throws[1], std::make_pair(std::string("src\\edge\\CcdProfile"), int(JK_CCDPROF_LINE_CRVS)));
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
