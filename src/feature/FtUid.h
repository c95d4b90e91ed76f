#pragma once
// Unique ids of newly added objects: the id a caller hands on to the next
// new object (pending), or the next id of the document's id generator.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The pending promoted id: two id words and the serial the next new object
// takes; JgFtUidPending is 1 while one is set.
extern TARVO_DB_API JsUid JgFtUidPromoted;
extern TARVO_DB_API int JgFtUidPending;
// The document's id generator: two id words and the next serial, handed
// out while JgFtUidGenActive is 1 (every id taken raises the serial).
extern TARVO_DB_API JsUid JgFtUidGen;
extern TARVO_DB_API int JgFtUidGenActive;

// Gives the object at index of the active bin its unique id through message
// 15: the pending promoted id when one is set (it is cleared, whatever the
// message answers), else the generator's next id while it is active; with
// neither nothing is sent (0). The message's status.
TARVO_DB_API int FtPromoteUid(int index);
