// The face of a shell under a point, the merging of coincident vertices of a
// face, and the connection of two face sets through a shared vertex.
#include <gtest/gtest.h>

#include <string>

#include "TableImage.h"
#include "TtApex.h"
#include "core/JkMsg.h"
#include "repair/FaceMrgVtxs.h"
#include "repair/FacesHasConnection.h"
#include "repair/PntOnShell.h"

using namespace tttest;

namespace {

TEST_F(TableTest, PntOnShellFindsTheFaceUnderThePoint) {
  const HoledFace h = MakeHoledFace(t.get());
  const std::string before = TableImage(t.get());
  struct Case {
    JsPoint p;
    int face;
    int onShell;
  };
  const Case cases[] = {
      {{0.25, 0.5, 0.0}, 0, 1},    // inside the outer loop
      {{0.25, 0.5, 1e-4}, 0, 1},   // within tol of the surface
      {{0.0, 0.5, 0.0}, 0, 1},     // on the outer loop
      {{1.0, 0.5, 0.0}, -1, 0},    // on the surface, in the hole
      {{0.25, 0.5, 0.01}, -1, 0},  // off the surface by more than tol
      {{5.0, 5.0, 5.0}, -1, 0},    // outside the shell's box
  };
  for (const Case& c : cases) {
    int face = 9, on = 9;
    EXPECT_EQ(JkPntOnShell(1e-3, t.get(), h.shell, &c.p, &face, &on), 0) << c.p.x << " " << c.p.z;
    EXPECT_EQ(face, c.face) << c.p.x << " " << c.p.z;
    EXPECT_EQ(on, c.onShell) << c.p.x << " " << c.p.z;
  }
  EXPECT_EQ(TableImage(t.get()), before);
  // A DELETED face and a DELETED shell hold nothing; bad arguments fail.
  const JsPoint in{0.25, 0.5, 0.0};
  int face = 9, on = 9;
  At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPntOnShell(1e-3, t.get(), h.shell, &in, &face, &on), 0);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(on, 0);
  At<JsShell>(t->tbl_shell, h.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPntOnShell(1e-3, t.get(), h.shell, &in, &face, &on), 0);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(JkPntOnShell(1e-3, t.get(), 99, &in, &face, &on), 1);
  EXPECT_EQ(JkPntOnShell(1e-3, t.get(), h.shell, nullptr, &face, &on), 1);
  EXPECT_EQ(JkPntOnShell(1e-3, t.get(), h.shell, &in, nullptr, &on), 1);
}

// The unit box and, in its shell, a thin triangle whose first two corners
// lie 1e-5 from the box's corner at the origin (and 1.4e-5 from each other).
struct Sliver {
  int shell = -1, face = -1, origin = -1, a = -1, b = -1, apex = -1;
};
Sliver MakeSliver(JsApplTopTable* tt) {
  Builder b(tt);
  Sliver s;
  s.shell = PolyBox(b, 0, 1, 0, 1, 0, 1);
  s.origin = b.Vertex({0, 0, 0});
  s.face = PolyFace(b, s.shell, {{1e-5, 0, 0}, {0, 1e-5, 0}, {0.5, 0.5, -2}});
  s.a = b.Vertex({1e-5, 0, 0});
  s.b = b.Vertex({0, 1e-5, 0});
  s.apex = b.Vertex({0.5, 0.5, -2});
  return s;
}

int Mod(JsApplTopTable* tt, int v) { return At<JsVertex>(tt->tbl_vrtx, v)->mod; }

TEST_F(TableTest, FaceMrgVtxsMergesBothCornersIntoTheShellVertex) {
  const Sliver s = MakeSliver(t.get());
  ASSERT_EQ(JkFaceMrgVtxs(1e-4, t.get(), s.face, s.shell), 0);
  EXPECT_EQ(Mod(t.get(), s.a), JK_TT_DELETED);
  EXPECT_EQ(Mod(t.get(), s.b), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), s.origin), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), s.apex), JK_TT_DELETED);
  // The triangle's edges now end at the box's corner.
  const JsLoop* lp =
      At<JsLoop>(t->tbl_loop, At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face)->lp_indx);
  const JsEdge* first = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx);
  EXPECT_EQ(first->vertices[0], s.origin);
  EXPECT_EQ(first->vertices[1], s.origin);
  // Nothing is left to merge: a second call changes nothing.
  const std::string after = TableImage(t.get());
  EXPECT_EQ(JkFaceMrgVtxs(1e-4, t.get(), s.face, s.shell), 0);
  EXPECT_EQ(TableImage(t.get()), after);
}

TEST_F(TableTest, FaceMrgVtxsWithinTheLoopKeepsTheLowerIndex) {
  const Sliver s = MakeSliver(t.get());
  const JsXRef2 face{s.shell, s.face};
  ASSERT_EQ(JkFaceMrgVtxs2(t.get(), &face, 1e-4), 0);
  EXPECT_EQ(Mod(t.get(), s.b), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), s.a), JK_TT_DELETED);
  EXPECT_NE(Mod(t.get(), s.origin), JK_TT_DELETED);  // not a vertex of the face
  // A tolerance below the corners' distance merges nothing.
  Table u;
  const Sliver s2 = MakeSliver(u.get());
  const std::string before = TableImage(u.get());
  const JsXRef2 face2{s2.shell, s2.face};
  EXPECT_EQ(JkFaceMrgVtxs2(u.get(), &face2, 1e-5), 0);
  EXPECT_EQ(TableImage(u.get()), before);
}

TEST_F(TableTest, FaceMrgVtxsPassesUpAFailure) {
  const Sliver s = MakeSliver(t.get());
  const std::string before = TableImage(t.get());
  const JsXRef2 bad{s.shell, 99};
  EXPECT_EQ(JkFaceMrgVtxs(1e-4, t.get(), 99, s.shell), 1);
  EXPECT_EQ(JkFaceMrgVtxs2(t.get(), &bad, 1e-4), 1);
  EXPECT_EQ(JkFaceMrgVtxs2(t.get(), nullptr, 1e-4), 1);
  EXPECT_EQ(TableImage(t.get()), before);
  // A merge that fails ends the scan with its status: the shell vertex
  // cannot take in a vertex whose edge list names an edge that is not there.
  AppendInt(At<JsVertex>(t->tbl_vrtx, s.a)->edges, 999);
  EXPECT_EQ(JkFaceMrgVtxs(1e-4, t.get(), s.face, s.shell), 1);
  EXPECT_NE(Mod(t.get(), s.a), JK_TT_DELETED);
}

// Boxes [0, 1]^3 and [1, 2]^3 touching at the corner (1, 1, 1).
TEST_F(TableTest, FacesConnectedThroughASharedVertex) {
  Builder b(t.get());
  const int sa = PolyBox(b, 0, 1, 0, 1, 0, 1);
  const int sb = PolyBox(b, 1, 2, 1, 2, 1, 2);
  const JsXRef2 aBottom{sa, 0}, aTop{sa, 1}, aFront{sa, 2}, bBottom{sb, 0}, bTop{sb, 1};
  struct Case {
    std::vector<JsXRef2> first, second;
    int connected;
  };
  const Case cases[] = {
      {{aTop}, {bBottom}, 1},    // one corner in common
      {{aBottom}, {bTop}, 0},    // nothing in common
      {{aBottom}, {aFront}, 1},  // an edge in common
      {{aBottom, aTop}, {bTop, bBottom}, 1},
      {{}, {bBottom}, 0},
  };
  for (const Case& c : cases) {
    int connected = 9;
    EXPECT_EQ(JkFacesHasConnectedVtx(t.get(), static_cast<int>(c.first.size()), c.first.data(),
                                     static_cast<int>(c.second.size()), c.second.data(), &connected),
              0);
    EXPECT_EQ(connected, c.connected);
  }
}

TEST_F(TableTest, FacesConnectedReportsTheFailingSet) {
  Builder b(t.get());
  const int sa = PolyBox(b, 0, 1, 0, 1, 0, 1);
  const JsXRef2 good{sa, 0}, bad{sa, 99};
  struct Case {
    JsXRef2 first, second;
    const char* where;
  };
  for (const Case& c : {Case{bad, good, "line 32"}, Case{good, bad, "line 47"}}) {
    int connected = 9;
    EXPECT_EQ(JkFacesHasConnectedVtx(t.get(), 1, &c.first, 1, &c.second, &connected), 1);
    EXPECT_EQ(connected, 0);
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrLast(&e), 0);
    const std::string text = e.text;
    EXPECT_NE(text.find("src\\face\\JkFacesHasConnection"), std::string::npos) << text;
    EXPECT_NE(text.find(c.where), std::string::npos) << text;
  }
  int connected = 9;
  EXPECT_EQ(JkFacesHasConnectedVtx(t.get(), -1, nullptr, 0, nullptr, &connected), 1);
  EXPECT_EQ(JkFacesHasConnectedVtx(t.get(), 1, nullptr, 0, nullptr, &connected), 1);
  EXPECT_EQ(JkFacesHasConnectedVtx(t.get(), 0, nullptr, 0, nullptr, nullptr), 1);
}

}  // namespace
