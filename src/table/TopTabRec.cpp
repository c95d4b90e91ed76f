// Record accessors of the topology table and the element-size test.
#include "table/TopTable.h"

#include "table/TopoErr.h"

const char* JkTtModName(int mod) {
  switch (mod) {
    case JK_TT_UN_MODIFIED: return "UN_MODIFIED";
    case JK_TT_MODIFIED: return "MODIFIED";
    case JK_TT_DELETED: return "DELETED";
    case JK_TT_ADDED: return "ADDED";
    default: return "<Invalid>";
  }
}

const char* JkTtEdgTypeName(int type) {
  switch (type) {
    case JK_EDG_UNKNOWN: return "EDG_UNKNOWN";
    case JK_EDG_STD: return "EDG_STD";
    case JK_EDG_SEAM: return "EDG_SEAM";
    case JK_EDG_DEGEN: return "EDG_DEGEN";
    default: return "<Invalid>";
  }
}

int JkTtListGetPtr(JsListObj* list, int elemSize, int i, void** p) {
  if (list && list->elemSize != elemSize) return JkListSizeError();
  return JkListGetPtr(list, i, p);
}

int JkTtListSet(JsListObj* list, int elemSize, int i, const void* elem) {
  if (list && list->elemSize != elemSize) return JkListSizeError();
  return JkListSet(list, i, elem);
}

int JkFaceGetMod(const JsFace* face) { return face->mod; }

int JkFaceSetMod(JsFace* face, int mod) {
  face->mod = mod;
  if (mod == JK_TT_MODIFIED || mod == JK_TT_ADDED)
    face->geom_mod = 1;
  else if (mod == JK_TT_UN_MODIFIED)
    face->geom_mod = 0;
  return mod;
}

int JkFaceGetGeomMod(const JsFace* face) { return face->geom_mod; }

void JkFaceMarkMod(JsFace* face, int alsoGeometry) {
  JkTtTouch(face);
  if (alsoGeometry) face->geom_mod = 1;
}

int JkFaceGet(JsApplTopTable* tt, int shell, int face, JsShell** shellOut, JsFace** faceOut) {
  if (shellOut) *shellOut = nullptr;
  if (faceOut) *faceOut = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGet");
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || !shl) return 1;
  if (shellOut) *shellOut = shl;
  if (face < 0) return 0;
  if (!shl->list_face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGet");
  JsFace* fc = nullptr;
  if (JkTtGetPtr(shl->list_face, face, &fc) != 0 || !fc) return 1;
  if (faceOut) *faceOut = fc;
  return 0;
}

int JkPEdgGetEdg(JsApplTopTable* tt, int pe, int loop, int* edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetEdg");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return 1;
  if (!lp->list_uvcv || !edge) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetEdg");
    return JK_TT_NO_PEDGE_LIST;
  }
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0 || !rec) return 1;
  *edge = rec->edg_indx;
  return 0;
}

int JkDbIdxGet(int dbIdx, JsApplTopTable* tt, int* db) {
  if (dbIdx < 0 || !tt || !db) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDbIdxGet");
  JsDbIdx* rec = nullptr;
  int st = JkTtGetPtr(tt->list_idxs, dbIdx, &rec);
  if (st != 0) return st;
  *db = rec->db;
  return 0;
}
