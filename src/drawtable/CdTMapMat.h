#pragma once
// Texture matrices: the transform that carries a face's texture pairs into
// the image (s and t from 0 to 1) where a texture map's placement puts it,
// one builder per mapping type.
#include "DbApi.h"
#include "core/JsGeom.h"

// Mapping types of a texture map's placement.
constexpr int kCdTMapTypeFace = 1;     // laid on a face at a point, in lengths along its surface
constexpr int kCdTMapTypeParam = 2;    // in the face's parameters
constexpr int kCdTMapTypeFrameXY = 3;  // in the x, y plane of a reference frame
constexpr int kCdTMapTypeFrameZ = 4;   // along the z axis of a reference frame
constexpr int kCdTMapTypeFrame = 5;    // in a reference frame, unscaled

// Sizes and lengths below this cannot be divided by: the builder fails.
constexpr double kCdTMapMinSize = 1e-12;

// Builds the texture matrix of the input data into *mat, which the caller
// has made (the identity, say): a text on a surface is type 1, others take
// field 10 (else JgTMapTyp). A builder that fails, or a type that is not 1
// to 5, leaves *mat as it was. The display's matrix state is put back.
// 0 (1, logged, for a null matrix).
TARVO_DB_API int CdTMapGetMatrix(int data, JsMat3* mat);

// The builders, one per mapping type: 0 and *mat, or the failing status
// with *mat untouched (a width, height or length below kCdTMapMinSize
// fails with 1). The active slot and bin are put back.
// Type 1: the placement's origin projected onto the face's surface at
// (U, V); the image anchored there, measured along the iso-curves through
// it, mirrored in s where the parametrisation runs against the face's
// normal, and turned by the angle about the anchor. Thread and procedural
// maps have no face to lay it on: 1.
TARVO_DB_API int CdTMapMatFace(int data, JsMat3* mat);
// Type 2: turned by the angle, moved by the anchor's offset, scaled by
// 1 / width and 1 / height.
TARVO_DB_API int CdTMapMatParam(int data, JsMat3* mat);
// Types 3 to 5: into the reference frame of item 4, turned by minus the
// angle, then scaled: type 3 by 1 / width, 1 / height; type 4 z by
// 1 / height; type 5 not. Type 3 makes the target's matrix active in the
// display again on every way out (JgCdModActMat counted up).
TARVO_DB_API int CdTMapMatFrameXY(int data, JsMat3* mat);
TARVO_DB_API int CdTMapMatFrameZ(int data, JsMat3* mat);
TARVO_DB_API int CdTMapMatFrame(int data, JsMat3* mat);

// The texture pairs of the face (an index of the active bin) carried into
// the image: the input data evaluated in bin slot 0 with undo recording off
// and, when that succeeds, its matrix built from the identity; the face's
// facet data built again and each of its vertices' pairs (s, t) mapped
// through the matrix. On success *count the vertices and *pairs a new
// JkMemAlloc array of 2 count floats the caller frees; any failure leaves
// both untouched (the caller presets them). The caller's slot and bin are
// put back. Always 0 (1, logged, for a null output).
TARVO_DB_API int CdTMapUpdateST(int data, int face, int* count, float** pairs);
