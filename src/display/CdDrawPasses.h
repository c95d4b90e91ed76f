#pragma once
// The render pass pipeline: every drawing of document objects (a viewport, a
// single object, a command's echo, a pick rendering) runs through one ordered
// set of passes chosen by the display's render style and the kind of target.
#include "DbApi.h"
#include "om/OmTypes.h"

// Draw requests: what the pipeline is asked for. The object itself is drawn
// only for kCdDrawReqObj and kCdDrawReqAll; the echo and the pick requests run
// the host's pre- and post-draw hooks alone (the host draws there).
constexpr int kCdDrawReqObj = 0;
constexpr int kCdDrawReqEcho = 1;
constexpr int kCdDrawReqAll = 2;
constexpr int kCdDrawReqPick = 3;

// Set while the target is a sketch drawn over the model out of its scope.
extern TARVO_DB_API int JgCdOutOfScopeDisp;
// Parts drawn from their vertex buffers (1 at start).
extern TARVO_DB_API int JgVBOPartDisp;

// The pipeline for request on object (null: none) at display level depth:
// the pass selection, each pass's drawing state, the object's display
// message between the host's hooks 7 and 8. Nothing while display updates
// are off; a request made while a pipeline runs (from inside a handler)
// draws once with the state in force and selects no passes. Every pass
// returns 0 to go on; the first non-zero (an escape, a failed handler, a
// frame over its time) skips the later ones. The closing step always runs:
// wire set-up, the pass stage, draw phase, draw context and sketch-shade
// flag cleared, the frame's transparency flag kept for the next frame.
// 0 when every pass went on, else the stopping pass's status.
TARVO_DB_API int CdDrawPasses(int request, JsObjHandle* object, int depth);
// One pass's drawing: host function 7 (request); for requests 0 and 2 with
// an object its display message at depth (a non-zero status is returned at
// once, without hook 8); host function 8 (request). 0 or that status.
TARVO_DB_API int CdDrawPassObj(int request, JsObjHandle* object, int depth);

TARVO_DB_API int CdDrawObj(JsObjHandle* object);
TARVO_DB_API int CdDrawObjDepth(JsObjHandle* object, int depth);
TARVO_DB_API int CdDrawEcho(JsObjHandle* object);
TARVO_DB_API int CdDrawPick();
// Draw all: the pipeline inside an assembly-context fork, with the
// degradation started on entry and checked (minimum 0) on exit.
TARVO_DB_API int CdDrawObjAll(JsObjHandle* object);
