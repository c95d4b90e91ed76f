// The visible geometry of a part: a sheet of n square faces (two triangles
// each over its own vertices) listed as world-space faces, and merged and
// oriented into one mesh, at 1,000 to 100,000 faces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchShell.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdPart.h"
#include "part/CdPartVisu.h"
#include "part/CdShell.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

// A document holding a part whose brep's shell has side x side square
// faces, and the target record at the part.
struct Sheet {
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  int part = -1;
  // The document has to be current before BenchPartShell runs, because that helper adds its
  // objects to the active bin of JgOm. Each face then gets four vertices of its own, so a side of
  // 32 gives 1,024 faces over 4,096 vertices with none shared between neighbours.
  explicit Sheet(int side) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    CdTriVtx2ClassSetup();
    const BenchShell made = BenchPartShell();
    part = made.part;
    const int brep = made.brep, shell = made.shell;
    JsObjBin* bin = doc->activeBin;
    JsObjHandle sh{shell, nullptr, 0};
    const float nrm[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    for (int i = 0; i < side; ++i) {
      for (int j = 0; j < side; ++j) {
        const float x = static_cast<float>(i), y = static_cast<float>(j);
        // The corners run counter-clockwise seen from +z, in agreement with the four normals (0,
        // 0, 1).
        const float pts[12] = {x, y, 0, x + 1, y, 0, x + 1, y + 1, 0, x, y + 1, 0};
        int32_t id[3] = {-1, 0, 0};
        // The vertices come first: id[0] is needed by both the strip and the face record below.
        CdTriVtx2Create(0, 4, pts, nrm, nullptr, nullptr, nullptr, id);
        // The last six entries are the corner triples 0 1 2 and 0 2 3, which split the square
        // along the diagonal from corner 0 to corner 2.
        const int32_t level[9] = {1000, 9, 2, 0, 1, 2, 0, 2, 3};
        int tri = -1;
        CdTriStripCreate(id[0], 0, 1, 9, level, &tri);
        JsCdFace f{};
        f.idx_tmap = f.idx_tmap2 = f.idx_tmap3 = -1;
        f.idx_brep = brep;
        f.idx_first_loop = f.idx_shell = f.idx_geom = f.idx_facets = f.idx_disp = f.idx_disp_aux = f.idx_ftr = -1;
        f.idx_vtx = id[0];
        f.idx_tri = tri;
        f.cone_limit = kCdFaceConeNever;
        JsObjHandle fh{BenchAddObj(&f, sizeof f, kCdFaceClass, kCdFaceRevision), nullptr, 0};
        // The handle starts with a null object pointer, and each round adds objects before this
        // point, so it is brought up to date before the address of faceGrp is taken from the
        // record.
        OmUpdHandle(&sh);
        OmDocGrpAddTo(doc, bin, &sh, &fh, &static_cast<JsCdShell*>(sh.obj->record)->faceGrp);
      }
    }
    targ.pathCount = 2;
    targ.path[0] = -2;
    targ.path[1] = part;
    targ.handle = {part, nullptr, 0};
    targ.mat = JgIdentMat3;
    targ.cls = kCdClsPart;
    // The global points into this object, which therefore must stay where it is while the target
    // is in use; copying is deleted for that reason, and because two copies would free one
    // document twice.
    JgTargObj = &targ;
  }
  ~Sheet() {
    // Both globals are cleared first, so neither is left pointing at the freed document or the
    // dying target record.
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
};

// Takes the side and not the benchmark's argument, since the sheet is rounded up to a full square:
// 1,000 asked for gives side 32, so 1,024 faces and 2,048 facets an iteration.
void PerFace(benchmark::State& state, int side) {
  const double faces = static_cast<double>(side) * side;
  BenchNsPerFace(state, faces);
  state.counters["facets_per_s"] = benchmark::Counter(2 * faces, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_VisuFaces(benchmark::State& state) {
  const int side = BenchSide(static_cast<int>(state.range(0)));
  Sheet s(side);
  JsObjHandle p{s.part, nullptr, 0};
  for (auto _ : state) {
    JsListObj* list = nullptr;
    const bool ok = CdPartInqVisuFaces(&p, 10, &list) == 0 && list && list->count == side * side;
    // Freeing the list is kept out of the measured time; it is done before the check so that a
    // failed query releases its list too.
    state.PauseTiming();
    CdPartVisuFacesFree(&list);
    if (!ok) {
      state.SkipWithError("the query failed");
      break;
    }
    state.ResumeTiming();
  }
  PerFace(state, side);
}

void BM_VisuStl(benchmark::State& state) {
  const int side = BenchSide(static_cast<int>(state.range(0)));
  Sheet s(side);
  JsObjHandle p{s.part, nullptr, 0};
  for (auto _ : state) {
    JsStlFacetSet out{};
    // Two triangles a face are expected, so merging vertices must not drop any: side 100 has to
    // give 20,000 facets.
    const bool ok = CdPartInqVisuStl(&p, 10, &out) == 0 && out.count == 2 * side * side;
    state.PauseTiming();
    JkMemFree(&out.facets);
    if (!ok) {
      state.SkipWithError("the mesh failed");
      break;
    }
    state.ResumeTiming();
  }
  PerFace(state, side);
}

BENCHMARK(BM_VisuFaces)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VisuStl)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
