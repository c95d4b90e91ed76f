// The label conversion of objects whose label holds a pick path: the path
// made a persistent label when a document is kept, and the label made a
// current path again when it is regenerated.
#include "curve/CdGenericCvtLbl.h"

#include <cstdint>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/TargetBinScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "curve/CdPnt3Eval.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblWords.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "pick/CdPpath.h"

using namespace Halvern::Tarvo::Db;

namespace {

// A path's kind word (relative to the target down to the global bin).
bool IsPathKind(int w) { return w <= kCdPathTarget && w >= kCdPathGlobal; }

bool IsPoint(const JsObjHandle* h) { return h->obj && h->obj->classId == kCdPnt3Class; }

// The path the label holds (words, its terminator last) made persistent; 0
// with nothing to do, -1 when the host made the label.
int ToLabel(JsObjHandle* h, const std::vector<int>& path) {
  const int n = static_cast<int>(path.size()) - 1;
  if (n < 1 || path[0] == kLblLead) return 0;
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kCdAppFnPathToLbl)))
    if (ApBaseCast<int(int, const int*)>(fn)(n, path.data()) != 0) return -1;
  int* label = nullptr;
  int len = 0;
  if (int st = CdLblFromPath(n, path.data(), &label, &len)) return st;
  int st = 0;
  if (IsPoint(h)) st = CdPnt3CvtType(h);
  if (st == 0 && OmUpdHandle(h) != 0) st = 1;
  if (st == 0) {
    if (IsPoint(h) && CdTargIsPart() && !CdPnt3HiEnt(h))
      st = CdObjUnLink(h);
    else
      st = OmLblSet(h, label) != 0 ? 1 : 0;
  }
  JkMemFree(&label);
  return st;
}

// The persistent label (words, its terminator last) made the path it names
// in the target again; 0 with nothing to do.
int ToPath(JsObjHandle* h, const std::vector<int>& label) {
  if (label.size() < 2 || IsPathKind(label[0])) return 0;
  std::vector<int> path(kLblPathMax + 1, 0);
  int count = 0;
  if (int st = CdLblToPath(label.data(), &count, path.data())) return st;
  if (count < 1 || count > kLblPathMax) return DbErrLog(kDbErrBadArg, "CdGenericCvtLbl: path");
  path[static_cast<size_t>(count)] = 0;
  if (OmUpdHandle(h) != 0) return 1;
  return OmLblSet(h, path.data()) != 0 ? 1 : 0;
}

}  // namespace

int CdGenericCvtLbl(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdGenericCvtLbl");
  try {
    if (OmUpdHandle(h) != 0) return 1;
    const auto* args = reinterpret_cast<const int32_t*>(msg->arg1);
    const int mode = args ? *args : 0;
    int st = 0;
    {
      TargetBinScope keep;
      // The words with their terminator, copied: the conversions below
      // replace the label they are read from.
      const int* l = OmLblPtr(h);
      const std::vector<int> words(l, l + OmLblLen(l));
      st = mode == 0 ? ToLabel(h, words) : ToPath(h, words);
    }
    if (st < 0) return 0;  // the host made the label
    if (st != 0) return st;
    if (OmUpdHandle(h) != 0) return 1;
    return OmDocObjMsgInh(JgOm, JgOm->activeBin, h, msg);
  } catch (...) {
    return DbErrCaught("CdGenericCvtLbl");
  }
}
