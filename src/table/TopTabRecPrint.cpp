// The printers of single topology-table records, one record per call, in
// the fixed line formats of the table dumps.
#include <cstdio>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomNames.h"
#include "table/TopTabPrint.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

namespace {

FILE* Stream(FILE* out) { return out ? out : stdout; }

// The record at pos, or null after the read-failure line.
template <class T>
T* Fetch(FILE* out, JsListObj* list, int pos) {
  T* rec = nullptr;
  if (JkTtGetPtr(list, pos, &rec) != 0 || !rec) {
    std::fputs("ERR: return error JkListGet.\n", out);
    return nullptr;
  }
  return rec;
}

// The state names of the edge, geometry and vertex lines; other is the text
// of a state outside them.
const char* ModName(int mod, const char* other) {
  switch (mod) {
    case JK_TT_UN_MODIFIED: return "UN_MODIFIED";
    case JK_TT_MODIFIED: return "MODIFIED";
    case JK_TT_DELETED: return "DELETED";
    case JK_TT_ADDED: return "ADDED";
    default: return other;
  }
}

// The state line of shells, faces, loops and pre-edges.
void PutModLine(FILE* out, int mod) { std::fprintf(out, "mod=%s\n", ModName(mod, "<Invalid>")); }

const char* EdgeTypeText(int type) {
  switch (type) {
    case JK_EDG_UNKNOWN: return "EDG_UNKNOWN  ";
    case JK_EDG_STD: return "EDG_STD  ";
    case JK_EDG_SEAM: return "EDG_SEAM  ";
    case JK_EDG_DEGEN: return "EDG_DEGEN  ";
    default: return "<Invalid>  ";
  }
}

const char* OpenText(int open) {
  switch (open) {
    case 0: return "open=CLOSED\t";
    case 1: return "open=OPEN\t ";
    default: return "open=UNKNOWN\t ";
  }
}

// The MIN and MAX lines of a 3D box {xmin, xmax, ymin, ymax, zmin, zmax}.
void PutBox3(FILE* out, const double* box) {
  std::fprintf(out, "\t MIN: <%9.4f, %9.4f, %9.4f> \n", box[0], box[2], box[4]);
  std::fprintf(out, "\t MAX: <%9.4f, %9.4f, %9.4f> \n", box[1], box[3], box[5]);
}

// Word k (1 to 3) of a 0-terminated label, 0 past its terminator, so that a
// short label is never read beyond its end.
int LabelWord(const int32_t* label, int k) {
  for (int i = 0; i < k; ++i)
    if (label[i] == 0) return 0;
  return label[k];
}

template <class Fn>
int Guarded(const char* op, Fn fn) {
  try {
    return fn();
  } catch (...) {
    return TopoErrCaught(op);
  }
}

}  // namespace

int ShapeTablePrint(FILE* out, JsListObj* tblShape, int pos) {
  return Guarded("ShapeTablePrint", [&] {
    out = Stream(out);
    const JsShape* shp = Fetch<JsShape>(out, tblShape, pos);
    if (!shp) return 1;
    if (shp->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d]..........SHAPE DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, "[%d] db_idx = %d, shl_indx = %d\n\n", pos, shp->db_idx, shp->shl_indx);
    return 0;
  });
}

int ShellTablePrint(FILE* out, JsListObj* tblShell, int pos, int withFaces) {
  return Guarded("ShellTablePrint", [&] {
    out = Stream(out);
    const JsShell* shl = Fetch<JsShell>(out, tblShell, pos);
    if (!shl) return 1;
    if (shl->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d]..........SHELL DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, "[%d] db_idx=%d\tshl_nxt=%d\tshl_in=%d  ", pos, shl->db_idx, shl->shl_nxt, shl->shl_in);
    std::fputs(OpenText(shl->open_flag), out);
    PutModLine(out, shl->mod);
    PutBox3(out, shl->box);
    const int nface = JkTtCount(shl->list_face);
    std::fprintf(out, "\n . FACE BOUNDARY : %d face(s) \n", nface);
    if (!withFaces || nface == 0) {
      std::fputs("\n", out);
      return 0;
    }
    for (int f = 0; f < nface; ++f) {
      if (FaceTablePrint(out, shl->list_face, f) != 0) {
        std::fputs("ERR: return error FaceTablePrint.\n", out);
        return 1;
      }
    }
    return 0;
  });
}

int FaceTablePrint(FILE* out, JsListObj* listFace, int pos) {
  return Guarded("FaceTablePrint", [&] {
    out = Stream(out);
    const JsFace* fc = Fetch<JsFace>(out, listFace, pos);
    if (!fc) return 1;
    const int mod = JkFaceGetMod(fc);
    if (mod == JK_TT_DELETED) {
      std::fprintf(out, " . [%d]..........FACE DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, " . [%d] db_idx=%d  lp_indx=%d  ft_indx=%d  sf=%d  ", pos, fc->db_idx, fc->lp_indx, fc->ft_indx,
                 fc->surf);
    PutModLine(out, mod);
    std::fprintf(out, "       face_dir=%d  shell_indx=%d  tol=%f\n", fc->face_dir, fc->shell_indx, fc->tol);
    PutBox3(out, fc->box);
    if (fc->label) {
      std::fprintf(out, "       label: feat=%d, ent=%d, position=%d.\n", LabelWord(fc->label, 1),
                   LabelWord(fc->label, 2), LabelWord(fc->label, 3));
    }
    std::fputs("\n", out);
    return 0;
  });
}

int LoopTablePrint(FILE* out, JsApplTopTable* tt, int loop) {
  return Guarded("LoopTablePrint", [&] {
    out = Stream(out);
    if (!tt) {
      std::fputs("ERR: return error JkListGet.\n", out);
      return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopTablePrint");
    }
    const JsLoop* lp = Fetch<JsLoop>(out, tt->tbl_loop, loop);
    if (!lp) return 1;
    if (lp->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d]..........LOOP DELETED..........\n\n", loop);
      return 0;
    }
    std::fprintf(out, "[%d] db_idx=%d  lp_nxt=%d  lp_in=%d  face_indx=<%d, %d> ", loop, lp->db_idx, lp->lp_nxt,
                 lp->lp_in, lp->face_indx.a, lp->face_indx.b);
    PutModLine(out, lp->mod);
    std::fprintf(out, "    MIN: <%9.4f, %9.4f>  MAX: <%9.4f, %9.4f>\n", lp->box[0], lp->box[2], lp->box[1], lp->box[3]);
    JsListObj* pedges = lp->list_uvcv;
    const int npe = JkTtCount(pedges);
    std::fprintf(out, "\n . PRE-IMAGE BOUNDARY : %d image(s) \n", npe);
    if (npe == 0) {
      std::fputs("\n", out);
      return 0;
    }
    for (int i = 0; i < npe; ++i) {
      if (ImageTablePrint(out, pedges, i, tt) != 0) {
        std::fputs("ERR: return error ImageTablePrint.\n", out);
        return 1;
      }
    }
    return 0;
  });
}

int ImageTablePrint(FILE* out, JsListObj* listUvcv, int pos, JsApplTopTable* tt) {
  return Guarded("ImageTablePrint", [&] {
    out = Stream(out);
    JsPreEdge* pe = Fetch<JsPreEdge>(out, listUvcv, pos);
    if (!pe) return 1;
    if (pe->mod == JK_TT_DELETED) {
      std::fprintf(out, " . [%d]..........PRE-EDGE DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, " . [%d] db_idx=%d edg_indx=%d uvcv=%d exact=%d ", pos, pe->db_idx, pe->edg_indx, pe->uvcv,
                 JkPEdgGetExact2(pe));
    PutModLine(out, pe->mod);
    std::fprintf(out, "       loop_index=%d  next=%d  edge_dir=%d  loop_dir=%d\n", pe->loop_index, pe->next,
                 pe->edge_dir, pe->loop_dir);
    std::fprintf(out, "       Domain: [%6.4f, %6.4f] ", pe->interval[0], pe->interval[1]);
    if (pe->uvcv == -1) {
      std::fputs("\n\n", out);
      return 0;
    }
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ImageTablePrint");
    void* got = nullptr;
    if (int st = JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, pe, &got)) {
      if (got) JkCrvFree(static_cast<JsNurbCurv*>(got));
      return st;
    }
    JsNurbCurv* crv = static_cast<JsNurbCurv*>(got);
    JsEvalCurv s{}, e{};
    int st = JkCrvEvalGeom(crv, pe->interval[0], 0, 0, &s);
    if (st == 0) st = JkCrvEvalGeom(crv, pe->interval[1], 0, 0, &e);
    JkCrvFree(&crv);
    if (st != 0) return st;
    std::fprintf(out, "s(%6.4f, %6.4f) ", s.pnt.x, s.pnt.y);
    std::fprintf(out, "e(%6.4f, %6.4f)\n\n", e.pnt.x, e.pnt.y);
    return 0;
  });
}

int EdgeTablePrint(FILE* out, JsListObj* tblEdge, int pos) {
  return Guarded("EdgeTablePrint", [&] {
    out = Stream(out);
    const JsEdge* edg = Fetch<JsEdge>(out, tblEdge, pos);
    if (!edg) return 1;
    if (edg->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d]..........EDGE DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, "[%d] db_idx1=%d  db_idx2=%d  type=%s, mod=%s, ext=%d\n", pos, edg->db_idx, edg->db_idx2,
                 EdgeTypeText(edg->type), ModName(edg->mod, "<Invalid>"), JkEdgGetExact2(edg));
    std::fprintf(out, "    Domain: [%f, %f], vertices=<%d,%d>, geom_idx=%d\n", edg->interval[0], edg->interval[1],
                 edg->vertices[0], edg->vertices[1], edg->geom_idx);
    std::fprintf(out, "    cont=%d\n", JkEdgGetCont2(edg));
    const int nimg = JkTtCount(edg->list_img);
    std::fprintf(out, "\n . PRE-IMAGE TABLE : %d pre-image(s) <loop_indx, pre_img_indx>", nimg);
    for (int i = 0; i < nimg; ++i) {
      const JsXRef2* img = Fetch<JsXRef2>(out, edg->list_img, i);
      if (!img) return 1;
      if (i % 5 == 0)
        std::fprintf(out, "\n . [%d]  <%d, %d>  ", i, img->a, img->b);
      else
        std::fprintf(out, "<%d, %d>  ", img->a, img->b);
    }
    std::fputs("\n\n", out);
    return 0;
  });
}

int VertexTablePrint(FILE* out, JsListObj* tblVrtx, int pos) {
  return Guarded("VertexTablePrint", [&] {
    out = Stream(out);
    const JsVertex* v = Fetch<JsVertex>(out, tblVrtx, pos);
    if (!v) return 1;
    if (v->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d]..........VERTEX DELETED..........\n\n", pos);
      return 0;
    }
    std::fprintf(out, "[%d] db_idx=%d, tol=%.3f, shape_indx=%d, <%.3f, %.3f, %.3f>\n", pos, v->db_idx, JkVtxGetTol2(v),
                 v->shape_indx, v->pnt.x, v->pnt.y, v->pnt.z);
    std::fputs("   Edges at vertex < ", out);
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      const int32_t* edge = Fetch<int32_t>(out, v->edges, i);
      if (!edge) return 1;
      if (*edge >= 0) std::fprintf(out, "%d ", *edge);
    }
    std::fprintf(out, ">   mod=%s\n\n", ModName(v->mod, "<Invalid state>"));
    return 0;
  });
}

int LocalTablePrint(FILE* out, JsListObj* listGeom, int pos) {
  return Guarded("LocalTablePrint", [&] {
    out = Stream(out);
    const JsLocGeomDat* g = Fetch<JsLocGeomDat>(out, listGeom, pos);
    if (!g) return 1;
    if (g->mod == JK_TT_DELETED) {
      std::fprintf(out, "[%d] ..........GEOM DELETED..........\n\n", pos);
      return 0;
    }
    const int kind = g->geom_ent.kind;
    char name[32] = {};
    JkGeomTypeStr(kind, name);  // an unknown kind is named "unknown(<kind>)"
    std::fprintf(out, "[%d] db_idx=%d, ent_typ=%s:%d, mod_typ=%s, cnt=%d\n", pos, g->db_idx, name, kind,
                 ModName(g->mod, "<Invalid state>"), g->cnt);
    if (kind == JK_TTGEOM_CURVE && g->geom_ent.crv) {
      const JsNurbCurv* c = g->geom_ent.crv;
      std::fprintf(out, "   ptr=%p: %s:%d MIN: <%.3f, %.3f, %.3f > MAX: <%.3f, %.3f, %.3f > \n",
                   static_cast<const void*>(c), JkCurvMethodStr(c->kind), c->kind, c->box[0], c->box[2], c->box[4],
                   c->box[1], c->box[3], c->box[5]);
    } else if (kind == JK_TTGEOM_SURF && g->geom_ent.blk) {
      const JsNurbSurf* s = static_cast<const JsNurbSurf*>(g->geom_ent.blk);
      std::fprintf(out, "   ptr=%p: %s:%d MIN: <%.3f, %.3f, %.3f> MAX: <%.3f, %.3f, %.3f>\n",
                   static_cast<const void*>(s), JkSurfMethodStr(s->kind), s->kind, s->box[0], s->box[2], s->box[4],
                   s->box[1], s->box[3], s->box[5]);
    }
    std::fputs("\n", out);
    return 0;
  });
}

int DbTablePrint(FILE* out, JsListObj* listIdxs, int pos) {
  return Guarded("DbTablePrint", [&] {
    out = Stream(out);
    const JsDbIdx* d = Fetch<JsDbIdx>(out, listIdxs, pos);
    if (!d) return 1;
    // The second number is the document object's index.
    if (pos % 5 == 0)
      std::fprintf(out, "[%d]:  <%d, %d>    ", pos, d->cnt, d->db);
    else if (pos % 5 == 4)
      std::fprintf(out, "<%d, %d>\n", d->cnt, d->db);
    else
      std::fprintf(out, "<%d, %d>    ", d->cnt, d->db);
    return 0;
  });
}
