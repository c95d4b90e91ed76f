#pragma once
// The number object (class 81): one value of the model with its unit kind
// (the sub-class) and the unit it was entered in; input records and features
// keep their numeric inputs in it.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdNumClass = kCdClsNumber;
constexpr int kCdNumRevision = 21;

// Unit kinds (the sub-class): 0 and 1 plain numbers, 2 length, 3 angle.
constexpr int kCdNumPlain = 1;
constexpr int kCdNumDist = 2;
constexpr int kCdNumAng = 3;

// The stored record (revision 21, 40 bytes; revisions 0 to 19 stored the
// first 32). Indices are -1 or 0 when unset.
struct JsCdNum {
  double value;
  int32_t ref;       // object the value was taken from
  int32_t refParam;  // a parameter of the reference
  int32_t text;      // string object
  int32_t point;     // 3D point where the number is shown
  int32_t inData;    // input data the application recomputes the value from
  int32_t dim;       // associated dimension
  int32_t subClass;  // the unit kind
  uint8_t shown;
  int8_t unit;  // unit of the unit table the value was entered in, -1 none
  uint8_t reserved[2];
};
static_assert(sizeof(JsCdNum) == 40, "a number record is 40 bytes");
static_assert(offsetof(JsCdNum, subClass) == 32 && offsetof(JsCdNum, unit) == 37, "number kind and unit");

// Creates a number in the active bin of the current document: text, point,
// input data and dimension -1, shown 0; a non-empty text becomes a string
// object and a given point a free 3D point object (class 78, through
// JkDbNumPntCreate), their indices stored. *out names the new object. 1
// when a step fails (logged kDbErrNoService without the point hook), and
// then what was made is deleted again.
TARVO_DB_API int CdNumCreate(int subClass, double value, int ref, int refParam, const char* text, int unit,
                             const double* point, JsObjHandle* out);
// Sub-class and value (each when asked; both 0 first) after the
// application's refresh (function 189). 1 when the object is not a number.
TARVO_DB_API int CdNumInq(JsObjHandle* h, int* subClass, double* value);
// The number's text into text (size bytes, 0-terminated): the text it was
// entered as (its string object), else its value in the shortest form that
// reads back the same. 1 (text emptied) for a null text or a size below 1
// (logged), an object that is not a number, or a text that does not fit.
TARVO_DB_API int CdNumInqText(JsObjHandle* h, char* text, int size);
// The number named by field `field` of input record `data` in the bin of
// slot 0: refresh (function 189), the application's input hook (function
// 190), then its sub-class and value; the active slot is restored. Non-zero
// when the field names no number.
TARVO_DB_API int CdNumGetData(int data, int field, int* subClass, double* value);
// The unit byte of the number of the active bin at index; -1 for another
// object.
TARVO_DB_API int CdNumGetUnit(int index);
// Sets the value of number index of the active bin; a value within 1e-12 of
// the stored one changes nothing. 1 when index names no number (reported)
// or it cannot be marked changed.
TARVO_DB_API int CdNumSetValII(int index, double value);
// A number of sub-class, value, input data and unit; every other field 0.
// *out names it; 1 (nothing made) when the manager refuses it.
TARVO_DB_API int CdNumCreate2(int subClass, double value, int inData, int unit, JsObjHandle* out);
// The value of number index of the active bin truncated towards zero (cut to
// the int range; NaN gives 0); 0 when it is not a number.
TARVO_DB_API int CdNumGetInt(int index);
// Stores the unit byte of the number field `field` of input record `data`
// names, in the bin of slot 0, without a change mark. 1 (nothing written)
// when the field names no number.
TARVO_DB_API int CdNumSetUnit(int data, int field, int unit);
// Stores the value of number index of the bin of slot 0 without a change
// mark; another object is reported and left. Always 0.
TARVO_DB_API int CdNumSetVal(int index, double value);
// CdNumSetValII in the bin of slot 0 with undo recording off for the call;
// bin and switch come back. Its answer.
TARVO_DB_API int CdNumSetValIIPrj(int index, double value);
// Shows the number h names at point object `point` (class 78) of the active
// bin; marks it changed. 1 (reported, nothing written) for another object.
TARVO_DB_API int CdNumSetPntIdx(JsObjHandle* h, int point);
// Stores the sub-class of number index of the bin of slot 0. 1 (nothing
// written) when index names no number.
TARVO_DB_API int CdNumSetSubClass(int subClass, int index);

// The registrar: revision 21 of 40 bytes with CdNumRevise, the stored size
// (method 0), the class name (9), the variables 6, 51, 94, 165, 219 and 226
// (27), the network message to text, point, input data and dimension (5),
// the text's message (8), the name update (16), the input data (38) and the
// detach (95).
TARVO_DB_API void CdNumClassSetup();
// Upgrades a stored record: revisions up to 19 grow to 40 bytes; below 10 the
// sub-class is the revision and the input data -1, from 10 to 19 the
// sub-class is the revision less 10; the unit becomes -1.
TARVO_DB_API int CdNumRevise(intptr_t unused, JsOmObj* head);
