// Bill-of-materials attribute values: the number format, the density
// factors, the index, quantity and name of a row, and the mass, volume and
// box values from the host's mass properties in the document's units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "../assembly/AssyFixture.h"
#include "../assembly/BarePart.h"
#include "base/ApBase.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "tablesym/CdBTAtVal.h"

namespace {

TEST(BTAtValNumFmt, PrintsWholeAndFraction) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{2.5, "2.5"}, {3.9999999999, "4"}, {0.25, "0.25"}, {1234567.125, "1234567.125"},
               {7.0, "7"},   {1e300, "1e+300"},   {-3.5, "-3.5"}};
  for (const auto& c : cases) {
    char buf[64];
    CdBTAtValNumFmt(c.v, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.v;
  }
  char buf[16];
  CdBTAtValNumFmt(std::nan(""), buf, sizeof buf);
  EXPECT_STREQ(buf, "nan");
}

TEST(BTAtValDensity, FactorsByUnits) {
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(14, 5), 0.062427961);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(13, 1), 0.000578037);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(11, 6), 1e-06);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(14, 6), 1.685554936);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(12, 5), 1.0);
}

int gHostCalls = 0;
bool gActiveSeen = false;
int HostMass(JsObjHandle*, JsDmHostMass* out) {
  ++gHostCalls;
  gActiveSeen = CdBTAtValPartGetActive() == 1;
  *out = JsDmHostMass{};
  out->valid = 1 | 2 | 4 | 8;
  out->mass = 5.0;
  out->area = 600.0;
  out->volume = 1000.0;
  const double box[6] = {0, 0, 0, 10, 20, 30};
  for (int k = 0; k < 6; ++k) out->box[k] = box[k];
  return 0;
}

class BTAtVal : public assy_test::AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    ASSERT_EQ(CdCfInit(), 0);
    savedLin = JgCfLin;
    savedMass = JgCfMass;
    part = assy_test::MakeBarePart(doc, bin);
    ASSERT_EQ(OmRootAdd("BOLT", part), 0);
    std::snprintf(row.name2, sizeof row.name2, "BOLT");
    row.value = 3;
    gHostCalls = 0;
    Halvern::Tarvo::Ap::Base::instance()->setFunction<DmHostPartMassFn>(kDmHostPartMass, HostMass);
  }
  void TearDown() override {
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostPartMass, ApBaseFunc{nullptr});
    JgCfLin = savedLin;
    JgCfMass = savedMass;
    AssyTest::TearDown();
  }
  // The value and kind of attribute name ("<none>" without a text).
  std::string Get(const char* name, int* kind = nullptr, int status = 0) {
    char* text = reinterpret_cast<char*>(1);
    int k = -1;
    EXPECT_EQ(CdBTAtValPartGet("7", &row, &mass, box, nullptr, nullptr, name, &text, &k), status) << name;
    if (kind) *kind = k;
    std::string s = text ? text : "<none>";
    JkMemFree(&text);
    return s;
  }
  JsCfUnit savedLin{}, savedMass{};
  JsBOMRefData row{};
  JsDmHostMass mass{};
  double box[6] = {0, 0, 0, -1, -1, -1};
  int part = -1;
};

TEST_F(BTAtVal, IndexQuantityAndName) {
  int kind = -1;
  EXPECT_EQ(Get("Index"), "7");
  EXPECT_EQ(Get("Quantity", &kind), "3");
  EXPECT_EQ(kind, kCdBTAtValCount);
  EXPECT_EQ(Get("Name"), "BOLT");
  row.pathCount = 2;
  row.path[0] = part;
  std::snprintf(row.name3, sizeof row.name3, "Shell-1");
  EXPECT_EQ(Get("Name"), "Shell-1");
  EXPECT_EQ(Get(""), "<none>");
  EXPECT_EQ(Get(nullptr, nullptr, 1), "<none>");
}

TEST_F(BTAtVal, EmptyPartNameGivesOnlyIndexAndQuantity) {
  row.name2[0] = '\0';
  EXPECT_EQ(Get("Index"), "7");
  EXPECT_EQ(Get("Quantity"), "3");
  for (const char* a : {"Name", "Mass", "Volume", "Size"}) EXPECT_EQ(Get(a), "<none>") << a;
  EXPECT_EQ(gHostCalls, 0);
}

TEST_F(BTAtVal, MassAndBoxFromTheHostOncePerPart) {
  int kind = -1;
  EXPECT_EQ(Get("Mass", &kind), "5");
  EXPECT_EQ(kind, kCdBTAtValNumber);
  EXPECT_TRUE(gActiveSeen);
  EXPECT_EQ(CdBTAtValPartGetActive(), 0);
  EXPECT_EQ(Get("Total Mass"), "5");
  EXPECT_EQ(Get("Volume"), "1000");
  EXPECT_EQ(Get("Area"), "600");
  EXPECT_EQ(gHostCalls, 1);  // the cache answers the rest
  EXPECT_EQ(Get("Width"), "20");
  EXPECT_EQ(Get("Size", &kind), "10*20*30");
  EXPECT_EQ(kind, kCdBTAtValText);
  EXPECT_EQ(gHostCalls, 2);
  EXPECT_EQ(Get("Colour"), "<none>");
}

TEST_F(BTAtVal, UnitsDivideTheStoredValues) {
  double factor = 0.0;
  int cm = -1;
  ASSERT_EQ(CdCfGetByName("cm", &factor, &cm, nullptr), 0);
  ASSERT_DOUBLE_EQ(factor, 10.0);
  ASSERT_EQ(CdCfSetLin(cm), 0);
  EXPECT_EQ(Get("Volume"), "1");
  EXPECT_EQ(Get("Height"), "3");
}

TEST_F(BTAtVal, NoHostGivesNoValue) {
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostPartMass, ApBaseFunc{nullptr});
  EXPECT_EQ(Get("Mass"), "<none>");
  EXPECT_EQ(Get("Length"), "<none>");
}

}  // namespace
