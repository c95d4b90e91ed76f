#pragma once
// Internal to the folder: the sheet class's handlers of the display passes
// (6, 114, 115, 117) and the pick passes (25, 40), each in its own source,
// and the registration of every handler of the sheet's messages but 0, 27
// and 91 (CdSheetMsg.cpp; the activation, 34, is CdSheetAct.h's), which
// CdClass90Setup calls. Each handler takes the sheet's handle and the message and answers
// as its source says.
#include "common/DbMsg.h"
#include "om/OmTypes.h"
#include "sheet/CdSheet.h"

int CdSheetDispMsg(JsObjHandle* h, JsObjMsg* msg);
int CdSheetPickMsg(JsObjHandle* h, JsObjMsg* msg);
int CdSheetPickNameMsg(JsObjHandle* h, JsObjMsg* msg);
// Draws one group (CdDispObjMsg); a failure is reported (error 21 with the
// group) at most once in 30 seconds; always 0.
int CdSheetDispGrp(int group, JsObjMsg* msg);
void CdSheetMsgSetup();

// Runs a sheet handler: a null argument or a record shorter than the
// sheet's is refused (logged, 1), nothing thrown leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int CdSheetGuarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "sheet handler");
  if (h->obj->size < static_cast<int>(sizeof(JsSheet))) return DbErrLog(kDbErrBadArg, "sheet handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("sheet handler");
  }
}
