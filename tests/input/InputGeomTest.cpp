// Geometric inputs: points, directions, placements, topology-table
// references, labels and the stores of matrix inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "InputFixture.h"
#include "DbLogged.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "access/CdNrb.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "input/JkInpEnt.h"
#include "input/JkInp.h"
#include "input/JkInpGeom.h"
#include "om/OmArray.h"

using namespace input_test;

namespace {

constexpr int kEdgeCls = 491;  // an entity answering method 44 with {7, its first word}
constexpr int kCurveCls =
    492;  // an entity answering method 21 with a copy of a line from (0, 0, 0) to (its first word, 0, 0)

// Method 23: a placement moved by (its first word, 0, 0).
int Mat23(JsObjHandle* h, JsObjMsg* m) {
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  JsMat3 t = JgIdentMat3;
  // The copied identity flag has to be cleared, because the matrix is about to carry a
  // translation.
  t.ident = 0;
  t.m[0][3] = w[0];
  *reinterpret_cast<JsMat3*>(m->arg2) = t;
  return 0;
}

// Method 44: an object made by Edge(11) answers {7, 11}, so b tells the test edges apart while a
// is the same for them.
int TtRef44(JsObjHandle* h, JsObjMsg* m) {
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  *reinterpret_cast<JsTtRef*>(m->arg2) = JsTtRef{7, w[0]};
  return 0;
}

// Method 21: an owned line to (its first word, 0, 0); a first word of 0
// answers with no geometry.
int Line21(JsObjHandle* h, JsObjMsg* m) {
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  if (w[0] == 0) {
    // The status is still 0, so a caller has to look at the kind to learn that there is no curve.
    g->kind = -1000;
    return 0;
  }
  const double a[3] = {0, 0, 0}, b[3] = {static_cast<double>(w[0]), 0, 0};
  g->kind = 1;
  return MakeLine(a, b, 3, &g->crv);
}

// Adds two entity classes whose methods derive their answers from the object's first word, so that
// a test can predict placements, references and curves from the number it stores.
class InputGeomTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    OmMethodSet(kEdgeCls, 24, Answer0);
    OmMethodSet(kEdgeCls, 44, TtRef44);
    OmMethodSet(kEdgeCls, 23, Mat23);
    OmMethodSet(kCurveCls, 21, Line21);
    OmMethodSet(kCurveCls, 24, Answer0);
  }
  void TearDown() override {
    // Method settings belong to the library, which stays up for the whole suite, so they are
    // removed after each case.
    OmMethodSet(kEdgeCls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kEdgeCls, 44, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kEdgeCls, 23, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCurveCls, 21, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCurveCls, 24, static_cast<JfOmMethodFn>(nullptr));
    InputFixture::TearDown();
  }
  // A point object: position, direction, direction kind 1 when given.
  int Point(const double p[3], const double* d = nullptr) {
    // The zeroed record keeps the kind byte at 88 equal to 0 when no direction is given. Position
    // fills bytes 0 to 23, direction bytes 24 to 47.
    uint8_t rec[160] = {};
    std::memcpy(rec, p, 24);
    if (d) {
      std::memcpy(rec + 24, d, 24);
      rec[88] = 1;
    }
    return AddObj(78, rec, sizeof rec);
  }
  int Edge(int word) {
    const int32_t body[2] = {word, 0};
    return AddObj(kEdgeCls, body, sizeof body);
  }
};

TEST_F(InputGeomTest, PointsAndTheirList) {
  const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  ASSERT_EQ(JkLogIdx_Append(data, 1, Point(a)), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 1, Point(b)), 0);
  double p[3] = {9, 9, 9};
  // The third argument is the number of coordinates: with 2, z keeps its 9.
  ASSERT_EQ(JkInpPnt(data, 1, 2, p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(p[2], 9.0);
  int count = 0;
  double* list = nullptr;
  // Points are packed by the same number: (1, 2) and (4, 5) become {1, 2, 4, 5}, so index 2 is the
  // second point's x.
  ASSERT_EQ(JkInpPntList(data, 1, 2, &count, &list), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[2], 4.0);
  EXPECT_EQ(list[3], 5.0);
  JkMemFree(&list);
  // A member that is not a point.
  int s = -1;
  ASSERT_EQ(OmStringCreate("x", 0, &s), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 1, s), 0);
  // One member that is not a point fails the whole list, and the count of 2 left from before is
  // set back to 0.
  EXPECT_EQ(JkInpPntList(data, 1, 3, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  Set(2, s);
  EXPECT_EQ(JkInpPnt(data, 2, 3, p), 1);
}

TEST_F(InputGeomTest, DirectionOfAPointInput) {
  const double p[3] = {1, 1, 1};
  const double d[3] = {0, 1, 0};
  const double zero[3] = {0, 0, 0};
  // Field 1 has no direction, field 2 has (0, 1, 0) and field 3 has one of zero length. Both the
  // missing and the zero direction fall back to the z axis.
  Set(1, Point(p));
  Set(2, Point(p, d));
  Set(3, Point(p, zero));
  struct Case {
    int field;
    double want[3];
  };
  for (const Case& c : {Case{1, {0, 0, 1}}, Case{2, {0, 1, 0}}, Case{3, {0, 0, 1}}}) {
    double pos[3] = {}, dir[3] = {};
    ASSERT_EQ(JkInpDir(data, c.field, pos, dir), 0) << c.field;
    EXPECT_EQ(pos[0], 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dir[i], c.want[i]) << c.field << " " << i;
  }
  int count = 0;
  double *dirs = nullptr, *pnts = nullptr;
  // Field 2 now holds a point with a direction and one without, giving {0, 1, 0, 0, 0, 1}.
  ASSERT_EQ(JkLogIdx_Append(data, 2, Point(p)), 0);
  ASSERT_EQ(JkInpDirList(data, 2, &count, &dirs, &pnts), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(dirs[1], 1.0);
  EXPECT_EQ(dirs[5], 1.0);
  JkMemFree(&dirs);
  JkMemFree(&pnts);
}

TEST_F(InputGeomTest, PointsAreReadThroughThePointClass) {
  const double a[3] = {1, 2, 3};
  ASSERT_EQ(JkLogIdx_Append(data, 1, Point(a)), 0);
  double p[3] = {9, 9, 9};
  ASSERT_EQ(JkInpPnt(data, 1, 1, p), 0);
  EXPECT_EQ(p[2], 3.0);
  // Without the point class's services a point cannot be read.
  const JsDbPnt3Calls saved = JgDbPnt3Calls;
  // An empty table takes the services away. It is restored right after the one call, since other
  // cases read points through it too.
  JgDbPnt3Calls = JsDbPnt3Calls{};
  JkErrTestClear();
  p[2] = 9.0;
  EXPECT_EQ(JkInpPnt(data, 1, 1, p), 1);
  JgDbPnt3Calls = saved;
  EXPECT_EQ(p[2], 9.0);
  EXPECT_EQ(DbLoggedText(kDbErrNoService).find("CdPnt3InqXyz") != std::string::npos, true);
}

TEST_F(InputGeomTest, PlacementFrameAroundTheDirection) {
  struct Case {
    double dir[3];
    double x[3], y[3], z[3];
  };
  const double pos[3] = {2, 3, 4};
  for (const Case& c :
       {Case{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, Case{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        // A long direction is normalised before the axis test.
        Case{{5, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, Case{{0, 0, -3}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}) {
    JsObjHandle h{Point(pos, c.dir), nullptr, 0};
    JsMat3 m{};
    ASSERT_EQ(CdPnt3PlaceMat(&h, &m), 0);
    // The axes are the columns 0 to 2 and the position is column 3. The y axis is z cross x: for z
    // (0, 0, -1) and x (1, 0, 0) it is (0, -1, 0).
    for (int r = 0; r < 3; ++r) {
      EXPECT_NEAR(m.m[r][0], c.x[r], 1e-12) << c.dir[0] << c.dir[2] << " row " << r;
      EXPECT_NEAR(m.m[r][1], c.y[r], 1e-12) << c.dir[0] << c.dir[2] << " row " << r;
      EXPECT_NEAR(m.m[r][2], c.z[r], 1e-12) << c.dir[0] << c.dir[2] << " row " << r;
      EXPECT_EQ(m.m[r][3], pos[r]);
    }
  }
  // Without a direction: the identity moved to the point.
  Set(5, Point(pos));
  JsMat3 m{};
  ASSERT_EQ(JkInpPntMat(data, 5, &m), 0);
  EXPECT_EQ(m.m[0][0], 1.0);
  EXPECT_EQ(m.m[2][2], 1.0);
  EXPECT_EQ(m.m[1][3], 3.0);
  // The axes are those of the identity, but the translation means the identity flag must be off.
  EXPECT_EQ(m.ident, 0);
}

TEST_F(InputGeomTest, UniqueReferencesSkipAnEdgeNamedTwice) {
  const int e1 = Edge(11), e2 = Edge(12);
  // The first edge comes in through two separate path objects, so the duplicate shows in the
  // reference {7, 11} and not in the input index.
  for (int e : {e1, e2, e1}) ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(e)), 0);
  int count = 0;
  JsTtRef* refs = nullptr;
  ASSERT_EQ(JkInpTtRefsUniq(data, 1, &count, &refs), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(refs[0].b, 11);
  EXPECT_EQ(refs[1].b, 12);
  JkMemFree(&refs);
  ASSERT_EQ(JkInpTtRefs(data, 1, &count, &refs), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(refs[2].b, 11);
  EXPECT_EQ(refs[2].a, 7);
  JkMemFree(&refs);
  JsListObj* list = nullptr;
  // With 1 as the third argument the repeated edge is dropped, leaving two elements of one 4-byte
  // integer. JkInpTtRefs2 below, called with 0, keeps all three as 8-byte pairs.
  ASSERT_EQ(JkInpTtEnts(data, 1, 1, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 2);
  EXPECT_EQ(list->elemSize, 4);
  JkListDel(&list);
  ASSERT_EQ(JkInpTtRefs2(data, 1, 0, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 3);
  EXPECT_EQ(list->elemSize, 8);
  JkListDel(&list);
  JsTtRef r{};
  ASSERT_EQ(JkInpTtRef(data, 1, &r), 0);
  EXPECT_EQ(r.b, 11);
  // An empty field: nothing found, no list.
  ASSERT_EQ(JkInpTtRefs2(data, 6, 0, &list), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(JkInpOhTtRef(9999, &r), 1);
  // The reference still held {7, 11}; a failure overwrites both halves.
  EXPECT_EQ(r.a, -1);
  EXPECT_EQ(r.b, -1);
}

TEST_F(InputGeomTest, IteratorReferences) {
  const int e1 = Edge(21);
  ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(e1)), 0);
  JsInpItr itr{};
  ASSERT_EQ(JkInpItrInit(data, 1, &itr), 0);
  JsTtRef r{};
  int input = -1;
  ASSERT_EQ(JkInpItrTtRef(&itr, -1, &input, &r), 0);
  EXPECT_EQ(r.b, 21);
  // The end of the iteration also clears the reference, so a stale 21 cannot be taken for a
  // member.
  EXPECT_EQ(JkInpItrTtRef(&itr, -1, &input, &r), -1);
  EXPECT_EQ(r.b, -1);
}

TEST_F(InputGeomTest, XformBeyondTheMembersLeavesTheOutput) {
  const int edge = Edge(5);
  ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(edge)), 0);
  double m4[16];
  for (double& v : m4) v = 42.0;
  // Members are counted from 1, so 2 is already past the single one here.
  EXPECT_EQ(JkInpXform(data, 1, 2, 0, m4, nullptr, nullptr), 1);
  for (double v : m4) EXPECT_EQ(v, 42.0);
  // The first member: the entity's placement, as a 4 x 4 matrix by rows.
  int entity = -1;
  ASSERT_EQ(JkInpXform(data, 1, 1, 0, m4, nullptr, &entity), 0);
  EXPECT_EQ(entity, edge);
  EXPECT_EQ(m4[0], 1.0);
  // Index 3 ends the first row, where the x translation sits: the edge's word 5.
  EXPECT_EQ(m4[3], 5.0);
  EXPECT_EQ(m4[5], 1.0);
  EXPECT_EQ(m4[1], 0.0);
  EXPECT_EQ(m4[15], 1.0);
  double line[6] = {1, 1, 1, 1, 1, 1};
  // Unlike JkInpXform, JkInpLine zeroes its output when the member does not exist.
  EXPECT_EQ(JkInpLine(data, 1, 3, 0, line, nullptr, nullptr), 1);
  for (double v : line) EXPECT_EQ(v, 0.0);
}

TEST_F(InputGeomTest, FrameVectorsOfTheFirstEntity) {
  ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(Edge(8))), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(Edge(9))), 0);
  double o[3], x[3], y[3], z[3];
  ASSERT_EQ(JkInpFrameVecs(data, 1, o, x, y, z), 0);
  // The second entity would give 9, so 8 shows that the frame comes from the first.
  EXPECT_EQ(o[0], 8.0);
  EXPECT_EQ(o[1], 0.0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(y[1], 1.0);
  EXPECT_EQ(z[2], 1.0);
  EXPECT_EQ(z[0], 0.0);
  EXPECT_EQ(JkInpFrameVecs(data, 2, o, x, y, z), -1);
}

TEST_F(InputGeomTest, FailedMatrixStoreKeepsTheOldInput) {
  const double p[3] = {1, 2, 3};
  const int old = Point(p);
  Set(1, old);
  const JsMat3 m = JgIdentMat3;
  // The matrix objects are not in this build: nothing made, nothing lost.
  EXPECT_EQ(JkLogMat(data, 1, &m), 1);
  EXPECT_EQ(JkInpIdx(data, 1), old);
  double q[3] = {};
  // The old point can still be read, so the failed store left the object itself alone as well as
  // its index in the field.
  EXPECT_EQ(JkInpPnt(data, 1, 3, q), 0);
  EXPECT_EQ(q[2], 3.0);
}

TEST_F(InputGeomTest, MatrixOfAFieldObject) {
  const double p[3] = {1, 2, 3};
  Set(1, Point(p));
  JsMat3 m{};
  m.ident = 0;
  // A class without method 23: the manager's refusal, identity handed out.
  EXPECT_EQ(JkInpMat(data, 1, &m), 1);
  EXPECT_EQ(m.ident, JgIdentMat3.ident);
  // Nothing is stored in field 7, and that counts as success here, not as -1.
  EXPECT_EQ(JkInpMat(data, 7, &m), 0);
}

TEST_F(InputGeomTest, CurveOfAFieldObjectIsACopy) {
  struct Case {
    int32_t end;  // the line's end x; 0: the object has no geometry
    int status;
  } cases[] = {{5, 0}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    const int32_t body[2] = {c.end, 0};
    Set(1, AddObj(kCurveCls, body, sizeof body));
    // The pointer starts at a non-null dummy, so the null expected on failure must come from the
    // call.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(JkInpNrbCrv(data, 1, &out), c.status);
    auto* crv = static_cast<JsNurbCurv*>(out);
    if (c.status != 0) {
      EXPECT_EQ(crv, nullptr);
      continue;
    }
    ASSERT_NE(crv, nullptr);
    const int s = crv->stride;
    // Poles lie stride doubles apart, so this is the x of the last one; two poles at stride 3
    // would put it at cps[3].
    EXPECT_EQ(crv->cps[(crv->ncp - 1) * s], 5.0);
    // The copy belongs to the caller, who frees it.
    JkCrvFree(&crv);
  }
}

TEST_F(InputGeomTest, GeometryOfAPathEntity) {
  const int32_t body[2] = {7, 0};
  const int curve = AddObj(kCurveCls, body, sizeof body);
  const int path[2] = {-2, curve};
  JsObjHandle h{};
  JsGeomEnt g{};
  ASSERT_EQ(CdGetGeomByPath(2, path, 0, 0, 0, &h, &g), 0);
  EXPECT_EQ(h.idx, curve);
  ASSERT_EQ(g.kind, 1);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_EQ(g.crv->cps[(g.crv->ncp - 1) * g.crv->stride], 7.0);
  // Freeing through CdNrbFree also nulls the curve pointer in the entity record.
  CdNrbFree(&h, &g);
  EXPECT_EQ(g.crv, nullptr);
  // An entity that refuses method 21: its status, the handle left as it was.
  const int other = Edge(1);
  const int bad[2] = {-2, other};
  // The odd start value -5 shows whether the handle was touched; JkInpOh, by contrast, sets it to
  // -1 on failure.
  JsObjHandle left{-5, nullptr, 0};
  JsGeomEnt none{};
  EXPECT_EQ(CdGetGeomByPath(2, bad, 0, 0, 0, &left, &none), 1);
  EXPECT_EQ(left.idx, -5);
  EXPECT_EQ(none.crv, nullptr);
}

TEST_F(InputGeomTest, LabelsOfInputs) {
  const int e = Ent();
  const int pp = Ppath(e);
  Set(1, pp);
  int s = -1;
  ASSERT_EQ(OmStringCreate("x", 0, &s), 0);
  Set(2, s);
  int* lbl = nullptr;
  ASSERT_EQ(JkInpLbl_ActBin(data, 1, &lbl), 0);
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(lbl[0], -2);
  EXPECT_EQ(lbl[1], e);
  EXPECT_EQ(lbl[2], 0);
  // This form returns an array of the caller's own, closing 0 included. The pointer form below
  // hands out a read-only pointer that is not freed here.
  JkMemFree(&lbl);
  EXPECT_EQ(JkInpLbl_ActBin(data, 2, &lbl), 1);
  EXPECT_EQ(JkInpLbl_ActBin(data, 3, &lbl), -1);
  const int* ptr = nullptr;
  ASSERT_EQ(JkInpLblPtr_ActBin(data, 1, &ptr), 0);
  EXPECT_EQ(ptr[1], e);
  EXPECT_EQ(JkInpLblPtr_ActBin(data, 2, &ptr), 1);
  EXPECT_EQ(ptr, nullptr);
  const double p[3] = {0, 0, 0};
  Set(4, Point(p));
  // A point gives -1 where the unlabelled string gave 1, so the two refusals can be told apart.
  EXPECT_EQ(JkInpLblPtr_ActBin(data, 4, &ptr), -1);
}

TEST_F(InputGeomTest, BoundsOfMembers) {
  const int e1 = Edge(31), e2 = Edge(32);
  for (int e : {e1, e2}) ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(e)), 0);
  int count = 0;
  JsInpBnd* b = nullptr;
  ASSERT_EQ(JkInpBnd(data, 1, &count, &b), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(b[0].object, e1);
  EXPECT_EQ(b[1].ref.b, 32);
  EXPECT_EQ(b[1].par1, 0.0);
  JkMemFree(&b);
  Set(2, 9999);
  // The count was 2 and the array pointer was in use before, so the checks below show that a
  // failure resets both.
  EXPECT_NE(JkInpBnd(data, 2, &count, &b), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(b, nullptr);
}

}  // namespace
