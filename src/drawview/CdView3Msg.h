#pragma once
// Internal to the folder: the message handlers of the drawing-view class
// that its registration installs from their sources, and the guard they
// share (a null or short record is refused, exceptions end in 1).
#include "om/OmTypes.h"

int CdView3Guarded(JsObjHandle* h, JsObjMsg* msg, int (*f)(JsObjHandle*, JsObjMsg*));

int CdView3ClassNameMsg(JsObjHandle* h, JsObjMsg* msg);  // 9: arg2 the class name
int CdView3RemapMsg(JsObjHandle* h, JsObjMsg* msg);      // 2
int CdView3PassMsg(JsObjHandle* h, JsObjMsg* msg);       // 5
int CdView3CheckMsg(JsObjHandle* h, JsObjMsg* msg);      // 14
int CdView3CompMsg(JsObjHandle* h, JsObjMsg* msg);       // 13: on to the component
int CdView3VisitMsg(JsObjHandle* h, JsObjMsg* msg);      // 86: on to the component of a class-87 header
int CdView3GetMatMsg(JsObjHandle* h, JsObjMsg* msg);     // 23: arg2 the matrix, less an old view's offset
int CdView3SetMatMsg(JsObjHandle* h, JsObjMsg* msg);     // 69: arg1 the matrix, an old view's offset added
int CdView3DimsMsg(JsObjHandle* h, JsObjMsg* msg);       // 96: arg1 1 on to the dimensions
int CdView3LblMsg(JsObjHandle* h, JsObjMsg* msg);        // 48: arg1 the JsLblSearch
int CdView3RenameMsg(JsObjHandle* h, JsObjMsg* msg);     // 16: arg1 the JsCdV3refRename
int CdView3GetOwnerMsg(JsObjHandle* h, JsObjMsg* msg);   // 33: arg2 the owner's handle
int CdView3SetOwnerMsg(JsObjHandle* h, JsObjMsg* msg);   // 36: arg1 the new owner's handle
int CdView3DumpMsg(JsObjHandle* h, JsObjMsg* msg);       // 1
int CdView3DispMsg(JsObjHandle* h, JsObjMsg* msg);       // 6, 114, 115, 117
int CdView3PickMsg(JsObjHandle* h, JsObjMsg* msg);       // 25: arg1 the JsPickRec
int CdView3SnapMsg(JsObjHandle* h, JsObjMsg* msg);       // 28: arg1 the JsPickRec, its snap result on a hit
int CdView3DragPickMsg(JsObjHandle* h, JsObjMsg* msg);   // 92, 102: arg1 the JsPickRec, the closest drag point's index
int CdView3IsModMsg(JsObjHandle* h, JsObjMsg* msg);      // 51: arg2 the int32_t answer
