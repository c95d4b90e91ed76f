#pragma once
// The inputs of an alignment: the evaluated copy of its input data, the
// components its entities lie in, their geometry and extra geometry, and
// the names of the alignment and of its picked entities.
#include <cstdint>

#include "DbApi.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAlignGeom.h"
#include "om/OmTypes.h"

// The longest name CdAlnPickEntNameGet writes (with its NUL).
constexpr int kCdAlnEntNameMax = 256;

// Builds the evaluated copy of the alignment's input data in the project
// bin; *list := its index. Error reports off, JgCdTmpMatIgnore set and the
// name option cleared while copying; the copy is evaluated through the
// host's JkDbDataEvalIgnoreFail (list, 1) or, without it or when it fails,
// by message 39 to the copy's network. Every switch and the active bin put
// back. 1 when the copy or the evaluation fails (a copy made is deleted,
// *list -1).
TARVO_DB_API int CdAlignInpData(JsObjHandle* h, int* list);
// Deletes a list CdAlignInpData built (nothing for an index below 1): its
// net deletion, then whatever of the copy that left (each object the list's
// net message reaches, which is what the copy made, even from a damaged
// record whose class's deletion takes less). 1 when a deletion fails; what
// could be deleted is gone.
TARVO_DB_API int CdAlignInpDataFree(int list);
// *owner := the owner object (component or part) of the n-th input of
// class cls; an animation owner (class 163) gives its parent. *list (when
// given and 0 or more) is used as the built list; else one is built and
// handed back through list when given, deleted otherwise. 1 when there are
// fewer than n inputs, a walk fails or no list can be built.
TARVO_DB_API int CdAlignInpParent(JsObjHandle* h, int* list, int cls, int n, int* owner);
// The components of the alignment's inputs by its type (out3, out4 -1 where
// the type has none); each output may be null. 1 when an input the type
// needs cannot be reached.
TARVO_DB_API int CdAlignInpComp(JsObjHandle* h, int* list, int* out1, int* out2, int* out3, int* out4);
// The geometry of the two entities (entity classes 1 and 2, the second
// input of the class when both are equal) and their components, through
// the host's JkDbAlignGetMat; each output may be null. 1 with an empty slot
// (nothing fetched) or when the host fails.
TARVO_DB_API int CdAlignInpGeom(const JsCdAlign* rec, int list, JsAlnGeom* g1, JsAlnGeom* g2, int* comp1, int* comp2);
// The four extra-geometry blocks (24 doubles) of the alignment: copied; for
// types 128, 256, 16384, 32768 and 65536 with byte 618 clear the points of
// blocks 1 and 2 are placed by the first input's component, those of
// blocks 3 and 4 by the second's; type 4096 computes them from the inputs'
// geometry (JkDbInpGeomDef; 1 with an empty slot), type 8192 from the
// inputs' placements and the four path options. 1 on a failure.
TARVO_DB_API int CdAlignInpExtraGeom(JsObjHandle* h, int* list, double* blocks);

// The alignment's name: the type's base name with the record's number
// ("%s %d"), or the base name alone without a number, cut to size. See the
// notes of the source for where a missing number comes from. 1 for a type
// without a name, a null or empty buffer.
TARVO_DB_API int CdAlignGetNameExt(JsObjHandle* h, JsObjHandle* part, char* buf, int size);
// The display name of the n-th input of class cls of the input data:
// "%s @ %s" (object name, part name) when the object is not a component and
// lies in a named part, else the object's name; at most
// kCdAlnEntNameMax - 1 characters. The path environment is put back. 1 for
// a null buffer, fewer than n inputs or a walk that fails (buf "").
TARVO_DB_API int CdAlnPickEntNameGet(int inputData, int cls, int n, char* buf);
