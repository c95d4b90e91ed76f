// What the display keeps for material shaders: the start values of the
// shader defaults and face attributes, the metal presets, and the program
// a material runs recorded when it is switched on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disp/DispMaterial.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Compares the display's stored shader values with freshly initialised ones, looks up metal
// presets by name, and switches on registered materials to read the program entry each one
// records. The recorder is shared, and some checks depend on an entry's position in it, so every
// test starts from a reset.
class DispMaterial : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override { DiTestReset(); }
};

TEST_F(DispMaterial, TheRecordStartsWithTheDefaults) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  ASSERT_NE(v, nullptr);
  // The expected values come from the init functions themselves, so a changed default needs no
  // change here.
  DiShdrDefaults d{};
  DiShdrDefaultsInit(&d);
  EXPECT_EQ(v->shdrDef.checkerScale, d.checkerScale);
  EXPECT_EQ(v->shdrDef.metalColorPct, d.metalColorPct);
  EXPECT_EQ(v->shdrDef.woodNoiseScale[2], d.woodNoiseScale[2]);
  YsDi::_DfaceAt at{};
  DiShdrFaceAtInit(&at);
  EXPECT_EQ(v->shdrFaceAt.shininess, at.shininess);
  EXPECT_EQ(v->shdrFaceAt.diffuseColor.g, at.diffuseColor.g);
  EXPECT_EQ(v->noEmbedImages, 0);
  // A changed value is put back by the reset.
  v->shdrDef.checkerScale = 99;
  v->reset();
  EXPECT_EQ(v->shdrDef.checkerScale, d.checkerScale);
}

TEST_F(DispMaterial, MetalPresetsByNameAndTheGenericOne) {
  const YsDi::_DfaceAt* gold = ShdrMetalData("Gold");
  const YsDi::_DfaceAt* steel = ShdrMetalData("Steel");
  const YsDi::_DfaceAt* other = ShdrMetalData("Unobtainium");
  const YsDi::_DfaceAt* none = ShdrMetalData(nullptr);
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(gold, steel);
  // An unknown name and a null name share one generic preset, compared by address; a caller never
  // gets null for a misspelt metal.
  EXPECT_EQ(other, none);
  EXPECT_NE(gold, other);
  ASSERT_EQ(GlRecCountOf("ShdrMetalData"), 4);
  std::vector<int> st;
  for (int i = 0; i < 4; ++i) {
    GlRecEntry e{};
    // Indices 0 to 3 are the four lookups in call order, which holds only because nothing else has
    // been recorded since the reset.
    ASSERT_EQ(GlRecGet(i, &e), 0);
    st.push_back(e.status);
  }
  // Status 0 marks a preset found by name, 1 the fallback to the generic one.
  EXPECT_EQ(st, (std::vector<int>{0, 0, 1, 1}));
}

class Kinded : public YsDi::Material {
 public:
  std::vector<int32_t> GetSourceIds() const override { return {2, 3, 5}; }
  int GetKindId() const override { return 7; }
  Material* Clone() const override {
    auto* m = new Kinded();
    // A new object starts without this one's index and name, so the clone has to be given both.
    m->Init(InputIndex(), Name());
    return m;
  }
};

TEST_F(DispMaterial, SwitchingOnAMaterialRecordsItsProgram) {
  auto* proto = new Kinded();
  proto->Init(0, "Kinded");
  ASSERT_EQ(YsDi::diMaterialRegister("Kinded", proto), 0);
  ASSERT_EQ(diShdrMaterialOn(4, "Kinded"), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diShdrMaterialProgram", 0), &e), 0);
  // The kind comes first and the source ids follow in order: kind 7 with sources 2, 3 and 5 gives
  // 7, 2, 3, 5.
  EXPECT_EQ(std::vector<int>(e.ints, e.ints + e.nInts), (std::vector<int>{7, 2, 3, 5}));
  EXPECT_STREQ(e.text, "Kinded");
  // The base material has no parts and kind 0.
  auto* plain = new YsDi::Material();
  plain->Init(0, "Plain");
  ASSERT_EQ(YsDi::diMaterialRegister("Plain", plain), 0);
  ASSERT_EQ(diShdrMaterialOn(4, "Plain"), 0);
  // Searches from the end, since a search from 0 would find the entry of the first material again.
  ASSERT_EQ(GlRecGet(GlRecFindLast("diShdrMaterialProgram"), &e), 0);
  EXPECT_EQ(std::vector<int>(e.ints, e.ints + e.nInts), (std::vector<int>{0}));
}

}  // namespace
