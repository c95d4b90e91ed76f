// Every crossing of a ray with a surface, nearest first and each once: what
// a pick that must skip clipped crossings walks.
#include <GeomAPI_IntCS.hxx>
#include <Geom_Line.hxx>

#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProject.h"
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
    Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
    if (h.IsNull()) return fail(kGeomOcct, op, "surface conversion");
    struct Hit {
      double w, u, v;
    };
    std::vector<Hit> all;
    try {
      Handle(Geom_Line) L = new Geom_Line(gp_Pnt(p->x, p->y, p->z), gp_Dir(D.x, D.y, D.z));
      GeomAPI_IntCS cs(L, h);
      if (cs.IsDone())
        for (int i = 1; i <= cs.NbPoints(); ++i) {
          double u, v, w;
          cs.Parameters(i, u, v, w);
          if (w >= -tol) all.push_back({w, u, v});
        }
    } catch (...) {
      return fail(kGeomOcct, op, "line-surface intersection");
    }
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end(), [](const Hit& a, const Hit& b) { return a.w < b.w; });
    // One crossing found several times (at a pole, along a seam) counts once.
    const double same = std::max(tol, JgTolPoint);
    std::vector<Hit> distinct;
    for (const Hit& h : all)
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
