#pragma once
// The message handlers many object classes register as they are: kind
// questions, dimensions, the display mode, the name search, deletion, the
// length of a NURBS object, the pick-name check, the owning feature through
// the label, the label search and the label's remap after a copy. Each takes
// the object's handle and the message record; a null message or a missing
// argument the handler reads is logged and answers 1.
#include <cstdint>

#include "DbApi.h"
#include "feature/CdObjCommon.h"
#include "om/OmTypes.h"

// The answer record of method 41 (a numeric value, a curve's length).
struct JsObjNumRec {
  double value;         // the number (a length)
  int32_t reserved[4];  // words 2 to 5, not written here
  int32_t kind;         // word 6: 2 for a length
  int32_t pad;          // word 7: a number object's unit when it has one
};
static_assert(sizeof(JsObjNumRec) == 32, "the number record is 32 bytes");
static_assert(offsetof(JsObjNumRec, kind) == 24, "the kind is the seventh word");
constexpr int32_t kJsObjNumLength = 2;

// A label search (method 48): the label looked for and what a match needs.
struct JsLblSearch {
  const int* label;  // the searched label, 0-terminated; a first word of 1 or more is an object index
  int32_t detail;    // handed to the log with each result
  int32_t depth;     // busy word of the containers passing the search on (non-zero while their members are searched)
};

// Methods 75, 76, 84, 85 (is it a line, planar, a circle, an arc): 1 into
// the int arg2 points at; 0.
TARVO_DB_API int CdObjAnswerYes(JsObjHandle* h, JsObjMsg* msg);
// Method 54: the same handlers as CdObjDimAnswer2 and CdObjDimAnswer3.
TARVO_DB_API int CdObjDimIs2(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdObjDimIs3(JsObjHandle* h, JsObjMsg* msg);
// Methods 74 and 30 installed for every class: CdObjFiltFwdMsg and
// CdObjCritPntDefault.
TARVO_DB_API int CdObjFiltMsg(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdObjCritPntNone(JsObjHandle* h, JsObjMsg* msg);
// Method 91: arg1 points at the new display mode byte. The object's generic
// attributes are read; when the mode they report differs from the new one
// it is written: a change between 0 and 255 (showing or blanking) with an
// undo step (the manager's backup hook with -27 while undo records, the
// write with undo recording off, OmObjMod, OmDocXnAddOp -27 while undo
// records), any other change as a plain write. 0; 1 when the read, the
// backup, the write or OmObjMod fails (a failed read, backup or write leaves
// the record).
TARVO_DB_API int CdObjModeSet(JsObjHandle* h, JsObjMsg* msg);
// Answer of CdObjNameMatch that stops the search.
constexpr int kCdObjNameMatchStop = -1;
// Method 71: arg1 the searched name, arg2 an int. The object's name is its
// answer to method 32, else the name the object manager keeps for it (a
// nameless object's is empty). When it equals the searched name byte for
// byte (two empty names are equal), the object's index goes into arg2 and
// the answer is kCdObjNameMatchStop; else 0.
TARVO_DB_API int CdObjNameMatch(JsObjHandle* h, JsObjMsg* msg);
// Method 22: the object deleted (OmDocObjDel), or with the net it heads
// (CdObjNetDel, OmDocNetDel), in the active bin; the manager's status.
TARVO_DB_API int CdObjDelete(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdObjNetDel(JsObjHandle* h, JsObjMsg* msg);
// Method 41 of the NURBS classes: arg2 a JsObjNumRec. The object's NURBS
// form (borrowed) gives its arc length and kind 2; without a curve 0 and
// nothing written. The form is released on every path.
TARVO_DB_API int CdObjNrbLen(JsObjHandle* h, JsObjMsg* msg);
// Method 40: the object pushed on the pick record's path (arg1) as the pick
// drawing pushes it, CdPickNameChk's answer, the path popped again.
TARVO_DB_API int CdObjPickNameChk(JsObjHandle* h, JsObjMsg* msg);
// Method 63: arg2 an int for the owning feature. Without a label 0 and
// nothing written; otherwise the label manager's feature of the label
// (CdLblFtrIdx with the flag set for labels whose first word is -69, -130,
// -51 or -148, writing -1 when none): 1 when it finds none, else 0. A
// failure is neither: kCdObjLblHasFtrIdxFailed (logged) for a null handle,
// message or argument 2, nothing written. Every class's own method-63
// handler answers a null argument 2 the same way (logged).
constexpr int kCdObjLblHasFtrIdxFailed = -1;
TARVO_DB_API int CdObjLblHasFtrIdx(JsObjHandle* h, JsObjMsg* msg);
// While set, label searches compare objects that sit in a topology table
// being built (head entry number 99999) too. 0 at load.
extern TARVO_DB_API int JgLblMgrMatchTtObj;
// While set, an edge search (first word -46) compares only objects whose
// label lies inside a pattern. 0 at load.
extern TARVO_DB_API int JgLblMgrPtnEdge;
// Method 48: arg1 a JsLblSearch. Nothing (0) for an object in a table being
// built (unless JgLblMgrMatchTtObj) or a boundary object in display mode
// 253. A searched first word of 1 or more names an object: result 0 for
// this object, -1 for any other. Otherwise the object's label (stored, or
// built for it; none built: 0) is compared by the label manager
// (CdLblCmpSearch). The result is logged through the label manager
// (CdLblLog), whose status is the answer.
TARVO_DB_API int CdObjLblMatchLog(JsObjHandle* h, JsObjMsg* msg);
// Method 2 of the classes that keep no other stored references, and the
// last step of the others' remap: the object indices inside the object's
// label mapped after a copy or merge (CdLblMapIdx). 0 without a label;
// non-zero when the mapping fails.
TARVO_DB_API int CdLblMap(JsObjHandle* h, JsObjMsg* msg);
