#pragma once
// The matrix handlers of the classes whose record holds a placement matrix
// in a field `mat`: get (method 23), set (69) and transform (77). Internal
// to the classes.
#include "entity/CdPointMsg.h"
#include "core/JsGeom.h"
#include "disp/DispMatrix.h"

namespace Halvern::Tarvo::Db::MatMsg {

// Method 23: the matrix into the JsMat3 argument word 2 points at.
template <class R>
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "matrix method 23");
  *out = PointMsg::Rec<R>(h)->mat;
  return 0;
}

// Method 69: marks the object changed and stores the JsMat3 of word 1.
template <class R>
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "matrix method 69");
  const JsMat3 m = *in;
  if (PointMsg::Touch(h) != 0) return 1;
  PointMsg::Rec<R>(h)->mat = m;
  return 0;
}

// Method 77: marks the object changed; its matrix becomes the transform of
// word 1 applied after the old matrix.
template <class R>
int XformMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* xf = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!xf) return DbErrLog(kDbErrNullArg, "matrix method 77");
  const JsMat3 t = *xf;
  if (PointMsg::Touch(h) != 0) return 1;
  const JsMat3 old = PointMsg::Rec<R>(h)->mat;
  return diMultMat(&t, &old, &PointMsg::Rec<R>(h)->mat);
}

}  // namespace Halvern::Tarvo::Db::MatMsg
