#pragma once
// Field helpers that class readers and writers share: groups of record
// fields moved through the object manager's record stream in one call, the
// scaled length forms and the compact stored form of a placement matrix.
// Each returns the stream's status word (0 while every transfer succeeded).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmEncode.h"

// One char, then fourteen floats.
struct JsIoCharFloat14 {
  char c;       // the leading char
  float f[14];  // the fourteen floats
};
static_assert(sizeof(JsIoCharFloat14) == 60, "a char and fourteen floats");

// A 32-char name, then seventeen flag chars.
struct JsIoNameFlags {
  char name[32];   // the name
  char flags[17];  // the flag chars
};
static_assert(sizeof(JsIoNameFlags) == 49, "a name and seventeen flags");

// Eighteen chars, a double and a 256-char text.
struct JsIoRec288 {
  char c[18];      // the eighteen chars
  double d;        // the double, on its 8-byte boundary at 24
  char text[256];  // the text
};
static_assert(sizeof(JsIoRec288) == 288, "the 288-byte record");
static_assert(offsetof(JsIoRec288, d) == 24, "the double follows the chars on its boundary");

// Five chars, a sixth stored from record revision 2 on, four chars, two
// ints, two 37-char texts, two shorts, two chars, eleven floats, four chars.
struct JsIoRec148 {
  char c5[5];      // bytes 0 to 4, always stored
  char c6;         // byte 5, stored from record revision 2 on
  char c4[4];      // bytes 6 to 9
  int32_t i[2];    // two ints at 12 and 16
  char text1[37];  // first text at 20
  char text2[37];  // second text at 57
  int16_t s[2];    // two shorts at 94 and 96
  char c2[2];      // two chars at 98 and 99
  float f[11];     // eleven floats from 100
  char tail[4];    // four chars at 144
};
static_assert(sizeof(JsIoRec148) == 148, "the 148-byte record");
static_assert(offsetof(JsIoRec148, i) == 12 && offsetof(JsIoRec148, f) == 100, "the record's fields in order");

TARVO_DB_API int CdIoPnt3(JsOmEncoder* s, double* p);     // 3 doubles
TARVO_DB_API int CdIoPnt2(JsOmEncoder* s, double* p);     // 2 doubles
TARVO_DB_API int CdIoDouble2(JsOmEncoder* s, double* p);  // 2 doubles
TARVO_DB_API int CdIoDbl4(JsOmEncoder* s, double* p);     // 4 doubles
TARVO_DB_API int CdIoDouble6(JsOmEncoder* s, double* p);  // 6 doubles
TARVO_DB_API int CdIoChar4(JsOmEncoder* s, char* p);      // 4 chars
TARVO_DB_API int CdIoFloat4(JsOmEncoder* s, float* p);    // 4 floats
TARVO_DB_API int CdIoCharFloat14(JsOmEncoder* s, JsIoCharFloat14* r);
TARVO_DB_API int CdIoNameFlags(JsOmEncoder* s, JsIoNameFlags* r);
TARVO_DB_API int CdIoRec288(JsOmEncoder* s, JsIoRec288* r);
// A record of stored revision 1 has no sixth char: reading leaves c6 as it
// was.
TARVO_DB_API int CdIoRec148(JsOmEncoder* s, JsIoRec148* r);

// A length held in millimetres, stored as 1000 times the value.
TARVO_DB_API int CdIoDistMm(JsOmEncoder* s, double* value);
// A small value stored as 1e10 times the value.
TARVO_DB_API int CdIoDoubleScaled(JsOmEncoder* s, double* value);
// A 3D box (x min, x max, y min, y max, z min, z max). Writing with
// |tol| > 1e-12 first replaces, in the caller's box, each value that lies
// within 0.1 * tol of its single-precision rounding by that rounding.
TARVO_DB_API int CdIoLim3(JsOmEncoder* s, double box[6], double tol);
// A placement matrix in its compact stored form: the identity as the char 1;
// a matrix that neither scales nor mirrors as the char 0 and its six
// yaw-pitch-roll values; any other as the char 'c' and its twelve numbers,
// axis by axis, then the origin. A 'c' matrix read back is flagged identity
// when its diagonal is 1 and its origin 0 within 1e-12.
TARVO_DB_API int CdIoMat(JsOmEncoder* s, JsMat3* mat);
