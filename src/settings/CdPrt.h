#pragma once
// The lines of the dump message: every class writes its record through
// these, so that all dumps look alike (indented by the context's depth,
// lengths in the current unit, fixed labels from the message file).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsMat3;
struct JsWireAt;
struct JsSurfAt;

// ctx is the dump message record: arg1 the FILE* (null: standard output),
// depth the nesting. A null ctx stands for method 1, standard output, depth
// 250. Every operation answers 0; a null pointer argument a line needs is
// logged and answers 1, printing nothing.
TARVO_DB_API int CdPrtLine(JsObjMsg* ctx, const char* text);
TARVO_DB_API int CdPrtText(JsObjMsg* ctx, const char* label, const char* text);
TARVO_DB_API int CdPrtText2(JsObjMsg* ctx, const char* label, const char* label2, const char* text);
TARVO_DB_API int CdPrtName(JsObjMsg* ctx, const char* label, const char* text);
TARVO_DB_API int CdPrtInt(JsObjMsg* ctx, const char* label, int value);
TARVO_DB_API int CdPrtInt2(JsObjMsg* ctx, const char* label, int a, int b);
TARVO_DB_API int CdPrtInt3(JsObjMsg* ctx, const uint8_t* bytes, const char* label);
TARVO_DB_API int CdPrtIdx(JsObjMsg* ctx, const char* label, int index);
TARVO_DB_API int CdPrtIdx2(JsObjMsg* ctx, const char* label, const char* label2, int index);
TARVO_DB_API int CdPrtIdx3(JsObjMsg* ctx, const char* label, int a, int b);
TARVO_DB_API int CdPrtNameEqInt(JsObjMsg* ctx, const char* l1, const char* l2, const char* l3, int value);
TARVO_DB_API int CdPrtVal(JsObjMsg* ctx, const char* label, double value);
TARVO_DB_API int CdPrtAng(JsObjMsg* ctx, const char* label, double degrees);
TARVO_DB_API int CdPrtValUnit(JsObjMsg* ctx, const char* label, double length);
// "label = value [unit]", or "label = value" without a unit or with a blank one.
TARVO_DB_API int CdPrtStrUnit(JsObjMsg* ctx, const char* label, const char* value, const char* unit);
TARVO_DB_API int CdPrtPnt2(JsObjMsg* ctx, const double* p, const char* label);
TARVO_DB_API int CdPrtPnt3(JsObjMsg* ctx, const double* p, const char* label);
TARVO_DB_API int CdPrtPnt2Unit(JsObjMsg* ctx, const double* p, const char* label);
TARVO_DB_API int CdPrtPnt3Unit(JsObjMsg* ctx, const double* p, const char* label);
TARVO_DB_API int CdPrtPnt3f(JsObjMsg* ctx, const float* p, const char* label);
// A byte count with two decimals and "", "KB", "MB", "GB" or "TB"; a
// count beyond 1024 TB stays in TB.
TARVO_DB_API int CdPrtMemSize(JsObjMsg* ctx, const char* label, double bytes);
// "#index (name)" for a named object, else its class-and-name text.
TARVO_DB_API int CdPrtObj(JsObjHandle* h, JsObjMsg* ctx);
// The object manager's heading line of an object's dump.
TARVO_DB_API int CdPrtClass(JsObjMsg* ctx, const char* classLabel, int index);
TARVO_DB_API int CdPrtNewLine(JsObjMsg* ctx);

// Lines with fixed labels.
TARVO_DB_API int CdPrtIdxVal(JsObjMsg* ctx, JsObjHandle* h);
TARVO_DB_API int CdPrtLim1(JsObjMsg* ctx, const double* lim);
TARVO_DB_API int CdPrtLim2(JsObjMsg* ctx, const double* lim);
TARVO_DB_API int CdPrtLim3(JsObjMsg* ctx, const double* lim);
TARVO_DB_API int CdPrtHeader(JsObjMsg* ctx, const char* label, int value);
TARVO_DB_API int CdPrtVersion(JsObjMsg* ctx, const int* version);
TARVO_DB_API int CdPrtNameVal(JsObjMsg* ctx, int kind);
TARVO_DB_API int CdPrtStr(JsObjMsg* ctx, int kind);
TARVO_DB_API int CdPrtMsgPair(JsObjMsg* ctx, const char* label, int flag);
TARVO_DB_API int CdPrtMsgFlag(JsObjMsg* ctx, int8_t flag);
// Nothing when the layer cannot be read.
TARVO_DB_API int CdPrtLayer(JsObjMsg* ctx, uint8_t layer);
TARVO_DB_API int CdPrtSection(JsObjMsg* ctx, const char* title, uint8_t flag, int8_t byte, int a, int b);
// A failed group query stops the output (status 0: a dump goes on).
TARVO_DB_API int CdPrtGrp(JsObjMsg* ctx, int group, int listFlag, const char* label);
TARVO_DB_API int CdPrtMat(JsObjMsg* ctx, const JsMat3* m);
// Cleans the 16 entries in place (tiny magnitudes lose their sign, entries
// near 1 become 1) and prints them as four lines, the translation in the
// current unit.
TARVO_DB_API int CdPrtXform(JsObjMsg* ctx, double* m);
TARVO_DB_API int CdPrtWireAt(JsObjMsg* ctx, const JsWireAt* w);
TARVO_DB_API int CdPrtSurfAt(JsObjMsg* ctx, const JsSurfAt* s);

// Labels: the object manager's word arrays (0-terminated); nothing for a
// label without words.
TARVO_DB_API int CdPrtLbl(const int* label, JsObjMsg* ctx);
TARVO_DB_API int CdPrtIdxList(const int* label, JsObjMsg* ctx);
TARVO_DB_API int CdPrtLblList(JsObjMsg* ctx, const int* words);

// Lists of points and values, one text line per line, behind a title.
TARVO_DB_API int CdPrtTokLines(JsObjMsg* ctx, const char* title, int homogeneous, int dim, int count,
                               const double* coords);
TARVO_DB_API int CdPrtTokLines2(JsObjMsg* ctx, const char* title, int width, int count, const double* values);
