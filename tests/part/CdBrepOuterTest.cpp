// The outer shells of a brep and the counts built on them.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "common/DbMsg.h"

namespace {

using BrepOuter = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

// The result is compared with expected vectors, so the order of the list counts too. A list that
// was never filled (null array, count 0) gives an empty vector.
std::vector<int> Listed(const JsOmList& l) { return std::vector<int>(l.array, l.array + l.count); }

// Of the five shells, s_[3] is neither listed nor counted because s_[2] encloses it. The
// suppressed s_[1] is listed but not counted, which is why four list entries go with a count of 3.
TEST_F(BrepOuter, UntaggedShellsCountAndMarkThreeShellsAreListed) {
  Build();
  Suppress(s_[1]);  // mark 3; s4 is enclosed by s3
  JsObjHandle h = H(b);
  struct Case {
    bool wantCount, wantList;
    int outer, count;
    std::vector<int> list;
  };
  const std::vector<Case> cases = {
      {true, true, s_[0], 3, {s_[0], s_[1], s_[2], s_[4]}},
      {true, false, s_[0], 3, {}},
      {false, true, s_[0], 0, {s_[0], s_[1], s_[2], s_[4]}},
      {false, false, s_[0], 0, {}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    JsOmList list{};
    int outer = 0;
    // The count starts at a value no case expects, so a call that leaves it unwritten fails the
    // comparison.
    int count = -5;
    ASSERT_EQ(CdBrepOuterShell(&h, &outer, c.wantCount ? &count : nullptr, c.wantList ? &list : nullptr), 0) << k;
    EXPECT_EQ(outer, c.outer) << k;
    if (c.wantCount) {
      EXPECT_EQ(count, c.count) << k;
    }
    EXPECT_EQ(Listed(list), c.list) << k;
    // The caller owns the array that the call fills, so it is released once per case.
    JkMemFree(reinterpret_cast<void**>(&list.array));
    // The marks are cleared afterwards.
    for (int s : s_) EXPECT_EQ(Head(s)->procIdx, 0) << k;
  }
}

TEST_F(BrepOuter, WithNothingUntaggedThereIsNoOuterShell) {
  Build();
  // s1 and s2 enclosed by s5, s5 by s3, whose outer link names s1.
  Enclose(s_[4], s_[0]);
  Enclose(s_[4], s_[1]);
  Enclose(s_[2], s_[4]);
  // The link is written straight into the record to close the ring. Each shell is now named by
  // another one, s_[3] already being enclosed by s_[2], so no start is left. That is a normal
  // answer: status 0 with index -1 and count 0.
  Sh(s_[2])->outer = s_[0];
  JsObjHandle h = H(b);
  int outer = 0;
  int count = -1;
  ASSERT_EQ(CdBrepOuterShell(&h, &outer, &count, nullptr), 0);
  EXPECT_EQ(outer, -1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CdBrepDanglingShells(&h), 0);
}

TEST_F(BrepOuter, FailuresAndNonBreps) {
  Build();
  JsObjHandle h = H(b);
  int outer = 0;
  // A tagging pass that fails (its tree cannot be listed): 1, the marks
  // cleared, the list keeps nothing of the call.
  bool failed = false;
  // Each round fails a later allocation until one makes the call itself fail. The entry 77 is
  // added before the failure is armed, so it stands for content the caller already had and has to
  // survive alone.
  for (long n = 1; n < 40 && !failed; ++n) {
    JsOmList list{};
    ASSERT_EQ(OmAddToList(&list, 77), 0);
    JkMemTestFailAt(n);
    const int st = CdBrepOuterShell(&h, &outer, nullptr, &list);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(outer, -1) << n;
      EXPECT_EQ(Listed(list), std::vector<int>{77}) << n;
      for (int s : s_) EXPECT_EQ(Head(s)->procIdx, 0) << n;
      failed = true;
    }
    JkMemFree(reinterpret_cast<void**>(&list.array));
  }
  EXPECT_TRUE(failed);
  // 1 only for a non-brep.
  JsObjHandle shell = H(s_[0]);
  EXPECT_EQ(CdBrepOuterShell(&shell, &outer, nullptr, nullptr), 1);
  // The outer index is the one output that must be given. The count and the list may both be null,
  // as the calls above show.
  EXPECT_EQ(CdBrepOuterShell(&h, nullptr, nullptr, nullptr), 1);
}

TEST_F(BrepOuter, DanglingShellsAreTheUntaggedOnes) {
  Build();
  JsObjHandle h = H(b);
  // Here no shell is suppressed, and the four are s_[0], s_[1], s_[2] and s_[4].
  EXPECT_EQ(CdBrepDanglingShells(&h), 4);
  // Without a shape: 0.
  const int e = Brep();
  // The shell is added so that the 0 below comes from the missing shape and not from an empty
  // brep.
  Shell(e);
  JsObjHandle eh = H(e);
  EXPECT_EQ(CdBrepDanglingShells(&eh), 0);
}

TEST_F(BrepOuter, TheOuterShellsOfTheFirstShape) {
  Build();
  JsObjHandle h = H(b);
  struct Case {
    std::vector<int> outer;
    int one, count;
  };
  // The one-shell answer is 1 for no outer shell as well as for one, and turns 0 from two on. Only
  // shape_[0] is relinked: the shells of the other two shapes never enter these numbers.
  const std::vector<Case> cases = {
      {{}, 1, 0},
      {{s_[0]}, 1, 1},
      {{s_[0], s_[2]}, 0, 2},
      {{s_[0], s_[2], s_[4]}, 0, 3},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    Link(shape_[0], cases[k].outer);
    EXPECT_EQ(CdBrepOneShell(&h), cases[k].one) << k;
    EXPECT_EQ(CdBrepOuterShellCnt(&h), cases[k].count) << k;
    JsOmList list{};
    ASSERT_EQ(CdBrepGetOuterShells(&h, &list), 0) << k;
    EXPECT_EQ(Listed(list), cases[k].outer) << k;
    JkMemFree(reinterpret_cast<void**>(&list.array));
  }
  // Without a shape there is one shell at most.
  const int e = Brep();
  JsObjHandle eh = H(e);
  EXPECT_EQ(CdBrepOneShell(&eh), 1);
  EXPECT_EQ(CdBrepOuterShellCnt(&eh), 0);
  JsOmList list{};
  EXPECT_EQ(CdBrepGetOuterShells(&eh, &list), 0);
  EXPECT_EQ(list.count, 0);
  // A shape whose chain comes back: it cannot be walked.
  Link(shape_[0], {s_[0], s_[2]});
  // The chain now runs s_[0], s_[2], s_[0]. The list call reports this as status 1, while the
  // count can only answer 0, so the log is what tells it from an empty chain. Each call logs once,
  // giving the 2 below.
  Sh(s_[2])->nextShell = s_[0];
  JkErrTestClear();
  EXPECT_EQ(CdBrepGetOuterShells(&h, &list), 1);
  EXPECT_EQ(CdBrepOuterShellCnt(&h), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
}

}  // namespace

namespace {

TEST_F(BrepOuter, AnAllocationFailureLeavesTheListAndTheMarksAsTheyWere) {
  Build();
  JsObjHandle h = H(b);
  bool done = false;
  // The loop ends at the first n beyond the last allocation the call makes, where it succeeds in
  // full. Every smaller n must give a failure that leaves the list empty.
  for (long n = 1; n < 40 && !done; ++n) {
    JsOmList list{};
    int outer = 0;
    int count = 0;
    JkMemTestFailAt(n);
    const int st = CdBrepOuterShell(&h, &outer, &count, &list);
    JkMemTestFailAt(0);
    // This holds on both paths: a mark left behind would be taken for a tag by whatever next uses
    // procIdx.
    for (int s : s_) EXPECT_EQ(Head(s)->procIdx, 0) << n;
    if (st == 0) {
      EXPECT_EQ(Listed(list), (std::vector<int>{s_[0], s_[1], s_[2], s_[4]}));
      done = true;
    } else {
      EXPECT_EQ(list.count, 0) << n;
      EXPECT_EQ(outer, -1) << n;
    }
    JkMemFree(reinterpret_cast<void**>(&list.array));
  }
  EXPECT_TRUE(done);
}

}  // namespace
