// GLU's tessellator runs without a GL context and gives triangles whose
// area is the polygon's.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// One Result travels through GLU as the polygon data pointer and comes back to each callback, so
// no globals are needed. The run holds pointers and not copies: they lead into the caller's rings
// or into combined, and both must outlive the tessellation.
struct Result {
  GLenum mode = 0;
  std::vector<const GLdouble*> run;         // vertices of the primitive being built
  std::vector<std::array<double, 6>> tris;  // x0 y0 x1 y1 x2 y2
  // Owns the vertices that GLU asks for. Each has its own heap block, so its address stays valid
  // when this vector grows.
  std::vector<std::unique_ptr<GLdouble[]>> combined;
  int errors = 0;
};

// Breaks a finished primitive into separate triangles. In a strip each odd triangle swaps its
// first two vertices to keep the winding: v0 to v3 give (v0, v1, v2) and (v2, v1, v3). A mode
// other than the three handled adds nothing.
void Flush(Result* r) {
  const auto& v = r->run;
  auto tri = [&](const GLdouble* a, const GLdouble* b, const GLdouble* c) {
    r->tris.push_back({a[0], a[1], b[0], b[1], c[0], c[1]});
  };
  if (r->mode == GL_TRIANGLES)
    for (size_t i = 0; i + 2 < v.size(); i += 3) tri(v[i], v[i + 1], v[i + 2]);
  else if (r->mode == GL_TRIANGLE_STRIP)
    for (size_t i = 0; i + 2 < v.size(); ++i) i % 2 ? tri(v[i + 1], v[i], v[i + 2]) : tri(v[i], v[i + 1], v[i + 2]);
  else if (r->mode == GL_TRIANGLE_FAN)
    for (size_t i = 1; i + 1 < v.size(); ++i) tri(v[0], v[i], v[i + 1]);
  r->run.clear();
}

void GLAPIENTRY OnBegin(GLenum mode, void* data) {
  auto* r = static_cast<Result*>(data);
  r->mode = mode;
  r->run.clear();
}
void GLAPIENTRY OnVertex(void* vertex, void* data) {
  static_cast<Result*>(data)->run.push_back(static_cast<GLdouble*>(vertex));
}
void GLAPIENTRY OnEnd(void* data) { Flush(static_cast<Result*>(data)); }
void GLAPIENTRY OnError(GLenum, void* data) { static_cast<Result*>(data)->errors += 1; }
// GLU calls this where contours cross or vertices merge, and later hands the pointer stored in out
// to OnVertex. The weights are ignored because a vertex carries nothing but its position.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
  auto& kept = static_cast<Result*>(data)->combined;
  kept.emplace_back(new GLdouble[3]{coords[0], coords[1], coords[2]});
  *out = kept.back().get();
}

// Positive for counterclockwise triangles: (0,0), (10,0), (10,10) gives 0.5 * (10 * 10 - 10 * 0) =
// 50.
double SignedArea(const std::array<double, 6>& t) {
  return 0.5 * ((t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1]));
}

using Ring = std::vector<std::array<GLdouble, 3>>;

// Runs GLU's tessellator over the rings (normal +z) with a winding rule.
void Tessellate(GLenum winding, std::vector<Ring>& rings, Result* r) {
  GLUtesselator* tess = gluNewTess();
  // A fatal assertion just returns from this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_NE(tess, nullptr);
  // The _DATA forms pass the polygon pointer as an extra last argument, which the callbacks cast
  // back to Result.
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(OnBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(OnEnd));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(OnError));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(OnCombine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, winding);
  // With the normal given, GLU does not work one out from the vertices, and the output winds
  // counterclockwise seen from +z.
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, r);
  for (auto& ring : rings) {
    gluTessBeginContour(tess);
    // The first pointer gives the position and the second is the opaque value OnVertex receives,
    // so the ring storage must not move before the polygon ends.
    for (auto& v : ring) gluTessVertex(tess, v.data(), v.data());
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

}  // namespace

TEST(GlTess, SquareWithSquareHoleGivesTrianglesOfTheRingArea) {
  std::vector<Ring> rings = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                             {{3, 3, 0}, {3, 7, 0}, {7, 7, 0}, {7, 3, 0}}};  // reversed: a hole
  Result r;
  ASSERT_NO_FATAL_FAILURE(Tessellate(GLU_TESS_WINDING_ODD, rings, &r));

  EXPECT_EQ(r.errors, 0);
  // Eight vertices with one hole need 8 + 2 * 1 - 2 = 8 triangles.
  ASSERT_GE(r.tris.size(), 8u);
  double area = 0;
  for (const auto& t : r.tris) {
    EXPECT_GT(SignedArea(t), 0) << "every triangle keeps the outer contour's winding";
    area += SignedArea(t);
    // No triangle covers the hole: its centroid lies outside the hole.
    const double cx = (t[0] + t[2] + t[4]) / 3, cy = (t[1] + t[3] + t[5]) / 3;
    EXPECT_FALSE(cx > 3 && cx < 7 && cy > 3 && cy < 7);
  }
  EXPECT_NEAR(area, 100.0 - 16.0, 1e-9);
}

TEST(GlTess, NonzeroWindingFillsNestedContoursOfTheSameSense) {
  // The inner square has winding number 2. That is nonzero and so filled, while the odd rule would
  // leave a hole.
  std::vector<Ring> rings = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                             {{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}}};  // same sense
  Result r;
  ASSERT_NO_FATAL_FAILURE(Tessellate(GLU_TESS_WINDING_NONZERO, rings, &r));
  double area = 0;
  for (const auto& t : r.tris) area += SignedArea(t);
  EXPECT_EQ(r.errors, 0);
  // The overlap counts once: 100, neither 84 with a hole nor 116 with the inner square added
  // twice.
  EXPECT_NEAR(area, 100.0, 1e-9);
}
