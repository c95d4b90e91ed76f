#pragma once
// The pick record the display library hands to the pick traversal, the
// library's standard instance of it, the pick count and the view pick
// traversal registered with the display library.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "core/JkList.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"
#include "pick/CdFilt.h"
#include "pick/JsPickPath.h"

// Per-candidate test of the display library: (object, message) -> status.
using JfPickTest = int (*)(JsObjHandle* obj, void* msg);

struct JsPickRec {
  uint8_t** classTables;  // byte arrays by class: [1] group traversal, [2] pickable (48 also features)
  JfPickTest test;
  int32_t ftrPick;  // pick the feature that made an object instead of the object
  int32_t hitCount;
  int32_t ftrDepth;  // index of the first feature word in the picked path, -1 none
  JsPickPath path;   // the picked path
  int32_t view;
  float devPnt[2];           // pick point in device coordinates
  double pnt[3];             // picked 3D point
  float par[2];              // picked parameters
  int32_t pntSet;            // 1 when pnt was computed
  JsMat3 mat;                // display matrix at the time of the pick
  char wantName[256];        // the name sought by the pick-name check
  char candName[256];        // the candidate's name
  int32_t depthCnt[2][200];  // per-depth counters
  int32_t mode;              // 1, 2 or 3
  int32_t buildPath;
  int32_t appendTarget;
  uint8_t echo;
  // The pick-get protocol (position and ray picks with alternatives).
  JsClassFilt* filt;    // the document's pick filter: admit[] pickable by class, second[88] component pick
  uint8_t pickMode;     // 0 or 1 all; 2 no faces or shells; 3 no edges or shells; 4 no edges or faces
  uint8_t byClass;      // the pick test accepts by the class table
  uint8_t updAlt;       // every accepted object enters the alternative list
  uint8_t lvlSwitch;    // objects outside an entity level may still be tested
  uint8_t rayMode;      // set while a ray hit is not to be tested
  uint8_t anyGoes;      // the answer outside the wanted level is 0, not 99999
  uint8_t fixMode;      // the mode the picked path is normalised with
  uint8_t skipTargLen;  // a ray hit path of exactly the target's length + 1 is not offered
  uint8_t modeByte[3];  // the ray cast's start-position modes
  uint8_t pickKind;     // 1 to 4
  uint8_t rayOpt;       // the ray option byte handed to the cast
  uint8_t askFtr;       // features are asked for
  int32_t wantCount;    // the hit count that stops the traversal
  int32_t entLevel;     // the path level where the picked entity starts, -1 none
  float scrPnt[2];      // the screen point of the pick
  JsListObj* hiList;    // the highlight list: pick paths (CdPickHiListAdd)
  uint8_t wantPnt;      // a hit stores the picked point on the object (pnt)
  uint8_t wantProjPnt;  // a hit of a 2D object stores the pick point projected into its plane
  uint8_t cntCheck;     // a hit is also told by the two pick counters (pick modes 1 and 2)
  uint8_t refine;       // the closest-point pick refines the picked point on the surface (cleared when it cannot)
  float snap[2];        // the snapped key point's number and the pick depth it was taken at
  DiViewRec snapView;   // the display's current view when the snap was taken
  // The container passes of drawing sheets.
  int32_t retAtOnce;    // a hit goes back at once: the next container reads and clears it, asks no owner, pops nothing
  uint8_t noPush;       // the next container does not push itself on the path (it clears the byte)
  uint8_t skipActive;   // the second pick pass leaves out the active drawing
  uint8_t noViewPass2;  // the views of a drawing get no second pick pass
  uint8_t pickAll;      // every view is offered, also one its header marks (flag bit 5)
  // The pick passes of drawing views.
  uint8_t assocOnly;    // only the views' associated entities and dimensions are offered
  uint8_t limPick;      // a view is picked by its box against the pick window
  uint8_t noDepLabels;  // the label texts of dependent views are not offered
  uint8_t pad3;         // zero
};

// The library's standard pick record (zero at load).
extern TARVO_DB_API JsPickRec JgPickStd;
// 1 while a pick pass runs.
extern TARVO_DB_API int JgPickIsActive;
// The pick parent index (-1 none) and the parent-is-target flag.
extern TARVO_DB_API int JgParentOfPick;
extern TARVO_DB_API int JgChildOfTarg;

// The hit count of JgPickStd; 0, or 1 (logged) for a null count.
TARVO_DB_API int CdPickInqCnt(int* count);
// The pick traversal of one view (reserved is ignored), called back by the
// display library; no result. Picks nothing for a view outside
// 0..JgCdVuMax-1, while the core is inside a low-level escape, without a
// document, active bin, target or display, or while a pass already runs.
TARVO_DB_API int CdPickTravVu(int view, int reserved, void* pickRec);
