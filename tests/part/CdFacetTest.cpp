// The facet object (class 157): made from a mesh's float array, turned back
// into a mesh with the vertices of its vertex data, the counts it refuses,
// the services it waits for and its handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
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

// What the services were given and give.
struct Svc {
  std::vector<float> array;   // the mesh's float array
  int arrayStatus = 0;
  int pinAsked = -1;          // the mesh object asked for its array
  std::vector<float> filled;  // what the mesh was filled from
  void* mesh = nullptr;
  int fills = 0;
};
Svc* gSvc = nullptr;

int GetFloats(JsObjHandle* pin, float** floats, int* count) {
  gSvc->pinAsked = pin->idx;
  if (gSvc->arrayStatus) return gSvc->arrayStatus;
  const size_t n = gSvc->array.size();
  if (JkMemAlloc(n * sizeof(float) + 1, floats) != 0) return 1;
  if (n) std::memcpy(*floats, gSvc->array.data(), n * sizeof(float));
  *count = static_cast<int>(n);
  return 0;
}
int Fill(void* mesh, const float* floats, int count) {
  ++gSvc->fills;
  gSvc->mesh = mesh;
  gSvc->filled.assign(floats, floats + count);
  return 0;
}

class CdFacetTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdFacetClassSetup();
    gSvc = &svc;
    saved = JgCdFacetObjCalls;
    JgCdFacetObjCalls = JsCdFacetObjCalls{GetFloats, Fill};
  }
  void TearDown() override {
    JgCdFacetObjCalls = saved;
    gSvc = nullptr;
    ClassObjTest::TearDown();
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

  Svc svc;
  JsCdFacetObjCalls saved{};
  int mesh = 0;  // the caller's mesh, opaque here
};

// Words 0 to 2 -1.0, the mesh's array behind them: 12 bytes plus 4 a float.
TEST_F(CdFacetTest, CreateKeepsTheArrayBehindThreeWords) {
  svc.array = {1, 2, 0, 7, 8, 9, 10, 11, 12, 5, 6};
  const int pin = Add(kCdClsTriVtx, {0});
  JsObjHandle h{pin, nullptr, 0};
  int idx = -1;
  ASSERT_EQ(CdFacetCreate(&h, &idx), 0);
  EXPECT_EQ(svc.pinAsked, pin);
  EXPECT_EQ(Head(idx)->classId, kCdFacetClass);
  EXPECT_EQ(Head(idx)->size, 12 + 4 * 11);
  std::vector<float> want = {-1.0f, -1.0f, -1.0f};
  want.insert(want.end(), svc.array.begin(), svc.array.end());
  EXPECT_EQ(Words(idx), want);
}

// Arrays that cannot be a facet's, a failing or missing service and null
// arguments: 1, nothing added.
TEST_F(CdFacetTest, CreateRefusals) {
  const int pin = Add(kCdClsTriVtx, {0});
  JsObjHandle h{pin, nullptr, 0};
  const struct {
    const char* what;
    std::vector<float> array;
    int status;
    bool service;
    int alert, logged;  // the alert and how often it is logged
  } cases[] = {
      {"an empty array", {}, 0, true, kDbErrBadArg, 1},
      {"fewer than the three counts", {1, 2}, 0, true, kDbErrBadArg, 1},
      {"the service fails", {1, 2, 3}, 4, true, kDbErrBadArg, 0},
      {"no service", {1, 2, 3}, 0, false, kDbErrNoService, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    svc.array = c.array;
    svc.arrayStatus = c.status;
    JgCdFacetObjCalls.pinGetFloatArray = c.service ? GetFloats : nullptr;
    int idx = 5;
    EXPECT_EQ(CdFacetCreate(&h, &idx), 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(DbLoggedCount(c.alert), c.logged);
    EXPECT_EQ(CountFacets(), 0);
  }
  JgCdFacetObjCalls.pinGetFloatArray = GetFloats;
  int idx = 5;
  JkErrTestClear();
  EXPECT_EQ(CdFacetCreate(nullptr, &idx), 1);
  EXPECT_EQ(CdFacetCreate(&h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
  EXPECT_EQ(CountFacets(), 0);
}

// Each allocation failing in turn: 1, no facet object, the array freed (the
// sanitizer sees no leak).
TEST_F(CdFacetTest, CreateAllocationFailuresLeaveNothing) {
  svc.array = {1, 2, 0, 7, 8, 9, 10, 11, 12, 5, 6};
  JsObjHandle h{Add(kCdClsTriVtx, {0}), nullptr, 0};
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

// p = 1, q = 2, r = 2: q + (p + 1) x 3 = 8 floats of the facet, then two
// vertices of the vertex data; the mesh is filled from the 14 floats.
TEST_F(CdFacetTest, GetPINJoinsTheFacetAndTheVertices) {
  const std::vector<float> array = {1, 2, 2, 10, 11, 12, 0, 1, 99, 98};
  JsObjHandle f{Facet(array), nullptr, 0};
  // Either kind of vertex data holds three vertices; the first two are taken.
  const std::vector<float> coords = {20, 21, 22, 23, 24, 25, 26, 27, 28};
  for (int cls : {kCdClsTriVtx, kCdClsTriVtx2}) {
    SCOPED_TRACE(cls);
    JsObjHandle v = Vtx(cls, coords);
    svc.fills = 0;
    ASSERT_EQ(CdFacetGetPIN(&f, &v, &mesh), 0);
    EXPECT_EQ(svc.fills, 1);
    EXPECT_EQ(svc.mesh, &mesh);
    const std::vector<float> want = {1, 2, 2, 10, 11, 12, 0, 1, 20, 21, 22, 23, 24, 25};
    EXPECT_EQ(svc.filled, want);
  }
}

// Counts that make no more than three floats: nothing made, the mesh left.
TEST_F(CdFacetTest, GetPINWithNothingToFill) {
  JsObjHandle f{Facet({0, 0, 0}), nullptr, 0};
  EXPECT_EQ(CdFacetGetPIN(&f, nullptr, &mesh), 0);
  EXPECT_EQ(svc.fills, 0);
  // No vertices: the vertex data is not needed.
  JsObjHandle g{Facet({1, 0, 0, 4, 5, 6}), nullptr, 0};
  EXPECT_EQ(CdFacetGetPIN(&g, nullptr, &mesh), 0);
  EXPECT_EQ(svc.fills, 1);
  EXPECT_EQ(svc.filled, (std::vector<float>{1, 0, 0, 4, 5, 6}));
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
    EXPECT_EQ(svc.fills, 0);
  }
}

// Another class, vertex data of another class, services that fail or are
// missing: 1 and the mesh untouched.
TEST_F(CdFacetTest, GetPINRefusals) {
  const std::vector<float> array = {1, 2, 2, 10, 11, 12, 0, 1};
  JsObjHandle f{Facet(array), nullptr, 0};
  JsObjHandle v = Vtx(kCdClsTriVtx2, {20, 21, 22, 23, 24, 25});
  JsObjHandle few = Vtx(kCdClsTriVtx2, {1, 2, 3});
  JsObjHandle fewPoints = Vtx(kCdClsTriVtx, {1, 2, 3});
  JsObjHandle shortRec{Add(kCdClsTriVtx2, {0}), nullptr, 0};
  JsObjHandle other{Add(kCdClsFacetSet, {0, 0, 0, 0, 0, 0}), nullptr, 0};
  struct Case {
    const char* what;
    JsObjHandle* facet;
    JsObjHandle* vtx;
    bool fillService;
    int alert, logged;  // the alert and how often it is logged
  };
  const Case cases[] = {
      {"not a facet", &other, &v, true, kDbErrBadArg, 0},
      {"vertex data of another class", &f, &other, true, kDbErrBadArg, 1},
      {"no vertex data", &f, nullptr, true, kDbErrNullArg, 1},
      {"too few vertices in a per-vertex record", &f, &few, true, kDbErrBadArg, 0},
      {"too few vertices in a vertex object", &f, &fewPoints, true, kDbErrBadArg, 0},
      {"a per-vertex record too short to read", &f, &shortRec, true, kDbErrBadArg, 0},
      {"no fill service", &f, &v, false, kDbErrNoService, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkErrTestClear();
    JgCdFacetObjCalls.pinFill = c.fillService ? Fill : nullptr;
    EXPECT_EQ(CdFacetGetPIN(c.facet, c.vtx, &mesh), 1);
    EXPECT_EQ(svc.fills, 0);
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
  EXPECT_EQ(svc.fills, 0);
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
