// The conversion between a topology table and a brep's objects: a sheet of
// n square faces written into objects and read back, per face and per
// entity, at 1,000 to 100,000 faces.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "access/CdTarg.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
#include "display/DisplayHooks.h"
#include "core/JkList.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdPart.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceOps.h"
#include "part/CdTtFromBrep.h"
#include "part/CdTtToBrep.h"
#include "startup/DbClassInit.h"
#include "table/TopTabCpy.h"
#include "table/TopTabLife.h"
#include "table/TopTabObjInit.h"
#include "table/TopTable.h"
#include "table/TopoInit.h"

namespace {

// A document with the classes a host registers and the services a face
// write asks, and the part target it batches backups for.
struct Doc {
  JsObjDoc* doc = nullptr;
  Doc() {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    JkTopoGlobal(0, 0);
    // Every class as start-up registers it: the write keeps the unit-square
    // lines as texture locations, which the reading takes through the table
    // write start-up gives that class.
    DbClassInit();
    JgDbDispPartCalls.faceInqShell = CdFaceInqShell;
    JgCdPtnIndex = 0;
    PartTarget();
  }
  ~Doc() {
    JgTargObj = savedTarg;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // The part the write-back batches its backups for, as a host's conversion
  // runs for the active part: a part in a bin of its own in the backup slot,
  // made the target; the active bin stays the document's.
  void PartTarget() {
    JsObjBin* active = JgOm->activeBin;
    const int slot = JgOm->activeSlot;
    OmBinSetTarget("bench part", kCdBackupBinSlot, 1);
    JsCdPart part{};
    part.idxActiveState = part.idxOwnerPart = part.idxDefaultState = -1;
    JsOmAddHead head{};
    head.record = &part;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof part);
    head.classWord = OmClassWord(kCdClsPart, kCdPartRevision);
    int idx = -1;
    OmDocObjAdd(JgOm, JgOm->bins[kCdBackupBinSlot], &head, &idx);
    std::strncpy(targ.fileName, "bench part", sizeof targ.fileName - 1);
    targ.cls = kCdClsPart;
    targ.handle = {idx, nullptr, 0};
    targ.mat = JgIdentMat3;
    targ.pathCount = 2;
    targ.path[0] = -2;
    targ.path[1] = idx;
    savedTarg = JgTargObj;
    JgTargObj = &targ;
    JgOm->activeSlot = slot;
    JgOm->activeBin = active;
  }
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
};

template <class T>
int Append(JsListObj*& list, T rec) {
  // Room for a few, growing by half: a loop holds four pre-edges.
  if (!list) JkListMk(2, static_cast<int>(sizeof(T)), 4, 0, 0, &list);
  const int at = list->count;
  JkTtSet(list, at, &rec);
  return at;
}
void AddInt(JsListObj*& list, int v) {
  if (!list) JkListMk(2, 4, 4, 4, 0, &list);
  JkListSet(list, list->count, &v);
}
void AddRef(JsListObj*& list, JsXRef2 r) {
  if (!list) JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 2, 0, &list);
  JkListSet(list, list->count, &r);
}

// The sheet of side x side unit squares in z = 0, each face on its own
// plane over [0, 1]^2, its pre-edges on the unit-square lines.
void MakeSheet(int side, JsApplTopTable* tt) {
  int shape = -1, shell = -1;
  JkShapeMk(tt, &shape);
  JkShlMk(tt, JK_TT_ADDED, side * side, shape, &shell);
  int sq[4];
  for (int k = 0; k < 4; ++k) {
    JsLocGeomDat g{};
    g.db_idx = -1;
    g.geom_ent.kind = JK_TTGEOM_SQ00TO10 + k;
    g.geom_ent.id = g.geom_ent.id2 = -1;
    sq[k] = Append(tt->list_geom, g);
  }
  std::map<std::pair<int, int>, int> vtxAt, edgeAt;
  auto vertex = [&](int i, int j) {
    auto it = vtxAt.find({i, j});
    if (it != vtxAt.end()) return it->second;
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = {static_cast<double>(i), static_cast<double>(j), 0.0};
    v.shape_indx = shape;
    return vtxAt[{i, j}] = Append(tt->tbl_vrtx, v);
  };
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      JsPlaneDef def{};
      def.width = def.height = 1.0;
      def.frame.m[0][0] = def.frame.m[1][1] = 1.0;
      def.frame.m[0][3] = i;
      def.frame.m[1][3] = j;
      JsNurbSurf* srf = nullptr;
      JkNrbMkSrf(0, &def, &srf);
      JsLocGeomDat g{};
      g.db_idx = -1;
      g.cnt = 1;
      g.geom_ent.kind = JK_TTGEOM_SURF;
      g.geom_ent.blk = srf;
      g.geom_ent.id = g.geom_ent.id2 = -1;
      JsFace fc{};
      JkTopTabObjInit(3, 3, &fc);
      fc.surf = Append(tt->list_geom, g);
      fc.shell_indx = shell;
      const double box[6] = {double(i), double(i + 1), double(j), double(j + 1), 0, 0};
      for (int k = 0; k < 6; ++k) fc.box[k] = box[k];
      JsShell* shl = nullptr;
      JkTtGetPtr(tt->tbl_shell, shell, &shl);
      const int face = shl->list_face->count;
      JsLoop lp{};
      JkTopTabObjInit(4, 3, &lp);
      lp.face_indx = {shell, face};
      lp.box[0] = lp.box[2] = 0;
      lp.box[1] = lp.box[3] = 1;
      const int loop = Append(tt->tbl_loop, lp);
      fc.lp_indx = loop;
      JkTtSet(shl->list_face, face, &fc);
      const int corner[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
      for (int k = 0; k < 4; ++k) {
        const int a = vertex(corner[k][0], corner[k][1]), b = vertex(corner[(k + 1) % 4][0], corner[(k + 1) % 4][1]);
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        int dir = 1, edge = -1;
        auto it = edgeAt.find(key);
        if (it != edgeAt.end()) {
          edge = it->second;
          dir = -1;
        } else {
          JsEdge e{};
          JkTopTabObjInit(6, 3, &e);
          e.interval[1] = 1.0;
          e.vertices[0] = a;
          e.vertices[1] = b;
          edge = edgeAt[key] = Append(tt->tbl_edge, e);
          JsVertex* va = nullptr;
          JsVertex* vb = nullptr;
          JkTtGetPtr(tt->tbl_vrtx, a, &va);
          AddInt(va->edges, edge);
          JkTtGetPtr(tt->tbl_vrtx, b, &vb);
          AddInt(vb->edges, edge);
        }
        JsPreEdge pe{};
        JkTopTabObjInit(5, 3, &pe);
        pe.interval[1] = 1.0;
        pe.uvcv = sq[k];
        pe.edg_indx = edge;
        pe.loop_index = loop;
        pe.next = (k + 1) % 4;
        pe.edge_dir = dir;
        pe.loop_dir = 1;
        JsLoop* l = nullptr;
        JkTtGetPtr(tt->tbl_loop, loop, &l);
        const int at = Append(l->list_uvcv, pe);
        JsEdge* e = nullptr;
        JkTtGetPtr(tt->tbl_edge, edge, &e);
        AddRef(e->list_img, {loop, at});
      }
    }
  }
}

// The entities of the table: faces, loops, pre-edges, edges and vertices.
double Entities(JsApplTopTable* tt) {
  double n = JkTtCount(tt->tbl_loop) * 2.0 + JkTtCount(tt->tbl_edge) + JkTtCount(tt->tbl_vrtx);
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = nullptr;
    JkTtGetPtr(tt->tbl_loop, l, &lp);
    n += JkTtCount(lp->list_uvcv);
  }
  return n;
}

int Side(int faces) {
  int s = 1;
  while (s * s < faces) ++s;
  return s;
}

// The thread's CPU seconds in the conversion alone.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The figures of a conversion (from the thread's CPU time in it: the time
// per face, the entities a second) and the goal beside them: at least
// minRate entities a second, and the time per face within 1.3 times that of
// the 1,000-face case of the same benchmark (run first, in the same
// process: x_1000).
void Goal(benchmark::State& state, const char* name, int side, double ents, double seconds, double minRate) {
  static std::map<std::string, double> first;
  const double faces = static_cast<double>(side) * side;
  const double perFace = seconds / faces / static_cast<double>(state.iterations());
  auto it = first.find(name);
  if (it == first.end() || faces <= 1024) it = first.insert_or_assign(name, perFace).first;
  const double ratio = perFace / it->second;
  const double rate = ents / (seconds / static_cast<double>(state.iterations()));
  state.counters["ns_per_face"] = perFace * 1e9;
  state.counters["ents_per_s"] = rate;
  state.counters["x_1000"] = ratio;
  const bool met = rate >= minRate && ratio <= 1.3;
  state.SetLabel("goal: ents_per_s>=" + std::to_string(static_cast<int>(minRate / 1000)) +
                 "k, x_1000<=1.3: " + (met ? "met" : "NOT met"));
}

void BM_ToBrep(benchmark::State& state) {
  const int side = Side(static_cast<int>(state.range(0)));
  JsApplTopTable sheet{};
  MakeSheet(side, &sheet);
  const double ents = Entities(&sheet);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Doc d;
    JsApplTopTable tt{};
    JkTopTabCpy(&sheet, &tt);
    int brep = -1;
    CdBrepCreate2(-1, &brep);
    JsObjHandle b{brep, nullptr, 0};
    state.ResumeTiming();
    const double t0 = CpuSeconds();
    const int st = CdTtToBrep(&tt, &b);
    seconds += CpuSeconds() - t0;
    state.PauseTiming();
    JkTopTabDel(&tt);
    if (st != 0) {
      // The timer is paused: resuming it after the error is refused.
      state.SkipWithError("the write-back failed");
      break;
    }
    state.ResumeTiming();
  }
  Goal(state, "ToBrep", side, ents, seconds, 0.5e6);
  JkTopTabDel(&sheet);
}

void BM_FromBrep(benchmark::State& state) {
  const int side = Side(static_cast<int>(state.range(0)));
  Doc d;
  JsApplTopTable sheet{};
  MakeSheet(side, &sheet);
  const double ents = Entities(&sheet);
  int brep = -1;
  CdBrepCreate2(-1, &brep);
  JsObjHandle b{brep, nullptr, 0};
  if (CdTtToBrep(&sheet, &b) != 0) {
    state.SkipWithError("the write-back failed");
    JkTopTabDel(&sheet);
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    JsApplTopTable tt{};
    const double t0 = CpuSeconds();
    const int st = CdTtFromBrep(&b, 0, 0, &tt, nullptr);
    seconds += CpuSeconds() - t0;
    state.PauseTiming();
    JkTopTabDel(&tt);
    if (st != 0) {
      state.SkipWithError("the reading failed");
      break;
    }
    state.ResumeTiming();
  }
  Goal(state, "FromBrep", side, ents, seconds, 1e6);
  JkTopTabDel(&sheet);
}

BENCHMARK(BM_ToBrep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FromBrep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
