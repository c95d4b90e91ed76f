// Face facetting beside Open CASCADE's incremental mesher on the same
// surfaces: an untrimmed plane, cylinder, sphere and torus, each at a
// deflection of 1e-3 and 1e-2 of its box diagonal (the mesher with an angle
// of 0.5 rad). Ours counts triangles, triangles per second and the largest
// chord deviation (the surface at the (u, v) middle of each triangle and of
// each of its edges against the triangle's own point there), over the
// deflection. The mesher's side is timed only: the packaged kernel headers
// lack the one its triangulation class needs (NCollection_AliasedArray.hxx),
// so its triangles cannot be read here.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../../tests/geom/GeomHardUtil.h"
#include "../../tests/geom/GeomTestUtil.h"
#include "../../tests/tess/SrfFaces.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "table/TopoInit.h"
#include "tess/FaceTri.h"
#include "tess/TessInit.h"

namespace {

// Our surface as Open CASCADE's B-spline (weights divided out).
Handle(Geom_BSplineSurface) ToOcc(const JsNurbSurf* s) {
  auto split = [](const JsKnotVec& kv, TColStd_Array1OfReal*& K, TColStd_Array1OfInteger*& M) {
    std::vector<double> k;
    std::vector<int> m;
    for (int i = 0; i < kv.nknots; ++i) {
      if (!k.empty() && kv.knots[i] - k.back() <= 1e-15 * (1 + std::fabs(kv.knots[i])))
        ++m.back();
      else {
        k.push_back(kv.knots[i]);
        m.push_back(1);
      }
    }
    K = new TColStd_Array1OfReal(1, (int)k.size());
    M = new TColStd_Array1OfInteger(1, (int)m.size());
    for (size_t i = 0; i < k.size(); ++i) {
      K->SetValue((int)i + 1, k[i]);
      M->SetValue((int)i + 1, m[i]);
    }
  };
  TColStd_Array1OfReal *KU, *KV;
  TColStd_Array1OfInteger *MU, *MV;
  split(s->uk, KU, MU);
  split(s->vk, KV, MV);
  const int du = s->uk.degree, dv = s->vk.degree;
  const int nu = s->uk.nknots - du - 1, nv = s->vk.nknots - dv - 1;
  TColgp_Array2OfPnt P(1, nu, 1, nv);
  TColStd_Array2OfReal W(1, nu, 1, nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double* q = s->cps + ((size_t)j * nu + i) * s->stride;
      const double w = s->rational ? q[3] : 1.0;
      P.SetValue(i + 1, j + 1, gp_Pnt(q[0] / w, q[1] / w, q[2] / w));
      W.SetValue(i + 1, j + 1, w);
    }
  Handle(Geom_BSplineSurface) out = s->rational ? new Geom_BSplineSurface(P, W, *KU, *KV, *MU, *MV, du, dv)
                                                : new Geom_BSplineSurface(P, *KU, *KV, *MU, *MV, du, dv);
  delete KU;
  delete KV;
  delete MU;
  delete MV;
  return out;
}

JsNurbSurf* MakeSrf(int kind) {
  switch (kind) {
    case 0: {
      // The plane z = 0 over [0, 3] x [0, 2].
      JsPlaneDef def{};
      def.width = 3;
      def.height = 2;
      def.frame.m[0][0] = def.frame.m[1][1] = 1;
      JsNurbSurf* s = nullptr;
      return JkNrbMkSrf(0, &def, &s) == 0 ? s : nullptr;
    }
    case 1: return geomtest::Cylinder(1.0, 2.0);
    case 2: return geomtest::Sphere(1.0);
    default: return hardtest::Torus(3.0, 1.0);
  }
}

double Diagonal(const JsNurbSurf* s) {
  const double* b = s->box;
  return std::sqrt((b[1] - b[0]) * (b[1] - b[0]) + (b[3] - b[2]) * (b[3] - b[2]) + (b[5] - b[4]) * (b[5] - b[4]));
}

// The surface point at (u, v) against p (the triangle's point there).
double Off(const JsNurbSurf* s, double u, double v, const double p[3]) {
  JsEvalSurf e{};
  if (JkSrfEvalGeom(s, u, v, 0, &e) != 0) return 0;
  return std::sqrt((e.pnt.x - p[0]) * (e.pnt.x - p[0]) + (e.pnt.y - p[1]) * (e.pnt.y - p[1]) +
                   (e.pnt.z - p[2]) * (e.pnt.z - p[2]));
}

// Largest deviation over triangles given by their (u, v) and space corners.
double Deviation(const JsNurbSurf* s, const double uv[3][2], const double xyz[3][3]) {
  double worst = 0;
  const double w[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
  for (const auto& b : w) {
    double u = 0, v = 0, p[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      u += b[k] * uv[k][0];
      v += b[k] * uv[k][1];
      for (int d = 0; d < 3; ++d) p[d] += b[k] * xyz[k][d];
    }
    worst = std::max(worst, Off(s, u, v, p));
  }
  return worst;
}

void BM_Ours(benchmark::State& state) {
  JkTopoGlobal(0, 0);
  JgFacetFaceTolFrac = 1.0;
  JsNurbSurf* srf = MakeSrf(static_cast<int>(state.range(0)));
  const double tol = Diagonal(srf) * (state.range(1) == 0 ? 1e-3 : 1e-2);
  JsApplTopTable tt{};
  JsXRef2 f{};
  if (!srf || !tesstest::SrfFace(&tt, srf, &f)) {
    state.SkipWithError("face not made");
    return;
  }
  int count = 0;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
  for (auto _ : state) {
    DeleteEdgeReps(&tt, &f);
    JkMemFree(&tris);
    FaceRepFree(&rep);
    if (JkTriFace(tol, &f, &tt, &count, &tris, &rep) != 0) {
      state.SkipWithError("triangulation failed");
      break;
    }
  }
  double worst = 0;
  for (int k = 0; rep && k < count; ++k) {
    double uv[3][2], xyz[3][3];
    for (int c = 0; c < 3; ++c) {
      const JsPreEdgPolyPnt& p = rep->nodes[tris[k][c]].pnt;
      uv[c][0] = p.u;
      uv[c][1] = p.v;
      xyz[c][0] = p.x;
      xyz[c][1] = p.y;
      xyz[c][2] = p.z;
    }
    worst = std::max(worst, Deviation(srf, uv, xyz));
  }
  state.counters["triangles"] = count;
  state.counters["deviation/tol"] = worst / tol;
  state.SetItemsProcessed(state.iterations() * count);
  JkMemFree(&tris);
  FaceRepFree(&rep);
  JkTopTabDel(&tt);
  JkSrfFree(&srf);
}

void BM_Occ(benchmark::State& state) {
  JsNurbSurf* srf = MakeSrf(static_cast<int>(state.range(0)));
  const double tol = Diagonal(srf) * (state.range(1) == 0 ? 1e-3 : 1e-2);
  Handle(Geom_BSplineSurface) occ = ToOcc(srf);
  TopoDS_Face face = BRepBuilderAPI_MakeFace(occ, srf->uk.t0, srf->uk.t1, srf->vk.t0, srf->vk.t1, 1e-7);
  for (auto _ : state) {
    BRepTools::Clean(face);
    BRepMesh_IncrementalMesh mesh(face, tol, false, 0.5, false);
    benchmark::DoNotOptimize(mesh.IsDone());
  }
  JkSrfFree(&srf);
}

// Surfaces 0 plane, 1 cylinder, 2 sphere, 3 torus; deflection 0: 1e-3 of the
// box diagonal, 1: 1e-2.
void Cases(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < 4; ++s)
    for (int d = 0; d < 2; ++d) b->Args({s, d});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Ours)->Apply(Cases);
BENCHMARK(BM_Occ)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
