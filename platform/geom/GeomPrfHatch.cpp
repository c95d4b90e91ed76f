// Profiles for hatching: the profile tolerance, the loops around an inside
// point, the curves of a loop chain as entries, the hatch patterns, the
// hatching into segments and their float-command list.
#include "geom/GeomPrfHatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

constexpr double kTolDiagFrac = 1e-9;      // the profile tolerance's floor, a fraction of the box diagonal
constexpr long kMaxHatchLines = 10000000;  // lines one hatching may make
constexpr float kCop2Line = 2.0F;          // the line command of a float-command list

// Every loop of the tree (siblings by next, holes by inner), depth first.
void Walk(JsPrfLoop* lp, std::vector<JsPrfLoop*>* out) {
  // An explicit stack replaces recursion. A whole sibling chain is recorded before any holes: A
  // with hole a and B with hole b come out as A, B, b, a, so the order says nothing about nesting.
  // A null chain gives nothing.
  std::vector<JsPrfLoop*> todo{lp};
  while (!todo.empty()) {
    JsPrfLoop* l = todo.back();
    todo.pop_back();
    for (; l; l = l->next) {
      out->push_back(l);
      if (l->inner) todo.push_back(l->inner);
    }
  }
}

// The polygon of a loop, made when it has none.
bool Poly(JsPrfLoop* lp) { return (lp->bnd.poly && lp->bnd.npoly >= 4) || JkPmkBndPoly2(&lp->bnd) == 0; }

double Area(const JsPrfLoop* lp) {
  // Shoelace sum over a polygon whose last point repeats the first; there is no wrap-around term.
  // For (0,0), (2,0), (2,1), (0,1), (0,0) the terms are 0, 2, 2, 0, giving 4 / 2 = 2. The absolute
  // value makes the direction of travel irrelevant.
  double a = 0.0;
  const JsPoint2* p = lp->bnd.poly;
  for (int i = 0; i + 1 < lp->bnd.npoly; ++i) a += p[i].u * p[i + 1].v - p[i + 1].u * p[i].v;
  return std::fabs(a) / 2.0;
}

// Even-odd test of a point against a closed polygon.
bool Inside(const JsPrfLoop* lp, const JsPoint2& q) {
  bool in = false;
  const JsPoint2* p = lp->bnd.poly;
  for (int i = 0; i + 1 < lp->bnd.npoly; ++i) {
    const JsPoint2 &a = p[i], &b = p[i + 1];
    // Counts the edges crossed going towards larger u. The uneven comparison (> on both ends)
    // counts a vertex shared by two edges consistently and skips level edges, which also keeps b.v
    // - a.v from being zero in the division.
    if ((a.v > q.v) != (b.v > q.v) && q.u < a.u + (q.v - a.v) * (b.u - a.u) / (b.v - a.v)) in = !in;
  }
  return in;
}

// Frees one loop alone (its links cut first).
void FreeOne(JsPrfLoop* lp) {
  // The free call takes a whole chain, so loops held one by one in a vector would otherwise take
  // their neighbours with them. The caller's own pointer is not cleared.
  lp->next = lp->inner = nullptr;
  YeLoopGenFreeLoopAndCurves(&lp);
}

// Each family holds an angle added to the hatch angle, a factor on the spacing and a shift as a
// fraction of the resulting step. The third pattern thus draws pairs of parallel lines, 0.2 of the
// spacing apart.
const JsHatPat kPatterns[kHatPatCount] = {
    {1, {{0.0, 1.0, 0.0}}},
    {2, {{0.0, 1.0, 0.0}, {M_PI / 2, 1.0, 0.0}}},
    {2, {{0.0, 1.0, 0.0}, {0.0, 1.0, 0.2}}},
    {3, {{0.0, 1.0, 0.0}, {M_PI / 3, 1.0, 0.0}, {2 * M_PI / 3, 1.0, 0.0}}},
    {2, {{0.0, 1.0, 0.0}, {M_PI / 4, 1.0, 0.0}}},
};

}  // namespace

int JkPrfCalcTol(int count, const JsPrfCrvEnt* ents, JsTol2* tol) {
  if (!tol) return fail(kGeomNull, "JkPrfCalcTol");
  *tol = JsTol2{};
  if (!ents) return fail(kGeomNull, "JkPrfCalcTol");
  if (count < 1) return fail(kGeomCount, "JkPrfCalcTol", count);
  // The box starts inside out so that the first curve sets all four sides. The order is u low, u
  // high, v low, v high, read from the boxes stored in the curves, which must therefore be up to
  // date.
  double box[4] = {1e300, -1e300, 1e300, -1e300};
  for (int i = 0; i < count; ++i) {
    const JsNurbCurv* c = ents[i].crv;
    if (!c) return fail(kGeomNull, "JkPrfCalcTol", "an entry without a curve");
    box[0] = std::min(box[0], c->box[0]);
    box[1] = std::max(box[1], c->box[1]);
    box[2] = std::min(box[2], c->box[2]);
    box[3] = std::max(box[3], c->box[3]);
  }
  const double diag = std::hypot(box[1] - box[0], box[3] - box[2]);
  // The tolerance grows with the drawing: a diagonal of 5000 gives a floor of 5e-6, used when it
  // exceeds JgTolPoint. A diagonal that is not finite falls back to JgTolPoint.
  const double t = std::max(JgTolPoint, kTolDiagFrac * (std::isfinite(diag) ? diag : 0.0));
  tol->tol = t;
  tol->mode = 1;
  tol->du0 = tol->dv0 = t;
  tol->urange[0] = box[0];
  tol->urange[1] = box[1];
  tol->vrange[0] = box[2];
  tol->vrange[1] = box[3];
  return 0;
}

int JkPrfMkForHat(const JsPoint2* inside, int count, const JsPrfCrvEnt* ents, const JsTol2* tol, JsGeomPrf* out) {
  if (!out) return fail(kGeomNull, "JkPrfMkForHat");
  *out = JsGeomPrf{};
  if (!inside || !ents || !tol) return fail(kGeomNull, "JkPrfMkForHat");
  if (count < 1) return fail(kGeomCount, "JkPrfMkForHat", count);
  std::vector<const JsNurbCurv*> crvs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) crvs[i] = ents[i].crv;
  JsPrfMkSet set{};
  set.tol = tol->tol;
  JsGeomPrf all{};
  if (JkPrfMk(0, 0, count, crvs.data(), &set, &all) != 0) return 1;
  // Sources are assigned while the loops still hang from the profile, as the call reaches them
  // through it.
  JkPrfEntSources(count, ents, &all);
  std::vector<JsPrfLoop*> loops;
  for (JsPrfLoop* l = all.loops; l; l = l->next) loops.push_back(l);
  // From here the vector owns the loops, and JkPrfFree on the profile releases only what else it
  // holds. Each loop must then be either linked into out or freed by FreeOne.
  all.loops = nullptr;
  std::vector<double> area(loops.size());
  for (size_t i = 0; i < loops.size(); ++i) {
    if (!Poly(loops[i])) {
      for (JsPrfLoop* l : loops) FreeOne(l);
      JkPrfFree(&all);
      return 1;
    }
    area[i] = Area(loops[i]);
  }
  // The innermost loop around the point.
  int outer = -1;
  // Of the loops around the point, the one with the smallest area is the innermost. If there is
  // none, outer stays -1, every loop is freed and the call returns 0 with no loops.
  for (size_t i = 0; i < loops.size(); ++i)
    if (Inside(loops[i], *inside) && (outer < 0 || area[i] < area[outer])) outer = static_cast<int>(i);
  std::vector<bool> keep(loops.size(), false);
  if (outer >= 0) {
    keep[outer] = true;
    // Holes: inside the outer loop, not around the point, and inside no
    // larger such loop.
    std::vector<size_t> cand;
    // One vertex stands for the whole loop in the containment test, which relies on loops that do
    // not cross one another.
    for (size_t i = 0; i < loops.size(); ++i)
      if (static_cast<int>(i) != outer && area[i] < area[outer] && !Inside(loops[i], *inside) &&
          Inside(loops[outer], loops[i]->bnd.poly[0]))
        cand.push_back(i);
    JsPrfLoop* tail = nullptr;
    JsPrfLoop* top = loops[outer];
    top->next = top->inner = nullptr;
    for (size_t i : cand) {
      bool nested = false;
      // A loop within a hole is dropped, since the area there is already left out. With the point
      // in a loop of area 100 that holds one of 25, which holds one of 4, only the 25 becomes a
      // hole.
      for (size_t j : cand)
        if (j != i && area[j] > area[i] && Inside(loops[j], loops[i]->bnd.poly[0])) nested = true;
      if (nested) continue;
      keep[i] = true;
      loops[i]->next = loops[i]->inner = nullptr;
      if (tail)
        tail->next = loops[i];
      else
        top->inner = loops[i];
      tail = loops[i];
      ++out->nLoops;
    }
    out->loops = top;
    ++out->nLoops;
  }
  for (size_t i = 0; i < loops.size(); ++i)
    if (!keep[i]) FreeOne(loops[i]);
  out->nOpen = all.nOpen;
  JkPrfFree(&all);
  return 0;
}

int JkGetCrvsLpGen(JsPrfLoop* chain, int* count, JsPrfCrvEnt** ents) {
  if (count) *count = 0;
  if (ents) *ents = nullptr;
  if (!chain || !count || !ents) return fail(kGeomNull, "JkGetCrvsLpGen");
  std::vector<JsPrfLoop*> loops;
  Walk(chain, &loops);
  int n = 0;
  for (const JsPrfLoop* l : loops) n += l->bnd.count;
  if (n < 1) return 0;
  JsPrfCrvEnt* out = nullptr;
  // The array is allocated before any curve is moved, so running out of memory leaves the chain as
  // it was.
  if (JkMemAlloc(sizeof(JsPrfCrvEnt) * static_cast<size_t>(n), &out) != 0 || !out)
    return fail(kGeomNoMem, "JkGetCrvsLpGen");
  int k = 0;
  for (JsPrfLoop* l : loops)
    for (int i = 0; i < l->bnd.count; ++i) {
      JsPrfLpElem& e = l->bnd.elems[i];
      out[k] = JsPrfCrvEnt{};
      out[k].crv = e.crv;
      out[k].src = e.spare[0];
      // The curve changes owner here: the entry now holds it, and the null left behind keeps a
      // later free of the chain from releasing it too.
      e.crv = nullptr;
      ++k;
    }
  *count = n;
  *ents = out;
  return 0;
}

int JkPrfToCrvList(const JsGeomPrf* prf, JsListObj* list) {
  if (!prf || !list) return fail(kGeomNull, "JkPrfToCrvList");
  // The list stores elements of a fixed size, so one made for another type has to be refused
  // before anything is appended.
  if (list->elemSize != static_cast<int32_t>(sizeof(JsPrfCrvEnt)))
    return fail(kGeomCount, "JkPrfToCrvList", list->elemSize);
  std::vector<JsPrfLoop*> loops;
  Walk(prf->loops, &loops);
  for (const JsPrfLoop* l : loops)
    for (int i = 0; l->bnd.elems && i < l->bnd.count; ++i) {
      const JsPrfLpElem& e = l->bnd.elems[i];
      if (!e.crv) continue;
      JsPrfCrvEnt x{};
      x.src = e.spare[0];
      if (!(x.crv = JkCrvCpy(e.crv))) return fail(kGeomNoMem, "JkPrfToCrvList");
      if (JkListSet(list, list->count, &x) != 0) {
        // The copy that did not get into the list is still owned here. Entries appended before a
        // failure stay in the list with their curves.
        JkCrvFree(&x.crv);
        return fail(kGeomNoMem, "JkPrfToCrvList");
      }
    }
  return 0;
}

int JkCrvEntPurge(int count, JsPrfCrvEnt* ents) {
  for (int i = 0; ents && i < count; ++i) {
    // Only the curves are released and the entries reset; the array itself remains the caller's to
    // free.
    JkCrvFree(&ents[i].crv);
    ents[i] = JsPrfCrvEnt{};
  }
  return 0;
}

// Curves still attached are freed with their loops. Those taken out by JkGetCrvsLpGen survive,
// because it left null pointers in the elements.
int YeLoopGenFreeLoopOnly(JsPrfLoop** chain) { return YeLoopGenFreeLoopAndCurves(chain); }

int HatPatGet(int number, JsHatPat* pat) {
  if (!pat) return fail(kGeomNull, "HatPatGet");
  if (number < 0 || number >= kHatPatCount) return fail(kGeomRange, "HatPatGet", "pattern number");
  *pat = kPatterns[number];
  return 0;
}

int HatResFree(JsHatRes* res) {
  if (!res) return 0;
  if (res->seg) JkMemFree(&res->seg);
  *res = JsHatRes{};
  return 0;
}

int JkPrfHatch(JsGeomPrf* prf, double spacing, const JsPoint2* origin, double angle, const JsHatPat* pat,
               JsHatRes* res) {
  if (!res) return fail(kGeomNull, "JkPrfHatch");
  *res = JsHatRes{};
  if (!prf || !origin || !pat) return fail(kGeomNull, "JkPrfHatch");
  if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(angle))
    return fail(kGeomRange, "JkPrfHatch", "spacing or angle");
  if (pat->nFam < 1 || pat->nFam > 4) return fail(kGeomRange, "JkPrfHatch", "pattern");
  std::vector<JsPrfLoop*> loops;
  Walk(prf->loops, &loops);
  // A loop without a polygon gets one made and stored in it, which is why the profile is not
  // const. The hatch is cut against these polygons, not against the curves.
  for (JsPrfLoop* l : loops)
    if (!Poly(l)) return 1;
  std::vector<double> seg;
  long lines = 0;
  for (int f = 0; f < pat->nFam; ++f) {
    const JsHatFam& fam = pat->fam[f];
    const double th = angle + fam.angle, step = spacing * fam.step;
    if (!(step > 0.0)) return fail(kGeomRange, "JkPrfHatch", "pattern step");
    // (du, dv) runs along the lines and (nu, nv) is the unit normal across them. Line k of the
    // family lies k steps along that normal from the base point, which is the origin moved by the
    // family's shift.
    const double du = std::cos(th), dv = std::sin(th), nu = -dv, nv = du;
    const double bu = origin->u + fam.shift * step * nu, bv = origin->v + fam.shift * step * nv;
    double lo = 1e300, hi = -1e300;
    for (const JsPrfLoop* l : loops)
      for (int i = 0; i < l->bnd.npoly; ++i) {
        const double d = (l->bnd.poly[i].u - bu) * nu + (l->bnd.poly[i].v - bv) * nv;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
    if (lo > hi) continue;
    // Only lines that can touch the profile are visited. With a step of 2 and distances from 1 to
    // 7, k runs from ceil(0.5) = 1 to floor(3.5) = 3, so lines lie at 2, 4 and 6.
    const double k0 = std::ceil(lo / step), k1 = std::floor(hi / step);
    // Tested in floating point before the loop starts, so a tiny spacing is refused at once; lines
    // already made by earlier families count towards the limit.
    if (k1 - k0 + lines > kMaxHatchLines) return fail(kGeomRange, "JkPrfHatch", "too many lines");
    for (double k = k0; k <= k1; k += 1.0) {
      ++lines;
      const double lu = bu + k * step * nu, lv = bv + k * step * nv;
      std::vector<double> cross;
      for (const JsPrfLoop* l : loops) {
        const JsPoint2* p = l->bnd.poly;
        for (int i = 0; i + 1 < l->bnd.npoly; ++i) {
          const double d0 = (p[i].u - lu) * nu + (p[i].v - lv) * nv;
          const double d1 = (p[i + 1].u - lu) * nu + (p[i + 1].v - lv) * nv;
          // A point exactly on the line counts as on the positive side. Edges lying along the line
          // are therefore skipped, a closed polygon gives an even number of crossings, and d0 - d1
          // below cannot be zero.
          if ((d0 >= 0) == (d1 >= 0)) continue;
          // The crossing divides the edge in the ratio of the end distances: d0 = 1 and d1 = -3
          // give t = 0.25.
          const double t = d0 / (d0 - d1);
          const double xu = p[i].u + t * (p[i + 1].u - p[i].u), xv = p[i].v + t * (p[i + 1].v - p[i].v);
          cross.push_back((xu - lu) * du + (xv - lv) * dv);
        }
      }
      std::sort(cross.begin(), cross.end());
      // Crossings of all loops are sorted together and taken in pairs, so holes leave gaps without
      // being treated apart: 0, 3, 5, 10 give the segments 0 to 3 and 5 to 10.
      for (size_t j = 0; j + 1 < cross.size(); j += 2) {
        if (cross[j + 1] - cross[j] <= 0.0) continue;
        seg.insert(seg.end(), {lu + cross[j] * du, lv + cross[j] * dv, lu + cross[j + 1] * du, lv + cross[j + 1] * dv});
      }
    }
  }
  // Nothing to draw has its own return code, and *res stays empty.
  if (seg.empty()) return kHatNothing;
  if (JkMemAlloc(sizeof(double) * seg.size(), &res->seg) != 0 || !res->seg) return fail(kGeomNoMem, "JkPrfHatch");
  std::copy(seg.begin(), seg.end(), res->seg);
  res->count = static_cast<int32_t>(seg.size() / 4);
  return 0;
}

int HatRes2Cop2(const JsHatRes* res, int* n, float** floats) {
  if (n) *n = 0;
  if (floats) *floats = nullptr;
  if (!res || !n || !floats || (res->count > 0 && !res->seg)) return fail(kGeomNull, "HatRes2Cop2");
  if (res->count < 1) return 0;
  // One leading float for the count, then five for each segment: the command and both end points.
  // Two segments take 1 + 5 * 2 = 11 floats, and *n reports that total, not the number of
  // segments.
  const size_t total = 1 + 5 * static_cast<size_t>(res->count);
  float* out = nullptr;
  if (JkMemAlloc(sizeof(float) * total, &out) != 0 || !out) return fail(kGeomNoMem, "HatRes2Cop2");
  out[0] = static_cast<float>(res->count);
  for (int i = 0; i < res->count; ++i) {
    float* c = out + 1 + 5 * i;
    c[0] = kCop2Line;
    // The coordinates are narrowed from double to float, so large ones lose their finer digits.
    for (int j = 0; j < 4; ++j) c[1 + j] = static_cast<float>(res->seg[4 * i + j]);
  }
  *n = static_cast<int>(total);
  *floats = out;
  return 0;
}
