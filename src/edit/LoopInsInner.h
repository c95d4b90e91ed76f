#pragma once
// Placing loops into a face's loop tree: each loop goes in as the first
// inner loop of the first candidate container that holds a point on it.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Answer of JkLoopInsInner and JkLoopInsInners: no candidate holds the loop.
constexpr int JK_LOOP_NO_CONTAINER = 2;

// Inserts loop into the first of the candidates (a list of int32 loop
// indices, tried in order) that holds a point on it (JkOrLpContainPt, mode
// 1, tol, answer 1): the loop takes the candidate's face_indx and becomes
// its first inner loop (lp_nxt the candidate's old lp_in), both touched.
// With checkShared a candidate sharing an edge with the loop (a live
// pre-edge of each on one edge) is passed over; from feature version 2200 so
// is a candidate whose containment rejects every ray (JK_ORLP_RAY_REJECTED),
// never taken as holding the loop. JK_LOOP_NO_CONTAINER for an empty list or
// when no candidate holds it. 1 (logged) for a null table or candidates; 1
// when a loop cannot be read or no point on the loop can be had; a failing
// containment's status. Nothing is changed unless the loop is placed.
TARVO_DB_API int JkLoopInsInner(JsApplTopTable* tt, JsListObj* candidates, int loop, double tol, int checkShared);
// Places each live loop of loops (an int32 list, walked with
// JkLpIdxListItr): its lp_nxt and lp_in are reset to -1 (touched), then
// JkLoopInsInner places it. A loop no candidate holds is deleted
// (JkLoopDel2) with deleteUnplaced, else appended to unplaced when that is
// given, else JK_LOOP_NO_CONTAINER is answered at once. Any other failure is
// answered at once; the loops placed, reset or deleted before it stay so.
// 1 (logged) for a null table or list.
TARVO_DB_API int JkLoopInsInners(JsApplTopTable* tt, JsListObj* candidates, JsListObj* loops, double tol,
                                 int checkShared, int deleteUnplaced, JsListObj* unplaced);
