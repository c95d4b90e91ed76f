#pragma once
// Internal: the dump context every dump line writes through, with the
// default context that stands for a null one.
#include <cstdio>

#include "om/OmTypes.h"

struct CdPrtCtx {
  explicit CdPrtCtx(JsObjMsg* ctx);
  FILE* fp() const;
  void indent() const;
  void print(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
  // indent, then the formatted text.
  void line(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

  JsObjMsg local{};
  JsObjMsg* msg = nullptr;
};

// Message n of the database message file ("" when missing).
const char* CdPrtMsg(int n);
// Logs a missing argument of op; 1.
int CdPrtNull(const char* op);
