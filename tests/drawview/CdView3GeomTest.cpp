// A drawing view's geometry lists: adding, replacing and reading them by
// kind, the kind of a centre-line member, and the order and conditions of
// the traversals of its groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "OmTestAdd.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "view/CdViewState.h"

namespace {

constexpr int kRec = 508;  // the recording members
constexpr int kMsg = 7;    // the message the traversals send

// One log shared by both recorders. Run empties it first; a test that calls a traversal directly
// has to clear it itself or it compares the earlier visits too.
std::vector<int>& Seen() {
  static std::vector<int> seen;
  return seen;
}
// Ignores arg1. The drag test needs this, because its arg1 points to a JsCdV3Drag, which Record
// would misread as a JsCdV3GeomAttr.
int RecordPlain(JsObjHandle* h, JsObjMsg*) {
  Seen().push_back(*static_cast<const int32_t*>(h->obj->record));
  return 0;
}
// Logs the member's word, and with arg1 set appends the kind the walk handed over as two decimal
// digits: word 520 with kind 1 becomes 52001. This works only while kinds stay below 100.
int Record(JsObjHandle* h, JsObjMsg* m) {
  int word = *static_cast<const int32_t*>(h->obj->record);
  if (m->arg1) word = word * 100 + reinterpret_cast<const JsCdV3GeomAttr*>(m->arg1)->kind;
  Seen().push_back(word);
  return 0;
}

// Puts one view record into a document and registers the recorders for the member class, so a test
// can check a traversal by the sequence of words its members log.
class View3Geom : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdView3ClassSetup();
    OmMethodSet(kRec, kMsg, Record);
    OmMethodSet(kRec, kMsg + 1, RecordPlain);
    Seen().clear();
    JsView3 r{};
    // The record starts zeroed, but a group field without a group holds -1, so each list kind is
    // set through its offset. The groups that have no kind follow by name.
    for (int kind = 1; kind <= kCdV3GeomKinds; ++kind)
      *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(&r) + CdView3GeomListOffset(kind)) = -1;
    for (int32_t* w : {&r.dimGrp, &r.assocDimGrp, &r.assocEntGrp, &r.pnt3Grp, &r.profGrp, &r.compDir, &r.shellDir,
                       &r.pmiDimGrp, &r.pmiSymGrp, &r.brkGrp, &r.comp})
      *w = -1;
    // The switches start on so that no group is left out by default; the tests then turn them off
    // to see what disappears.
    r.show3DCurves = r.showThreads = r.hiddenLines = r.showDim = r.showPmi = 1;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &view.idx), 0);
  }
  // Looks the record up by index on each call, so a test reads the fields as they are after
  // objects were added or deleted. Prefer this to keeping the pointer.
  JsView3* V() {
    JsObjHandle h{view.idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(Bin(), view.idx, &h), 0);
    return static_cast<JsView3*>(h.obj->record);
  }
  int32_t& At(int offset) { return *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(V()) + offset); }
  // A recording member named after the field it stands in.
  int Member(int32_t word) {
    JsOmAddHead head = TestAddHead(&word, sizeof word, OmClassWord(kRec, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // Every group field of the record holding one member named by its offset.
  void FillAll() {
    // Walks the record word by word and skips the offsets that are not group fields; an object
    // index written there would overwrite other data such as switches or line attributes. The skip
    // list and the expected offsets in the tests depend on the record's layout and must change
    // with it.
    for (int off = 480; off < 1000; off += 4) {
      if (off == 488 || off == 492 || off == 496 || off == 512 || off == 540 || (off >= 552 && off < 812) ||
          off == 820 || off == 824 || off == 828 || off == 832 || off == 836 || off == 860 || off == 868 ||
          off == 892 || (off >= 896 && off <= 904) || off == 912 || off == 916 || off == 940 || off == 960 ||
          off == 964 || (off >= 972 && off <= 980) || off == 988 || off == 996)
        continue;
      // The member is added before At looks up the record, since C++17 evaluates the right side of
      // an assignment first.
      At(off) = Member(off);
    }
  }
  // Sends a message without arg1, so Record logs the bare words and the result is the list of
  // field offsets in visiting order.
  std::vector<int> Run(int (*trav)(JsObjHandle*, JsObjMsg*)) {
    Seen().clear();
    JsObjMsg m;
    JsObjMsgInit(&m, kMsg);
    EXPECT_EQ(trav(&view, &m), 0);
    return Seen();
  }
  JsObjHandle view{-1, nullptr, 0};
};

TEST_F(View3Geom, ListsAreAddedReadAndReplacedByKind) {
  const int a = Member(1), b = Member(2);
  // The field is -1 here, so the first add has to create a group and store its index; the second
  // add below must reuse that group.
  ASSERT_EQ(CdView3AddGeomList(&view, 2, a), 0);
  const int group = V()->grp2;
  ASSERT_GE(group, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), group), kOmClassHead);
  ASSERT_EQ(CdView3AddGeomList(&view, 2, b), 0);
  EXPECT_EQ(V()->grp2, group);
  int32_t* field = nullptr;
  ASSERT_EQ(CdView3GetGeomList(&view, 2, &field), 0);
  EXPECT_EQ(*field, group);
  // The group it holds already: nothing is deleted.
  ASSERT_EQ(CdView3SetGeomList(&view, 2, group), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), kRec);
  // Another group: the old one goes with its members.
  const int c = Member(3);
  // The new value is a plain member, not a group: the field takes the index as given.
  ASSERT_EQ(CdView3SetGeomList(&view, 2, c), 0);
  EXPECT_EQ(V()->grp2, c);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), group), kOmNoClass);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), kOmNoClass);
}

TEST_F(View3Geom, Kind17IsReadAndSetButNotAddedTo) {
  const int a = Member(1);
  EXPECT_EQ(CdView3AddGeomList(&view, kCdV3GeomKindAnno, a), 1);
  int32_t* field = nullptr;
  EXPECT_EQ(CdView3GetGeomList(&view, kCdV3GeomKindAnno, &field), 0);
  EXPECT_EQ(field, &V()->grp17);
  EXPECT_EQ(CdView3SetGeomList(&view, kCdV3GeomKindAnno, a), 0);
  EXPECT_EQ(V()->grp17, a);
  // Valid kinds run from 1 to 27, so these lie just outside both ends. The pointer is preset to a
  // real field to prove that a failed read resets it to null.
  for (int kind : {0, 28, -1}) {
    field = &V()->grp1;
    EXPECT_EQ(CdView3GetGeomList(&view, kind, &field), 1);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(CdView3AddGeomList(&view, kind, a), 1);
    EXPECT_EQ(CdView3SetGeomList(&view, kind, a), 1);
  }
  // An object of another class is refused even with a valid kind.
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_EQ(CdView3GetGeomList(&other, 2, &field), 1);
}

TEST_F(View3Geom, ABendNoteListTakesThePointsItsLabelsName) {
  const int note = Member(1);
  const int point = TestAddPlain(doc, 78).idx;
  const int keep = TestAddPlain(doc, 509).idx;
  JsObjHandle nh{note, nullptr, 0};
  // Both objects are named by the note's label, but only the one of class 78 is deleted along with
  // the note; the one of class 509 must survive.
  const int label[] = {-5, point, keep, 0};
  ASSERT_EQ(OmLblSet(&nh, label), 0);
  V()->grp23 = note;
  ASSERT_EQ(CdView3SetGeomList(&view, 23, -1), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), point), kOmNoClass);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), keep), 509);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), note), kOmNoClass);
  EXPECT_EQ(V()->grp23, -1);
}

TEST_F(View3Geom, TheKindOfACentreLineMember) {
  // The kind is found from the group that holds the member. Kind 2 below is a valid list but not
  // among these, so its member gives -1, just like one in no group.
  const int kinds[] = {6, 8, 9, 12, 13, 14, 21, 22};
  for (int kind : kinds) {
    const int m = Member(kind);
    ASSERT_EQ(CdView3AddGeomList(&view, kind, m), 0);
    EXPECT_EQ(CdView3GetCLGeomList(&view, m), kind);
  }
  const int visible = Member(2);
  ASSERT_EQ(CdView3AddGeomList(&view, 2, visible), 0);
  EXPECT_EQ(CdView3GetCLGeomList(&view, visible), -1);
  EXPECT_EQ(CdView3GetCLGeomList(&view, Member(99)), -1);  // in no group
}

TEST_F(View3Geom, EachTraversalVisitsItsGroupsInOrder) {
  FillAll();
  using T = int (*)(JsObjHandle*, JsObjMsg*);
  // The numbers are field offsets, and order counts: CdView3TravGeom starts with 500, while
  // CdView3TravPrjGeom visits it last.
  const struct {
    T trav;
    std::vector<int> groups;
  } cases[] = {
      {CdView3TravGeom, {500, 520, 524, 528, 532, 968}},
      {CdView3TravGeom2, {500, 520, 524, 528, 532, 968, 864, 856}},
      {CdView3TravPrjGeom, {520, 524, 528, 532, 500}},
      {CdView3TravHidGeom, {524, 532, 880, 936, 876, 872, 924, 948, 856}},
      {CdView3Trav3DCurves, {864, 856}},
      {CdView3TravSectGeom, {500, 844}},
      {CdView3TravTopCent, {812}},
      {CdView3TravHidTopCent, {872}},
      {CdView3TravCentLine, {548}},
      {CdView3TravHidCentLine, {876}},
      {CdView3TravThread, {544}},
      {CdView3TravHidThread, {880}},
      {CdView3TravThreadEnd, {932}},
      {CdView3TravHidThreadEnd, {936}},
      {CdView3TravBendLine, {920}},
      {CdView3TravHidBendLine, {924}},
      {CdView3TravBendNote, {944}},
      {CdView3TravHidBendNote, {948}},
      {CdView3Trav3DPoint, {852}},
      {CdView3Trav3DPointLst, {884}},
      {CdView3Trav3DAnnoLst, {848}},
      {CdView3TravAssocEnt, {844}},
      {CdView3TravAssocDim, {840}},
      {CdView3TravProf, {984}},
      {CdView3TravCompDir, {536}},
      {CdView3TravShellDir, {992}},
      {CdView3TravDim, {504}},
      {CdView3TravPMIDim, {952}},
      {CdView3TravPMISym, {956}},
      {CdView3TravBrk, {928}},
      {CdView3TravBeads, {484}},
      {CdView3TravVisGeom, {520, 524, 528, 532, 864, 884, 856, 544, 880, 932, 936, 504, 952, 956, 968}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.trav), c.groups) << c.groups.front();
}

TEST_F(View3Geom, TheVisibleGeometryFollowsTheCategoriesAndSwitches) {
  FillAll();
  // Line type 255 means the category is not drawn; only 520 drops out. The changes below add up,
  // each step starting from the state the last one left.
  V()->lines[kCdV3CatVisible].lineType = 255;
  EXPECT_EQ(Run(CdView3TravVisGeom),
            (std::vector<int>{524, 528, 532, 864, 884, 856, 544, 880, 932, 936, 504, 952, 956, 968}));
  V()->hiddenLines = 0;
  V()->showThreads = 0;
  V()->show3DCurves = 0;
  EXPECT_EQ(Run(CdView3TravVisGeom), (std::vector<int>{528, 504, 952, 956, 968}));
  // Drops 504, 952 and 956 although showDim and showPmi are still on. It is a global, so it must
  // be reset before the next step and the next test.
  JgNoDetailBound = 1;
  EXPECT_EQ(Run(CdView3TravVisGeom), (std::vector<int>{528, 968}));
  JgNoDetailBound = 0;
  V()->lines[kCdV3CatList27].lineType = 255;
  V()->showDim = V()->showPmi = 0;
  EXPECT_EQ(Run(CdView3TravVisGeom), (std::vector<int>{528}));
}

TEST_F(View3Geom, TheAttributeWalkHandsEachGroupItsKindAndCategory) {
  FillAll();
  for (int c = 0; c < kCdView3Categories; ++c) {
    V()->lines[c] = JsWireAt{static_cast<uint8_t>(c + 1), 0, 1, 0};
    // Layers from 100 up differ from each other, so a layer taken from a category can be told from
    // the active layer checked below.
    V()->layers[c] = 100 + c;
  }
  JsCdV3GeomAttr data{};
  // Marks the caller's part of the data; the walk may rewrite the rest for each group but must
  // leave these bytes alone.
  std::memset(data.caller, 0xAB, sizeof(data.caller));
  JsObjMsg m;
  JsObjMsgInit(&m, kMsg);
  m.arg1 = reinterpret_cast<uintptr_t>(&data);
  // The detail type comes last on purpose: its extra group 844 is the final one visited, so the
  // layer left in data afterwards is that group's.
  for (uint8_t type : {uint8_t(0), uint8_t(kCdV3TypeDetail)}) {
    V()->type = type;
    Seen().clear();
    ASSERT_EQ(CdView3TravGeomAttr(&view, &m, 0), 0);
    // The last two digits are the walk's own kinds, not the list kinds: 968 belongs to category
    // kCdV3CatList27 yet arrives as 15.
    std::vector<int> want = {50000, 52001, 52402, 52803, 53204, 96815, 86408, 85609, 85210, 84811, 88413};
    if (type == kCdV3TypeDetail) want.push_back(84412);
    EXPECT_EQ(Seen(), want);
  }
  EXPECT_EQ(data.caller[15], 0xAB);
  EXPECT_EQ(data.layer, CdLayerActiveGet());  // the detail view's associated entities
  Seen().clear();
  // With the last argument 1 the walk stops after 968, so even the detail view's 844 is not
  // visited.
  ASSERT_EQ(CdView3TravGeomAttr(&view, &m, 1), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{50000, 52001, 52402, 52803, 53204, 96815}));
}

TEST_F(View3Geom, ADragTakesWhatItAsksFor) {
  FillAll();
  // With both requests set, 504, 952, 840 and 928 come along; with both clear, only 844 is left,
  // which moves in either case.
  JsCdV3Drag drag{1, 1};
  JsObjMsg m;
  JsObjMsgInit(&m, kMsg + 1);
  m.arg1 = reinterpret_cast<uintptr_t>(&drag);
  Seen().clear();
  ASSERT_EQ(CdView3TravDrag(&view, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{504, 952, 840, 928, 844}));
  drag = JsCdV3Drag{0, 0};
  Seen().clear();
  ASSERT_EQ(CdView3TravDrag(&view, &m), 0);
  EXPECT_EQ(Seen(), (std::vector<int>{844}));
  // A frozen layer moves nothing.
  int frozen = 1, visible = 1;
  ASSERT_EQ(CdLayerFrozenVisible(V()->layer, kCdLyrFvTableSet, &frozen, &visible), 0);
  Seen().clear();
  ASSERT_EQ(CdView3TravDrag(&view, &m), 0);
  EXPECT_TRUE(Seen().empty());
  // The frozen state sits in the layer table, not in the view, so it is put back by hand.
  frozen = 0;
  CdLayerFrozenVisible(V()->layer, kCdLyrFvTableSet, &frozen, &visible);
}

TEST_F(View3Geom, AShadedViewWithAComponentIsNotDisplayedHere) {
  // The recorder goes on the view class itself for this test and is removed at the end, so later
  // messages of this number to a view do not reach it.
  OmMethodSet(kCdView3Class, kMsg, Record);
  V()->dispMode = 2;
  V()->comp = Member(5);
  EXPECT_TRUE(Run(CdView3DispTrav).empty());
  V()->dispMode = 0;
  EXPECT_EQ(Run(CdView3DispTrav).size(), 1u);
  OmMethodSet(kCdView3Class, kMsg, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
