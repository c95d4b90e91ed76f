// Column and variable references in cell formulas: a column found by its
// catalogue id, by its format's attribute name or by its heading, the
// bill-of-materials fallback to the component's attributes, no match, and
// variable references outside a bill of materials.
#include <cstring>
#include <string>

#include "../assembly/BarePart.h"
#include "TableFixture.h"
#include "base/ApBase.h"
#include "dimcalc/DmHostFn.h"
#include "om/OmName.h"
#include "annotobj/CdColfmt.h"
#include "assembly/CdBOMRef.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tablesym/CdTblCol.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/CdTref.h"
#include "tablesym/TblFormula.h"

namespace {

// The host's mass properties of a part: mass 4; the calls counted.
int gPartCalls = 0;
int gShellCalls = 0;
int PartMass(JsObjHandle*, JsDmHostMass* out) {
  ++gPartCalls;
  *out = JsDmHostMass{};
  out->valid = 1;
  out->mass = 4.0;
  return 0;
}
int ShellMass(JsObjHandle*, JsObjHandle*, JsDmHostMass* out) {
  ++gShellCalls;
  *out = JsDmHostMass{};
  return 1;
}

class ColRefTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CdClass150Setup();
    CdBOMRefClassSetup();
    CdTblColInit(0);
    gPartCalls = gShellCalls = 0;
    // The row's part: a root of the active bin.
    ASSERT_EQ(OmRootAdd("Bracket", assy_test::MakeBarePart(doc, Bin())), 0);
    Halvern::Tarvo::Ap::Base::instance()->setFunction<DmHostPartMassFn>(kDmHostPartMass, PartMass);
    Halvern::Tarvo::Ap::Base::instance()->setFunction<DmHostShellMassFn>(kDmHostShellMass, ShellMass);
  }
  void TearDown() override {
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostPartMass, ApBaseFunc{nullptr});
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kDmHostShellMass, ApBaseFunc{nullptr});
    CdTblColFree(0);
    TableTest::TearDown();
  }
  // A column format with the catalogue id and the attribute name.
  int ColFmt(uint32_t id, const char* name = nullptr) {
    JsCdColfmt f{};
    f.attrId = id;
    f.name = const_cast<char*>(name);
    int idx = -1;
    EXPECT_EQ(CdColfmtCreate(&f, &idx), 0);
    return idx;
  }
  // tbl: 3 rows (heading row 1) x cols of the kind; each column c >= 1 of
  // row 2 gets the format fmts[c - 1] (0: none).
  void Table(int kind, int cols, const std::vector<int>& fmts) {
    CdTblFree(&tbl);
    tbl = Bare(kind, 3, cols);
    tbl.headRows = 1;
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
    for (size_t i = 0; i < fmts.size(); ++i) C(2, static_cast<int>(i) + 1).colFmt = fmts[i] > 0 ? fmts[i] : -1;
  }
  void Text(int r, int c, const char* text) {
    JkMemFree(&C(r, c).text);
    C(r, c).text = JkStrDup(text);
  }
  // A bill-of-materials reference and a table reference of it for row 2.
  void RowRef(uint8_t countFlag, int listCount, uint8_t keepFlag, uint8_t shell = 0) {
    JsBOMRefData d{};
    std::strcpy(d.name2, "Bracket");  // in the active bin
    d.value = 5;
    d.isShell = shell;
    d.flags[2] = countFlag;
    d.flags[3] = keepFlag;
    int list[3] = {11, 12, 13};
    if (listCount > 0) {
      d.listCount = listCount;
      d.list = list;
    }
    JsObjHandle b{-1, nullptr, 0};
    ASSERT_EQ(CdBOMRefCreate(&d, &b), 0);
    JsCdTref t{};
    std::strcpy(t.name, "7");
    t.comp = b.idx;
    t.value1 = 3.0;
    t.balloons = -1;
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdTrefCreate(&t, &h), 0);
    for (int c = 0; c < tbl.cols; ++c) C(2, c).tblRef = h.idx;
  }
  std::string Eval(int col, const char* formula) {
    char* out = nullptr;
    EXPECT_EQ(CdTblCellFormulaEval(&tbl, 2, col, formula, &out), 0) << formula;
    std::string s = out ? out : "(null)";
    JkMemFree(&out);
    return s;
  }
  std::string Ref(int col, const char* name) {
    TblFormula f("", &tbl, 2, col);
    char out[64] = "old";
    f.TblColumnRefValue(name, out, sizeof out);
    return out;
  }
};

}  // namespace

TEST_F(ColRefTest, ColumnsFoundByTheirCatalogueIds) {
  Table(kCdTableBom, 4, {ColFmt(9), ColFmt(17), 0});
  Text(2, 1, "3");
  Text(2, 2, "2.5");
  Text(1, 1, "Mass");  // a heading is not looked at while an id matches
  EXPECT_EQ(Eval(3, "=<TC_Quantity>*<TC_Mass>"), "7.5");
  EXPECT_EQ(Ref(3, "quantity"), "3");  // the catalogue ignores case
  EXPECT_EQ(gPartCalls, 0);
}

TEST_F(ColRefTest, ABillOfMaterialsFallsBackToTheComponent) {
  Table(kCdTableBom, 3, {ColFmt(9), 0});
  Text(2, 1, "3");
  RowRef(0, 0, 0);
  EXPECT_EQ(Eval(2, "=<TC_Quantity>*<TC_Mass>"), "12");
  EXPECT_EQ(gPartCalls, 1);
  // Index and Quantity without a column: the table reference's; the
  // component's name from its part.
  Table(kCdTableBom, 2, {0});
  RowRef(0, 0, 0);
  EXPECT_EQ(Ref(1, "Index"), "7");
  EXPECT_EQ(Ref(1, "Quantity"), "3");
  EXPECT_EQ(Ref(1, "Name"), "Bracket");
  EXPECT_EQ(gPartCalls, 1);
}

TEST_F(ColRefTest, TheInstanceCountAndTheShellDecideTheLookup) {
  struct Case {
    uint8_t countFlag;
    int listCount;
    uint8_t keepFlag;
    uint8_t shell;
    const char* mass;
    int partCalls;
  } cases[] = {
      {1, 2, 0, 0, "4", 1},  // instances
      {1, 0, 0, 0, "", 0},   // counted, no instance: not looked up
      {1, 0, 1, 0, "4", 1},  // kept without instances
      {0, 0, 0, 1, "4", 1},  // a shell whose view label names none: the part's
  };
  for (const Case& c : cases) {
    Table(kCdTableBom, 2, {0});
    RowRef(c.countFlag, c.listCount, c.keepFlag, c.shell);
    gPartCalls = gShellCalls = 0;
    EXPECT_EQ(Ref(1, "Mass"), c.mass) << c.listCount;
    EXPECT_EQ(gPartCalls, c.partCalls) << c.listCount;
    EXPECT_EQ(gShellCalls, 0) << c.listCount;
  }
  // A component whose part is not there: nothing, the index still read.
  Table(kCdTableBom, 2, {0});
  RowRef(0, 0, 0);
  ASSERT_EQ(OmRootDel("Bracket"), 0);
  EXPECT_EQ(Ref(1, "Mass"), "");
  EXPECT_EQ(Ref(1, "Index"), "7");
}

TEST_F(ColRefTest, NamesOutsideTheCatalogueByAttributeNameOrHeading) {
  // Column 1 carries the name, column 2 has no name and the heading, column
  // 3 a name of another case.
  Table(kCdTableUser, 5, {ColFmt(0, "Finish"), ColFmt(0), ColFmt(0, "colour"), ColFmt(0)});
  Text(2, 1, "5");
  Text(2, 2, "red");
  Text(2, 3, "blue");
  Text(2, 4, "green");
  Text(1, 2, "Colour");
  Text(1, 4, "Colour");  // a later candidate with the same heading loses
  EXPECT_EQ(Eval(0, "=<TC_Finish>+1"), "6");
  EXPECT_EQ(Ref(0, "Colour"), "red");
  EXPECT_EQ(Ref(0, "colour"), "blue");
  EXPECT_EQ(Ref(0, "finish"), "");
  // Without heading rows no heading is read; a blank heading matches none.
  tbl.headRows = 0;
  EXPECT_EQ(Ref(0, "Colour"), "");
  tbl.headRows = 1;
  Text(1, 2, "  ");
  EXPECT_EQ(Ref(0, "  "), "");
  EXPECT_EQ(Ref(0, "Colour"), "green");
}

TEST_F(ColRefTest, NothingMatchedReadsAsEmpty) {
  Table(kCdTableBom, 3, {ColFmt(9), 0});
  Text(2, 1, "3");
  EXPECT_EQ(Eval(2, "=<TC_Nothing>+1"), "1");
  EXPECT_EQ(Eval(2, "=<TC_Mass>+1"), "1");  // no table reference
  EXPECT_EQ(Ref(2, "Nothing"), "");
  // A null name or output, or no room: nothing written.
  TblFormula f("", &tbl, 2, 2);
  char out[4] = "old";
  EXPECT_FALSE(f.TblColumnRefValue(nullptr, out, sizeof out));
  EXPECT_FALSE(f.TblColumnRefValue("Quantity", out, 0));
  EXPECT_FALSE(f.TblVariableRefValue(nullptr, out, sizeof out));
  EXPECT_STREQ(out, "old");
  EXPECT_FALSE(f.TblColumnRefValue("Quantity", nullptr, 4));
}

TEST_F(ColRefTest, VariableReferences) {
  // Outside a bill of materials: empty, not read.
  Table(kCdTableUser, 2, {0});
  RowRef(0, 0, 0);
  TblFormula user("", &tbl, 2, 1);
  char out[32] = "old";
  EXPECT_FALSE(user.TblVariableRefValue("D1", out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Eval(1, "=<TV_D1>+1"), "1");
  // A bill of materials whose reference counts instances: not read; one
  // without a table reference: not read; a variable that is not there:
  // empty.
  Table(kCdTableBom, 2, {0});
  RowRef(1, 2, 0);
  TblFormula counted("", &tbl, 2, 1);
  EXPECT_FALSE(counted.TblVariableRefValue("D1", out, sizeof out));
  Table(kCdTableBom, 2, {0});
  TblFormula none("", &tbl, 2, 1);
  EXPECT_FALSE(none.TblVariableRefValue("D1", out, sizeof out));
  RowRef(0, 0, 0);
  TblFormula missing("", &tbl, 2, 1);
  std::strcpy(out, "old");
  EXPECT_FALSE(missing.TblVariableRefValue("D1", out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Eval(1, "=<TV_D1>+1"), "1");
}
