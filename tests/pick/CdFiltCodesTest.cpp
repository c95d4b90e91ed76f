// The criterion codes of object filters that read attributes, variables,
// class answers and the host, the named class sets and the feature-kind
// tests.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "pick/CdFiltItem.h"
#include "pick/CdLayer.h"
#include "pick/PickHooks.h"

namespace {
constexpr int kAttrCls = 483;   // answers method 35 from gAt
constexpr int kPlaneCls = 484;  // a plane by method 76
constexpr int kVarCls = 485;    // answers method 27 from gVars
constexpr int kViewCls = 87;
constexpr int kDimCls = 77;
constexpr int kFtrCls = 48;
constexpr int kNamedCls = 486;  // named "Shaft" by method 32
constexpr int kTableCls = 144;
constexpr int kSymbolCls = 123;

JsObjGenAt gAt{};
std::map<int, int32_t> gVars;  // variables the variable handler has
std::map<int, int> gMadeBy;    // object index -> the feature that made it (method 63)

// Copies the whole of gAt over the caller's record but puts the caller's own dir back, so a test
// sets the attributes and the asker keeps its direction.
int GenAt(JsObjHandle*, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsObjGenAt*>(m->arg1);
  const uint32_t dir = g->dir;
  *g = gAt;
  g->dir = dir;
  return 0;
}
int Yes(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg2) = 1;
  return 0;
}
// The variable number arrives negated: -13 in arg1 looks up gVars[13]. A number that is not
// negative, or one with no entry, is answered by setting it to 0 while still returning 0, so the
// asker must look at the number and not at the return value. A found value is copied as four bytes
// to arg2.
int Var(JsObjHandle*, JsObjMsg* m) {
  auto* n = reinterpret_cast<int32_t*>(m->arg1);
  auto it = gVars.find(-*n);
  if (*n >= 0 || it == gVars.end()) {
    *n = 0;
    return 0;
  }
  std::memcpy(reinterpret_cast<void*>(m->arg2), &it->second, sizeof(int32_t));
  return 0;
}

int Named(JsObjHandle*, JsObjMsg* m) { return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), "Shaft"); }

// Each test gets a new document as JgOm and cleared attributes and variables. The class numbers
// decide which questions an object can answer, so a test picks a class to choose between a code
// that counts and one that does not apply.
class FiltCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    gAt = JsObjGenAt{};
    gVars.clear();
    JkErrTestClear();
    ApBaseTestReset();
    ASSERT_EQ(OmMethodSet(kAttrCls, kOmMethodGenAt, GenAt), 0);
    ASSERT_EQ(OmMethodSet(kPlaneCls, kOmMethodIsPlane, Yes), 0);
    for (int cls : {kVarCls, kViewCls, kDimCls, kFtrCls}) ASSERT_EQ(OmMethodSet(cls, kOmMethodVar, Var), 0);
    CdObjLayerTable(nullptr);
  }
  // Tests point JgTargObj and JgFiltItem at their own local variables and install hooks, so these
  // globals are reset before the next test can reach them. JgOm is cleared before its document is
  // freed.
  void TearDown() override {
    JgTargObj = nullptr;
    JgFiltItem = nullptr;
    JgFiltItemCnt = 0;
    JkDbFtrInqTpl = nullptr;
    JgDbFiltCalls = JsDbFiltCalls{};
    ApBaseTestReset();
    CdObjLayerTable(nullptr);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjHandle Add(int cls) {
    JsObjHandle out = TestAddPlain(doc, cls);
    EXPECT_GE(out.idx, 1);
    return out;
  }
  // Codes fill the list from the front and the remaining slots stay 0. The length is not checked
  // here, so the caller keeps the list within f.codes.
  static JsObjFilt Filt(std::initializer_list<int> codes, uint8_t all = 0) {
    JsObjFilt f{};
    int i = 0;
    for (int c : codes) f.codes[i++] = static_cast<uint8_t>(c);
    f.all = all;
    return f;
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(FiltCodes, OneHoldingCodeDecidesWhenAllIsClear) {
  JsObjHandle plane = Add(kPlaneCls), other = Add(kAttrCls);
  // Code 3 compares the class with f.cls and code 12 asks whether the object is a plane, so either
  // can hold without the other.
  JsObjFilt f = Filt({3, 12});
  f.cls = kAttrCls;
  EXPECT_EQ(CdFiltObj(&plane, &f), 0);  // not of the class, but a plane
  EXPECT_EQ(CdFiltObj(&other, &f), 0);  // of the class
  f.cls = 1;
  EXPECT_EQ(CdFiltObj(&other, &f), 1);  // neither
  f.all = 1;
  f.cls = kPlaneCls;
  f.exclude = 1;
  EXPECT_EQ(CdFiltObj(&plane, &f), 1);  // holds every counted code: rejected
  EXPECT_EQ(CdFiltObj(&other, &f), 0);  // fails one: passed
}

TEST_F(FiltCodes, ByLayerValuesCompareTheLayersLook) {
  JsTargObj targ{};
  targ.cls = kCdClsSheet;
  JsObjHandle t = Add(kVarCls);
  targ.handle = t;
  JgTargObj = &targ;
  JsLyrInfo look{};
  look.mask = kCdLyrInfoColor | kCdLyrInfoLineType | kCdLyrInfoWidth;
  look.color = 6;
  look.lineType = 1;
  look.lineWidth = 2;
  ASSERT_EQ(CdLyrFieldsSet(5, &look), 0);
  gAt.validWire = 1;
  gAt.validLayer = 1;
  gAt.layer = 5;
  // 253, 254 and 255 stand for the layer's colour, line type and width. With layer 5 holding 6, 1
  // and 2, a colour filter of 6 passes although the attribute itself says 253, and a filter of 253
  // is rejected.
  gAt.wire = JsWireAt{253, 254, 255, 0};
  JsObjHandle h = Add(kAttrCls);
  const struct {
    int code;
    uint8_t value;  // the filter's value
    int expect;
  } cases[] = {
      {4, 6, 0}, {4, 253, 1}, {5, 1, 0}, {5, 254, 1}, {6, 2, 0}, {6, 255, 1},
  };
  for (const auto& c : cases) {
    JsObjFilt f = Filt({c.code});
    // The code under test picks which of the three fields is compared, so all of them can take the
    // same value.
    f.color = f.lineType = f.lineWidth = c.value;
    EXPECT_EQ(CdFiltObj(&h, &f), c.expect) << c.code << " " << int(c.value);
  }
  // 252 is the attribute's own colour.
  gAt.wire.color = 252;
  JsObjFilt f = Filt({4});
  f.color = 252;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
}

TEST_F(FiltCodes, AttributeCodesApplyOnlyWithTheirFields) {
  JsObjHandle h = Add(kAttrCls);
  for (int code : {4, 7, 8, 10, 15}) {
    JsObjFilt f = Filt({code});
    EXPECT_EQ(CdFiltObj(&h, &f), 0) << code;  // no field: not counted, passes
  }
  gAt.validLayer = 1;
  gAt.layer = 9;
  gAt.validAttr[0] = gAt.validAttr[1] = 1;
  // The two attributes differ so that a mix-up shows: code 8 with attrB 3 agrees with attr[0] and
  // passes, while code 10 with attrC 3 meets the 4 in attr[1] and is rejected.
  gAt.attr[0] = 3;
  gAt.attr[1] = 4;
  JsObjFilt f = Filt({7});
  f.layer = 9;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
  f.layer = 8;
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
  f = Filt({8});
  f.attrB = 3;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
  f = Filt({10});
  f.attrC = 3;
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
}

TEST_F(FiltCodes, ViewKinds) {
  // The second object's class also answers variable 13, so where its result differs from the
  // view's the class is the reason, not an absent variable. Code 75 rejects it; the other codes
  // here are not counted for it and let it pass.
  JsObjHandle v = Add(kViewCls), other = Add(kVarCls);
  const struct {
    int code, kind, expect, otherExpect;
  } cases[] = {
      {26, 22, 0, 0}, {26, 1, 1, 0},  {51, 37, 0, 0}, {51, 21, 1, 0}, {52, 21, 1, 0},
      {52, 1, 0, 0},  {53, 19, 0, 0}, {53, 20, 1, 0}, {57, 38, 1, 0}, {57, 2, 0, 0},
      {69, 37, 0, 0}, {69, 36, 1, 0}, {75, 30, 0, 1}, {75, 10, 1, 1}, {37, 1, 1, 0},
  };
  for (const auto& c : cases) {
    gVars[13] = c.kind;
    JsObjFilt f = Filt({c.code});
    EXPECT_EQ(CdFiltObj(&v, &f), c.expect) << c.code << " " << c.kind;
    EXPECT_EQ(CdFiltObj(&other, &f), c.otherExpect) << c.code;
  }
}

TEST_F(FiltCodes, DimensionKindsAndAnUnreadableKindPassesAtOnce) {
  JsObjHandle d = Add(kDimCls);
  const struct {
    int code, kind, expect;
  } cases[] = {
      {42, 30, 0}, {42, 31, 1}, {42, 80, 0}, {44, 48, 0}, {44, 64, 1}, {44, 74, 0},
      {67, 64, 1}, {67, 90, 0}, {74, 74, 1}, {74, 90, 0}, {74, 77, 1},
  };
  for (const auto& c : cases) {
    gVars[110] = c.kind;
    JsObjFilt f = Filt({c.code});
    EXPECT_EQ(CdFiltObj(&d, &f), c.expect) << c.code << " " << c.kind;
  }
  // Without variable 110 the kind cannot be read. Code 3 would fail for class 1 and all is set, so
  // the expected 0 shows that code 42 ends the check before code 3 has a say.
  gVars.erase(110);
  JsObjFilt f = Filt({42, 3}, 1);
  f.cls = 1;  // would fail
  EXPECT_EQ(CdFiltObj(&d, &f), 0);
}

TEST_F(FiltCodes, ByteVariablesAndHostTests) {
  JsObjHandle h = Add(kVarCls);
  JsObjFilt f = Filt({56});
  EXPECT_EQ(CdFiltObj(&h, &f), 0);  // no variable: not counted
  gVars[220] = 1;
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
  gVars[220] = 0;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
  f = Filt({49});
  EXPECT_EQ(CdFiltObj(&h, &f), 0);  // no host function: decides nothing
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  // The unary plus turns the lambda into a plain function pointer, which the cast needs. A nonzero
  // answer such as 7 makes code 49 fail, and 0 makes it hold.
  ASSERT_EQ(base->setFunction(153, reinterpret_cast<ApBaseFunc>(+[](JsObjHandle*) { return 7; })), 0);
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
  ASSERT_EQ(base->setFunction(153, reinterpret_cast<ApBaseFunc>(+[](JsObjHandle*) { return 0; })), 0);
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
}

TEST_F(FiltCodes, ANamedClassSetMarksBothTablesAndComesOffAgain) {
  JsClassFilt t{};
  ASSERT_EQ(CdFiltAlloc(&t), 0);
  // A positive entry marks admit only, and a negative one marks admit and second under its
  // absolute value: -56 sets both at 56. Entries beyond the table, of either sign, are skipped,
  // and 0 ends the list, so 60 is not reached.
  const int32_t curves[] = {54, -56, 57, 100000, -100000, 0, 60};
  JsFiltItem items[2] = {};
  std::strcpy(items[0].name, "curve3");
  items[0].classes = curves;
  std::strcpy(items[1].name, "nothing");
  JgFiltItem = items;
  JgFiltItemCnt = 2;
  ASSERT_EQ(CdFiltApplyItem("curve3", 1, &t), 0);
  EXPECT_EQ(t.admit[54], 1);
  EXPECT_EQ(t.admit[56], 1);
  EXPECT_EQ(t.second[56], 1);
  EXPECT_EQ(t.second[54], 0);
  EXPECT_EQ(t.admit[60], 0);  // after the list's end
  // The value 255 takes the set off again: the listed classes go back to 0 in both tables.
  ASSERT_EQ(CdFiltApplyItem("curve3", 255, &t), 0);
  for (int cls : {54, 56, 57}) {
    EXPECT_EQ(t.admit[cls], 0) << cls;
    EXPECT_EQ(t.second[cls], 0) << cls;
  }
  // Unknown names and items without a list: the error, tables unchanged.
  t.admit[54] = 9;
  // "curve" is only the beginning of "curve3", so a partial name does not select a set. "nothing"
  // is found but has a null class list. The error log is cleared for each name so that each must
  // report exactly one error.
  for (const char* name : {"curve", "nothing"}) {
    JkErrTestClear();
    EXPECT_EQ(CdFiltApplyItem(name, 1, &t), 1) << name;
    EXPECT_EQ(JkErrTestCount(), 1) << name;
  }
  // The 9 planted above is neither the 1 passed in nor a cleared 0, so its survival shows that a
  // failed call writes nothing.
  EXPECT_EQ(t.admit[54], 9);
  CdFiltFree(&t);
  JsClassFilt empty{};
  EXPECT_EQ(CdFiltApplyItem("curve", 1, &empty), 0);  // no class count: nothing to do
}

TEST_F(FiltCodes, FeatureKindListsCountOnlyFeaturesTheyLookAt) {
  JkDbFtrInqTpl = [](JsObjHandle*, char* name) {
    std::strcpy(name, "FtMirror");
    return 0;
  };
  JsObjHandle ftr = Add(kFtrCls), other = Add(kVarCls);
  JsObjFilt f = Filt({35});
  EXPECT_EQ(CdFiltObj(&ftr, &f), 0);  // in list P8
  f = Filt({39});
  EXPECT_EQ(CdFiltObj(&ftr, &f), 1);    // not in list P5
  EXPECT_EQ(CdFiltObj(&other, &f), 0);  // no feature made it: not counted
  int applied = 0;
  // The return value tells the listed feature (1) from the object no feature made (0). The applied
  // flag reads 0 after both calls, so it does not separate the two.
  EXPECT_EQ(CdFiltFtrTplMatch(&ftr, kFiltFtrKindsP8, JgFiltFtrKindsP8, &applied), 1);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(CdFiltFtrTplMatchIdx(other.idx, kFiltFtrKindsP8, JgFiltFtrKindsP8, &applied), 0);
  EXPECT_EQ(applied, 0);
}

int gOpen = 0;
TEST_F(FiltCodes, OpenAndClosedEdges) {
  JsObjHandle edge = Add(kCdClsEdge), other = Add(kVarCls);
  JsObjFilt open = Filt({38}), closed = Filt({97}, 1);
  closed.exclude = 1;                     // a counted code shows: every counted code holds, so rejected
  EXPECT_EQ(CdFiltObj(&edge, &open), 0);  // the test is not installed: not counted
  EXPECT_EQ(CdFiltObj(&edge, &closed), 0);
  // The lambda reads gOpen at each call, so the assignments below change the answer without
  // installing the test again.
  JgDbFiltCalls.edgeIsOpen = [](JsObjHandle*) { return gOpen; };
  gOpen = 1;
  EXPECT_EQ(CdFiltObj(&edge, &open), 0);
  EXPECT_EQ(CdFiltObj(&edge, &closed), 0);  // fails 97: no match, passed
  gOpen = 0;
  EXPECT_EQ(CdFiltObj(&edge, &open), 1);
  EXPECT_EQ(CdFiltObj(&edge, &closed), 1);
  EXPECT_EQ(CdFiltObj(&other, &open), 0);  // other objects hold
}

TEST_F(FiltCodes, TemplateNamePrefixTablesAndSymbols) {
  JkDbFtrInqTpl = [](JsObjHandle*, char* name) {
    std::strcpy(name, "FtBoss");
    return 0;
  };
  ASSERT_EQ(OmMethodSet(kNamedCls, kOmMethodName, Named), 0);
  for (int cls : {kTableCls, kSymbolCls}) ASSERT_EQ(OmMethodSet(cls, kOmMethodVar, Var), 0);
  JsObjHandle ftr = Add(kFtrCls), named = Add(kNamedCls), table = Add(kTableCls), sym = Add(kSymbolCls);
  JsObjFilt f = Filt({25});
  // Code 25 ignores case but wants the whole template name: "ftboss" matches "FtBoss" and "FtBos"
  // does not.
  std::strcpy(f.tplName, "ftboss");
  EXPECT_EQ(CdFiltObj(&ftr, &f), 0);
  std::strcpy(f.tplName, "FtBos");
  EXPECT_EQ(CdFiltObj(&ftr, &f), 1);
  EXPECT_EQ(CdFiltObj(&named, &f), 1);  // counted, decides nothing: no match
  f = Filt({30});
  // Code 30 takes the filter's text as a prefix and ignores case: "sha" begins "Shaft", while
  // "Shafts" is longer than the name and cannot match.
  std::strcpy(f.name, "sha");
  EXPECT_EQ(CdFiltObj(&named, &f), 0);
  std::strcpy(f.name, "Shafts");
  EXPECT_EQ(CdFiltObj(&named, &f), 1);
  f = Filt({61});
  // Variable 209 stays at 1 through both checks, so the change from pass to rejection comes from
  // 103 alone, going from 1400 to 1399.
  gVars[209] = 1;
  gVars[103] = 1400;
  EXPECT_EQ(CdFiltObj(&table, &f), 0);
  gVars[103] = 1399;
  EXPECT_EQ(CdFiltObj(&table, &f), 1);
  // Symbols of kinds 5 and 6 are rejected at once, even when excluded.
  f = Filt({90, 3});
  f.cls = kSymbolCls;
  f.exclude = 1;
  gVars[183] = 5;
  EXPECT_EQ(CdFiltObj(&sym, &f), 1);
  gVars[183] = 4;
  EXPECT_EQ(CdFiltObj(&sym, &f), 1);  // not rejected by 90: code 3 matches and exclude rejects
  // Kinds 5 and 4 both gave 1 above, for different reasons. With class 1, code 3 no longer matches
  // and exclude lets the object through, which proves that code 90 does not reject kind 4.
  f.cls = 1;
  EXPECT_EQ(CdFiltObj(&sym, &f), 0);
}

}  // namespace
