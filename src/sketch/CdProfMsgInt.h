#pragma once
// What the 2D sketch's message files share: the record behind a handle, the
// touch that spares the temporary net, the host's numbered functions, the
// sketch editor's module switches and the guard every handler runs under.
// Internal to the folder.
#include <cstdint>

#include "base/ApBase.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfMsg.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmGrp.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::ProfMsg {

using R = JsCdProf;
constexpr int kSize = static_cast<int>(sizeof(R));

// Classes the handlers name.
constexpr int kClsSheetFmt = 171;   // drawing format: a sketch on a sheet
constexpr int kClsSheetFmt2 = 170;  // second drawing format class
constexpr int kClsSheet = 90;       // drawing sheet
constexpr int kClsDrawView = 87;    // drawing view
constexpr int kClsFeature = 48;     // feature
constexpr int kClsEqnSet = 121;     // equation set
constexpr int kClsDimAttr = 109;    // dimension attribute
constexpr int kClsBlockRef = 198;   // block reference
constexpr int kClsGrpHead = 15;     // group head

// Module switches of the sketch editor (kept between messages).
struct ProfModule {
  int entered = 0;      // a sketch was entered and not left yet
  int delayToggle = 0;  // activation changed JgCnsDelaySolve; leaving gives it back
  int greyApplied = 0;  // the drawing greyed a non-block sketch
  int targetDrawn = 0;  // the target sketch's frame was drawn
  int editInPlace = 0;  // a block sketch is edited in place
  int recordOff = 0;    // the data-level upgrade records no undo steps
};
ProfModule& Module();

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
inline R* SkRec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
// The sketch touched with its temporary net hidden, the handle brought up
// to date; 0 or 1.
inline int Touch(JsObjHandle* h) { return CdDocProfTouch(JgOm, Bin(), 0, h); }
// The plain touch some handlers name.
inline int PlainTouch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h) != 0 ? 1 : 0; }

using SketchMsg::CallHost;
using SketchMsg::HostFn;

// The message to every member of a group (nothing for a group below 1); the
// first non-zero status.
inline int ToGrp(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0; }
// The message to the object at index (nothing below 1).
inline int ToObj(int index, JsObjMsg* msg) { return index >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), index, msg) : 0; }
// The message to the head's forward index when it is at least 1 and not the
// object itself.
int ToForward(JsObjHandle* h, JsObjMsg* msg);
// Number of members of a group that are not group heads.
int MembersNotHeads(int group);

// The handlers of the message files, registered by CdProfMsgSetup.
int Activation(JsObjHandle* h, JsObjMsg* msg);  // 34
int Variable(JsObjHandle* h, JsObjMsg* msg);    // 27
int Dump(JsObjHandle* h, JsObjMsg* msg);        // 1
int Draw(JsObjHandle* h, JsObjMsg* msg);        // 6, 115, 116, 117
int PickDraw(JsObjHandle* h, JsObjMsg* msg);    // 25
int PickName(JsObjHandle* h, JsObjMsg* msg);    // 40
int Box(JsObjHandle* h, JsObjMsg* msg);         // 73
int LabelMatch(JsObjHandle* h, JsObjMsg* msg);  // 48
int SuppState(JsObjHandle* h, JsObjMsg* msg);   // 124
int CfgRequest(JsObjHandle* h, JsObjMsg* msg);  // 125

// A handler runs only on a live sketch with a whole record (a wrong class
// or short record gives 1, logged); nothing thrown leaves it.
struct Tag2 {
  using R = JsCdProf;                                        // the record
  static constexpr const char* kWhat = "2D sketch handler";  // the log's name
};
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return SketchMsg::Guarded<Tag2, F>(h, msg);
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
