#pragma once
// The message handlers of the Cop3 object (class 75): drawing, pick drawing
// (colour-buffer picking for meshes), key points, the box, the in-place
// transform, the vertex-buffer set and the dump of a stream.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Lines the dump writes before it stops with three "     ." lines.
constexpr int kCdCop3PrtMaxLines = 120;

// Draws the values of a stream of nValues floats item by item through the
// display settings' entries (output mode 2 for primitives, 3 for arrows and
// meshes, 1 and 3 for attribute blocks). The walk stops at an item that runs
// past nValues (1) and at an escape (0); the pushes of kinds 17 to 19 are
// popped on every way out.
TARVO_DB_API int CdCop3DispStream(const float* stream, int nValues);
// Messages 6, 114, 115, 116, 117: message 116 draws only in output mode 3.
TARVO_DB_API int CdCop3Disp(JsObjHandle* h, JsObjMsg* msg);
// Message 25: pick drawing; argument 1 the pick context (JsPickCtx).
TARVO_DB_API int CdCop3PickDisp(JsObjHandle* h, JsObjMsg* msg);
// Colour-buffer picking of a stream that holds a mesh: 1 when an id was
// picked (the exact point in the context when it asks), else 0.
TARVO_DB_API int CdCop3MeshColorPick(JsObjHandle* h, void* pickCtx);
// The box (6 doubles: x min, x max, y min, y max, z min, z max) of every
// mesh vertex of the stream; 1 when there is none.
TARVO_DB_API int CdCop3MeshBndBox(const float* stream, int nValues, double box[6]);
// Message 28: the closest key point into the pick context (argument 1).
TARVO_DB_API int CdCop3SnapPnt(JsObjHandle* h, JsObjMsg* msg);
// Message 30: argument 1 the point number (int*, -1 when none), argument 2
// three doubles.
TARVO_DB_API int CdCop3CritPnt(JsObjHandle* h, JsObjMsg* msg);
// Message 73: grows the box of argument 1 (6 doubles).
TARVO_DB_API int CdCop3BndBox(JsObjHandle* h, JsObjMsg* msg);
// Message 77: transforms the stream in place by argument 1 (a 4x4 matrix of
// doubles); 1 when touching fails (nothing changed).
TARVO_DB_API int CdCop3Xform(JsObjHandle* h, JsObjMsg* msg);
// Message 118: argument 1 points to the set id.
TARVO_DB_API int CdCop3VBOSetAdd(JsObjHandle* h, JsObjMsg* msg);
// Message 1: the dump; argument 1 the output stream.
TARVO_DB_API int CdCop3Prt(JsObjHandle* h, JsObjMsg* msg);
// Registers the handlers above for class 75 (called from CdCop3ClassSetup).
void CdCop3MsgSetup();
