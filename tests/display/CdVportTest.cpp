// Viewports and lights: the active viewport under a point, the redraw of
// the layout and adding a light.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdAddLite.h"
#include "display/CdDispTrav.h"
#include "display/CdVport.h"
#include "display/CdVportCalls.h"
#include "gl/GlRec.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"

namespace {

// Refresh appends here on each call and SetUp empties it, so a test compares the whole history at
// once: how many refreshes an activation caused, in what order and with which argument.
std::vector<int> gRefreshArgs;  // arguments of the host's refresh

// The viewports set up for drawing, in the order the redraw set them.
std::vector<int> Drawn() {
  // Reads the recorded drawing calls back in order and keeps the first integer of each
  // diSetVuPort, the viewport's index. Entries that cannot be fetched and other calls are skipped.
  std::vector<int> out;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    if (GlRecGet(i, &e) == 0 && std::string(e.call) == "diSetVuPort") out.push_back(e.ints[0]);
  }
  return out;
}
int Refresh(int arg) {
  gRefreshArgs.push_back(arg);
  return 0;
}
Halvern::Tarvo::Ap::Base* Host() { return Halvern::Tarvo::Ap::Base::instance(); }

class Vport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
    JkErrTestClear();
    GlRecClear();
    gRefreshArgs.clear();
    JgCdLitesChanged = 0;
    JgCdVportCalls = {};
    pv = YeDispPubVars::get(nullptr);
  }
  void TearDown() override {
    // The host object is one shared instance, so a function left in slot 230 would still be called
    // by later tests.
    Host()->setFunction(230, static_cast<ApBaseFunc>(nullptr));
    JgCdVportCalls = {};
    JgPrintActive = 0;
    JgTargObj = nullptr;
    // Cleared before the document is freed, so the global does not point at freed memory.
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // Three viewports side by side across an 900 x 600 window, the first
  // active; viewport 2 is watched.
  void ThreeAcross() {
    pv->winW = 900;
    pv->winH = 600;
    pv->nVports = 3;
    for (int i = 0; i < 3; ++i) {
      // Left, top, right and bottom edges in window pixels: i = 2 gives 600, 0, 900, 600, so x =
      // 700 falls in viewport 2 and x = 400 in viewport 1.
      const int32_t r[4] = {300 * i, 0, 300 * (i + 1), 600};
      std::memcpy(pv->vports[i].view.devRect, r, sizeof r);
      pv->vports[i].state = 1;
    }
    pv->activeVport = 0;
    pv->curVport = 0;
  }
  JsObjDoc* doc = nullptr;
  YeDispPubVars* pv = nullptr;
};

TEST_F(Vport, OneViewportNeverChanges) {
  Host()->setFunction(230, &Refresh);
  // With a single viewport the point is irrelevant: the answer is 0 for no change and the host is
  // not asked to refresh.
  pv->nVports = 1;
  EXPECT_EQ(CdVportActivate(700, 100), 0);
  EXPECT_EQ(pv->activeVport, 0);
  EXPECT_TRUE(gRefreshArgs.empty());
}

TEST_F(Vport, ThePointPicksTheActiveViewport) {
  ThreeAcross();
  Host()->setFunction(230, &Refresh);
  EXPECT_EQ(CdVportActivate(100, 100), 0);  // already active
  // The answer is 1 only when something changed. Moving to x = 400 updates the active index, the
  // current index and the current view together.
  EXPECT_EQ(CdVportActivate(400, 100), 1);
  EXPECT_EQ(pv->activeVport, 1);
  EXPECT_EQ(pv->curVport, 1);
  EXPECT_EQ(pv->curView, &pv->vports[1].view);
  // x = 2000 lies beyond the 900 wide window, so viewport 1 stays active. Of the three calls only
  // the middle one refreshed, which leaves a single 2 in the list.
  EXPECT_EQ(CdVportActivate(2000, 100), 0);  // in none
  EXPECT_EQ(pv->activeVport, 1);
  EXPECT_EQ(gRefreshArgs, (std::vector<int>{2}));
}

TEST_F(Vport, TheWatchedViewportIsHighlightedAndBack) {
  ThreeAcross();
  // A point in the watched viewport sets its state to 3 without making it active, so activeVport
  // stays 0. Leaving it puts the state back to 1 and counts as a change, hence two refreshes for
  // four calls.
  pv->sectionVport = 2;
  Host()->setFunction(230, &Refresh);
  EXPECT_EQ(CdVportActivate(700, 100), 1);
  EXPECT_EQ(pv->vports[2].state, 3);
  EXPECT_EQ(pv->activeVport, 0);
  EXPECT_EQ(CdVportActivate(710, 100), 0);  // already highlighted
  EXPECT_EQ(CdVportActivate(100, 100), 1);  // back in the active one
  EXPECT_EQ(pv->vports[2].state, 1);
  EXPECT_EQ(CdVportActivate(100, 100), 0);
  EXPECT_EQ(gRefreshArgs, (std::vector<int>{2, 2}));
  // Not in the lookup order: an ordinary viewport.
  for (int i = 0; i < 11; ++i) pv->drawOrder[i] = i == 2 ? 0 : pv->drawOrder[i];
  EXPECT_EQ(CdVportActivate(700, 100), 1);
  EXPECT_EQ(pv->activeVport, 2);
  EXPECT_EQ(pv->vports[2].state, 1);
}

TEST_F(Vport, RedrawFollowsTheRedrawOrder) {
  ThreeAcross();
  pv->drawOrder[0] = 2;
  pv->drawOrder[1] = 0;
  pv->drawOrder[2] = 1;
  pv->activeVport = 1;
  pv->vports[2].ownView = 1;
  // The counter runs on across redraws and is not reset by SetUp, so the checks compare with this
  // starting value: 3 more for the full redraw, then 1 for the active viewport and 1 for printing.
  const int attempted = JgRedrawAttempted;
  EXPECT_EQ(CdVportRedraw(1), 0);
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(JgRedrawAttempted, attempted + 3) << "each viewport's drawing is entered";
  EXPECT_EQ(GlRecCountOf("diDrawVuBorder"), 3);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
  EXPECT_EQ(pv->vports[2].ownView, 1);
  EXPECT_EQ(pv->curVport, 1);
  EXPECT_EQ(pv->vports[2].view.devRect[0], 600);
  EXPECT_EQ(pv->vports[2].view.devRect[2], 900);
  GlRecClear();
  // Argument 0 redraws just the active viewport, which is 1 here, whatever the redraw order says.
  EXPECT_EQ(CdVportRedraw(0), 0);
  EXPECT_EQ(Drawn(), (std::vector<int>{1}));
  EXPECT_EQ(JgRedrawAttempted, attempted + 4);
  GlRecClear();
  JgPrintActive = 1;
  EXPECT_EQ(CdVportRedraw(1), 0);
  EXPECT_EQ(JgRedrawAttempted, attempted + 5) << "printing draws the active viewport alone";
  EXPECT_EQ(GlRecCountOf("diDrawVuBorder"), 0);
  EXPECT_EQ(GlRecCountOf("diSetVuPort"), 0);
}

TEST_F(Vport, ALightNeedsATarget) {
  JsCdLite rec{};
  JgTargObj = nullptr;
  // Without a target both a valid record and a null one are refused with 1, and the lights are not
  // marked as changed.
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(CdAddLite(nullptr), 1);
  EXPECT_EQ(JgCdLitesChanged, 0);
}

}  // namespace
