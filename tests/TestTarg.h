#pragma once
// The target record the tests make current: a file name, the target object
// and its path {-2, object}, the identity placement.
#include <cstring>

#include "access/CdTarg.h"

inline JsTargObj TestTarg(const char* file, int object, uint16_t cls = 0) {
  JsTargObj t{};
  std::strncpy(t.fileName, file, sizeof t.fileName - 1);
  t.cls = cls;
  t.handle = {object, nullptr, 0};
  t.mat = JgIdentMat3;
  t.pathCount = 2;
  t.path[0] = -2;
  t.path[1] = object;
  return t;
}
