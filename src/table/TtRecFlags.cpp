// The record-level setters and getters of cached edge, pre-edge and vertex
// properties; each setter touches the record.
#include "table/TtRecFlags.h"

void JkEdgClearCont2(JsEdge* edge) {
  edge->cont = -1;
  JkTtTouch(edge);
}

int JkEdgGetCont2(const JsEdge* edge) { return edge->cont; }

void JkEdgSetExact2(JsEdge* edge, char value) {
  edge->exact = static_cast<int8_t>(value);
  JkTtTouch(edge);
}

void JkEdgClearExact2(JsEdge* edge) { JkEdgSetExact2(edge, -1); }

int JkEdgGetExact2(const JsEdge* edge) { return edge->exact; }

void JkPEdgSetExact2(JsPreEdge* pe, int value) {
  pe->exact = value;
  JkTtTouch(pe);
}

JsPreEdge* JkPEdgClearExact2(JsPreEdge* pe) {
  JkPEdgSetExact2(pe, -1);
  return pe;
}

int JkPEdgGetExact2(const JsPreEdge* pe) { return pe->exact; }

void JkEdgClearTol2(JsEdge* edge) {
  edge->tol = -1.0;
  JkTtTouch(edge);
}

void JkVtxClearTol2(JsVertex* vtx) {
  vtx->tol = -1.0;
  JkTtTouch(vtx);
}
