// The part's accessors: attribute indices, time stamps and counters, and
// the lists of its groups.

#include "PartAccFixture.h"
#include "PartCreateFixture.h"
#include "SketchEqs.h"
#include "curvelist/CdPMIMgr.h"

using namespace part_name_test;
using namespace part_acc_test;

namespace {

// ---- attribute objects and indices ----------------------------------------------

TEST_F(PartAcc, TheIndexAccessorsAnswerTheirFieldOrMinusOne) {
  const int p = NamedPart("Gear");
  JsCdPart* r = Rec(p);
  // Four different numbers, so an accessor that reads a neighbour's field is noticed. They name no
  // real objects: the accessors hand out the stored index without looking it up.
  r->idxMtat = 11;
  r->idxCgat = 12;
  r->idxPat = 13;
  r->idxPmiMgr = 14;
  const int o = Named("Other");
  // The handles carry only an index and a null object pointer, so each accessor has to find the
  // object and check its class itself.
  JsObjHandle h{p, nullptr, 0}, other{o, nullptr, 0};
  const struct {
    int (*fn)(JsObjHandle*);
    int want;
  } cases[] = {{CdPartGetMtat, 11}, {CdPartGetCgat, 12}, {CdPartGetPat, 13}, {CdPartGetPMIMgr, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.fn(&h), c.want);
    EXPECT_EQ(c.fn(&other), -1);
  }
}

TEST_F(PartAcc, DisplayMaterialsByKind) {
  const int p = NamedPart("Gear");
  int head = -1;
  // The order matters: the head object comes first, the group is made on it, and only then can
  // members join. Their order in the group decides which kind each one answers.
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  JsObjHandle hh{head, nullptr, 0};
  ASSERT_EQ(OmBinGrpCreate(bin, &hh), 0);
  const int m0 = Named("D0"), m1 = Named("D1"), m2 = Named("D2");
  for (int m : {m0, m1, m2}) ASSERT_EQ(OmGrpAdd(head, m), 0);
  Rec(p)->idxDmatGrp = head;
  JsObjHandle h{p, nullptr, 0};
  // Kinds 0, 1 and 2 pick the member at that position. Anything else, here 5 and -3, falls back to
  // the second member.
  const struct { int kind, want; } grouped[] = {{0, m0}, {1, m1}, {2, m2}, {5, m1}, {-3, m1}};
  for (const auto& c : grouped) EXPECT_EQ(CdPartGetDmat(c.kind, &h), c.want) << c.kind;
  // A field that names a plain object: itself for kind 0 only.
  Rec(p)->idxDmatGrp = m2;
  EXPECT_EQ(CdPartGetDmat(0, &h), m2);
  EXPECT_EQ(CdPartGetDmat(1, &h), -1);
  Rec(p)->idxDmatGrp = -1;
  EXPECT_EQ(CdPartGetDmat(0, &h), -1);
}

TEST_F(PartAcc, TheEntityAttributeIndexAndTheAttributeItems) {
  const int p = NamedPart("Gear");
  Rec(p)->idx1880 = 21;
  JsObjHandle h{p, nullptr, 0};
  int out = 0;
  ASSERT_EQ(CdPartEntAtIdx(&h, &out), 0);
  EXPECT_EQ(out, 21);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartEntAtIdx(&other, &out), 1);
  // A failure overwrites the 21 from the earlier call, so a caller cannot go on with an old index.
  EXPECT_EQ(out, -1);

  int count = 9;
  // A pointer that is not null is put in on purpose, to prove that the failing call clears it.
  JsCdPartAtEntry* items = reinterpret_cast<JsCdPartAtEntry*>(&count);
  JkErrTestClear();
  EXPECT_EQ(CdPartInqAt(&h, 1, &count, &items), 1);  // the item layer is not there
  EXPECT_EQ(count, 0);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // The items come from this hook, and without it the query fails and logs kDbErrNoService. The
  // replacement returns one item that carries the requested kind, so the 7 below shows that the
  // kind is passed through.
  JgCdPartAccCalls.partAtAppend = [](JsObjHandle*, int kind, int* n, JsCdPartAtEntry** list) {
    if (JkMemAlloc(sizeof(JsCdPartAtEntry), list) != 0) return 1;
    (*list)[0] = JsCdPartAtEntry{nullptr, nullptr, kind};
    *n = 1;
    return 0;
  };
  ASSERT_EQ(CdPartInqAt(&h, 7, &count, &items), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(items[0].number, 7);
  // The list belongs to the caller after a successful query.
  JkMemFree(reinterpret_cast<void**>(&items));
}

// The value is read from the separate object that idxPat names. A missing attribute and an index
// naming an object of another class both return 1.
TEST_F(PartAcc, ThePointAttributesValue) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  JsWireAt at{1, 1, 1, 1};
  EXPECT_EQ(CdPartGetPointAt(&h, &at), 1);  // no point attribute
  const JsWireAt value{5, 2, 3, 0};
  JsObjHandle pat{-1, nullptr, 0};
  ASSERT_EQ(CdPatCreate("Gear@PAT", &value, &pat), 0);
  Rec(p)->idxPat = pat.idx;
  ASSERT_EQ(CdPartGetPointAt(&h, &at), 0);
  EXPECT_EQ(at.color, 5);
  EXPECT_EQ(at.lineType, 2);
  EXPECT_EQ(at.width, 3);
  Rec(p)->idxPat = p;  // not a point attribute
  EXPECT_EQ(CdPartGetPointAt(&h, &at), 1);
}

TEST_F(PartAcc, TheTimeStampsAndTheirTexts) {
  const int p = NamedPart("Gear");
  Rec(p)->timeCreated = 1000000;
  Rec(p)->timeModified = 2000000;
  JsObjHandle h{p, nullptr, 0};
  int t = 0;
  char text[kCdPartTimeText] = "";
  ASSERT_EQ(CdPartStartTime(&h, &t, text), 0);
  EXPECT_EQ(t, 1000000);
  EXPECT_EQ(std::string(text), std::string(JkTimeToAsc(1000000)));
  // The time pointer may be null when only the text is wanted.
  ASSERT_EQ(CdPartEndTime(&h, nullptr, text), 0);
  EXPECT_EQ(std::string(text), std::string(JkTimeToAsc(2000000)));
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartStartTime(&other, &t, text), 1);
  // The time and the text still hold results of earlier calls here, so 0 and an empty text show
  // that a failure clears both.
  EXPECT_EQ(t, 0);
  EXPECT_STREQ(text, "");
}

// The counter gives out its value first and then advances: starting from 1, two calls return 1 and
// 2 and leave 3 stored. Each call also counts as one modification of the part.
TEST_F(PartAcc, TheReferenceCounterHandsOutAndAdvances) {
  const int p = NamedPart("Gear");
  Rec(p)->attrLevel = 1;
  JsObjHandle h{p, nullptr, 0};
  const int mods = Head(p)->modCount;
  int out = 0;
  ASSERT_EQ(CdPartRefCnt(&h, &out), 0);
  EXPECT_EQ(out, 1);
  ASSERT_EQ(CdPartRefCnt(&h, &out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(Rec(p)->attrLevel, 3);
  EXPECT_EQ(Head(p)->modCount, mods + 2);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartRefCnt(&other, &out), 1);
  EXPECT_EQ(out, 0);
}

// The mark goes from 10 to 11 in each case. A modification time of 5 lies below it, stays, and the
// call returns 11. Times 11 and 20 are not below it, so they are set back to 10, and the call
// returns 10.
TEST_F(PartAcc, TheRegenerationMarkAdvancesAndHoldsTheModificationBelowIt) {
  const struct {
    int mark, modified;
    int result, newModified;
  } cases[] = {{10, 5, 11, 5}, {10, 11, 10, 10}, {10, 20, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modified);
    const int p = NamedPart("Gear");
    Rec(p)->timeMark2 = c.mark;
    Rec(p)->timeModified = c.modified;
    JsObjHandle h{p, nullptr, 0};
    EXPECT_EQ(CdPartLastRegenInc(&h), c.result);
    EXPECT_EQ(Rec(p)->timeMark2, c.mark + 1);
    EXPECT_EQ(Rec(p)->timeModified, c.newModified);
  }
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  // The return value is no plain status. A positive number can also be the class of an object that
  // is not a part, and only a missing object gives -1.
  EXPECT_EQ(CdPartLastRegenInc(&other), kNamedCls);  // the class number of a non-part
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdPartLastRegenInc(&none), -1);
}

TEST_F(PartAcc, TheRegenerationSwitchAndTheTargetTest) {
  const int p = NamedPart("Gear");
  Rec(p)->regenOn = 1;
  JsObjHandle h{p, nullptr, 0};
  EXPECT_EQ(CdPartRegenIsOn(&h), 1);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  EXPECT_EQ(CdPartRegenIsOn(&other), 0);
  EXPECT_EQ(CdPartIsTarget(p), 0);  // no target
  Target(p);
  EXPECT_EQ(CdPartIsTarget(p), 1);  // slot 4 holds the active bin
  EXPECT_EQ(CdPartIsTarget(o), 0);
  // The part and its index are unchanged, but the index now belongs to a bin that is not active,
  // so the test must answer 0.
  ASSERT_EQ(OmBinSetTarget("acc-other", 2, 0), 0);  // another bin active
  // The pointer is kept while this bin is active; after the switch back, activeBin no longer leads
  // to it.
  JsObjBin* b2 = doc->activeBin;
  EXPECT_EQ(CdPartIsTarget(p), 0);
  // The first bin is made active again before the other is closed, so the bin being closed is not
  // the current one.
  ASSERT_EQ(OmBinSetActive(0), 0);
  OmBinFileClose(b2, 1);
}

// ---- lists ------------------------------------------------------------------------

TEST_F(PartAcc, ExplodeViewsAreListedNamedFoundAndDeleted) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  // Filled with a wrong value so that the empty result has to be written, not just left alone.
  int count = 5;
  int* array = nullptr;
  ASSERT_EQ(CdPartExpViewList(&h, &count, &array), 0);  // none: nothing
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  int flag = 5;
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  EXPECT_EQ(flag, 0);
  // Deleting when there are no views is a success, not an error.
  EXPECT_EQ(CdPartExpViewsDel(&h), 0);

  const int v1 = Named("Exploded");
  AddTo(p, &JsCdPart::idxExpViews, v1);
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  // The flag means more than one view: it is 0 for none and for one, and turns 1 with the second.
  EXPECT_EQ(flag, 0);  // exactly one view
  const int v2 = Named("Service");
  AddTo(p, &JsCdPart::idxExpViews, v2);
  ASSERT_EQ(CdPartAnyExpView(&h, &flag), 0);
  EXPECT_EQ(flag, 1);

  ASSERT_EQ(CdPartExpViewList(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{v1, v2}));
  char* names = nullptr;
  ASSERT_EQ(CdPartExpViewNames(&h, &count, &names), 0);
  EXPECT_EQ(Names(count, names), (std::vector<std::string>{"Exploded", "Service"}));

  // The search by name takes no part handle and works on the target, so a target has to be set
  // first.
  Target(p);
  int found = 0;
  ASSERT_EQ(CdPartExpViewFind("Service", &found), 0);
  EXPECT_EQ(found, v2);
  ASSERT_EQ(CdPartExpViewFind("Assembly", &found), 0);
  // A name that is not found returns 0 with index -1. CdPartAnimFind differs: it returns 1 in that
  // case.
  EXPECT_EQ(found, -1);

  const int mods = Head(p)->modCount;
  ASSERT_EQ(CdPartExpViewsDel(&h), 0);
  EXPECT_EQ(Rec(p)->idxExpViews, -1);
  EXPECT_EQ(Head(v1), nullptr);
  EXPECT_EQ(Head(v2), nullptr);
  // Both views and their group go in one change, so the modification count rises by one, not by
  // one for each view.
  EXPECT_EQ(Head(p)->modCount, mods + 1);
}

// Each list call must return 1 for an object of another class. The outputs start with junk values,
// so the checks on them show that they are cleared even on failure.
TEST_F(PartAcc, TheListsRefuseWhatIsNoPart) {
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  int count = 5;
  int* array = reinterpret_cast<int*>(&count);
  char* names = reinterpret_cast<char*>(&count);
  int flag = 3;
  EXPECT_EQ(CdPartExpViewList(&other, &count, &array), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(CdPartExpViewNames(&other, &count, &names), 1);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(CdPartAnyExpView(&other, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdAsmRepGtList(&other, &count, &array), 1);
  EXPECT_EQ(CdPartAnimNames(&other, &count, &names), 1);
  EXPECT_EQ(CdPartInqViews(&other, &count, &array), 1);
  EXPECT_EQ(CdPartGetAllEq(&other, 1, &count, &array), 1);
  EXPECT_EQ(CdPartExpViewsDel(&other), 1);
  int found = 0;
  // With no target the status is 1, which sets this apart from a name that is merely not found;
  // the index is -1 in both cases.
  EXPECT_EQ(CdPartExpViewFind("x", &found), 1);  // no target part
  EXPECT_EQ(found, -1);
}

// The assembly representations are real layer objects: the layer class
// takes the place of the test's named objects for these cases.
class PartAccRep : public PartAcc {
 protected:
  void SetUp() override {
    PartAcc::SetUp();
    CdLyrClassSetup();
  }
  void TearDown() override {
    // The method table outlasts the case. With these two handlers left in it, the plain named
    // objects that other cases create under the layer class would be treated as layer records.
    for (int m : {kOmMethodName, kOmMethodVar}) OmMethodSet(kCdClsLayer, m, static_cast<JfOmMethodFn>(nullptr));
    PartAcc::TearDown();
  }
  static constexpr int kVarLyrInfo = 236;  // a layer's description (JsLyrInfo)
  // The description and flag of layer idx as its description variable reads them.
  static JsLyrInfo Rep(int idx) {
    JsLyrInfo info{};
    // The texts are not asked for, so the read makes no list that would have to be freed.
    info.mask = kCdLyrInfoName | kCdLyrInfoDesc | kCdLyrInfoVisible | kCdLyrInfoFlag;
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(CdObjVarGet(&h, kVarLyrInfo, &info), 0);
    return info;
  }
  // The live objects of the active bin.
  static int Live() {
    int n = 0;
    // Counts the used slots 1 to 255 of the active bin, so a before and after comparison shows any
    // object left behind.
    for (int i = 1; i < 256; ++i) n += OmBinObjClassIdx(JgOm->activeBin, i) != kOmNoClass ? 1 : 0;
    return n;
  }
};

TEST_F(PartAccRep, AssemblyRepresentationsAreAddedFoundAndNamed) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Simplified", "Fasteners hidden", 3), 0);
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Full", nullptr, 1), 0);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  const std::vector<int> reps = Array(count, array);
  ASSERT_EQ(reps.size(), 2u);
  for (int r : reps) EXPECT_EQ(OmBinObjClassIdx(JgOm->activeBin, r), kCdClsLayer) << r;
  EXPECT_STREQ(Rep(reps[0]).name, "Simplified");
  EXPECT_STREQ(Rep(reps[0]).desc, "Fasteners hidden");
  EXPECT_EQ(Rep(reps[0]).flag, 3);
  EXPECT_EQ(Rep(reps[0]).visible, 1);  // from the initialised description
  // A null description is accepted and reads back as an empty text.
  EXPECT_STREQ(Rep(reps[1]).desc, "");
  EXPECT_EQ(Rep(reps[1]).flag, 1);
  int found = 0;
  ASSERT_EQ(CdPartAsmRepInq(&h, "Full", &found), 0);
  EXPECT_EQ(found, reps[1]);
  ASSERT_EQ(CdPartAsmRepInq(&h, "full", &found), 0);  // byte for byte
  EXPECT_EQ(found, -1);
  char name[32] = "";
  ASSERT_EQ(CdPartGetRepNam(reps[0], name), 0);
  EXPECT_STREQ(name, "Simplified");
  EXPECT_EQ(CdPartGetRepNam(p, name), 1);  // no layer

  // Present already: only its flag changes.
  ASSERT_EQ(CdPartAsmRepAdd(&h, "Simplified", "other text", 9), 0);
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array).size(), 2u);
  EXPECT_EQ(Rep(reps[0]).flag, 9);
  // Adding a name that exists is an update of the flag alone: the 9 is taken, while "other text"
  // is dropped and the group stays at two.
  EXPECT_STREQ(Rep(reps[0]).desc, "Fasteners hidden");

  // A layer that cannot be made or joined adds nothing and leaves no object
  // behind; once the allocations succeed the third joins the group.
  const int before = Live();
  // Moves the failing allocation one further each round until the call succeeds. After each
  // failure the object count must match and the name must not be found, so neither a loose layer
  // nor a half-made member remains.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdPartAsmRepAdd(&h, "Third", "text", 0);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_EQ(CdPartAsmRepInq(&h, "Third", &found), 0) << n;
    EXPECT_EQ(found, -1) << n;
    ASSERT_LT(n, 200);
  }
  ASSERT_EQ(CdAsmRepGtList(&h, &count, &array), 0);
  // Exactly three members: the failed rounds added none, and the successful one added a single
  // layer.
  EXPECT_EQ(Array(count, array).size(), 3u);
}

TEST_F(PartAcc, AnimationsAreNamedFoundAndRemoved) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  const int a1 = Named("Spin");
  const int a2 = Named("Mesh");
  AddTo(p, &JsCdPart::idxAnims, a1);
  AddTo(p, &JsCdPart::idxAnims, a2);
  int count = 0;
  char* names = nullptr;
  ASSERT_EQ(CdPartAnimNames(&h, &count, &names), 0);
  EXPECT_EQ(Names(count, names), (std::vector<std::string>{"Spin", "Mesh"}));
  JsObjHandle found{0, nullptr, 0};
  ASSERT_EQ(CdPartAnimFind(&h, "Mesh", &found), 0);
  EXPECT_EQ(found.idx, a2);
  EXPECT_EQ(CdPartAnimFind(&h, "Roll", &found), 1);
  EXPECT_EQ(found.idx, -1);

  // Both animations get a tree in the assembly context, so the removal can be seen to take only
  // the one that belongs to "Spin".
  ASSERT_TRUE(AsmCtxPlantTree(bin, a1));
  ASSERT_TRUE(AsmCtxPlantTree(bin, a2));
  ASSERT_EQ(CdPartAnimDel(&h, "Spin"), 0);
  // The animation's tree left the assembly context, the other's stays.
  EXPECT_FALSE(AsmCtxHasTree(bin, a1));
  EXPECT_TRUE(AsmCtxHasTree(bin, a2));
  EXPECT_EQ(MembersOf(p, &JsCdPart::idxAnims), (std::vector<int>{a2}));
  EXPECT_NE(Head(a1), nullptr);  // taken out, not deleted
  // The object still exists but is no longer in the part's group, so a second removal finds no
  // member and fails.
  EXPECT_EQ(CdPartAnimDel(&h, "Spin"), 1);
}

TEST_F(PartAcc, ViewsComeFromTheGroupOrThePmiManager) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  const int v1 = Named("Front");
  AddTo(p, &JsCdPart::idxViews, v1);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdPartInqViews(&h, &count, &array), 0);
  EXPECT_EQ(Array(count, array), (std::vector<int>{v1}));

  // A manager index of another class: 1, the class error logged.
  Rec(p)->idxPmiMgr = Named("PMI");
  // Cleared just before the call so that the count below covers this one error.
  JkErrTestClear();
  // A bad manager index does not fall back to the part's own group: the call fails with no views,
  // although "Front" is still in that group.
  EXPECT_EQ(CdPartInqViews(&h, &count, &array), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
  // A real manager: its further views (its standard views are its own).
  part_test::RealPmi real;
  int mgr = -1;
  ASSERT_EQ(CdPMIMgrCreate(&mgr), 0);
  const int more = Named("Side");
  ASSERT_EQ(part_test::PmiAdd(mgr, &JsCdPMIMgr::moreViews, more), 0);
  Rec(p)->idxPmiMgr = mgr;
  ASSERT_EQ(CdPartInqViews(&h, &count, &array), 0);
  // Once a real manager is set, it alone supplies the views. "Front" is left out, although it was
  // never removed from the part.
  EXPECT_EQ(Array(count, array), std::vector<int>{more});
}

TEST_F(PartAcc, EveryEquationOfThePartAndOnRequestOfItsSketches) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  // Equations are gathered from three lists, in the order idxEqns, idxHistObjs, idxHist, so one is
  // placed in each. The plane in the history has another class and must be passed over.
  const int e1 = NamedOf(kCdClsEquation, "d1=2");
  const int e2 = NamedOf(kCdClsEquation, "d2=3");
  const int e3 = NamedOf(kCdClsEquation, "d3=4");
  const int other = Named("Plane");
  CdEqnsClassSetup();
  const int sInner = NamedOf(kCdClsEquation, "s1=5");
  const int sketch = SketchOfEqs(doc, bin, {sInner});
  AddTo(p, &JsCdPart::idxEqns, e1);
  AddTo(p, &JsCdPart::idxHistObjs, e2);
  AddTo(p, &JsCdPart::idxHist, other);
  AddTo(p, &JsCdPart::idxHist, sketch);
  AddTo(p, &JsCdPart::idxHist, e3);
  int count = 0;
  int* array = nullptr;
  ASSERT_EQ(CdPartGetAllEq(&h, 0, &count, &array), 0);
  // Without recursion the sketch is skipped like any other object that is not an equation.
  EXPECT_EQ(Array(count, array), (std::vector<int>{e1, e2, e3}));

  // With recursion the sketch's equation set is entered.
  ASSERT_EQ(CdPartGetAllEq(&h, 1, &count, &array), 0);
  // The sketch's equation appears at the sketch's own place in the history, which is before e3.
  EXPECT_EQ(Array(count, array), (std::vector<int>{e1, e2, sInner, e3}));
  // A sketch whose record cannot be read fails the collection: no array.
  AddTo(p, &JsCdPart::idxHist, NamedOf(kCdClsSketch, "Sketch2"));
  // One unreadable sketch fails the whole collection. The equations found before it are not
  // returned, and the null array leaves the caller nothing to free.
  EXPECT_EQ(CdPartGetAllEq(&h, 1, &count, &array), 1);
  EXPECT_EQ(array, nullptr);
}

}  // namespace
