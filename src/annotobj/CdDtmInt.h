#pragma once
// Internal to the folder: what the datum's handlers share (the record of a
// handle, the change mark, the bin, the library's labels) and the handlers
// of its variables, configuration suppression, drawing and picking, which
// the registrar installs.
#include <cstdint>

#include "annotobj/CdDtm.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Dtm {

constexpr int kCls = 95;             // the datum class
constexpr int kUndoBlank = -27;      // the undo code of a blank-state change
constexpr int kInhExprCls = 3;       // the suppression expression: a string object inherited as class 3 ...
constexpr int kInhExprKind = 120;    // ... of type 120
constexpr int kInhExtentKind = 9;    // the stored extent: an inherited sub-object of kind 9 ...
constexpr int kInhExtentType = 79;   // ... and type 79
constexpr int kInhRebuildKind = 3;   // the sub-objects a rebuilt datum drops: kind 3 ...
constexpr int kInhRebuildType = 67;  // ... type 67

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
inline JsCdDtm* Rec(JsObjHandle* h) { return static_cast<JsCdDtm*>(h->obj->record); }
// The change mark; the record may move, so Rec is asked again after it.
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Message 27: the object variables.
int DtmVar(JsObjHandle* h, JsObjMsg* msg);
// Message 124: the suppression state; arg1 a JsCfgSuppState, arg2 the
// expression (set: a text or null; get: a const char** or null).
int DtmSuppState(JsObjHandle* h, JsObjMsg* msg);
// Message 125: the configuration events.
int DtmCfgRequest(JsObjHandle* h, JsObjMsg* msg);

// Messages 6, 115, 116, 117: the drawing.
int DtmDraw(JsObjHandle* h, JsObjMsg* msg);
// Message 25: the pick.
int DtmPick(JsObjHandle* h, JsObjMsg* msg);
// Message 40: the pick by name.
int DtmPickName(JsObjHandle* h, JsObjMsg* msg);
// Messages 28, 102: the closest point.
int DtmClosest(JsObjHandle* h, JsObjMsg* msg);
// Message 73: the bounding box.
int DtmBox(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::Dtm
