#pragma once
// The feature (class 48), hole (class 147), name-attribute (class 127) and
// embedded-object (class 153) and entity-display-attribute (class 179) handlers registered for the
// life of a scope (and the helpers of the feature tests), so that the cases after it in one process meet those
// classes as they were (unregistered: no handlers, no reader or writer).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/DbClasses.h"
#include "feature/CdEmbed.h"
#include "feature/CdEntDispAt.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/CdNat.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

class FtrClassScope {
 public:
  FtrClassScope() {
    CdFtrClassSetup();
    CdHoleClassSetup();
    CdNatClassSetup();
    CdEmbedClassSetup();
    CdEntDispAtClassSetup();
  }
  ~FtrClassScope() {
    for (int cls : {kCdClsFeature, kCdClsHole, kCdClsNameAt, kCdEmbedClass, kCdEntDispAtClass}) {
      for (int m = 0; m < 128; ++m) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(cls, 0, static_cast<JfOmMethod0Fn>(nullptr));
      OmIoSet(cls, nullptr);
      OmReviseSet(cls, nullptr, 0, 0);
    }
  }
  FtrClassScope(const FtrClassScope&) = delete;
  FtrClassScope& operator=(const FtrClassScope&) = delete;
};

// A feature of the active bin (type 3, no role); its index, -1 when it
// cannot be made.
inline int TestFtr(const char* name, const char* tpl, uint8_t kind = kCdFtrKindPlain, uint8_t explicitFtr = 0,
                   uint8_t asmFtr = 0) {
  const JsCdFtrDef d{name, tpl, 3, kind, asmFtr, explicitFtr, 0, kCdFtrRoleNone};
  int idx = -1;
  return CdFtrCreate(&d, &idx) == 0 ? idx : -1;
}

// The objects a walk (a history, sub-feature or auxiliary-feature walk of
// an owner) reached, in order; the walk's status in *st.
inline std::vector<int> Walked(int (*walk)(JsObjHandle*, JsObjMsg*), int owner, int* st) {
  std::vector<int> seen;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&seen);
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  JsObjHandle h{owner, nullptr, 0};
  *st = walk(&h, &m);
  return seen;
}
