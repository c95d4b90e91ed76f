// Bringing an animation up to date with its part: the dimensions of an
// alignment feature taken, the part's light and layer groups copied where
// the animation has none, the target put back, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "AlignFixture.h"
#include "BarePart.h"
#include "DbLogged.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "annot/CdDim.h"
#include "assembly/CdAnim.h"
#include "feature/CdFtr.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"

namespace {

using align_test::Align;

// The variables written to the stand-in dimensions, by object.
std::map<int, std::vector<int>> gDimVars;
// Logs writes only, as a read comes with a negative code. The code is left as it is, so each
// variable counts as handled, and a read leaves the sender's buffer untouched.
int DimVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code > 0) gDimVars[h->idx].push_back(*code);
  return 0;
}

class AnimUpd : public Align {
 protected:
  FtrClassScope ftrClasses;  // the feature classes for the case
  // The base fixture comes first, since the part and the animation are made in its document. The
  // target path then leads through the part to the animation, which is the state an update expects
  // and has to restore.
  void SetUp() override {
    Align::SetUp();
    ASSERT_EQ(OmPrjOpen("/"), 0);
    OmMethodSet(kCdClsDim, kOmMethodVar, DimVar);
    gDimVars.clear();
    part = assy_test::MakeBarePart(doc, bin);
    JsObjHandle a{-1, nullptr, 0};
    ASSERT_EQ(CdAnimCreate("Walk", 0, 0, 0, &a), 0);
    anim = a;
    // CdAnimCreate is not told of the part, so the link is set by hand; without it the update
    // refuses.
    AnimRec()->part = part;
    targ.pathCount = 3;
    targ.path[0] = -2;
    targ.path[1] = part;
    targ.path[2] = anim.idx;
    targ.cls = kCdClsAnim;
    targ.handle = JsObjHandle{anim.idx, nullptr, 0};
    savedTarg = JgTargObj;
    JgTargObj = &targ;
    JkErrTestClear();
  }
  void TearDown() override {
    // JgTargObj points into this fixture, so it is put back before the fixture goes away.
    JgTargObj = savedTarg;
    OmPrjClose();
    Align::TearDown();
  }
  JsCdAnimRec* AnimRec() {
    JsObjHandle h = anim;
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdAnimRec*>(h.obj->record) : nullptr;
  }
  // A dimension whose feature link is ftr.
  int Dim(int ftr) {
    std::vector<uint8_t> r(kCdDimMinRec, 0);
    std::memcpy(r.data() + kCdDimOffFtr, &ftr, sizeof(ftr));
    // The second feature link must be -1 for none; the zero the record is filled with would not
    // say that.
    const int none = -1;
    std::memcpy(r.data() + kCdDimOffFtr2, &none, sizeof(none));
    JsOmAddHead h = TestAddHead(r.data(), r.size(), OmClassWord(kCdClsDim, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // A group of the members, held by the part.
  int Group(const std::vector<int>& members) {
    // Starts as no group. The first add makes the group and stores its index here, and later adds
    // go to the same one; an empty list therefore gives -1.
    int field = -1;
    JsObjHandle owner{part, nullptr, 0};
    for (int m : members) {
      JsObjHandle mh{m, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, &owner, &mh, &field), 0);
    }
    return field;
  }
  std::vector<int> Members(int group) {
    std::vector<int> out;
    int count = 0;
    int* list = nullptr;
    if (group >= 1 && OmDocGrpList(doc, bin, group, &count, &list) == 0) out.assign(list, list + count);
    if (list) JkMemFree(&list);
    return out;
  }
  int PartVar(int number) {
    int32_t v = -1;
    EXPECT_EQ(CdObjVarGetIdx(part, number, &v), 0);
    return v;
  }

  int part = -1;
  JsObjHandle anim{-1, nullptr, 0};
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
};

TEST_F(AnimUpd, TheGroupsTheAnimationLacksComeFromThePart) {
  const int lights = Group({Plain(), Plain()});
  const int layers = Group({Plain()});
  // The part keeps its light group in variable 190 and its layer group in variable 93.
  int32_t v = lights;
  ASSERT_EQ(CdObjVarSetIdx(part, 190, &v), 0);
  v = layers;
  ASSERT_EQ(CdObjVarSetIdx(part, 93, &v), 0);
  // The animation gets a layer group of its own before the update, so one group is missing and one
  // is present.
  const int ownLayers = Group({Plain()});
  AnimRec()->layers = ownLayers;
  ASSERT_EQ(CdAnimUpdFromPart(&anim), 0);
  // The index itself is taken over, so the part and the animation name the same group afterwards.
  EXPECT_EQ(AnimRec()->lights, lights);
  EXPECT_EQ(AnimRec()->layers, ownLayers) << "a group the animation has stays";
  EXPECT_EQ(AnimRec()->views, PartVar(53));
  EXPECT_EQ(AnimRec()->dims, -1) << "the part has no dimension";
  // The target is the animation again.
  EXPECT_EQ(JgTargObj->pathCount, 3);
  EXPECT_EQ(JgTargObj->path[2], anim.idx);
}

TEST_F(AnimUpd, ADimensionOfAnAlignmentFeatureIsTaken) {
  int alignFtr = -1, plainFtr = -1;
  const JsCdFtrDef align{"Mate", "FtAssemMate", 7, kCdFtrKindPlain, 1, 0, 0, kCdFtrRoleAlign};
  const JsCdFtrDef plain{"Ext", "FtExtrude", 3, kCdFtrKindPlain, 0, 0, 0, kCdFtrRoleNone};
  ASSERT_EQ(CdFtrCreate(&align, &alignFtr), 0);
  ASSERT_EQ(CdFtrCreate(&plain, &plainFtr), 0);
  // Four dimensions that differ in their feature link: an alignment feature, a feature of another
  // role, an object from Plain() and no link at all. The first alone may be taken.
  const int dim = Dim(alignFtr);
  const int byPlain = Dim(plainFtr);
  const int byOther = Dim(Plain());
  const int loose = Dim(-1);
  int32_t dims = Group({dim, byPlain, byOther, loose});
  ASSERT_EQ(CdObjVarSetIdx(part, 67, &dims), 0);
  ASSERT_EQ(CdAnimUpdFromPart(&anim), 0);
  EXPECT_EQ(Members(AnimRec()->dims), std::vector<int>{dim});
  EXPECT_EQ(gDimVars[dim], std::vector<int>{171}) << "variable 171 cleared";
  // Dimensions that are not taken must not be written to either.
  for (int other : {byPlain, byOther, loose}) EXPECT_TRUE(gDimVars[other].empty()) << other;
}

TEST_F(AnimUpd, ItRefusesAnotherClassAndAMissingTarget) {
  // A handle that names the part, which is not an animation.
  JsObjHandle notAnim{part, nullptr, 0};
  EXPECT_EQ(CdAnimUpdFromPart(&notAnim), 1);
  JgTargObj = nullptr;
  int32_t v = Group({Plain()});
  ASSERT_EQ(CdObjVarSetIdx(part, 190, &v), 0);
  EXPECT_EQ(CdAnimUpdFromPart(&anim), 1);
  // The part had a light group to offer, so the -1 shows that the refusal comes before anything is
  // taken over.
  EXPECT_EQ(AnimRec()->lights, -1);
  AnimRec()->part = -1;
  // The target is valid again, so the missing part link is the one reason left for the refusal.
  JgTargObj = &targ;
  EXPECT_EQ(CdAnimUpdFromPart(&anim), 1) << "an animation without a part";
}

}  // namespace
