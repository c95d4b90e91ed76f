// The marker of a point object in the display's drawing pass.
#include "display/CdPointDisp.h"

#include <type_traits>

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"

using Halvern::Tarvo::Db::ObjMsgFwdLinked;

namespace {

// The fields both markers share.
template <class M>
M Marker(const double* p, const JsWireAt& at) {
  M r{};
  r.flag = 0;
  // The colour comes from the attribute in force, not from at, so CdPointDraw calls CdSetWireAt
  // before it makes a marker.
  for (int k = 0; k < 3; ++k) r.rgb[k] = JgActiveWireAt.rgb[k];
  r.lineType = at.lineType;
  r.width = at.width;
  r.x = static_cast<float>(p[0]);
  r.y = static_cast<float>(p[1]);
  // The test is made at compile time, so the 2D record needs no z member.
  if constexpr (std::is_same_v<M, DiMarkerRec>) r.z = static_cast<float>(p[2]);
  return r;
}

}  // namespace

DiMarkerRec CdPointMarker3(const double p[3], const JsWireAt& at) { return Marker<DiMarkerRec>(p, at); }

DiMarker2Rec CdPointMarker2(const double p[2], const JsWireAt& at) { return Marker<DiMarker2Rec>(p, at); }

int CdPointDraw(JsObjHandle* h, JsObjMsg* msg, const double* p, int dim, const JsWireAt* at, int layer) {
  if (!h || !msg || !p || !at) return DbErrLog(kDbErrNullArg, "CdPointDraw");
  if (dim != 2 && dim != 3) return DbErrLog(kDbErrBadArg, "CdPointDraw: dimension");
  // The cast makes the state signed: a byte of 0xFF is passed as -1.
  if (diDispSkip(h, static_cast<int8_t>(at->last))) return 0;
  // The record may move while the message travels: the caller's copies are
  // what is drawn.
  const JsWireAt attr = *at;
  // The third coordinate is read only for dim 3, so a 2D caller may pass an array of two.
  double pt[3] = {p[0], p[1], dim == 3 ? p[2] : 0.0};
  if (CdSetWireAt) CdSetWireAt(&attr, layer);
  const int st = ObjMsgFwdLinked(h, msg);
  // A failed forward ends the call before any marker is drawn.
  if (st != 0) return st;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (dim == 2) {
    const DiMarker2Rec r = CdPointMarker2(pt, attr);
    if (pv && pv->fn.marker2) pv->fn.marker2(&r);
    return 0;
  }
  const DiMarkerRec r = CdPointMarker3(pt, attr);
  // Only 3D points get here, and 0 means the buffered drawing succeeded; any other answer falls
  // through to the marker entry, so the point is still drawn when that entry is set.
  if (JgVBODisp && diVBOPoint_Draw(&r) == 0) return 0;
  if (pv && pv->fn.marker) pv->fn.marker(&r);
  return 0;
}
