// Unique ids of newly added objects.
#include "feature/FtUid.h"

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

JsUid JgFtUidPromoted{};
int JgFtUidPending = 0;
JsUid JgFtUidGen{};
int JgFtUidGenActive = 0;

int FtPromoteUid(int index) {
  JsUid* source = nullptr;
  // The message gets this copy, so whatever it does to the serial leaves JgFtUidPromoted alone;
  // the generator is passed by its own address, so it can be advanced in place.
  JsUid promoted = JgFtUidPromoted;
  if (JgFtUidPending) {
    JgFtUidPending = 0;
    source = &promoted;
  } else if (JgFtUidGenActive) {
    source = &JgFtUidGen;
  } else {
    return 0;
  }
  JsObjHandle h{index, nullptr, 0};
  return ObjMsgSendOp(&h, kOmMethodUid, source, nullptr, "FtPromoteUid");
}
