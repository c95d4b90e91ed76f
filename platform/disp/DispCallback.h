#pragma once
// The library's callbacks into which the display calls back, per display
// environment (one per document name; the null name is the application's).
#include "disp/DispApi.h"

// Slot 0: the display traversal; slot 1: the pick traversal of one view
// (view, argument, pick record); slot 2: the pick count.
using DiDispTravFn = int (*)();
using DiPickTravFn = int (*)(int view, int arg, void* pickRec);
using DiPickCntFn = int (*)(int* count);

TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiDispTravFn fn, int arg1, void* arg2);
TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickTravFn fn, int arg1, void* arg2);
TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickCntFn fn, int arg1, void* arg2);
// Without the extra arguments (0 and null).
TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiDispTravFn fn);
TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickTravFn fn);
TARVO_DISP_API int diSetAppFuncPtrDoc(const char* doc, int slot, DiPickCntFn fn);
// Makes the display environment of a document name current (created on
// first use; null: the application's).
TARVO_DISP_API int diEnvMakeCurrent(const char* doc);
