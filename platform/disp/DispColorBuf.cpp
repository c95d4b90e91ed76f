// The colour-pick buffer: every triangle, segment and point drawn during a
// colour pick kept on the device with its identifier and depth, and the
// read-back of the frontmost identifier of each pixel.
#include "disp/DispColorBuf.h"
#include "disp/DispColorBufInt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "disp/DispInt.h"
#include "gl/YeGL.h"

namespace {

// Turns drawn primitives into device-space shapes and answers by software which one lies in front
// at a pixel's centre. The drawing entries and the pick buffers end in Add, which maps points
// through the view current at that moment and appends to one static store; a later view change
// does not move them. DiColorBufRead then asks At for each pixel in reach, and At asks Covers for
// each stored shape. A pick therefore resets, draws while colorPick is set, then reads; a pick
// buffer must be loaded before it is drawn.
constexpr int kGlPoint = 0x1B00, kGlLine = 0x1B01;
constexpr double kHalfLine = 0.5;   // half a line's width, pixels
constexpr double kPointHalf = 1.0;  // half a point's side, pixels

// A drawn primitive on the device: 1 to 3 points (x, y, depth).
struct Prim {
  int id;
  int n;
  double p[3][3];
  // Already grown by the drawn half width. Covers rejects on it first, and for a point it is the
  // whole test.
  double box[4];  // x0, x1, y0, y1
};

// What a block's pick buffer stands for: the entity kind and the identifier of its first entity.
struct PinLoad {
  int kind = 1;
  int first = 1;
};

struct Store {
  // Kept in drawing order, which settles equal depths in At.
  std::vector<Prim> prims;
  std::map<int, PinLoad> pins;
};

Store& S() {
  static Store s;
  return s;
}

void Add(int id, const float* o, int n) {
  if (!DiSt().colorPick || !o) return;
  const DiDevMap map(DiCurView());
  Prim q{};
  q.id = id;
  q.n = n;
  for (int i = 0; i < n; ++i) {
    const double w[3] = {o[3 * i], o[3 * i + 1], o[3 * i + 2]};
    // Leaves before anything is stored, so one bad point drops the whole primitive.
    if (!DiFinite(w, 3)) return;
    map.object(w, q.p[i]);
  }
  q.box[0] = q.box[1] = q.p[0][0];
  q.box[2] = q.box[3] = q.p[0][1];
  for (int i = 1; i < n; ++i) {
    q.box[0] = std::min(q.box[0], q.p[i][0]);
    q.box[1] = std::max(q.box[1], q.p[i][0]);
    q.box[2] = std::min(q.box[2], q.p[i][1]);
    q.box[3] = std::max(q.box[3], q.p[i][1]);
  }
  // A point at (10, 20) spans 9 to 11 by 19 to 21; a segment gets half a pixel on each side; a
  // triangle keeps its exact bounds.
  const double grow = n == 1 ? kPointHalf : n == 2 ? kHalfLine : 0.0;
  q.box[0] -= grow;
  q.box[1] += grow;
  q.box[2] -= grow;
  q.box[3] += grow;
  S().prims.push_back(q);
}

// The depth of q at (x, y) when q covers that point.
bool Covers(const Prim& q, double x, double y, double* z) {
  if (x < q.box[0] || x > q.box[1] || y < q.box[2] || y > q.box[3]) return false;
  if (q.n == 1) {
    *z = q.p[0][2];
    return true;
  }
  if (q.n == 2) {
    const double dx = q.p[1][0] - q.p[0][0], dy = q.p[1][1] - q.p[0][1];
    const double l2 = dx * dx + dy * dy;
    // Position of the closest point along the segment, 0 at the first end and 1 at the second. A
    // segment of no length stays at its first end instead of dividing by zero.
    double t = l2 > 0 ? ((x - q.p[0][0]) * dx + (y - q.p[0][1]) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = q.p[0][0] + t * dx - x, ey = q.p[0][1] + t * dy - y;
    // From (0, 0) to (10, 0), the pixel centre (4.5, 0.5) gives t = 0.45 and a distance of exactly
    // 0.5, so it still counts; its depth is taken 45% of the way along.
    if (ex * ex + ey * ey > kHalfLine * kHalfLine) return false;
    *z = q.p[0][2] + t * (q.p[1][2] - q.p[0][2]);
    return true;
  }
  const auto& a = q.p[0];
  const auto& b = q.p[1];
  const auto& c = q.p[2];
  // Twice the signed area. The weights below are divided by it, so either winding works, and a
  // triangle seen edge-on covers nothing.
  const double d = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
  if (std::fabs(d) < 1e-12) return false;
  const double l0 = ((b[1] - c[1]) * (x - c[0]) + (c[0] - b[0]) * (y - c[1])) / d;
  const double l1 = ((c[1] - a[1]) * (x - c[0]) + (a[0] - c[0]) * (y - c[1])) / d;
  const double l2 = 1.0 - l0 - l1;
  constexpr double kEps = -1e-9;
  // The small tolerance keeps rounding from losing a pixel centre that lies on an edge shared by
  // two triangles.
  if (l0 < kEps || l1 < kEps || l2 < kEps) return false;
  *z = l0 * a[2] + l1 * b[2] + l2 * c[2];
  return true;
}

// The identifier of pixel (px, py): the nearest to the eye (z towards it),
// the later drawn of equal depths; 0 for none.
int At(int px, int py) {
  const double x = px + 0.5, y = py + 0.5;
  int id = 0;
  double best = 0;
  bool any = false;
  for (const Prim& q : S().prims) {
    double z;
    if (!Covers(q, x, y, &z)) continue;
    // The any flag lets the first hit win even at a negative depth; >= lets edges and corners
    // drawn after their own face show on top of it.
    if (!any || z >= best) {
      best = z;
      id = q.id;
      any = true;
    }
  }
  return id;
}

// Checks the counts and every index before drawing, so a bad list leaves nothing in the buffer.
// Null arrays are accepted when there are no indices.
int Polygon(int id, const DiPolygonRec* rec) {
  if (!rec || (rec->nIdx > 0 && (!rec->idx || !rec->corners))) {
    DiErrLog(kDispErrNullArg, "entry.polygon");
    return Rec("entry.polygon").done(1);
  }
  if (rec->nCorners < 0 || rec->nIdx < 0 || rec->nIdx % 3 != 0) {
    DiErrLog(kDispErrBadCount, "entry.polygon", rec->nIdx);
    return Rec("entry.polygon").done(1);
  }
  for (int i = 0; i < rec->nIdx; ++i)
    if (rec->idx[i] < 0 || rec->idx[i] >= rec->nCorners) {
      DiErrLog(kDispErrRange, "entry.polygon", rec->idx[i], rec->nCorners);
      return Rec("entry.polygon").done(1);
    }
  return DiGuard("entry.polygon", [&] {
    // The triangles take the identifier in force, not the id argument, which is only recorded.
    const int pick = GlRecStateGet()->pickId;
    const int mode = GlStateGet()->polygonMode;
    for (int t = 0; t + 2 < rec->nIdx; t += 3) {
      float o[9];
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) o[3 * k + c] = rec->corners[3 * rec->idx[t + k] + c];
      // The polygon mode decides what can be hit: the three corners, the three edges or the filled
      // area.
      if (mode == kGlPoint) {
        for (int k = 0; k < 3; ++k) DiColorBufPnt(pick, o + 3 * k);
      } else if (mode == kGlLine) {
        for (int k = 0; k < 3; ++k) {
          const int k1 = (k + 1) % 3;
          const float s[6] = {o[3 * k], o[3 * k + 1], o[3 * k + 2], o[3 * k1], o[3 * k1 + 1], o[3 * k1 + 2]};
          DiColorBufSeg(pick, s);
        }
      } else {
        DiColorBufTri(pick, o);
      }
    }
    Rec r("entry.polygon");
    r.i(id).i(rec->kind).i(rec->nIdx);
    if (rec->nCorners > 0) r.pts(3, rec->corners, rec->nCorners);
    // Asked once for the whole list, so many triangles count as one entry call.
    return r.done(DiEntryHit());
  });
}

int Point(const DiPointRec* rec) {
  if (!rec) {
    DiErrLog(kDispErrNullArg, "entry.point");
    return Rec("entry.point").done(1);
  }
  // Red is the low byte: bytes 1, 2, 0 give 1 + 2 * 256 = 513.
  const int id = rec->rgb[0] | (rec->rgb[1] << 8) | (rec->rgb[2] << 16);
  DiColorBufPnt(id, rec->p);
  Rec r("entry.point");
  r.i(rec->flag).i(id).i(rec->marker[0]).i(rec->marker[1]).pts(3, rec->p, 1);
  return r.done(DiEntryHit());
}

// Sets no drawing state and does not ask DiEntryHit, so it never counts as a drawn entry.
int LineAt(const DiLineAttrRec* rec) {
  if (!rec) {
    DiErrLog(kDispErrNullArg, "entry.lineAt");
    return Rec("entry.lineAt").done(1);
  }
  Rec r("entry.lineAt");
  for (int w : rec->w) r.i(w);
  return r.done(0);
}

}  // namespace

void DiColorBufReset() { S().prims.clear(); }
void DiColorBufResetAll() { S() = Store{}; }

void DiColorBufTri(int id, const float o[9]) { Add(id, o, 3); }
void DiColorBufSeg(int id, const float o[6]) { Add(id, o, 2); }
void DiColorBufPnt(int id, const float o[3]) { Add(id, o, 1); }

// Loading a block again replaces its kind and first identifier.
void DiColorBufPinLoad(int block, int kind, int first) { S().pins[block] = PinLoad{kind, first}; }

void DiColorBufPinDraw(int block, const std::vector<float>& v) {
  if (!DiSt().colorPick) return;
  const auto it = S().pins.find(block);
  if (it == S().pins.end()) return;
  const PinLoad l = it->second;
  // Whole faces only; a tail of fewer than nine floats is ignored.
  for (size_t i = 0; i + 9 <= v.size(); i += 9) {
    const int f = static_cast<int>(i / 9);
    const float* t = v.data() + i;
    if (l.kind == 1) {
      DiColorBufTri(l.first + f, t);
      continue;
    }
    // Drawn before the face's own edges or corners, so it hides what lies behind while they win at
    // equal depth. The read-back reports this identifier like any other.
    DiColorBufTri(0xFFFFFF, t);  // white occluders
    for (int r = 0; r < 3; ++r) {
      // Three identifiers a face: with first 100, face 2 and r 1 give 107.
      const int id = l.first + 3 * f + r;
      if (l.kind == 3) {
        DiColorBufPnt(id, t + 3 * r);
        continue;
      }
      // Edge r runs from corner r - 1 to corner r (2 to 0, 0 to 1, 1 to 2).
      const int a = (r + 2) % 3;
      const float s[6] = {t[3 * a], t[3 * a + 1], t[3 * a + 2], t[3 * r], t[3 * r + 1], t[3 * r + 2]};
      DiColorBufSeg(id, s);
    }
  }
}

void DiColorBufPinListDraw(const std::vector<float>& v) {
  if (!DiSt().colorPick || GlRecStateGet()->shader != kDiShaderFaceIds) return;
  // Three corners of six floats, position then normal, so the positions start at 0, 6 and 12.
  constexpr size_t kFace = 18;
  for (size_t i = 0; i + kFace <= v.size(); i += kFace) {
    const float* c = v.data() + i;
    const float t[9] = {c[0], c[1], c[2], c[6], c[7], c[8], c[12], c[13], c[14]};
    // Numbered from 1 because 0 means an empty pixel.
    DiColorBufTri(static_cast<int>(i / kFace) + 1, t);
  }
}

// True only says that something was drawn; ids can still be empty when the window misses it.
bool DiColorBufRead(int cx, int cy, int w, int h, bool nearestFirst, std::vector<int>* ids) {
  ids->clear();
  const Store& s = S();
  if (s.prims.empty()) return false;
  w = std::max(w, 1);
  h = std::max(h, 1);
  // A width of 5 at cx 100 reads pixels 98 to 102; a width of 4 reads 98 to 101.
  const int x0 = cx - w / 2, y0 = cy - h / 2;
  // Only the pixels some primitive reaches.
  double bx0 = s.prims[0].box[0], bx1 = s.prims[0].box[1], by0 = s.prims[0].box[2], by1 = s.prims[0].box[3];
  for (const Prim& q : s.prims) {
    bx0 = std::min(bx0, q.box[0]);
    bx1 = std::max(bx1, q.box[1]);
    by0 = std::min(by0, q.box[2]);
    by1 = std::max(by1, q.box[3]);
  }
  // The window is cut to the drawn bounds plus a pixel of margin, since each pixel scans the whole
  // store. Holding this bound at -2e9, and the upper one at 2e9, keeps an extreme on that side
  // within int.
  const int xa = std::max(x0, static_cast<int>(std::floor(std::max(bx0, -2e9))) - 1);
  const int xb = std::min(x0 + w, static_cast<int>(std::ceil(std::min(bx1, 2e9))) + 1);
  const int ya = std::max(y0, static_cast<int>(std::floor(std::max(by0, -2e9))) - 1);
  const int yb = std::min(y0 + h, static_cast<int>(std::ceil(std::min(by1, 2e9))) + 1);
  std::vector<std::pair<double, int>> found;  // distance to the centre, identifier
  for (int py = ya; py < yb; ++py)
    for (int px = xa; px < xb; ++px) {
      const int id = At(px, py);
      if (id == 0) continue;
      const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
      found.emplace_back(nearestFirst ? dx * dx + dy * dy : 0.0, id);
    }
  if (nearestFirst) {
    // Stable, so pixels equally far from the centre keep scan order: lower row first, then left to
    // right.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only an identifier's first, nearest pixel counts: 7, 3, 7 becomes 7, 3.
    for (const auto& f : found)
      if (std::find(ids->begin(), ids->end(), f.second) == ids->end()) ids->push_back(f.second);
  } else {
    for (const auto& f : found) ids->push_back(f.second);
    // Sorting comes first because unique removes only neighbouring duplicates.
    std::sort(ids->begin(), ids->end());
    ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
  }
  return true;
}

// Sets just these three entries; DiFillDrawFuncs fills the others and calls this last.
void DiColorBufFillFuncs(DiDrawFuncs* fn) {
  fn->polygon = Polygon;
  fn->point = Point;
  fn->lineAt = LineAt;
}
