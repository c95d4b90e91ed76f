#pragma once
// The message handlers that the 3D and 2D point classes share, over their
// records (JsCdPoint3, JsCdPoint2: a point, a wire attribute, a layer and
// the byte beside it, a unique id). Internal to the point classes.
#include "access/CdObjMsg.h"
#include "access/JsObjGenAt.h"
#include "classes/CdClassMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "curve/CdXform.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "sketch/CdClr.h"

namespace Halvern::Tarvo::Db::PointMsg {

using namespace Halvern::Tarvo::Db::ClassMsg;

constexpr uint8_t kTypeFallback = 3;  // the plain marker
constexpr int kUndoMode = -27;        // the undo step of an attribute or mode change

// Method 15: with a source and no identifier yet, the point takes the
// source's (and the source's counter moves on); with an out record the
// identifier is copied out; with neither it is cleared.
template <class R>
int Uid(JsObjHandle* h, JsObjMsg* msg) {
  auto* source = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (source) {
    if (Rec<R>(h)->uid.seq >= 1) return 0;
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->uid = *source;
    ++source->seq;
    return 0;
  }
  if (out) {
    *out = Rec<R>(h)->uid;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->uid = JsUid{};
  return 0;
}

// Method 30: point 0 is the point itself (z 0 for a 2D point); no other.
template <class R, int Dim>
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "point method 30");
  if (*counter != 0) {
    *counter = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = k < Dim ? Rec<R>(h)->p[k] : 0.0;
  return 0;
}

// Method 64: the class, the attribute, the layers and the point.
template <class R, int Dim, int Cls>
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "point method 64");
  const R* r = Rec<R>(h);
  w->cls = Cls;
  w->at = r->at;
  w->layer = r->layer;
  w->layer2 = r->layer2;
  for (int k = 0; k < Dim; ++k) w->v[k] = r->p[k];
  return 0;
}

// Method 77: mark changed, tell the display, pass the message on to the
// attached object, then place the point by the matrix of argument 1.
template <class R, int Dim>
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "point method 77");
  if (Touch(h) != 0) return 1;
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  // The forward may have moved the record.
  if (OmUpdHandle(h) != 0) return 1;
  if (Dim == 3) {
    CdXformPnt(mat, Rec<R>(h)->p);
  } else {
    CdXformPnt2(mat, Rec<R>(h)->p);
  }
  return 0;
}

// Method 91: the display state of argument 1 (a byte), with an undo step;
// the same state changes nothing.
template <class R>
int SetMode(JsObjHandle* h, JsObjMsg* msg) {
  auto* mode = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!mode) return DbErrLog(kDbErrNullArg, "point method 91");
  const uint8_t m = *mode;
  if (m == Rec<R>(h)->at.last) return 0;
  OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoMode);
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->at.last = m;
  return 0;
}

// Method 35, the generic attributes, after what the classes differ in:
// a read fills the attribute (its constraint status stripped), the layer
// and the byte beside it; a write marks the point changed and takes what
// is valid, the attribute through the sketch colour rule with a point type
// above 7 becoming the plain marker.
template <class R>
int AttributesRead(JsObjHandle* h, JsObjGenAt* g) {
  const R* r = Rec<R>(h);
  CdClrStripStatus(&r->at, &g->wire);
  g->layer = r->layer;
  g->layer2 = r->layer2;
  g->validWire = g->validLayer = g->validLayer2 = 1;
  return 0;
}

template <class R>
void AttributesWrite(R* r, const JsObjGenAt* g) {
  if (g->validWire && !g->colorOnly) {
    CdClrEncodeForProf(&g->wire, &r->at);
    if (r->at.lineType > 7) r->at.lineType = kTypeFallback;
  }
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->layer2 = g->layer2;
}

}  // namespace Halvern::Tarvo::Db::PointMsg
