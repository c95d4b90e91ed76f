#pragma once
// Component message passing: the descent of a message from a component into
// the root object it references (in its own file, with the component's
// matrices and assembly context), the re-entry guard, the locate throttle
// of picking and datum traversals, the recursion report and the relay of
// messages to a component's alignments.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

class JsAssemOwnCompAt;

// The two forms of CdMsgLink.
constexpr int kCdMsgLinkObj = 0;  // an object message (OmDocObjMsg)
constexpr int kCdMsgLinkNet = 1;  // a network message (OmDocNetMsg)

// The configuration a message is for is its last word (JsObjMsg::end): a
// part-state id of the component's owner part, -1 the current one.

// Sends msg to the component's root object in its own file: nothing (0)
// when the component is suppressed for the message's configuration; the file located
// with CdPartLocate3 (a failure stores the time in field 160) or, with an
// entry naming a file, the entry's target; a sub-part is found by its root
// name in the current bin (its file name replaced by the bin's when they
// differ, the component marked changed). No root found: the component
// becomes unresolved (216) and, unless its owner is a drawing view,
// suppressed; 0. Found: the message's answer (the root's regeneration time
// copied into 252 while JgCdRegenIsActive; 216 cleared on success). The
// file-version text, the local-copy mode and the active bin are put back.
TARVO_DB_API int CdMsgLink(int net, JsObjHandle* h, JsObjMsg* msg, const JsAssemOwnCompAt* entry);
// Checks class 88, enters the component's assembly-context entry and calls
// CdMsgLink; 1 for another class.
TARVO_DB_API int CdCompMsgLink(int net, JsObjHandle* h, JsObjMsg* msg);
// The descent with the configuration's placement in field 168 for the call
// (put back after), the re-entry guard and the component's matrices pushed:
// CdMsgLink in object (CdCompMsg, message 30) or network form. 0 when the
// guard refuses; 1 for another class.
TARVO_DB_API int CdCompMsg(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCompMsgNet(JsObjHandle* h, JsObjMsg* msg);
// The recursion report: at most one per 120 time units, message 878 with
// the names of the component and its parent, to application function 113
// (mode 1) or 71 (mode 0). 0; 1 for another class.
TARVO_DB_API int CdCompRecurseErr(JsObjHandle* h, int mode);
// Relays msg to the component's alignments: below 255 in byte 158 the
// members of group 172, at 255 the owner's assembly (CdObjTravAssy).
TARVO_DB_API int CdCompAlignMsg(JsObjHandle* h, JsObjMsg* msg);

// Picking and datum, dimension and sketch traversal through a component:
// the file is located only when more than kCdCompLocateRetry time units
// have passed since the last failure (field 160; a failure stores the time
// again); the component is locked for the call; the root's class decides
// the traversal (sketch 70, part 89, sheet 90). CdCompChnPick pushes the
// component on the pick path around the dispatch.
constexpr int kCdCompLocateRetry = 120;
TARVO_DB_API int CdCompChnPick(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCompTravRefDtm(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCompTravRefDim(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCompTravRefProf(JsObjHandle* h, JsObjMsg* msg);

// While set, an attribute write (message 35) takes only the first three
// bytes of the wire attribute (colour, line type, width), not the display
// state.
extern TARVO_DB_API int JgCdSetLnAt;
// The re-entry limits of the guard: the counter after the increment must
// stay below these.
constexpr int kCdCompReentryMax = 2;
constexpr int kCdCompReentryMaxDraw = 3;
// The messages of the module the component messages show.
constexpr int kCdCompMsgVersion = 72;   // of the object manager's module: the file version changed
constexpr int kCdCompMsgRecurse = 878;  // the recursion report
// The application functions the messages go to.
constexpr int kCdAppShowMsg = 71;
constexpr int kCdAppAfterVersion = 73;
constexpr int kCdAppReport = 113;

// The handlers the component's class registers for the traversal family
// (messages 1, 5, 6, 25, 35, 40, 48, 52, 55, 62, 73, 77, 78, 86, 109, 114
// to 117, 120). Internal to the folder.
void CdCompMsgHandlersSet();
