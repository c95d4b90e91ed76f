// Filled TrueType characters: the contours of the outline items, GLU's
// polygon tessellator with its callbacks, and the triangle groups made of
// its primitives (split where a group would pass its 16-bit count).
#include "font/FontTextFill.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "font/FontErr.h"

namespace {

// The tessellation in progress: the result, an error noted, memory gone.
struct Tess {
  FnTessResult* out;
  bool error = false;
  bool memory = false;
};

void GLAPIENTRY OnBegin(GLenum mode, void* data) {
  Tess* t = static_cast<Tess*>(data);
  try {
    t->out->primitives.push_back({static_cast<uint16_t>(mode), {}});
  } catch (...) {
    t->memory = true;
  }
}

void GLAPIENTRY OnVertex(void* vertex, void* data) {
  Tess* t = static_cast<Tess*>(data);
  if (t->memory || t->out->primitives.empty()) return;
  const double* p = static_cast<const double*>(vertex);
  try {
    std::vector<float>& pts = t->out->primitives.back().points;
    pts.push_back(static_cast<float>(p[0]));
    pts.push_back(static_cast<float>(p[1]));
  } catch (...) {
    t->memory = true;
  }
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* near[4], GLfloat[4], void** out, void* data) {
  Tess* t = static_cast<Tess*>(data);
  try {
    t->out->made.push_back({coords[0], coords[1], coords[2]});
    *out = t->out->made.back().data();
  } catch (...) {
    t->memory = true;
    *out = near[0];  // a point of its own, so that GLU reads no null
  }
}

void GLAPIENTRY OnEnd(void*) {}

void GLAPIENTRY OnError(GLenum, void* data) { static_cast<Tess*>(data)->error = true; }

// The groups one primitive of n points makes, at most 65,535 points each:
// triangles by whole triangles, a strip by pieces of an even start sharing
// two points, a fan by pieces that keep its centre and share one point.
struct Piece {
  size_t from, n;   // points [from, from + n) of the primitive
  bool withCentre;  // a fan's later piece: its centre first
};

std::vector<Piece> Pieces(uint16_t mode, size_t n) {
  std::vector<Piece> out;
  const size_t max = kFnItemPointsMax;
  if (n <= max) return {{0, n, false}};
  if (mode == GL_TRIANGLE_STRIP) {
    const size_t step = (max - 1) / 2 * 2 - 2;  // pieces of an even number of points, overlapping by two
    for (size_t from = 0; from + 2 < n; from += step) out.push_back({from, std::min(step + 2, n - from), false});
  } else if (mode == GL_TRIANGLE_FAN) {
    out.push_back({0, max, false});
    for (size_t from = max - 1; from + 1 < n; from += max - 2) out.push_back({from, std::min(max - 1, n - from), true});
  } else {
    const size_t step = max / 3 * 3;
    for (size_t from = 0; from < n; from += step) out.push_back({from, std::min(step, n - from), false});
  }
  return out;
}

}  // namespace

int fnTextContoursGet(int count, const JsFnTextItem* items, int* contourCount, std::vector<FnContour>* contours) {
  if (!contourCount || !contours || (count > 0 && !items)) return FnErrLog(kFnErrNullArg, "fnTextContoursGet");
  contours->clear();
  *contourCount = 0;
  for (int i = 0; i < count; ++i)
    if (items[i].itemType == kFnItemLine2) ++*contourCount;
  if (*contourCount == 0) return 0;
  contours->reserve(static_cast<size_t>(*contourCount));
  FnContour cur;
  for (int i = 0; i < count; ++i) {
    const JsFnTextItem& it = items[i];
    if (it.itemType == kFnItemPolyline2 && it.poly.points) {
      for (int k = cur.empty() ? 0 : 1; k < it.poly.count; ++k)
        cur.push_back({it.poly.points[2 * k], it.poly.points[2 * k + 1], 0});
    } else if (it.itemType == kFnItemLine2) {
      if (cur.empty()) {
        contours->clear();
        *contourCount = 0;
        return 1;
      }
      cur.push_back({it.line.x2, it.line.y2, 0});
      contours->push_back(std::move(cur));
      cur.clear();
    }
  }
  return 0;
}

// The tessellator's coordinate limit (its GLU_TESS_MAX_COORD).
constexpr double kFnTessCoordMax = 1.0e150;

int fnTessRun(const std::vector<FnContour>& contours, int contourCount, FnTessResult* result) {
  if (!result || contourCount < 0 || contourCount > static_cast<int>(contours.size()))
    return FnErrLog(kFnErrNullArg, "fnTessRun");
  *result = FnTessResult{};
  // The tessellator's queue breaks on a coordinate that is not finite or
  // beyond its limit: such an outline is not filled.
  for (int c = 0; c < contourCount; ++c)
    for (const auto& p : contours[c])
      for (double x : p)
        if (!std::isfinite(x) || std::fabs(x) > kFnTessCoordMax) return 1;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return 1;
  Tess t{result};
  using Fn = void(GLAPIENTRY*)();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Fn>(OnBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(OnVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(OnCombine));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Fn>(OnEnd));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Fn>(OnError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessBeginPolygon(tess, &t);
  for (int c = 0; c < contourCount; ++c) {
    gluTessBeginContour(tess);
    for (const auto& p : contours[c]) {
      double* v = const_cast<double*>(p.data());  // GLU only reads it
      gluTessVertex(tess, v, v);
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (t.memory || t.error) {
    *result = FnTessResult{};
    return t.memory ? 2 : 1;
  }
  return 0;
}

int fnTessToItems(const FnTessResult& result, JsFnTextItem** items, int* count) {
  if (!items || !count) return FnErrLog(kFnErrNullArg, "fnTessToItems");
  *items = nullptr;
  *count = 0;
  std::vector<std::pair<const FnTessResult::Primitive*, Piece>> groups;
  for (const auto& p : result.primitives)
    for (const Piece& pc : Pieces(p.mode, p.points.size() / 2)) groups.push_back({&p, pc});
  if (groups.empty()) return 0;
  FnTextItemsOwned made;
  if (fnTextItemsReserve(0, static_cast<int>(groups.size()), &made.items) != 0) return 1;
  for (const auto& [p, pc] : groups) {
    const size_t n = pc.n + (pc.withCentre ? 1 : 0);
    JsFnTextItem& it = made.items[made.count];
    it = JsFnTextItem{};
    it.itemType = kFnItemTriangles;
    it.tris.mode = p->mode;
    if (JkMemAlloc(sizeof(float) * 2 * n, &it.tris.points) != 0 || !it.tris.points) return 1;
    it.tris.count = static_cast<uint16_t>(n);
    float* q = it.tris.points;
    if (pc.withCentre) {
      *q++ = p->points[0];
      *q++ = p->points[1];
    }
    std::memcpy(q, p->points.data() + 2 * pc.from, sizeof(float) * 2 * pc.n);
    ++made.count;
  }
  *items = made.items;
  *count = made.count;
  made.items = nullptr;
  made.count = 0;
  return 0;
}

int fnTextItemsFill(int* count, JsFnTextItem** items) {
  if (!count || !items) return FnErrLog(kFnErrNullArg, "fnTextItemsFill");
  if (*count <= 0 || !*items) return 0;
  try {
    std::vector<FnContour> contours;
    int n = 0;
    if (fnTextContoursGet(*count, *items, &n, &contours) != 0 || n == 0) return 0;
    FnTessResult result;
    const int st = fnTessRun(contours, n, &result);
    if (st != 0) return st == 2 ? 1 : 0;
    FnTextItemsOwned tris;
    if (fnTessToItems(result, &tris.items, &tris.count) != 0) return 1;
    if (tris.count == 0) return 0;
    if (fnTextItemsReserve(*count, tris.count, items) != 0) return 1;
    std::memcpy(*items + *count, tris.items, sizeof(JsFnTextItem) * static_cast<size_t>(tris.count));
    *count += tris.count;
    JkMemFree(&tris.items);
    tris.count = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("fnTextItemsFill");
  }
}
