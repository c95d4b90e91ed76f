#pragma once
// Values, coordinates and lists as text in the current length unit, rounded
// to the display precision, for the inquiry and measure commands and dumps.
#include <cstdio>

#include "DbApi.h"

struct JsGeomEnt;

// Rounds *v to the display precision in place: 0 below the inquiry
// tolerance; a value of fewer than 7 - decimals integer digits is rounded to
// the decimals; anything else (and a value that is not finite) is kept.
TARVO_DB_API void CdValRound(double* v);

// A value of a kind as text (at most size bytes): 1 angle "[deg]", 2 length
// with its unit, 3 integer (truncated), 5 area, 6 length, 7 area, 8 second
// moment, 9 second moment, 10 curvature, 15 volume, 16 volume (6, 7, 9 and
// 16 without the unit text), any other kind a plain number. 0, or 1
// (logged) for a null output or a size below 1.
TARVO_DB_API int ConvValue2Str(int kind, double value, char* out, int size);
// A 2D or 3D point in the current unit, "(x, y[, z])"; homogeneous, the
// weight follows the coordinates and the text ends in " [w]". 0, or 1
// (logged) for a bad argument.
TARVO_DB_API int ConvCoord2Str(int homogeneous, int dim, const double* coords, char* out, int size);

// The unit texts "[u]", "[u^2]", "[u^3]", "[u^4]", "[u^-1]" of the current
// length unit u; 0, or 1 (logged) for a bad output.
TARVO_DB_API int GetStrLenUnit(char* out, int size);
TARVO_DB_API int GetStrAreaUnit(char* out, int size);
TARVO_DB_API int GetStrVolumeUnit(char* out, int size);
TARVO_DB_API int GetStr2DInertiaUnit(char* out, int size);
TARVO_DB_API int GetStrCurvatureUnit(char* out, int size);

// Growing texts: *text is null (empty) or a JkMemAlloc block the caller
// frees; lines are joined with a line feed. Each appender returns the start
// of the line it appended (valid until the next append), or null when text
// is null, the label is null or memory runs out (the text then is kept).
//
// indent blanks, the label, blanks up to column, the value (when given).
TARVO_DB_API char* GetStrCombine(int indent, const char* label, const char* value, int column, char** text);
TARVO_DB_API char* GetStrLabel(int indent, const char* label, char** text);
TARVO_DB_API char* GetStrValue(int indent, const char* label, int kind, double value, int column, char** text);
TARVO_DB_API char* GetStrCoord(int indent, const char* label, int homogeneous, int dim, const double* coords,
                               int column, char** text);
// The components as they are (no unit, no weight).
TARVO_DB_API char* GetStrVector(int indent, const char* label, int dim, const double* comps, int column, char** text);
// count points as a braced list, one per line; nothing (null) for a count
// below 1.
TARVO_DB_API char* GetStrListCoord(int homogeneous, int dim, int count, const double* coords, int indent, char** text);
// count values as a braced list wrapped at width, in groups of group values
// in parentheses when group is above 1; kind 3 prints integers, any other
// kind plain numbers. Nothing (null) for a count below 1.
TARVO_DB_API char* GetStrListValue(int count, const double* values, int kind, int indent, int width, int group,
                                   char** text);
// The arc length of the record's curve with the unit, right-aligned to
// width, in a new text (JkMemFree); null without a curve, when it cannot be
// measured or memory runs out.
TARVO_DB_API char* GetStrCrvLen(const JsGeomEnt* rec, int width);
// Prints each line of text to fp behind min(indent, 32) blanks. 0, or 1
// (logged) for a null stream or text. The text is not changed.
TARVO_DB_API int CdInqPrintStr(FILE* fp, char* text, int indent);
