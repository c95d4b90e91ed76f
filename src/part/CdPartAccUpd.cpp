// The data-level update of every part of a component tree, through the
// pick-path walk of message 86.
#include <memory>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"
#include "part/CdPartAcc.h"
#include "part/CdPartMsg.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartUpd.h"

using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Runs the part update on the part just entered; the walk goes on.
int UpdateEntered(JsCdPartPickTrav*, JsObjHandle* visited) {
  if (OmBinObjClass(ActiveBin(), visited) != kCdClsPart) return 0;
  CdPartUpdate(visited);  // a part that stops short keeps its level; the walk goes on
  return 0;
}

}  // namespace

int CdPartUpdateAll(int object) {
  try {
    auto walk = std::make_unique<JsCdPartPickTrav>();
    walk->visitNotRoot = 1;  // the parts of components are entered too
    walk->descend = 1;
    walk->pre = UpdateEntered;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVisit);
    m.arg1 = reinterpret_cast<uintptr_t>(walk.get());
    return OmDocObjMsgIdx(JgOm, ActiveBin(), object, &m);
  } catch (...) {
    return DbErrCaught("CdPartUpdateAll");
  }
}
