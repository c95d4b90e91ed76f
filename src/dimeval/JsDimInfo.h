#pragma once
// The records dimension evaluation reads: the variable-length list, the
// member block and the dimension information record a dimension object is
// read into, with their list storage and release.
#include <cstddef>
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
  void* data;        // the elements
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
  uint8_t byte0;      // first flag byte, carried with the member
  uint8_t locKept;    // 1: the member keeps its own location point
  uint8_t fixed;      // the member's fixed-value flag (0: the information record's)
  uint8_t byte3;      // carried with the member
  int32_t extLines1;  // extension lines on side 1, less one (the break count of extension line 1)
  int32_t extLines2;  // the same on side 2
  int32_t word3;      // not named; carried with the member
  double value;       // the given value (used when the value is overridden)
  double value2;      // second value (the Y of a coordinate label)
  double value3;      // third value (the Z of a coordinate label)
  double radius;      // radius or measured parameter (linear 12-20: direction in degrees)
  double startAngle;  // start angle
  double endAngle;    // end angle (angular 48, 52, 56, 74: these three are flip flags)
  double altRadius;   // the three above measured on the alternate points
  double altStartAngle;
  double altEndAngle;
  double reals[4];       // four further numbers
  int32_t word24;        // carried with the member
  JsDimVList text;       // the member's text, kind 1
  JsDimVList points;     // defining points, kind 4
  JsDimVList altPoints;  // the alternate points
  JsDimAttr attr;        // the member's own attribute record
};

// One numbered value of a label (list kind 14, 328 bytes): the text that
// stands for it in the label and how it is written.
struct JsDmNumVal {
  char name[16];            // the text that stands for the value (NUL-terminated)
  char tolUpper[128];       // upper tolerance text
  char tolLower[128];       // lower tolerance text
  int32_t number;           // the number of its value marker
  int32_t angular;          // 0 a length, else an angle
  int32_t tolType;          // tolerance type
  int32_t precision;        // -1: the style's
  int32_t altPrecision;     // -1: the style's
  int32_t tolPrecision;     // -1: the style's
  int32_t altTolPrecision;  // -1: the style's
  int32_t tolFormA;         // tolerance sub-form flag A
  int32_t tolFormB;         // tolerance sub-form flag B
  int32_t word308;          // not read
  int32_t zoneForm;         // tolerance zone form
  int32_t fitForm;          // fit form
  double value;             // the value
};
static_assert(sizeof(JsDmNumVal) == 328 && offsetof(JsDmNumVal, number) == 272 && offsetof(JsDmNumVal, value) == 320,
              "a numbered value is 328 bytes");

// The flag bytes of the information record by index (JsDimInfo::flags).
enum DmInfoFlag : int {
  kDmInfoNumVals = 0,   // the information flag: 1 when a label's text carries numbered values
  kDmInfoFixed = 1,     // value-override mode: 0 none, 1 a fixed value, 2 with the alternate points
  kDmInfoUseText = 2,   // use-text flag
  kDmInfoBlnHost = 5,   // application flags: above 0 when the host numbers a balloon (type 65)
  kDmInfoFixed2 = 6,    // the fixed-value flag of members whose own is 0
  kDmInfoCenMark = 11,  // view-scale associated: the centre-mark flag of types 66, 79 and 86
};

// The dimension information record: what a dimension object is read into
// and evaluated from. The point array and the label words are owned by the
// record (JkMemAlloc) and released with it.
struct JsDimInfo {
  int32_t reserved;     // 0
  int32_t evalMode;     // 1, 2 member by member into the chain output; else single
  int32_t type;         // 1 to 91
  int32_t outMode;      // 1: keep only the float streams
  JsDimVList members;   // kind 12, one per member
  JsDimVList infoObjs;  // kind 14: the numbered values of a label (JsDmNumVal)
  char text[80];        // value text, or the numeric value as "[%g]"
  JsMat3 plane;         // placement matrix
  double numbers[9];    // the value first
  int32_t ftrLink;      // feature link, copied from the dimension object
  int32_t ftrLink2;     // second feature link, copied from the object
  int32_t dimNumber;    // dimension number, copied from the object
  int32_t appEntity;    // application entity, copied from the object; above 0 when the host
                        // builds a hole callout's text (type 76)
  int32_t pointCount;   // number of points
  JsPoint2* points;     // the dimension's points, owned
  int32_t labelCount;   // number of label words
  int32_t* labels;      // label words, two per defining-point reference, owned
  uint8_t flags[12];    // DmInfoFlag: information, value override, use text, ...; the last: view scale associated
  double viewScale;     // scale of the view the dimension belongs to (the centre-mark size
                        // factor of types 66, 79 and 86)
  int32_t refStatus;    // 0 normal, -1 dangling, -2 modified, -3 not to scale
  int32_t cachedWord;   // copied from the dimension object
  int32_t infoWord;     // copied from the object; a view candidate of broken views
  int32_t hostObj;      // host object; the other view candidate
  int32_t assocDim;     // associated dimension, copied from the object
  int32_t layer;        // layer word, handed on to the output record
  uint8_t trailing[3];  // weak flag, information flag, information byte
  uint8_t endFlags;     // a clipped segment piece (type 86): bit 0 its end is a cut end, bit 1 its start
};

// Size of one element of a kind (the element records of kinds 5 to 11 and
// 13 are in JsDimOut.h), 0 for a kind that cannot be allocated (2, 3 and
// kinds outside the table).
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
