// The cached edge, pre-edge and vertex properties, in their record and table
// forms; each setter touches the record.
#include "table/TtRecFlags.h"

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// The records the flags are kept on; a null table is logged.
JsEdge* EdgeAt(JsApplTopTable* tt, int edge) { return ttutil::EdgeAt(tt, edge, "edge flags"); }
JsPreEdge* PEdgeAt(JsApplTopTable* tt, int loop, int preEdge) {
  return ttutil::PEdgAt(tt, loop, preEdge, "pre-edge flags");
}

}  // namespace

// The record forms use the pointer unchecked, so the caller must hold a fetched record; the table
// forms below test for null first.
void JkEdgClearCont2(JsEdge* edge) {
  edge->cont = -1;
  JkTtTouch(edge);
}

int JkEdgGetCont2(const JsEdge* edge) { return edge->cont; }

void JkEdgSetExact2(JsEdge* edge, char value) {
  // The cast to a signed type keeps -1 as -1 even where plain char is unsigned and would hold it
  // as 255.
  edge->exact = static_cast<int8_t>(value);
  JkTtTouch(edge);
}

void JkEdgClearExact2(JsEdge* edge) { JkEdgSetExact2(edge, -1); }

int JkEdgGetExact2(const JsEdge* edge) { return edge->exact; }

void JkEdgCopyExact(const JsEdge* from, JsEdge* to) { JkEdgSetExact2(to, static_cast<char>(from->exact)); }

void JkPEdgSetExact2(JsPreEdge* pe, int value) {
  pe->exact = value;
  JkTtTouch(pe);
}

JsPreEdge* JkPEdgClearExact2(JsPreEdge* pe) {
  JkPEdgSetExact2(pe, -1);
  return pe;
}

int JkPEdgGetExact2(const JsPreEdge* pe) { return pe->exact; }

int JkPEdgCopyExact(const JsPreEdge* from, JsPreEdge* to) {
  JkPEdgSetExact2(to, from->exact);
  return to->exact;
}

void JkPEdgMkSetCrvKind(JsPreEdge* pe, const JsNurbCurv* crv) {
  // Stays -1 when there is no curve, so the state remains "not known" until a value is set or
  // JkPEdgGetExact settles it to 0.
  int exact = -1;
  if (crv) {
    switch (crv->kind) {
      case 1:
      case 2:
      case 3:
      case 11:
      case 20:
      case 21:
      case 22:
      case 23: exact = 1; break;
      default: exact = 0; break;
    }
  }
  JkPEdgSetExact2(pe, exact);
}

void JkEdgClearCont(JsApplTopTable* tt, int edge) {
  if (JsEdge* e = EdgeAt(tt, edge)) JkEdgClearCont2(e);
}

void JkEdgSetExact(JsApplTopTable* tt, int edge, char value) {
  if (JsEdge* e = EdgeAt(tt, edge)) JkEdgSetExact2(e, value);
}

void JkEdgClearExact(JsApplTopTable* tt, int edge) {
  if (JsEdge* e = EdgeAt(tt, edge)) JkEdgClearExact2(e);
}

int JkPEdgGetExact(JsApplTopTable* tt, int loop, int preEdge) {
  JsPreEdge* pe = PEdgeAt(tt, loop, preEdge);
  if (!pe) return 0;
  // Asking changes the record: -1 becomes 0 and the pre-edge is touched, so JkPEdgGetExact2
  // answers 0 from then on. The 0 answered above for a pre-edge that can't be fetched looks the
  // same to the caller.
  if (pe->exact < 0) JkPEdgSetExact2(pe, 0);
  return pe->exact;
}

void JkPEdgSetExact(JsApplTopTable* tt, int loop, int preEdge, int value) {
  if (JsPreEdge* pe = PEdgeAt(tt, loop, preEdge)) JkPEdgSetExact2(pe, value);
}

void JkPEdgClearExact(JsApplTopTable* tt, int loop, int preEdge) {
  if (JsPreEdge* pe = PEdgeAt(tt, loop, preEdge)) JkPEdgClearExact2(pe);
}

void JkEdgClearTol2(JsEdge* edge) {
  // The unset value is negative because 0.0 is a real gap: JkTtTolIsSet(0.0) is true,
  // JkTtTolIsSet(-1.0) is false.
  edge->tol = JK_TT_TOL_UNSET;
  JkTtTouch(edge);
}

void JkVtxClearTol2(JsVertex* vtx) {
  vtx->tol = JK_TT_TOL_UNSET;
  JkTtTouch(vtx);
}

double JkEdgGetTol2(const JsEdge* edge) { return edge->tol; }
double JkVtxGetTol2(const JsVertex* vtx) { return vtx->tol; }

void JkEdgClearTol(JsApplTopTable* tt, int edge) {
  if (JsEdge* e = EdgeAt(tt, edge)) JkEdgClearTol2(e);
}

void JkVtxClearTol(JsApplTopTable* tt, int vertex) {
  // The vertex is fetched directly, without the ttutil helper the edges use, so the null table has
  // to be caught before tbl_vrtx is read.
  if (!tt) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxClearTol");
    return;
  }
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &v) == 0) JkVtxClearTol2(v);
}
