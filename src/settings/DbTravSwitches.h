#pragma once
// The switches the part's traversals set and put back around a walk, kept
// here so that every folder that walks or blanks a part's groups (parts,
// blocks) reads the one definition.
#include "DbApi.h"

// 1 while history features are walked for dimensions, datums, sketches,
// replay and display: the features do not answer the walk's messages
// themselves. Reset to 0 at every start.
extern TARVO_DB_API int JgFtrMsgOff;
// 1 while the replay list is walked, 0 while the history is walked.
extern TARVO_DB_API int JgTraversingReplayList;
// 1 while a part synchronises its layers with the blanking of its shells.
extern TARVO_DB_API int JgCdLayerSync;
