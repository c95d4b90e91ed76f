// The configuration steps of the part upgrade: the check of each
// configuration (part states, old entries, the history end) and the
// per-configuration states of older parts, with the conversion of old
// suppression and dimension entries.
#include <cstring>
#include <string>
#include <vector>

#include "CfgFixture.h"
#include "feature/CdCfgKeyItem.h"
#include "annot/CdDim.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdVar.h"
#include "om/OmName.h"

namespace {

constexpr int kVarCls = 482;    // a named variable of the part's history
constexpr int kDimBytes = 112;  // a dimension record: flags at 72, the test's name at 80
constexpr int kDimNameAt = 80;

// The uid history objects answer: {9, 9, their index}.
int RecorderUid(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsUid*>(msg->arg2)) *out = JsUid{9, 9, h->idx};
  return 0;
}
// What method 124 wrote, by object.
struct Supp {
  int object;
  JsCfgSuppState block;
};
std::vector<Supp> gSupp;
int RecordSupp(JsObjHandle* h, JsObjMsg* msg) {
  gSupp.push_back(Supp{h->idx, *reinterpret_cast<const JsCfgSuppState*>(msg->arg1)});
  return 0;
}
// Names kept in the record (variables at 0, dimensions at kDimNameAt).
int NameAt(JsObjHandle* h, JsObjMsg* msg, int at) {
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out || msg->arg1) return 0;
  return OmNameSet(out, static_cast<const char*>(h->obj->record) + at);
}
int VarName(JsObjHandle* h, JsObjMsg* msg) { return NameAt(h, msg, 0); }
int DimName(JsObjHandle* h, JsObjMsg* msg) { return NameAt(h, msg, kDimNameAt); }
class Upgrade : public CfgTest {
 protected:
  void SetUp() override {
    CfgTest::SetUp();
    OmMethodSet(cfg_test::kRecorderCls, kOmMethodUid, RecorderUid);
    OmMethodSet(cfg_test::kRecorderCls, kOmMethodSuppState, RecordSupp);
    OmMethodSet(kVarCls, kOmMethodName, VarName);
    OmMethodSet(kCdClsDim, kOmMethodName, DimName);
    gSupp.clear();
    MakeFixture();
    first = Members(PartRec(part)->idxHist)[0];
  }
  int Check(int cfg, int* verdict) {
    JsObjHandle p = H(part), c = H(cfg);
    return CdCfgUpgradeCheck(&p, &c, verdict);
  }
  // An entry of the given bytes in the configuration's group.
  int OldEntry(int cfg, int32_t JsCdCfgRec::*group, const JsCdCfgEntryRec& rec) {
    JsCdCfgEntryRec r = rec;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsCfgEntry, 0));
    JsObjHandle e{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &e), 0);
    JsObjHandle c = H(cfg);
    EXPECT_EQ(OmUpdHandle(&c), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &c, &e, &(static_cast<JsCdCfgRec*>(c.obj->record)->*group)), 0);
    return e.idx;
  }
  int Dim(const char* name) {
    std::vector<uint8_t> b(kDimBytes, 0);
    std::snprintf(reinterpret_cast<char*>(b.data()) + kDimNameAt, 32, "%s", name);
    JsOmAddHead head = TestAddHead(b.data(), b.size(), OmClassWord(kCdClsDim, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  int first = -1;
};

}  // namespace

TEST_F(Upgrade, TheVerdictOfEachConfiguration) {
  int v = -1;
  ASSERT_EQ(Check(C0, &v), 0);
  EXPECT_EQ(v, kCdCfgCheckDefault);
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(v, kCdCfgCheckValid);
  // A second default, and a configuration of another part.
  Cfg(C1)->isDefault = 1;
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(v, kCdCfgCheckInvalid);
  Cfg(C1)->isDefault = 0;
  Cfg(C1)->part = MakePart();
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(v, kCdCfgCheckInvalid);
}

TEST_F(Upgrade, AConfigurationWithoutAPartStateGetsOne) {
  JsObjHandle made{-1, nullptr, 0};
  ASSERT_EQ(CdCfgCreate("Old", "", part, -1, -1, &made), 0);
  int v = -1;
  ASSERT_EQ(Check(made.idx, &v), 0);
  EXPECT_EQ(v, kCdCfgCheckValid);
  const JsCdCfgRec* r = Cfg(made.idx);
  ASSERT_GE(r->partState, 1);
  EXPECT_EQ(r->partStateId, 3);
  EXPECT_EQ(PartRec(r->partState)->idxCfg, made.idx);
}

TEST_F(Upgrade, TheHistoryEndIsNormalised) {
  // The history: first, a group object, recorder2.
  const int group = Plain(kCdClsGroup);
  JsObjHandle g = H(group);
  ASSERT_EQ(OmDocGrpIns(doc, bin, PartRec(part)->idxHist, &g, first), 0);
  const int outside = Plain(cfg_test::kRecorderCls);
  struct Case {
    int end;
    int replay;
    int want;
  };
  const Case cases[] = {
      {0, -1, recorder2},             // none: the last history object
      {outside, -1, recorder2},       // not in the history: the same
      {recorder2, -1, -1},            // the object before it is a group object
      {recorder2, group, recorder2},  // ... which is the replay position
      {group, -1, -1},                // a group object that is not the replay position
      {group, group, recorder2},      // a group object that is
      {first, -1, -1},                // nothing before it
  };
  for (const Case& c : cases) {
    Cfg(C1)->histEnd = c.end;
    PartRec(part)->idxReplay = c.replay;
    int v = -1;
    ASSERT_EQ(Check(C1, &v), 0);
    EXPECT_EQ(Cfg(C1)->histEnd, c.want) << c.end << " / " << c.replay;
  }
  PartRec(part)->idxReplay = -1;
  int v = -1;
  // The object before recorder2 once the group object is gone is first.
  JsObjHandle gh = H(group);
  ASSERT_EQ(OmDocObjDel(doc, bin, &gh), 0);
  Cfg(C1)->histEnd = recorder2;
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(Cfg(C1)->histEnd, first);
}

TEST_F(Upgrade, OldSuppressionEntriesTakeTheUidOfTheirObjectOrBecomeNull) {
  JsCdCfgEntryRec named{};
  named.type = kCfgEntrySupp;
  named.suppState = 1;
  named.text = recorder2;  // the suppressed object, by index
  JsCdCfgEntryRec lost = named;
  lost.text = -1;
  JsCdCfgEntryRec current = named;
  current.uid = JsUid{1, 1, 4};
  current.text = -1;
  const int a = OldEntry(C1, &JsCdCfgRec::grpSupp, named);
  const int b = OldEntry(C1, &JsCdCfgRec::grpSupp, lost);
  const int c = OldEntry(C1, &JsCdCfgRec::grpSupp, current);
  int v = -1;
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(Entry(a)->type, kCfgEntrySupp);
  EXPECT_EQ(Entry(a)->uid.seq, recorder2);
  EXPECT_EQ(Entry(a)->uid.id0, 9);
  EXPECT_EQ(Entry(b)->type, kCfgEntryNull);
  EXPECT_EQ(Entry(c)->type, kCfgEntrySupp);  // a uid already: untouched
  EXPECT_EQ(Entry(c)->uid.seq, 4);
}

TEST_F(Upgrade, OldDimensionEntriesBecomeFeatureOrSketchDimensionsOrNull) {
  // A feature dimension: the uid of a history object and a name ending in 7.
  JsCdCfgEntryRec byUid{};
  byUid.type = kCfgEntryDimName;
  byUid.uid = JsUid{9, 9, recorder2};
  std::snprintf(byUid.name, sizeof(byUid.name), "D7");
  OmDocStringCreate(doc, bin, "4.5", 0, &byUid.text);
  // No digits: the number stays 0 and the entry keeps its type.
  JsCdCfgEntryRec noDigits = byUid;
  std::snprintf(noDigits.name, sizeof(noDigits.name), "Dx");
  noDigits.text = -1;
  // By name: a dimension of the history.
  const int dim = Dim("Width");
  AddTo(part, &JsCdPart::idxHist, dim);
  JsCdCfgEntryRec byName{};
  byName.type = kCfgEntryDimName;
  std::snprintf(byName.name, sizeof(byName.name), "Width");
  OmDocStringCreate(doc, bin, "5", 0, &byName.text);
  // Nothing of that name: null, string deleted.
  JsCdCfgEntryRec none = byName;
  std::snprintf(none.name, sizeof(none.name), "width");
  OmDocStringCreate(doc, bin, "6", 0, &none.text);
  const int e1 = OldEntry(C1, &JsCdCfgRec::grpDim, byUid);
  const int e2 = OldEntry(C1, &JsCdCfgRec::grpDim, noDigits);
  const int e3 = OldEntry(C1, &JsCdCfgRec::grpDim, byName);
  const int e4 = OldEntry(C1, &JsCdCfgRec::grpDim, none);
  int v = -1;
  ASSERT_EQ(Check(C1, &v), 0);
  EXPECT_EQ(Entry(e1)->type, kCfgEntryFtrDim);
  EXPECT_EQ(Entry(e1)->number, 7);
  EXPECT_EQ(Text(Entry(e1)->text), "4.5");
  EXPECT_EQ(Entry(e2)->type, kCfgEntryDimName);
  EXPECT_EQ(Entry(e2)->number, 0);
  EXPECT_EQ(Entry(e3)->type, kCfgEntryProfDim);
  EXPECT_EQ(Entry(e3)->dimIdx, dim);
  EXPECT_EQ(Entry(e4)->type, kCfgEntryNull);
  EXPECT_FALSE(Live(none.text));
  EXPECT_EQ(Entry(e4)->text, -1);
}

TEST_F(Upgrade, TrailingDigitsBeyondTheIntRangeSaturate) {
  JsCdCfgEntryRec r{};
  r.type = kCfgEntryDimName;
  r.uid = JsUid{9, 9, recorder2};
  std::snprintf(r.name, sizeof(r.name), "D99999999999999999999");
  const int e = OldEntry(C1, &JsCdCfgRec::grpDim, r);
  JsObjHandle eh = H(e), p = H(part);
  ASSERT_EQ(CdCfgEntryDimConvert(&eh, &p), 0);
  EXPECT_EQ(Entry(e)->type, kCfgEntryFtrDim);
  EXPECT_EQ(Entry(e)->number, 255);
}

TEST_F(Upgrade, TheStatesOfOlderPartsAreRecordedPerConfiguration) {
  CdEqClassSetup();
  CdEqCfgClassSetup();
  int var = -1;
  ASSERT_EQ(CdEqCreate("width", "5", &var), 0);
  AddTo(part, &JsCdPart::idxEqns, var);
  JsObjHandle c1 = H(C1);
  JsCfgEntryData s{};
  s.type = kCfgEntrySupp;
  s.uid = JsUid{9, 9, recorder2};
  s.suppState = 1;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &s), 0);
  JsCfgEntryData missing = s;
  missing.uid = JsUid{9, 9, 999};
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &missing), 0);
  JsCfgEntryData w{};
  w.type = kCfgEntryVar;
  std::snprintf(w.name, sizeof(w.name), "width");
  w.text = "12";
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &w), 0);
  Cfg(C1)->partStateId = 0;
  Cfg(C1)->outdated = 0;
  ASSERT_EQ(CdCfgUpgradeStates(&c1), 0);
  EXPECT_EQ(Cfg(C1)->partStateId, 1);
  ASSERT_EQ(gSupp.size(), 1u);
  EXPECT_EQ(gSupp[0].object, recorder2);
  EXPECT_EQ(gSupp[0].block.dir, 1);
  EXPECT_EQ(gSupp[0].block.cfg, 1);
  EXPECT_EQ(gSupp[0].block.s1, 1);
  EXPECT_EQ(gSupp[0].block.s2, 1);
  EXPECT_EQ(gSupp[0].block.s3, 0);
  // The equation keeps the value text for the configuration's part state.
  JsObjHandle eq = H(var);
  JsCdVarVal v{};
  ASSERT_EQ(CdEqGetValObj(&eq, 1, &v), 0);
  EXPECT_EQ(v.num, 12.0);
  ASSERT_EQ(CdEqGetValObj(&eq, -1, &v), 0);
  EXPECT_EQ(v.num, 5.0);
  EXPECT_EQ(Cfg(C1)->outdated, 2);
  // The active configuration is not outdated.
  JsObjHandle c0 = H(C0);
  ASSERT_EQ(CdCfgUpgradeStates(&c0), 0);
  EXPECT_EQ(Cfg(C0)->outdated, 0);
}

TEST_F(Upgrade, AVariableEntryNamingNoEquationStopsTheStep) {
  std::vector<int32_t> varRec(8, 0);
  std::memcpy(varRec.data(), "width", 6);
  const int var = Plain(kVarCls, varRec);
  AddTo(part, &JsCdPart::idxEqns, var);
  JsObjHandle c1 = H(C1);
  JsCfgEntryData w{};
  w.type = kCfgEntryVar;
  std::snprintf(w.name, sizeof(w.name), "width");
  w.text = "12";
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &w), 0);
  JkErrTestClear();
  EXPECT_EQ(CdCfgUpgradeStates(&c1), 1);
  EXPECT_EQ(OmBinObjClassIdx(bin, var), kVarCls);
}
