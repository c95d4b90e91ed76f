// The part's message handlers on the shared part with states: the default
// state holding the box's brep, state 1 with its own brep, and the
// configuration group.
#include <gtest/gtest.h>

#include "NetSeen.h"
#include "PartStateFixture.h"
#include "om/OmMsg.h"
#include "part/CdPartMsg.h"

namespace {

using part_msg_test::gNetSeen;
using part_msg_test::NetSeen;
using part_msg_test::NetSeenCb;

// A network message to state 1 shows the callback the configuration number in end. While state 1
// is inactive the switch decides: with 1 its brep is not visited and count stays 0, with 0 it is
// visited once with end 1. Once state 1 is active the brep is visited despite the switch, with end
// -1.
TEST_F(PartStateTest, ANetMessageOnStateOneFollowsTheInactiveStateSwitch) {
  Full f = MakeFull();
  const int brep1 = Rec(f.state1)->idxBrep;
  ASSERT_GE(brep1, 1);
  struct Case {
    int switchOff;
    int active;
    int count;
    int32_t end;
  };
  const Case cases[] = {{1, -1, 0, -99}, {0, -1, 1, 1}, {1, f.state1, 1, -1}};
  for (const Case& c : cases) {
    Rec(f.part)->idxActiveState = c.active;
    JgCdPartInactiveStateOff = c.switchOff;
    // The start value -99 survives when the callback does not meet the brep, which tells no visit
    // from a visit with end -1.
    NetSeen seen{brep1, -99, 0};
    gNetSeen = &seen;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NetSeenCb);
    EXPECT_EQ(OmNetMsgIdx(f.state1, &m), 0);
    gNetSeen = nullptr;
    JgCdPartInactiveStateOff = 0;
    EXPECT_EQ(seen.count, c.count) << c.switchOff << " " << c.active;
    EXPECT_EQ(seen.end, c.end) << c.switchOff << " " << c.active;
  }
}

TEST_F(PartStateTest, ANoticeInvalidatesTheDefaultStatesBoxAndLevelSixRecomputes) {
  Full f = MakeFull();
  const double stored[6] = {0, 1, 0, 1, 0, 1};
  std::memcpy(Rec(f.state0)->box, stored, sizeof stored);
  const int partMods = Mods(f.part), stateMods = Mods(f.state0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLastMod);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, f.part, &m), 0);
  EXPECT_EQ(Rec(f.state0)->box[0], 1e20);
  EXPECT_EQ(Rec(f.state0)->box[1], -1e20);
  EXPECT_EQ(Mods(f.part), partMods + 1);
  EXPECT_EQ(Mods(f.state0), stateMods + 1);
  struct Case {
    int level;
    double want;  // x min answered
  };
  // The notice above inverted the box, so each round first stores it again. At level 28 its x min
  // 0 comes back; at level 6 the stored box is passed over and the empty collected box answers
  // 1e20.
  for (const Case c : {Case{28, 0.0}, Case{6, 1e20}}) {
    std::memcpy(Rec(f.state0)->box, stored, sizeof stored);
    Rec(f.part)->dataLevel = static_cast<uint8_t>(c.level);
    double out[6] = {};
    JsObjMsgInit(&m, kOmMethodLimits);
    m.arg2 = reinterpret_cast<uintptr_t>(out);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, f.part, &m), 0);
    EXPECT_EQ(out[0], c.want) << c.level;  // the box's shells answer nothing here: the collected box is empty
  }
}

}  // namespace
