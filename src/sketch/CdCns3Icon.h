#pragma once
// Where the icons of a 3D constraint go on the screen: per icon an anchor in
// device coordinates with a direction, a side code and a slot offset, the
// slots of each anchor handed out once per drawing pass so icons spread out.
#include "DbApi.h"
#include "sketch/CdCns2Icon.h"
#include "om/OmTypes.h"

// Icons a 3D constraint of kind shows: 1 for kinds 2, 3, 4, 7, 9, 10, 11, 12,
// 13, 15, 16, 17 and 19, 2 for every other kind.
TARVO_DB_API int CdCns3IconCount(int kind);
// Fills *list (cleared first) with the icons of the 3D constraint at index
// (active bin): kinds 5 and 6 one icon at the crossing of their two curves
// when they cross (side code 4), else one beside each entity; kinds 7, 10,
// 12, 11, 13 and 15 one at a key point; every other kind one beside each of
// its first entities. 0; 1 when the constraint cannot be read or list is
// null, and for kind 16 (drawn as a point marker, no placement).
TARVO_DB_API int CdCns3IconPlace(int index, JsCns2IconList* list);
// Empties the slot tables, so the next drawing pass hands out slots afresh.
TARVO_DB_API void CdCns3IconListInit();
// The slot of the constraint at an anchor (entity, point id; -1 for a curve
// anchor): the one the constraint holds there, else the anchor's next free
// slot (from 0), which it then holds. 0; 1 when memory runs out.
TARVO_DB_API int CdCns3IconSlot(int cns, int entity, int pntId, int* slot);
