#pragma once
// The fixture of the part traversal tests: a part and its state with the
// recording callback each walk is given, its visits and its stop rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "access/CdAccessState.h"
#include "base/ApBase.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdPartAt.h"
#include "part/CdPartExtra.h"
#include "settings/DbTravSwitches.h"

namespace part_trav_test {

using namespace part_state_test;

inline constexpr int kVarPmiClass = 502;  // a PMI manager or view double

// One visit of the recording callback: the object, the switches and the
// state filter it saw.
struct Visit {
  int idx;
  int ftrMsgOff;
  int replayList;
  int filter;
};
inline std::vector<Visit> gVisits;
inline int gStopAt = 0;    // the visit (1-based) that answers gStopWith, 0 none
inline int gStopWith = 0;  // that answer

inline int Record(JsObjHandle* h, JsObjMsg* msg) {
  gVisits.push_back({h->idx, JgFtrMsgOff, JgTraversingReplayList, msg->end});
  return static_cast<int>(gVisits.size()) == gStopAt ? gStopWith : 0;
}

inline std::vector<int> Visited() {
  std::vector<int> out;
  for (const Visit& v : gVisits) out.push_back(v.idx);
  return out;
}

class PartTravTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    gVisits.clear();
    gStopAt = gStopWith = 0;
    JgFtrMsgOff = 0;
    JgTraversingReplayList = 0;
    CdPartRmTmpPrf();
  }
  void TearDown() override {
    CdPartRmTmpPrf();
    PartStateTest::TearDown();
  }
  static JsObjMsg Msg(int32_t filter = -1) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&Record);
    m.end = filter;
    return m;
  }
  // A handle that is no part gets the answer without a log entry.
  void ExpectSilent(int (*walk)(JsObjHandle*, JsObjMsg*), int answer) {
    JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
    JsObjMsg m = Msg();
    JkErrTestClear();
    EXPECT_EQ(walk(&face, &m), answer);
    EXPECT_EQ(JkErrTestCount(), 0);
  }
  // A member of class cls put into the field's group of owner.
  int Member(int owner, int32_t JsCdPart::*field, int cls = kCdClsFeature) {
    const int m = Plain(cls);
    AddTo(owner, field, m);
    return m;
  }
};

using Walk = int (*)(JsObjHandle*, JsObjMsg*);

}  // namespace part_trav_test
