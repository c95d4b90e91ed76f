#pragma once
// The path environment (level-1 bin, level, matrix, point tolerance, wire
// attribute) saved for a scope and put back on every way out. Internal to
// the library.
#include "access/CdPathAct.h"

namespace Halvern::Tarvo::Db {

class PathEnvScope {
 public:
  PathEnvScope() { ok_ = CdPathEnvGet(&saved_) == 0; }
  ~PathEnvScope() {
    if (ok_) CdPathEnvSet(&saved_);
  }
  PathEnvScope(const PathEnvScope&) = delete;
  PathEnvScope& operator=(const PathEnvScope&) = delete;
  bool Ok() const { return ok_; }

 private:
  JsPathEnv saved_{};  // the environment when the scope began
  bool ok_ = false;    // it could be read (else nothing is put back)
};

}  // namespace Halvern::Tarvo::Db
