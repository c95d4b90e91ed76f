// Repair of facet sets (STLRepairFacets): a closed tetrahedron passes with
// its messages, stock loading is silent but still fixes normals, a box with
// a missing side is closed into a new array, facets turned the wrong way are
// turned back; bad arguments and failed allocations keep the caller's array.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tess/StlFacets.h"
#include "tess/StlRepair.h"
#include "tess/TessInit.h"
#include "table/TtShapes.h"

using namespace tesstest;

namespace {

// The facets in a JkMemAlloc array, as the repair takes them.
struct Facets {
  int count = 0, capacity = 0;
  JsStlFacet* a = nullptr;
  explicit Facets(const std::vector<JsStlFacet>& v, int room = -1) {
    count = static_cast<int>(v.size());
    capacity = room < 0 ? count : room;
    EXPECT_EQ(JkMemAlloc(sizeof(JsStlFacet) * static_cast<size_t>(capacity), &a), 0);
    for (int i = 0; i < count; ++i) a[i] = v[static_cast<size_t>(i)];
  }
  ~Facets() { JkMemFree(&a); }
};

// The tetrahedron on the origin and the three unit points, outward.
std::vector<JsStlFacet> Tetra() {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  const double s = 1 / std::sqrt(3.0);
  return {Facet(o, y, x, {0, 0, -1}), Facet(o, x, z, {0, -1, 0}), Facet(o, z, y, {-1, 0, 0}),
          Facet(x, y, z, {s, s, s})};
}

// Every facet's normal a unit vector pointing away from the point c.
void ExpectOutward(const Facets& f, const double (&c)[3]) {
  for (int i = 0; i < f.count; ++i) {
    const JsStlFacet& t = f.a[i];
    double d = 0, len = 0;
    for (int k = 0; k < 3; ++k) {
      const double mid = (t.v[0][k] + t.v[1][k] + t.v[2][k]) / 3;
      d += (mid - c[k]) * t.n[k];
      len += t.n[k] * t.n[k];
    }
    EXPECT_GT(d, 0.0) << i;
    EXPECT_NEAR(len, 1.0, 1e-6) << i;
  }
}

// Whether text holds line as one of its lines.
bool HasLine(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

class StlRepair : public ::testing::Test {
 protected:
  void SetUp() override { JkPrintTestCapture(1); }
  void TearDown() override {
    JkPrintTestCapture(0);
    JgApplStockLoad = stock;
  }
  std::string Printed() { return JkPrintTestOutput(); }
  const int stock = JgApplStockLoad;
};

TEST_F(StlRepair, ClosedTetrahedronPassesWithItsMessages) {
  JgApplStockLoad = 0;
  Facets f(Tetra());
  JsStlFacet* before = f.a;
  ASSERT_EQ(STLRepairFacets(&f.count, &f.capacity, &f.a), 0);
  EXPECT_EQ(f.count, 4);
  EXPECT_EQ(f.a, before);
  const std::string out = Printed();
  for (const char* line :
       {"done reading facets", "Checking exact...", "All facets connected.  No nearby check necessary.",
        "No unconnected need to be removed.", "No holes need to be filled.", "Checking normal directions...",
        "Checking normal values...", "Calculating volume...", "Verifying neighbors..."}) {
    EXPECT_TRUE(HasLine(out, line)) << line;
  }
  EXPECT_EQ(out.find("Checking nearby"), std::string::npos);
  EXPECT_EQ(out.find("Backwards Edges found."), std::string::npos);
  ExpectOutward(f, {0.25, 0.25, 0.25});
}

TEST_F(StlRepair, StockLoadingIsSilentButFixesNormals) {
  JgApplStockLoad = 1;
  std::vector<JsStlFacet> v = BoxFacets();
  for (JsStlFacet& t : v) t.n[0] = t.n[1] = t.n[2] = 0;
  Facets f(v);
  ASSERT_EQ(STLRepairFacets(&f.count, &f.capacity, &f.a), 0);
  EXPECT_EQ(f.count, 12);
  EXPECT_EQ(Printed(), "");
  ExpectOutward(f, {0.5, 0.5, 0.5});
}

// The box without its top: the nearby check runs, the hole is filled, and
// the two facets more than the caller's array holds come back in a new one.
TEST_F(StlRepair, FilledHoleOutgrowsTheCallersArray) {
  JgApplStockLoad = 0;
  std::vector<JsStlFacet> v = BoxFacets();
  v.erase(v.begin() + 2, v.begin() + 4);
  Facets f(v);
  JsStlFacet* before = f.a;
  ASSERT_EQ(STLRepairFacets(&f.count, &f.capacity, &f.a), 0);
  EXPECT_EQ(f.count, 12);
  EXPECT_EQ(f.capacity, 12);
  EXPECT_NE(f.a, before);
  const std::string out = Printed();
  EXPECT_TRUE(HasLine(out, "Checking nearby. Tolerance= 0.000000 Iteration=1 of 1..."));
  EXPECT_TRUE(HasLine(out, "  Fixed 0 edges."));
  EXPECT_TRUE(HasLine(out, "Removing unconnected facets..."));
  EXPECT_TRUE(HasLine(out, "Filling holes..."));
  ExpectOutward(f, {0.5, 0.5, 0.5});
  // Room enough: the caller's array is kept.
  Facets roomy(v, 20);
  before = roomy.a;
  ASSERT_EQ(STLRepairFacets(&roomy.count, &roomy.capacity, &roomy.a), 0);
  EXPECT_EQ(roomy.count, 12);
  EXPECT_EQ(roomy.capacity, 20);
  EXPECT_EQ(roomy.a, before);
}

TEST_F(StlRepair, FacetsTurnedTheWrongWayAreTurnedBack) {
  JgApplStockLoad = 1;
  std::vector<JsStlFacet> v = BoxFacets();
  for (int i : {1, 6, 7}) {
    std::swap(v[static_cast<size_t>(i)].v[1], v[static_cast<size_t>(i)].v[2]);
    for (double& n : v[static_cast<size_t>(i)].n) n = -n;
  }
  Facets f(v);
  ASSERT_EQ(STLRepairFacets(&f.count, &f.capacity, &f.a), 0);
  EXPECT_EQ(f.count, 12);
  ExpectOutward(f, {0.5, 0.5, 0.5});
}

// The six-vertex projective plane: every edge shared by two facets, but no
// orientation agrees along all of them. Its backwards edges are reported as
// a one-sided set, which has no duplicate facets to remove.
TEST_F(StlRepair, OneSidedSetIsReportedAndKept) {
  JgApplStockLoad = 0;
  const double p[6][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0.1}, {0, -1, 0.2}, {0.3, 0.2, 1}, {-0.2, 0.1, -1}};
  const int t[10][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}, {0, 5, 1},
                        {1, 2, 4}, {2, 3, 5}, {3, 4, 1}, {4, 5, 2}, {5, 1, 3}};
  std::vector<JsStlFacet> v;
  for (const auto& f : t) v.push_back(Facet(p[f[0]], p[f[1]], p[f[2]], {0, 0, 1}));
  Facets f(v);
  ASSERT_EQ(STLRepairFacets(&f.count, &f.capacity, &f.a), 0);
  EXPECT_EQ(f.count, 10);
  const std::string out = Printed();
  EXPECT_TRUE(HasLine(out, "Backwards Edges found."));
  EXPECT_TRUE(HasLine(out, "Current Tesselation is Mobius."));
  EXPECT_TRUE(HasLine(out, "Attempting to correct. Checking for duplicate triangles."));
  EXPECT_FALSE(HasLine(out, "Mobuis Part could not be corrected."));
}

TEST_F(StlRepair, BadArgumentsAreRefused) {
  Facets f(Tetra());
  int count = 4, capacity = 4, negative = -1;
  JsStlFacet* none = nullptr;
  EXPECT_EQ(STLRepairFacets(nullptr, &capacity, &f.a), 1);
  EXPECT_EQ(STLRepairFacets(&count, nullptr, &f.a), 1);
  EXPECT_EQ(STLRepairFacets(&count, &capacity, nullptr), 1);
  EXPECT_EQ(STLRepairFacets(&count, &capacity, &none), 1);
  EXPECT_EQ(STLRepairFacets(&negative, &capacity, &f.a), 1);
  EXPECT_EQ(count, 4);
  // An empty set is repaired into an empty set.
  int zero = 0, room = 0;
  EXPECT_EQ(STLRepairFacets(&zero, &room, &none), 0);
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(none, nullptr);
}

// The new array failing: the caller's array, count and capacity as they
// were, and nothing leaks.
TEST_F(StlRepair, FailedAllocationKeepsTheCallersArray) {
  JgApplStockLoad = 1;
  std::vector<JsStlFacet> v = BoxFacets();
  v.erase(v.begin() + 2, v.begin() + 4);
  const long live = JkMemTestLiveBlocks();
  const long failures = tttest::AllocFailureWalk([&](long n) {
    Facets f(v);
    JsStlFacet* before = f.a;
    JkMemTestFailAt(n);
    const int st = STLRepairFacets(&f.count, &f.capacity, &f.a);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(f.a, before);
      EXPECT_EQ(f.count, 10);
      EXPECT_EQ(f.capacity, 10);
      EXPECT_EQ(f.a[0].v[1][0], v[0].v[1][0]);
    }
    return st;
  });
  EXPECT_GT(failures, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
