#pragma once
// The hooks taking a pick calls: what the face curve echo asks of the part
// subsystem (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// What the face curve echo (pickget/CdFaceEcho) asks of the part and curve
// subsystems: a face's loop (face, out loop index -> status), the loop's
// (u, v) curves into a trimming node (the caller releases its curves). While
// either is null the echo does not apply and nothing is drawn. The
// window-input state and the curve display tolerance are called directly.
struct JsTrmBndNode;
struct JsDbFaceEchoCalls {
  int (*faceInqLoop)(JsObjHandle* face, int* loop);
  int (*loopInqCrvs)(int loop, JsTrmBndNode* node);
};
TARVO_DB_API extern JsDbFaceEchoCalls JgDbFaceEchoCalls;
