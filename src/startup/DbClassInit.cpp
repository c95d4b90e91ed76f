// The master registration of the object classes.
#include "startup/DbClassInit.h"

#include <mutex>
#include <vector>

#include "common/DbMsg.h"
#include "feature/CdObjCommon.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"

namespace {
std::mutex gMutex;
std::vector<int> gRan;
// Registrars that tests put in rows without one, by row.
std::vector<DbClassSetupFn> gTestSetup;

int RunRegistrars() {
  const int n = OmClassInqMax();
  for (int cls = 0; cls < n; ++cls) OmMethodSet(cls, kOmMethodFiltFwd, CdObjFiltFwdMsg);
  for (int cls = 0; cls < n; ++cls) OmMethodSet(cls, kOmMethodCritPnt, CdObjCritPntDefault);
  OmMethodSet(kOmClassNull, kOmMethodPick, CdClass14PickAnswer);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(kOmClassNull, m, CdClass14DispAnswer);

  int count = 0;
  const DbClassReg* rows = DbClassTable(&count);
  std::vector<DbClassSetupFn> test;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gRan.clear();
    test = gTestSetup;
  }
  for (int i = 0; i < count; ++i) {
    DbClassSetupFn fn = rows[i].setup;
    if (!fn && i < static_cast<int>(test.size())) fn = test[i];
    if (!fn) continue;  // a row without a registrar keeps its place only
    fn();
    std::lock_guard<std::mutex> lock(gMutex);
    gRan.push_back(rows[i].cls);
  }
  return 0;
}

}  // namespace

int DbClassInit() {
  try {
    return RunRegistrars();
  } catch (...) {
    return DbErrCaught("DbClassInit");
  }
}

#ifdef TARVO_TEST_HOOKS
int DbClassTestRan(int* classes, int max) {
  std::lock_guard<std::mutex> lock(gMutex);
  const int n = static_cast<int>(gRan.size());
  for (int i = 0; classes && i < n && i < max; ++i) classes[i] = gRan[i];
  return n;
}

int DbClassTestSetup(int cls, DbClassSetupFn fn) {
  int count = 0;
  const DbClassReg* rows = DbClassTable(&count);
  for (int i = 0; i < count; ++i) {
    if (rows[i].cls != cls) continue;
    if (rows[i].setup) return DbErrLog(kDbErrBadArg, "DbClassTestSetup");
    try {
      std::lock_guard<std::mutex> lock(gMutex);
      if (static_cast<int>(gTestSetup.size()) < count) gTestSetup.resize(count, nullptr);
      gTestSetup[i] = fn;
      return 0;
    } catch (...) {
      return DbErrCaught("DbClassTestSetup");
    }
  }
  return DbErrLog(kDbErrBadArg, "DbClassTestSetup");
}
#endif  // TARVO_TEST_HOOKS
