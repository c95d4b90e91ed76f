#pragma once
// The numbered messages of the 2D sketch (class 70): activation as the
// editing target, drawing, picking, dump, remap, the integrity check, the
// numbered variables, times, configuration suppression and the data-level
// upgrade of its dimensions, geometry and datums.
#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// The templates of the features a sketch drives (variable 75): "FtBoss",
// "FtCut", "FtHole", "FtMrge", "FtSf", "FtAll", "SmdDimple", "SmdLouver",
// "FtRib".
extern TARVO_DB_API const char* const JgSkFtr[];
extern TARVO_DB_API const int JgSkFtrCnt;

// Errors the handlers report.
constexpr int kCdProfErrFtrMoved = 66;  // the sketch moved to another live feature
constexpr int kCdProfErrXchgFtr = 329;  // the owning feature is an exchange feature
constexpr int kCdProfErrTmpNet = 434;   // a stored sketch still held a temporary net

// The data-level upgrade of a sketch below level 6: the steps from the
// stored level run in order (0 the dimension texts, 1 and 2 the dimension
// angles, 3 the fourth dimension upgrade, 4 the geometry's update callback,
// 5 variable 9 set to 1 on every datum that is not a group head), each a
// traversal; the first failing step stops the upgrade with its status and
// leaves the level where it was, so the failing step runs again next time.
// After all steps the level is 6. A sketch at level 6 is left untouched (0).
// 1 for a wrong class or a failing touch.
TARVO_DB_API int CdProfDataLevelUpd(JsObjHandle* sketch);

// Drawing switches: the sketches' dimensions are drawn while set (besides
// external references shown); a block sketch's points are picked by their
// silhouette while set. 0 at load.
extern TARVO_DB_API int JgCdProfDimDisp;
extern TARVO_DB_API int YgCdPickSilOn;

// What the sketch's handlers reach of subsystems not built yet. While a
// member is null its caller logs Db 9012 and fails with 1 at that step,
// after putting back the switches it changed.
struct JsCdProfCalls {
  // The sheet that holds a drawing format (out sheet index); status.
  int (*fmtGetSheet)(int format, int* sheet);
  // Blanks (mode 0, 2) or shows (mode 3) the dimensions around a sketch.
  int (*blankDim)(JsObjHandle* sketch, int mode);
  // Draws the target's view axis marker; status.
  int (*viewAxisFlag)();
  // Draws a sketch's background picture object with identity placement;
  // status (non-zero when there is no picture).
  int (*bkgDraw)(int background);
  // 1 when the 2D block at index is flexible.
  int (*block2dIsFlexible)(int block);
  // Non-zero when a block sketch's constraints are drawn while its target's
  // frame is drawn.
  int (*blockCnsShown)(JsObjHandle* sketch);
  // The dimension upgrades of the data-level steps 0 to 3, each converting
  // one dimension; 0 to go on.
  int (*dimStrConvert)(JsObjHandle* dim);
  int (*dimVerAng)(JsObjHandle* dim);
  int (*dimVerAngUpd)(JsObjHandle* dim);
  int (*dimUpgrade4)(JsObjHandle* dim);
};
extern TARVO_DB_API JsCdProfCalls JgCdProfCalls;

// The handlers of the messages above, registered by CdProfClassSetup.
void CdProfMsgSetup();
