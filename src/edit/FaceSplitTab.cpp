// The working table of the older face split, its maker, release and printer.
#include "edit/FaceSplitTab.h"

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"

namespace {

// A new block holding the list's entries (null for none).
int Block(const std::vector<int32_t>& v, int32_t** out) {
  *out = nullptr;
  if (v.empty()) return 0;
  if (JkMemAlloc(sizeof(int32_t) * v.size(), out) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "FaceSplitTabMk");
  for (size_t i = 0; i < v.size(); ++i) (*out)[i] = v[i];
  return 0;
}

// The vertex alone is not enough: on a closed surface one vertex can lie at two (u, v) points, one
// on each side of the seam, and these must stay two nodes. The tolerances are those of n, so
// swapping the two points' roles can change the answer.
bool NodeHolds(const JsFsNode& n, int vertex, const JsPoint2& p) {
  return n.tt_indx == vertex && JkPt2Same(n.parm_tol[0], n.parm_tol[1], &n.pt, &p) != 0;
}

// Works in two passes: the first stores the cuts and finds or makes their end nodes, the second
// gives each node its list of cuts. It may return half way, since the counts in out cover just the
// entries already set up and FaceSplitTabMk releases by them.
int Fill(JsApplTopTable* tt, const JsXRef2& face, int n, const int* edges, JsNurbCurv* const* uvs,
         JsNurbCurv* const* uv2s, const int* flags, const JsXRef2* faces2, JsFaceSplitTab* out) {
  const char* op = "FaceSplitTabMk";
  out->face = face;
  // JkFaceGetSrf takes the face index before the shell index, hence b ahead of a.
  if (int st = JkFaceGetSrf(tt, face.b, face.a, &out->srf)) return st;
  if (JkMemAlloc(sizeof(JsFsCut) * static_cast<size_t>(n), &out->cuts) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  // Two ends per cut bound the nodes: 3 cuts need at most 6. The array is therefore never grown,
  // and references into it hold throughout.
  if (JkMemAlloc(sizeof(JsFsNode) * static_cast<size_t>(2 * n), &out->nodes) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  for (int i = 0; i < n; ++i) {
    if (!uvs[i]) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceSplitTabMk: a cut without its curve");
    JsFsCut& c = out->cuts[i];
    // The curves are borrowed: the record stores the caller's pointers, and FaceSplitTabDel does
    // not free them. They must outlive the table's use of them.
    c = JsFsCut{edges[i],
                1,
                -1,
                JK_FS_FREE,
                {-1, -1},
                uvs[i],
                uv2s ? uv2s[i] : nullptr,
                faces2 ? faces2[i] : JsXRef2{-1, -1},
                flags ? flags[i] : -1,
                0};
    ++out->ncut;
    int vtx[2] = {-1, -1};
    if (int st = JkEdgGetVtxs(tt, edges[i], vtx)) return st;
    for (int k = 0; k < 2; ++k) {
      JsPoint2 p{};
      if (int st = JkCrvEvalEndPnt(uvs[i], k, &p)) return st;
      int node = -1;
      // The first matching node wins. Two cuts from vertex 4 to 5 and from 5 to 6 that meet at the
      // same (u, v) point share a node there, giving 3 nodes instead of 4.
      for (int j = 0; j < out->nnode && node < 0; ++j)
        if (NodeHolds(out->nodes[j], vtx[k], p)) node = j;
      if (node < 0) {
        JsFsNode& nd = out->nodes[out->nnode];
        nd = JsFsNode{vtx[k], p, {0.0, 0.0}, -1, 0, nullptr, JK_FS_FREE};
        if (int st = JkSrfGetUVTol(out->srf, &p, JgTolPoint, &nd.parm_tol[0], &nd.parm_tol[1])) return st;
        // Counted only once its tolerances are known. The record already holds a null cuts pointer
        // by then, which the release relies on for nodes that have no list yet.
        node = out->nnode++;
      }
      c.vrtx[k] = node;
    }
  }
  // A separate pass, because a node made for a late cut may also hold the end of an earlier one.
  for (int j = 0; j < out->nnode; ++j) {
    JsFsNode& nd = out->nodes[j];
    std::vector<int32_t> list;
    for (int i = 0; i < out->ncut; ++i) {
      const JsFsCut& c = out->cuts[i];
      bool at = c.vrtx[0] == j || c.vrtx[1] == j;
      // Tolerances differ from node to node. If node 0 has u tolerance 0.001 and an end of the
      // same vertex lies 0.002 away in u, node 1 is made; with a tolerance of 0.003 it holds node
      // 0's point too, so it also lists the cuts of node 0. Stopping at the first match keeps a
      // cut with both ends here from being listed twice.
      for (int k = 0; k < 2 && !at; ++k) {
        const JsFsNode& other = out->nodes[c.vrtx[k]];
        at = NodeHolds(nd, other.tt_indx, other.pt);
      }
      if (at) list.push_back(i);
    }
    if (int st = Block(list, &nd.cuts)) return st;
    nd.ncut = static_cast<int32_t>(list.size());
  }
  return 0;
}

const char* StatusWord(int s) {
  // Indexed by the JK_FS_* value, so the words must stay in the order of the enum and a new status
  // needs its word here. A value outside 0 to 5 prints as invalid instead of reading past the
  // array.
  static const char* const words[] = {"FREE ", "VISITED ", "USED ", "INITIAL ", "TRIED ", "ELIMINATED "};
  return s >= 0 && s <= JK_FS_ELIMINATED ? words[s] : "<Invalid> ";
}

// Closes the bracket that the caller's format string opened. With n 0 the list is not read, so a
// null list prints as an empty pair.
void PrintList(FILE* out, int n, const int32_t* list) {
  for (int i = 0; i < n; ++i) std::fprintf(out, "%d ", list[i]);
  std::fprintf(out, ">\n");
}

}  // namespace

int FaceSplitTabMk(JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges, JsNurbCurv* const* uvs,
                   JsNurbCurv* const* uv2s, const int* flags, const JsXRef2* faces2, JsFaceSplitTab* out) {
  const char* op = "FaceSplitTabMk";
  // Done ahead of the argument check so that a refused call still leaves a table that can be
  // released. The old contents are overwritten, not freed: a filled table must go through
  // FaceSplitTabDel before it is reused.
  if (out) *out = JsFaceSplitTab{0, nullptr, 0, nullptr, 0, nullptr, nullptr, JsXRef2{-1, -1}};
  if (!tt || !face || !edges || !uvs || !out || n < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    if (int st = Fill(tt, *face, n, edges, uvs, uv2s, flags, faces2, out)) {
      FaceSplitTabDel(out);
      return st;
    }
    return 0;
  } catch (...) {
    FaceSplitTabDel(out);
    return TopoErrCaught(op);
  }
}

void FaceSplitTabDel(JsFaceSplitTab* fst) {
  if (!fst) return;
  // The attached lists go first, as their pointers live in the arrays released below.
  for (int i = 0; i < fst->nloop; ++i) JkMemFree(&fst->loops[i].cuts);
  for (int i = 0; i < fst->nnode; ++i) JkMemFree(&fst->nodes[i].cuts);
  JkMemFree(&fst->loops);
  JkMemFree(&fst->cuts);
  JkMemFree(&fst->nodes);
  JkSrfFree(&fst->srf);
  fst->nloop = fst->ncut = fst->nnode = 0;
}

void FaceSplitTabPrint(FILE* out, const JsFaceSplitTab* fst, JsApplTopTable* tt) {
  if (!out || !fst) return;
  std::fprintf(out, " . . . FACE SPLIT TABLE . . . <shell,face> = <%d, %d> \n", fst->face.a, fst->face.b);
  std::fprintf(out, " LOOP Table:  %d loops \n", fst->nloop);
  for (int i = 0; i < fst->nloop; ++i) {
    const JsFsLoop& l = fst->loops[i];
    std::fprintf(out, " [%d]: tt_indx=%d, level=%d, fs_nxt=%d, fs_in=%d  \n", i, l.tt_indx, l.level, l.fs_nxt, l.fs_in);
    std::fprintf(out, "       fs_prev=%d, fs_out=%d, status = ", l.fs_prev, l.fs_out);
    std::fprintf(out, "%s\n", StatusWord(l.status));
    std::fprintf(out, "       %d edges attached to loop.  <", l.ncut);
    PrintList(out, l.ncut, l.cuts);
  }
  std::fprintf(out, " EDGE Table:  %d edges \n", fst->ncut);
  for (int i = 0; i < fst->ncut; ++i) {
    const JsFsCut& c = fst->cuts[i];
    std::fprintf(out, " [%d]: tt_indx=%d, dir=%d, vrtx=<%d, %d> status = ", i, c.tt_indx, c.dir, c.vrtx[0], c.vrtx[1]);
    std::fprintf(out, "%s\n", StatusWord(c.status));
  }
  std::fprintf(out, " VERTEX Table:  %d vertices \n", fst->nnode);
  for (int i = 0; i < fst->nnode; ++i) {
    const JsFsNode& nd = fst->nodes[i];
    std::fprintf(out, " [%d]: tt_indx=%d, pt=<%f, %f>, lp_indx=%d  \n", i, nd.tt_indx, nd.pt.u, nd.pt.v, nd.lp_indx);
    double p[3] = {0.0, 0.0, 0.0};
    // A vertex whose coordinates cannot be read just loses this line; the printing goes on.
    if (tt && JkVtxGetCoords(tt, nd.tt_indx, p) == 0) std::fprintf(out, "      pt=<%f, %f, %f>\n", p[0], p[1], p[2]);
    std::fprintf(out, "       parm_tol=<%f, %f>, status = ", nd.parm_tol[0], nd.parm_tol[1]);
    std::fprintf(out, "%s\n", StatusWord(nd.status));
    std::fprintf(out, "       %d edges attached to vertex.  <", nd.ncut);
    PrintList(out, nd.ncut, nd.cuts);
  }
}

void FaceSplitTabDump(const JsFaceSplitTab* fst) { FaceSplitTabPrint(stdout, fst, nullptr); }
