#pragma once
// Setting, pushing, popping, saving and restoring the active target, and
// activating it before work: its bin made active, its path entered, its
// placement made the display's matrix.
#include <cstdint>

#include "DbApi.h"
#include "access/CdTarg.h"
#include "om/OmTypes.h"

// Set to 1 for the duration of a push (CdTargSet_NoMenu raises
// JgCdRegenIsActive of access/CdAccessState.h the same way).
extern TARVO_DB_API int JgAsmIgnoreOwnAt;

// The render mode of a part target's component path, set by CdTargEdit.
extern TARVO_DB_API int JgCdPartRender;

// Most targets that CdTargObjSet keeps while nested targets are worked on.
constexpr int kCdTargSaveMax = 16;

// Activation. All 0 on success, 1 on failure.
TARVO_DB_API int CdTargActivate();   // error 25 without a target object
TARVO_DB_API int CdTargActivate2();  // error 25 without a record; 1 when the file is not editable
TARVO_DB_API int CdTargAct();        // target bin and matrix; error 25 without a target object
TARVO_DB_API int CdTargAct_NoErr();
TARVO_DB_API int CdTargBin();  // target bin; error 25 without a target object
TARVO_DB_API int CdTargBin_NoErr();
TARVO_DB_API int CdTargFile();  // target bin; error 114 without a target file
TARVO_DB_API int CdTargFile_NoErr();
// 1 for an open project with a target whose path names an object; 0
// otherwise (error 25 only when a project is open).
TARVO_DB_API int CdTargValid();
TARVO_DB_API int CdTargZero();   // no target at all (JgTargObj null)
TARVO_DB_API int CdTargXform();  // the display's status; 0 without a record

// Making the target active (message 34 with 0) or not (with 1).
TARVO_DB_API int CdTargSetActive();
TARVO_DB_API int CdTargSetNotActive();
// Re-enters the path, takes the display's matrix when it changed, makes the
// target active; 0 at once without a file.
TARVO_DB_API int CdTargUpdate();

// Sets the target from a pick path (the count, then 200 entries): 0 without touching the record when
// there is none or its file is not editable; 1 for a count outside 0..200;
// error 133 and 1 when entry 0 is not -2. A path naming no object leaves
// index -1 and class 0xFFFF.
TARVO_DB_API int CdTargSet(const int32_t* path);
TARVO_DB_API int CdTargSet_NoMenu(const int32_t* path);
// Targets the root object names[256..511] of the file names[0..255]. A file
// that cannot be bound falls back to the file of the current target (the
// argument is rewritten). Error 43 and 1 for a root name empty or beginning
// with "*"; 1 for an invalid name or a root that cannot be found. The view
// is reset (unless JgCdDisableSetView) and the file's vertex buffers cleared.
TARVO_DB_API int CdTargEdit(char* names);
// Fills rec for the object of the active bin at index: the record cleared
// (class 0, handle {0, null, 0}, no path), the active bin's file name and the
// identity placement; for an index above 0 also the object's name, the path
// {-2, index}, its handle and class (kCdTargNoClass when it has none).
TARVO_DB_API int CdTargObjInit(int index, JsTargObj* rec);
// Replaces the whole target with *newRec (when given), saving the current
// one into *saved (when given); a new record equal to the current target
// changes nothing. Error 46 without a record.
TARVO_DB_API int CdTargObjAct(const JsTargObj* newRec, JsTargObj* saved);
// Both names given: saves the target and targets the root object objectName
// of file fileName (error 480 when 16 are saved). Either name empty: returns
// to the last saved target (error 481 when none). A failure keeps the
// record and the depth as they were.
TARVO_DB_API int CdTargObjSet(const char* fileName, const char* objectName);
// Pushes a level (a component first when component > 0) onto the path, or
// pops one (two when component > 0; error 46 below 2 entries).
TARVO_DB_API int CdTargPush(JsObjHandle* h);
TARVO_DB_API int CdTargPush_Comp(JsObjHandle* h, int component);
TARVO_DB_API int CdTargPop();
TARVO_DB_API int CdTargPop_Comp(int component);

// The number of targets CdTargObjSet keeps saved.
TARVO_DB_API int CdTargSavedDepth();
