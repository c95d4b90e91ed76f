#pragma once
// Identifiers and names of new styles: the lowest free identifier of a type,
// a name made unique among a type's styles, and the question the host asks
// when a style read from a file has the name of one already there.
#include "DbApi.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"

// Numbers of the library's messages ("Db.MSG") the styles show or take
// names from.
constexpr int kStyMsgLocalName = 462;    // the name of local styles
constexpr int kStyMsgDefPntLine = 1646;  // the name of a default point or line style made on its own
constexpr int kStyMsgNoFreeId = 1785;    // no free style identifier
constexpr int kStyMsgNameClash = 2581;   // the name-conflict question
// The host's functions the styles call, each when the host gives it.
constexpr int kStyFnNoIdA = 102;   // after a failed identifier allocation, first
constexpr int kStyFnNoIdB = 73;    // then this one
constexpr int kStyFnAsk = 113;     // int(const char* text, int kind): a message or a question
constexpr int kStyFnNoLocal = 27;  // int(): non-zero suppresses the local styles
constexpr int kStyAskMessage = 1;  // kind: a message
constexpr int kStyAskClash = 3;    // kind: the name-conflict question

// The lowest free identifier of type code type (1 standards, 64 slots; 2 to
// 35 styles, 128 slots) of mgr into id: 0. A code outside 1 to 35 gives 1 at
// once, without a report; a type whose slots are all used reports Db 614,
// calls the host's functions 102 and then 73 (those it gives) and gives 1.
// id is 0 whenever the answer is 1.
TARVO_DB_API int CdStyGenId(int type, int& id, YsStdStyMgr& mgr);

// Changes name (256 bytes) in place until exists(name, 0, YgStyMgr) finds no
// style of it; a free name is left as it is. A name whose part after its
// last underscore is a number counts on from it, keeping its width
// ("Std_007" gives "Std_008"); any other name gets "_1", "_2" and so on. The
// base is cut so that the name keeps at most 255 characters. A null name or
// operation changes nothing.
TARVO_DB_API void CdStyleNameAutoExt(char* name, CdStyExistsFn exists);

// The name-conflict question of a read: when *answer is 0, existingId is not
// 0 and the host gives its function 113, asks it (message 2581, kind 3); a
// negative reply becomes the answer (cancel), a reply of 0 the answer 1 (add
// the read style beside the existing one), any other reply the answer 2
// (replace it). Otherwise *answer stays. 0 (also for a null answer).
TARVO_DB_API int CdStyAskReplace(int* answer, int existingId);

// The answer of a read to a name found as existing id e (0: not found): the
// shared *answer (0 when answer is null), asked for once through
// CdStyAskReplace while it is 0 and e is not, and written back.
TARVO_DB_API int CdStyClashAnswer(int e, int* answer);

// Tells the user that a type has no free identifier left: message 1785
// through the host's function 113 (kind 1), when the host gives it.
TARVO_DB_API void CdStyNoIdMessage();
