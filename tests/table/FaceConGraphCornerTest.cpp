// The connectivity graph's corner choice at a vertex of several corners:
// the circle method's sides, scores, fallbacks and restarts, the classifier
// method in 3D and in uv, and the faults that raise or answer a status,
// with the geometry layer's coincidence switch put back on every path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FailWalk.h"
#include "FcgVtxFixture.h"
#include "geom/GeomTol.h"
#include "split/FaceConGraphCorner.h"
#include "split/FaceConGraphPEdgs.h"
#include "table/TtRecFlags.h"

using namespace tttest;
using namespace fcgtest;

namespace {

constexpr double kDeg = M_PI / 180.0;

JsPoint2 Dir(JsPoint2 from, double deg, double len) {
  return {from.u + len * std::cos(deg * kDeg), from.v + len * std::sin(deg * kDeg)};
}

// A face of the plane z = 0 over [0, 10]^2 with corners at V (5, 5): each
// wedge a triangle loop V -> V + len (cos b, sin b) -> V + len (cos a, sin a)
// -> V (pre-edges 0 departing V, 1, 2 arriving), the material between the
// directions b and a counter-clockwise; and a split edge from V in
// direction s (length 3) with its slit loop.
struct Wedges {
  Table t;
  JsXRef2 face{};
  int V = -1;
  std::vector<int> loops;
  int split = -1, slit = -1;
  const JsNurbCurv* uv1 = nullptr;  // the split edge's first uv curve
  Lists l;                          // the candidates at V

  Wedges(std::initializer_list<std::pair<double, double>> wedges, double s, double len = 4.0) {
    Builder b(t.get());
    const double box[6] = {0, 10, 0, 10, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    face = {shell, b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf)};
    const JsPoint2 v{5, 5};
    for (const auto& [bd, ad] : wedges) {
      const JsPoint2 uv[3] = {v, Dir(v, bd, len), Dir(v, ad, len)};
      loops.push_back(b.Loop(shell, face.b, uv, 3));
    }
    V = b.Vertex({5, 5, 0});
    const JsPoint2 w = Dir(v, s, 3.0);
    split = AddEdge(t.get(), V, b.Vertex({w.u, w.v, 0}));
    slit = AddSlit(t.get(), face, split, v, w);
    uv1 = Uv({slit, 0});
    FtrVersion fv(2300);
    VtxCollectPEdgsAtImage(t.get(), face, split, 0, v, 0, l.cands, l.flags);
  }
  const JsNurbCurv* Uv(JsXRef2 r) {
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b);
    return At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.crv;
  }
  // The index of a candidate, -1 when it is none.
  int Index(JsXRef2 r) const {
    for (int i = 0; i < JkTtCount(l.cands); ++i)
      if (*At<JsXRef2>(l.cands, i) == r) return i;
    return -1;
  }
};

// What a choice answered.
struct Choice {
  int status = -99;
  int chosen = -99;
  JsXRef2 arriving{-99, -99}, departing{-99, -99};
};
Choice Circle(Wedges& w, double tol = 1e-6, int exact = 0) {
  Choice c;
  c.status = CornerChooseByCircle(w.t.get(), w.face, tol, 0, exact, w.split, w.l.cands, w.l.flags, w.uv1, {w.slit, 0},
                                  &c.chosen, &c.arriving, &c.departing);
  return c;
}
Choice Classify(Wedges& w, int twoCurve = 0, int atPole = 0, const void* companion = nullptr) {
  Choice c;
  c.status = CornerChooseByClassify(w.t.get(), w.face, 1e-6, 0, atPole, w.split, w.l.cands, w.l.flags, w.uv1, nullptr,
                                    companion, twoCurve, {w.slit, 0}, &c.chosen, &c.arriving, &c.departing);
  return c;
}

// A corner of loop k as a choice answers it.
struct Want {
  int status;
  int loop;  // the wedge whose corner is chosen, -1 none
};

TEST(FaceConGraphCorner, TheCornerHoldingTheSplitDirectionIsChosen) {
  FtrVersion fv(2300);
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> wedges;
    double s;
    int loop;        // the circle's choice
    int classified;  // the classifier's: the first corner holding the split (-1 none)
  } cases[] = {
      {"inside the first of two", {{-45, 45}, {135, 225}}, 0, 0, 0},
      {"inside the second of two", {{-45, 45}, {135, 225}}, 180, 1, 1},
      {"inside both: the nearer side aligned better wins", {{-45, 45}, {-20, 60}}, 0, 1, 0},
      {"inside both, listed the other way", {{-20, 60}, {-45, 45}}, 0, 0, 0},
      {"inside both, equal scores: the earlier", {{-45, 45}, {-45, 90}}, 0, 0, 0},
      {"none holds it, four candidates: the largest score", {{-45, 45}, {135, 225}}, 80, 0, -1},
      {"none holds it, the other nearer", {{-45, 45}, {135, 225}}, 100, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Wedges w({k.wedges[0], k.wedges[1]}, k.s);
    ASSERT_EQ(JkTtCount(w.l.cands), 4);
    for (auto method : {0, 1, 2}) {
      SCOPED_TRACE(method == 0 ? "circle" : method == 1 ? "classifier" : "classifier at a pole (in uv)");
      const Choice c = method == 0 ? Circle(w) : Classify(w, 0, method == 2 ? 1 : 0);
      const int want = method == 0 ? k.loop : k.classified;
      if (want < 0) {
        EXPECT_EQ(c.status, 1);
        EXPECT_EQ(c.chosen, -1);
        continue;
      }
      const int L = w.loops[want];
      EXPECT_EQ(c.status, 0);
      EXPECT_EQ(c.arriving, (JsXRef2{L, 2}));
      EXPECT_EQ(c.departing, (JsXRef2{L, 0}));
      EXPECT_EQ(c.chosen, w.Index({L, 2}));
    }
  }
}

TEST(FaceConGraphCorner, TheClassifierTakesTheFirstCornerThatHoldsTheSplit) {
  FtrVersion fv(2300);
  // Both wedges hold direction 0: the classifier stops at the first.
  for (const auto& order : {std::vector<std::pair<double, double>>{{-45, 45}, {-20, 60}},
                            std::vector<std::pair<double, double>>{{-20, 60}, {-45, 45}}}) {
    Wedges w({order[0], order[1]}, 0);
    const Choice c = Classify(w);
    const int first = w.Index({w.loops[0], 2}) < w.Index({w.loops[1], 2}) ? 0 : 1;
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.arriving, (JsXRef2{w.loops[first], 2}));
  }
}

TEST(FaceConGraphCorner, TwoCandidatesWithoutACornerTakeTheOpenEndOrNone) {
  FtrVersion fv(2300);
  struct Case {
    const char* what;
    bool openSecond;  // the second wedge's loop is an open chain ending at V
    double s;
    Want want;
  } cases[] = {
      {"one corner holding it", true, 0, {0, 0}},
      {"outside, the open end taken", true, 180, {0, 1}},
      {"outside, no open end", false, 90, {1, -1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Wedges w({{-45, 45}, {135, 225}}, k.s);
    if (k.openSecond) At<JsPreEdge>(At<JsLoop>(w.t->tbl_loop, w.loops[1])->list_uvcv, 2)->next = -1;
    // Only the arriving pre-edges: the first's corner and the second's end.
    JkListReset(w.l.cands);
    JkListReset(w.l.flags);
    for (int L : w.loops) {
      AppendRef(w.l.cands, {L, 2});
      AppendInt(w.l.flags, 1);
    }
    for (auto method : {0, 1}) {
      SCOPED_TRACE(method == 0 ? "circle" : "classifier");
      const Choice c = method == 0 ? Circle(w) : Classify(w);
      EXPECT_EQ(c.status, k.want.status);
      if (k.want.loop < 0) {
        EXPECT_EQ(c.chosen, -1);
        EXPECT_EQ(c.arriving, (JsXRef2{-1, -1}));
        continue;
      }
      const int L = w.loops[k.want.loop];
      EXPECT_EQ(c.arriving, (JsXRef2{L, 2}));
      EXPECT_EQ(c.departing, (k.want.loop == 0 ? JsXRef2{L, 0} : JsXRef2{-1, -1}));
      EXPECT_EQ(c.chosen, k.want.loop);
    }
  }
}

TEST(FaceConGraphCorner, ASeamSplitWithTwoOpenEndsJoinsThem) {
  struct Case {
    int version;
    bool departs;  // the first open end becomes the departing reference
  } cases[] = {{2300, true}, {1900, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    FtrVersion fv(k.version);
    Wedges w({{-45, 45}, {135, 225}}, 90);
    JkListReset(w.l.cands);
    JkListReset(w.l.flags);
    for (int L : w.loops) {
      At<JsPreEdge>(At<JsLoop>(w.t->tbl_loop, L)->list_uvcv, 2)->next = -1;
      AppendRef(w.l.cands, {L, 2});
      AppendInt(w.l.flags, 1);
    }
    const Choice c = Classify(w, 1);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.arriving, (JsXRef2{w.loops[1], 2}));
    EXPECT_EQ(c.departing, (k.departs ? JsXRef2{w.loops[0], 2} : JsXRef2{-1, -1}));
    EXPECT_EQ(c.chosen, 1);
  }
}

TEST(FaceConGraphCorner, ACornerOfTwoCoincidentCurvesRestartsAndStillChooses) {
  FtrVersion fv(2300);
  // A spike of two edges from V to (5, 9) and back, whose circle points
  // coincide at every radius, beside the wedge holding the split.
  Wedges w({{-45, 45}, {135, 225}}, 0);
  Builder b(w.t.get());
  const int p = b.Vertex({5, 9, 0});
  const int up = AddEdge(w.t.get(), w.V, p), down = AddEdge(w.t.get(), p, w.V);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = w.face;
  const int S = Append<JsLoop>(w.t->tbl_loop, 4, &lp);
  AddPEdg(w.t.get(), S, up, MakeLine2({5, 5}, {5, 9}), 1, 1, 1);
  AddPEdg(w.t.get(), S, down, MakeLine2({5, 9}, {5, 5}), 0, 1, 1);
  AppendRef(w.l.cands, {S, 1});
  AppendInt(w.l.flags, 1);
  const Choice c = Circle(w);
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.arriving, (JsXRef2{w.loops[0], 2}));
  EXPECT_EQ(c.departing, (JsXRef2{w.loops[0], 0}));
}

TEST(FaceConGraphCorner, TheCircleMethodRaisesWhereTheClassifierAnswers) {
  FtrVersion fv(2300);
  {
    SCOPED_TRACE("no candidate");
    Wedges w({{-45, 45}, {135, 225}}, 0);
    JkListReset(w.l.cands);
    JkListReset(w.l.flags);
    EXPECT_EQ(Thrown([&] { Circle(w); }), (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_CC_NONE}));
    EXPECT_EQ(Classify(w).status, 1);
  }
  {
    SCOPED_TRACE("a corner's two pre-edges on one edge");
    Wedges w({{-45, 45}, {135, 225}}, 0);
    JsPreEdge* pe0 = At<JsPreEdge>(At<JsLoop>(w.t->tbl_loop, w.loops[0])->list_uvcv, 0);
    pe0->edg_indx = At<JsPreEdge>(At<JsLoop>(w.t->tbl_loop, w.loops[0])->list_uvcv, 2)->edg_indx;
    EXPECT_EQ(Thrown([&] { Circle(w); }), (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_CC_SAME_EDGE}));
    const Choice c = Classify(w);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.arriving, (JsXRef2{-1, -1}));
  }
  {
    // Curves shorter than the uv tolerance: the first radius is negative.
    SCOPED_TRACE("no positive radius");
    Wedges w({{-45, 45}, {135, 225}}, 0, 0.5);
    const int saved = JgGeomCCiCoinOn;
    JgGeomCCiCoinOn = 7;
    EXPECT_EQ(Thrown([&] { Circle(w, 10.0); }), (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_CC_RADIUS}));
    EXPECT_EQ(JgGeomCCiCoinOn, 7);
    JgGeomCCiCoinOn = saved;
  }
  {
    SCOPED_TRACE("a candidate that cannot be read");
    Wedges w({{-45, 45}, {135, 225}}, 0);
    const JsXRef2 bad{99, 0};
    const int32_t one = 1;
    ASSERT_EQ(JkListIns(w.l.cands, 0, &bad), 0);
    ASSERT_EQ(JkListIns(w.l.flags, 0, &one), 0);
    EXPECT_EQ(Thrown([&] { Circle(w); }), (std::pair<std::string, int>{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH}));
    EXPECT_EQ(Classify(w).status, 1);
  }
  {
    SCOPED_TRACE("more end flags than candidates");
    Wedges w({{-45, 45}, {135, 225}}, 0);
    AppendInt(w.l.flags, 1);
    EXPECT_EQ(Thrown([&] { Circle(w); }), (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_CC_LIST}));
    EXPECT_EQ(Classify(w).status, 1);
  }
}

TEST(FaceConGraphCorner, TheExactRetryGivesTheSameChoice) {
  FtrVersion fv(2300);
  for (int exact : {0, 1}) {
    SCOPED_TRACE(exact);
    Wedges w({{-45, 45}, {135, 225}}, 180);
    const Choice c = Circle(w, 1e-6, exact);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.arriving, (JsXRef2{w.loops[1], 2}));
  }
}

TEST(FaceConGraphCorner, EveryPathReleasesItsGeometryAndPutsTheSwitchBack) {
  FtrVersion fv(2300);
  struct Ctx {
    std::unique_ptr<Wedges> w;
  };
  const int saved = JgGeomCCiCoinOn;
  JgGeomCCiCoinOn = 7;
  auto setup = [](JsApplTopTable*) {
    Ctx c;
    c.w = std::make_unique<Wedges>(std::initializer_list<std::pair<double, double>>{{-45, 45}, {135, 225}}, 0);
    return c;
  };
  auto check = [](JsApplTopTable*, Ctx&) { EXPECT_EQ(JgGeomCCiCoinOn, 7); };
  FailWalk(
      "circle", setup,
      [](JsApplTopTable*, Ctx& c) {
        try {
          const Choice r = Circle(*c.w);
          EXPECT_EQ(JgGeomCCiCoinOn, 7);
          return r.status;
        } catch (const JK::JkException&) {
          EXPECT_EQ(JgGeomCCiCoinOn, 7);
          return 1;
        }
      },
      check, 1, false);
  FailWalk(
      "classifier", setup, [](JsApplTopTable*, Ctx& c) { return Classify(*c.w).status; }, check, 1, false);
  // A split edge that is not exact, with the other face's surface in its
  // companion entry: described as an intersection curve, released after.
  FailWalk(
      "classifier with a companion", setup,
      [](JsApplTopTable*, Ctx& c) {
        JkEdgSetExact(c.w->t.get(), c.w->split, 0);
        const JsFace* fc = At<JsFace>(At<JsShell>(c.w->t->tbl_shell, c.w->face.a)->list_face, c.w->face.b);
        const JsNurbSurf* other =
            static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(c.w->t->list_geom, fc->surf)->geom_ent.blk);
        const Choice r = Classify(*c.w, 0, 0, &other);
        EXPECT_EQ(JkEdgGetExact(c.w->t.get(), c.w->split), 0);
        return r.status;
      },
      check, 1, false);
  JgGeomCCiCoinOn = saved;
}

}  // namespace
