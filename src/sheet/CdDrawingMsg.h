#pragma once
// Internal to the folder: the drawing class's handlers of the display
// passes (6, 114, 115, 117), the pick passes (25, 40), the variables (27)
// and the activation (34), each in its own source, registered by
// CdDrawingClassSetup. Each takes the drawing's handle and the message and
// answers as its source says.
#include "om/OmTypes.h"

int CdDrawingDispMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingPickMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingPick2Msg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingVarMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingActivateMsg(JsObjHandle* h, JsObjMsg* msg);
