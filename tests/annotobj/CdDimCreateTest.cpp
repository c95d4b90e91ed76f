// A dimension made from an information record, read back and written back
// after an evaluation.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DimFixture.h"
#include "TestTarg.h"
#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDim3.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmFile.h"
#include "part/CdLyr.h"
#include "part/CdLyrVar.h"
#include "pick/CdLayer.h"
#include "settings/CdUnit.h"

namespace {

// Takes a dimension through its life: CdDimCreate stores a JsDimInfo record as objects, CdDimGet
// reads it back, and CdDimUpdInfo, CdDimMod or CdDimModObj change it. The tests build the record
// with Info, store it with Create and look at the stored objects through the base fixture's
// accessors. The creation also draws on the global attributes in JgCdDimAttr, so these are saved,
// set to known values and put back around each test. Datums() lists the group held in `group`,
// which has to be set from the dimension's datGrp first. The failure tests make the nth allocation
// fail and check that nothing is left half done.
class DimCreateTest : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    savedAt = JgCdDimAttr;
    JgCdDimAttr = JsDimAttr{};
    JgCdDimAttr.scale = 1.0;
    JgCdDimAttr.styleId = 9;
    JgCdDimAttr.fontType = 3;
    JgCdDimAttr.txtColor = 5;
    std::strcpy(JgCdDimAttr.suffix, "mm");
    // Zeroed so that the 1 seen after a creation can only come from that creation.
    JgVarSolveReq = 0;
  }
  void TearDown() override {
    JgCdDimAttr = savedAt;
    DimObjTest::TearDown();
  }
  // An information record of the type, value and members (each with two
  // points and a text "t<i>").
  JsDimInfo Info(int type, double value, int members) {
    JsDimInfo info{};
    info.type = type;
    info.numbers[0] = value;
    info.plane.ident = 1;
    std::strcpy(info.text, "10");
    if (members > 0) {
      // The lists belong to the record, so a test that asks for members releases them with
      // dmFreeDimInfo. The count is set separately from the allocation.
      EXPECT_EQ(dmVLAlloc(kDmVLMember, members, &info.members), 0);
      info.members.count = members;
      auto* m = static_cast<JsPerDmAttr*>(info.members.data);
      for (int i = 0; i < members; ++i) {
        m[i].byte0 = 1;
        m[i].value = 1.0 + i;
        EXPECT_EQ(dmVLAlloc(kDmVLPoint2, 2, &m[i].points), 0);
        m[i].points.count = 2;
        // The points are x, y pairs of doubles, so index 2 is the x of the second point.
        static_cast<double*>(m[i].points.data)[2] = 1.0;
        const std::string t = "t" + std::to_string(i);
        // Three bytes hold "t" and up to two digits. The count below is the text's length without
        // a terminator, 2 for "t0".
        EXPECT_EQ(dmVLAlloc(kDmVLByte, 3, &m[i].text), 0);
        std::memcpy(m[i].text.data, t.data(), t.size());
        m[i].text.count = static_cast<int32_t>(t.size());
      }
    }
    return info;
  }
  int Create(const JsDimInfo& info) {
    // Starts at -1, so a creation that writes no index is caught by the callers' check for at
    // least 1.
    int idx = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &idx), 0);
    return idx;
  }
  std::string TextOf(int dim) {
    char* t = nullptr;
    // A failed look-up gives a text that no expectation matches, instead of a crash on a null
    // pointer.
    if (OmBinStringInqStringMem(Bin(), Dim(dim)->text, &t) != 0 || !t) return "<none>";
    std::string s = t;
    // The look-up hands over an allocated string, so it is copied first and then freed here.
    JkMemFree(&t);
    return s;
  }
  // Counts the used indexes from 1 to 1999. The tests compare two such counts, so objects that
  // were there before do not matter.
  int Objects() {
    int n = 0;
    for (int i = 1; i < 2000; ++i) n += Head(i) ? 1 : 0;
    return n;
  }

  JsDimAttr savedAt{};
};

TEST_F(DimCreateTest, ATextTypeWithoutMembersGetsAPlaceholderDisplay) {
  JsDimInfo info = Info(-1, 4.5, 0);
  info.ftrLink = 7;
  // A feature link of 0 is stored as -1, while the 7 above is kept as given.
  info.ftrLink2 = 0;
  info.flags[2] = 1;  // use text
  const int dim = Create(info);
  ASSERT_GE(dim, 1);
  EXPECT_EQ(JgVarSolveReq, 1);
  EXPECT_EQ(Head(Dim(dim)->disp)->classId, kOmClassNull);
  EXPECT_EQ(Dim(dim)->datGrp, -1);
  EXPECT_EQ(Dim(dim)->ftr, 7);
  EXPECT_EQ(Dim(dim)->ftr2, -1);
  EXPECT_EQ(Dim(dim)->useText, 1);
  // The 5 is the text colour that SetUp put into the current attributes.
  EXPECT_EQ(Dim(dim)->colPrec[2], 5);
  // Neither the current style 9 nor the current font type 3 reaches the dimension: it gets -1 and
  // 1.
  EXPECT_EQ(Dim(dim)->styleId, -1);
  EXPECT_EQ(Dim(dim)->fontType, 1);
  // The style id comes back; the font type stays 1.
  EXPECT_EQ(JgCdDimAttr.styleId, 9);
  EXPECT_EQ(JgCdDimAttr.fontType, 1);
  const std::string f(1, 0x13), s(1, 0x14);
  // The record's text stands before the first 0x14 and the current suffix "mm" after the first
  // 0x13. The remaining fields are empty but keep their separators, so a field is found by its
  // position.
  EXPECT_EQ(TextOf(dim), "10" + s + f + "mm" + f + f + f + f + f + f + f + f + s + s + f + f + f + s);

  JsObjHandle h{dim, nullptr, 0};
  JsDimInfo back;
  ASSERT_EQ(CdDimGet(0, &h, &back), 0);
  EXPECT_EQ(back.evalMode, 3);
  EXPECT_EQ(back.outMode, 1);
  EXPECT_EQ(back.type, -1);
  EXPECT_EQ(back.numbers[0], 4.5);
  EXPECT_EQ(back.ftrLink, 7);
  EXPECT_EQ(back.flags[2], 1);
  EXPECT_STREQ(back.text, "10");
  EXPECT_EQ(back.members.count, 0);  // a text type gets no member
  // The read must give back every lock it takes, or the dimension would stay locked after it.
  EXPECT_EQ(Head(dim)->lockCount, 0);
  dmFreeDimInfo(&back);
  // Nothing to write back without members.
  const auto touches = Head(dim)->modCount;
  EXPECT_EQ(CdDimUpdInfo(&h, &back), 0);
  EXPECT_EQ(Head(dim)->modCount, touches);
}

TEST_F(DimCreateTest, MembersBecomeDatumsWithOrWithoutTheirOwnAttributes) {
  // Both types make one datum per member, but only type 3 gives each datum an attribute object of
  // its own; type 48 leaves ownAt at -1.
  for (int type : {3, 48}) {
    JsDimInfo info = Info(type, 0.0, 2);
    info.flags[1] = 1;  // a given value: not evaluated
    const int dim = Create(info);
    ASSERT_GE(dim, 1);
    ASSERT_GE(Dim(dim)->datGrp, 1);
    group = Dim(dim)->datGrp;
    const std::vector<int> dats = Datums();
    ASSERT_EQ(dats.size(), 2u);
    for (int d : dats) {
      if (type == 3)
        EXPECT_GE(Dat(d)->ownAt, 1);
      else
        EXPECT_EQ(Dat(d)->ownAt, -1);
    }
    JsObjHandle h{dim, nullptr, 0};
    JsDimInfo back;
    ASSERT_EQ(CdDimGet(1, &h, &back), 0);
    ASSERT_EQ(back.members.count, 2);
    const auto* m = static_cast<const JsPerDmAttr*>(back.members.data);
    // Info numbers the values from 1.0, so the second member holds 1.0 + 1 = 2.0.
    EXPECT_EQ(m[1].value, 2.0);
    ASSERT_EQ(m[1].text.count, 2);
    EXPECT_EQ(std::string(static_cast<const char*>(m[1].text.data), 2), "t1");
    EXPECT_EQ(back.pointCount, 0);  // mode 0 only
    // The evaluated result written back.
    auto* w = static_cast<JsPerDmAttr*>(back.members.data);
    // The first member stands for the whole dimension on write-back: its value goes to the
    // dimension and to the first datum, its radius to nums[0] and its end angle to nums[2].
    w[0].value = 12.5;
    w[0].radius = 1.0;
    w[0].endAngle = 3.0;
    back.refStatus = -2;
    ASSERT_EQ(CdDimUpdInfo(&h, &back), 0);
    EXPECT_EQ(Dim(dim)->value, 12.5);
    EXPECT_EQ(Dim(dim)->nums[0], 1.0);
    EXPECT_EQ(Dim(dim)->nums[2], 3.0);
    EXPECT_EQ(Dim(dim)->state, -2);
    EXPECT_EQ(Dat(dats[0])->value[0], 12.5);
    dmFreeDimInfo(&back);
    dmFreeDimInfo(&info);
  }
}

TEST_F(DimCreateTest, ABracketedValueIsPrinted) {
  const struct {
    int type;
    double value;
    // Only the length is divided by the unit factor: 10.0 / 2.0 prints as 5. For type 48 the 0.5
    // stays 0.5, and a zero is printed with two decimals.
    const char* text;
  } cases[] = {{48, 0.0, "[0.00]"}, {48, 0.5, "[0.5]"}, {1, 10.0, "[5]"}};
  const JsCfUnit saved = JgCfLin;
  JgCfLin.factor = 2.0;  // lengths in the current unit
  for (const auto& c : cases) {
    JsDimInfo info = Info(c.type, c.value, 1);
    info.flags[1] = 1;
    const int dim = Create(info);
    // Set on the stored dimension after its creation, so the brackets are added by the read and
    // not by the stored text.
    Dim(dim)->bracket = 1;
    JsObjHandle h{dim, nullptr, 0};
    JsDimInfo back;
    ASSERT_EQ(CdDimGet(0, &h, &back), 0);
    EXPECT_STREQ(back.text, c.text) << c.type;
    dmFreeDimInfo(&back);
    dmFreeDimInfo(&info);
  }
  JgCfLin = saved;
}

TEST_F(DimCreateTest, AnInvalidDimensionFailsAndIsMarked) {
  // A type out of range; an evaluated type without datums.
  for (int type : {95, 1}) {
    // A valid text dimension is stored first and its type is then overwritten in place. It has no
    // datums, which is what makes type 1 invalid here.
    JsDimInfo info = Info(-1, 1.0, 0);
    const int dim = Create(info);
    Dim(dim)->type = static_cast<int16_t>(type);
    JsObjHandle h{dim, nullptr, 0};
    JsDimInfo back;
    // Cleared on each pass, so the one logged error belongs to this read.
    JkErrTestClear();
    EXPECT_EQ(CdDimGet(0, &h, &back), 1);
    // The failed read changes the stored record: type 0 marks it as invalid.
    EXPECT_EQ(Dim(dim)->type, 0);
    EXPECT_EQ(DbLoggedCount(kCdDimErrInvalid), 1);
    EXPECT_EQ(back.members.data, nullptr);
    EXPECT_EQ(Head(dim)->lockCount, 0);
  }
  // A handle to a datum in place of a dimension is refused as well.
  JsObjHandle dat{MakeDatums(AddDim(NewDim(1)), 1, 2)[0], nullptr, 0};
  JsDimInfo back;
  EXPECT_EQ(CdDimGet(0, &dat, &back), 1);
}

TEST_F(DimCreateTest, AReadThatRunsOutOfMemoryLeavesTheDimensionReadable) {
  JsDimInfo info = Info(3, 2.0, 2);
  const int dim = Create(info);
  // The record can go before the reads, because the stored dimension does not point into it.
  dmFreeDimInfo(&info);
  ASSERT_GE(dim, 1);
  JsObjHandle h{dim, nullptr, 0};
  // Each allocation in turn fails: the read fails with 1 and frees what it
  // read, and the dimension stays as stored and readable.
  for (long n = 1; n < 2000; ++n) {
    JsDimInfo back;
    JkErrTestClear();
    JkMemTestFailAt(n);
    const int st = CdDimGet(0, &h, &back);
    // Switched off right after the call, so that the checks below can allocate.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(back.members.count, 2);
      dmFreeDimInfo(&back);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(back.members.data, nullptr) << n;
    // Running out of memory must not be taken for an invalid dimension: nothing is logged as such
    // and the type is not set to 0.
    EXPECT_EQ(DbLoggedCount(kCdDimErrInvalid), 0) << n;
    ASSERT_EQ(Dim(dim)->type, 3) << n;
    EXPECT_EQ(Head(dim)->lockCount, 0) << n;
  }
  JsDimInfo back;
  ASSERT_EQ(CdDimGet(0, &h, &back), 0);
  EXPECT_EQ(back.type, 3);
  dmFreeDimInfo(&back);
}

// A dimension keeps its label's numbered values in information objects:
// read back in order, replaced on write-back; each failing allocation of
// the creation leaves nothing.
TEST_F(DimCreateTest, NumberedValuesRoundTripAndAFailedCreationLeavesNothing) {
  JsDimInfo info = Info(3, 0.0, 2);
  JsDmNumVal recs[2]{};
  std::strcpy(recs[0].name, "D1");
  recs[0].value = 12.5;
  std::strcpy(recs[1].name, "D2");
  recs[1].value = 7.0;
  // The list points at the local array, so it has to be emptied before dmFreeDimInfo is called on
  // the record.
  info.infoObjs = JsDimVList{0, kDmVLInfoObj, 2, 2, recs};
  bool failed = false;
  int dim = -1;
  const int before = Objects();
  for (long n = 1; n < 2000; ++n) {
    JkMemTestFailAt(n);
    // Called directly, because Create expects success on each call.
    const int st = CdDimCreate(&info, 0, &dim);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(dim, -1) << n;
    EXPECT_EQ(Objects(), before) << n;
  }
  // Without at least one failed pass the checks in the loop would never have run.
  EXPECT_TRUE(failed);
  ASSERT_GE(dim, 1);
  JsObjHandle h{dim, nullptr, 0};
  JsDimInfo back;
  ASSERT_EQ(CdDimGet(0, &h, &back), 0);
  ASSERT_EQ(back.infoObjs.count, 2);
  const auto* got = static_cast<const JsDmNumVal*>(back.infoObjs.data);
  EXPECT_STREQ(got[0].name, "D1");
  EXPECT_EQ(got[0].value, 12.5);
  EXPECT_STREQ(got[1].name, "D2");
  EXPECT_EQ(got[1].value, 7.0);
  dmFreeDimInfo(&back);
  // The write-back replaces the values by the record's.
  recs[0].value = 3.0;
  // The record now lists one value where two are stored, so a count of 1 afterwards shows that the
  // old ones were replaced and not merged.
  info.infoObjs.count = 1;
  ASSERT_EQ(CdDimUpdInfo(&h, &info), 0);
  ASSERT_EQ(CdDimGet(0, &h, &back), 0);
  ASSERT_EQ(back.infoObjs.count, 1);
  EXPECT_EQ(static_cast<const JsDmNumVal*>(back.infoObjs.data)[0].value, 3.0);
  dmFreeDimInfo(&back);
  info.infoObjs = JsDimVList{};
  dmFreeDimInfo(&info);
}

// A deleted dimension takes what it owns with it: its text, points,
// datums with their parts and information objects.
TEST_F(DimCreateTest, ADeletedDimensionLeavesNothingBehind) {
  JsDimInfo info = Info(3, 0.0, 2);
  JsDmNumVal rec{};
  info.infoObjs = JsDimVList{0, kDmVLInfoObj, 1, 1, &rec};
  const int before = Objects();
  const int dim = Create(info);
  // Makes sure that the creation stored a good number of objects, or the equal counts after the
  // deletion would prove little.
  ASSERT_GT(Objects(), before + 10);
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(JgOm, Bin(), &h), 0);
  EXPECT_EQ(Objects(), before);
  info.infoObjs = JsDimVList{};
  dmFreeDimInfo(&info);
}

TEST_F(DimCreateTest, AModificationMakesBeforeItRemoves) {
  JsDimInfo info = Info(3, 0.0, 2);
  info.flags[1] = 1;
  const int dim = Create(info);
  group = Dim(dim)->datGrp;
  ASSERT_EQ(Datums().size(), 2u);
  JsObjHandle h{dim, nullptr, 0};
  JsDimInfo next = Info(3, 0.0, 1);
  std::strcpy(next.text, "20");
  const int objects = Objects();
  ASSERT_EQ(CdDimMod(&h, &next), 0);
  // The old datums went, with what they owned (points, displays, own
  // attributes): one datum with its five objects in place of two.
  EXPECT_EQ(CountOfClass(kCdClsDimDat), 1);
  // One datum fewer is exactly five objects fewer; a larger count would mean that an old part was
  // left behind.
  EXPECT_EQ(Objects(), objects - 5);
  group = Dim(dim)->datGrp;
  EXPECT_EQ(Datums().size(), 1u);
  EXPECT_EQ(TextOf(dim).substr(0, 2), "20");
  // The members' texts are part of the dimension's text too, so the new member's "t0" must be in
  // it.
  EXPECT_NE(TextOf(dim).find("t0"), std::string::npos);
  EXPECT_EQ(Dim(dim)->link95, -1);
  // A failing step leaves the dimension as it was: each allocation of the
  // modification fails in turn (the label's words appended last among
  // them), and a modification that goes through is the next one's start.
  int words[] = {5, 0};
  next.labelCount = 1;
  next.labels = words;
  int failures = 0;
  for (long n = 1; n < 40; ++n) {
    // Both are taken anew on each pass, because a pass that succeeds changes the dimension and its
    // objects.
    const int before = Objects();
    const JsCdDim kept = *Dim(dim);
    JkMemTestFailAt(n);
    const int st = CdDimMod(&h, &next);
    JkMemTestFailAt(0);
    if (st == 0) continue;
    ++failures;
    EXPECT_EQ(Objects(), before) << n;
    // Compared byte for byte, so a change in any field shows, also in those no other check names.
    EXPECT_EQ(std::memcmp(&kept, Dim(dim), sizeof kept), 0) << n;
  }
  EXPECT_GT(failures, 0);
  // The label words are a local array, so the record lets go of them before it is freed.
  next.labelCount = 0;
  next.labels = nullptr;
  dmFreeDimInfo(&next);
  dmFreeDimInfo(&info);
}

// A feature's description replaces the definition; the current attributes
// are as before.
TEST_F(DimCreateTest, ADescriptionModifiesTheDimension) {
  JsDimInfo info = Info(3, 0.0, 2);
  info.flags[1] = 1;
  const int dim = Create(info);
  JsDim3 d{};
  d.kind = 25;
  for (int i = 0; i < 8; ++i) d.pts[i] = JsPoint2{double(i), 1.0};
  // Steps of 5 hit indexes 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, which makes it the
  // identity.
  for (int i = 0; i < 4; ++i) d.mat[5 * i] = 1.0;
  d.value = 0.5;
  // A value set just before the call, to show that the call leaves the current attributes as they
  // were.
  JgCdDimAttr.angPrecision = 4;
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(CdDimModObj(&d, 2, -1, -1, &h), 0);
  // Kind 25 of the description becomes type 48, and its 8 points become the 16 coordinates of the
  // single new datum.
  EXPECT_EQ(Dim(dim)->type, 48);
  EXPECT_EQ(Dim(dim)->dimNum, 2);
  EXPECT_EQ(Dim(dim)->infoFlag, 1);
  EXPECT_EQ(JgCdDimAttr.angPrecision, 4);
  group = Dim(dim)->datGrp;
  ASSERT_EQ(Datums().size(), 1u);
  EXPECT_EQ(Points(Dat(Datums()[0])->points).size(), 16u);
  dmFreeDimInfo(&info);
}

}  // namespace

namespace {

std::vector<int> gLayers;  // the layer objects the sheet's walk visits
// Takes the place of the sheet's layer walk. The callback comes in arg2, sees only handles that
// OmUpdHandle accepts and ends the walk by returning non-zero; the walk itself still returns 0.
int WalkLayers(JsObjHandle*, JsObjMsg* msg) {
  auto cb = reinterpret_cast<int (*)(JsObjHandle*, JsObjMsg*)>(msg->arg2);
  for (int idx : gLayers) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) == 0 && cb(&h, msg) != 0) break;
  }
  return 0;
}

TEST_F(DimCreateTest, OnASheetTheAttributesLayerIsTakenOnlyWhenItIsFound) {
  CdLyrClassSetup();
  JsTargObj targ = TestTarg("", 1, kCdClsSheet);
  JsTargObj* savedTarg = JgTargObj;
  const JfDbTargTrav savedWalk = JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr];
  const uint8_t savedActive = JgCdLayer;
  JgTargObj = &targ;
  JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = WalkLayers;
  JgCdLayer = 2;
  // Without the target's bin the look-up fails: the active layer.
  JgCdDimAttr.layer = 5;
  EXPECT_EQ(Dim(Create(Info(-1, 1.0, 0)))->layer, 2);
  ASSERT_EQ(OmBinSetTarget("targ", kCdTargSlot, 0), 0);
  // The layer has to be created in the target's bin, so that bin is active for the creation and
  // bin 0 again before the next dimensions are made.
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  JsLyrInfo li{};
  std::strcpy(li.name, "Dims");
  li.id = 5;
  JsObjHandle lyr{-1, nullptr, 0};
  ASSERT_EQ(CdLyrCreate(&li, &lyr), 0);
  gLayers = {lyr.idx};
  ASSERT_EQ(OmBinSetActive(0), 0);
  // Layer 5 exists and is taken. Layer 6 is not found and -1 names none, so both fall back to the
  // active layer 2.
  const struct { int attr, layer; } cases[] = {{5, 5}, {6, 2}, {-1, 2}};
  for (const auto& c : cases) {
    JgCdDimAttr.layer = c.attr;
    EXPECT_EQ(Dim(Create(Info(-1, 1.0, 0)))->layer, c.layer) << c.attr;
  }
  gLayers.clear();
  JgCdLayer = savedActive;
  JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = savedWalk;
  JgTargObj = savedTarg;
  JsObjBin* target = doc->bins[kCdTargSlot];
  // The slot is emptied before the bin is closed, so the document keeps no pointer to a closed
  // bin.
  doc->bins[kCdTargSlot] = nullptr;
  OmBinClose(&target);
}

}  // namespace

namespace {

constexpr int kNamedCls = 231;  // a stand-in feature named "Boss"

int NamedFtrName(JsObjHandle*, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  return out ? OmNameSet(out, "Boss") : 0;
}

TEST_F(DimCreateTest, ADimensionOfAFeaturesParameterIsNamedAfterIt) {
  OmMethodSet(kNamedCls, kOmMethodName, NamedFtrName);
  const uint8_t rec[8] = {};
  // The content does not matter: the object is there to carry the class whose name method was set
  // above.
  const int ftr = AddRaw(kNamedCls, rec, sizeof rec);
  const struct {
    int number;
    // Parameter 2 gives the feature's name followed by "_d2"; number 0 leaves the name empty,
    // although the feature is linked.
    const char* name;
  } cases[] = {{2, "Boss_d2"}, {0, ""}};
  for (const auto& c : cases) {
    JsDimInfo info = Info(-1, 1.0, 0);
    info.ftrLink = ftr;
    info.dimNumber = c.number;
    const int dim = Create(info);
    ASSERT_GE(dim, 1);
    // The length is bounded by the field, so a name that fills it without a terminator is still
    // read correctly.
    EXPECT_EQ(std::string(Dim(dim)->name, strnlen(Dim(dim)->name, sizeof Dim(dim)->name)), c.name) << c.number;
  }
}

}  // namespace
