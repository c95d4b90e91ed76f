// The shaded echo's skip list: the skipped objects, the bodies that own
// them and the document they were set for, kept for the caller's thread.
#include "display/CdShdEchoSkip.h"

#include <set>
#include <string>

#include "access/CdObjLink.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {

using Halvern::Tarvo::Db::BrepVboKey;
using Halvern::Tarvo::Db::kBrepVboKeyBytes;

constexpr int kHostSkipCleared = 56;  // the host's function told that the list was cleared

struct SkipState {
  std::set<int> skip;    // the skipped objects
  std::set<int> bodies;  // the brep objects owning skipped faces, shells or edges
  std::string name;      // the document the list was set for
};
SkipState& St() {
  static SkipState s;
  return s;
}

// The name of the document the buffers are kept under: its slot-0 bin's.
std::string DocName() {
  JsObjBin* bin = JgOm ? JgOm->bins[0] : nullptr;
  const char* n = bin ? OmNameGet(bin) : nullptr;
  return n ? n : "";
}

int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

void DropBody(int body) {
  char key[kBrepVboKeyBytes];
  BrepVboKey(body, key);
  diVBOBrep_Delete(key);
}

}  // namespace

int CdShdEchoSkipDisp(int index) {
  try {
    const SkipState& s = St();
    if (!s.skip.empty() && JgCdErefDisp == 0 && CdDispRndrIsAct() && s.skip.count(index)) return 1;
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv || !pv->echoSkip || !pv->edgeSwitch || pv->faceSwitch != 0) return 0;
    const int cls = ClassOf(index);
    return cls == kCdClsFace || cls == kCdClsDispFace ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdShdEchoSkipDisp");
    return 0;
  }
}

int CdShdEchoSkipIsName(const char* name) { return JkStrSame(name ? name : "", St().name.c_str()) ? 1 : 0; }

int CdShdEchoSkipCount() { return static_cast<int>(St().skip.size()); }

int CdShdEchoSkipReplace(const int* indices, int count) {
  if (count < 0 || (count > 0 && !indices)) return DbErrLog(kDbErrBadArg, "CdShdEchoSkipReplace");
  try {
    SkipState& s = St();
    const std::set<int> next(indices, indices + count);
    if (next == s.skip) return 0;
    JgOmActiveVBOFile = -1;
    std::set<int> bodies;
    for (const int index : next) {
      const int cls = ClassOf(index);
      if (cls != kCdClsShell && cls != kCdClsFace && cls != kCdClsEdge) continue;
      JsObjHandle h{index, nullptr, 0};
      int body = -1;
      if (const int st = CdObjGetBrepIdx(&h, &body); st != 0) return st;
      if (body >= 1) bodies.insert(body);
    }
    for (const int body : bodies) DropBody(body);
    for (const int body : s.bodies)
      if (!bodies.count(body)) DropBody(body);
    s.skip = next;
    s.bodies = std::move(bodies);
    s.name = DocName();
    JgOmActiveVBOFile = -1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdEchoSkipReplace");
  }
}

int CdShdEchoSkipClear() {
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->echoSkip = 0;
  const int st = CdShdEchoSkipReplace(nullptr, 0);
  St().name.clear();
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostSkipCleared))) ApBaseCast<void()>(f)();
  return st;
}

int CdShdEchoSkipErr() {
  SkipState& s = St();
  if (JgEchoEscaped != 0 || s.skip.empty()) return 0;
  s.skip.clear();
  s.bodies.clear();
  s.name.clear();
  diVBOClearFile(DocName().c_str());
  return 0;
}
