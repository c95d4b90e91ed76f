// The class registry: per class id its revision, record size, reader/writer,
// search and method handlers, filled in by each class's registration.
#include "om/OmClass.h"

#include <cstdio>
#include <cstring>

#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmRootClass.h"
#include "om/OmStore.h"

namespace {
OmClassEntry* Entry(int cls) {
  OmClassEntry* e = OmClassAt(cls);
  if (!e) OmStoreErr(kOmErrBadClass, "class id outside the registry");
  return e;
}
bool MethodOk(int method) {
  if (method >= 0 && method < kOmMethodMax) return true;
  OmStoreErr(kOmErrBadArg, "method number outside the method table");
  return false;
}
}  // namespace

int OmReviseSet(int cls, JfOmReviseFn revise, int revision, int recordBytes) {
  OmClassEntry* e = Entry(cls);
  if (!e) return 1;
  if (revision < 0 || revision > 255 || recordBytes < 0) return OmStoreErr(kOmErrBadArg, "OmReviseSet");
  e->revise = revise;
  e->revision = revision;
  e->size = recordBytes;
  e->reviseSet = true;
  return 0;
}

int OmIoSet(int cls, JfOmIoFn io) {
  OmClassEntry* e = Entry(cls);
  if (!e) return 1;
  e->io = io;
  return 0;
}

int OmSearchSet(int cls, JfOmSearchFn search) {
  OmClassEntry* e = Entry(cls);
  if (!e) return 1;
  e->search = search;
  return 0;
}

int OmMethodSet(int cls, int method, JfOmMethodFn fn) {
  OmClassEntry* e = Entry(cls);
  if (!e || !MethodOk(method)) return 1;
  e->methods[method] = fn;
  if (method == kOmMethodSize) e->method0 = nullptr;
  return 0;
}

int OmMethodSet(int cls, int method, JfOmMethod0Fn fn) {
  OmClassEntry* e = Entry(cls);
  if (!e || !MethodOk(method)) return 1;
  if (method != kOmMethodSize) return OmStoreErr(kOmErrBadArg, "a size handler serves method 0 only");
  e->method0 = fn;
  e->methods[kOmMethodSize] = nullptr;
  return 0;
}

int OmMethodGet(int cls, int method, JfOmMethodFn* fn) {
  if (!fn) return OmStoreErr(kOmErrBadArg, "OmMethodGet");
  *fn = nullptr;
  OmClassEntry* e = Entry(cls);
  if (!e || !MethodOk(method)) return 1;
  *fn = e->methods[method];
  return 0;
}

int OmMethodUpdate(int cls, int method, JfOmMethodFn fn, JfOmMethodFn* saved) {
  OmClassEntry* e = Entry(cls);
  if (!e || !MethodOk(method)) return 1;
  if (saved) *saved = e->methods[method];
  e->methods[method] = fn;
  return 0;
}

int OmClassesClear() {
  try {
    for (int cls = 0; cls < kOmClassMax; ++cls) {
      *OmClassAt(cls) = OmClassEntry{};
      if (IsRootClass(cls) && OmClassRootSet(cls, 0) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return OmCatch("OmClassesClear");
  }
}

int OmClassInqMax() { return kOmClassMax; }

const char* OmClassName(int cls) {
  static thread_local char buf[32];
  OmClassEntry* e = OmClassAt(cls);
  if (e && !e->name.empty()) return e->name.c_str();
  std::snprintf(buf, sizeof(buf), "Class %d", cls);
  return buf;
}

int OmClassNameSet(int cls, const char* name) {
  OmClassEntry* e = Entry(cls);
  if (!e) return 1;
  try {
    e->name = name ? name : "";
  } catch (...) {
    return OmCatch("OmClassNameSet");
  }
  return 0;
}

const char* OmObjClassName(int cls) { return OmClassName(cls); }

const char* OmObjClassName(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0) return "";
  return OmClassName(h->obj->classId);
}

int OmClassParentSet(int cls, int parent) {
  OmClassEntry* e = Entry(cls);
  if (!e) return 1;
  if (parent != -1 && !OmClassAt(parent)) return OmStoreErr(kOmErrBadClass, "parent class");
  e->parent = parent;
  return 0;
}

int OmBinObjValidMethod(JsObjBin* bin, JsObjHandle* h, int method) {
  if (!h || method < 0 || method >= kOmMethodMax) {
    OmStoreErr(kOmErrBadArg, "OmBinObjValidMethod");
    return 0;
  }
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, bin), h->idx);
  if (!o) return 0;
  h->obj = o;
  OmClassEntry* e = OmClassAt(o->classId);
  if (!e) return 0;
  if (method == kOmMethodSize) return (e->method0 || e->methods[kOmMethodSize]) ? 1 : 0;
  return e->methods[method] ? 1 : 0;
}

int OmObjValidMethodIdx(int index, int method) {
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjValidMethod(nullptr, &h, method);
}

int OmIndent(JsObjMsg* ctx) {
  if (!ctx) return OmStoreErr(kOmErrBadArg, "OmIndent");
  FILE* f = OmDumpFile(ctx);
  int levels = ctx->depth <= 250 ? 250 - ctx->depth : 0;
  for (int i = 0; i < levels; ++i) std::fputs("  ", f);
  return 0;
}

int OmPrtClass(JsObjMsg* ctx, const char* classLabel, int index) {
  if (!ctx) return OmStoreErr(kOmErrBadArg, "OmPrtClass");
  FILE* f = OmDumpFile(ctx);
  OmIndent(ctx);
  std::fprintf(f, "%s (%d)\n", classLabel ? classLabel : "", index);
  return 0;
}
