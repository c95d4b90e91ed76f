#pragma once
// Pick paths and switches of picking that start-up resets. The update-path
// message JgCdUpdPathMsg moved to access/CdPathAct.h with path activation;
// this header includes it for one issue's time.
#include <cstdint>

#include "DbApi.h"
#include "access/CdPathAct.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// The alignment state and the pick path kept with it.
struct JsCdAlignState {
  int32_t state;
  JsPickPath path;
};
extern TARVO_DB_API JsCdAlignState JgCdAlignState;
// The path of the standard display.
extern TARVO_DB_API JsPickPath JgCdStdDispPpath;
// The entity of the current pick and the path of a flexible component.
extern TARVO_DB_API JsPickPath JgCdEntity;
extern TARVO_DB_API JsPickPath JgFlexPath;
extern TARVO_DB_API int JgAsAlnColorCode;
// Blanked objects (a negative display state other than 254) can be picked.
extern TARVO_DB_API int JgPickBlanked;
// The highlight level of the drawing under way: raised by one while an
// object on the pick list is drawn, and put back after it (the display's
// highlight colour follows it). 0 at load.
extern TARVO_DB_API int JgCdActHighLightLvl;
// Non-zero while the drawing under way highlights (the display's highlight
// state beside the level). 0 at load.
extern TARVO_DB_API int JgCdActHighLightFlag;
// Alignments: JgAsAlnDisp draws the alignments of the active target;
// JgAsAlnDispForPick names the component whose alignments are drawn and
// picked (0 none). JgPickFlagOverride overrides the pick flags while a pick
// path is resolved; JgExactMatch asks for exact matches when an input is
// evaluated (read from the configuration). 0 at load.
extern TARVO_DB_API int JgAsAlnDisp;
extern TARVO_DB_API int JgAsAlnDispForPick;
extern TARVO_DB_API int JgPickFlagOverride;
extern TARVO_DB_API int JgExactMatch;
