// Unique shell ids of a brep.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "access/CdTargName.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "om/OmLbl.h"
#include "table/TopoInit.h"

namespace {

using BrepIds = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

TEST_F(BrepIds, DuplicateAndMissingIdsAreRenumbered) {
  struct Case {
    std::vector<int32_t> ids;
    int next;
    std::vector<int32_t> after;
    int nextAfter;
    std::vector<int> refreshed;  // positions of the shells that kept their id
  };
  const std::vector<Case> cases = {
      {{2, 2, 0}, 1, {2, 1, 3}, 4, {0}},
      {{0, 0, 0}, 5, {5, 6, 7}, 8, {}},
      {{3, 1, 2}, 4, {3, 1, 2}, 4, {0, 1, 2}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const int e = Brep();
    Rec(e)->nextShellId = c.next;
    // Each shell names a feature that is gone: the shells whose shape
    // feature is refreshed lose it.
    const int gone = 99999;  // no object
    std::vector<int> shells;
    for (int32_t id : c.ids) {
      shells.push_back(ShellOf(e, id));
      Sh(shells.back())->ftr = gone;
    }
    const int mods = Mods(e);
    JsObjHandle h = H(e);
    ASSERT_EQ(CdBrepShellIdsRenum(&h), 0) << k;
    for (size_t s = 0; s < shells.size(); ++s) EXPECT_EQ(Sh(shells[s])->id, c.after[s]) << k << " " << s;
    EXPECT_EQ(Rec(e)->nextShellId, c.nextAfter) << k;
    EXPECT_EQ(Mods(e), c.nextAfter == c.next ? mods : mods + 1) << k;
    for (size_t s = 0; s < shells.size(); ++s) {
      bool refreshed = false;
      for (int p : c.refreshed) refreshed = refreshed || static_cast<size_t>(p) == s;
      EXPECT_EQ(Sh(shells[s])->ftr, refreshed ? -1 : gone) << k << " " << s;
    }
  }
}

TEST_F(BrepIds, AMemberThatIsNoShellLeavesTheNextIdAsItWas) {
  const int e = Brep();
  ShellOf(e, 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(e)->shellGrp, Obj(54)), 0);
  JsObjHandle h = H(e);
  JkErrTestClear();
  EXPECT_EQ(CdBrepShellIdsRenum(&h), 1);
  EXPECT_EQ(Rec(e)->nextShellId, 1);
}

}  // namespace

namespace {

TEST_F(BrepIds, AnAllocationFailureLeavesTheNextIdAsItWas) {
  bool done = false;
  for (long n = 1; n < 40 && !done; ++n) {
    const int e = Brep();
    Rec(e)->nextShellId = 4;
    const int s1 = ShellOf(e), s2 = ShellOf(e);
    JsObjHandle h = H(e);
    JkMemTestFailAt(n);
    const int st = CdBrepShellIdsRenum(&h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Sh(s1)->id, 4);
      EXPECT_EQ(Sh(s2)->id, 5);
      EXPECT_EQ(Rec(e)->nextShellId, 6);
      done = true;
    } else {
      EXPECT_EQ(Rec(e)->nextShellId, 4) << n;
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace

namespace {

// The label switches of one case, put back afterwards.
struct LblState {
  uint8_t method;
  int ftr;
  int ptnIndex;
  int ptnCode;
};

// A face's own label: {-43, 5 + the flag of word 1}.
int FaceLblMake(JsObjHandle* h, JsObjMsg* msg) {
  const int32_t lbl[3] = {-43, *reinterpret_cast<const int32_t*>(msg->arg1) + 5, 0};
  return OmLblSet(h, lbl);
}

class BrepLabels : public BrepWorldTest {
 protected:
  void SetUp() override {
    BrepWorldTest::SetUp();
    saved_ = LblState{JgLblMethod, JgFtrIndex, JgCdPtnIndex, JgCdPtnCode};
    savedVersion_ = JgFtrVersion;
    JgFtrVersion = 1800;
  }
  void TearDown() override {
    Set(saved_);
    JgFtrVersion = savedVersion_;
    BrepWorldTest::TearDown();
  }
  void Set(const LblState& s) {
    JgLblMethod = s.method;
    JgFtrIndex = s.ftr;
    JgCdPtnIndex = s.ptnIndex;
    JgCdPtnCode = s.ptnCode;
  }
  // A shell whose label point (its box centre) lies at y along the axis
  // that orders them.
  int ShellAt(int y) {
    const int s = ShellTest::Shell();
    JsCdShell* r = Sh(s);
    for (double& c : r->box) c = 0;
    r->box[2] = r->box[3] = y;
    r->calcFlags = kCdShellCalcBox;
    return s;
  }
  // The label words of a face's label, as a list.
  std::vector<int> FaceLbl(int face) { return Lbl(face); }
  std::vector<int> Lbl(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    const int* w = OmLblPtr(&h);
    std::vector<int> out;
    for (; w && *w != 0; ++w) out.push_back(*w);
    return out;
  }
  LblState saved_{};
  int savedVersion_ = 0;
};

TEST_F(BrepLabels, ShellsAreLabelledInPointOrder) {
  const int ftr = Obj(48);
  const int e = Brep();
  // Shells listed out of point order: s2 lies lowest.
  const int s1 = ShellAt(5), s2 = ShellAt(1), s3 = ShellAt(3);
  JsOmList list{};
  for (int s : {s1, s2, s3}) ASSERT_EQ(OmAddToList(&list, s), 0);
  JsObjHandle h{e, nullptr, 0};
  struct Case {
    uint8_t method;
    int gen, counter;
    std::vector<int> s2Lbl, s3Lbl, s1Lbl;
  };
  // The same feature twice counts the batch up; label method 1 writes the
  // feature's unique id.
  const std::vector<Case> cases = {
      {0, ftr, 1, {-42, ftr, 1, -1}, {-42, ftr, 2, -1}, {-42, ftr, 3, -1}},
      {0, ftr, 2, {-42, ftr, 1, 2}, {-42, ftr, 2, 2}, {-42, ftr, 3, 2}},
      {1, ftr, 3, {-42, -16, 101, 102, ftr, 1, 3}, {-42, -16, 101, 102, ftr, 2, 3}, {-42, -16, 101, 102, ftr, 3, 3}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    Set(LblState{c.method, ftr, -1, 0});
    const int mods = Mods(e);
    ASSERT_EQ(CdBrepLblMk(&h, &list), 0) << k;
    EXPECT_EQ(Rec(e)->lblGen, c.gen) << k;
    EXPECT_EQ(Rec(e)->lblCounter, c.counter) << k;
    EXPECT_EQ(Mods(e), mods + 1) << k;
    EXPECT_EQ(Lbl(s2), c.s2Lbl) << k;
    EXPECT_EQ(Lbl(s3), c.s3Lbl) << k;
    EXPECT_EQ(Lbl(s1), c.s1Lbl) << k;
    for (int s : {s1, s2, s3}) EXPECT_EQ(Sh(s)->ftr, ftr) << k;
  }
  JkMemFree(reinterpret_cast<void**>(&list.array));
}

TEST_F(BrepLabels, InPatternsThePositionIsThePatternCode) {
  const int ptn = Obj(48);
  const int e = Brep();
  const int s1 = ShellAt(2), s2 = ShellAt(4);
  JsOmList list{};
  for (int s : {s1, s2}) ASSERT_EQ(OmAddToList(&list, s), 0);
  JsObjHandle h{e, nullptr, 0};
  Rec(e)->lblGen = ptn;
  Rec(e)->lblCounter = 5;
  struct Case {
    int code;
    int counter;  // the brep's counter afterwards
    std::vector<int> s1Lbl, s2Lbl;
  };
  const std::vector<Case> cases = {
      {7, 1, {-42, ptn, 7, 1}, {-42, ptn, 7, 2}},  // a new code: the counter restarts
      {7, 1, {-42, ptn, 7, 1}, {-42, ptn, 7, 2}},  // the same code: from the brep's counter
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    Set(LblState{0, 3, ptn, cases[k].code});
    ASSERT_EQ(CdBrepLblMk(&h, &list), 0) << k;
    EXPECT_EQ(Rec(e)->lblGen, ptn) << k;
    EXPECT_EQ(Rec(e)->lblCounter, cases[k].counter) << k;
    EXPECT_EQ(Lbl(s1), cases[k].s1Lbl) << k;
    EXPECT_EQ(Lbl(s2), cases[k].s2Lbl) << k;
  }
  JkMemFree(reinterpret_cast<void**>(&list.array));
}

TEST_F(BrepLabels, LabelMethodTwoLeavesTheLabelsToTheShells) {
  const int e = Brep();
  const int s1 = ShellAt(2);
  // Its face makes its own label (message 47) and records the flag.
  const int f = Face();
  ASSERT_EQ(CdShellAddFace(s1, f), 0);
  OmMethodSet(43, kOmMethodLblMake, FaceLblMake);
  JsOmList list{};
  ASSERT_EQ(OmAddToList(&list, s1), 0);
  JsObjHandle h{e, nullptr, 0};
  Set(LblState{2, 4, -1, 0});
  ASSERT_EQ(CdBrepLblMk(&h, &list), 0);
  EXPECT_TRUE(Lbl(s1).empty());
  EXPECT_EQ(Rec(e)->lblGen, -1);
  EXPECT_EQ(FaceLbl(f), (std::vector<int>{-43, 5}));
  // A shell whose shape feature is gone keeps no feature.
  Sh(s1)->ftr = 99999;  // no object
  Set(LblState{0, 4, -1, 0});
  ASSERT_EQ(CdBrepLblMk(&h, &list), 0);
  EXPECT_EQ(Sh(s1)->ftr, -1);
  EXPECT_EQ(Lbl(s1), (std::vector<int>{-42, 4, 1, -1}));
  // An empty list does nothing; a non-brep is a class error.
  JsOmList none{};
  const int mods = Mods(e);
  EXPECT_EQ(CdBrepLblMk(&h, &none), 0);
  EXPECT_EQ(Mods(e), mods);
  JsObjHandle shell{s1, nullptr, 0};
  EXPECT_EQ(CdBrepLblMk(&shell, &list), 1);
  JkMemFree(reinterpret_cast<void**>(&list.array));
}

}  // namespace
