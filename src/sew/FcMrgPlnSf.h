#pragma once
// Faces of one shell whose planes merge into one plane put on one new plane
// surface, the edges between them deleted so that they fuse, and the faces
// that went removed from the caller's array.
#include "DbApi.h"
#include "table/TopTable.h"

// Scans the *count faces {shell, face} of the array: each live planar face
// gathers the later live planar faces of its shell on another surface index
// whose planes merge with its plane (within tol, normals within 1e-12); a
// group of two or more goes onto one new plane surface covering them all
// (its use count 0 before the faces take it), its shared edges that are not
// seams are deleted when internal, and the members left DELETED are removed
// from the array (the rest shifted down, *count lowered), the scan then going
// on at the first entry after the group's first face. Entries with face -1
// are removed with them. A non-planar candidate ends the scan at once with
// 0 (later faces are not considered). *flag is 1 when any group merged, else
// 0. 0; 1 (logged for null arguments) for a failing read, list operation or
// geometry call, the array and count then holding what was compacted so far
// and the groups merged before kept.
TARVO_DB_API int FcMrgPlnSf(double tol, JsApplTopTable* tt, int* count, JsXRef2* faces, int* flag);
