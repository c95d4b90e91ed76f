#pragma once
// A document with 2D sketches, 2D lines, 2D blocks and block references
// registered, the sketches' block hooks pointing at the blocks, and helpers
// that make blocks with lines and references placed in a host sketch.
#include <vector>

#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/CdUid.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "block/CdBlkRef.h"
#include "block/CdBlock2d.h"
#include "entity/CdTmat.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CdProfMsg.h"
#include "sketch/SketchFixture.h"

class BlockTest : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdProfClassSetup();
    CdLine2ClassSetup();
    CdTmatClassSetup();
    CdBlock2dClassSetup();
    CdBlkRefClassSetup();
    savedBlk_ = JgCdProfBlkCalls;
    savedFlex_ = JgCdProfCalls.block2dIsFlexible;
    savedEq_ = JgDbTargCalls.block2dTravEq;
    JgCdProfBlkCalls = {CdBlkRefGetCrvNum, CdBlkRefGetCrvs};
    JgCdProfCalls.block2dIsFlexible = CdBlock2dIsFlexible;
    JgDbTargCalls.block2dTravEq = CdBlock2dTravEq;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdProfBlkCalls = savedBlk_;
    JgCdProfCalls.block2dIsFlexible = savedFlex_;
    JgDbTargCalls.block2dTravEq = savedEq_;
    PointTest::TearDown();
  }
  JsCdBlock2d* B(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? static_cast<JsCdBlock2d*>(h.obj->record) : nullptr; }
  JsCdBlkRef* Ref(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? static_cast<JsCdBlkRef*>(h.obj->record) : nullptr; }
  JsCdProf* Sketch(int idx) { return static_cast<JsCdProf*>(Head(idx)->record); }
  int Mods(int idx) { return Head(idx)->modCount; }

  JsObjHandle Block(const char* name) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdBlock2dCreate(name, &h), 0);
    return h;
  }
  // A 2D line added to the geometry of sketch sk (headless group).
  int LineIn(int sk, double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    const JsWireAt at{2, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, &at, 0, &idx), 0);
    int g = Sketch(sk)->geomGrp;
    SketchGroupAdd(doc, doc->activeBin, sk, idx, false, &g);
    Sketch(sk)->geomGrp = g;
    return idx;
  }
  // A reference to block placed by m (null: none) in the block group of
  // sketch sk (none when sk < 1), listed by its block.
  JsObjHandle RefIn(int sk, JsObjHandle block, const JsMat3* m = nullptr) {
    JsObjHandle r{-1, nullptr, 0};
    EXPECT_EQ(CdBlkRefCreate("1", block.idx, m, &r), 0);
    EXPECT_EQ(CdBlock2dAddInstance(&block, r.idx), 0);
    if (sk >= 1) {
      int g = Sketch(sk)->blkGrp;
      SketchGroupAdd(doc, doc->activeBin, sk, r.idx, false, &g);
      Sketch(sk)->blkGrp = g;
      EXPECT_EQ(CdObjSetParIdx(&r, sk), 0);
    }
    return r;
  }
  // Gives the object a uid.
  void GiveUid(int idx, int seq) {
    JsUid u{7, 11, seq};
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(CdObjUidSet(&h, &u), 0);
  }
  // The references the block lists.
  std::vector<int> Instances(JsObjHandle b) {
    int n = 0;
    int* all = nullptr;
    EXPECT_EQ(CdBlock2dGetInstances(&b, &n, &all), 0);
    std::vector<int> out(all, all + n);
    JkMemFree(&all);
    return out;
  }
  // Message 27 (negative number reads) with the value at v.
  int Var(int idx, int number, void* v) { return Send(idx, kOmMethodVar, &number, v); }

 private:
  JsCdProfBlkCalls savedBlk_{};
  int (*savedFlex_)(int) = nullptr;
  JfDbTargTrav savedEq_ = nullptr;
};
