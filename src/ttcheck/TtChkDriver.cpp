// The full table check: the fatal-error check in report mode, the list
// checks, the vertex, edge, loop, face and shape checks, with progress and
// escape; and its printers.
#include "ttcheck/TtChkDriver.h"

#include <iostream>

#include "core/JkEsc.h"
#include "core/JkScope.h"
#include "table/TopoErr.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"
#include "table/check/TtChkLog.h"
#include "ttcheck/FatalErrChk.h"
#include "ttcheck/TtChkFaces.h"
#include "ttcheck/TtChkLists.h"
#include "ttcheck/TtChkLoops.h"
#include "ttcheck/TtChkVtxEdg.h"

namespace {

void Progress(int percent) {
  if (JgChkWorkingCb) JgChkWorkingCb(percent);
}

// Removes the collector the check installed, on every way out.
class CollectorScope {
 public:
  CollectorScope() : installed_(!JgChkErrCb) {
    if (installed_) JgChkErrCb = JkTopTabCkLogErr;
  }
  ~CollectorScope() {
    if (installed_) JgChkErrCb = nullptr;
  }
  CollectorScope(const CollectorScope&) = delete;
  CollectorScope& operator=(const CollectorScope&) = delete;

 private:
  bool installed_;
};

int RunChk(JsApplTopTable* tt) {
  CollectorScope collector;
  if (!tt || JkTtCount(tt->tbl_shape) == 0) return 0;
  bool escaped = false;
  int st = 0;
  {
    JkEscScope esc(-999);
    struct Step {
      int percent;
      int percent2;  // a second progress report before the step, or -1
      int (*run)(JsApplTopTable*);
    };
    static const Step kSteps[] = {
        {1, -1, [](JsApplTopTable* t) { return JkTopTabFatalErrChk(t, 0, 1, 1); }},
        {10, -1, [](JsApplTopTable* t) { return JkTopTabChkIdxList(t, 0); }},
        {20, -1, [](JsApplTopTable* t) { return JkTopTabChkGeomList(t, 0); }},
        {30, -1, JkTopTabChkVtxs},
        {40, -1, JkTopTabChkEdgs},
        {50, 60, JkTopTabChkLps},
        {70, 80, JkTopTabChkFcs},
        {90, -1, JkTopTabChkShps},
    };
    for (const Step& step : kSteps) {
      Progress(step.percent);
      if (step.percent2 >= 0) Progress(step.percent2);
      if ((st = step.run(tt)) != 0) break;
      if ((escaped = JkEscPoll())) break;
    }
    if (st == 0 && !escaped) Progress(100);
  }
  if (escaped) Progress(-100);
  return st;
}

// Prints a check to out with JgCheckLevel level (-1: kept).
int PrintChk(JsApplTopTable* tt, std::ostream* out, int level) {
  PuErrInit();
  std::ostream* savedOut = nullptr;
  GetCheckFile(&savedOut);
  const int savedLevel = JgCheckLevel;
  SetCheckFile(out);
  if (level >= 0) JgCheckLevel = level;
  const int st = JkTopTabChk(tt);
  if (st == 0) PuErrPrint();
  PuErrInit();
  SetCheckFile(savedOut);
  JgCheckLevel = savedLevel;
  return st;
}

}  // namespace

int JkTopTabChk(JsApplTopTable* tt) {
  try {
    return RunChk(tt);
  } catch (...) {
    return TopoErrCaught("JkTopTabChk");
  }
}

int JkTopTabCkPrint(JsApplTopTable* tt) { return PrintChk(tt, &std::cout, -1); }

int JkTopTabCkDebug(JsApplTopTable* tt, std::ostream* out) { return PrintChk(tt, out, -1); }

int JkTopTabCkLevels(JsApplTopTable* tt, std::ostream* out, int level) { return PrintChk(tt, out, level); }
