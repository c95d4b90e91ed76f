#pragma once
// Object filters: whether one document object passes a selection rule.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// A pair of per-class byte tables (criterion 1 reads admit).
struct JsClassFilt {
  int32_t classMax;  // the object manager's class count when allocated
  uint8_t* admit;    // classMax bytes
  uint8_t* second;   // classMax bytes
  int32_t w3;        // stay 0
  int32_t w4;
};

constexpr int kJsObjFiltCodes = 18;

// A list of criterion codes with the values they compare against. The caller
// clears it and sets all, exclude, the codes (ended by 0) and what they read.
struct JsObjFilt {
  uint8_t all;      // 0: one holding criterion decides; else every one must hold
  uint8_t exclude;  // non-zero: a matching object is rejected
  uint8_t codes[kJsObjFiltCodes];
  JsClassFilt* classTable;  // code 1
  int32_t ftr;              // codes 2, 16, 54
  int32_t msgNo;            // code 14
  int32_t msgArg;
  int16_t cls;             // code 3
  uint8_t color;           // code 4
  uint8_t lineType;        // code 5
  uint8_t lineWidth;       // code 6
  uint8_t rgb[3];          // code 91
  char name[256];          // codes 13, 30
  char tplName[256];       // codes 20, 25, 27
  char parName[256];       // code 92
  uint8_t layer;           // code 7
  uint8_t attrB;           // code 8
  uint8_t attrC;           // code 10
  uint8_t nameNoCase;      // code 13: 255 ignores letter case
  int (*test)(int index);  // code 84
  uintptr_t user;          // free for the caller (the filtered forward keeps its message here)
  int32_t found;           // the first-match searches: the index found, -1 until then
};

// Code 13 passes an object whose name as CdObjGetName2 gives it (its own
// answer to method 32, else "#<index>") equals name, byte for byte or, with
// nameNoCase 255, ignoring letter case.
// Code 15 passes an object whose third further attribute byte of method 35
// (JsObjGenAt::attr[2], with its valid byte) is 1; an object without it is
// not judged by it. Code 27 passes a feature (class 48) whose template name
// (JkDbFtrInqTpl of common/DbCallbacks.h) begins with tplName, case
// counting; any other object counts and decides nothing, and a template
// that cannot be read fails.
// 0 when the object passes, 1 when it is rejected (also for a null handle or
// an object that does not exist, logged). ppath: the path by which the
// object was reached, or null.
TARVO_DB_API int CdFiltObjPpath(JsObjHandle* obj, JsObjFilt* filt, JsPickPath* ppath);
TARVO_DB_API int CdFiltObj(JsObjHandle* obj, JsObjFilt* filt);

// Clears the record, takes the class count from the object manager and
// allocates both tables zeroed; 1 when an allocation fails (a table already
// made stays for CdFiltFree).
TARVO_DB_API int CdFiltAlloc(JsClassFilt* filt);
// Frees both tables; the record is cleared.
TARVO_DB_API int CdFiltFree(JsClassFilt* filt);
// Sets the five words to 0 without freeing.
TARVO_DB_API int CdFiltClear(JsClassFilt* filt);
