// The failure builders of an edge, a face and a vertex: their labels,
// default and set marker points, the geometry they take from the table, and
// the item each adds to a report.
#include <string>
#include <utility>

#include "query/FacePtOn.h"
#include "repair/FailureEdgeHelper.h"
#include "repair/FailureFaceHelper.h"
#include "repair/FailureVertexHelper.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The square face [0, 10]^2 of the plane z = 0 in a table of its own, and
// twelve more bare edges (indices 4 to 15) between two far vertices.
class FailureBuilderTest : public TableTest {
 protected:
  // The square takes edges 0 to 3 and vertices 0 to 3, so the bare edges begin at 4. All twelve
  // run from y = 0 to y = 6 at x = 20, away from the square, so a marker at x = 20 can only have
  // come from one of them.
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(10, &face, &loop);
    const int v0 = AppendVertex(t.get(), {20, 0, 0});
    const int v1 = AppendVertex(t.get(), {20, 6, 0});
    for (int i = 0; i < 12; ++i) AppendEdge(t.get(), v0, v1, MakeLine3({20, 0, 0}, {20, 6, 0}), true);
  }
  // Gives the edge (or face, with shell >= 0) a database index record
  // naming document object db.
  void GiveDbIdx(int edge, int db) { At<JsEdge>(t->tbl_edge, edge)->db_idx = AppendDbIdx(t.get(), 1, db); }
  // A failing ASSERT returns from this helper alone; the calling test goes on.
  void GiveFaceDbIdx(int db) {
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
    fc->db_idx = AppendDbIdx(t.get(), 1, db);
  }
  int shell = -1, face = -1, loop = -1;
};

// The plane spans 10 by 20, so its middle is (5, 10, 0), while the middle of the table's square is
// (5, 5, 0). A marker therefore shows which surface it was taken from. The records belong to this
// struct and are freed with it, so a builder must hold copies.
struct Geometry {
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {4, 0, 0});
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 20);
  ~Geometry() {
    JkCrvFree(&crv);
    JkSrfFree(&srf);
  }
};

void ExpectPoint(const JsPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

}  // namespace

TEST_F(FailureBuilderTest, AnEdgeBuilderOfACurveAloneShowsTheCurveUnlabelled) {
  Geometry g;
  const JK::JsFailureEdgeHelper h(g.crv);
  EXPECT_EQ(h.text(), "");
  EXPECT_EQ(h.dbIndex(), -1);
  ASSERT_TRUE(h.IsPointDefined());
  // The default marker is the middle of the curve: half way from x = 0 to x = 4.
  ExpectPoint(h.point(), 2, 0, 0);
  ASSERT_TRUE(h.IsCurveDefined());
  // The builder keeps a copy, so the caller stays the owner of the curve it passed in.
  EXPECT_NE(h.curve(), g.crv);
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  h.Build(r);
  ASSERT_EQ(r.curves().size(), 1u);
  // Colour 2, width 3 and style 0 are what an edge gets when no setter was called.
  EXPECT_EQ(r.curves()[0].colour(), 2);
  EXPECT_EQ(r.curves()[0].width(), 3);
  EXPECT_EQ(r.curves()[0].style(), 0);
  EXPECT_EQ(r.curves()[0].text(), "");
  EXPECT_TRUE(r.texts().empty());
}

TEST_F(FailureBuilderTest, AnEdgeIsLabelledByItsDatabaseIndexElseItsTableIndex) {
  GiveDbIdx(5, 7);
  GiveDbIdx(6, 0);
  struct Case {
    const JsApplTopTable* table;
    int edge;
    const char* label;
    int dbIndex;
  };
  // An edge is looked up only if there is a table. Without one the index goes into the label
  // unchecked, while a table that lacks the edge gives an empty label. dbIndex() reports the
  // stored 0 even though the label ignores it.
  const Case cases[] = {
      {t.get(), 5, "E(7)", 7},         // a database index above 0
      {t.get(), 6, "E(6[TT])", 0},     // database index 0 counts as none
      {t.get(), 12, "E(12[TT])", -1},  // no database index
      {nullptr, 12, "E(12[TT])", -1},  // no table
      {t.get(), 99, "", -1},           // an edge the table lacks
      {t.get(), -1, "", -1},           // no entity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    const JK::JsFailureEdgeHelper h(c.table, c.edge);
    EXPECT_EQ(h.text(), c.label);
    EXPECT_EQ(h.dbIndex(), c.dbIndex);
  }
}

TEST_F(FailureBuilderTest, AnEdgeOfATableIsMarkedAtItsMiddle) {
  const JK::JsFailureEdgeHelper h(t.get(), 4);
  ASSERT_TRUE(h.IsPointDefined());
  // Edge 4 runs from (20, 0, 0) to (20, 6, 0), so its middle has y = 3.
  ExpectPoint(h.point(), 20, 3, 0);
  // Naming an edge gives a label and a marker but no curve; the curve is fetched when SetCurve()
  // is called.
  EXPECT_FALSE(h.IsCurveDefined());
  const JK::JsFailureEdgeHelper none(t.get(), 99);
  EXPECT_FALSE(none.IsPointDefined());
}

TEST_F(FailureBuilderTest, TheDatabaseFilterShowsALabelledEdgeByItsTextOnly) {
  GiveDbIdx(5, 7);
  struct Case {
    int edge;
    bool filter;
    int curves;
    int texts;
  };
  const Case cases[] = {
      {5, true, 0, 1},   // filtered: the label at the marker
      {5, false, 1, 0},  // unfiltered: the curve
      {12, true, 1, 0},  // no database index: the curve whatever the filter
      {12, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.edge) + (c.filter ? " filtered" : ""));
    JK::JsFailureEdgeHelper h(t.get(), c.edge);
    // SetCurve without an argument takes the curve from the table edge. It is there in all four
    // cases, so leaving it out of the report is the work of the filter.
    h.SetDBFilter(c.filter).SetCurve();
    ASSERT_TRUE(h.IsCurveDefined());
    JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
    h.Build(r);
    EXPECT_EQ(r.curves().size(), static_cast<size_t>(c.curves));
    ASSERT_EQ(r.texts().size(), static_cast<size_t>(c.texts));
    if (c.texts) {
      EXPECT_EQ(r.texts()[0].text, "E(7)");
      ExpectPoint(r.texts()[0].point, 20, 3, 0);
    } else {
      // A curve that is shown carries the label itself, so no separate text item is added.
      EXPECT_EQ(r.curves()[0].text(), h.text());
    }
  }
}

TEST_F(FailureBuilderTest, ABuilderGivenItsOwnGeometryKeepsIt) {
  Geometry g;
  JK::JsFailureEdgeHelper e(g.crv);
  // The argument is the curve the builder itself holds. Freeing the old curve before copying the
  // new one would read freed memory, so the setter has to cope with being given its own.
  e.SetCurve(e.curve());
  ASSERT_TRUE(e.IsCurveDefined());
  EXPECT_EQ(e.curve()->ncp, g.crv->ncp);
  e.SetPointOnCurve(0.5);
  ExpectPoint(e.point(), 2, 0, 0);
  JK::JsFailureFaceHelper f(g.srf);
  // The same holds for a surface. The point taken afterwards shows that the kept surface can still
  // be evaluated.
  f.SetSurface(f.surface());
  ASSERT_TRUE(f.IsSurfaceDefined());
  EXPECT_EQ(f.surface()->ncp, g.srf->ncp);
  f.SetPointOnSurface(0.5, 0.5);
  ExpectPoint(f.point(), 5, 10, 0);
}

TEST_F(FailureBuilderTest, SetCurveWithoutAnEntityChangesNothing) {
  Geometry g;
  JK::JsFailureEdgeHelper h(g.crv);
  // The builder has no entity to take a curve from, so the call leaves the curve it was given.
  h.SetCurve();
  EXPECT_TRUE(h.IsCurveDefined());
  // An edge the table lacks: the own curve goes and none comes.
  JK::JsFailureEdgeHelper missing(t.get(), 99);
  missing.SetCurve(g.crv);
  ASSERT_TRUE(missing.IsCurveDefined());
  // Here an entity is named, so the given curve is dropped before the lookup, and the lookup finds
  // nothing.
  missing.SetCurve();
  EXPECT_FALSE(missing.IsCurveDefined());
  missing.SetCurve(nullptr);
  EXPECT_FALSE(missing.IsCurveDefined());
}

TEST_F(FailureBuilderTest, EdgeMarkersFollowTheSetters) {
  Geometry g;
  JK::JsFailureEdgeHelper h(t.get(), 4);
  h.SetPointOnCurve(0.25);
  ASSERT_TRUE(h.IsPointDefined());
  // A quarter of the edge's length of 6 gives y = 1.5.
  ExpectPoint(h.point(), 20, 1.5, 0);
  // A curve passed with the call is used for this one marker, ahead of the table's edge: 0.75 of 4
  // gives x = 3.
  h.SetPointOnCurve(g.crv, 0.75);
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 3, 0, 0);
  // A marker that cannot be worked out is unset; the point from the call before does not linger.
  h.SetPointOnCurve(nullptr, 0.5);
  EXPECT_FALSE(h.IsPointDefined());
  // Vertex 0 is a corner of the square and not an end of edge 4. Any vertex of the table will do.
  h.SetPointOnVertex(0);
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 0, 0, 0);
  h.SetPointOnVertex(999);
  EXPECT_FALSE(h.IsPointDefined());
  h.SetPoint({1, 2, 3});
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 1, 2, 3);
  // The own curve comes first.
  h.SetCurve(g.crv).SetPointOnCurve(0.5);
  ExpectPoint(h.point(), 2, 0, 0);
  JK::JsFailureEdgeHelper loose(g.crv);
  // Without a table the vertex index cannot be resolved, so the default marker in the middle of
  // the curve is lost as well.
  loose.SetPointOnVertex(0);
  EXPECT_FALSE(loose.IsPointDefined());
}

TEST_F(FailureBuilderTest, TheLabelIsOnlyChangedBySetText) {
  JK::JsFailureEdgeHelper h(t.get(), 12);
  // SetCurve comes last, so the check also shows that fetching the table's curve does not bring
  // back the label E(12[TT]).
  h.SetText("mine").SetColor(5).SetWidth(6).SetStyle(7).SetCurve();
  EXPECT_EQ(h.text(), "mine");
  EXPECT_EQ(h.colour(), 5);
  EXPECT_EQ(h.width(), 6);
  EXPECT_EQ(h.style(), 7);
  // The new label is the builder's own text, so the setter must not destroy the old one before it
  // has read it.
  h.SetText(h.text());
  EXPECT_EQ(h.text(), "mine");
  // Building a std::string from a null pointer is undefined, so the setter has to turn null into
  // an empty label itself.
  h.SetText(nullptr);
  EXPECT_EQ(h.text(), "");
  h.SetText(std::string("again"));
  EXPECT_EQ(h.text(), "again");
}

TEST_F(FailureBuilderTest, ABuilderWithNothingToShowAddsNothing) {
  // The cast selects the constructor that takes a curve pointer; the builders have others with a
  // single argument.
  const JK::JsFailureEdgeHelper edge(static_cast<const JsNurbCurv*>(nullptr));
  const JK::JsFailureFaceHelper face(static_cast<const JsNurbSurf*>(nullptr));
  EXPECT_FALSE(edge.IsPointDefined());
  EXPECT_FALSE(face.IsPointDefined());
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  edge.Build(r);
  face.Build(r);
  EXPECT_TRUE(r.curves().empty());
  EXPECT_TRUE(r.surfaces().empty());
  EXPECT_TRUE(r.texts().empty());
  EXPECT_EQ(r.getFailurePntSize(), 0);
}

TEST_F(FailureBuilderTest, APreEdgeNamesItsEdgeAndItsLoopsFace) {
  // A handle pairs a loop with a position in it. Pre-edge 1 of the square lies on edge 1, and the
  // face builder made from the same handle goes from the loop to its face.
  const JK::JsFailureEdgeHelper e(JcTtPEHndl(t.get(), JsXRef2{loop, 1}));
  EXPECT_EQ(e.text(), "E(1[TT])");
  const JK::JsFailureFaceHelper f(JcTtPEHndl(t.get(), JsXRef2{loop, 1}));
  EXPECT_EQ(f.text(), "F(" + std::to_string(shell) + "," + std::to_string(face) + "[TT])");
  const JK::JsFailureFaceHelper fl(JcTtLpHndl(t.get(), loop));
  EXPECT_EQ(fl.text(), f.text());
  // A loop the table lacks: no entity.
  const JK::JsFailureEdgeHelper e2(JcTtPEHndl(t.get(), JsXRef2{77, 0}));
  EXPECT_EQ(e2.text(), "");
  EXPECT_FALSE(e2.IsPointDefined());
  const JK::JsFailureFaceHelper f2(JcTtLpHndl(t.get(), 77));
  EXPECT_EQ(f2.text(), "");
}

TEST_F(FailureBuilderTest, CopiesOfAnEdgeBuilderOwnTheirCurvesAndMovesTakeThem) {
  Geometry g;
  JK::JsFailureEdgeHelper a(g.crv);
  a.SetText("a");
  JK::JsFailureEdgeHelper b(a);
  ASSERT_TRUE(b.IsCurveDefined());
  EXPECT_NE(b.curve(), a.curve());
  EXPECT_EQ(b.text(), "a");
  // The address is noted before the move, so the checks can tell a curve that was handed over from
  // one that was copied.
  const JsNurbCurv* held = a.curve();
  JK::JsFailureEdgeHelper c(std::move(a));
  EXPECT_EQ(c.curve(), held);
  EXPECT_FALSE(a.IsCurveDefined());  // NOLINT(bugprone-use-after-move)
  JK::JsFailureEdgeHelper d(t.get(), 4);
  // The target named edge 4 before. Assignment replaces its label too, so nothing of the old
  // entity shows.
  d = c;
  ASSERT_TRUE(d.IsCurveDefined());
  EXPECT_NE(d.curve(), c.curve());
  EXPECT_EQ(d.text(), "a");
  JK::JsFailureEdgeHelper e(t.get(), 5);
  e.SetCurve();
  const JsNurbCurv* eCurve = e.curve();
  // Both sides hold a curve here. Move assignment trades them, so the old curve of e lives on in c
  // until c is destroyed or given another.
  e = std::move(c);
  EXPECT_EQ(e.curve(), held);
  EXPECT_EQ(c.curve(), eCurve);  // NOLINT(bugprone-use-after-move)
  JK::JsFailureEdgeHelper s(t.get(), 12);
  // swap trades labels along with curves. s never had its curve fetched, so e ends up without one.
  s.swap(e);
  EXPECT_EQ(s.curve(), held);
  EXPECT_EQ(s.text(), "a");
  EXPECT_EQ(e.text(), "E(12[TT])");
  EXPECT_FALSE(e.IsCurveDefined());
}

TEST_F(FailureBuilderTest, AFaceIsLabelledByItsDatabaseIndexElseShellAndFace) {
  const std::string own = "F(" + std::to_string(shell) + "," + std::to_string(face) + "[TT])";
  EXPECT_EQ(JK::JsFailureFaceHelper(t.get(), shell, face).text(), own);
  // Without a table the indices are printed as given, even if one of them is -1. Two of -1 mean no
  // face, and the label is empty.
  EXPECT_EQ(JK::JsFailureFaceHelper(nullptr, 1, 4).text(), "F(1,4[TT])");
  EXPECT_EQ(JK::JsFailureFaceHelper(nullptr, -1, 4).text(), "F(-1,4[TT])");
  EXPECT_EQ(JK::JsFailureFaceHelper(nullptr, -1, -1).text(), "");
  EXPECT_EQ(JK::JsFailureFaceHelper(t.get(), 1, 4).text(), "");  // a face the table lacks
  GiveFaceDbIdx(5);
  // The index was given after the first builders were made. A new builder reads it from the face
  // record, and it replaces the shell and face numbers in the label.
  const JK::JsFailureFaceHelper h(t.get(), JsXRef2{shell, face});
  EXPECT_EQ(h.text(), "F(5)");
  EXPECT_EQ(h.dbIndex(), 5);
  EXPECT_EQ(JK::JsFailureFaceHelper(JcTtFcHndl(t.get(), JsXRef2{shell, face})).text(), "F(5)");
}

TEST_F(FailureBuilderTest, AFaceOfATableIsMarkedByTheSetters) {
  JK::JsFailureFaceHelper h(t.get(), shell, face);
  // By default a point inside the face.
  double inside[3] = {-1, -1, -1};
  ASSERT_EQ(FaceGetPtOnFace(t.get(), shell, face, nullptr, inside), 0);
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), inside[0], inside[1], inside[2]);
  EXPECT_GT(inside[0], 0.0);
  EXPECT_LT(inside[0], 10.0);
  EXPECT_GT(inside[1], 0.0);
  EXPECT_LT(inside[1], 10.0);
  // So is a face named by its loop, but not one the table lacks.
  const JK::JsFailureFaceHelper byLoop(JcTtLpHndl(t.get(), loop));
  ASSERT_TRUE(byLoop.IsPointDefined());
  ExpectPoint(byLoop.point(), inside[0], inside[1], inside[2]);
  EXPECT_FALSE(JK::JsFailureFaceHelper(t.get(), shell, 9).IsPointDefined());
  h.SetPointOnSurface(0.5, 0.5);  // the middle of the first loop's box
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 5, 5, 0);
  // Both parameters are fractions of the box's sides: 0.2 of 10 gives x = 2 and 0.9 of 10 gives y
  // = 9.
  h.SetPointOnSurface(0.2, 0.9);
  ExpectPoint(h.point(), 2, 9, 0);
  // Edge 4 does not bound this face, yet its middle is taken. The setter does not ask whether edge
  // and face belong together.
  h.SetPointOnEdge(4, 0.5);
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 20, 3, 0);
  h.SetPointOnEdge(99, 0.5);
  EXPECT_FALSE(h.IsPointDefined());
  h.SetPointOnVertex(2);
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 10, 10, 0);
}

TEST_F(FailureBuilderTest, AFaceWithoutALoopIsMarkedOnItsSurface) {
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  // With no loop there is no box to measure in, so the fractions apply to the ranges of the
  // surface instead: 0.25 of 10 gives y = 2.5.
  fc->lp_indx = -1;
  JK::JsFailureFaceHelper h(t.get(), shell, face);
  h.SetPointOnSurface(0.5, 0.25);  // the plane's parameter ranges are [0, 10]
  ASSERT_TRUE(h.IsPointDefined());
  ExpectPoint(h.point(), 5, 2.5, 0);
  fc->lp_indx = loop;
}

TEST_F(FailureBuilderTest, AFaceBuilderShowsItsSurfaceUnlessFiltered) {
  Geometry g;
  const JK::JsFailureFaceHelper loose(g.srf);
  EXPECT_EQ(loose.text(), "");
  ASSERT_TRUE(loose.IsPointDefined());
  // The middle of the 10 by 20 plane, not of the table's square.
  ExpectPoint(loose.point(), 5, 10, 0);
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  loose.Build(r);
  ASSERT_EQ(r.surfaces().size(), 1u);
  EXPECT_EQ(r.surfaces()[0].colour(), 2);
  EXPECT_EQ(r.surfaces()[0].transparency(), 0);
  GiveFaceDbIdx(5);
  struct Case {
    bool filter;
    int surfaces;
    int texts;
  };
  // The face has database index 5 in both rows, so the filter alone decides between the surface
  // and the text at the marker.
  const Case cases[] = {{false, 1, 0}, {true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    JK::JsFailureFaceHelper h(t.get(), shell, face);
    // Colour and transparency belong to the surface item. The marker is set for the filtered case,
    // where it becomes the position of the label.
    h.SetSurface().SetDBFilter(c.filter).SetColor(4).SetTransparency(50).SetPointOnSurface(0.5, 0.5);
    ASSERT_TRUE(h.IsSurfaceDefined());
    JK::JsFailureReport out(JE_FAILURE_FACE_SPLIT);
    h.Build(out);
    ASSERT_EQ(out.surfaces().size(), static_cast<size_t>(c.surfaces));
    ASSERT_EQ(out.texts().size(), static_cast<size_t>(c.texts));
    if (c.surfaces) {
      EXPECT_EQ(out.surfaces()[0].colour(), 4);
      EXPECT_EQ(out.surfaces()[0].transparency(), 50);
      EXPECT_EQ(out.surfaces()[0].text(), "F(5)");
    } else {
      EXPECT_EQ(out.texts()[0].text, "F(5)");
      ExpectPoint(out.texts()[0].point, 5, 5, 0);
    }
  }
}

TEST_F(FailureBuilderTest, AFaceBuilderOwnSurfaceComesFirstAndSetSurfaceNeedsBothIndices) {
  Geometry g;
  JK::JsFailureFaceHelper h(t.get(), shell, face);
  // The builder names the square as well, but the surface set here is measured: (5, 10, 0) and not
  // (5, 5, 0).
  h.SetSurface(g.srf).SetPointOnSurface(0.5, 0.5);
  ExpectPoint(h.point(), 5, 10, 0);
  h.SetPointOnSurface(nullptr, 0.5, 0.5);
  EXPECT_FALSE(h.IsPointDefined());
  // The fractions may be the ends of the range: 1.0 and 0.0 give the corner (10, 0, 0).
  h.SetPointOnSurface(g.srf, 1.0, 0.0);
  ExpectPoint(h.point(), 10, 0, 0);
  // The shell is -1, so this does not count as a face to look up, and SetSurface() leaves the
  // given surface alone.
  JK::JsFailureFaceHelper half(nullptr, -1, 4);
  half.SetSurface(g.srf).SetSurface();
  EXPECT_TRUE(half.IsSurfaceDefined());
  // Both indices are set, so SetSurface() drops the given surface first. With no table to read
  // from, none replaces it.
  JK::JsFailureFaceHelper noTable(nullptr, 1, 4);
  noTable.SetSurface(g.srf).SetSurface();
  EXPECT_FALSE(noTable.IsSurfaceDefined());
}

TEST_F(FailureBuilderTest, CopiesOfAFaceBuilderOwnTheirSurfacesAndMovesTakeThem) {
  Geometry g;
  JK::JsFailureFaceHelper a(g.srf);
  JK::JsFailureFaceHelper b(a);
  EXPECT_NE(b.surface(), a.surface());
  const JsNurbSurf* held = a.surface();
  JK::JsFailureFaceHelper c(std::move(a));
  EXPECT_EQ(c.surface(), held);
  EXPECT_FALSE(a.IsSurfaceDefined());  // NOLINT(bugprone-use-after-move)
  JK::JsFailureFaceHelper d(t.get(), shell, face);
  // d named the square and had a label, but c was built from a bare surface. The empty label is
  // copied over as well.
  d = c;
  EXPECT_NE(d.surface(), c.surface());
  EXPECT_EQ(d.text(), "");
  JK::JsFailureFaceHelper e(t.get(), shell, face);
  e = std::move(c);
  // The record itself changed hands, as the address noted before the first move shows.
  EXPECT_EQ(e.surface(), held);
  EXPECT_FALSE(c.IsSurfaceDefined());  // NOLINT(bugprone-use-after-move)
  e.swap(d);
  EXPECT_NE(e.surface(), held);
  EXPECT_EQ(d.surface(), held);
}

TEST_F(FailureBuilderTest, AVertexIsMarkedAtItsPointAndLabelledByItsIndex) {
  const int v = 2;  // (10, 10, 0)
  At<JsVertex>(t->tbl_vrtx, 1)->db_idx = AppendDbIdx(t.get(), 1, 9);
  struct Case {
    const JsApplTopTable* table;
    int vertex;
    const char* label;
    bool defined;
  };
  // A vertex without a table keeps its label but has no position, so label and marker have to be
  // checked separately.
  const Case cases[] = {
      {t.get(), v, "V(2[TT])", true},  {t.get(), 1, "V(9)", true},
      {nullptr, v, "V(2[TT])", false},  // no table: no point
      {t.get(), 99, "", false},         // a vertex the table lacks
      {t.get(), -1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertex);
    const JK::JsFailureVertexHelper h(c.table, c.vertex);
    EXPECT_EQ(h.text(), c.label);
    EXPECT_EQ(h.IsPointDefined(), c.defined);
    EXPECT_EQ(h.colour(), 2);
    EXPECT_EQ(h.size(), 1);
    EXPECT_EQ(h.style(), 1);
    JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
    h.Build(r);
    // The label is not enough to make an item: with no marker, Build adds nothing, even for
    // V(2[TT]) without a table.
    ASSERT_EQ(r.getFailurePntSize(), c.defined ? 1 : 0);
  }
  JK::JsFailureVertexHelper h(JcTtVtxHndl(t.get(), v));
  ExpectPoint(h.point(), 10, 10, 0);
  h.SetColor(3).SetSize(4).SetStyle(5).SetText("x");
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  h.Build(r);
  ASSERT_EQ(r.getFailurePntSize(), 1);
  EXPECT_EQ(r.points()[0].colour, 3);
  EXPECT_EQ(r.points()[0].size, 4);
  EXPECT_EQ(r.points()[0].style, 5);
  EXPECT_EQ(r.points()[0].text, "x");
  ExpectPoint(r.points()[0].point, 10, 10, 0);
}

TEST_F(FailureBuilderTest, AVertexBuilderOfAPointAloneIsUnlabelled) {
  JK::JsFailureVertexHelper h(JsPoint{1, 2, 3});
  EXPECT_EQ(h.text(), "");
  ASSERT_TRUE(h.IsPointDefined());
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  // The setters return the builder, so Build can follow in the same expression. A null text counts
  // as an empty one.
  h.SetText(nullptr).Build(r);
  ASSERT_EQ(r.getFailurePntSize(), 1);
  EXPECT_EQ(r.points()[0].colour, 2);
  EXPECT_EQ(r.points()[0].size, 1);
  EXPECT_EQ(r.points()[0].style, 1);
  EXPECT_EQ(r.points()[0].text, "");
  ExpectPoint(r.points()[0].point, 1, 2, 3);
  // The point can be replaced after a Build; the item already added to the report was checked
  // before this.
  h.SetPoint({4, 5, 6});
  ExpectPoint(h.point(), 4, 5, 6);
}
