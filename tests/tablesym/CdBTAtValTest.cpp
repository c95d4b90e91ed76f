// Bill-of-materials attribute values: the number format, the density
// factors, the index, quantity and name of a row, the part's dates,
// material, configuration, file and stock size, the attribute items, the
// mass, volume and box values from a shell or the host's mass properties in
// the document's units, and the state kept around the lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "../assembly/AssyFixture.h"
#include "../assembly/BarePart.h"
#include "access/CdObjVar.h"
#include "annot/CdAnnotState.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "feature/CdMtat.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdPart.h"
#include "part/CdShell.h"
#include "settings/CdUnit.h"
#include "tablesym/CdBTAtVal.h"

namespace {

// Whole values print without a fraction and tiny errors round away: 3.9999999999 gives "4". All
// ten digits of 1234567.125 stay, where a plain %g would cut it to 1.23457e+06, while 1e300 falls
// back to exponent form.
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

// The first argument is a mass unit as set by CdCfSetMass. The factor multiplies the stored
// density, so 12 with 5 prints it unchanged and 11 with 6 divides it by a million.
TEST(BTAtValDensity, FactorsByUnits) {
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(14, 5), 0.062427961);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(13, 1), 0.000578037);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(11, 6), 1e-06);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(14, 6), 1.685554936);
  EXPECT_DOUBLE_EQ(CdBTAtValDensityFactor(12, 5), 1.0);
}

// Globals, because the host functions are plain function pointers with no context argument. SetUp
// zeroes the two counts for each test; gActiveSeen and gFlagSeen keep their last value unless a
// test resets them.
int gHostCalls = 0;
int gShellHostCalls = 0;
bool gActiveSeen = false;
int gFlagSeen = -1;
// Besides returning values it records the active mark and display flag as they stand during the
// call, and overwrites the target name so that a test can tell whether the lookup puts it back.
int HostMass(JsObjHandle*, JsDmHostMass* out) {
  ++gHostCalls;
  gActiveSeen = CdBTAtValPartGetActive() == 1;
  gFlagSeen = JgCdDimDispFlag;
  std::snprintf(JgOm->targName, sizeof JgOm->targName, "moved");
  *out = JsDmHostMass{};
  out->valid = 1 | 2 | 4 | 8;
  out->mass = 5.0;
  out->area = 600.0;
  out->volume = 1000.0;
  // The minimum corner comes first, then the maximum: 10-0, 20-0 and 30-0 give the Size
  // "10*20*30", with 20 as Width and 30 as Height.
  const double box[6] = {0, 0, 0, 10, 20, 30};
  for (int k = 0; k < 6; ++k) out->box[k] = box[k];
  return 0;
}

// Its mass of 9 differs from the part's 5, so a result shows which function answered. Only bit 1
// is set in valid, for the mass; the other values stay zero.
int ShellHostMass(JsObjHandle*, JsObjHandle*, JsDmHostMass* out) {
  ++gShellHostCalls;
  *out = JsDmHostMass{};
  out->valid = 1;
  out->mass = 9.0;
  return 0;
}

// Holds one part named BOLT, a row that names it, and the mass, box and item caches a caller keeps
// between lookups. All lookups of a test share these caches, so the order of Get calls decides how
// often the host is asked.
class BTAtVal : public assy_test::AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    ASSERT_EQ(CdCfInit(), 0);
    // Saved after CdCfInit, so TearDown restores the initialised units once a test has changed
    // them through CdCfSetLin or CdCfSetMass.
    savedLin = JgCfLin;
    savedMass = JgCfMass;
    part = assy_test::MakeBarePart(doc, bin);
    ASSERT_EQ(OmRootAdd("BOLT", part), 0);
    // The lookup finds the part by name2, so this must match the root name added above.
    std::snprintf(row.name2, sizeof row.name2, "BOLT");
    row.value = 3;
    gHostCalls = gShellHostCalls = 0;
    Halvern::Tarvo::Ap::Base::instance()->setFunction<DmHostPartMassFn>(kDmHostPartMass, HostMass);
    Halvern::Tarvo::Ap::Base::instance()->setFunction<DmHostShellMassFn>(kDmHostShellMass, ShellHostMass);
  }
  void TearDown() override {
    CdBTAtValItemsFree(&itemCount, &items);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostPartMass, ApBaseFunc{nullptr});
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostShellMass, ApBaseFunc{nullptr});
    JgCfLin = savedLin;
    JgCfMass = savedMass;
    AssyTest::TearDown();
  }
  // The value and kind of attribute name ("<none>" without a text).
  std::string Get(const char* name, int* kind = nullptr, int status = 0) {
    // A bogus non-null start proves that the lookup sets the text itself, even when it fails or
    // has no value. The caller owns the returned text, hence the free below.
    char* text = reinterpret_cast<char*>(1);
    int k = -1;
    EXPECT_EQ(CdBTAtValPartGet("7", &row, &mass, box, &itemCount, &items, name, &text, &k), status) << name;
    if (kind) *kind = k;
    std::string s = text ? text : "<none>";
    JkMemFree(&text);
    return s;
  }
  JsCdPart* PartRec() {
    JsObjHandle h{part, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdPart*>(h.obj->record) : nullptr;
  }
  // The item cache holding the entries (key, value).
  void Items(std::initializer_list<std::pair<const char*, const char*>> entries) {
    // A test may fill the cache twice, so the old entries go first. Filling starts at
    // items[itemCount] and relies on the free having set the count back to 0.
    CdBTAtValItemsFree(&itemCount, &items);
    ASSERT_EQ(JkMemAlloc(entries.size() * sizeof(JsCdPartAtEntry), &items), 0);
    for (const auto& e : entries) items[itemCount++] = JsCdPartAtEntry{JkStrDup(e.first), JkStrDup(e.second), 0};
  }
  JsCfUnit savedLin{}, savedMass{};
  int itemCount = 0;
  JsCdPartAtEntry* items = nullptr;
  JsBOMRefData row{};
  JsDmHostMass mass{};
  // The maxima start below the minima, which no real extent gives, so the first box attribute has
  // to fetch a box.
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
  // With a path and name3 set, the row is named by name3 instead of the part's name2.
  EXPECT_EQ(Get("Name"), "Shell-1");
  // An empty attribute name is accepted and gives no text; a null one is refused with status 1.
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
  // Mass and box are cached apart: Mass, Volume and Area share the first host call, Width makes
  // the second although the first also returned a box, and Size reuses that one.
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
  // Volume divides by the cube of the length factor, 1000 / 10^3 = 1, and Height by the factor
  // itself, 30 / 10 = 3.
  EXPECT_EQ(Get("Volume"), "1");
  EXPECT_EQ(Get("Height"), "3");
}

TEST_F(BTAtVal, NoHostGivesNoValue) {
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostPartMass, ApBaseFunc{nullptr});
  // A missing host function is no error: the status stays 0 and just the text is absent.
  EXPECT_EQ(Get("Mass"), "<none>");
  EXPECT_EQ(Get("Length"), "<none>");
}

TEST_F(BTAtVal, TheDatesOfThePart) {
  PartRec()->timeCreated = 1000000;
  PartRec()->timeModified = 2000000;
  int kind = -1;
  EXPECT_EQ(Get("Start Date", &kind), std::string(JkTimeToAsc(1000000)));
  EXPECT_EQ(kind, kCdBTAtValText);
  EXPECT_EQ(Get("End Date"), std::string(JkTimeToAsc(2000000)));
  // A part that cannot be found: the locate's status, no text.
  std::snprintf(row.name2, sizeof row.name2, "NUT");
  EXPECT_EQ(Get("Start Date", nullptr, 1), "<none>");
  for (const char* a : {"Material", "Density", "Config", "File Path", "Stock Size"})
    EXPECT_EQ(Get(a, nullptr, 1), "<none>") << a;
}

TEST_F(BTAtVal, TheMaterialAndItsDensityInTheDocumentsUnits) {
  CdMtatClassSetup();
  // Without a material attribute: nothing.
  EXPECT_EQ(Get("Material"), "<none>");
  EXPECT_EQ(Get("Density"), "<none>");
  JsMtAt steel{};
  OmNameSet(&steel.name, "Steel");
  steel.density = 7850000.0;
  int mtat = -1;
  ASSERT_EQ(CdMtatCreate("BOLT@MTAT", &steel, &mtat), 0);
  PartRec()->idxMtat = mtat;
  int kind = -1;
  EXPECT_EQ(Get("Material", &kind), "Steel");
  EXPECT_EQ(kind, kCdBTAtValText);
  ASSERT_EQ(CdCfSetMass(11), 0);  // grams: 1e-06
  // The stored density is scaled at each lookup: 7850000 * 1e-06 = 7.85 here, and 7850000 *
  // 3.6127e-05 = 283.597 once the mass unit changes.
  EXPECT_EQ(Get("Density", &kind), "7.85");
  EXPECT_EQ(kind, kCdBTAtValNumber);
  ASSERT_EQ(CdCfSetMass(14), 0);  // pounds, and millimetres: 3.6127e-05
  EXPECT_EQ(Get("Density"), "283.597");
}

TEST_F(BTAtVal, TheConfigurationFilePathAndStockSize) {
  // No configuration (-1): the library's message; a configuration index 0:
  // nothing.
  const char* msg = JkMsg(JkDbMsgID(), kCdBTAtValNoConfig);
  int kind = -1;
  EXPECT_EQ(Get("Config", &kind), msg[0] ? msg : "<none>");
  EXPECT_EQ(kind, kCdBTAtValText);
  PartRec()->idxCfg = 0;
  EXPECT_EQ(Get("Config"), "<none>");
  // A bin never saved has no folder; a part without an attribute object no
  // stock size.
  EXPECT_EQ(Get("File Path"), "<none>");
  EXPECT_EQ(Get("Stock Size"), "<none>");
}

TEST_F(BTAtVal, AttributeItemsFromTheCallersCache) {
  // Item texts come back verbatim: "12.50" keeps its last zero, which the number format would
  // drop.
  Items({{"Cost", "12.50"}, {"Number", "42"}, {"Finish", "Matt"}, {"Mass", "heavy"}});
  const struct {
    const char* name;
    const char* text;
    int kind;
  } cases[] = {
      {"Cost", "12.50", kCdBTAtValNumber},  // a number constant
      {"Number", "42", kCdBTAtValText},     // never a number
      {"Finish", "Matt", kCdBTAtValText},
      {"Mass", "heavy", kCdBTAtValText},  // an item is taken before the mass
  };
  for (const auto& c : cases) {
    int kind = -1;
    EXPECT_EQ(Get(c.name, &kind), c.text) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
  EXPECT_EQ(gHostCalls, 0);
  // The kind follows the value and not just the name: Cost was a number above and is text here.
  Items({{"Cost", "n/a"}});
  int kind = -1;
  EXPECT_EQ(Get("Cost", &kind), "n/a");
  EXPECT_EQ(kind, kCdBTAtValText);
  EXPECT_EQ(Get("Volume"), "1000");  // no item of that name
  EXPECT_EQ(itemCount, 1);           // the cache is kept
}

TEST_F(BTAtVal, ASubItemRowReadsItsShell) {
  CdPartClassSetup();
  CdShellClassSetup();
  int brep = -1;
  ASSERT_EQ(CdBrepCreate2(part, &brep), 0);
  int shell = -1;
  ASSERT_EQ(CdShellCreate(brep, &shell), 0);
  // The shell in the path makes this a row of the shell, although name2 still names the part.
  row.pathCount = 1;
  row.path[0] = shell;
  std::snprintf(row.name3, sizeof row.name3, "Shell-1");
  // Its calculated values where they hold, the host's shell function for
  // the rest.
  {
    JsObjHandle h{shell, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    auto* r = static_cast<JsCdShell*>(h.obj->record);
    // Bits 4 and 8 mark the volume and the box as held. The mass is not marked, so it alone goes
    // to the host's shell function.
    r->calcFlags = 4 | 8;
    r->volume = 2000.0;
    // Unlike the host's box, this one stores minimum and maximum in pairs per axis: 0 to 1, 0 to 2
    // and 0 to 3 give "1*2*3".
    const double b[6] = {0, 1, 0, 2, 0, 3};
    for (int k = 0; k < 6; ++k) r->box[k] = b[k];
  }
  EXPECT_EQ(Get("Volume"), "2000");
  EXPECT_EQ(Get("Size"), "1*2*3");
  EXPECT_EQ(gShellHostCalls, 0);
  EXPECT_EQ(Get("Mass"), "9");
  EXPECT_EQ(gShellHostCalls, 1);
  EXPECT_EQ(gHostCalls, 0);
  // Its own material.
  char name[32] = "Brass";
  ASSERT_EQ(CdObjVarSetIdx(shell, 26, name), 0);
  const double density = 8500000.0;
  ASSERT_EQ(CdObjVarSetIdx(shell, 27, &density), 0);
  EXPECT_EQ(Get("Material"), "Brass");
  ASSERT_EQ(CdCfSetMass(11), 0);
  EXPECT_EQ(Get("Density"), "8.5");
}

TEST_F(BTAtVal, TheTargetAndTheDisplayFlagAreKept) {
  JgCdDimDispFlag = 5;
  std::snprintf(JgOm->targName, sizeof JgOm->targName, "sheet");
  JsObjBin* before = JgOm->activeBin;
  // Reset so that the 0 expected below can only come from HostMass running during this lookup.
  gFlagSeen = -1;
  EXPECT_EQ(Get("Mass"), "5");
  EXPECT_EQ(gFlagSeen, 0);  // cleared while the lookup runs
  EXPECT_EQ(JgCdDimDispFlag, 5);
  EXPECT_STREQ(JgOm->targName, "sheet");
  EXPECT_EQ(JgOm->activeBin, before);
  // Also when the lookup fails.
  std::snprintf(row.name2, sizeof row.name2, "NUT");
  EXPECT_EQ(Get("Config", nullptr, 1), "<none>");
  EXPECT_EQ(JgCdDimDispFlag, 5);
  // The fixture does not restore this global, so the test clears it for those that follow.
  JgCdDimDispFlag = 0;
}

}  // namespace
