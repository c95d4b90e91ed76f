// The root-class marks of the class registry.
#include "om/OmRootClass.h"

#include <mutex>
#include <set>

#include "om/OmClass.h"
#include "om/OmStore.h"

namespace {
// Keeps the marked class ids in one set behind a mutex; marking checks the id against the registry
// range, while asking does not.
std::mutex gRootMutex;
std::set<int>& Roots() {
  static std::set<int> roots;
  return roots;
}
}  // namespace

int OmClassRootSet(int cls, int flag) {
  if (cls < 0 || cls >= OmClassInqMax()) return OmStoreErr(kOmErrBadArg, "OmClassRootSet");
  try {
    std::lock_guard<std::mutex> lock(gRootMutex);
    if (flag)
      Roots().insert(cls);
    else
      Roots().erase(cls);
    return 0;
  } catch (...) {
    return OmCatch("OmClassRootSet");
  }
}

int IsRootClass(int cls) {
  std::lock_guard<std::mutex> lock(gRootMutex);
  // OmClassRootSet inserts no id outside the registry, so one simply counts 0 here.
  return Roots().count(cls) != 0 ? 1 : 0;
}
