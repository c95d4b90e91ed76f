// The pick list's draw with the library started: the point-index mesh picks,
// the pin highlight set and the pin prehighlight of the target's mesh block
// drawn before the entries, each in its highlight colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/CdTarg.h"
#include "block/CdBlock.h"
#include "block/CdBlockPin.h"
#include "block/CdPinPickDraw.h"
#include "block/YePin.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdPickListDraw.h"
#include "display/CdPickListEdit.h"
#include "display/DisplayHooks.h"
#include "gl/GlRec.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickState.h"
#include "startup/DbInit.h"

namespace {

// The wire primitives drawn, in order: the call, its points, the colour.
struct Wire {
  std::string call;
  std::vector<double> pts;
  std::vector<uint8_t> rgb;
  bool operator==(const Wire&) const = default;
};
std::vector<Wire> Wires() {
  std::vector<Wire> out;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    GlRecGet(i, &e);
    const std::string c = e.call;
    if (c != "entry.point" && c != "entry.line" && c != "entry.polyline") continue;
    out.push_back(Wire{c,
                       std::vector<double>(e.points, e.points + e.nPoints * e.dim),
                       {e.state.rgb[0], e.state.rgb[1], e.state.rgb[2]}});
  }
  return out;
}

class PickListPins : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    ASSERT_EQ(OmBinSetTarget("pl-pins", kCdTargSlot, 1), 0);
    savedBin = JgOm->activeBin;
    savedSlot = JgOm->activeSlot;
    JgOm->activeBin = JgOm->bins[kCdTargSlot];
    JgOm->activeSlot = kCdTargSlot;
    DiTestReset();
    GlRecClear();
    pv = YeDispPubVars::get(nullptr);
    saved = {JgVBODisp, JgPreHiColor};
    savedHi = JgCdHiAt[1];
    savedPre = JgColorEnv.color[kPre];
    CdPickListClear();
    CdPinPickListClear();
  }
  void TearDown() override {
    CdPinPickListClear();
    CdPickListClear();
    JgVBODisp = saved[0];
    JgPreHiColor = static_cast<uint8_t>(saved[1]);
    JgCdHiAt[1] = savedHi;
    JgColorEnv.color[kPre] = savedPre;
    DiTestReset();
    GlRecClear();
    JgOm->activeBin = savedBin;
    JgOm->activeSlot = savedSlot;
    JsObjBin* bin = JgOm->bins[kCdTargSlot];
    OmBinClose(&bin);
    JkDbExit();
  }
  // A mesh block of two triangles (0, 1, 2) and (2, 1, 3) over the unit
  // square in the target's bin.
  int PinBlock() {
    int idx = -1;
    EXPECT_EQ(CdBlockCreate2(0, "mesh", &idx), 0);
    JK::PIN pin;
    pin.Nodes() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    JK::EdgesMap map;
    pin.AddFace(0, 1, 2, map, true);
    pin.AddFace(2, 1, 3, map, true);
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    CdBlockReplacePin(&h, pin);
    return idx;
  }
  static constexpr int kPre = 12;
  YeDispPubVars* pv = nullptr;
  JsObjBin* savedBin = nullptr;
  int savedSlot = 0;
  std::vector<int> saved;
  DiWireAttr savedHi{};
  DiColor savedPre{};
};

TEST_F(PickListPins, ThePinPicksTheHighlightSetAndThePrehighlightAreDrawnFirst) {
  // Started, the library's blocks draw the pin picks of the pick list.
  EXPECT_EQ(JgCdPickListCalls.pinPickListDraw, &CdPinPickListDraw);
  EXPECT_EQ(JgCdPickListCalls.pinHiListDisp, &CdPinPickHiListDisp);
  EXPECT_EQ(JgCdPickListCalls.pinPreHiliDisp, &CdPinPickPreHiliDisp);
  const int b = PinBlock();
  JgVBODisp = 0;
  pv->drawPhase = 2;
  pv->drawContext = 15;
  JgCdHiAt[1].rgb[0] = 1;
  JgCdHiAt[1].rgb[1] = 2;
  JgCdHiAt[1].rgb[2] = 3;
  JgPreHiColor = kPre;
  JgColorEnv.color[kPre] = DiColor{9, 8, 7};
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 0), 0);
  CdPinPickHiListAdd(kCdPinEntEdge, b, 1);
  gsPinPickPreHilite = JsPinEnt{kCdPinEntVtx, b, 2};
  // Drawn from another bin: the meshes are read in the target's, and the
  // active bin comes back.
  ASSERT_NE(JgOm->bins[0], nullptr);
  JgOm->activeBin = JgOm->bins[0];
  JgOm->activeSlot = 0;
  GlRecClear();
  ASSERT_EQ(CdPickListDraw(), 0);
  EXPECT_EQ(JgOm->activeBin, JgOm->bins[0]);
  EXPECT_EQ(JgOm->activeSlot, 0);
  const std::vector<uint8_t> hi = {1, 2, 3}, pre = {9, 8, 7};
  EXPECT_EQ(Wires(), (std::vector<Wire>{
                         {"entry.polyline", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}, hi},
                         {"entry.line", {1, 0, 0, 0, 1, 0}, pre},
                         {"entry.point", {0, 1, 0}, pre},
                     }));
  EXPECT_EQ(JgCdActHighLightLvl, 0);
  EXPECT_EQ(JgCdActHighLightFlag, 0);
  // Nothing of the pins to draw: nothing drawn.
  CdPinPickListClear();
  GlRecClear();
  ASSERT_EQ(CdPickListDraw(), 0);
  EXPECT_EQ(Wires(), std::vector<Wire>{});
}

}  // namespace
