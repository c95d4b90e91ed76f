#pragma once
// Degradation of the drawing while the user manipulates the view: a level
// kept from one redraw to the next drops the costly passes when frames are
// slow.
#include "DbApi.h"

// The degradation level, 0 to 5: at 1 and above anti-aliasing is off in the
// wire and facet passes; at 2 the see-through passes are skipped; at 3 the
// dynamic-section and real-time echo passes; at exactly 4 shaded edges are
// off in the wire pass; at 5 every face and facet pass.
extern TARVO_DB_API int JgCdDispDegradeLevel;
// Wall-clock seconds (JkTimingGetWall) when the manipulated frame began.
extern TARVO_DB_API double JgCdDispDegradeStartTime;

// When host function 192 exists and answers non-zero (the view is being
// manipulated), the frame's start time is stored; otherwise the level goes
// back to 0. 0.
TARVO_DB_API int CdDispDegradeStart();
// 1 to stop the frame, else 0. Only while JgDispDegradeEnable is not 1 (2
// with the level at 4 and 3 with it at 5 are capped already) and host
// function 192 answers non-zero: diFinish, then when the frame took longer
// than JgDispDegradeTime the level rises by 1 + trunc(log2(elapsed / time))
// (by 1 when the time setting is not positive), to at least minimum, never
// above 5, above 4 only with setting 3 or a setting outside 1 to 3, and the
// answer is 1.
TARVO_DB_API int CdDispDegradeCheck(int minimum);
