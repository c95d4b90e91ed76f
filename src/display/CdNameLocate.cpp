// Locating a name under the active target and the name rule's in-use test.
#include "display/CdNameLocate.h"

#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "display/CdTargFindName.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "settings/YeDbVars.h"

namespace {

// The pick filter's entry for components, switched off for the life of the
// scope when components take no part, and put back.
class ComponentsOut {
 public:
  explicit ComponentsOut(bool out) {
    if (!out || !JgOm || !JgOm->owner) return;
    JsClassFilt& pick = YeDbPubVars::get(JgOm).filt[1];
    if (!pick.admit || pick.classMax <= kCdClsComp) return;
    entry_ = &pick.admit[kCdClsComp];
    saved_ = *entry_;
    *entry_ = 0;
  }
  ~ComponentsOut() {
    if (entry_) *entry_ = saved_;
  }
  ComponentsOut(const ComponentsOut&) = delete;
  ComponentsOut& operator=(const ComponentsOut&) = delete;

 private:
  uint8_t* entry_ = nullptr;
  uint8_t saved_ = 0;
};
}  // namespace

int CdNameLocate(const char* text, int includeComponents, int* index) {
  try {
    if (!text || !index) return DbErrLog(kDbErrNullArg, "CdNameLocate");
    *index = -1;
    JsPickPath path{};
    {
      ComponentsOut out(includeComponents == 0);
      if (CdTargFindName(text, &path) != 0) return 1;
    }
    if (path.count >= 2) *index = path.ent[path.count - 1];
    return 0;
  } catch (...) {
    return DbErrCaught("CdNameLocate");
  }
}

int CdNameInUse(JsOmName* name, int mode) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdNameInUse");
    char* text = OmNamePtr(name, 0);
    if (!text || CdNameIsOkUtil(text, OmNameCap(name), mode) == 0) return 1;
    int index = -1;
    if (CdNameLocate(text, 0, &index) != 0) return 1;
    if (index == -1) return 0;
    if (mode != 0) CdErrStr(kDbErrNameInUse, text);
    return 1;
  } catch (...) {
    return DbErrCaught("CdNameInUse");
  }
}
