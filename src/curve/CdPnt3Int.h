#pragma once
// Internal to the 3D point class: the record access, class checks and the
// application's refresh that its operations and message handlers share.
#include "curve/CdPnt3.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/JsPickPath.h"

namespace Halvern::Tarvo::Db::Pnt3 {

using R = JsCdPnt3Rec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 166;  // the class's display name
constexpr int kLabelMax = 200;      // words of a label or path the class copies at most

inline JsObjBin* Bin() { return PointMsg::ActiveBin(); }
inline R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// A live point with a whole record (reported when not); 0.
inline int Check(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  if (OmBinObjClassErr(Bin(), h, kCdPnt3Class) != 0) return 1;
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, where);
  return 0;
}

// The same without a report (the yes-or-no queries).
inline int Quiet(JsObjHandle* h) {
  if (!h || OmBinObjCheck(Bin(), h, kCdPnt3Class) != 0) return 1;
  return h->obj->record && h->obj->size >= kSize ? 0 : 1;
}

// Check, then touch: the record may move, the handle follows it.
inline int CheckTouch(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCdPnt3Class) != 0) return 1;
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, where);
  return 0;
}

// Application-base function n with the handle, when the host gives it; the
// handle is refreshed after (the host may have changed the point).
int ApCall(int n, JsObjHandle* h);

// The point's label as a path (CdPnt3Link.cpp): its words without the
// terminating 0, copied (activating a path may move records); the number of
// words, 0 when there is none or more than a path holds.
int LabelPath(JsObjHandle* h, JsPickPath* path);
// The link handlers (CdPnt3Link.cpp): 5 the network message, 49 the label
// conversion, 60 the type conversion.
int NetMsg(JsObjHandle* h, JsObjMsg* msg);
int CvtLbl(JsObjHandle* h, JsObjMsg* msg);
int CvtType(JsObjHandle* h, JsObjMsg* msg);
// The display handlers (CdPnt3Disp.cpp): 6 and 114 to 117 the draw, 25 the
// pick drawing, 28, 90, 92 and 102 the snap to the point.
int Draw(JsObjHandle* h, JsObjMsg* msg);
int Pick(JsObjHandle* h, JsObjMsg* msg);
int Snap(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::Pnt3
