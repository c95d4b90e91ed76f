#pragma once
// Showing the library's messages by number. The text of a message lives in
// "Db.MSG" (base JkDbMsgID()) as a printf format. A message is shown on the
// application's message line (the application base's function 71, handed
// the line composed in the object manager's JgOmBuf; nothing is shown when
// the application gives no such function), or written to the application
// base's error-and-solution log as a general (console) entry and a control
// entry, each only when the application's function 53 is there and answers
// 0. Every operation returns 0 (1, logged, when memory runs out).
#include "DbApi.h"
#include "om/OmTypes.h"

// The message formatted with two texts, on the message line.
TARVO_DB_API int CdMsgStr2(int n, const char* a, const char* b);
// The message formatted with the object's class-and-name text, on the line.
TARVO_DB_API int CdMsgClassAndName(int n, JsObjHandle* h);
// The message formatted with the object's name (CdObjGetName), on the line.
TARVO_DB_API int CdMsgObjName(int n, JsObjHandle* h);
TARVO_DB_API int CdMsgObjNameIdx(int n, int index);
// A general entry of the log from the message and the text (level 1).
TARVO_DB_API int CdConsoleMsgStr(int n, const char* text);
// A control entry of the log from the message and the text (level 1).
TARVO_DB_API int CdControlMsgStr(int n, const char* text);
// CdConsoleMsgStr, then CdControlMsgStr.
TARVO_DB_API int CdMsgStr(int n, const char* text);
// CdMsgStr with the label's printed text (longer than 60 characters: its
// first 55, a blank and "..."); "?" when it cannot be printed; the text of
// message 462 for a null label or one whose first word is -1 (no label).
TARVO_DB_API int CdMsgLbl(int n, const int* label);
