#pragma once
// Shading display data (class 151): the shaded-edge polylines of one face at
// one or more display tolerances, stamped with the face's unique id so that
// data of a face that changed since are recognised as stale.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "disp/DispPubVars.h"
#include "om/OmTypes.h"

constexpr int kCdShdDataClass = kCdClsShadeData;
constexpr int kCdShdDataLayout = 2;         // the layout number written in word 0
constexpr int kCdShdDataHead = 7;           // header words of layout 2
constexpr double kCdShdDataTolScale = 1e5;  // a level's tolerance word is the tolerance x 100000

// The words of a record read by layout. Layouts 0 and 1 and the layout
// without a number (a first word of 3 or more, the face itself) hold one
// level; layout 2 holds the levels its count word names.
struct JsCdShdDataView {
  int32_t layout;    // 0, 1, 2, or 3 for the layout without a number
  int32_t face;      // the face index (class 43)
  JsUid uid;         // the face's id when the data were made; -1, -1, -1 when not stored
  int32_t edgeFlag;  // the low byte of value A (layouts 1 and 2), else 0
  int32_t levels;    // levels present (at least 1 when the record has any)
  int32_t first;     // word of the first level: its tolerance word (layout 2) or its length word
};

// The face of shading data index when they are still valid: the object is
// of class 151, live and readable, its face is a live face with a record,
// and the face's unique id equals the stored one. -1 otherwise (also for
// index -1); no error is reported.
TARVO_DB_API int CdShdDataValidFace(int index);
// Makes *shd the shading data of face (layout 2: value A, value B levels,
// then count words; a null words with a count gives zero words), stamped
// with the face's unique id (its object's own): the data object *shd names
// gets the record (a field below 1, or naming no object, gets a new one,
// *shd its index). The object's edge and shaded-edge buffers are dropped
// first. 0; 1 (logged) for a null field, a negative count, a face that is
// no live face (no buffer dropped) or no memory: *shd and its object as
// they were.
TARVO_DB_API int CdShdDataCreate(int* shd, int face, int valueA, int valueB, int count, const int32_t* words);
// The same record added as a new object of the active bin; *out its index.
// 0; 1 (logged) for a null out, a negative count or no live face, or the
// object manager's status: nothing added, *out -1.
TARVO_DB_API int CdShdDataAdd(int face, int valueA, int valueB, int count, const int32_t* words, int* out);
// Adds the shaded edges of shading data shd, at the level chosen for the
// current facet display tolerance, with the six attribute bytes attr, to
// the shaded-edge set of brep (diVBOBrepShEdge_Add by the brep's buffer
// key, when brep is positive) and to buffer set set (diVBOSet_AddShEdge,
// when set is positive), both keyed by faceKey. Nothing is added for
// another class, data whose face is not valid, a face the shaded echo
// skips or a face without vertex data. 0, or the first failing add's
// status; 1 for a null attr (logged).
TARVO_DB_API int CdShdDataAddShEdges(int shd, int faceKey, const uint8_t attr[6], int brep, int set);
// The layout of shading data index read and bounded by its record: 0 and
// *out, 1 for another class or a record too short for its layout.
TARVO_DB_API int CdShdDataInq(int index, JsCdShdDataView* out);
// The shaded-edge record of level choice for shading data index, its six
// attribute bytes attr (null: zero): the first level whose tolerance
// exceeds the facet display tolerance, else the last; the count never
// reaches past the record. 0 and *rec (pointing into the record), 1 when
// the data cannot be read.
TARVO_DB_API int CdShdDataLevel(int index, const uint8_t attr[6], DiShEdgeRec* rec);
// Registers class 151: the integer-array reader, the dump, remap, draw
// (messages 6 and 117) and class-name handlers.
TARVO_DB_API void CdShadeDataClassSetup();
