#pragma once
// Numbers, points, vectors and strings evaluated from expression texts with
// the unit rules of documents, and the record of the equations evaluated in
// one solve.
#include "DbApi.h"

// The unit plain numbers of expressions are read in ("" for none); the
// operations here set it for one evaluation and restore it.
extern TARVO_DB_API char JgNumUnitStr[16];

// Non-zero when the text is a constant, also with a unit suffix of the table
// ("2.in", "(2).in"). A null text is a bad argument that reads as no, as
// callers test it as a condition: 0 (logged).
TARVO_DB_API int CdEvalIsConstant(const char* expr);
// The evaluator's status (0 success, 1 failure; 1 also when 21 evaluations
// are already in progress) with *value and *constant: 0 not a constant, 1 a
// plain constant, 2 a constant with a unit suffix. quiet suppresses error
// reports; rewrite (older documents) appends the current unit to a length
// that had none, into expr, which must hold 512 bytes.
TARVO_DB_API int CdEvalNum2(int quiet, int rewrite, int isLength, char* expr, double* value, int* constant);
// CdEvalNum2, then a plain constant length of a document of version 2100 or
// later with no default unit is taken in the current unit. 0 or 1.
TARVO_DB_API int CdEvalNum(int isLength, const char* expr, double* value, int* constant);
// CdEvalNum with errors suppressed; 1 also when an error was raised meanwhile.
TARVO_DB_API int CdEvalNum_Err(int isLength, const char* expr, double* value, int* constant);
// 0 when the text evaluates to a number; the evaluator's status, or 1 with
// message 2467 for another kind of value.
TARVO_DB_API int CdEvalNumber(const char* expr);
// A point or vector (kind 0 either, 1 point only, 2 vector only) into
// xyz[3]; non-zero otherwise (message 2467 with report set). Without report
// nothing is logged.
TARVO_DB_API int CdEvalPntVecValue(const char* expr, int kind, double* xyz, int report);
// "x, y, z" with an optional "<unit>" after the last, or one point or vector
// expression; *constant 0 when a coordinate is not a constant. 0 or 1.
TARVO_DB_API int CdEvalPnt(const char* text, double* x, double* y, double* z, int* constant);
// A string value copied into out (at most size bytes); non-zero otherwise
// (message 2467 for another kind of value).
TARVO_DB_API int CdEvalStr(const char* expr, int size, char* out);

// The equations evaluated in the running solve: On and Off empty the
// record; Find answers 1 when it holds the index.
TARVO_DB_API int CdEvalRecordOn();
TARVO_DB_API int CdEvalRecordOff();
TARVO_DB_API int CdEvalRecordAdd(int index);
TARVO_DB_API int CdEvalRecordFind(int index);

// The message of a value of the wrong kind.
constexpr int kCdMsgEvalKind = 2467;
// Evaluations that may be in progress at once.
constexpr int kCdEvalNestMax = 20;
