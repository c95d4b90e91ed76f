// Colour, layer and mode of one object, and the display operations on it.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdObjAttr.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "core/JkConfig.h"
#include "display/CdDispMode.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "pick/CdLayer.h"

namespace {
// Drives the attribute and display calls on objects of a made-up class whose handlers answer from,
// and write into, the object's own record. A test sets what the record reports, makes a call, then
// reads back what the handlers noted: colour, layer, mode, options, and the display state seen
// during a draw. ObjAttr installs all handlers in a private document, while ObjDraw starts the
// library and uses its global document, since the display mode is kept there. Handlers, callbacks
// and several globals outlive a single document, so the fixtures set and clear them around each
// test.
constexpr int kCls = 472;

// What an object reports and what it was told.
struct AttrRec {
  // The values build on each other: At35 tests for at least 1 and at least 2, so 2 also gives
  // colour and mode.
  uint8_t give;  // 1: answers with colour and mode, 2: with layer too, 0: nothing
  uint8_t colour;
  uint8_t mode;
  uint8_t layer;
  int32_t failWrite;  // status of a write
  uint8_t written;    // colour written last
  uint8_t writtenLayer;
  uint8_t triple[3];
  uint8_t setMode;   // method 91
  int32_t zeroOpt;   // method 101 word 1, -99 without
  int32_t clearOpt;  // method 96
  int32_t disps;     // display messages
  int32_t lastDepth;
  int32_t activeSeen;  // JgDisplayIsActive during the last display message
  int32_t lastOp;      // draw operation during the last display message
  int32_t lastPass;
  uint8_t hiliteSeen;
  uint8_t pad[3];
};

// The handle must already be resolved, since obj is followed without a check; R does that first.
AttrRec* Rec(JsObjHandle* h) { return static_cast<AttrRec*>(h->obj->record); }

int At35(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  AttrRec* r = Rec(h);
  // Reading and writing share this method, and dir tells them apart. A read with nothing to give
  // still returns 0, so the caller can tell only by the valid flags.
  if (at->dir == kJsObjGenAtRead) {
    if (r->give >= 1) {
      at->wire.color = r->colour;
      at->wire.last = r->mode;
      at->validWire = 1;
    }
    if (r->give >= 2) {
      at->layer = r->layer;
      at->validLayer = 1;
    }
    return 0;
  }
  // A refused write leaves before anything is noted, so the written fields keep their old values.
  if (r->failWrite) return r->failWrite;
  if (at->validWire) r->written = at->wire.color;
  if (at->validLayer) r->writtenLayer = at->layer;
  // The triple is copied whatever the valid flags say.
  std::memcpy(r->triple, at->surf, 3);
  return 0;
}
int Mode91(JsObjHandle* h, JsObjMsg* m) {
  Rec(h)->setMode = *reinterpret_cast<const uint8_t*>(m->arg1);
  return 0;
}
int Zero101(JsObjHandle* h, JsObjMsg* m) {
  // The -99 separates a message without options from one carrying 0, which a fresh record also
  // holds.
  Rec(h)->zeroOpt = m->arg1 ? *reinterpret_cast<const int*>(m->arg1) : -99;
  return 0;
}
int Clear96(JsObjHandle* h, JsObjMsg* m) {
  Rec(h)->clearOpt = *reinterpret_cast<const int*>(m->arg1);
  return 0;
}
int Disp6(JsObjHandle* h, JsObjMsg* m) {
  AttrRec* r = Rec(h);
  ++r->disps;
  r->lastDepth = m->depth;
  // These globals are sampled while the message runs, because the caller may put them back before
  // the test can look.
  r->activeSeen = JgDisplayIsActive;
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  r->lastOp = v->drawOp;
  r->lastPass = JgDispPassVars.pass;
  r->hiliteSeen = v->hilite;
  return 0;
}

int gHookIndex = 0;
int Hook(int index) {
  gHookIndex = index;
  return 0;
}

class ObjAttr : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kCls, 35, At35);
    OmMethodSet(kCls, 91, Mode91);
    OmMethodSet(kCls, 101, Zero101);
    OmMethodSet(kCls, 96, Clear96);
    // One handler takes all three display messages, so disps counts every pass, whichever message
    // it sends.
    for (int m : {6, 114, 117}) OmMethodSet(kCls, m, Disp6);
    CdObjLayerTableInit(nullptr);
    // A default other than 0 lets the colour tests tell a fallback from a missing answer.
    JgCdWireAt.color = 7;
    JgInClearVBO = 0;
    JgDispUpdOff = 0;
    gHookIndex = 0;
  }
  void TearDown() override {
    // Methods are set per class, not per document, so freeing the document would leave these
    // installed for later tests.
    for (int m : {35, 91, 101, 96, 6, 114, 117}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    OmDispUpdFn = nullptr;
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjHandle Add(uint8_t give, uint8_t colour = 0, uint8_t mode = 0, uint8_t layer = 0) {
    AttrRec r{};
    r.give = give;
    r.colour = colour;
    r.mode = mode;
    r.layer = layer;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kCls), 0));
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
    return h;
  }
  AttrRec* R(JsObjHandle h) {
    // The handle came by value, so only this copy is refreshed; a test that uses h.obj itself
    // refreshes its own.
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return Rec(&h);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(ObjAttr, ColourOfTheObjectTheDefaultOrTheLayer) {
  const struct {
    uint8_t give, colour, layer;
    int expect;
  } cases[] = {
      {1, 5, 0, 5},     // its own colour
      {1, 40, 0, 8},    // masked with 31
      {1, 0, 0, 7},     // 0: the default wire colour
      {0, 0, 0, 7},     // no answer: the default
      {1, 253, 0, 29},  // by layer without a layer: 253 & 31
      {2, 253, 3, 0},   // by layer: the layer's colour (0 in a cleared table)
  };
  // The default 7 replaces only an object's own 0. The layer's 0 in the last case is returned as
  // it stands.
  for (const auto& c : cases) {
    JsObjHandle h = Add(c.give, c.colour, 0, c.layer);
    EXPECT_EQ(CdObjGetColor(&h), c.expect) << int(c.give) << " " << int(c.colour);
  }
}

TEST_F(ObjAttr, SetColourWritesTheIndexAndItsTriple) {
  JsObjHandle h = Add(1, 3);
  uint8_t colour = 9;
  JsObjMsg args{};
  // The colour travels by address, so the variable must live until the call returns.
  args.arg2 = reinterpret_cast<uintptr_t>(&colour);
  ASSERT_EQ(CdObjSetColor(&h, &args), 0);
  EXPECT_EQ(R(h)->written, 9);
  EXPECT_EQ(R(h)->triple[0], JgColorEnv.color[9].r);
  EXPECT_EQ(R(h)->triple[2], JgColorEnv.color[9].b);
  EXPECT_EQ(JgInClearVBO, 1);
  // Erased, then drawn again, each through the opaque facet and the wire
  // passes.
  EXPECT_EQ(R(h)->disps, 4);
  EXPECT_EQ(R(h)->lastOp, 1);
}

TEST_F(ObjAttr, AFailedColourWriteStillDrawsTheObjectAgain) {
  JsObjHandle h = Add(1, 3);
  R(h)->failWrite = 4;
  uint8_t colour = 9;
  JsObjMsg args{};
  args.arg2 = reinterpret_cast<uintptr_t>(&colour);
  // The write's status 4 is not passed on; the caller sees 1. The last operation below is still a
  // draw, so the object does not stay erased.
  EXPECT_EQ(CdObjSetColor(&h, &args), 1);
  EXPECT_EQ(R(h)->disps, 4);
  EXPECT_EQ(R(h)->lastOp, 1);
}

TEST_F(ObjAttr, LayerAndWireAttribute) {
  JsObjHandle none = Add(1, 3);
  // Starting at 99 shows that the failed call also writes 0.
  uint8_t layer = 99;
  EXPECT_EQ(CdObjGetLyrId(&none, &layer), 1);
  EXPECT_EQ(layer, 0);
  JsObjHandle h = Add(2, 3, 0, 12);
  EXPECT_EQ(CdObjGetLyrId(&h, &layer), 0);
  EXPECT_EQ(layer, 12);
  ASSERT_EQ(CdObjSetLyrId(&h, 4), 0);
  EXPECT_EQ(R(h)->writtenLayer, 4);
  // Lowered again so that the 1 checked below can come only from the wire attribute call.
  JgInClearVBO = 0;
  const JsWireAt wire{17, 1, 2, 0};
  ASSERT_EQ(CdObjSetWireAt(&h, &wire), 0);
  EXPECT_EQ(R(h)->written, 17);
  EXPECT_EQ(JgInClearVBO, 1);
}

TEST_F(ObjAttr, ModeVisibilityAndBlanking) {
  // Not visible and blanked are separate answers: 100 is not visible yet not blanked, while 253 is
  // both.
  const struct {
    uint8_t give, mode;
    uint8_t expectMode;
    int visible, blanked;
  } cases[] = {
      {1, 5, 5, 1, 0},     {1, 99, 99, 1, 0}, {1, 100, 0, 0, 0},  // 'd' reads as 0
      {1, 253, 253, 0, 1}, {0, 0, 0, 0, 0},                       // no mode: 'd' stays, not visible
  };
  for (const auto& c : cases) {
    JsObjHandle h = Add(c.give, 1, c.mode);
    EXPECT_EQ(CdObjMode(&h), c.expectMode) << int(c.mode);
    EXPECT_EQ(CdObjModeIdx(h.idx), c.expectMode) << int(c.mode);
    EXPECT_EQ(CdObjIsVisible(&h), c.visible) << int(c.mode);
    EXPECT_EQ(CdObjIsPermaBlanked(&h), c.blanked) << int(c.mode);
  }
  // Index 0 is no error here: it reads as mode 0, and setting it below answers 0.
  EXPECT_EQ(CdObjModeIdx(0), 0);
  JsObjHandle h = Add(1, 1, 5);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // This flag hides the object although its mode 5 alone would make it visible.
  h.obj->flags |= 0x10;
  EXPECT_EQ(CdObjIsVisible(&h), 0);
  h.obj->flags &= static_cast<uint8_t>(~0x10);
  ASSERT_EQ(CdObjSetModeIdx(h.idx, 253), 0);
  // The new mode arrives through method 91 and is noted in setMode; the mode the record reports is
  // still 5.
  EXPECT_EQ(R(h)->setMode, 253);
  EXPECT_EQ(CdObjSetModeIdx(0, 5), 0);
}

// A null handle is a logged bad argument that reads as not visible.
TEST_F(ObjAttr, VisibilityOfANullHandleIsALoggedNo) {
  // The log is not cleared here, so the count is compared with its earlier value.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(CdObjIsVisible(nullptr), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdObjIsVisible"), std::string::npos);
}

TEST_F(ObjAttr, CopyAttributesAndLabels) {
  JsObjHandle from = Add(2, 6, 0, 8), to = Add(1, 1);
  ASSERT_EQ(CdObjCpAt(&from, &to), 0);
  EXPECT_EQ(R(to)->written, 6);
  EXPECT_EQ(R(to)->writtenLayer, 8);
  R(to)->failWrite = 3;
  EXPECT_EQ(CdObjCpAt(&from, &to), 1);
  // No label: nothing to copy.
  EXPECT_EQ(CdObjCpLbl(&from, &to), 0);
  EXPECT_EQ(OmLblExists(&to), 0);
  // No length is passed with the label; the closing 0 ends it.
  const int label[] = {-70, 4, 5, 0};
  ASSERT_EQ(OmLblSet(&from, label), 0);
  ASSERT_EQ(CdObjCpLbl_NoUr(&from, &to), 0);
  const int* copied = OmLblPtr(&to);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied[0], -70);
  EXPECT_EQ(copied[2], 5);
}

TEST_F(ObjAttr, DisplayAtALevel) {
  JsObjHandle h = Add(1);
  // Levels 0 and 300 are out of range and become 250, while 17 goes through as the message depth
  // unchanged.
  for (const auto& [level, depth] : std::vector<std::pair<int, int>>{{0, 250}, {300, 250}, {17, 17}, {250, 250}}) {
    JgDisplayIsActive = 0;
    ASSERT_EQ(CdObjDisp(&h, level), 0);
    EXPECT_EQ(R(h)->lastDepth, depth) << level;
    EXPECT_EQ(R(h)->activeSeen, 1);
    // The active flag is up only during the message: the handler saw 1, and it is 0 again
    // afterwards.
    EXPECT_EQ(JgDisplayIsActive, 0);
  }
  ASSERT_EQ(CdObjDispIdx(h.idx, 9), 0);
  EXPECT_EQ(R(h)->lastDepth, 9);
}

int gRedraws = 0;
int Redraw() { return ++gRedraws, 0; }

// The display mode lives in the block of the started library's global
// document.
class ObjDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    // Saved after the start, so TearDown can put back the document the library had current before
    // it exits.
    saved = JgOm;
    JgOm = JgOg;
    ASSERT_NE(JgOm, nullptr);
    for (int m : {6, 114, 117}) OmMethodSet(kCls, m, Disp6);
  }
  void TearDown() override {
    for (int m : {6, 114, 117}) OmMethodSet(kCls, m, static_cast<JfOmMethodFn>(nullptr));
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgOm = saved;
    JkDbExit();
  }
  JsObjDoc* saved = nullptr;
};

TEST_F(ObjDraw, DrawByTheDisplayMode) {
  ASSERT_NE(JgOm->activeBin, nullptr);
  AttrRec r{};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kCls), 0));
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &h), 0);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(107, &Redraw);
  const struct {
    int mode, redraw;
    int disps, redraws, pass;
  } cases[] = {
      // Each draw runs the passes of the mode's render style: wireframe
      // (opaque facets, wires), shaded (faces, then the facet group's
      // facets, wires, hidden wires and hidden silhouettes), analysis (the
      // analysis pass, then the facet group) and hidden-line twice (hidden
      // fill, the facet group, silhouettes).
      {1, 0, 2, 0, 0}, {2, 0, 5, 0, 1}, {2, 1, 0, 1, 0}, {4, 0, 5, 0, 1}, {3, 0, 12, 0, 2}, {3, 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(CdDispModeSet(c.mode, 0, 2), 0) << c.mode;
    ASSERT_EQ(OmUpdHandle(&h), 0);
    // Cleared after the mode switch, so the count covers this draw alone. Hidden-line gives 2 x (1
    // + 4 + 1) = 12: fill, the facet group's four passes and silhouettes, run twice.
    Rec(&h)->disps = 0;
    gRedraws = 0;
    ASSERT_EQ(CdObjDraw(&h, c.redraw), 0);
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(Rec(&h)->disps, c.disps) << c.mode << c.redraw;
    // With redraw set, function 107 runs once and the object itself gets no display message.
    EXPECT_EQ(gRedraws, c.redraws) << c.mode << c.redraw;
    // Without a display message lastPass still holds an earlier case's value, so it is not
    // compared.
    if (c.disps) {
      EXPECT_EQ(Rec(&h)->lastPass, c.pass) << c.mode;
    }
  }
  JsObjHandle del = h;
  // The fixture frees no document of its own, so the test removes its object from the global one.
  OmDocObjDel(JgOm, JgOm->activeBin, &del);
}

TEST_F(ObjAttr, ZeroAndClearTheDisplayData) {
  JsObjHandle h = Add(1);
  OmDispUpdFn = Hook;
  ASSERT_EQ(CdObjZeroDisp(&h), 0);
  EXPECT_EQ(gHookIndex, h.idx);
  EXPECT_EQ(R(h)->zeroOpt, -99);
  gHookIndex = 0;
  ASSERT_EQ(CdObjZeroDispOpt(&h, 3), 0);
  // Zeroing with an option skips the update hook, unlike the plain zeroing above and the clearing
  // below.
  EXPECT_EQ(gHookIndex, 0);
  EXPECT_EQ(R(h)->zeroOpt, 3);
  ASSERT_EQ(CdObjClearDisp(&h, 2), 0);
  EXPECT_EQ(gHookIndex, h.idx);
  EXPECT_EQ(R(h)->clearOpt, 2);
  EXPECT_EQ(CdObjZeroDispOkay(nullptr), 1);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Negative states are not refused as a group: -1 and -5 are okay, -2 and -478 are not.
  for (const auto& [state, okay] : std::vector<std::pair<int, int>>{{-1, 1}, {5, 1}, {-5, 1}, {-2, 0}, {-478, 0}}) {
    h.obj->cache0 = state;
    EXPECT_EQ(CdObjZeroDispOkay(&h), okay) << state;
  }
}

TEST_F(ObjAttr, DisplayAllOfAShellOrFeature) {
  const struct {
    int cls;
    int raised;
  } cases[] = {{42, 1}, {48, 1}, {43, 0}, {kCls, 0}};
  for (const auto& c : cases) {
    // Lowered for each case, or the 1 left by class 48 would carry over into class 43, which must
    // leave it at 0.
    JgCdDispAllSubObj = 0;
    int rec[4] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(c.cls), 0));
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
    CdObjSetDispAll(&h);
    EXPECT_EQ(JgCdDispAllSubObj, c.raised) << c.cls;
  }
}

}  // namespace
