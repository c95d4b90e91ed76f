#pragma once
// Activating a pick path given as words (binding the bins it runs through and
// entering each of its levels), the pick error it reports, the environment a
// caller keeps around an activation, and the questions answered by walking a
// path with the environment put back: what the active target does when it
// enters its own path, and what the pick paths of picking stand on.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// The message that activating a path sends to each of its objects (method
// 24); its second word points at the update argument while one is given
// (CdPickPathUpdate: an int holding the word's index), else 0.
extern TARVO_DB_API JsObjMsg JgCdUpdPathMsg;
// The default wire attribute of new objects (by the target's class). Kept
// here, below the display data that sets it, because the path environment
// saves and restores it.
extern TARVO_DB_API JsWireAt JgCdWireAt;

// The kinds of a path (word 0).
constexpr int kCdPathTarget = -1;     // relative to the active target
constexpr int kCdPathAbsolute = -2;   // from the target's file or a named file
constexpr int kCdPathParent = -3;     // relative to the target's parent
constexpr int kCdPathGlobalMat = -4;  // a global-bin object's matrix, then the target
constexpr int kCdPathGlobal = -5;     // in the document's global bin
constexpr int kCdPathInvalid = -6;    // refused by every operation
// Word 1 of a path that carries a name block.
constexpr int kCdPathNameBlock = -12;

// What a caller saves around an activation and puts back.
struct JsPathEnv {
  char bin1[256];   // name of the bin of level 1, empty when there is none
  int32_t level;    // the active level (slot)
  JsMat3 mat;       // the display's current matrix
  double tolPoint;  // the point tolerance JgTolPoint
  JsWireAt wireAt;  // the wire attribute JgCdWireAt
};

// Fills env from the current state. 1 (logged) for a null env.
TARVO_DB_API int CdPathEnvGet(JsPathEnv* env);
// Puts env back: the named bin as the bin of level 1 (when the name is not
// empty), the saved level active, the saved matrix current (JgCdModActMat
// bumped), the point tolerance and wire attribute. 1 (logged) for a null
// env; 1 when the bin or level cannot be had again (the rest is still put
// back).
TARVO_DB_API int CdPathEnvSet(const JsPathEnv* env);

// Reports the library's pick error (Db 57). While a display runs
// (JgDisplayIsActive non-zero) at most once in 30 seconds, and never while
// it is 99. 1, the status of every failed activation.
TARVO_DB_API int CdPickError();

// Index (count word = 0) of the path's first object: -1 for fewer than 2
// words or no words; 2 without a name block (w[1] != -12); N + 4 with a
// block of N words, -1 when that lies beyond the count.
TARVO_DB_API int CdPathFirstObj2(int count, const int* words);

// Sets up the starting bin and matrix for a path of that kind; *start the
// index of the first word to descend through. -6: 1 without a report. -5:
// the global bin (level 0) becomes the bin of level 1, the target's matrix
// (identity without a target) current. -1 and -4: the target's bin (level 4)
// becomes the bin of level 1, its matrix current, and a target whose class
// carries assembly-context data loads its assembly-owned attributes there.
// -3: level 4, the target's matrix current and the inverse of its object's
// own matrix pushed. -2 without a name block: the target's file as the bin
// of level 1, the identity current. Each bumps JgCdModActMat and gives start
// 1. -2 with a name block (w[1] -12, w[2] N, N packed words; the caller has
// checked that the block lies inside the path): a name with a file
// extension names the file and its object is the word after the block; any
// other name locates an object by its name in the active bin (quietly). When
// the target's own path reaches that object in that file, the path starts
// where that walk left the bin and matrix; otherwise the file's bin becomes
// the bin of level 1 with the identity current, except while
// CdPickPathActForDisplay runs (1 without a report). start is the index
// after the block. A missing target, a name that cannot be read or located,
// or another kind: the pick error, 1. A null start is refused (1, logged).
TARVO_DB_API int CdPickPathInit(int kind, const int* words, int* start);
// Activates the path: CdPickPathInit, then for kind -4 the matrix of the
// global-bin object w[1] pushed in level 0 before level 1 is taken again;
// then the update-path message (JgCdUpdPathMsg) to every object word in turn
// in the active bin. 0 when every level was entered; a level that refuses:
// the pick error, 1. A count below 1 or no words start an empty absolute
// path. A count above 200: 1, logged.
TARVO_DB_API int CdPickPathAct(int count, const int* words);
// The same for a drawing: the path's objects are entered while the
// for-display switch is on (CdPickPathActIsForDisplay answers 1 then), and
// the switch is put back afterwards.
TARVO_DB_API int CdPickPathActForDisplay(int count, const int* words);
TARVO_DB_API int CdPickPathActIsForDisplay();
// Activates the first count - 1 words as CdPickPathAct; the last word is
// sent the update-path message once, with its argument pointer set to an
// int holding the word's index (cleared after). That message's status,
// without a report; the start's and the levels' failures as
// CdPickPathAct's.
TARVO_DB_API int CdPickPathUpdate(int count, const int* words);
// The class id of the path's last object; -1 for fewer than 2 words or a
// path that cannot be activated. The environment is put back.
TARVO_DB_API int CdPickPathClass(int count, const int* words);
// 1 when an object word from the first object on (after the matrix object
// of a -4 path) is a component (class 88), else 0 (also when the path
// cannot be walked). The environment is put back.
// A failure reads as no: the answer is fixed as yes/no. Null words, a
// negative count or one above 200 are logged as a bad argument; a path of
// fewer than 2 words has no object and is a plain no.
TARVO_DB_API int CdPickPathHasComp(int count, const int* words);
// 1 when the active bin's name equals fileName right after the path's start
// or after any of its object words is entered, else 0; 0 for no words, fewer
// than 2, kind -4 or a start that fails. The environment is put back.
TARVO_DB_API int CdPickPathCheckFile(int count, const int* words, const char* fileName);
// The bin of the path's last object (the document's), without changing the
// active bin, level or matrix: the start by kind (-5 the global bin; -1, -4
// and -3 the target's bin, a -1 or -4 target with assembly-context data
// loading its assembly-owned attributes; -2 the target's file, or with a
// name block the named file when the name has a file extension, looked up
// open or located), then each object word resolved in turn (after the
// matrix object of a -4 path), an object with assembly-context data loading
// its attributes, and a component before the last word followed into the
// bin it links to, its part state applied and its assembly context entered
// (through JgDbPathBinCalls). 0 and *bin; 0 and *bin null for a count below
// 1 or no words; 1 (*bin null) for another kind, a missing target or bin, a
// name without an extension, a word that does not resolve or a component
// that does not link. A null bin or doc, or a count above 200: 1, logged.
TARVO_DB_API int CdPickPathGetBin(JsObjDoc* doc, int count, const int* words, JsObjBin** bin);
