#pragma once
// Mesh blocks of a part target for colour picks: strips of separate unit
// triangles placed along x, the target's walks handing the blocks over, and
// the device point of a model point in the display's default view (6 pixels
// a unit, the origin at pixel (400, 300)).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "MeshBlockFixture.h"
#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "block/CdPinColorPick.h"
#include "common/DbClasses.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "gl/GlRec.h"

// The integer arguments of the last logged entry of the call (none: empty).
inline std::vector<int> IntsOf(const char* call) {
  GlRecEntry e{};
  const int i = GlRecFindLast(call);
  if (i == kGlRecNone || GlRecGet(i, &e) != 0) return {};
  return std::vector<int>(e.ints, e.ints + e.nInts);
}

class ColorPickTest : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    saved_ = JgDbTargCalls;
    JgDbTargCalls.blockHavePin = CdBlockHavePin;
    JgDbTargCalls.trav[kDbTargPart][kDbTravGeom] = Walk;
    JgDbTargCalls.trav[kDbTargPart][kDbTravHistObj] = None;
    gBlocks.clear();
  }
  void TearDown() override {
    CdPinColorPickDataClear();
    JgTargObj = nullptr;
    if (slot_ >= 0) {
      doc->bins[kCdTargSlot] = nullptr;
      doc->activeSlot = slot_;
    }
    JgDbTargCalls = saved_;
    MeshBlockTest::TearDown();
  }
  // A block of n triangles (k, 0), (k + 1, 0), (k, 1) for k from x0, each
  // with its own corners, at depth z; one of the part target's blocks.
  int StripBlock(int n, double x0 = 0, double z = 0) {
    JK::PIN pin;
    JK::EdgesMap map;
    for (int k = 0; k < n; ++k) {
      const double x = x0 + k;
      pin.Nodes().push_back({x, 0, z});
      pin.Nodes().push_back({x + 1, 0, z});
      pin.Nodes().push_back({x, 1, z});
      pin.AddFace(3 * k, 3 * k + 1, 3 * k + 2, map, true);
    }
    const int b = Block();
    JsObjHandle h = H(b);
    CdBlockReplacePin(&h, pin);
    gBlocks.push_back(b);
    return b;
  }
  // Makes the part target whose walks find the blocks made so far.
  void Target() {
    targ_ = JsTargObj{};
    targ_.cls = kCdClsPart;
    for (JsMat3* m : {&targ_.mat, &targ_.inv}) {
      m->ident = 1;
      for (int k = 0; k < 3; ++k) m->m[k][k] = 1;
    }
    targ_.handle = {gBlocks.empty() ? 1 : gBlocks[0], nullptr, 0};
    std::snprintf(targ_.fileName, sizeof(targ_.fileName), "%s", Bin()->name);
    JgTargObj = &targ_;
    slot_ = doc->activeSlot;
    doc->bins[kCdTargSlot] = Bin();  // the target's bin is the test's own
  }
  // The window point (y counted down from the top) of a model point.
  static void Window(double x, double y, float out[2]) {
    const double p[3] = {x, y, 0};
    double d[3] = {};
    diObjToDev3(p, d);
    out[0] = static_cast<float>(d[0]);
    out[1] = static_cast<float>(YeDispPubVars::get(nullptr)->winH - d[1]);
  }
  static int Walk(JsObjHandle*, JsObjMsg* msg) {
    auto cb = reinterpret_cast<JfOmTravCb>(msg->arg2);
    for (int b : gBlocks) {
      JsObjHandle h{b, nullptr, 0};
      OmUpdHandle(&h);
      cb(&h, msg);
    }
    return 0;
  }
  static int None(JsObjHandle*, JsObjMsg*) { return 0; }

  static inline std::vector<int> gBlocks;
  JsDbTargCalls saved_{};
  JsTargObj targ_{};
  int slot_ = -1;  // the active slot before Target, -1 while none is made
};
