// The facet object (class 157): made from a pin object's float array,
// turned back into a mesh with the vertices of its vertex data, the counts
// it refuses and its handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "block/CdPin.h"
#include "block/YePin.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdFaceFacet.h"
#include "part/CdFacet.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"

namespace {

// The triangles of a mesh, three corners each, in walk order.
std::vector<int> Tris(const JK::PIN& m) {
  std::vector<int> out;
  for (int f = m.NextFace(-1); f < m.EdgeCount(); f = m.NextFace(f)) {
    int c[3];
    JK::PinWalk::Corners(m, f, c);
    out.insert(out.end(), c, c + 3);
  }
  return out;
}

std::vector<float> Coords(const JK::PIN& m) {
  std::vector<float> out;
  for (const auto& p : m.Nodes()) {
    out.push_back(static_cast<float>(p.x));
    out.push_back(static_cast<float>(p.y));
    out.push_back(static_cast<float>(p.z));
  }
  return out;
}

class CdFacetTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdFacetClassSetup();
    CdPinClassSetup();
    // What "untouched" is checked against: one node, no triangles.
    mesh.Nodes().push_back({7, 7, 7});
  }
  std::vector<float> Words(int idx) {
    JsOmObj* o = Head(idx);
    const auto* w = static_cast<const float*>(o->record);
    return std::vector<float>(w, w + o->size / 4);
  }
  int Add(int cls, const std::vector<float>& words) { return AddRaw(cls, words.data(), words.size() * sizeof(float)); }
  // A facet object with the array behind its three head words.
  int Facet(const std::vector<float>& array) {
    std::vector<float> w = {-1.0f, -1.0f, -1.0f};
    w.insert(w.end(), array.begin(), array.end());
    return Add(kCdFacetClass, w);
  }
  int CountFacets() { return CountOfClass(kCdFacetClass); }
  // Vertex data of class 154 (points only) or 159 holding the points.
  JsObjHandle Vtx(int cls, const std::vector<float>& pts) {
    const int n = static_cast<int>(pts.size() / 3);
    int idx = -1;
    if (cls == kCdClsTriVtx) {
      const double box[6] = {0, 0, 0, 0, 0, 0};
      EXPECT_EQ(CdTriVtxCreate(kCdTriVtxPoints, box, n, pts.data(), &idx), 0);
    } else {
      int32_t id[3];
      EXPECT_EQ(CdTriVtx2Create(0, n, pts.data(), nullptr, nullptr, nullptr, nullptr, id), 0);
      idx = id[0];
    }
    return JsObjHandle{idx, nullptr, 0};
  }
  // A pin object of two triangles sharing the edge 1-2 (nodes 0 to 3).
  JsObjHandle TwoTriangles() {
    JK::PIN pin;
    JK::EdgesMap map;
    pin.AddFace(0, 1, 2, map, true);
    pin.AddFace(2, 1, 3, map, true);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPinCreate(pin, &h), 0);
    return h;
  }
  bool Untouched() const { return mesh.NodeCount() == 1 && mesh.EdgeCount() == 0 && mesh.Nodes()[0].x == 7; }

  JK::PIN mesh;  // the caller's mesh
};

// Words 0 to 2 -1.0, the pin's array behind them: counts 0, 6, 4 (no points
// of its own, two triangles, four vertices to come from the vertex data),
// then the corners.
TEST_F(CdFacetTest, CreateKeepsThePinsArrayBehindThreeWords) {
  JsObjHandle h = TwoTriangles();
  int idx = -1;
  ASSERT_EQ(CdFacetCreate(&h, &idx), 0);
  EXPECT_EQ(Head(idx)->classId, kCdFacetClass);
  EXPECT_EQ(Head(idx)->size, 12 + 4 * 9);
  EXPECT_EQ(Words(idx), (std::vector<float>{-1, -1, -1, 0, 6, 4, 0, 1, 2, 2, 1, 3}));
}

// The facet made from a pin and filled back with the pin's vertices gives
// the pin's triangles over those vertices.
TEST_F(CdFacetTest, PinToFacetAndBack) {
  JsObjHandle h = TwoTriangles();
  int idx = -1;
  ASSERT_EQ(CdFacetCreate(&h, &idx), 0);
  JsObjHandle f{idx, nullptr, 0};
  const std::vector<float> coords = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  JsObjHandle v = Vtx(kCdClsTriVtx2, coords);
  ASSERT_EQ(CdFacetGetPIN(&f, &v, &mesh), 0);
  EXPECT_EQ(Coords(mesh), coords);
  EXPECT_EQ(Tris(mesh), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(mesh.EdgeAt(1).twin, 3);
}

// A handle that is no pin object and null arguments: 1, nothing added.
TEST_F(CdFacetTest, CreateRefusals) {
  JsObjHandle other{Add(kCdClsTriVtx, {0}), nullptr, 0};
  int idx = 5;
  EXPECT_EQ(CdFacetCreate(&other, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  JsObjHandle h = TwoTriangles();
  JkErrTestClear();
  EXPECT_EQ(CdFacetCreate(nullptr, &idx), 1);
  EXPECT_EQ(CdFacetCreate(&h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
  EXPECT_EQ(CountFacets(), 0);
}

// Each allocation failing in turn: 1, no facet object, the array freed (the
// sanitizer sees no leak).
TEST_F(CdFacetTest, CreateAllocationFailuresLeaveNothing) {
  JsObjHandle h = TwoTriangles();
  int n = 1;
  for (; n < 200; ++n) {
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdFacetCreate(&h, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountFacets(), 0) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 200);
  EXPECT_EQ(CountFacets(), 1);
}

// p = 1, q = 3, r = 2: the facet's own point, one triangle, then two
// vertices of the vertex data (either kind; the third is not taken).
TEST_F(CdFacetTest, GetPINJoinsTheFacetAndTheVertices) {
  JsObjHandle f{Facet({1, 3, 2, 10, 11, 12, 0, 1, 2, 99, 98}), nullptr, 0};
  const std::vector<float> coords = {20, 21, 22, 23, 24, 25, 26, 27, 28};
  for (int cls : {kCdClsTriVtx, kCdClsTriVtx2}) {
    SCOPED_TRACE(cls);
    JsObjHandle v = Vtx(cls, coords);
    JK::PIN m;
    ASSERT_EQ(CdFacetGetPIN(&f, &v, &m), 0);
    EXPECT_EQ(Coords(m), (std::vector<float>{10, 11, 12, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(Tris(m), (std::vector<int>{0, 1, 2}));
  }
}

// Counts that make no more than three floats: nothing made, the mesh left;
// points without triangles: a mesh of nodes only.
TEST_F(CdFacetTest, GetPINWithNothingToFill) {
  JsObjHandle f{Facet({0, 0, 0}), nullptr, 0};
  EXPECT_EQ(CdFacetGetPIN(&f, nullptr, &mesh), 0);
  EXPECT_TRUE(Untouched());
  JsObjHandle g{Facet({1, 0, 0, 4, 5, 6}), nullptr, 0};
  EXPECT_EQ(CdFacetGetPIN(&g, nullptr, &mesh), 0);
  EXPECT_EQ(Coords(mesh), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(mesh.EdgeCount(), 0);
}

// The counts at the head of the array are trusted for nothing: negative,
// not whole, not finite, or past the facet's array, each refused before
// anything is read or filled.
TEST_F(CdFacetTest, GetPINRefusesCountsItCannotTrust) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<float> array;
  } cases[] = {
      {"negative p", {-1, 4, 0, 1, 2, 3, 4}},
      {"negative q", {0, -2, 0, 1, 2, 3}},
      {"negative r", {0, 0, -1}},
      {"not whole", {0.5f, 0, 0, 1, 2, 3}},
      {"not finite", {inf, 0, 0}},
      {"not a number", {0, nan, 1}},
      {"q past the array", {0, 5, 0, 1, 2}},
      {"p past the array", {3, 0, 0, 1, 2, 3, 4, 5, 6}},
      {"huge", {1e30f, 1e30f, 1e30f}},
      {"beyond any record", {0, 0, 3e9f}},
  };
  JsObjHandle v = Vtx(kCdClsTriVtx, std::vector<float>(30, 1.0f));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    JsObjHandle f{Facet(c.array), nullptr, 0};
    EXPECT_EQ(CdFacetGetPIN(&f, &v, &mesh), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
    EXPECT_TRUE(Untouched());
  }
}

// Another class, vertex data of another class or too short, indices the
// mesh cannot take: 1 and the mesh untouched.
TEST_F(CdFacetTest, GetPINRefusals) {
  JsObjHandle f{Facet({1, 3, 2, 10, 11, 12, 0, 1, 2}), nullptr, 0};
  JsObjHandle v = Vtx(kCdClsTriVtx2, {20, 21, 22, 23, 24, 25});
  JsObjHandle few = Vtx(kCdClsTriVtx2, {1, 2, 3});
  JsObjHandle fewPoints = Vtx(kCdClsTriVtx, {1, 2, 3});
  JsObjHandle shortRec{Add(kCdClsTriVtx2, {0}), nullptr, 0};
  JsObjHandle other{Add(kCdClsFacetSet, {0, 0, 0, 0, 0, 0}), nullptr, 0};
  JsObjHandle pastNodes{Facet({1, 3, 2, 10, 11, 12, 0, 1, 3}), nullptr, 0};
  JsObjHandle notTriples{Facet({1, 2, 2, 10, 11, 12, 0, 1}), nullptr, 0};
  JsObjHandle fraction{Facet({1, 3, 2, 10, 11, 12, 0, 1, 1.5f}), nullptr, 0};
  struct Case {
    const char* what;
    JsObjHandle* facet;
    JsObjHandle* vtx;
    int alert, logged;  // the alert and how often it is logged
  };
  const Case cases[] = {
      {"not a facet", &other, &v, kDbErrBadArg, 0},
      {"vertex data of another class", &f, &other, kDbErrBadArg, 1},
      {"no vertex data", &f, nullptr, kDbErrNullArg, 1},
      {"too few vertices in a per-vertex record", &f, &few, kDbErrBadArg, 0},
      {"too few vertices in a vertex object", &f, &fewPoints, kDbErrBadArg, 0},
      {"a per-vertex record too short to read", &f, &shortRec, kDbErrBadArg, 0},
      {"an index past the nodes", &pastNodes, &v, kDbErrBadArg, 1},
      {"indices that are not triples", &notTriples, &v, kDbErrBadArg, 1},
      {"an index that is not whole", &fraction, &v, kDbErrBadArg, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    EXPECT_EQ(CdFacetGetPIN(c.facet, c.vtx, &mesh), 1);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(DbLoggedCount(c.alert), c.logged);
  }
  JkErrTestClear();
  EXPECT_EQ(CdFacetGetPIN(nullptr, &v, &mesh), 1);
  EXPECT_EQ(CdFacetGetPIN(&f, &v, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

// A record too short for the three counts is refused.
TEST_F(CdFacetTest, GetPINRefusesAShortRecord) {
  JsObjHandle f{Add(kCdFacetClass, {-1, -1, -1, 0}), nullptr, 0};
  EXPECT_EQ(CdFacetGetPIN(&f, nullptr, &mesh), 1);
  EXPECT_TRUE(Untouched());
}

// Method 33 answers {word 0, 0, 0}; 36 sets word 0, marking the object
// changed only when the value differs; 9 names the class.
TEST_F(CdFacetTest, ParentWordHandlers) {
  const int idx = Facet({0, 0, 0});
  JsObjHandle parent{7, nullptr, 5};
  EXPECT_EQ(Send(idx, kOmMethodParent, nullptr, &parent), 0);
  EXPECT_EQ(parent.idx, -1);
  EXPECT_EQ(parent.obj, nullptr);
  EXPECT_EQ(parent.z, 0u);
  const int mods = Head(idx)->modCount;
  const JsObjHandle to{12, nullptr, 0};
  EXPECT_EQ(Send(idx, kOmMethodSetParent, &to, nullptr), 0);
  EXPECT_EQ(Words(idx)[0], 12.0f);
  EXPECT_EQ(Head(idx)->modCount, mods + 1);
  EXPECT_EQ(Send(idx, kOmMethodSetParent, &to, nullptr), 0);
  EXPECT_EQ(Head(idx)->modCount, mods + 1);
  EXPECT_EQ(Send(idx, kOmMethodParent, nullptr, &parent), 0);
  EXPECT_EQ(parent.idx, 12);
  // Method 2 without a running copy keeps word 0 and marks the object.
  EXPECT_EQ(Send(idx, kOmMethodRemap, nullptr, nullptr), 0);
  EXPECT_EQ(Words(idx)[0], 12.0f);
  EXPECT_EQ(Head(idx)->modCount, mods + 2);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
  EXPECT_EQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 1225));
}

// Method 1: the class, word 0 as an index, words 1 and 2, the array's float
// count.
TEST_F(CdFacetTest, DumpShowsTheWords) {
  const auto L = [](int n) { return std::string(JkMsg(JkDbMsgID(), n)); };
  const int idx = Add(kCdFacetClass, {4, 5, 6, 1, 0, 0, 7});
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, Bin(), idx, m); });
  EXPECT_EQ(text, L(1225) + " (" + std::to_string(idx) + ")\n" + L(488) + " = 4\n" + L(147) + " : 5, 6\n" + L(147) +
                      " : 4\n");
}

}  // namespace
