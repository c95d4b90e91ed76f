#pragma once
// The crossings of the cut pre-images of one face with each other and with
// themselves, recorded on both pre-images involved.
#include "DbApi.h"
#include "core/JkList.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// For each face i of the count faces ({shell, face}) with a list lists[i]
// (int32 indices into list_preimg; null: the face is skipped): the listed
// pre-images with a (u, v) curve are intersected with each other
// (JkNrbIsectList within tol) and each with itself (CrvSelfGenIsect), the
// mutual results first. A crossing gives one record {t on pre-image a, s on
// pre-image b, uv, the surface there, a, xref {-1, b}, overlap 0} whose
// index goes to a's list_isect and then to b's (twice to one list for a
// crossing of a pre-image with itself); a coincident stretch two such
// records with overlap 1, the start first, at the first curve's points
// (from feature version 1510 the second curve's where the stretch reaches
// the first curve's domain end). From 2100 a stretch that matches at one end
// only may become one point; from 2300 a crossing of a point cut edge's
// pre-image that another pre-image already records at the same boundary
// vertex is left out. Before 2100 each result also derives records on the
// boundary pre-edges the boundary records of the table (IsectTabGetCCi, run
// first) name. Note the argument order: the faces come before their count.
// Escape polling (100) runs once per listed pre-image and per self test.
// 0; the first failing status of a called operation; the escape check's
// value; 1 (logged) when an exception was raised inside. Records appended
// before a failure stay; the call's work storage is released on every way
// out.
TARVO_DB_API int IsectTabSelfX(JsApplTopTable* tt, double tol, const JsXRef2* faces, int count, JsListObj* const* lists,
                               JsShapeIsectTable* table);
