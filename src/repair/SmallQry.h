#pragma once
// Small queries around healing: the text record of a copy-data stream, the
// deleted state of a face, the printed quality report of a surface.
#include <cstdio>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Kind code of a text record in a copy-data stream.
constexpr float kCopTextRecord = 16.0f;

// Appends the text record {16, x, y, z, L, the L character codes} at float
// index *used of the stream *stream (core-library memory, grown with
// JkMemResize to *used + L + 5 floats), adds 1 to the record count in
// element 0 and advances *used by 5 + L. A *used of 0 or less stands for an
// empty stream: its count element is made (0) and the record goes at index
// 1. 0, or the status of the failing resize (stream and *used as they
// were); 1 (logged) for a null argument.
TARVO_DB_API int StrGetCopDat(const char* text, const double* point, int* used, float** stream);
// 1 when the face {shell, face} can be read and is DELETED, else 0 (also
// for a null table or face, or one that cannot be read).
TARVO_DB_API int JkFaceIsDeleted(JsApplTopTable* table, const JsXRef2* face);
// Flag of JkSrfQualChk: print the report.
constexpr int kJkSrfQualPrint = 2;
// The surface's quality report (JkSrfQuality); with flag 2 it is printed to
// out, a line for each nonzero count of poles, creases and multiple knots
// and one when the surface is not of a primitive type. The report's arrays
// are released either way. The status of JkSrfQuality; 1 (logged) for a
// null out when printing.
TARVO_DB_API int JkSrfQualChk(const JsNurbSurf* surface, FILE* out, int flags);
