#pragma once
// What a dimension gives the display and pick layers: the text of the
// application-value types, the text a name display shows, the display and
// pick streams of an evaluated dimension, the centre of a text bundle and
// the switch that skips texts drawn near one another.
#include <cstdint>

#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

struct JsObjHandle;

// Room of an application-value text, its terminating zero included.
constexpr int kCdDimAppTextSize = 256;

// Whether a type is one of the application-value text types (-1, -2, -3,
// -5, -6, -7, -9, -10, -12, -13), drawn as a text alone.
TARVO_DB_API bool CdDimIsAppTextType(int type);

// The text of an application-value type from its value (number 1 of the
// record), the prefix and suffix texts of the attributes and the
// application flags: lengths over the length unit's factor (JgCfLin; a
// factor of 0 or not finite divides by 1), flat-face forms with library
// message 729. A value text with the use-text flag set is taken instead. 0;
// 1 (logged) for a null argument or a type of no such text (text empty).
TARVO_DB_API int CdDimAppValText(const JsDimInfo* info, const JsDimAttr* attr, char text[kCdDimAppTextSize]);

// The text of a name display: mode 2 the name; mode 3 the name, "=" and
// the expression when one is given (non-empty), then "=[Val]". Allocated
// (JkMemAlloc) for the caller, *text null for another mode or an empty
// name. 0; 1 (logged) for a null argument or a failed allocation.
TARVO_DB_API int CdDimNameText(int mode, const char* name, const char* expr, char** text);

// The centre of a text bundle's box, turned by its angle about its origin:
// x = ox + w/2 cos a - h/2 sin a, y = oy + w/2 sin a + h/2 cos a, z = 0.
TARVO_DB_API void CdDimBndlCentre(const JsDimTextBndl* bundle, double point[3]);

// The switch of the nearby-text rule: counted begin (1) and end (0) calls;
// a begin empties the remembered points and takes the tolerance 24 over
// the current view's scale (no rule while the scale is not positive).
TARVO_DB_API void CdDimTxtNearSet(int on);
// While the switch is on: 1 when the point, turned by the view's frame,
// lies within the tolerance in x, y and z of a remembered one (skip it);
// else it is remembered (the first six) and the answer is 0. 0 while off.
TARVO_DB_API int CdDimTxtNearSkip(const double point[3]);

// The display and pick streams of a dimension. h (or null) the dimension
// whose name display, bracket flag and write-back apply; pick the pick
// flag; info the read dimension (its members are shared: member 0 may get
// the value or name text); attr the attributes to draw with; streamMode
// the text mode of the streams (1: application texts make none). The
// display stream (count in words, data) goes to *dispCount, *disp; the pick
// stream, when both pointers are given, to *pickCount, *pickData; the
// output record to *outRec when given, else it is freed. The info's colour
// override is its word 0 (1: the streams are the pick colour's, the text
// frame point is added). On any failure the outputs are zero, the
// dimension units, the current type and JgCdDimAttr as they were. 0; the
// first failure's status (1 for a null argument, an evaluated type without
// members).
TARVO_DB_API int CdDimGetDispDat(JsObjHandle* h, int pick, JsDimInfo* info, JsDimAttr* attr, int streamMode,
                                 int* dispCount, float** disp, int* pickCount, float** pickData, JsDimOut* outRec);

// The centres of a dimension's texts (3D points, z 0, JkMemAlloc'd for the
// caller, *points null for none): type 66 its first member's first point;
// type 89 the first critical point of its evaluation (none: one point at
// the origin and a count of 0); others the centre of each shown text
// bundle, evaluated with the dimension's own attributes. 0; 1 with the
// count 0 for a wrong class, a failed read or evaluation, no members or a
// type 66 without points (what was read and evaluated freed).
TARVO_DB_API int CdDimGetTxtPnt(JsObjHandle* h, int* count, double** points);

// A 2D copy (class 74) of a dimension: its display stream drawn with the
// current attributes (JgCdDimAttr) in the echo colour (JgCdEchoAt: the
// three colours and the fourth) at the automatic scale of mode 0
// (CdDimAutoScale); the object takes the stream over, its memory counted by
// the object manager. The second word is not read. 0 with the object in
// *out; 1 with *out -1 for a wrong class, a failed read, evaluation or
// creation (the stream freed, nothing made).
TARVO_DB_API int CdDimGenCop2(JsObjHandle* h, int unused, int* out);
