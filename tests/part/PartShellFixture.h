#pragma once
// The part with states and configurations of PartStateFixture.h plus shells
// in the default state's brep: a shell holding a void shell, a blanked shell
// (display byte 255), a suppressed one (253) and one whose display byte is
// 254, all shell objects; bin slot 4 holds the fixture's bin.
#include <cstring>
#include <vector>

#include "PartStateFixture.h"
#include "core/JkMem.h"
#include "part/CdPartHistSlots.h"
#include "part/CdShellOps.h"

namespace part_shell_test {

// Walks every allocation of a list operation: run(&count, &array) with the
// k-th allocation failing. A failure must leave the outputs cleared and
// nothing allocated; the first success must give want elements.
template <class T, class Run>
void ListAllocWalk(Run run, int want) {
  bool done = false;
  for (long k = 1; k < 40 && !done; ++k) {
    const long live = JkMemTestLiveBlocks();
    int n = -1;
    T* arr = nullptr;
    JkMemTestFailAt(k);
    const int st = run(&n, &arr);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, want) << k;
      JkMemFree(reinterpret_cast<void**>(&arr));
      done = true;
    } else {
      EXPECT_EQ(n, 0) << k;
      EXPECT_EQ(arr, nullptr) << k;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace part_shell_test

class PartShellTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    JgCdPartHistCalls = JsCdPartHistCalls{};
    doc->bins[4] = bin;
  }
  void TearDown() override {
    doc->bins[4] = nullptr;
    JgCdPartHistCalls = JsCdPartHistCalls{};
    PartStateTest::TearDown();
  }

  // A shell with the suppression flag and display byte, appended to the
  // brep's shell group; its index.
  int AddShell(int brep, uint8_t suppressed, uint8_t disp) {
    int idx = -1;
    EXPECT_EQ(CdShellCreate(brep, &idx), 0);
    ShellRec(idx)->suppressFlag = suppressed;
    ShellRec(idx)->mode = disp;
    JsObjHandle b{brep, nullptr, 0}, m{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    return idx;
  }
  JsCdShell* ShellRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdShell*>(o->record) : nullptr;
  }

  // The shared part: MakeFull's part, and in its default state's brep after
  // the box's shell: a holder with a void shell inside it, the void shell,
  // a blanked shell, a suppressed one and one with display byte 254.
  struct Shells {
    Full full;            // the part, its states and configurations
    int brep = -1;        // the default state's brep
    int box = -1;         // the box's shell (shown, no tree)
    int holder = -1;      // the shell holding the void shell
    int voidShell = -1;   // the void shell inside it
    int blanked = -1;     // display byte 255
    int suppressed = -1;  // suppressed, display byte 253
    int dim254 = -1;      // display byte 254
  };
  Shells MakeShells() {
    Shells s;
    s.full = MakeFull();
    s.brep = Rec(s.full.state0)->idxBrep;
    s.box = s.full.box.shell;
    s.holder = AddShell(s.brep, 0, 0);
    s.voidShell = AddShell(s.brep, 0, 0);
    EXPECT_EQ(CdShellAddInner(s.holder, s.voidShell), 0);
    s.blanked = AddShell(s.brep, 0, 255);
    s.suppressed = AddShell(s.brep, 1, 253);
    s.dim254 = AddShell(s.brep, 0, 254);
    return s;
  }
};
