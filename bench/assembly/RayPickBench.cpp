// Ray picking over a sheet of n plane faces (n from 10,000 to 100,000):
// the tree build from the part's pick path, and a nearest-first pick of one
// hit through one face with the tree nodes and surfaces it touched.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "../part/BenchShell.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "assembly/CdRayPickSearch.h"
#include "assembly/CdRayPickTree.h"
#include "curve/CdLine2.h"
#include "curve/CdNsurf.h"
#include "geom/GeomBox.h"
#include "display/CdLoopInfo.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdLoop.h"
#include "part/CdPart.h"
#include "part/CdPedge.h"
#include "part/CdShell.h"
#include "pick/CdRayPick.h"
#include "settings/YeDbVars.h"

namespace {

JsObjHandle Handle(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  OmUpdHandle(&h);
  return h;
}

// The plane over the unit square at (x, y) in z 0, parameters along x and y.
int Plane(double x, double y) {
  double uk[4] = {0, 0, 1, 1}, vk[4] = {0, 0, 1, 1};
  double cps[12] = {x, y, 0, x + 1, y, 0, x, y + 1, 0, x + 1, y + 1, 0};
  JsNurbSurf s{};
  s.flags = JK_NRB_BORROWED;
  s.dir = 1;
  s.uk = JsKnotVec{0, 1, 4, 0.0, 1.0, uk};
  s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, vk};
  s.stride = 3;
  s.shape = 3;
  s.ncp = 4;
  s.cps = cps;
  int idx = -1;
  CdNsurfCreate(&s, &idx);
  return idx;
}

// A document holding a part whose brep's shell has side x side unit square
// faces in z 0, each with its own plane and a loop of four coedges over the
// unit square of (u, v); the target record at the part.
struct Sheet {
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JsObjMsg updPath{};
  int part = -1;
  explicit Sheet(int side) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    CdFaceClassSetup();
    CdEdgeClassSetup();
    CdLoopClassSetup();
    CdPedgeClassSetup();
    CdLine2ClassSetup();
    CdNsurfClassSetup();
    updPath = JgCdUpdPathMsg;
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    const BenchShell made = BenchPartShell();
    part = made.part;
    const int brep = made.brep, shell = made.shell;
    JsObjBin* bin = doc->activeBin;
    JsObjHandle sh = Handle(shell);
    // The four sides of the unit square of (u, v), shared by every loop.
    const double sides[4][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
    int lines[4];
    for (int k = 0; k < 4; ++k) CdLine2Create(sides[k], nullptr, 0, &lines[k]);
    for (int i = 0; i < side; ++i) {
      for (int j = 0; j < side; ++j) {
        const double x = i, y = j;
        JsCdFace f{};
        for (int32_t* w : {&f.idx_brep, &f.idx_facets, &f.idx_disp_aux, &f.idx_tmap, &f.idx_tmap2, &f.idx_tmap3,
                           &f.idx_228, &f.idx_tri, &f.idx_vtx, &f.idx_disp})
          *w = -1;
        f.idx_brep = brep;
        f.idx_shell = shell;
        f.idx_geom = Plane(x, y);
        f.iso_u = f.iso_v = 255;
        f.solid_side = 1;
        f.cone_limit = kCdFaceConeNever;
        f.tol = 1e-6;
        const double box[6] = {x, y, 0, x + 1, y + 1, 0};
        std::copy(box, box + 6, f.box);
        const int face = BenchAddObj(&f, sizeof f, kCdFaceClass, kCdFaceRevision);
        JsCdLoop l{};
        l.face = face;
        l.nextOuter = l.firstInner = l.pedgeGrp = -1;
        l.box[1] = l.box[3] = 1.0;
        const int loop = BenchAddObj(&l, sizeof l, kCdClsLoop, 0);
        int head = -1;
        OmDocHeadCreate(doc, bin, 0, 0, &head);
        int pe[4];
        for (int k = 0; k < 4; ++k) {
          JsObjHandle h{-1, nullptr, 0};
          CdPedgeCreate(&h);
          pe[k] = h.idx;
          auto* p = static_cast<JsCdPedge*>(Handle(h.idx).obj->record);
          p->geom = lines[k];
          p->domain[0] = 0.0;
          p->domain[1] = 1.0;
          p->edgeDir = p->loopDir = 1;
          p->edge = -1;
          p->loop = loop;
          OmGrpAdd(head, h.idx);
        }
        for (int k = 0; k < 4; ++k) static_cast<JsCdPedge*>(Handle(pe[k]).obj->record)->next = pe[(k + 1) % 4];
        static_cast<JsCdLoop*>(Handle(loop).obj->record)->pedgeGrp = head;
        static_cast<JsCdFace*>(Handle(face).obj->record)->idx_first_loop = loop;
        JsObjHandle fh = Handle(face);
        sh = Handle(shell);
        OmDocGrpAddTo(doc, bin, &sh, &fh, &static_cast<JsCdShell*>(sh.obj->record)->faceGrp);
      }
    }
    targ.pathCount = 2;
    targ.path[0] = kCdPathAbsolute;
    targ.path[1] = part;
    targ.handle = {part, nullptr, 0};
    targ.mat = JgIdentMat3;
    targ.cls = kCdClsPart;
    JgTargObj = &targ;
    doc->bins[kCdTargSlot] = bin;
  }
  JsPickPath Path() const {
    JsPickPath p{};
    p.count = 2;
    p.ent[0] = kCdPathAbsolute;
    p.ent[1] = part;
    return p;
  }
  ~Sheet() {
    JgTargObj = nullptr;
    JgCdUpdPathMsg = updPath;
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
};

void BM_RayPickInit(benchmark::State& state) {
  const int side = BenchSide(static_cast<int>(state.range(0)));
  Sheet s(side);
  const JsPickPath path = s.Path();
  JsDbPickData data{};
  // Each build starts from empty pick data, as the display's pick data are
  // built only while they have no trees: the release is not timed.
  for (auto _ : state) {
    int pathNo = -1;
    const bool ok =
        CdRayPickInit(&path, &path, &data, &pathNo) == 0 && data.faceTree && data.faceTree->key == side * side;
    state.PauseTiming();
    CdRayPickFree(&data.faceTree, &data.edgeTree, &data.paths);
    if (!ok) {
      state.SkipWithError("the build failed");
      break;
    }
    state.ResumeTiming();
  }
  const double faces = static_cast<double>(side) * side;
  BenchNsPerFace(state, faces);
}

// A nearest-first pick of one hit down onto the middle of a face near the
// sheet's centre; the counters are per pick.
void BM_RayPickOne(benchmark::State& state) {
  const int side = BenchSide(static_cast<int>(state.range(0)));
  Sheet s(side);
  const JsPickPath path = s.Path();
  JsDbPickData data{};
  int pathNo = -1;
  if (CdRayPickInit(&path, &path, &data, &pathNo) != 0) {
    state.SkipWithError("the build failed");
    CdRayPickFree(&data.faceTree, &data.edgeTree, &data.paths);
    return;
  }
  const double mid = side / 2 + 0.5;
  const double o[3] = {mid + 0.125, mid - 0.25, 5.0}, d[3] = {0, 0, -1};
  JgCdRayPickStats = JsRayPickStats{};
  int64_t picks = 0;
  for (auto _ : state) {
    JsRayPickHit hit;
    int found = 0;
    if (CdRayPick(o, d, data.faceTree, data.edgeTree, data.paths, 1, 1e-9, 0, 1, &hit, &found) != 0 || found != 1) {
      state.SkipWithError("the pick failed");
      break;
    }
    ++picks;
  }
  CdRayPickFree(&data.faceTree, &data.edgeTree, &data.paths);
  if (picks == 0) return;
  state.counters["nodes"] = static_cast<double>(JgCdRayPickStats.nodes) / static_cast<double>(picks);
  state.counters["surfaces"] = static_cast<double>(JgCdRayPickStats.surfaces) / static_cast<double>(picks);
}

// The tree alone: the boxes of the sheet's faces added one by one.
void BM_HierBndVolAdd(benchmark::State& state) {
  const int side = BenchSide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    JsHierBndVol* tree = nullptr;
    bool ok = JkHierBndVolMk(0, 0, &tree) == 0;
    for (int i = 0; ok && i < side; ++i) {
      for (int j = 0; j < side; ++j) {
        JsHierBndItem item{};
        item.kind = 3;
        const double box[6] = {double(i), i + 1.0, double(j), j + 1.0, 0.0, 0.0};
        std::copy(box, box + 6, item.box);
        if (JkHierBndVolAdd(&item, tree) != 0) ok = false;
      }
    }
    state.PauseTiming();
    JkHierBndVolDel(&tree);
    if (!ok) {
      state.SkipWithError("the add failed");
      break;
    }
    state.ResumeTiming();
  }
  const double faces = static_cast<double>(side) * side;
  BenchNsPerFace(state, faces);
}

BENCHMARK(BM_HierBndVolAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RayPickInit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RayPickOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
