#pragma once
// The records dimension evaluation reads: the variable-length list, the
// member block and the dimension information record a dimension object is
// read into, with their list storage and release.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"

// A variable-length list of elements of one kind.
struct JsDimVList {
  int32_t owned;     // 1 when the list owns its element memory
  int32_t kind;      // element kind, fixes the element size (dmVLElemSize)
  int32_t capacity;  // elements allocated
  int32_t count;     // elements in use
  void* data;
};

// Element kinds of a list.
enum : int32_t {
  kDmVLByte = 1,
  kDmVLPoint2 = 4,
  kDmVLLine = 5,
  kDmVLPolyline = 6,
  kDmVLCircle = 7,
  kDmVLArc = 8,
  kDmVLTerminator = 9,
  kDmVLTextLine = 10,
  kDmVLTextBundle = 11,
  kDmVLMember = 12,
  kDmVLCritPoint = 13,
  kDmVLInfoObj = 14,
};

// One member of a dimension (one dimension of a baseline or chain set):
// the member header, then the member's own attribute record.
struct JsPerDmAttr {
  int32_t word0;
  int32_t extLines1;   // extension lines on side 1, less one
  int32_t extLines2;   // the same on side 2
  int32_t word3;
  double value;        // the given value (used when the value is overridden)
  int32_t words[18];
  double radius;       // radius or measured parameter (linear 12-20: direction in degrees)
  double startAngle;
  double endAngle;     // (angular 48, 52, 56, 74: the three flip flags)
  int32_t words2[6];
  JsDimVList first;
  JsDimVList points;   // defining points, kind 4
  JsDimVList altPoints;
  JsDimAttr attr;
};

// The dimension information record: what a dimension object is read into
// and evaluated from. The point array and the label words are owned by the
// record (JkMemAlloc) and released with it.
struct JsDimInfo {
  int32_t reserved;
  int32_t evalMode;     // 1, 2 member by member into the chain output; else single
  int32_t type;         // 1 to 91
  int32_t outMode;      // 1: keep only the float streams
  JsDimVList members;   // kind 12, one per member
  JsDimVList infoObjs;  // kind 14
  char text[80];
  JsMat3 plane;
  double numbers[9];    // the value first
  int32_t ftrLink;
  int32_t ftrLink2;
  int32_t dimNumber;
  int32_t appEntity;
  int32_t pointCount;
  JsPoint2* points;
  int32_t labelCount;
  int32_t* labels;
  uint8_t flags[12];    // information, value override, use text, ...; the last: view scale associated
  double viewScale;
  int32_t refStatus;    // 0 normal, -1 dangling, -2 modified, -3 not to scale
  int32_t cachedWord;
  int32_t infoWord;
  int32_t hostObj;
  int32_t assocDim;
  int32_t layer;
  uint8_t trailing[3];  // weak flag, information flag, information byte
};

// Size of one element of a kind whose element record exists here, 0 for a
// kind that cannot be allocated (2, 3, outside the table) or whose element
// record is not built yet (polylines, text lines and bundles).
TARVO_DB_API int dmVLElemSize(int kind);

// Makes room for more elements: 0 more does nothing; an empty list takes
// the kind, becomes owned and gets ceil(more / 5) * 5 zeroed elements; a
// list with room for count + more is left; else it grows by ceil(more / 5)
// * 5 zeroed elements. 1 for a kind without elements, an unowned list, a
// kind that differs from the list's, a negative count or a failed
// allocation (the list unchanged).
TARVO_DB_API int dmVLAlloc(int kind, int more, JsDimVList* list);
// Releases an owned list's memory and zeroes the record; 0 (null accepted).
TARVO_DB_API int dmVLFree(JsDimVList* list);

// Releases the three lists of each of count members; 0 (null accepted).
TARVO_DB_API int dmFreePerDmAttr(int count, JsPerDmAttr* members);
// Releases the members, the member list, the information objects, the point
// array and the label words, zeroing their counts; 0 (null accepted).
TARVO_DB_API int dmFreeDimInfo(JsDimInfo* info);
