#pragma once
// The fix-ups that bring the dimensions of an older drawing sheet (and of
// older sketches) up to date, one traversal callback per stored level: each
// takes a handle and the traversal message, acts only on dimensions (class
// 77) of the types it names and answers 0, or the failing call's status.
#include "DbApi.h"
#include "om/OmTypes.h"

// Levels 1 and 7: types 30, 80 and 83 empty their datums' displays.
TARVO_DB_API int CdDatDimContentUpg1(JsObjHandle* h, JsObjMsg* msg);
// Level 6: types 48, 52 and 56: the datum group's angle check (CdDatVerAng)
// with the type and the angular type (record byte 121).
TARVO_DB_API int CdDimVerAng(JsObjHandle* h, JsObjMsg* msg);
// Level 8: types 64 and 65 are touched; a feature link to a class-137
// object becomes that object's parent.
TARVO_DB_API int CdDimContentUpg8(JsObjHandle* h, JsObjMsg* msg);
// Level 9: every dimension is touched and its cached word 48 becomes 0;
// types 48, 52 and 56 first reset their datums' flip flags
// (CdDatAngFlagsReset) and send message 101 through their net.
TARVO_DB_API int CdDimVerAngUpd(JsObjHandle* h, JsObjMsg* msg);
// Level 11: a placement matrix (word 8 of 1 or more) is deleted with its
// net and the word becomes -1, the dimension touched first; a word of 0 (no
// object) becomes -1 as well; -1 leaves the dimension untouched.
TARVO_DB_API int CdDimContentUpg11(JsObjHandle* h, JsObjMsg* msg);
// Level 17: types 66, 79 and 86 with a datum group. 66, 86: member 0's
// four reals take the overrun (float 240) and the datums are updated; 79:
// its one member of all points becomes one member per point after the
// first (radius 0, or the radius of the arc whose centre the point's label
// names; member 0's start angle; the overrun), written with CdDimMod. With
// the message's flag set the dimension is touched and byte 189 set to 1.
// A failed write leaves the dimension as it was.
TARVO_DB_API int CdDimContentUpg17(JsObjHandle* h, JsObjMsg* msg);
// Level 18: types 64, 65, 67, 68, 69: each member whose radius field n
// (taken as an integer, 1 to 100000) is above 0 gets n points (1.0, 1.0)
// appended; type 65 takes its application entity from the model id of its
// first label word's path; types 64 and 65 linked to a drawing table whose
// variable 209 is 1 get bit 2 of byte 192 set. A change is written with
// CdDimMod.
TARVO_DB_API int CdDimContentUpg18(JsObjHandle* h, JsObjMsg* msg);
