// A part's shell lists (first, shown, outer, not blanked, display shapes),
// its brep and kernel indices, the shell transform and the replacement of
// its brep.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "PartShellFixture.h"
#include "access/CdTarg.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "part/CdPartShell.h"
#include "part/CdShape.h"

namespace {

using namespace part_shell_test;

// Copies count entries out of a list and frees the list, so a case can compare it in one
// expression. A null array gives an empty vector without looking at count; otherwise count must be
// the one the call returned with the array.
std::vector<int> Take(int count, int** array) {
  std::vector<int> out;
  if (*array) out.assign(*array, *array + count);
  JkMemFree(reinterpret_cast<void**>(array));
  return out;
}

// Method 27 of the part extra double: variable 57 is its first word.
int ExtraVar(JsObjHandle* h, JsObjMsg* msg) {
  // The request holds the variable's number negated. Any other variable is answered by setting the
  // code to 0, still with status 0, so only the display variable writes through arg2.
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code != -kCdExtraVarDisp) {
    *code = 0;
    return 0;
  }
  // The first word of the record is the group index itself, so the record has to be loaded in the
  // handle before the method is sent.
  std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 4);
  return 0;
}
int FailingVar(JsObjHandle*, JsObjMsg*) { return 1; }

class PartShell : public PartShellTest {};

using Lister = int (*)(int, int*, int**);

// The suppressed shell is in none of the lists. Each narrower filter drops one more shell from the
// five shown: the blanked one for noBlank, the void one for outer.
TEST_F(PartShell, TheListsTakeTheShellsTheirFiltersLeave) {
  const Shells s = MakeShells();
  const int p = s.full.part;
  int first = 0;
  EXPECT_EQ(CdPartInqFirstShell(p, &first), 0);
  EXPECT_EQ(first, s.box);
  const struct {
    const char* name;
    Lister fn;
    std::vector<int> want;
  } cases[] = {
      {"shell2", CdPartInqShell2, {s.box, s.holder, s.voidShell, s.blanked, s.dim254}},
      {"shell", CdPartInqShell, {s.box, s.holder, s.voidShell, s.blanked, s.dim254}},
      {"noBlank", CdPartInqShellNoBlank, {s.box, s.holder, s.voidShell, s.dim254}},
      {"outer", CdPartInqOutShell, {s.box, s.holder, s.blanked, s.dim254}},
  };
  for (const auto& c : cases) {
    int n = -1;
    int* arr = nullptr;
    EXPECT_EQ(c.fn(p, &n, &arr), 0) << c.name;
    EXPECT_EQ(n, static_cast<int>(c.want.size())) << c.name;
    EXPECT_EQ(Take(n, &arr), c.want) << c.name;
  }
}

TEST_F(PartShell, TheOuterShellsAreSortedByIndexAndANullArrayGivesOnlyTheCount) {
  const Shells s = MakeShells();
  // The holder moved to the end of the group: the outer list is still in
  // index order.
  JsObjHandle h{s.holder, nullptr, 0};
  // The handle is loaded before the removal, which works on the object behind it and not only on
  // its index.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  ASSERT_EQ(OmDocGrpRem(doc, bin, &h), 0);
  ASSERT_EQ(OmDocGrpIns(doc, bin, s.box, s.holder, -2), 0);
  int n = -1;
  int* arr = nullptr;
  ASSERT_EQ(CdPartInqOutShell(s.full.part, &n, &arr), 0);
  EXPECT_EQ(Take(n, &arr), (std::vector<int>{s.box, s.holder, s.blanked, s.dim254}));
  // The block count is taken after Take has freed the first list, so the count-only call is
  // compared with a state that holds no list.
  const long live = JkMemTestLiveBlocks();
  n = -1;
  EXPECT_EQ(CdPartInqOutShell(s.full.part, &n, nullptr), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(PartShell, APartWhoseOnlyShellIsSuppressedHasNoneShown) {
  const int part = MakePart();
  int brep = -1;
  ASSERT_EQ(CdBrepCreate2(part, &brep), 0);
  Rec(part)->idxBrep = brep;
  // The part's brep has this one shell, marked and at mode 253, so every filter is left with
  // nothing. That is an answer, not a failure: the status stays 0 and the first shell is -1.
  AddShell(brep, 1, 253);
  int first = 0;
  EXPECT_EQ(CdPartInqFirstShell(part, &first), 0);
  EXPECT_EQ(first, -1);
  int n = -1;
  int* arr = nullptr;
  EXPECT_EQ(CdPartInqShell2(part, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  // A shown list of no shells still comes with an allocated array, which the caller must free. The
  // outer list below gives a null array for the same count of 0.
  EXPECT_NE(arr, nullptr);
  JkMemFree(reinterpret_cast<void**>(&arr));
  n = -1;
  EXPECT_EQ(CdPartInqOutShell(part, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(PartShell, AShellMarkedButNotAt253IsShown) {
  const Shells s = MakeShells();
  // Only the mode changes; the mark that MakeShells set stays. The shell then takes its place in
  // group order, between the blanked one and the one at 254, so leaving a shell out needs the mark
  // and 253 together.
  ShellRec(s.suppressed)->mode = 0;
  int n = -1;
  int* arr = nullptr;
  ASSERT_EQ(CdPartInqShell2(s.full.part, &n, &arr), 0);
  EXPECT_EQ(Take(n, &arr), (std::vector<int>{s.box, s.holder, s.voidShell, s.blanked, s.suppressed, s.dim254}));
}

TEST_F(PartShell, AnIndexThatIsNoPartIsRefusedWithTheOutputsCleared) {
  const Shells s = MakeShells();
  const int notPart = s.box;
  const Lister listers[] = {CdPartInqShell2, CdPartInqShell, CdPartInqShellNoBlank, CdPartInqOutShell,
                            CdPartInqDispShell};
  for (Lister fn : listers) {
    int n = 5;
    // Both outputs start with values that no refusal should leave: 5 and a non-null address. The
    // address is never read through, it only shows that the call wrote null over it.
    int* arr = reinterpret_cast<int*>(&n);
    EXPECT_EQ(fn(notPart, &n, &arr), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(arr, nullptr);
  }
  int first = 7;
  EXPECT_EQ(CdPartInqFirstShell(notPart, &first), 1);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(CdPartInqFirstShell(s.full.part, nullptr), 1);
}

TEST_F(PartShell, TheSlotLeftOrRestoredIsTheOneTheOperationSays) {
  const Shells s = MakeShells();
  const struct {
    const char* name;
    Lister fn;
    int slotAfter;
  } cases[] = {
      {"shell", CdPartInqShell, kCdTargSlot},
      {"noBlank", CdPartInqShellNoBlank, kCdTargSlot},
      {"outer", CdPartInqOutShell, 0},
      {"disp", CdPartInqDispShell, 0},
  };
  for (const auto& c : cases) {
    // The slot is set before every call, since two of the listers leave the target slot active and
    // would otherwise pass it on to the next case.
    ASSERT_EQ(OmBinSetActive(0), 0);
    int n = 0;
    int* arr = nullptr;
    EXPECT_EQ(c.fn(s.full.part, &n, &arr), 0) << c.name;
    JkMemFree(reinterpret_cast<void**>(&arr));
    EXPECT_EQ(doc->activeSlot, c.slotAfter) << c.name;
    // A failure restores it as well.
    ASSERT_EQ(OmBinSetActive(0), 0);
    // A box shell is no part, so this is the failing path. It has to end in the same slot as the
    // successful one, as callers rely on one slot whatever the status.
    EXPECT_EQ(c.fn(s.box, &n, &arr), 1) << c.name;
    EXPECT_EQ(doc->activeSlot, c.slotAfter) << c.name;
  }
}

TEST_F(PartShell, AShellServiceMissingOrFailingIsAFailure) {
  const Shells s = MakeShells();
  const int p = s.full.part;
  int n = 9;
  int* arr = nullptr;
  // A member of the shell group whose record is cut short: its display
  // bytes cannot be read, and it counts as shown and unsuppressed.
  const int cut = Plain(kCdClsShell, {-1});
  JsObjHandle b{s.brep, nullptr, 0}, m{cut, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&b), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
  // One shell whose display bytes cannot be read fails the whole list, with the outputs cleared.
  // It is not skipped, so a caller never gets a partial list with status 0.
  EXPECT_EQ(CdPartInqShellNoBlank(p, &n, &arr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  ASSERT_EQ(CdPartInqShell2(p, &n, &arr), 0);
  EXPECT_EQ(Take(n, &arr), (std::vector<int>{s.box, s.holder, s.voidShell, s.blanked, s.dim254, cut}));
  // The void shell's tree is walked for the outer shells: only it is left out.
  ASSERT_EQ(CdPartInqOutShell(p, &n, &arr), 0);
  // Six shells are shown, counting the cut one; without the void shell five remain: box, holder,
  // blanked, dim254 and cut.
  EXPECT_EQ(n, 5);
  JkMemFree(reinterpret_cast<void**>(&arr));
}

TEST_F(PartShell, AnAllocationFailureLeavesNothingAllocated) {
  const Shells s = MakeShells();
  const struct {
    Lister fn;
    int want;
  } cases[] = {{CdPartInqShell2, 5}, {CdPartInqShellNoBlank, 4}, {CdPartInqOutShell, 4}};
  // The wanted lengths are those of the filter test above: five shown shells, and four once the
  // blanked or the void one is left out.
  for (const auto& c : cases) ListAllocWalk<int>([&](int* n, int** arr) { return c.fn(s.full.part, n, arr); }, c.want);
}

TEST_F(PartShell, TheDisplayShapesAreTheExtrasGroup) {
  const Shells s = MakeShells();
  OmMethodSet(kCdClsPartExtra, kOmMethodVar, ExtraVar);
  const int a = Plain(kCdClsShape), b = Plain(kCdClsShape);
  // The extra's record is a single word, -1 for a group not yet made. Adding the first member goes
  // through the address of that word.
  const int extra = Plain(kCdClsPartExtra, {-1});
  JsObjHandle e{extra, nullptr, 0}, m{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&e), 0);
  int32_t* grp = static_cast<int32_t*>(e.obj->record);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &e, &m, grp), 0);
  m = JsObjHandle{b, nullptr, 0};
  // The handle is updated and the record's address taken again for the second member, so nothing
  // rests on the record staying where grp found it.
  ASSERT_EQ(OmUpdHandle(&e), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &e, &m, static_cast<int32_t*>(e.obj->record)), 0);
  int n = -1;
  int* arr = nullptr;
  // No extra: none.
  EXPECT_EQ(CdPartInqDispShell(s.full.part, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  // The extra hangs on the default state while the query is given the part, so the lookup has to
  // go through the part's current state.
  Rec(s.full.state0)->idxExtra = extra;
  EXPECT_EQ(CdPartInqDispShell(s.full.part, &n, &arr), 0);
  EXPECT_EQ(Take(n, &arr), (std::vector<int>{a, b}));
  OmMethodSet(kCdClsPartExtra, kOmMethodVar, FailingVar);
  EXPECT_EQ(CdPartInqDispShell(s.full.part, &n, &arr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(PartShell, BrepAndKernelIndicesComeFromTheCurrentState) {
  const Shells s = MakeShells();
  JsObjHandle p{s.full.part, nullptr, 0};
  EXPECT_EQ(CdPartBrepIdx(&p), s.brep);
  const struct {
    int32_t value;
    int answer;
  } cases[] = {{0, -1}, {-5, -1}, {1, 1}, {42, 42}};
  // Values below 1 are read as no index: 0 and -5 both answer -1, while 1 and 42 come back as they
  // are.
  for (const auto& c : cases) {
    Rec(s.full.state0)->idx2336 = c.value;
    Rec(s.full.state0)->idxVisu = c.value;
    EXPECT_EQ(CdPartGetKernelBrep(&p), c.answer) << c.value;
    EXPECT_EQ(CdPartGetKernelVisu(&p), c.answer) << c.value;
  }
  JsObjHandle notPart{s.box, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartGetKernelBrep(&notPart), -1);
  EXPECT_EQ(CdPartGetKernelVisu(&notPart), -1);
  // The kernel lookups refuse another class without logging, so they can be used to probe a handle
  // of unknown class.
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdPartBrepIdx(&notPart), -1);
  EXPECT_EQ(CdPartBrepIdx(nullptr), -1);
  EXPECT_EQ(CdPartTransShell(&notPart), 1);
}

TEST_F(PartShell, HasShellAsksTheBrepOnlyForAPartWithOne) {
  const Shells s = MakeShells();
  // The brep's first shape heads a chain of the box's shell.
  const int shape = static_cast<JsCdBrep*>(Head(s.brep)->record)->shapeGrp;
  ASSERT_EQ(CdShapeSetShell(shape, s.box), 0);
  JsObjHandle p{s.full.part, nullptr, 0};
  EXPECT_EQ(CdPartHasShell(&p), 1);
  ASSERT_EQ(CdShapeSetShell(shape, -1), 0);
  EXPECT_EQ(CdPartHasShell(&p), 0);
  // The shape gets its shell back before the state loses its brep. The next 0 therefore comes from
  // the missing brep and not from an empty shape.
  ASSERT_EQ(CdShapeSetShell(shape, s.box), 0);
  Rec(s.full.state0)->idxBrep = -1;
  EXPECT_EQ(CdPartHasShell(&p), 0);
  JsObjHandle notPart{s.box, nullptr, 0};
  EXPECT_EQ(CdPartHasShell(&notPart), 0);
}

// ---- CdPartClearBrep ----------------------------------------------------------

class ClearBrep : public PartShellTest {
 protected:
  void SetUp() override {
    PartShellTest::SetUp();
    s = MakeShells();
    p = JsObjHandle{s.full.part, nullptr, 0};
    // The explicit brep is a plain record of fourteen words, all -1. It is held by the default
    // state, which is where the part handle leads.
    expl = Plain(kCdClsBrep, std::vector<int32_t>(14, -1));
    Rec(s.full.state0)->idxExplicitBrep = expl;
  }
  Shells s;
  JsObjHandle p{-1, nullptr, 0};
  int expl = -1;
};

TEST_F(ClearBrep, WithoutKeepTheExplicitBrepStays) {
  ASSERT_EQ(CdPartClearBrep(&p, 0), 0);
  const int made = Rec(s.full.state0)->idxBrep;
  EXPECT_NE(made, s.brep);
  EXPECT_EQ(OmBinObjClassIdx(bin, made), kCdClsBrep);
  EXPECT_EQ(Rec(s.full.state0)->idxExplicitBrep, expl);
  EXPECT_FALSE(Alive(s.brep));
  EXPECT_TRUE(Alive(expl));
  // The replacement starts without shells; none are carried over from the deleted brep.
  EXPECT_EQ(Members(static_cast<JsCdBrep*>(Head(made)->record)->shellGrp), std::vector<int>{});
}

TEST_F(ClearBrep, WithKeepTheOldBrepIsFlaggedAndTheExplicitOneDeleted) {
  // With the second argument 1 the explicit brep goes together with the old one, and the state's
  // index to it is reset so that it does not point at a deleted object.
  ASSERT_EQ(CdPartClearBrep(&p, 1), 0);
  EXPECT_EQ(Rec(s.full.state0)->idxExplicitBrep, -1);
  EXPECT_FALSE(Alive(expl));
  EXPECT_FALSE(Alive(s.brep));
}

TEST_F(ClearBrep, AFailingBrepCreationChangesNothing) {
  bool done = false;
  // Fails the k-th allocation for k = 1, 2 and so on until a call gets through. All tries use the
  // same part, which works only because a failed call leaves it as it was.
  for (long k = 1; k < 40 && !done; ++k) {
    JkMemTestFailAt(k);
    const int st = CdPartClearBrep(&p, 0);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_NE(Rec(s.full.state0)->idxBrep, s.brep);
    } else {
      EXPECT_EQ(Rec(s.full.state0)->idxBrep, s.brep) << k;
      EXPECT_TRUE(Alive(s.brep)) << k;
      EXPECT_EQ(Rec(s.full.state0)->idxExplicitBrep, expl) << k;
    }
  }
  EXPECT_TRUE(done);
}

TEST_F(ClearBrep, ANonPartIsRefusedSilently) {
  JsObjHandle notPart{s.box, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartClearBrep(&notPart, 0), 1);
  EXPECT_EQ(CdPartClearBrep(nullptr, 0), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_TRUE(Alive(s.brep));
}

}  // namespace

namespace {

TEST_F(PartShell, TheShellTransformTakesEveryShellOfTheStatesBrep) {
  const Shells s = MakeShells();
  ShellRec(s.box)->faceGrp = -1;  // its faces are plain records
  const std::vector<int> all = {s.box, s.holder, s.voidShell, s.blanked, s.suppressed, s.dim254};
  // Every shell starts at 1, so a 0 afterwards shows that it was reached. The blanked and the
  // suppressed shell are included, unlike in the filtered lists.
  for (int x : all) ShellRec(x)->transparent = 1;
  JsObjHandle p{s.full.part, nullptr, 0};
  ASSERT_EQ(CdPartTransShell(&p), 0);
  for (int x : all) EXPECT_EQ(ShellRec(x)->transparent, 0) << x;
}

}  // namespace
