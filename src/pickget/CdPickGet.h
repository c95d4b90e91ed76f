#pragma once
// Taking a pick: the display's pick of the active view by position and a ray
// cast through the model's faces feed one pick record, which keeps the
// picked path and a short list of alternatives ordered by depth, so that
// repeated clicks step through overlapping entities.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pick/CdPickRec.h"
#include "pick/JsPickPath.h"
#include "settings/YeDbVars.h"

// The number of the alternative wanted (0 the nearest, at most 254); it also
// bounds the list, which holds the entries 0 to JgPickAlt.
extern TARVO_DB_API int JgPickAlt;
// Collect every alternative of a ray cast instead of one.
extern TARVO_DB_API int JgAltPickList;
// The pick aperture; times the display's aperture it is the depth tolerance
// of ray hits.
extern TARVO_DB_API float JgPickAperature;
// JgPickAlt when a ray hit was taken.
extern TARVO_DB_API int JgPickCounter;

// The depth of an empty alternative.
constexpr double kCdPickNoDepth = -1e20;
// The status of a ray cast that could not be made (no hit list, no pick data
// in the document, no view direction, or the cast itself failing); distinct
// from CdPickRayGet's 1, "a hit was taken".
constexpr int kCdPickRayFailed = 2;
// The pick test's answer that keeps the traversal from descending.
constexpr int kCdPickNoDescend = 99999;

// One hit of a ray cast: its path, its point and its depth (larger is nearer).
struct JsRayHit {
  JsPickPath path;
  double pnt[3];
  double depth;
};

// The cast of the picking layer: (world point, view direction, the
// document's pick data, start position, alternative number, 1, 1, shells
// only, collect all, ray option byte, hits to append to) -> 0 or a failure.
// Null until that layer provides it; a cast then fails with
// kCdPickRayFailed.
using JfRayPick = int (*)(const double wld[3], const double dir[3], JsDbPickData* data, int start, int alt, int a,
                          int b, int shellsOnly, int all, int option, std::vector<JsRayHit>* hits);
extern TARVO_DB_API JfRayPick JkDbRayPick;

// Prepares the record for a pick at the screen point: its highlight list
// deleted, the record zeroed, the point stored, wanted count, by-class,
// alternative-update and level switches 1, the pick test CdPickGetTest
// installed, the document's pick filter taken (features, shells and class
// 75 made not pickable in it), the display's pick pass cleared and every
// alternative emptied. 0, or 1 (logged) for a null record.
TARVO_DB_API int CdPickGetEnter(const float point[2], JsPickRec* ctx);
// Picks the active view at the point; when alternative JgPickAlt holds a
// path, the hit count becomes 1 and the record's path that alternative's.
// found := hit count is 1, which is also the result.
TARVO_DB_API int CdPickPosGet(const float point[2], JsPickRec* ctx, int* found);
// Casts a ray at the point and takes a hit (hit number JgPickAlt deeper than
// the alternative's depth by more than the tolerance; every such hit with
// JgAltPickList) into the record. 1 when a hit was taken, 0 when none,
// kCdPickRayFailed when the cast failed or a hit could not be taken; found
// := 1 only for a hit taken.
// The component entries of the filter and the first mode byte are restored.
TARVO_DB_API int CdPickRayGet(const float point[2], JsPickRec* ctx, int* found);
// Adds the record's path to its highlight list when something was picked. 0.
TARVO_DB_API int CdPickGetLeave(int unused, JsPickRec* ctx);
// Enter, position pick and ray pick on JgPickStd; its path then joins the
// highlight list when its hit count is above 0. 1 when the hit count is not 0.
TARVO_DB_API int CdPickEntGet(const float point[2]);
// Enters the record's path into the alternative list at the depth of its
// pick point (through its current matrix), before the first shallower entry;
// the last entry falls off. 0, or 1 when the depth cannot be had.
TARVO_DB_API int CdPickGetUpdate(JsPickRec* ctx);
// The ray cast: JgPickIsActive 1 and escape polling while it runs (both put
// back on every way out). 0, or kCdPickRayFailed with nothing appended.
TARVO_DB_API int CdPickRayCast(const float point[2], JsPickRec* ctx, int alt, int all, std::vector<JsRayHit>* hits);
// The pick test CdPickGetEnter installs (message word 1 the record): 0 go
// on, -1 stop (the wanted count reached), kCdPickNoDescend, or 1 for a
// candidate that cannot be reached.
TARVO_DB_API int CdPickGetTest(JsObjHandle* candidate, JsObjMsg* msg);
// Takes a ray hit into the record: its point, its path (normalised) and the
// entity it names offered to the pick test. 1 when something was picked
// (the answer CdPickRayGet's steps are written against, so yes stays 1), 0
// when nothing was, kCdPickRayFailed (logged) for a null argument, for
// component picking (not built) or a fault; the two mode bytes are put back.
TARVO_DB_API int CdPickRayHitTake(JsPickRec* ctx, const JsPickPath* hit, double depth, const double pnt[3]);
// The depth of alternative i and its path (null for i outside 0..254).
TARVO_DB_API double CdPickAltDepth(int i);
TARVO_DB_API const JsPickPath* CdPickAltPath(int i);

// Normalises an assembly pick path (first entry -2; others are left as they
// are): mode non-zero keeps entries 0 to 2 and then the second of every pair;
// mode 0 with entry 1 -12 rewrites a named path relative to the target's
// file (ended by a 0 word, counted); mode 0 otherwise drops the target's
// path. *count := the new count. 0; 1 for a path of kind -2 not longer than
// the target's path (application function 35 called, then the stop "Bad pick
// path for CdPickFixPath" unless application variable 9 is set; the path
// unchanged) or a result that would not fit, 1 (logged) for a null argument.
TARVO_DB_API int CdPickFixPath(int mode, JsPickPath* path, int* count);
