#pragma once
// The part with states and configurations of PartStateFixture.h plus shells
// in the default state's brep: a shell holding a void shell, a blanked shell
// (display byte 255), a suppressed one (253) and one whose display byte is
// 254. Shells are test objects of class 42 whose record the shell doubles
// read (suppression, display byte, tree); bin slot 4 holds the fixture's bin.
#include <cstring>
#include <vector>

#include "PartStateFixture.h"
#include "core/JkMem.h"
#include "part/CdFaceSlots.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartShellSlots.h"

namespace part_shell_test {

// The record of a shell double. The first word is the face group the state
// fixture's face walk reads.
struct Shell {
  int32_t faceGrp;     // first face, -1 none
  int32_t inner;       // first shell inside it, -1 none
  int32_t next;        // next sibling in the tree, -1 none
  uint8_t suppressed;  // the suppression flag
  uint8_t disp;        // display byte: 255 blanked, 253 suppressed
  uint8_t layer;       // layer byte
  uint8_t pad;         // zero
};

// The shell double's record at idx; a shell of a shorter record (the state
// fixture's box shell) answers as a shown shell without a tree.
inline Shell ShellAt(int idx) {
  Shell s{-1, -1, -1, 0, 0, 0, 0};
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || h.obj->classId != kCdClsShell) return s;
  const size_t size = h.obj->size > 0 ? static_cast<size_t>(h.obj->size) : 0;
  std::memcpy(&s, h.obj->record, size < sizeof(Shell) ? size : sizeof(Shell));
  return s;
}
inline bool IsShell(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsShell;
}

// What the doubles saw and how they fail.
struct ShellSeen {
  std::vector<int> treeAsked;   // shells whose tree was asked
  int failTreeOf = -1;          // the tree query of this shell fails
  int failDispOf = -1;          // the display query of this shell fails
  std::vector<std::pair<int, int>> backupFlags;  // (object, flag) of each backup flag
};
inline ShellSeen gShellSeen;

inline int IsSuppressed(int shell) {
  if (!IsShell(shell)) return 0;
  const Shell s = ShellAt(shell);
  return s.suppressed != 0 && s.disp == 253 ? 1 : 0;
}
inline int GetDisp(int shell, uint8_t* layer, uint8_t* mode) {
  if (!IsShell(shell) || shell == gShellSeen.failDispOf) return 1;
  const Shell s = ShellAt(shell);
  *layer = s.layer;
  *mode = s.disp;
  return 0;
}
// Depth first: the shell's inner shell, then each listed shell's inner
// shell and next sibling.
inline void TreeOf(int first, std::vector<int>* out) {
  for (int s = first; s >= 1 && out->size() < 1000; s = ShellAt(s).next) {
    out->push_back(s);
    TreeOf(ShellAt(s).inner, out);
  }
}
inline int InqTree(int shell, int* count, int** shells) {
  gShellSeen.treeAsked.push_back(shell);
  *count = 0;
  *shells = nullptr;
  if (shell == gShellSeen.failTreeOf) return 1;
  std::vector<int> t;
  TreeOf(ShellAt(shell).inner, &t);
  if (t.empty()) return 0;
  void* mem = nullptr;
  if (JkMemAlloc(t.size() * sizeof(int), &mem) != 0) return 1;
  std::memcpy(mem, t.data(), t.size() * sizeof(int));
  *shells = static_cast<int*>(mem);
  *count = static_cast<int>(t.size());
  return 0;
}
inline int BackupFlag(int index, int flag) {
  gShellSeen.backupFlags.emplace_back(index, flag);
  return 0;
}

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
    using namespace part_shell_test;
    gShellSeen = ShellSeen{};
    JgCdPartShellCalls = JsCdPartShellCalls{};
    JgCdPartShellCalls.shellIsSuppressedIdx = IsSuppressed;
    JgCdPartShellCalls.shellInqTree = InqTree;
    JgCdPartShellCalls.backupFlag = BackupFlag;
    JgCdPartHistCalls = JsCdPartHistCalls{};
    savedFaceTt = JgCdFaceTtCalls;
    JgCdFaceTtCalls.shellGetDisp = GetDisp;
    doc->bins[4] = bin;
  }
  void TearDown() override {
    doc->bins[4] = nullptr;
    JgCdPartShellCalls = JsCdPartShellCalls{};
    JgCdPartHistCalls = JsCdPartHistCalls{};
    JgCdFaceTtCalls = savedFaceTt;
    PartStateTest::TearDown();
  }

  // A shell double appended to the brep's shell group; its index.
  int AddShell(int brep, part_shell_test::Shell s) {
    JsOmAddHead head = TestAddHead(&s, sizeof(s), OmClassWord(kCdClsShell, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    JsObjHandle b{brep, nullptr, 0}, m{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    return idx;
  }
  part_shell_test::Shell* ShellRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<part_shell_test::Shell*>(o->record) : nullptr;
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
    s.holder = AddShell(s.brep, {-1, -1, -1, 0, 0, 0, 0});
    s.voidShell = AddShell(s.brep, {-1, -1, -1, 0, 0, 0, 0});
    ShellRec(s.holder)->inner = s.voidShell;
    s.blanked = AddShell(s.brep, {-1, -1, -1, 0, 255, 0, 0});
    s.suppressed = AddShell(s.brep, {-1, -1, -1, 1, 253, 0, 0});
    s.dim254 = AddShell(s.brep, {-1, -1, -1, 0, 254, 0, 0});
    return s;
  }

  JsCdFaceTtCalls savedFaceTt{};
};
