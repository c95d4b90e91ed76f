#pragma once
// Animation parameters (class 164), keys (class 166) and values (class 165):
// a key is one moment of an animation, a parameter one animated variable of
// one object with the values captured for it, a value that variable at one
// key.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdAnimParamClass = kCdClsAnimParam;
constexpr int kCdAnimKeyClass = kCdClsAnimKey;
constexpr int kCdAnimValueClass = kCdClsAnimValue;
constexpr int kCdAnimParamSize = 16;
constexpr int kCdAnimKeySize = 8;
constexpr int kCdAnimValueSize = 232;

// The animated variables a value holds.
constexpr int kCdAnimVarXform = 7;    // transform record, 26 words
constexpr int kCdAnimVarNumber = 72;  // one double
constexpr int kCdAnimVarByte = 195;   // one byte
constexpr int kCdAnimVarView = 196;   // ten doubles: three vectors and a scale
constexpr int kCdAnimXformWords = 26;
// The key's second time variable.
constexpr int kCdAnimKeyVarTime2 = 192;
// Parameter flags (object variables).
constexpr int kCdAnimParamVarFlag12 = 160;
constexpr int kCdAnimParamVarFlag13 = 132;

// Parameter record (revision 0, 16 bytes).
struct JsCdAnimParamRec {
  int32_t variable;   // the animated variable number
  int32_t object;     // the animated object
  int32_t values;     // value group (class 165), -1 when new
  uint8_t flag160;    // flag of object variable 160, 0 when new
  uint8_t flag132;    // flag of object variable 132, 1 when new
  uint8_t unused[2];  // not used
};
static_assert(sizeof(JsCdAnimParamRec) == kCdAnimParamSize, "a parameter record is 16 bytes");

// Key record (revision 0, 8 bytes).
struct JsCdAnimKeyRec {
  double time;  // the key time (object variables 72 and 192)
};
static_assert(sizeof(JsCdAnimKeyRec) == kCdAnimKeySize, "a key record is 8 bytes");

// Value record (revision 0, 232 bytes).
struct JsCdAnimValueRec {
  int32_t key;                       // the key the value belongs to
  int32_t variable;                  // the variable number
  uint8_t byteVal;                   // variable 195
  uint8_t unused9[7];                // not used
  double number;                     // variable 72
  uint8_t unused24[24];              // not used
  int32_t xform[kCdAnimXformWords];  // variable 7
  double view[9];                    // variable 196: first, second, third vector
  double viewScale;                  // variable 196: scale
};
static_assert(sizeof(JsCdAnimValueRec) == kCdAnimValueSize, "a value record is 232 bytes");
static_assert(offsetof(JsCdAnimValueRec, number) == 16 && offsetof(JsCdAnimValueRec, xform) == 48 &&
                  offsetof(JsCdAnimValueRec, view) == 152 && offsetof(JsCdAnimValueRec, viewScale) == 224,
              "value record fields");

// New objects in the active bin; *out {-1, null, 0} first.
TARVO_DB_API int CdAnimKeyCreate(double time, JsObjHandle* out);
TARVO_DB_API int CdAnimParamCreate(int variable, int object, JsObjHandle* out);
TARVO_DB_API int CdAnimValueCreate(int variable, int key, JsObjHandle* out);
// Captures the parameter's object's current value at key (reusing the
// value already there). -1 when the index is no parameter.
TARVO_DB_API int CdAnimParamSetKeyVal(int param, int key);
// Writes buf into the animated object's variable.
TARVO_DB_API int CdAnimParamSetVal(int param, const void* buf);
// Key -1: the object's live value; else the value stored at key (1 when
// there is none). -1 when the index is no parameter.
TARVO_DB_API int CdAnimParamInqValue(int param, int key, void* buf);
// The parameter's first value of key, else -1.
TARVO_DB_API int CdAnimParamFindValue(JsObjHandle* param, int key);
// The animation's keys (key-group order) at which the parameter has a
// value; the list is the caller's (JkMemFree). Outputs zeroed first.
TARVO_DB_API int CdAnimParamInqKeys(JsObjHandle* anim, JsObjHandle* param, int* count, int** list);
// Removes every value of key from the parameter's value group.
TARVO_DB_API int CdAnimParamDelKey(int param, int key);
// The parameter's variable and object (outputs -1 first); 1 for a wrong
// class.
TARVO_DB_API int CdAnimParamInqType(int param, int* variable);
TARVO_DB_API int CdAnimParamInqObj(int param, int* object);
// 1 when the parameter animates a distance (variable 72 of a non-dimension
// or of a dimension whose type is not angular); else 0.
TARVO_DB_API int CdAnimParamIsDist(int param);
// Copy between buf and the value's field of variable; a variable the value
// does not hold: 0, untouched.
TARVO_DB_API int CdAnimValueGetVal(int value, int variable, void* buf);
TARVO_DB_API int CdAnimValueSetVal(int value, int variable, const void* buf);

// Register classes 164, 166 and 165 once, from the master registration.
TARVO_DB_API void CdAnimParamClassSetup();
TARVO_DB_API void CdAnimKeyClassSetup();
TARVO_DB_API void CdAnimValueClassSetup();
