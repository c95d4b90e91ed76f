// The mesh block's vertex queries (by subclass, from the members' own
// arrays) and its STL conversion.
#include "block/CdBlock.h"
#include "block/CdBlank.h"
#include "block/CdBlockInt.h"
#include "block/PointCloud.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "curve/CdCop3.h"
#include "dispdata/CdLodStrip.h"
#include "display/CdLod.h"
#include "om/OmHandle.h"
#include "tess/CdFctHdr.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

// Answers vertex queries on a mesh block and turns its triangles into STL facets. The copying,
// counting and float-array queries share Arrays, which resolves the subclass to float arrays that
// stay with the member objects. Polyline blocks go through Plines instead, and the float-array
// query refuses them. Only CdBlockInqVtx merges the points of a triangle object, so for such a
// block the count can be higher than the number of points it copies out.
bool TriSubclass(int s) {
  return s == kCdBlockSubTri || s == kCdBlockSubTri3 || s == kCdBlockSubTri4 || s == kCdBlockSubTri6;
}

// One array of points the members own.
struct Arr {
  int n;           // points
  const float* p;  // three floats a point
};

// The arrays of a block's vertices, with whether the single array is a
// triangle object's (merged by CdBlockInqVtx). 0; 1 for a missing member
// or a failing query. Subclass 8 and unknown codes give no arrays.
int Arrays(JsObjHandle* block, double tol, std::vector<Arr>* out, bool* triangles) {
  *triangles = false;
  // Taken by value, so the fields stay as read whatever the object calls below do to the stored
  // record.
  const R r = *Rec(block);
  const int s = r.subclass;
  if (s == kCdBlockSubPin) {
    IntList l;
    // Each vertex object in the group gives one array, in group order. An empty group gives none
    // and still succeeds.
    if (GroupList(r.idxVtx, &l) != 0) return 1;
    for (int i = 0; i < l.n; ++i) {
      JsObjHandle v{l.p[i], nullptr, 0};
      int n = 0;
      const float* p = nullptr;
      if (OmUpdHandle(&v) != 0 || CdTriVtx2Inq(&v, nullptr, &n, &p, nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
        return 1;
      // A count without an array is a failure, but a count of 0 with a null pointer goes on as an
      // empty entry.
      if (n > 0 && !p) return 1;
      out->push_back(Arr{n, p});
    }
    return 0;
  }
  // Status 0 with nothing added, so callers report zero vertices and not an error.
  if (s != kCdBlockSubPtCld && !TriSubclass(s)) return 0;
  IntList l;
  if (GroupList(r.members, &l) != 0 || l.n < 1) return 1;
  // Only the first member is read, here and in Plines.
  JsObjHandle m{l.p[0], nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  int n = 0;
  if (s == kCdBlockSubPtCld) {
    float* p = nullptr;
    if (CdCop3InqVtxData(&m, tol, &n, &p) != 0) return 1;
    out->push_back(Arr{n, p});
    return 0;
  }
  // Triangle blocks differ in what they store, so the member's own class and not the subclass
  // decides how its points are read.
  const int cls = m.obj->classId;
  if (cls == kCdTriStripClass) {
    int form = 0;
    JsCdFacetHdr hdr{};
    const int st = CdTriStripInq(&m, tol, &form, &hdr, nullptr);
    CdFctHdrFree(&hdr);
    if (st != 0) return 1;
    out->push_back(Arr{hdr.nVtx, hdr.pts});
    return 0;
  }
  if (cls == kCdTriFacetClass) {
    const float* p = nullptr;
    if (CdTriInqPacked(&m, &n, &p, nullptr) != 0) return 1;
    // This is the one branch that sets *triangles; strips and point clouds are copied without
    // merging.
    out->push_back(Arr{n, p});
    *triangles = true;
    return 0;
  }
  return DbErrLog(kDbErrBadArg, "block: a member that holds no vertices");
}

// The polylines of a polyline block's stream: their points counted, or
// copied behind *pts when pts is given.
int Plines(JsObjHandle* block, double tol, int* n, double** pts) {
  IntList l;
  if (GroupList(Rec(block)->members, &l) != 0 || l.n < 1) return 1;
  JsObjHandle m{l.p[0], nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  int nLines = 0;
  int* counts = nullptr;
  JsPoint** lines = nullptr;
  if (CdCop3GetPlineList(&m, tol, &nLines, &counts, &lines) != 0) return 1;
  int st = 0;
  if (nLines > 0 && (!counts || !lines)) {
    // The lines and their counts do not match: no vertices.
    DbErrLog(kDbErrBadArg, "CdBlockInqVtx: the polylines and their counts differ");
  } else {
    // Summed in 64 bits so that many long lines cannot wrap. A negative count adds nothing, which
    // matches the copy loop below, where it gives no passes.
    long long total = 0;
    for (int i = 0; i < nLines; ++i) total += counts[i] > 0 ? counts[i] : 0;
    // A point takes 24 bytes as three doubles, so the limit is 89,478,485 points, the most whose
    // byte size still fits a signed 32-bit int. It holds for a pure count too.
    if (total > 0x7fffffff / 24) {
      st = DbErrLog(kDbErrNoMemory, "CdBlockInqVtx");
    } else if (pts && total > 0) {
      // Reached only with at least one point; an empty stream leaves *pts null and *n 0 with
      // status 0.
      if (JkMemAlloc(static_cast<size_t>(total) * 3 * sizeof(double), pts) != 0) {
        st = 1;
      } else {
        double* o = *pts;
        for (int i = 0; i < nLines; ++i)
          for (int k = 0; k < counts[i]; ++k) {
            *o++ = lines[i][k].x;
            *o++ = lines[i][k].y;
            *o++ = lines[i][k].z;
          }
        *n = static_cast<int>(total);
      }
    } else {
      *n = static_cast<int>(total);
    }
  }
  // The copy reads the fetched lines, so they are released only here. No path between the fetch
  // and this call may return early.
  CdCop3PlineListFree(nLines, &counts, &lines);
  return st;
}

// The triangle object's points merged in cells of tol (every point kept
// when tol is 0 or less).
int Merged(const Arr& a, double tol, int* n, double** pts) {
  // Written as a negation so that a NaN tolerance also takes the plain copy.
  if (!(tol > 0.0)) {
    if (a.n <= 0) return 0;
    if (JkMemAlloc(static_cast<size_t>(a.n) * 3 * sizeof(double), pts) != 0) return 1;
    // The index is 64 bits wide because three times the point count can pass the int range.
    for (long long i = 0; i < 3LL * a.n; ++i) (*pts)[i] = a.p[i];
    *n = a.n;
    return 0;
  }
  // JgPointThinKeep is a global and the cloud calls take no handle, so this whole run works on
  // shared state. The old value is saved here and put back after the cloud is cleared; a new
  // return in between would skip both.
  const int keep = JgPointThinKeep;
  JgPointThinKeep = 1;
  const float cell = static_cast<float>(tol);
  PointCloudInit(&cell);
  for (int i = 0; i < a.n; ++i) PointCloudAdd(&a.p[3 * i], &a.p[3 * i + 1], &a.p[3 * i + 2], 0);
  // The status is held until the cleanup is done, then any failure becomes 1.
  const int st = PointCloudCollect(pts, n);
  PointCloudClear();
  JgPointThinKeep = keep;
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdBlockInqVtx(JsObjHandle* block, double tol, int* n, double** pts) {
  // Each output is cleared on its own, so a caller that passes only one still gets it reset before
  // the null-argument error.
  if (n) *n = 0;
  if (pts) *pts = nullptr;
  if (!n || !pts) return DbErrLog(kDbErrNullArg, "CdBlockInqVtx");
  try {
    if (!Checked(block)) return 1;
    int st = 0;
    if (Rec(block)->subclass == kCdBlockSubPline) {
      st = Plines(block, tol, n, pts);
    } else {
      std::vector<Arr> arrays;
      bool triangles = false;
      st = Arrays(block, tol, &arrays, &triangles);
      if (st == 0 && triangles) {
        // arrays[0] exists here because Arrays sets triangles only after adding its single array.
        st = Merged(arrays[0], tol, n, pts);
      } else if (st == 0) {
        // The arrays are joined in order into one block. With arrays of 4 and 3 points, total is
        // 7, the block takes 168 bytes and the second array starts at double 12.
        long long total = 0;
        for (const Arr& a : arrays) total += a.n > 0 ? a.n : 0;
        if (total > 0x7fffffff / 24) {
          st = DbErrLog(kDbErrNoMemory, "CdBlockInqVtx");
        } else if (total > 0) {
          if (JkMemAlloc(static_cast<size_t>(total) * 3 * sizeof(double), pts) != 0) {
            st = 1;
          } else {
            double* o = *pts;
            for (const Arr& a : arrays)
              for (long long i = 0; i < 3LL * a.n; ++i) *o++ = a.p[i];
            *n = static_cast<int>(total);
          }
        }
      }
    }
    // A step can fail after *pts was filled, so the outputs are reset here for all branches.
    if (st != 0) {
      JkMemFree(pts);
      *n = 0;
    }
    return st;
  } catch (...) {
    JkMemFree(pts);
    *n = 0;
    return DbErrCaught("CdBlockInqVtx");
  }
}

// Counts without allocating. The tolerance still reaches the member queries, but the points of a
// triangle object are counted unmerged.
int CdBlockInqVtxCnt(JsObjHandle* block, double tol, int* n) {
  if (!n) return DbErrLog(kDbErrNullArg, "CdBlockInqVtxCnt");
  *n = 0;
  try {
    if (!Checked(block)) return 1;
    // A null pts makes Plines count only.
    if (Rec(block)->subclass == kCdBlockSubPline) return Plines(block, tol, n, nullptr);
    std::vector<Arr> arrays;
    bool triangles = false;
    if (Arrays(block, tol, &arrays, &triangles) != 0) return 1;
    long long total = 0;
    for (const Arr& a : arrays) total += a.n > 0 ? a.n : 0;
    // Nothing is allocated here, so the bound is the int range of *n and not a byte size.
    if (total > 0x7fffffff) return DbErrLog(kDbErrBadArg, "CdBlockInqVtxCnt: too many vertices");
    *n = static_cast<int>(total);
    return 0;
  } catch (...) {
    *n = 0;
    return DbErrCaught("CdBlockInqVtxCnt");
  }
}

// Lends out the members' own float arrays without copying. Only the two lists, counts and arrays,
// are new memory; the float data behind them must not be freed or changed by the caller.
int CdBlockInqVtxFloat(JsObjHandle* block, double tol, int* nArrays, int** counts, float*** arrays) {
  if (nArrays) *nArrays = 0;
  if (counts) *counts = nullptr;
  if (arrays) *arrays = nullptr;
  if (!nArrays || !counts || !arrays) return DbErrLog(kDbErrNullArg, "CdBlockInqVtxFloat");
  try {
    if (!Checked(block)) return 1;
    const int s = Rec(block)->subclass;
    // Polyline points come from a temporary list that Plines frees, so there is no member array to
    // lend.
    if (s == kCdBlockSubPline) return 1;
    std::vector<Arr> got;
    bool triangles = false;
    if (Arrays(block, tol, &got, &triangles) != 0) return 1;
    // No arrays is a success with both lists left null.
    if (got.empty()) return 0;
    if (JkMemAlloc(got.size() * sizeof(int), counts) != 0) return 1;
    // The two lists are handed out together or not at all, so the first is taken back when the
    // second cannot be made.
    if (JkMemAlloc(got.size() * sizeof(float*), arrays) != 0) {
      JkMemFree(counts);
      return 1;
    }
    for (size_t i = 0; i < got.size(); ++i) {
      (*counts)[i] = got[i].n;
      (*arrays)[i] = const_cast<float*>(got[i].p);
    }
    *nArrays = static_cast<int>(got.size());
    return 0;
  } catch (...) {
    JkMemFree(counts);
    JkMemFree(arrays);
    *nArrays = 0;
    return DbErrCaught("CdBlockInqVtxFloat");
  }
}

// Gives the indices of the vertex objects, not their points: the block's vertex group when it has
// one, else the single vertex object of its one triangle strip.
int CdBlockInqVtxIdx(JsObjHandle* block, int* n, int** idx) {
  if (n) *n = 0;
  if (idx) *idx = nullptr;
  if (!n || !idx) return DbErrLog(kDbErrNullArg, "CdBlockInqVtxIdx");
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    if (r->idxVtx >= 1) {
      if (OmDocGrpList(JgOm, ActiveBin(), r->idxVtx, n, idx) != 0) {
        JkMemFree(idx);
        *n = 0;
        return 1;
      }
      return 0;
    }
    IntList l;
    // Exactly one member is required here, where the point queries accept more and read the first.
    if (GroupList(r->members, &l) != 0 || l.n != 1) return 1;
    JsObjHandle m{l.p[0], nullptr, 0};
    if (OmUpdHandle(&m) != 0 || m.obj->classId != kCdTriStripClass) return 1;
    const int v = CdTriStripInqVtx(&m);
    // Object indices start at 1, so a lower value means the strip names no vertex object.
    if (v < 1) return 1;
    if (JkMemAlloc(sizeof(int), idx) != 0) return 1;
    (*idx)[0] = v;
    *n = 1;
    return 0;
  } catch (...) {
    JkMemFree(idx);
    *n = 0;
    return DbErrCaught("CdBlockInqVtxIdx");
  }
}

int CmGetTri2Stl(int obj, JsStlFacetSet* facets) {
  if (!facets) return DbErrLog(kDbErrNullArg, "CmGetTri2Stl");
  facets->first = 0;
  facets->count = 0;
  facets->facets = nullptr;
  try {
    JsObjHandle h{obj, nullptr, 0};
    if (obj < 1 || OmUpdHandle(&h) != 0 || !h.obj) return 1;
    int st = 1;
    switch (h.obj->classId) {
      case kCdTriFacetClass: st = CdTri2STL(&h, facets); break;
      case kCdTriStripClass: st = CdTriStrip2STL(&h, facets); break;
      case kCdLodClass: st = CdLod2STL(&h, facets); break;
      default: return DbErrLog(kDbErrBadArg, "CmGetTri2Stl: no triangles in that class");
    }
    // A converter may have allocated facets before it failed, so they are freed and the set is
    // left empty.
    if (st != 0) {
      JkMemFree(&facets->facets);
      facets->count = 0;
      return 1;
    }
    return 0;
  } catch (...) {
    JkMemFree(&facets->facets);
    facets->count = 0;
    return DbErrCaught("CmGetTri2Stl");
  }
}

namespace {

// Cop3Stl hands facets over by a pointer cast between these types. The check covers their size
// only, so the order and types of the fields must be kept equal by hand.
static_assert(sizeof(JsCdStlFacet) == sizeof(JsStlFacet), "the two facet records are one layout");

int Cop3Stl(int obj, JsStlFacetSet* facets) {
  JsObjHandle m{obj, nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  JsCdStlSet set{};
  if (CdCop3ToSTL(&m, &set) != 0) {
    JkMemFree(&set.facets);
    return 1;
  }
  // The facet block itself moves to the caller's set; nothing is copied and set must not free it
  // afterwards.
  facets->count = set.count;
  void* raw = set.facets;
  facets->facets = static_cast<JsStlFacet*>(raw);
  return 0;
}

}  // namespace

int CdBlockToStl(JsObjHandle* block, JsStlFacetSet* facets) {
  if (!facets) return DbErrLog(kDbErrNullArg, "CdBlockToStl");
  facets->count = 0;
  facets->facets = nullptr;
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    const R rec = *r;
    if (rec.subclass == kCdBlockSubPin) {
      if (rec.members >= 1) {
        // With members present, the level of detail found for tolerance 0.0 is converted. Without
        // them, the mesh is loaded from the pin data below.
        int lod = -1;
        if (CdLodFindLod(rec.members, 0.0, &lod) != 0 || lod < 1) return 1;
        return CmGetTri2Stl(lod, facets);
      }
      // Neither members nor pin data is an empty mesh: status 0 with no facets.
      if (rec.idxPin < 1) return 0;
      JK::PIN pin;
      if (LoadPin(block, &pin) != 0) return 1;
      return pin.ToStl(facets) != 0 ? 1 : 0;
    }
    IntList l;
    if (GroupList(rec.members, &l) != 0 || l.n < 1) return 1;
    if (rec.subclass == kCdBlockSubPline) return Cop3Stl(l.p[0], facets);
    return CmGetTri2Stl(l.p[0], facets);
  } catch (...) {
    JkMemFree(&facets->facets);
    facets->count = 0;
    return DbErrCaught("CdBlockToStl");
  }
}
