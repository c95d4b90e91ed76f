#pragma once
// Class registry: revisions, readers/writers, search and method handlers.
#include <cstdint>
#include <cstdio>

#include "om/OmTypes.h"

using JfOmMethodFn = int (*)(JsObjHandle* h, JsObjMsg* msg);
using JfOmMethod0Fn = int (*)(JsObjHandle* h, int* size);
using JfOmReviseFn = int (*)(intptr_t ignored, JsOmObj* head);
using JfOmIoFn = int (*)(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
using JfOmSearchFn = int (*)(JsOmObj* head, const char* key, void* out);

// Current revision (255: never upgraded) and record size, with the revise
// handler (null: the record never changed).
TARVO_OM_API int OmReviseSet(int cls, JfOmReviseFn revise, int revision, int recordBytes);
TARVO_OM_API int OmIoSet(int cls, JfOmIoFn io);
TARVO_OM_API int OmSearchSet(int cls, JfOmSearchFn search);
// Installs (or replaces) one handler; null removes it. Method 0 takes either form.
TARVO_OM_API int OmMethodSet(int cls, int method, JfOmMethodFn fn);
TARVO_OM_API int OmMethodSet(int cls, int method, JfOmMethod0Fn fn);
TARVO_OM_API int OmMethodGet(int cls, int method, JfOmMethodFn* fn);
// Installs fn (null: none) and hands back the handler it replaces.
TARVO_OM_API int OmMethodUpdate(int cls, int method, JfOmMethodFn fn, JfOmMethodFn* saved);
// Empties the registry: every class id loses its handlers, revision,
// record size, reader and writer, search handler, name, parent and root
// mark, as before any class registered (the library's shut-down calls it);
// 0, or 1 (logged) should memory fail while the marks are dropped.
TARVO_OM_API int OmClassesClear();
// Number of class ids the manager knows (ids 0 to n-1).
TARVO_OM_API int OmClassInqMax();
// Display name of a class ("" unknown ids give "Class <n>").
TARVO_OM_API const char* OmClassName(int cls);
TARVO_OM_API int OmClassNameSet(int cls, const char* name);
TARVO_OM_API const char* OmObjClassName(int cls);
TARVO_OM_API const char* OmObjClassName(JsObjHandle* h);
// Parent class whose handlers OmDocObjMsgInh delivers to (-1 none).
TARVO_OM_API int OmClassParentSet(int cls, int parent);
// Non-zero when the object's class has a handler for method.
TARVO_OM_API int OmBinObjValidMethod(JsObjBin* bin, JsObjHandle* h, int method);
TARVO_OM_API int OmObjValidMethodIdx(int index, int method);
// Dump helpers; the dump context is a message record: arg1 the FILE*, the
// depth byte the nesting (250 top level, one less per level).
// OmDumpFile: the context's stream, standard output for a null context or
// a null arg1 (the one place a dump's default stream is chosen).
inline FILE* OmDumpFile(const JsObjMsg* ctx) { return ctx && ctx->arg1 ? reinterpret_cast<FILE*>(ctx->arg1) : stdout; }
TARVO_OM_API int OmIndent(JsObjMsg* ctx);
TARVO_OM_API int OmPrtClass(JsObjMsg* ctx, const char* classLabel, int index);
