#pragma once
// The ray-pick trees of a document: built from a pick path over the parts
// and edge references it reaches, grown by a component, kept up to date
// when a component moves, and the own-part test of their paths.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

struct JsCdPartPickTrav;
struct JsDbPickData;

// What the walk of a tree build carries (the user word of the part pick
// walk, message 86).
struct JsRayPickAddRec {
  JsDbPickData* trees;       // the trees and path list added into
  const JsPickPath* sought;  // the path whose number is asked; null: the first path listed
  int32_t* pathNo;           // receives that path's number (-1 until it is listed)
  int32_t collectAnim;       // 1: animations (class 163) are listed as well (no geometry)
  int32_t status;            // the first failure of an add, 0 none
};

// Builds the ray-pick data of trees from ppath (at least two words; its
// last object is walked, with the parts and components below it, and the
// pick echo's edge references while an echo runs): the old trees and path
// list are freed first and *pathNo becomes -1. Each part (and each edge
// reference of the echo, as the path [-5, reference]) that the walk
// reaches lists its absolute path and adds its faces and edges to the
// trees with that path's number (CdRayPickAddGeom); *pathNo becomes the
// number of the path equal to sought (made absolute), -1 when none is.
// Both trees exist after a build that succeeds, however few faces it met.
// Error reports are off during the walk; the bin, level and matrix are put
// back. 0; 1 (logged) for a null argument or a path of fewer than two or
// more than 200 words; 1 when ppath cannot be entered or the active target
// is a drawing (class 90 or 91), with nothing made; the first failing
// status of the walk or of an add otherwise. What a failure leaves: the
// trees and the path list made so far stay consistent (every leaf's path
// is listed) for CdRayPickFree, which releases them either way.
TARVO_DB_API int CdRayPickInit(const JsPickPath* ppath, const JsPickPath* sought, JsDbPickData* trees, int* pathNo);

// The walk's visit (walk->user a JsRayPickAddRec): a part (class 89), or an
// animation (163) while the record's collectAnim is set, is converted to
// its absolute path, added (CdRayPickAddGeom) and, when that path equals
// the record's sought path, its number stored in the record's pathNo.
// Other objects are passed by (0). 0 to go on, 1 to end the walk after a
// failure, whose status the record keeps.
TARVO_DB_API int CdRayPickAddCb(JsCdPartPickTrav* walk, JsObjHandle* visited);

// Lists the walk's path (made absolute) at the end of the record's path
// list and adds the faces and edges of obj, a part or an edge reference
// (class 99), through CdRayPickAddFace with that path's number: the path
// is entered first, its flexible-component move pushed, and each box is
// carried by the display's current matrix. Other classes list the path
// only. The trees are made when missing. The bin, level and matrix are put
// back. 0, also for a path that cannot be entered (nothing listed); 1
// (logged) for a null argument or record; 1 when memory runs out; the
// first failing status of an add. What a failure leaves: the path listed
// and the leaves added before it.
TARVO_DB_API int CdRayPickAddGeom(JsCdPartPickTrav* walk, JsObjHandle* obj);

// Adds the component (or part) obj reached by ppath (the path down to obj's
// owner; a path that already ends in obj is taken without that word) as
// CdRayPickInit adds what it walks, the path list made when missing; the
// active target is activated before and after. *pathNo becomes the number
// of the first path listed, -1 when none was. 0; 1 (logged) for a null
// argument or a bad path; 1 for a drawing target, when the target cannot be
// activated or ppath entered, nothing added; otherwise as CdRayPickInit.
TARVO_DB_API int CdRayPickAdd(const JsPickPath* ppath, JsObjHandle* obj, JsDbPickData* trees, int* pathNo);

// After the component obj reached by ppath (ending in obj or in its owner)
// moved by matrix, brings the leaves of both trees whose listed path lies
// below it (the component's path, absolute, is a leading part of theirs) up
// to date. When every diagonal term of matrix exceeds the point tolerance
// in size, each such leaf's box is carried by the matrix (the box of its
// eight corners) in the tree and in its leaf record; otherwise the leaves
// are deleted and the component added again (CdRayPickAdd). The trees'
// boxes are then made again. 0; 1 when no leaf belonged to the component;
// 0 and nothing done for a drawing target; 1 (logged) for a null argument
// or a bad path; the re-add's failing status. What a failure leaves: the
// component's old leaves gone, what the re-add made in the trees, every box
// up to date.
TARVO_DB_API int CdRayPickXform(const JsPickPath* ppath, JsObjHandle* obj, const JsMat3* matrix, JsDbPickData* trees);

// 1 when path, made absolute, is the active target's own path (the faces of
// the target's part itself, not of its components); a relative path of the
// one word -1 is too. 0 otherwise, also without a target or for a null or
// unusable path.
TARVO_DB_API int CdRayPickOwnPart(const JsPickPath* path);
