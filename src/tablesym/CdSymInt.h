#pragma once
// Internal to the folder: what the symbol operations share: the element
// list of a record, checked element access, the elements every kind
// draws, angles brought into one turn.
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "tablesym/CdSym.h"

namespace Halvern::Tarvo::Db::Sym {

// The record's element list field by kind (kinds 1, 2, 4, 5, 6); null for
// another kind.
JsListObj** EntListOf(JsCdSym* sym);

// The element at index i of an element list, the element size checked (a
// mismatch reported through JkListSizeError); null when it cannot be read.
JsCdSymEnt* EntAt(JsListObj* list, int i);

// Stores e at index i (i == count appends), the element size checked. 0, or
// the failing status.
int EntPut(JsListObj* list, int i, const JsCdSymEnt& e);

// Appends e to an element list (EntPut at the count).
int EntAppend(JsListObj* list, const JsCdSymEnt& e);

// Appends elements until one fails, then nothing more; st is the failing
// status (0 while every one is stored).
struct EntOut {
  JsListObj* list;
  int st = 0;
  void Add(const JsCdSymEnt& e) {
    if (st == 0) st = EntAppend(list, e);
  }
};

// Elements of the kinds every evaluator draws.
JsCdSymEnt LineEnt(double x1, double y1, double x2, double y2, int32_t type = kCdSymEntLine);
JsCdSymEnt CircleEnt(double cx, double cy, double r, int32_t type = kCdSymEntCircle);
JsCdSymEnt ArcEnt(double cx, double cy, double r, double a0, double a1);

// An angle brought into [0, 2pi) by whole turns; within 1e-12 of 2pi it is
// 0. Non-finite angles come back as 0.
double AngNorm(double a);

// The point and unit tangent (in the XY plane) at arc length d along a
// curve of length len from its start, the parameter found by bisection.
// 0; 1 when the curve cannot be measured or evaluated or stands still there.
int PointAtDist(const JsNurbCurv* crv, double len, double d, JsPoint* p, JsPoint* t);

}  // namespace Halvern::Tarvo::Db::Sym
