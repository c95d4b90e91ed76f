#pragma once
// The light object (class 118): its stored record and the display's light
// table, the lights of a part logged into that table, a modified light
// written back and the default lights.
#include <cstdint>

#include "DbApi.h"
#include "disp/DispTypes.h"
#include "display/CdDispState.h"
#include "om/OmTypes.h"

constexpr int kCdLiteClass = 118;
constexpr int kCdLiteRevision = 2;
constexpr int kCdLiteSizeRev0 = 136;  // up to the flags: no target, no display word
constexpr int kCdLiteSizeRev1 = 160;  // up to the target
constexpr int kCdLiteMaxLogged = 7;   // lights one traversal logs into the table
constexpr int kCdLiteErrFull = 156;   // error: the light table is full

// The light being edited: the object index of a light of the target (above
// 0), or minus the number of the display entry it is shown by (0 and below).
// Cleared by CdAddLite and CdModLite.
TARVO_DB_API extern int JgLiteIndex;

// Stored record to display entry: the entry is cleared, then filled; its
// object index is -1.
TARVO_DB_API void CdLiteCvt(const JsCdLite* rec, DiLight* entry);
// Display entry to stored record: the record is cleared, then filled; the
// target is position + direction.
TARVO_DB_API void CdLiteCvtDisp2Cad(const DiLight* entry, JsCdLite* rec);

// Copies the light's record out. 1 for another class (rec untouched).
TARVO_DB_API int CdLiteInq(JsObjHandle* h, JsCdLite* rec);
// Makes a light in the active target from rec: a blank name is generated,
// another must be a valid name; the name is made unique among the target's
// lights. 1 on any failure; a light added before CdTargAddTo failed stays.
TARVO_DB_API int CdLiteMake(const JsCdLite* rec, JsObjHandle* h);
// Adds a light object holding rec to the active bin. 0 when the object
// manager gives an index back (in h), else 1.
TARVO_DB_API int CdLiteAddNew(const JsCdLite* rec, JsObjHandle* h);
// 1 (the handle in h) when index names a live light in the target's bin
// and the target has a light group; else 0.
TARVO_DB_API int CdLiteTargCheck(int index, JsObjHandle* h);
// Overwrites the light's record with rec. 1 for another class or when the
// mark fails (the record untouched).
TARVO_DB_API int CdLiteSetData(JsObjHandle* h, const JsCdLite* rec);
// Records a light change in the open undo transaction.
TARVO_DB_API void CdLiteXn();

// The traversal callback that logs lights into the display's light table;
// msg->arg1 holds the count of entries used (an int). A light that is off
// or being edited is passed over; a light beyond the seventh fails with
// error 156 (value 7) and 1. A light reached inside components is logged
// placed by their frames (position as a point, direction as a direction).
// A component (class 88) whose mode is not negative passes the walk to its
// root (JgCdLiteCalls.compMsgLink) with its frame in force, put back on
// every way out; a part and an animation pass it to their light groups; a
// plan (class 200) to the application's function 213 when there is one.
// The descent's status is answered. Other objects answer 0.
TARVO_DB_API int CdLiteLog(JsObjHandle* h, JsObjMsg* msg);
// Writes the modified light rec back: the default entries become objects
// first (by JgLiteDefaultType), then the light being edited takes rec. 1
// when the target or its lights cannot be activated, or when JgLiteIndex
// names no display entry (below -7); lights made before stay.
TARVO_DB_API int CdModLite(const JsCdLite* rec);
// Switches every display light off and hands the table back to the display.
TARVO_DB_API int CdLiteResetAll();
// Switches the eight light slots of the display settings off (their on
// bytes cleared), before a light walk logs the lights in force again;
// nothing else of an entry changes.
TARVO_DB_API void CdLiteSlotsOff();
// Makes sure the display has lights: the current entry (or entry 0) while
// the light echo is on, else the defaults when entries 0 and 1 are off.
TARVO_DB_API int CdLiteDefault();

// The revise handler: revisions 0 (136 bytes) and 1 (160) are prefixes of
// the record and are widened to it; revision 0 gains target = position +
// direction. 1 for a record shorter than its revision's (left as it was).
TARVO_DB_API int CdLiteRevise(intptr_t ignored, JsOmObj* head);
// The icon of a light (methods 6 and 115), drawn while the visual
// environment shows icons and the light's icon is not hidden: the picture
// of its type (16 by 16 pixels, white, or the highlight colour while
// highlighting) at its position, at the view's upper right corner (ambient,
// eye) or, for types 6 and 7, half a view size back from the view's centre
// along the direction (the record's position takes that place); directional
// lights, spots and types 6 and 7 add an arrow from the position along the
// direction in the light's colour (the highlight colour while
// highlighting). The icons' folder is that of the first icon found (":\\"
// when the application's function 63 accepts it); an icon not found is not
// drawn. 0; 1 (logged) for another class.
TARVO_DB_API int CdLiteDraw(JsObjHandle* h, JsObjMsg* msg);
// Method 25: the same drawing with the light's index as pick name while the
// pick record admits class 118, the light on the pick path for the call; a
// hit offers the light to the pick record (its answer). 1 when the path is
// full or a null record.
TARVO_DB_API int CdLitePick(JsObjHandle* h, JsObjMsg* msg);

// The registrar: revisions 0 to 2, methods 0, 1, 6, 9, 25, 32, 40, 71 and
// 115.
TARVO_DB_API void CdLiteClassSetup();
