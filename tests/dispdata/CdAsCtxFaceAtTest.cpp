// The assembly-context face attributes: the map filled from a group's
// face-attribute items, keys of 0 and below left out, the shell set
// emptied by every fill while the map keeps its entries, and the named bin
// read for a target deep in an assembly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "dispdata/CdAsCtxFaceAt.h"
#include "entity/CdAttribute.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

constexpr int kItemCls = 479;  // the class of the face-attribute items (any)

class AsCtxFaceAt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdSfatClassSetup();
    savedTarg = JgTargObj;
    JgTargObj = nullptr;
    CdAsCtxFaceAtMapClear();
  }
  void TearDown() override {
    CdAsCtxFaceAtMapClear();
    JgTargObj = savedTarg;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // A surface attribute whose front colour is (r, 0, 0).
  int Sfat(uint8_t r) {
    JsSurfAt at{};
    at.front[0] = r;
    int idx = -1;
    EXPECT_EQ(CdSfatCreate("a", &at, &idx), 0);
    return idx;
  }
  // The group of items {kept, attr, face, shell}; its first member names it.
  int Group(const std::vector<JsCdAsCtxFaceAtItem>& items) {
    int field = -1;
    int32_t w = 0;
    JsOmAddHead oh = TestAddHead(&w, sizeof w, OmClassWord(kItemCls, 0));
    JsObjHandle owner{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &oh, &owner.idx), 0);
    for (JsCdAsCtxFaceAtItem it : items) {
      JsOmAddHead head = TestAddHead(&it, sizeof it, OmClassWord(kItemCls, 0));
      JsObjHandle m{-1, nullptr, 0};
      EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &m.idx), 0);
      EXPECT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &m, &field), 0);
    }
    return field;
  }
  int Red(int key) {
    JsSurfAt at{};
    at.front[0] = 99;
    return CdAsCtxFaceAtInq(key, &at) == 0 ? at.front[0] : -1;
  }
  JsObjDoc* doc = nullptr;
  JsTargObj* savedTarg = nullptr;
};

TEST_F(AsCtxFaceAt, TheItemsOfSurfaceAttributesAreMapped) {
  const int red = Sfat(200), blue = Sfat(10);
  const int other = Group({{0, 0, 0, 0}});  // an object of another class as the attribute
  const int g = Group({{0, red, 7, 70}, {0, blue, 0, 71}, {0, blue, -3, 72}, {0, other, 8, 73}, {0, blue, 9, 70}});
  EXPECT_EQ(Red(7), -1);  // the map empty
  ASSERT_EQ(CdAsCtxFaceAtMap(g, nullptr, 0), 0);
  EXPECT_EQ((std::vector<int>{Red(7), Red(9), Red(0), Red(-3), Red(8)}), (std::vector<int>{200, 10, -1, -1, -1}));
  // Only the shells of mapped faces: not those of keys 0 and -3 or of
  // another class's attribute.
  EXPECT_EQ((std::vector<int>{CdAsCtxShellInq(70), CdAsCtxShellInq(71), CdAsCtxShellInq(72), CdAsCtxShellInq(73),
                              CdAsCtxShellInq(-1)}),
            (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(CdAsCtxFaceAtInq(7, nullptr), 1);
}

TEST_F(AsCtxFaceAt, AFillEmptiesTheShellsButTheMapKeepsItsKeys) {
  const int red = Sfat(200), blue = Sfat(10);
  ASSERT_EQ(CdAsCtxFaceAtMap(Group({{0, red, 7, 70}}), nullptr, 0), 0);
  ASSERT_EQ(CdAsCtxFaceAtMap(Group({{0, blue, 7, 80}, {0, blue, 5, 81}}), nullptr, 0), 0);
  EXPECT_EQ((std::vector<int>{Red(7), Red(5)}), (std::vector<int>{200, 10}));  // key 7 keeps its first attribute
  EXPECT_EQ((std::vector<int>{CdAsCtxShellInq(70), CdAsCtxShellInq(80), CdAsCtxShellInq(81)}),
            (std::vector<int>{0, 1, 1}));
  ASSERT_EQ(CdAsCtxFaceAtMapClear(), 0);
  EXPECT_EQ((std::vector<int>{Red(7), CdAsCtxShellInq(80)}), (std::vector<int>{-1, 0}));
}

TEST_F(AsCtxFaceAt, ADeepTargetReadsTheNamedBinAndPutsTheTargetBack) {
  const int red = Sfat(200);
  const int g = Group({{0, red, 7, 70}});
  JsTargObj targ{};
  targ.pathCount = 3;
  JgTargObj = &targ;
  // The bin "far", bound in slot 2.
  JsObjBin* active = doc->activeBin;
  ASSERT_EQ(OmBinSetTarget("far", 2, 0), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  ASSERT_EQ(doc->activeBin, active);
  JsObjBin* slot1 = doc->bins[1];
  // The first three characters name it; it holds no such group: 1, nothing
  // mapped, the document as it was.
  EXPECT_EQ(CdAsCtxFaceAtMap(g, "farther", 3), 1);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(doc->bins[1], slot1);
  EXPECT_EQ(Red(7), -1);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  // Three levels deep inside an entered sub-assembly: the current bin.
  const JsDbAsmPartCalls savedCalls = JgDbAsmPartCalls;
  JgDbAsmPartCalls.asCtxEnterSubAssy = [](JsPickPath*) { return 1; };
  ASSERT_EQ(CdAsCtxFaceAtMap(g, "farther", 3), 0);
  JgDbAsmPartCalls = savedCalls;
  EXPECT_EQ(Red(7), 200);
  EXPECT_EQ(doc->activeBin, active);
  ASSERT_EQ(CdAsCtxFaceAtMapClear(), 0);
  // Two levels deep: the current bin.
  targ.pathCount = 2;
  ASSERT_EQ(CdAsCtxFaceAtMap(g, "farther", 3), 0);
  EXPECT_EQ(Red(7), 200);
  JsObjBin* far = doc->bins[2];
  OmBinClose(&far);
}

}  // namespace
