#pragma once
// A net walk's callback that records how often it met one object and the
// configuration field of the message it met it with.
#include <cstdint>

#include "om/OmTypes.h"

namespace part_msg_test {

struct NetSeen {
  int target;   // the object looked for
  int32_t end;  // the configuration field it was met with
  int count;    // how often it was met
};
inline NetSeen* gNetSeen = nullptr;
inline int NetSeenCb(JsObjHandle* h, JsObjMsg* msg) {
  if (gNetSeen && h->idx == gNetSeen->target) {
    gNetSeen->end = msg->end;
    ++gNetSeen->count;
  }
  return 0;
}

}  // namespace part_msg_test
