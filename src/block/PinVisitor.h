#pragma once
// The visitor the point-index mesh traversals hand every vertex, edge or
// triangle of a block's mesh to; each visit answers 0 to go on, anything
// else to stop.
#include "DbApi.h"
#include "core/JsGeom.h"

class TARVO_DB_API PinVisitor {
 public:
  PinVisitor() = default;
  PinVisitor(const PinVisitor&) = default;
  PinVisitor& operator=(const PinVisitor&) = default;
  virtual ~PinVisitor() = default;

  // Vertex v of the mesh at p.
  virtual int VisitVtx(int v, const JsPoint* p);
  // Edge e (its undirected index) from p0 to p1.
  virtual int VisitEdge(int e, const JsPoint* p0, const JsPoint* p1);
  // Face f (its smallest half-edge) with its corners in face order.
  virtual int VisitFace(int f, const JsPoint* p0, const JsPoint* p1, const JsPoint* p2);

  int obj = -1;  // the object index of the block being walked; set before the first visit
};
