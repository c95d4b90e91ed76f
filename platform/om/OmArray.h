#pragma once
// The manager's own object kinds: placeholders (class 14), number arrays
// (double 8, integer 10; the tag goes in the header's sub-kind byte),
// strings (class 3, the kind in the sub-kind byte; the record is the text
// with its terminating 0), index lists (4), name lists (6) and heads (15).
#include "om/OmTypes.h"

constexpr int kOmClassString = 3;
constexpr int kOmClassIdxList = 4;
constexpr int kOmClassNameList = 6;  // the name list of a bin (OmName.h)
constexpr int kOmClassDouble = 8;
constexpr int kOmClassFloat = 9;
constexpr int kOmClassInteger = 10;
constexpr int kOmClassUchar = 11;  // byte arrays (OmUcharCreate2)
constexpr int kOmClassNull = 14;
constexpr int kOmClassHead = 15;

TARVO_OM_API int OmDocNullCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, int* index);
TARVO_OM_API int OmDocNullCreate(JsObjDoc* doc, JsObjBin* bin, int a, int b, JsObjHandle* out);
TARVO_OM_API int OmNullCreateForDisplay(int* index);
// Display data made while a view is drawn: *field names the display object
// that holds it. A field below 1, or naming no object, gets a new object of
// class cls (revision 0, head flags) whose record is a copy of the bytes;
// an object it names has its record replaced by them (class and flags set
// anew). Neither is recorded for undo and neither touches the owner. 1
// (logged) for a null field, bytes below 1 or null values, or when memory
// runs out (the field and the object it names unchanged).
TARVO_OM_API int OmObjCreateDuringDisplay(int* field, int cls, int flags, int bytes, const void* values);
// The same while a loaded record is revised (owner record unused).
TARVO_OM_API int OmNullCreateReviseIdx(int a, int* index, void* ownerRecord);

TARVO_OM_API int OmDocDoubleCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const double* values, int* index);
TARVO_OM_API int OmDocIntegerCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const int* words, int* index);
TARVO_OM_API int OmDocIntegerCreate(JsObjDoc* doc, JsObjBin* bin, int tag, int count, const int* words,
                                    JsObjHandle* out);
// Replaces the words of an integer array (touching it first).
TARVO_OM_API int OmDocIntegerMod(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int count, const int* values);

// A byte array (class 11) holding a copy of count bytes, in the current
// document's active bin, recorded for undo like every addition. 1 (logged)
// for a null output, a count below 1 or null bytes (*index -1); the
// addition's status when memory runs out (nothing added).
TARVO_OM_API int OmUcharCreate2(int count, const unsigned char* bytes, int* index);

TARVO_OM_API int OmStringCreate(const char* text, int kind, int* index);
TARVO_OM_API int OmStringCreate(const char* text, int kind, JsObjHandle* out);
TARVO_OM_API int OmDocStringCreate(JsObjDoc* doc, JsObjBin* bin, const char* text, int kind, int* index);
TARVO_OM_API int OmDocStringMod(JsObjDoc* doc, JsObjBin* bin, int index, const char* text);
// The text of a string object in place.
TARVO_OM_API int OmObjInqString(JsObjHandle* h, char** text);
TARVO_OM_API int OmBinStringInqStringPtr(JsObjBin* bin, int index, char** text);
// A JkMemAlloc copy of the text; the caller frees it.
TARVO_OM_API int OmBinStringInqStringMem(JsObjBin* bin, int index, char** copy);
// Copies (at most size-1 bytes, 0-terminated) the text of *index when it is a
// string object, else of its first attached string object; non-zero when
// there is none (an answer, not logged; a missing object is logged).
TARVO_OM_API int OmDocObjInqString2(JsObjDoc* doc, JsObjBin* bin, int* index, int size, char* buf);
// A probe: 1 when the object of the active bin has an attached string
// object of that sub-kind whose text is text (the string attributes, kind
// 71 "auto_origin" or "fix_origin"), else 0; nothing is logged, also not
// for a null handle or text or an object that does not exist.
TARVO_OM_API int OmObjHasString(JsObjHandle* h, int kind, const char* text);
// A coordinate array of the active bin: cls kOmClassFloat takes count floats
// from values, kOmClassDouble count doubles; *index the new object. 1
// (logged) for another class, a count below 1 or null values or index, or
// when memory runs out (nothing added).
TARVO_OM_API int OmAllocFloat(int cls, int count, const void* values, int* index);
// A float list (class 9) of count floats copied from values in the active
// bin: OmAllocFloat with kOmClassFloat.
TARVO_OM_API int OmFloatCreate(int count, const float* values, int* index);
