// Face facetting side by side with Open CASCADE's incremental mesher: the
// untrimmed plane, cylinder, sphere and torus at deflections of 1e-3 and
// 1e-2 of the box diagonal (the mesher with an angle of 0.5 rad). The
// mesher's triangles are read without its triangulation header: its STL
// writer writes the face into a memory-backed file, which our STL reader
// reads back. Both sides' largest deviation is measured alike, by
// projecting each triangle's centroid and edge middles onto the surface;
// ours also by the surface at the triangle's (u, v) middles. The goal is
// printed with the figures: our deviation within the tolerance, our
// triangles at most the mesher's, and at least 3 times its speed.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <StlAPI_Writer.hxx>
#include <TopoDS_Face.hxx>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "OccSrf.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/SrfToFace.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TopoInit.h"
#include "tess/FaceTri.h"
#include "tess/StlFile.h"
#include "tess/TessInit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using Clock = std::chrono::steady_clock;

// The surfaces: 0 the plane z = 0 over [0, 3] x [0, 2], 1 the cylinder of
// radius 1 and height 2, 2 the unit sphere, 3 the torus of radii 3 and 1.
JsNurbSurf* Revolve(const JsNurbCurv* profile) {
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, profile, 0.0, 2 * kPi};
  JsNurbSurf* s = nullptr;
  JkNrbMkSrf(6, &rev, &s);
  return s;
}
JsNurbSurf* MakeSrf(int kind) {
  JsNurbCurv* c = nullptr;
  switch (kind) {
    case 0: {
      JsPlaneDef def{};
      def.width = 3;
      def.height = 2;
      def.frame.m[0][0] = def.frame.m[1][1] = 1;
      JsNurbSurf* s = nullptr;
      return JkNrbMkSrf(0, &def, &s) == 0 ? s : nullptr;
    }
    case 1: {
      const double a[3] = {1, 0, 0}, b[3] = {1, 0, 2};
      JkNrbMkCrv(1, 3, a, b, 0.0, &c);
      break;
    }
    case 2: {
      // The half circle from the south pole up the xz half plane.
      const JsArc3Form d{{{0, 1, 0, 0}, {0, 0, -1, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}, 1.0, 0.0, kPi};
      JkNrbMkCrv(21, 3, &d, 0.0, &c);
      break;
    }
    default: {
      // The tube circle about (3, 0, 0) in the xz plane.
      JsCircle3Form d{};
      const double place[4][4] = {{0, -1, 0, 3}, {0, 0, 1, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}};
      std::copy(&place[0][0], &place[0][0] + 16, &d.place[0][0]);
      d.radius = 1.0;
      JkNrbMkCrv(20, 3, &d, 0.0, &c);
      break;
    }
  }
  JsNurbSurf* s = c ? Revolve(c) : nullptr;
  JkCrvFree(c);
  return s;
}

double Diagonal(const JsNurbSurf* s) {
  const double* b = s->box;
  return std::sqrt((b[1] - b[0]) * (b[1] - b[0]) + (b[3] - b[2]) * (b[3] - b[2]) + (b[5] - b[4]) * (b[5] - b[4]));
}

// The untrimmed face of srf in tt: a shape, a shell, the face and the loop
// of its parameter rectangle.
bool SrfFace(JsApplTopTable* tt, const JsNurbSurf* srf, JsXRef2* out) {
  int shape = -1, shell = -1, face = -1, loop = -1;
  if (JkShapeMk(tt, &shape) != 0 || JkShlMk(tt, 3, 6, shape, &shell) != 0) return false;
  if (JkSrfToFace(tt, shell, srf, -1, 0, 1, &face) != 0) return false;
  *out = JsXRef2{shell, face};
  return JkDefPrfToLoop(JgTolPoint, tt, shape, out, srf, &loop) == 0;
}

// Triangle corners in space.
struct Tri {
  double p[3][3];
};

// The largest distance from the surface of the centroid and edge middles of
// the triangles, by projection.
double ProjDeviation(const Handle(Geom_BSplineSurface) & occ, const std::vector<Tri>& tris) {
  GeomAPI_ProjectPointOnSurf proj;
  double u0, u1, v0, v1;
  occ->Bounds(u0, u1, v0, v1);
  proj.Init(occ, u0, u1, v0, v1);
  const double w[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
  double worst = 0;
  for (const Tri& t : tris)
    for (const auto& b : w) {
      gp_Pnt p(0, 0, 0);
      for (int k = 0; k < 3; ++k)
        p.SetCoord(p.X() + b[k] * t.p[k][0], p.Y() + b[k] * t.p[k][1], p.Z() + b[k] * t.p[k][2]);
      proj.Perform(p);
      if (proj.NbPoints() > 0) worst = std::max(worst, proj.LowerDistance());
    }
  return worst;
}

// Ours by the surface at the (u, v) middles against the triangle's points.
double UvDeviation(const JsNurbSurf* s, const FaceRep* rep, const JsTriIdx* tris, int count) {
  const double w[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
  double worst = 0;
  for (int k = 0; k < count; ++k)
    for (const auto& b : w) {
      double u = 0, v = 0, p[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        const JsPreEdgPolyPnt& n = rep->nodes[tris[k][c]].pnt;
        u += b[c] * n.u;
        v += b[c] * n.v;
        p[0] += b[c] * n.x;
        p[1] += b[c] * n.y;
        p[2] += b[c] * n.z;
      }
      JsEvalSurf e{};
      if (JkSrfEvalGeom(s, u, v, 0, &e) != 0) continue;
      worst = std::max(worst, std::hypot(e.pnt.x - p[0], e.pnt.y - p[1], e.pnt.z - p[2]));
    }
  return worst;
}

std::string ShmPath(const char* name) {
  const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/" + name + "-" + std::to_string(::getpid()) + ".stl";
}

// The mesher's triangles of face, through its STL writer and our reader.
bool PeerTriangles(const TopoDS_Face& face, std::vector<Tri>* out) {
  const std::string path = ShmPath("facet-peer");
  StlAPI_Writer writer;
  writer.ASCIIMode() = Standard_False;
  if (!writer.Write(face, path.c_str())) return false;
  JsListObj* l = nullptr;
  const int st = STLReadFromFile(kStlBinary, path.c_str(), &l);
  std::remove(path.c_str());
  if (st != 0 || !l) return false;
  out->clear();
  for (int i = 0; i < l->count; ++i) {
    JsStlFacet f{};
    if (JkListGet(l, i, &f) != 0) break;
    Tri t{};
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k) t.p[v][k] = f.v[v][k];
    out->push_back(t);
  }
  JkListDel(&l);
  return true;
}

// The mesher's time on face, the median of runs taking at least 0.2 s (at
// least 5 runs).
double PeerMillis(const TopoDS_Face& face, double tol) {
  std::vector<double> ms;
  double total = 0;
  while (ms.size() < 5 || total < 200.0) {
    BRepTools::Clean(face);
    const auto t0 = Clock::now();
    BRepMesh_IncrementalMesh mesh(face, tol, false, 0.5, false);
    benchmark::DoNotOptimize(mesh.IsDone());
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    total += ms.back();
    if (ms.size() >= 1000) break;
  }
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

void BM_Facet(benchmark::State& state) {
  JkTopoGlobal(0, 0);
  JgFacetFaceTolFrac = 1.0;
  JsNurbSurf* srf = MakeSrf(static_cast<int>(state.range(0)));
  JsApplTopTable tt{};
  JsXRef2 f{};
  if (!srf || !SrfFace(&tt, srf, &f)) {
    state.SkipWithError("face not made");
    JkSrfFree(&srf);
    return;
  }
  const double tol = Diagonal(srf) * (state.range(1) == 0 ? 1e-3 : 1e-2);
  int count = 0;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
  std::vector<double> ours;
  for (auto _ : state) {
    DeleteEdgeReps(&tt, &f);
    JkMemFree(&tris);
    FaceRepFree(&rep);
    const auto t0 = Clock::now();
    const int st = JkTriFace(tol, &f, &tt, &count, &tris, &rep);
    ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (st != 0) {
      state.SkipWithError("triangulation failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  Handle(Geom_BSplineSurface) occ = occbench::ToOcc(srf);
  std::vector<Tri> mine, theirs;
  for (int k = 0; rep && k < count; ++k) {
    Tri t{};
    for (int c = 0; c < 3; ++c) {
      const JsPreEdgPolyPnt& p = rep->nodes[tris[k][c]].pnt;
      t.p[c][0] = p.x;
      t.p[c][1] = p.y;
      t.p[c][2] = p.z;
    }
    mine.push_back(t);
  }
  TopoDS_Face face = BRepBuilderAPI_MakeFace(occ, srf->uk.t0, srf->uk.t1, srf->vk.t0, srf->vk.t1, 1e-7);
  const double peerMs = PeerMillis(face, tol);
  if (!PeerTriangles(face, &theirs)) state.SkipWithError("the mesher's STL could not be read");
  std::nth_element(ours.begin(), ours.begin() + static_cast<long>(ours.size() / 2), ours.end());
  const double ourMs = ours.empty() ? 0 : ours[ours.size() / 2];
  const double dev = ProjDeviation(occ, mine) / tol, peerDev = ProjDeviation(occ, theirs) / tol;
  state.counters["tris"] = count;
  state.counters["peer_tris"] = static_cast<double>(theirs.size());
  state.counters["dev/tol"] = dev;
  state.counters["uvdev/tol"] = UvDeviation(srf, rep, tris, count) / tol;
  state.counters["peer_dev/tol"] = peerDev;
  state.counters["ms"] = ourMs;
  state.counters["peer_ms"] = peerMs;
  state.counters["speedup"] = ourMs > 0 ? peerMs / ourMs : 0;
  const bool met = dev <= 1.0 && count <= static_cast<int>(theirs.size()) && ourMs > 0 && peerMs >= 3 * ourMs;
  state.SetLabel(std::string("goal: dev/tol<=1, tris<=peer_tris, speedup>=3: ") + (met ? "met" : "NOT met"));
  JkMemFree(&tris);
  FaceRepFree(&rep);
  JkTopTabDel(&tt);
  JkSrfFree(&srf);
}

// Surfaces 0 plane, 1 cylinder, 2 sphere, 3 torus; deflection 0: 1e-3 of
// the box diagonal, 1: 1e-2.
void Cases(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < 4; ++s)
    for (int d = 0; d < 2; ++d) b->Args({s, d});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Facet)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
