#pragma once
// Reference numbers and names: each block reference shows as its block's
// name with its number in parentheses unless the user named it; numbers
// stay unique among a block's references; new blocks get free names.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdBlock2dNameBase = 184;     // message text: the base of default block names
constexpr int kCdBlock2dNameBaseCap = 128;  // bytes of a name base, with its end byte

// Stores number (as decimal text) as the reference's name. A number below 1
// changes nothing (0); a custom name is kept (0). 1 on a wrong class or a
// refused touch: the name as it was.
TARVO_DB_API int CdBlkRefSetRefNum(JsObjHandle* reference, int number);
// *number := the next number for a reference of the block: one past the
// count of its references unless a reference already shows that number,
// then the first larger number none shows. -1 when referenceIndex (>= 1) is
// listed already. 1 on a wrong class or an unreadable list (*number 1).
// Changes nothing.
TARVO_DB_API int CdBlock2dInstGenRefNum(JsObjHandle* block, int referenceIndex, int* number);
// A free root name for a 2D block in the active bin, into name (size
// bytes): an empty name proposes "<base><n>" (base message 184, n from one
// past the bin's 2D blocks); a name no root bears is left unchanged; a taken
// one becomes "<name>_<n>" with the first free n from 1. 1 for a null name,
// a size below 1 or an unreadable root list (name unchanged). Changes no
// object.
TARVO_DB_API int CdBlock2dGenDeftName(int size, char* name);
// A block reference that arrived by copy or paste: numbered and listed by
// its block. Anything but a reference: 0. 1 for a block index below 1, a
// refused rename or a failed registration (the number may stay stored; the
// list as it was).
TARVO_DB_API int CdBlock2dInstFromClipBrdUpd(JsObjHandle* object);
// Every block reference among and inside the objects renumbered and listed
// as above; 1 when they cannot be collected (nothing changed), else 0 (a
// reference that fails is left as it was).
TARVO_DB_API int CdObjUpdBlockRefName(int count, const int* objects);
