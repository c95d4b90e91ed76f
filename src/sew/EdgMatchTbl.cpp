// The edge match table of sew close: its making from the open edges, its
// release and dump, and the polyline sampling, projection and area
// deviation its tests stand on.
#include "sew/EdgMatchTbl.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "query/EntAsoc.h"
#include "sew/SewUtil.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

using namespace sewutil;

// Turns edges with a single pre-image into table entries that own a curve and one sampled segment,
// and supplies the polyline measures used to compare them. Edges are collected first, then
// filtered and given their geometry, then moved into one array and sorted by length. Segments
// store the index of their entry, so reordering entries must renumber them. Memory belongs to a
// local vector until the array takes it over, which lets a failure at either stage be cleaned up
// without a double release.
double JgSewCloseMatchTol = 0.0;

namespace {

void FreeSegs(JsEdgMatchEnt* e) {
  // The sample arrays are reachable only through the segments, so they go before the segment
  // array.
  for (int j = 0; e->seg && j < e->num_seg; ++j) JkMemFree(reinterpret_cast<void**>(&e->seg[j].pnt));
  JkMemFree(reinterpret_cast<void**>(&e->seg));
  e->num_seg = 0;
}

void FreeEnt(JsEdgMatchEnt* e) {
  FreeSegs(e);
  JkCrvFree(&e->crv);
}

// The edges the table is made of, in the order met, each once.
int CandidateEdges(JsApplTopTable* tt, JsListObj* shells, int mode, std::vector<int>* out) {
  out->clear();
  if (mode != 1) {
    // Deleted edges are included here; MakeEntries filters them out.
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) out->push_back(e);
    return 0;
  }
  std::vector<int> ss;
  if (int st = ReadInts(shells, &ss)) return st;
  ListGuard edges;
  if (int st = ttutil::IntListMk(40, 20, &edges.list)) return st;
  for (const int s : ss) {
    JsShell* shl = ShellAt(tt, s);
    if (!shl) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMkTbl");
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      const JsXRef2 ref{s, f};
      // The results for the faces gather in one list, which is read once after the loops.
      if (int st = JkTopTabGetAsoc(tt, JK_TT_FACE, &ref, JK_TT_EDGE, edges.list)) return st;
    }
  }
  std::vector<int> all;
  if (int st = ReadInts(edges.list, &all)) return st;
  std::set<int> seen;
  for (const int e : all)
    if (seen.insert(e).second) out->push_back(e);
  return 0;
}

// Works in two passes: the first adds entries that own nothing, the second fills in curves and
// segments. An entry is thus already in the vector when it acquires memory, and the caller can
// free a half-filled set.
int MakeEntries(JsApplTopTable* tt, const std::vector<int>& edges, std::vector<JsEdgMatchEnt>* ents) {
  for (const int e : edges) {
    JsEdge* rec = EdgeAt(tt, e);
    if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMkTbl");
    // Exactly one pre-image is what makes an edge open here; one with none or with several is left
    // out.
    if (rec->mod == JK_TT_DELETED || rec->type == JK_EDG_DEGEN || JkTtCount(rec->list_img) != 1) continue;
    JsXRef2 img{};
    if (int st = JkListGet(rec->list_img, 0, &img)) return st;
    JsEdgMatchEnt ent{};
    ent.status = JK_EMT_NO_MATCH;
    ent.edg = e;
    ent.lp = img.a;
    ent.pedg = img.b;
    ent.vtx[0] = rec->vertices[0];
    ent.vtx[1] = rec->vertices[1];
    ents->push_back(ent);
  }
  for (size_t k = 0; k < ents->size(); ++k) {
    JsEdgMatchEnt& ent = (*ents)[k];
    if (int st = JkEdgGetCrv(tt, ent.edg, &ent.crv)) return st;
    JsEdgMatchSeg seg{};
    seg.status = JK_EMT_SEG_OPEN;
    // The index in the vector becomes the index in the table, until sorting moves the entry.
    seg.mt_edg = static_cast<int32_t>(k);
    seg.mt_seg = 0;
    seg.edg = -1;
    seg.vtx[0] = ent.vtx[0];
    seg.vtx[1] = ent.vtx[1];
    seg.bnds[0] = ent.crv->kv.t0;
    seg.bnds[1] = ent.crv->kv.t1;
    seg.num_pnt = JK_EMT_SAMPLES;
    if (int st = CrvSampleRange(ent.crv, seg.bnds, seg.num_pnt, &seg.pnt, &seg.d_len)) return st;
    if (int st = JkMemAlloc(sizeof(JsEdgMatchSeg), reinterpret_cast<void**>(&ent.seg))) {
      // The samples are not yet attached to the entry, so the caller's cleanup would miss them.
      JkMemFree(reinterpret_cast<void**>(&seg.pnt));
      return st;
    }
    ent.seg[0] = seg;
    ent.num_seg = 1;
  }
  return 0;
}

// Longest first; a later entry moves up only when strictly longer.
void SortByLength(JsEdgMatchTbl* tbl) {
  for (int i = 0; i < tbl->num_edg; ++i) {
    int best = i;
    for (int k = i + 1; k < tbl->num_edg; ++k)
      if (tbl->ent[k].seg[0].d_len > tbl->ent[best].seg[0].d_len) best = k;
    if (best == i) continue;
    // The swap exchanges the owning pointers along with the rest, so no curve or sample is copied.
    std::swap(tbl->ent[i], tbl->ent[best]);
    // An open segment names its own entry, so both moved entries need their new index. Position 0
    // exists because MakeEntries gives an entry one segment.
    tbl->ent[i].seg[0].mt_edg = i;
    tbl->ent[best].seg[0].mt_edg = best;
  }
}

const char* EntStatusText(int status) {
  switch (status) {
    // The texts carry the line end, which the format that prints them leaves out.
    case JK_EMT_NO_MATCH: return "NO MATCH.\n";
    case JK_EMT_MATCHED: return "MATCHED.\n";
    case JK_EMT_MERGED: return "MERGED.\n";
    case JK_EMT_DONE: return "DONE.\n";
    default: return "Invalid status.\n";
  }
}

}  // namespace

int CrvSampleRange(const JsNurbCurv* crv, const double range[2], int n, JsPoint** pts, double* len) {
  if (!crv || !range || !pts || !len || n < 2) return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvSampleRange");
  JsPoint* out = nullptr;
  if (int st = JkMemAlloc(sizeof(JsPoint) * static_cast<size_t>(n), reinterpret_cast<void**>(&out))) return st;
  // A range from 0 to 2 with 21 points gives a step of 0.1.
  const double step = (range[1] - range[0]) / (n - 1);
  double t = range[0];
  double total = 0.0;
  for (int i = 0; i < n; ++i, t += step) {
    JsEvalCurv ev{};
    // Adding up the step gathers rounding errors, so the last point is evaluated at the bound
    // itself.
    if (int st = JkCrvEvalGeom(crv, i == n - 1 ? range[1] : t, 0, 0, &ev)) {
      JkMemFree(reinterpret_cast<void**>(&out));
      return st;
    }
    out[i] = ev.pnt;
    // Sums chords, so on a curved stretch the result falls slightly short of the true length.
    if (i > 0) total += JkPt3Dist2Pnt(&out[i - 1], &out[i]);
  }
  *pts = out;
  *len = total;
  return 0;
}

double PlnProjPnt(const JsPoint* p, int n, const JsPoint* pts, JsPoint* foot, double* dist) {
  if (!p || !pts || n < 1) return -1.0;
  // Starting from the first point covers a polyline of a single point, for which the loop does not
  // run.
  JsPoint best = pts[0];
  double bestD = JkPt3Dist2Pnt(p, &pts[0]);
  double u = 0.0;
  for (int k = 0; k + 1 < n; ++k) {
    double s = 0.0;
    JsPoint f{};
    const double d = JkDistPntSeg(p, &pts[k], &pts[k + 1], &s, &f);
    // Being strict, this keeps the first of equally near places. A foot a quarter of the way along
    // piece 3 gives 3.25, and one on the first point leaves u at exactly 0, which the overlap test
    // relies on to recognise an end.
    if (d < bestD) {
      bestD = d;
      best = f;
      u = k + s;
    }
  }
  if (foot) *foot = best;
  if (dist) *dist = bestD;
  return u;
}

// Treats the strip between a and its feet on b as one quadrilateral per piece, split into two
// triangles by the diagonal from a[i - 1] to q[i]. The areas are unsigned, so deviations to
// opposite sides add up instead of cancelling.
int PlnAreaDev(int na, const JsPoint* a, int nb, const JsPoint* b, double* dev) {
  if (!a || !b || !dev || na < 2 || nb < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "PlnAreaDev");
  try {
    std::vector<JsPoint> q(static_cast<size_t>(na));
    for (int i = 0; i < na; ++i) PlnProjPnt(&a[i], nb, b, &q[static_cast<size_t>(i)], nullptr);
    double area = 0.0;
    for (int i = 1; i < na; ++i) {
      const JsPoint& from = a[i - 1];
      const JsPoint& to = q[static_cast<size_t>(i)];
      const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
      const double dd = dx * dx + dy * dy + dz * dz;
      // dd is a squared length, so the limit corresponds to 1e-6. A shorter diagonal gives no
      // usable direction for the line distances.
      if (dd < 1e-12) continue;
      const double h1 = JkDistPntLin(&q[static_cast<size_t>(i - 1)], &from, &to);
      const double h2 = JkDistPntLin(&a[i], &from, &to);
      // Half the base times both heights. For a piece of length 1 running parallel to b at 0.1,
      // the diagonal is about 1.005 and the heights about 0.0995, which gives 0.1.
      area += 0.5 * std::sqrt(dd) * (h1 + h2);
    }
    *dev = area;
    return 0;
  } catch (...) {
    return TopoErrCaught("PlnAreaDev");
  }
}

int SewCloseMkTbl(JsApplTopTable* tt, JsListObj* shells, int mode, JsEdgMatchTbl* tbl) {
  if (!tt || !tbl) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMkTbl");
  // Emptied before anything can fail, so the cleanup at the end finds a valid table.
  tbl->num_edg = 0;
  tbl->ent = nullptr;
  std::vector<JsEdgMatchEnt> ents;
  int st = 0;
  try {
    std::vector<int> edges;
    st = CandidateEdges(tt, shells, mode, &edges);
    if (st == 0) st = MakeEntries(tt, edges, &ents);
    if (st == 0 && !ents.empty()) {
      st = JkMemAlloc(sizeof(JsEdgMatchEnt) * ents.size(), reinterpret_cast<void**>(&tbl->ent));
      if (st == 0) {
        for (size_t k = 0; k < ents.size(); ++k) tbl->ent[k] = ents[k];
        tbl->num_edg = static_cast<int32_t>(ents.size());
        // The entries were copied with their pointers, so the vector must forget them or a later
        // failure would free them twice.
        ents.clear();
        SortByLength(tbl);
      }
    }
  } catch (...) {
    st = TopoErrCaught("SewCloseMkTbl");
  }
  if (st != 0) {
    // Frees entries that were not handed over; those already in the table are left to
    // SewCloseDelTbl.
    for (JsEdgMatchEnt& e : ents) FreeEnt(&e);
    SewCloseDelTbl(tbl);
  }
  return st;
}

void SewCloseDelTbl(JsEdgMatchTbl* tbl) {
  if (!tbl) return;
  // What the entries own is freed before the array that holds them.
  for (int i = 0; tbl->ent && i < tbl->num_edg; ++i) FreeEnt(&tbl->ent[i]);
  JkMemFree(reinterpret_cast<void**>(&tbl->ent));
  tbl->num_edg = 0;
}

void SewClosePrtEdg(const JsEdgMatchTbl* tbl, int entry) {
  if (!tbl || !tbl->ent || entry < 0 || entry >= tbl->num_edg) return;
  const JsEdgMatchEnt& e = tbl->ent[entry];
  JkPrintf("EDGE[%d]: TTids edg=%d, lp=%d, pedg=%d, vtx=<%d,%d>.\n", entry, e.edg, e.lp, e.pedg, e.vtx[0], e.vtx[1]);
  JkPrintf(" . numSegs=%d, status=%s", e.num_seg, EntStatusText(e.status));
  for (int j = 0; e.seg && j < e.num_seg; ++j) {
    const JsEdgMatchSeg& s = e.seg[j];
    JkPrintf(" . SEG[%d]: MTids edg=%d, seg=%d, bnds=<%.3f, %.3f>", j, s.mt_edg, s.mt_seg, s.bnds[0], s.bnds[1]);
    // Matched segments carry no samples, so their length and end points are left out of the dump.
    if (s.pnt && s.num_pnt > 0) {
      const JsPoint& v0 = s.pnt[0];
      const JsPoint& v1 = s.pnt[s.num_pnt - 1];
      JkPrintf(" dLen=%.4f.\n", s.d_len);
      JkPrintf(" .. v0=<%.3f, %.3f, %.3f>, v1=<%.3f, %.3f, %.3f>.\n", v0.x, v0.y, v0.z, v1.x, v1.y, v1.z);
    } else {
      JkPrintf(".\n");
    }
    JkPrintf(" .. TTids vtxs=<%d, %d>.\n", s.vtx[0], s.vtx[1]);
  }
}

void SewClosePrtTbl(const JsEdgMatchTbl* tbl) {
  if (!tbl) return;
  JkPrintf("\n\n *** Edge Match Table *** \n\n");
  for (int i = 0; tbl->ent && i < tbl->num_edg; ++i) SewClosePrtEdg(tbl, i);
  JkPrintf("\n\n *** *** *** \n\n");
}
