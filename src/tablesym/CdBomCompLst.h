#pragma once
// The component list of a bill of materials: the components below an
// assembly component collected into reference data rows (JsBOMRefData), on
// request with the shells of the component's own part as rows of their own.
#include "DbApi.h"
#include "assembly/CdBOMRef.h"
#include "core/JkList.h"
#include "part/CdPartMsg.h"

// Element room and growth of the walk's list and of the two shell lists.
constexpr int kCdBomWalkRoom = 1;
constexpr int kCdBomShellRoom = 10;
// The shell kinds of a shell row (JsBOMRefData::isShell).
constexpr uint8_t kCdBomShellClosed = 1;
constexpr uint8_t kCdBomShellOpen = 2;
// Variables read: the component's merged byte (such a component gives no
// row) and layer; the part's sub-part kind, first flag and stamp.
constexpr int kCdBomVarCompMerged = 41;
constexpr int kCdBomVarCompLayer = 109;
constexpr int kCdBomVarPartKind = 180;
constexpr int kCdBomVarPartFlag = 225;
constexpr int kCdBomVarPartStamp = 315;
// The attribute item of a shell read into its row.
constexpr int kCdBomShellItem = 16;

// The state of one collection walk, handed to CdBomCompCollect through the
// walk's user word.
struct JsCdBomWalk {
  JsListObj* list;                 // the rows collected; null: the walk fails
  uint8_t isPart[kJsPickPathMax];  // per depth of the walk's path: the entry is a part
};

// *out := null, then the rows of the components in the subtree of component
// (itself first, in walk order), each with its file, part and the names of
// its path from the start ({-1, component, ...}, 0-terminated, parts left
// out). With shells, the shells of the component's own part follow its own
// row: the closed ones, then the open ones (path {-1, component}, level 1,
// quantity 0); with labels each such row owns its shell's label as its
// list. A component index <= 0 or a walk that yields nothing: 0 and no
// list. 1 for an object that is no component (class 88) and when a step
// fails: every list made is released (rows and what they own), *out null.
// The list (elements of 1624 bytes) is the caller's: CdBOMRefFree each
// element, then JkListDel. The active bin and the path environment are
// the caller's again on every path.
TARVO_DB_API int CdBomTblGetCompLst(int component, int shells, int labels, JsListObj** out);
// Releases what a row owns (its list) and clears the pointer; null allowed.
TARVO_DB_API void CdBOMRefFree(JsBOMRefData* rec);
// Sets a row to zero.
TARVO_DB_API void CdBomRecClear(JsBOMRefData* rec);
// The walk's visit: a component that is not merged and whose part can be
// located appends its row; a part marks its depth; anything else is passed
// over. A path deeper than a row can hold (199 entries and its end) skips
// the component. 1 without a list, when the component cannot be read or
// the row cannot be appended.
TARVO_DB_API int CdBomCompCollect(JsCdPartPickTrav* walk, JsObjHandle* visited);
// Releases every row of list (CdBOMRefFree) and the list; null allowed.
TARVO_DB_API void CdBomListFree(JsListObj** list);
