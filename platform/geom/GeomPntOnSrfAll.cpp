// Every crossing of a ray with a surface, nearest first and each once: what
// a pick that must skip clipped crossings walks.
#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

int JkPntOnSrfAll(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, int* n, JsPoint2** uv,
                  JsPoint** hits) {
  return Op("JkPntOnSrfAll", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(n, uv, hits)) return 1;
    *n = 0;
    *uv = nullptr;
    *hits = nullptr;
    Srf s;
    if (!op.point(p) || !op.point(dir) || !op.srf(srf, s)) return 1;
    JsPoint D = *dir;
    if (!unit(D)) return fail(kGeomDegenerate, op, "zero direction");
    if (!(tol >= 0)) tol = JgTolPoint;
    std::vector<geomprj::LineSrfHit> all;
    const int found = geomprj::lineSrfHits(srf, *p, D, tol, all);
    if (found == 1) return fail(kGeomOcct, op, "surface conversion");
    if (found == 2) return fail(kGeomOcct, op, "line-surface intersection");
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.w < b.w; });
    // One crossing found several times (at a pole, along a seam) counts once.
    const double same = std::max(tol, JgTolPoint);
    std::vector<geomprj::LineSrfHit> distinct;
    for (const auto& h : all)
      if (distinct.empty() || h.w - distinct.back().w > same) distinct.push_back(h);
    all.swap(distinct);
    const size_t k = all.size();
    if (JkMemAlloc(k * sizeof(JsPoint2), uv) != 0 || JkMemAlloc(k * sizeof(JsPoint), hits) != 0) {
      JkMemFree(uv);
      JkMemFree(hits);
      return fail(kGeomNoMem, op);
    }
    for (size_t i = 0; i < k; ++i) {
      (*uv)[i] = JsPoint2{all[i].u, all[i].v};
      (*hits)[i] = pointSrf(s, all[i].u, all[i].v);
    }
    *n = static_cast<int>(k);
    return 0;
  });
}
