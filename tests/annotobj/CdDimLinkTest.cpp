// A dimension's links: its number object, expression, feature field,
// stack, label, the drag message, the modification options, the cache,
// the precision and the equation-value walk.
#include <algorithm>
#include <cstring>
#include <string>

#include "DimFixture.h"
#include "access/AccessHooks.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDimVal.h"
#include "feature/CdEq.h"
#include "TestTarg.h"
#include "access/CdTarg.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"

namespace {

constexpr int kFtrCls = 230;  // a stand-in feature: word 0 is its data object

// Answers with a handle that carries just the index from word 0 and a null object pointer, so the
// receiver has to resolve it before reading the list. It reads h->obj directly, so the sender's
// handle must already be resolved.
int FtrData(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  *out = JsObjHandle{*static_cast<int32_t*>(h->obj->record), nullptr, 0};
  return 0;
}

// The fixed id 31, 32, 33 differs from the ids the label test gives its dimensions, so a label
// shows whose id it took.
int FtrUid(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsUid*>(msg->arg2) = JsUid{31, 32, 33};
  return 0;
}

// Objects of class 230 answer just the data and uid messages set here. Tests build a feature, then
// dimensions that point at it by index and parameter number.
class DimLinkTest : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    OmMethodSet(kFtrCls, kOmMethodData, FtrData);
    OmMethodSet(kFtrCls, kOmMethodUid, FtrUid);
  }
  // A dimension of the type that shows parameter number of feature ftr.
  int Of(int type, int ftr = -1, int number = 0, const char* name = "") {
    // The name is cut to the field's size and copied without a terminator, so a name that fills
    // the field has none. The value 10.0 is the mark later tests use to see that a value was left
    // alone.
    JsCdDim r = NewDim(type);
    r.ftr = ftr;
    r.dimNum = number;
    std::memcpy(r.name, name, std::min(std::strlen(name), sizeof r.name));
    r.value = 10.0;
    return AddDim(r);
  }
  // A feature whose data list holds the objects in its entries 1, 2, ...
  int Feature(std::initializer_list<int> entries) {
    // Entries are numbered from 1, so the n-th index given is the one a dimension with dimNum n
    // refers to. An empty list still gives a feature with a valid, empty index list as its data.
    int list = -1;
    EXPECT_EQ(OmIdxListCreate(0, 0, &list), 0);
    JsObjHandle l{list, nullptr, 0};
    int e = 1;
    for (int idx : entries) EXPECT_EQ(OmIdxListSet(&l, idx, e++, 2), 0);
    const int32_t data = list;
    return AddRaw(kFtrCls, &data, sizeof data);
  }
  // A zeroed record is enough here, since the tests look at the object's class and index and not
  // at its contents.
  int Number() {
    const uint8_t rec[64] = {};
    return AddRaw(kCdClsNumber, rec, sizeof rec);
  }
};

TEST_F(DimLinkTest, TheNumberObjectIsTheFeaturesEntryOfTheDimensionNumber) {
  // Entry 1 holds an object of the feature class and entry 2 the real number, so the lookup has to
  // check the class of what it finds and not just that the entry exists.
  const int num = Number(), other = AddRaw(kFtrCls, &num, sizeof num);
  const int ftr = Feature({other, num});
  EXPECT_EQ(CdDimToNum(Of(1, ftr, 2)), num);
  EXPECT_EQ(CdDimToNum(Of(1, ftr, 1)), -1);  // not a number
  EXPECT_EQ(CdDimToNum(Of(1, ftr, 3)), -1);  // beyond the list
  EXPECT_EQ(CdDimToNum(Of(1)), -1);          // no feature
  EXPECT_EQ(CdDimToNum(num), -1);            // not a dimension
  JsObjHandle h{Of(1, ftr, 2), nullptr, 0};
  int field = 0, number = 0;
  ASSERT_EQ(CdDimGetFld(&h, &field, &number), 0);
  EXPECT_EQ(number, 2);
  // The field returned is the index of the feature's data object, the same word FtrData hands out,
  // not the feature's own index.
  EXPECT_EQ(field, static_cast<int32_t*>(Head(ftr)->record)[0]);
  JsObjHandle plain{Of(1, -1, 4), nullptr, 0};
  ASSERT_EQ(CdDimGetFld(&plain, &field, &number), 0);
  // A missing feature is no error for this call: the status is 0, the field is -1 and the number
  // still comes from the record. CdDimToNum gives -1 for such a dimension.
  EXPECT_EQ(field, -1);
  EXPECT_EQ(number, 4);
  JsObjHandle n{num, nullptr, 0}, none{9999, nullptr, 0};
  // Cleared first so that the count of 1 below belongs to the wrong-class call alone.
  JkErrTestClear();
  EXPECT_EQ(CdDimGetFld(&n, &field, &number), 1);
  EXPECT_EQ(JkErrTestCount(), 1);  // the wrong class is reported
  // An index that names no object fails with the same status as an object of the wrong class.
  EXPECT_EQ(CdDimGetFld(&none, &field, &number), 1);
}

TEST_F(DimLinkTest, TheLabelNamesTheFeaturesParameterOrTheDimension) {
  const int ftr = Feature({});
  // The three cover the choice: no feature, a feature with parameter number 2, and a feature with
  // number 0. Number 0 names no parameter, so that label falls back to the dimension's own id.
  const int own = Of(1, -1, 2), linked = Of(1, ftr, 2), unnumbered = Of(1, ftr, 0);
  Dim(own)->uid = JsUid{7, 8, 9};
  Dim(unnumbered)->uid = JsUid{4, 5, 6};
  // Word 0 tells the two forms apart, -77 for a dimension and -140 for a feature's parameter.
  // Words 2 to 4 are the id and word 5 the parameter number or -1, so linked gives 31, 32, 33, 2
  // from FtrUid and dimNum.
  const struct {
    int dim;
    std::vector<int> words;
  } cases[] = {{own, {-77, -16, 7, 8, 9, -1, -1, 0}},
               {linked, {-140, -16, 31, 32, 33, 2, -1, 0}},
               {unnumbered, {-77, -16, 4, 5, 6, -1, -1, 0}}};
  for (const auto& c : cases) {
    JsObjHandle h{c.dim, nullptr, 0};
    int* w = nullptr;
    ASSERT_EQ(CdDimGetLbl(&h, &w), 0);
    EXPECT_EQ(std::vector<int>(w, w + kCdDimLblWords), c.words) << c.dim;
    // Each successful call hands back a newly allocated label that the caller must free.
    JkMemFree(&w);
  }
  JsObjHandle f{ftr, nullptr, 0};
  // Starts as a non-null junk pointer, so the null check below proves that a failed call resets
  // the output and leaves nothing to free.
  int* w = reinterpret_cast<int*>(1);
  EXPECT_EQ(CdDimGetLbl(&f, &w), 1);
  EXPECT_EQ(w, nullptr);
}

TEST_F(DimLinkTest, TheStackListsItsDimensions) {
  const int a = Of(1), b = Of(1);
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 0, &list), 0);
  OmIdxListAdd(list, a, 0);
  OmIdxListAdd(list, b, 0);
  JsObjHandle h{a, nullptr, 0};
  // Both outputs start with values or states the first call must settle itself: having no stack is
  // a success with count 0 and a null array.
  int count = -1, *idx = nullptr;
  ASSERT_EQ(CdDimGetStackData(&h, &count, &idx), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(idx, nullptr);
  Dim(a)->stack = list;
  ASSERT_EQ(CdDimGetStackData(&h, &count, &idx), 0);
  ASSERT_EQ(count, 2);
  // The indices come back in the order they were added to the list.
  EXPECT_EQ(idx[0], a);
  EXPECT_EQ(idx[1], b);
  JkMemFree(&idx);
  // A link to an object of another class is an error, unlike a missing link, and the count is
  // still reset to 0.
  Dim(a)->stack = b;  // not an index list
  EXPECT_EQ(CdDimGetStackData(&h, &count, &idx), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(DimLinkTest, TheModificationOptionsFollowTypeAndFlags) {
  // An expected -1 means the global keeps its preset. Type -7 splits one flag byte in two: 0x07
  // gives flat 1 and axis 3, 0x02 gives flat 0 and axis 2. Types -9 and -10 show the byte passed
  // on whole, as 6 and 3. Type 1 sets nothing, even with all bits on.
  const struct {
    int type;
    uint8_t flags;
    int fllt, flat, axis;
  } cases[] = {{-4, 0x02, 1, -1, -1}, {-11, 0x05, 0, -1, -1}, {-7, 0x07, -1, 1, 3}, {-7, 0x02, -1, 0, 2},
               {-9, 0x06, -1, 6, -1}, {-10, 0x03, 3, -1, -1}, {1, 0xFF, -1, -1, -1}};
  for (const auto& c : cases) {
    // Preset again for each case, or a value set by the case before would hide a global that this
    // type leaves alone.
    JgCdFlltAtFlat = JgCdAtFlat = JgCdScaleAxis = -1;
    const int dim = Of(c.type);
    Dim(dim)->appFlags = c.flags;
    JsObjHandle h{dim, nullptr, 0};
    ASSERT_EQ(CdDimModGlobal(&h), 0);
    EXPECT_EQ(JgCdFlltAtFlat, c.fllt) << c.type;
    EXPECT_EQ(JgCdAtFlat, c.flat) << c.type;
    EXPECT_EQ(JgCdScaleAxis, c.axis) << c.type;
  }
  // These globals outlive the test, so the -1 marks must not stay behind for later ones.
  JgCdFlltAtFlat = JgCdAtFlat = JgCdScaleAxis = 0;
}

TEST_F(DimLinkTest, TheSmallAccessors) {
  // Link 10 is the dimension's ftr and 20 its ftr2. The modification types listed with 20 use the
  // second link; -8, -12 and the ordinary type 5 use the first.
  const struct {
    int type, link;
  } cases[] = {{-4, 20}, {-5, 20}, {-6, 20}, {-7, 20}, {-9, 20}, {-10, 20}, {-11, 20}, {-8, 10}, {-12, 10}, {5, 10}};
  for (const auto& c : cases) {
    const int dim = Of(c.type, 10);
    Dim(dim)->ftr2 = 20;
    JsObjHandle h{dim, nullptr, 0};
    int link = 0;
    ASSERT_EQ(CdDimGetFtrByType(&h, &link), 0);
    EXPECT_EQ(link, c.link) << c.type;
  }
  const int dim = Of(1);
  JsObjHandle h{dim, nullptr, 0};
  // The precision is read from entry 5 of colPrec.
  Dim(dim)->colPrec[5] = 3;
  Dim(dim)->cache = 77;
  EXPECT_EQ(CdDimGetPrec(&h), 3);
  ASSERT_EQ(CdDimClrCache(&h), 0);
  EXPECT_EQ(Dim(dim)->cache, 0);
  JsObjHandle other{Number(), nullptr, 0};
  int link = 0;
  EXPECT_EQ(CdDimGetFtrByType(&other, &link), 1);
  EXPECT_EQ(link, -1);
  // This call returns the precision itself and has no status to report a wrong object, so it
  // answers with the default 4.
  EXPECT_EQ(CdDimGetPrec(&other), 4);
  EXPECT_EQ(CdDimClrCache(&other), 1);
  EXPECT_EQ(CdDimModGlobal(&other), 1);
}

TEST_F(DimLinkTest, TheDragMessageReachesEveryDatum) {
  JsCdDim r = NewDim(3);
  // The group must be in the record before the object is added, since the datums made next belong
  // to it.
  r.datGrp = group;
  const int dim = AddDim(r);
  const std::vector<int> dats = MakeDatums(dim, 3, 2);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // Collects the visited indices in order, so the test checks the sequence as well as the set.
  struct Seen {
    std::vector<int> idx;
  } seen;
  m.arg1 = reinterpret_cast<uintptr_t>(&seen);
  // The message carries the state in arg1 and the function to call in arg2. The unary plus turns
  // the captureless lambda into a plain function pointer, which the cast to an integer needs.
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<Seen*>(msg->arg1)->idx.push_back(h->idx);
    return 0;
  });
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(CdDimTravDrag(&h, &m), 0);
  EXPECT_EQ(seen.idx, std::vector<int>({group, dats[0], dats[1], dats[2]}));  // the head too
  // A datum is not a dimension, so the walk cannot be started from one.
  JsObjHandle dat{dats[0], nullptr, 0};
  EXPECT_EQ(CdDimTravDrag(&dat, &m), 1);
}

// Adds equations to the fixture: their classes are set up and the walk over an equation set is put
// in the global target call table, the hook the expression lookup is tested with.
class DimEqTest : public DimLinkTest {
 protected:
  void SetUp() override {
    DimLinkTest::SetUp();
    CdEqClassSetup();
    CdEqnsClassSetup();
    // Saved before it is overwritten, because the table is shared by the whole process and
    // TearDown puts the old entry back.
    saved = JgDbTargCalls.eqnsTravEq;
    JgDbTargCalls.eqnsTravEq = CdEqnsTravEq;
  }
  void TearDown() override {
    JgDbTargCalls.eqnsTravEq = saved;
    DimLinkTest::TearDown();
  }
  int Eq(const char* name, const char* expr) {
    int idx = -1;
    EXPECT_EQ(CdEqCreate(name, expr, &idx), 0);
    return idx;
  }
  JfDbTargTrav saved = nullptr;
};

TEST_F(DimEqTest, TheExpressionComesFromTheHostsEquationOrTheFeature) {
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  JsObjHandle s{set, nullptr, 0};
  // A dimension finds its equation by name within the set its host names, so creating the
  // equations is not enough; they must be added to the set.
  for (int eq : {Eq("d1", "d0*2"), Eq("d2", "5")}) {
    JsObjHandle e{eq, nullptr, 0};
    ASSERT_EQ(CdEqnsAddEq(&s, &e), 0);
  }
  // Status 0 means a real expression, -1 an equation that is just a number (d2 = 5, whose text is
  // still returned), and 1 nothing found. The last three fail for an unknown name, an empty name
  // and a host of 0.
  const struct {
    const char* name;
    int host, st;
    const char* exp;
  } cases[] = {{"d1", set, 0, "d0*2"}, {"d2", set, -1, "5"}, {"d3", set, 1, ""}, {"", set, 1, ""}, {"d1", 0, 1, ""}};
  for (const auto& c : cases) {
    const int dim = Of(1, -1, 0, c.name);
    Dim(dim)->host = c.host;
    JsObjHandle h{dim, nullptr, 0};
    // Filled beforehand so that the empty string expected with status 1 shows the buffer was
    // cleared.
    char buf[64] = "old";
    EXPECT_EQ(CdDimGetExp(&h, buf, sizeof buf), c.st) << c.name;
    EXPECT_STREQ(buf, c.exp) << c.name;
  }
  char buf[4] = "old";
  JsObjHandle h{Of(1, -1, 0, "d1"), nullptr, 0};
  // With size 0 there is no room even for the terminator, so the buffer must stay as it was.
  EXPECT_EQ(CdDimGetExp(&h, buf, 0), 1);
  EXPECT_STREQ(buf, "old");
  JsObjHandle s2{set, nullptr, 0};
  EXPECT_EQ(CdDimGetExp(&s2, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "");
}

TEST_F(DimEqTest, TheEquationWalkSetsTheValueOfNamedDimensions) {
  // This equation is in no set, so the walk has to find it by name without a host.
  Eq("d1", "4");
  const int named = Of(1, -1, 0, "d1"), lost = Of(1, -1, 0, "nothere"), plain = Of(1);
  int g = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &g), 0);
  // The group mixes in an object that is no dimension; the walk must pass over it and still return
  // 0.
  for (int d : {named, lost, plain, Number()}) ASSERT_EQ(OmGrpAppend(g, d), 0);
  JkErrTestClear();
  ASSERT_EQ(CdDimGrpEqVal(g, 0), 0);
  EXPECT_EQ(Dim(named)->value, 4.0);
  // A name without an equation and an empty name both leave the 10.0 from Of in place.
  EXPECT_EQ(Dim(lost)->value, 10.0);
  EXPECT_EQ(Dim(plain)->value, 10.0);
}

TEST_F(DimEqTest, ABlocksDimensionLooksInTheTargetsFile) {
  // The target's file holds the equation; the dimension's host is a block
  // of the file being worked in.
  ASSERT_EQ(OmBinSetTarget("targ", kCdTargSlot, 0), 0);
  // The set and its equation are created in whichever file is active, so the target's slot is made
  // active first and slot 0 again before the block and the dimension are made.
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  JsObjHandle s{set, nullptr, 0}, e{Eq("d1", "x+1"), nullptr, 0};
  ASSERT_EQ(CdEqnsAddEq(&s, &e), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // The target's object is the equation set, which is how the lookup gets from the block host to
  // the right file.
  JsTargObj targ = TestTarg("", set, kCdClsSheet);
  JsTargObj* savedTarg = JgTargObj;
  JgTargObj = &targ;
  const uint8_t rec[8] = {};
  const int block = AddRaw(kCdClsBlock, rec, sizeof rec);
  const int dim = Of(1, -1, 0, "d1");
  Dim(dim)->host = block;
  JsObjHandle h{dim, nullptr, 0};
  char buf[32] = "";
  EXPECT_EQ(CdDimGetExp(&h, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "x+1");
  // The lookup may switch files to read the equation, but must leave slot 0 and its file active
  // again.
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, doc->bins[0]);
  // Put back before targ goes out of scope, or the global would point to a dead local.
  JgTargObj = savedTarg;
  JsObjBin* target = doc->bins[kCdTargSlot];
  // The slot is emptied before the file is closed, so the document never holds a pointer to a
  // closed file.
  doc->bins[kCdTargSlot] = nullptr;
  OmBinClose(&target);
}

}  // namespace
