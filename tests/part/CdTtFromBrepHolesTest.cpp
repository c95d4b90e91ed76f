// The hole and feature references of a read table relinked: the part's
// holes given links, the faces' owner-7 attributes set to their links'
// objects or removed, and the runs that leave the table alone.
#include <vector>

#include "PartTravFixture.h"
#include "part/CdTtLinks.h"
#include "part/CdTtMerge.h"
#include "table/TtAttr.h"

namespace {

using namespace part_state_test;
using namespace part_trav_test;

constexpr int kOwnerLink = 7;

class TtFromBrepHoles : public PartTravTest {
 protected:
  void SetUp() override {
    PartTravTest::SetUp();
    f = MakeFull();
    hole = Member(f.state0, &JsCdPart::idxHoles, kCdClsHole);
    feature = Plain(kCdClsFeature);
    tttest::MakeCube(t.get());
    face = tttest::At<JsFace>(tttest::At<JsShell>(t->tbl_shell, 0)->list_face, 0);
    for (int obj : {hole, feature, 7777}) Link(obj);
    ASSERT_EQ(TtBaseAddAttr(face, JkTtAttr(9, 0, 1)), 0);  // another owner's
  }
  void TearDown() override {
    TtFtrLinkEnd();
    FtrLinkDisable = 0;
    HoleAttrFound = 0;
    PartTravTest::TearDown();
  }
  void Link(int obj) {
    const int64_t items[5] = {0, 0, 0, 0, obj};
    ASSERT_EQ(TtBaseAddAttr(face, JkTtAttrSat(obj, items, kOwnerLink, 1)), 0);
  }
  // The fifth items of the face's owner-7 attributes, in ring order.
  std::vector<int64_t> Linked() {
    std::vector<int64_t> out;
    for (JsTtAttr* a = TtBaseGetAttr(face, kOwnerLink, 0); a; a = JkTtAttrNext(face, a))
      if (a->owner == kOwnerLink) out.push_back(static_cast<JsTtAttrSat*>(a)->extra);
    return out;
  }
  int Run() {
    JsObjHandle b{f.box.brep, nullptr, 0};
    return CdTtFromBrepHoles(&b, t.get());
  }
  Full f;
  int hole = -1, feature = -1;
  tttest::Table t;
  JsFace* face = nullptr;
};

TEST_F(TtFromBrepHoles, HolesGetLinksAndEachReferenceTakesItsLinksObject) {
  ASSERT_EQ(TtFtrLinkStart(), 0);
  // The feature's link stands for object 55; the hole's is made by the run
  // and stands for none yet; object 7777 has no link.
  ASSERT_EQ(CdTtDbListAdd(feature, 0, 0, 0, 0, nullptr, nullptr), 0);
  JsTtDbLink* rec = nullptr;
  ASSERT_EQ(JkListGetPtr(FtrLinks, 0, reinterpret_cast<void**>(&rec)), 0);
  rec->value = 55;
  const std::vector<int64_t> before = Linked();
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(HoleAttrFound, 1);
  ASSERT_EQ(HoleLinks->count, 1);
  int value = 0;
  EXPECT_EQ(CdTtDbFindHole(rec->name, hole, JgCdTtMergeCount, &value), 1);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(Linked(), std::vector<int64_t>{55});
  ASSERT_NE(TtBaseGetAttr(face, 9, 0), nullptr);
  // A second run finds the hole's link: no second one.
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(HoleLinks->count, 1);
}

TEST_F(TtFromBrepHoles, WithoutALinkRunOrWithLinksOffNothingChanges) {
  const std::vector<int64_t> before = Linked();
  ASSERT_EQ(Run(), 0);  // no run: no lists
  EXPECT_EQ(Linked(), before);
  ASSERT_EQ(TtFtrLinkStart(), 0);
  FtrLinkDisable = 1;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Linked(), before);
  EXPECT_EQ(HoleLinks->count, 0);
  FtrLinkDisable = 0;
  // A brep with no part.
  int lone = -1;
  ASSERT_EQ(CdBrepCreate2(-1, &lone), 0);
  JsObjHandle b{lone, nullptr, 0};
  ASSERT_EQ(CdTtFromBrepHoles(&b, t.get()), 0);
  EXPECT_EQ(Linked(), before);
  EXPECT_EQ(HoleLinks->count, 0);
  EXPECT_EQ(CdTtFromBrepHoles(nullptr, t.get()), 1);
  EXPECT_EQ(CdTtFromBrepHoles(&b, nullptr), 1);
}

// A part without holes raises no hole switch: the attributes stay.
TEST_F(TtFromBrepHoles, WithoutAHoleFoundNoAttributeChanges) {
  JsObjHandle s{f.state0, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&s), 0);
  static_cast<JsCdPart*>(s.obj->record)->idxHoles = -1;
  ASSERT_EQ(TtFtrLinkStart(), 0);
  const std::vector<int64_t> before = Linked();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(HoleAttrFound, 0);
  EXPECT_EQ(Linked(), before);
}

}  // namespace
