// Features (class 48) and holes (class 147): the queries of each kind of
// feature before and after a reload, the walks over sub-features and
// auxiliary features, the objects a feature made, the hole tests, the
// variables, the stored forms, dump, copy and deletion, the class checks
// and allocation failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "FeatureDoc.h"
#include "OmTestAdd.h"
#include "StoreReload.h"
#include "access/CdObjLink.h"
#include "annot/CdNum.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/CdObjFtrName.h"
#include "feature/CdObjGeneric.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

constexpr int kMadeCls = kCdClsFace;  // stands in for a face a feature made (answers method 63)

// A stand-in face: its record is the feature it names.
int MadeFeature(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg2) = *static_cast<int32_t*>(h->obj->record);
  // The status is 0 even when the record holds -1, so a face that names no feature gives -1 as an
  // answer and not as a failure.
  return 0;
}

class Ftr : public FeatureDoc {
 protected:
  void SetUp() override {
    FeatureDoc::SetUp();
    OmReviseSet(kMadeCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
    OmMethodSet(kMadeCls, kOmMethodFeature, MadeFeature);
  }
  void TearDown() override {
    // The method is withdrawn before the base class takes the document down, in the reverse order
    // of SetUp. Tests that add other methods withdraw those themselves.
    OmMethodSet(kMadeCls, kOmMethodFeature, static_cast<JfOmMethodFn>(nullptr));
    FeatureDoc::TearDown();
  }
  // A failed creation is noted but does not stop the test, and the caller then gets whatever index
  // CdFtrCreate left. The defaults describe a plain feature without assembly, explicit, shape or
  // role marks.
  int Make(const char* name, const char* tpl, int type, uint8_t kind, uint8_t asmFtr = 0, uint8_t expl = 0,
           uint8_t shape = 0, uint8_t role = kCdFtrRoleNone) {
    JsCdFtrDef d{name, tpl, type, kind, asmFtr, expl, shape, role};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0) << name;
    return idx;
  }
  // Gives null for an index that does not resolve or belongs to another class. The pointer leads
  // into the live record of the active bin, so it is fetched again after each change and not kept.
  const JsCdFtr* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdFtrClass ? static_cast<const JsCdFtr*>(h.obj->record) : nullptr;
  }
  JsObjBin* Reloaded(int* st) { return feature_store_test::Reloaded(bin, st); }
  int LoadRaw(int cls, const void* rec, int size) { return feature_store_test::LoadRaw(doc, bin, cls, rec, size); }
};

// What every query answers of one feature.
struct Answers {
  // The order counts: Ask and the tables of expected answers fill these thirteen fields by
  // position, so a new field needs the same place in all of them.
  int marker, asmFtr, ftrset, shape, dummy, expl, hole, holeFtr, isHole2, frozen, startData, align, instComp;
};

Answers Ask(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return Answers{CdFtrIsMarker(&h, 0),    CdFtrIsAsmFtr(&h),      CdFtrIsFtrset(&h),      CdFtrIsShapeFtr(&h),
                 IsDummyFtr(&h),          CdFtrIsExplicitFtr(&h), CdFtrIsHole(&h),        IsHoleFtr(idx),
                 CdObjIsHole2(idx, 0, 1), CdPentIsFrozenBar(idx), CdPentIsStartData(idx), CdFtrIsAlign(idx),
                 IsInstCompFtr(&h)};
}

// A byte comparison is enough because the struct holds nothing but int fields, which leaves no
// padding between them.
bool Same(const Answers& a, const Answers& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

TEST_F(Ftr, EachKindOfFeatureAnswersItsQueriesBeforeAndAfterAReload) {
  struct Case {
    const char* name;
    const char* tpl;
    int type;
    uint8_t kind, asmFtr, expl, shape, role;
    Answers want;  // the hole answers that name the feature itself are -2 here, filled below
  };
  // The hole answer is -1 where the template is empty, as for Marker1 and Bar, and 0 where a
  // template is there but names no hole. The frozen bar also counts as a marker. A shape feature
  // answers 2 with its shape byte set and 1 without it.
  const Case cases[] = {
      {"Extrude1", "FtExtrude", 3, kCdFtrKindPlain, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Hole1", "FtHoleMain2", 5, kCdFtrKindPlain, 0, 1, 0, 0, {0, 0, 0, 0, 0, 1, 1, 1, -2, 0, 0, 0, 0}},
      {"Dummy1", "FtExtrude", 3, kCdFtrKindDummy, 0, 0, 0, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Marker1", "", 0, kCdFtrKindMarker, 0, 0, 0, 0, {1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0}},
      {"Mate1", "FtAssemMate", 7, kCdFtrKindPlain, 1, 0, 0, kCdFtrRoleAlign, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"Bar", "", 0, kCdFtrKindFrozenBar, 0, 0, 0, 0, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0}},
      {"Start", "FtStart", 0, kCdFtrKindStartData, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"Set1", "FtSet", 2, kCdFtrKindFtrset, 0, 0, 0, kCdFtrRoleInstComp, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"Shape1", "FtShape", kCdFtrTypeShape, kCdFtrKindPlain, 0, 0, 1, 0, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Shape2", "FtShape", kCdFtrTypeShape, kCdFtrKindPlain, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  std::vector<int> idx;
  std::vector<Answers> want;
  for (const Case& c : cases) {
    idx.push_back(Make(c.name, c.tpl, c.type, c.kind, c.asmFtr, c.expl, c.shape, c.role));
    Answers w = c.want;
    // The feature's own index is known only once it has been made, so the -2 in the table is
    // replaced here.
    if (w.isHole2 == -2) w.isHole2 = idx.back();
    want.push_back(w);
  }
  for (size_t i = 0; i < idx.size(); ++i) EXPECT_TRUE(Same(Ask(idx[i]), want[i])) << cases[i].name;
  int st = -1;
  JsObjBin* const original = bin;
  JsObjBin* loaded = Reloaded(&st);
  ASSERT_EQ(st, 0);
  ASSERT_NE(loaded, nullptr);
  // Both pointers have to move: the queries go through the document's active bin, the fixture's
  // helpers through bin. The indices taken before the save still hold in the loaded bin.
  doc->activeBin = bin = loaded;
  for (size_t i = 0; i < idx.size(); ++i) {
    EXPECT_TRUE(Same(Ask(idx[i]), want[i])) << cases[i].name << " reloaded";
    ASSERT_NE(Rec(idx[i]), nullptr);
    EXPECT_STREQ(Rec(idx[i])->name, cases[i].name);
    EXPECT_EQ(Rec(idx[i])->type, cases[i].type);
  }
  // The original bin becomes active again before the loaded one is closed, or the document would
  // be left pointing at a closed bin.
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
  // Another class answers no to every query, and the logging ones report.
  const int plain = Add(kPlainCls, 0);
  const Answers none{0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(Same(Ask(plain), none));
  EXPECT_EQ(OmLoggedCount(kOmErrWrongClass), 1);
  // An index without an object gives -1, apart from the 0 that an object of another class gets.
  EXPECT_EQ(CdObjIsHole2(99, 0, 1), -1);
}

TEST_F(Ftr, TheTemplateNamesAHoleCommandByItsPrefix) {
  struct Case {
    const char* cmd;
    int want;
  };
  // The match is on the start of the name and minds case: FtHole is too short for any of the
  // prefixes, and XFtHoleMain has one in the wrong place. The answer also tells the groups apart,
  // 3 for FtAssemHole and 2 for CdHolePlug9.
  const Case cases[] = {
      {"FtHoleMain", 1}, {"FtHoleMainCbore", 1}, {"FtAssemHole", 3}, {"CdHolePlug9", 2}, {"FtHoleAsgn", 1},
      {"FtTwkHole", 1},  {"FtHole", 0},          {"ftholemain", 0},  {"XFtHoleMain", 0}, {"", 0},
      {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsHoleCmd(c.cmd), c.want) << (c.cmd ? c.cmd : "null");
  const int f = Make("F", "FtTwkHole7", 1, kCdFtrKindPlain);
  JsObjHandle h{f, nullptr, 0};
  char tpl[kCdFtrNameMax];
  ASSERT_EQ(CdFtrInqTpl(&h, tpl), 0);
  EXPECT_STREQ(tpl, "FtTwkHole7");
  // The hole answers follow the new template at once, so they are worked out from the record at
  // each call.
  ASSERT_EQ(CdFtrTplSet(&h, "FtExtrude"), 0);
  EXPECT_EQ(IsHoleFtr(f), 0);
  EXPECT_EQ(CdFtrIsHole(&h), 0);
  // Clearing the template is allowed. Reading it then gives status 1 and an empty text, and the
  // hole test turns from 0 to -1, meaning there is no template to judge by.
  ASSERT_EQ(CdFtrTplSet(&h, ""), 0);
  EXPECT_EQ(CdFtrInqTpl(&h, tpl), 1);
  EXPECT_STREQ(tpl, "");
  EXPECT_EQ(CdFtrIsHole(&h), -1);
  // The text is refused as a whole and not cut to fit, so the record keeps the empty template from
  // before.
  EXPECT_EQ(CdFtrTplSet(&h, "An overly long template name of 40 chars"), 1);
  EXPECT_STREQ(Rec(f)->tpl, "");
}

// Asked for its feature without an output, a feature fails apart from "none
// found" (1), logged.
TEST_F(Ftr, TheFeatureWithoutAnOutputFailsApartFromNone) {
  JsObjHandle h{Make("Ext1", "FtExtrude", 3, kCdFtrKindPlain), nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodFeature);
  // The count is taken first, so the check below sees only what this one message adds.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(OmDocObjMsg(doc, bin, &h, &m), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdFtr method 63"), std::string::npos);
}

TEST_F(Ftr, TheWalksVisitEachSubAndAuxiliaryFeatureOnceInOrder) {
  const int set = Make("Set", "FtSet", 2, kCdFtrKindFtrset);
  std::vector<int> subs, auxs;
  // The two kinds are made in turn, so their indices interleave and a walk that strayed into the
  // other group would show in the result.
  for (int i = 0; i < 3; ++i) {
    subs.push_back(Make(("Sub" + std::to_string(i)).c_str(), "FtExtrude", 3, kCdFtrKindPlain));
    auxs.push_back(Make(("Aux" + std::to_string(i)).c_str(), "FtPlane", 4, kCdFtrKindPlain));
  }
  JsObjHandle h{set, nullptr, 0};
  for (int s : subs) ASSERT_EQ(CdFtrGrpAdd(&h, kCdFtrGrpSub, s), 0);
  for (int a : auxs) ASSERT_EQ(CdFtrGrpAdd(&h, kCdFtrGrpAux, a), 0);
  // The middle one of the three is chosen, so an answer that merely took the first or last member
  // would not pass.
  ASSERT_EQ(CdFtrAuxFtrSet(&h, auxs[1]), 0);
  int st = -1;
  EXPECT_EQ(Walked(CdFtrTravSub, set, &st), subs);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Walked(CdFtrTravAuxFtr, set, &st), auxs);
  EXPECT_EQ(st, 0);
  int aux = 0;
  EXPECT_EQ(CdFtrAuxFtrIdx(set, &aux), 0);
  EXPECT_EQ(aux, auxs[1]);
  EXPECT_EQ(CdFtrAuxFtrIdx(subs[0], &aux), 1);
  EXPECT_EQ(aux, -1);
  // A feature without groups, and an object of another class: nothing visited.
  EXPECT_TRUE(Walked(CdFtrTravSub, subs[0], &st).empty());
  EXPECT_EQ(st, 0);
  const int plain = Add(kPlainCls, 0);
  EXPECT_TRUE(Walked(CdFtrTravAuxFtr, plain, &st).empty());
  EXPECT_EQ(st, 0);
  // Another class gives status 1 without a report, which the count of 0 below confirms. The walks
  // and this query can therefore be tried on any object.
  EXPECT_EQ(CdFtrAuxFtrIdx(plain, &aux), 1);
  EXPECT_EQ(OmLoggedCount(kOmErrWrongClass), 0);
  // Bad members are refused and nothing changes.
  struct Bad {
    int grp, member;
  };
  // In order: the feature as its own member, an object of another class, an unknown group number
  // and an index without an object.
  const Bad bad[] = {{kCdFtrGrpSub, set}, {kCdFtrGrpSub, plain}, {7, subs[0]}, {kCdFtrGrpAux, 99}};
  for (const Bad& b : bad) EXPECT_EQ(CdFtrGrpAdd(&h, b.grp, b.member), 1) << b.grp << " " << b.member;
  EXPECT_EQ(CdFtrAuxFtrSet(&h, plain), 1);
  EXPECT_EQ(CdFtrAuxFtrSet(&h, set), 1);
  // The same lists as before show that a refused member leaves no trace in the group.
  EXPECT_EQ(Walked(CdFtrTravSub, set, &st), subs);
  EXPECT_EQ(Rec(set)->auxFtr, auxs[1]);
  // After a reload the walks still visit the same features.
  JsObjBin* const original = bin;
  JsObjBin* loaded = Reloaded(&st);
  ASSERT_EQ(st, 0);
  doc->activeBin = bin = loaded;
  EXPECT_EQ(Walked(CdFtrTravSub, set, &st), subs);
  EXPECT_EQ(Walked(CdFtrTravAuxFtr, set, &st), auxs);
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
}

TEST_F(Ftr, AHoleObjectNamesItsFeatureAndPattern) {
  const int hf = Make("Hole1", "FtHoleMain", 5, kCdFtrKindPlain);
  const int ext = Make("Ext", "FtExtrude", 3, kCdFtrKindPlain);
  JsObjHandle hole{-1, nullptr, 0};
  // The hole object carries the index of its feature and pattern number 3, which the table below
  // expects back.
  ASSERT_EQ(CdHoleCreate(kCdHoleKindPlain, hf, 3, 1, &hole), 0);
  JsObjHandle lone{-1, nullptr, 0};
  // -1 stands for none in the feature and in both numbers, and a hole may be made with nothing but
  // its kind.
  ASSERT_EQ(CdHoleCreate(kCdHoleKindPlain, -1, -1, -1, &lone), 0);
  const int holeFace = Add(kMadeCls, hf);
  const int extFace = Add(kMadeCls, ext);
  const int plain = Add(kPlainCls, 0);
  struct Case {
    int object, isHole2, pattern;
  };
  const Case cases[] = {
      {hf, hf, -1},       {ext, 0, -1},     {hole.idx, hf, 3}, {lone.idx, 0, -1},
      {holeFace, hf, -1}, {extFace, 0, -1}, {plain, 0, -1},    {99, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CdObjIsHole2(c.object, 0, 1), c.isHole2) << c.object;
    JsObjHandle h{c.object, nullptr, 0};
    // A start value other than -1 shows that the pattern is written for every object in the table,
    // also where there is none. The status stays 0 in those cases.
    int ptn = 7;
    EXPECT_EQ(CdHoleGetPtn(&h, &ptn), 0) << c.object;
    EXPECT_EQ(ptn, c.pattern) << c.object;
  }
  int ftr = -1;
  ASSERT_EQ(CdObjGetFtr(&hole, &ftr), 0);
  EXPECT_EQ(ftr, hf);
  // The link takes an extrude as well, so a hole object's feature need not be a hole feature.
  ASSERT_EQ(CdObjSetFtr(&lone, ext), 0);
  ASSERT_EQ(CdObjGetFtr(&lone, &ftr), 0);
  EXPECT_EQ(ftr, ext);
  // Bad arguments make nothing.
  const int before = Live();
  JsObjHandle out{5, nullptr, 0};
  // Each of these calls has one bad argument: a negative kind, a feature of another class, then -2
  // for each number, just below the -1 that means none.
  EXPECT_EQ(CdHoleCreate(-1, hf, 0, 0, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CdHoleCreate(1, plain, 0, 0, &out), 1);
  EXPECT_EQ(CdHoleCreate(1, hf, -2, 0, &out), 1);
  EXPECT_EQ(CdHoleCreate(1, hf, 0, -2, &out), 1);
  EXPECT_EQ(Live(), before);
  // The hole comes back from the file; damaged records are refused.
  int st = -1;
  JsObjBin* const original = bin;
  JsObjBin* loaded = Reloaded(&st);
  ASSERT_EQ(st, 0);
  doc->activeBin = bin = loaded;
  EXPECT_EQ(CdObjIsHole2(hole.idx, 0, 1), hf);
  int ptn = 0;
  JsObjHandle again{hole.idx, nullptr, 0};
  EXPECT_EQ(CdHoleGetPtn(&again, &ptn), 0);
  EXPECT_EQ(ptn, 3);
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
  // Each record breaks a single rule: a kind of -1, a feature of index 0, a pattern of -2 and a
  // last field of -5.
  const JsCdHole spoilt[] = {{-1, -1, 0, 0}, {1, 0, 0, 0}, {1, -1, -2, 0}, {1, -1, 0, -5}};
  for (const JsCdHole& r : spoilt) {
    // Every record is loaded into a fresh document, so nothing left by one refused load can change
    // the next. The last SetUp is matched by the TearDown that the test framework runs.
    TearDown();
    SetUp();
    EXPECT_EQ(LoadRaw(kCdHoleObjClass, &r, sizeof(r)), 1) << r.kind << " " << r.feature << " " << r.pattern;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  }
  TearDown();
  SetUp();
  // The counterpart of the spoilt records: with sound fields the same load works, so the refusals
  // above come from the spoilt field.
  const JsCdHole good{1, -1, 2, 1};
  EXPECT_EQ(LoadRaw(kCdHoleObjClass, &good, sizeof(good)), 0);
}

TEST_F(Ftr, TheObjectsAFeatureMadeAreItsFacesCurvesAndPointsInIndexOrder) {
  const int f = Make("Ext", "FtExtrude", 3, kCdFtrKindPlain);
  const int g = Make("Other", "FtExtrude", 3, kCdFtrKindPlain);
  const int a = Add(kMadeCls, f);
  Add(kMadeCls, g);
  const int b = Add(kMadeCls, f);
  // This record holds the same index f, but the class is no face, so the object must not be
  // listed.
  Add(kPlainCls, f);
  int count = -1;
  int* array = nullptr;
  ASSERT_EQ(CdFtrGetFace(f, &count, &array), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(array[0], a);
  EXPECT_EQ(array[1], b);
  // The array belongs to the caller, who frees it through the pointer's address.
  JkMemFree(&array);
  for (auto get : {CdFtrGetCrv, CdFtrGetPnt}) {
    count = -1;
    // Finding nothing is a success: the count is 0 and the array null, so there is nothing to
    // free.
    ASSERT_EQ(get(f, &count, &array), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(array, nullptr);
  }
  // The index of a face is not accepted in place of a feature. The count is set to 0 even so, and
  // the class check reports once.
  EXPECT_EQ(CdFtrGetFace(a, &count, &array), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(OmLoggedCount(kOmErrWrongClass), 1);
  // The first allocation fails, and the call must give neither a count nor an array. The switch
  // goes back to 0 before the checks.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdFtrGetFace(f, &count, &array), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(array, nullptr);
}

TEST_F(Ftr, VariablesNameAndUidAreTheRecords) {
  const int f = Make("Ext", "FtExtrude", 3, kCdFtrKindPlain);
  JsObjHandle h{f, nullptr, 0};
  int32_t type = 0;
  // The variable's number decides the type behind the pointer: int32_t for the type, one char for
  // the icon, uint8_t for the kind below. The caller has to pass a matching buffer.
  ASSERT_EQ(CdObjVarGet(&h, kCdFtrVarTypeNo, &type), 0);
  EXPECT_EQ(type, 3);
  const char icon = 'E';
  ASSERT_EQ(CdObjVarSet(&h, kCdFtrVarIconChar, &icon), 0);
  EXPECT_EQ(Rec(f)->icon, 'E');
  char text[256] = "not_geom";
  ASSERT_EQ(CdObjVarSet(&h, kCdFtrVarText, text), 0);
  char back[256] = {};
  ASSERT_EQ(CdObjVarGet(&h, kCdFtrVarText, back), 0);
  EXPECT_STREQ(back, "not_geom");
  const uint8_t kind = 4;
  ASSERT_EQ(CdObjVarSet(&h, kCdFtrVarFtrKind, &kind), 0);
  EXPECT_EQ(Rec(f)->ftrKind, 4);
  int32_t unknown = 0;
  EXPECT_EQ(CdObjVarGet(&h, 999, &unknown), kCdObjVarNone);
  // The icon is the first letter of the name as a capital. A name that is empty or starts with a
  // digit falls back to F.
  EXPECT_EQ(FtGetIcon(3, "extrude"), 'E');
  EXPECT_EQ(FtGetIcon(3, ""), 'F');
  EXPECT_EQ(FtGetIcon(3, "2nd"), 'F');
  EXPECT_EQ(CdFtrIsFirstExec(), 1);
  // The uid: given once from a counter, read, cleared.
  JsUid counter{5, 6, 1};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUid);
  m.arg1 = reinterpret_cast<uintptr_t>(&counter);
  // The message goes out twice on purpose. The first gives the feature 5, 6, 1 and raises the
  // counter to 2; the second finds a uid in place and changes neither.
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_EQ(counter.seq, 2);
  EXPECT_EQ(Rec(f)->uid.id0, 5);
  EXPECT_EQ(Rec(f)->uid.seq, 1);
  // The parent, the data object and the feature of a feature.
  const int part = Add(kPlainCls, 0);
  JsObjHandle p{part, nullptr, 0};
  ASSERT_EQ(CdObjSetPar(&h, &p), 0);
  JsObjHandle got{};
  ASSERT_EQ(CdObjGetPar(&h, &got), 0);
  EXPECT_EQ(got.idx, part);
  // Having no data object is not an error: the status is 0 and the index -1.
  ASSERT_EQ(CdObjGetData(&h, &got), 0);
  EXPECT_EQ(got.idx, -1);
  int ftr = -1;
  ASSERT_EQ(CdObjGetFtr(&h, &ftr), 0);
  EXPECT_EQ(ftr, f);
}

TEST_F(Ftr, DumpCopyAndDeletionTakeTheSubFeatures) {
  const int set = Make("Set", "FtSet", 2, kCdFtrKindFtrset);
  const int sub = Make("Sub", "FtExtrude", 3, kCdFtrKindPlain);
  const int aux = Make("Aux", "FtPlane", 4, kCdFtrKindPlain);
  JsObjHandle h{set, nullptr, 0};
  ASSERT_EQ(CdFtrGrpAdd(&h, kCdFtrGrpSub, sub), 0);
  ASSERT_EQ(CdFtrGrpAdd(&h, kCdFtrGrpAux, aux), 0);
  const std::string dump = DumpOf(doc, set);
  EXPECT_NE(dump.find("Set"), std::string::npos);
  EXPECT_NE(dump.find("FtSet"), std::string::npos);
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, set, doc->activeSlot, &copy), 0);
  ASSERT_NE(Rec(copy), nullptr);
  // The copy must own a sub-feature group of its own. If it shared the original's, deleting the
  // copy below would take the original's sub-feature with it.
  EXPECT_NE(Rec(copy)->subGrp, Rec(set)->subGrp);
  ASSERT_NE(Rec(Rec(copy)->subGrp), nullptr);
  EXPECT_STREQ(Rec(Rec(copy)->subGrp)->name, "Sub");
  const int before = Live();
  JsObjHandle c{copy, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(doc, bin, &c), 0);
  // Two objects go, the copy and its copied sub-feature, while the originals stay.
  EXPECT_EQ(Live(), before - 2);
  EXPECT_NE(Rec(sub), nullptr);
  EXPECT_NE(Rec(aux), nullptr);
}

TEST_F(Ftr, DamagedRecordsAndBadDefinitionsAreRefused) {
  JsCdFtr good{};
  // A zeroed record alone would not load, because index 0 is refused as a link. -1 is the value
  // for no link.
  good.subGrp = good.auxFtr = good.auxGrp = good.data = good.parent = good.netLink = -1;
  struct Case {
    const char* what;
    void (*spoil)(JsCdFtr*);
  };
  // Each entry spoils one field of an otherwise good record. Filling a whole text field with one
  // letter leaves no room for its closing zero.
  const Case cases[] = {
      {"a name without its end", [](JsCdFtr* r) { std::memset(r->name, 'n', sizeof(r->name)); }},
      {"a template without its end", [](JsCdFtr* r) { std::memset(r->tpl, 't', sizeof(r->tpl)); }},
      {"a text without its end", [](JsCdFtr* r) { std::memset(r->text, 'x', sizeof(r->text)); }},
      {"a sub-feature group of index 0", [](JsCdFtr* r) { r->subGrp = 0; }},
      {"a data object of index -3", [](JsCdFtr* r) { r->data = -3; }},
      {"a kind of 6", [](JsCdFtr* r) { r->kind = 6; }},
      {"a role of 3", [](JsCdFtr* r) { r->role = 3; }},
      {"an assembly byte of 2", [](JsCdFtr* r) { r->asmFtr = 2; }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Starting from the good record again keeps the damage of one case out of the next.
    JsCdFtr r = good;
    c.spoil(&r);
    EXPECT_EQ(LoadRaw(kCdFtrClass, &r, sizeof(r)), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
  }
  TearDown();
  SetUp();
  EXPECT_EQ(LoadRaw(kCdFtrClass, &good, sizeof(good)), 0);
  // By position: a kind of 6, an assembly byte of 2, a role of 3, and a name whose 32 characters
  // leave no place for the end.
  const JsCdFtrDef bad[] = {
      {"N", "T", 0, 6, 0, 0, 0, 0},
      {"N", "T", 0, 0, 2, 0, 0, 0},
      {"N", "T", 0, 0, 0, 0, 0, 3},
      {"A name of thirty-two characters!", "T", 0, 0, 0, 0, 0, 0},
  };
  const int before = Live();
  for (const JsCdFtrDef& d : bad) {
    // The 5 must be gone after the failure, so a caller who overlooks the status is not left with
    // a stale index.
    int idx = 5;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 1);
    EXPECT_EQ(idx, -1);
  }
  EXPECT_EQ(CdFtrCreate(nullptr, nullptr), 1);
  EXPECT_EQ(Live(), before);
}

TEST_F(Ftr, MakersThatRunOutOfMemoryLeaveNothing) {
  bool failed = false;
  const JsCdFtrDef d{"F", "FtExtrude", 3, kCdFtrKindPlain, 0, 0, 0, 0};
  // Each round lets a later allocation fail, until n is past the last one the call makes and it
  // succeeds. The 60 only bounds the loop.
  for (long n = 1; n < 60; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    int idx = 7;
    const int st = CdFtrCreate(&d, &idx);
    // The failing is switched off before anything is checked, so that it strikes inside the maker
    // and nowhere else.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Live(), before) << n;
  }
  // Without this the loop could succeed in its first round and prove nothing.
  EXPECT_TRUE(failed);
  failed = false;
  for (long n = 1; n < 60; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    JsObjHandle out{7, nullptr, 0};
    // No feature is named, so the allocations that fail here are those of the hole itself.
    const int st = CdHoleCreate(1, -1, 0, 1, &out);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(out.idx, -1);
    EXPECT_EQ(Live(), before) << n;
  }
  EXPECT_TRUE(failed);
}

TEST_F(Ftr, AThreadTheFeatureMadeMakesItAHoleOrThreadOperation) {
  OmReviseSet(kCdClsThread, nullptr, 0, static_cast<int>(sizeof(int32_t)));
  OmMethodSet(kCdClsThread, kOmMethodFeature, MadeFeature);
  const int hole = Make("Hole1", "FtHoleMain", 5, kCdFtrKindPlain);
  const int tapped = Make("Boss1", "FtBoss", 3, kCdFtrKindPlain);
  const int plain = Make("Ext1", "FtExtrude", 3, kCdFtrKindPlain);
  Add(kCdClsThread, tapped);
  const int other = Plain();
  struct Case {
    int object, want;
  };
  // The hole counts by its template, without any thread. The boss counts only because a thread
  // names it, and an object of another class answers 0.
  for (const Case& c : {Case{hole, 1}, Case{tapped, 1}, Case{plain, 0}, Case{other, 0}}) {
    JsObjHandle h{c.object, nullptr, 0};
    EXPECT_EQ(IsHoleOrThreadOp(&h), c.want) << c.object;
  }
  OmMethodSet(kCdClsThread, kOmMethodFeature, static_cast<JfOmMethodFn>(nullptr));
}

// What the feature message handler received.
uintptr_t gFtrMsgArgs[4] = {};
// Keeps the four words for the test to look at. The 3 is neither success nor the usual 1, so
// seeing it come back shows that the handler's own status is passed on.
int FtrMsgProbe(JsObjHandle*, JsObjMsg* m) {
  const uintptr_t args[4] = {m->arg1, m->arg2, m->arg3, m->arg4};
  std::memcpy(gFtrMsgArgs, args, sizeof args);
  return 3;
}

TEST_F(Ftr, TheFeatureMessageCarriesItsFourWordsAndThePartUpdateDropsAStaleLink) {
  constexpr int kProbe = 127;  // a message no class uses
  OmMethodSet(kCdFtrClass, kProbe, FtrMsgProbe);
  const int f = Make("Ext1", "FtExtrude", 3, kCdFtrKindPlain);
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFtrMsg(&h, kProbe, 1, 2, 3, 4), 3);
  EXPECT_EQ(gFtrMsgArgs[0], 1u);
  EXPECT_EQ(gFtrMsgArgs[3], 4u);
  JsObjHandle plain{Plain(), nullptr, 0};
  // The class is checked before the message is sent: the result is 1 with a report, not the
  // probe's 3.
  EXPECT_EQ(CdFtrMsg(&plain, kProbe, 0, 0, 0, 0), 1);
  EXPECT_EQ(OmLoggedCount(kOmErrWrongClass), 1);
  OmMethodSet(kCdFtrClass, kProbe, static_cast<JfOmMethodFn>(nullptr));
  // The network index: a live one stays, a stale one is dropped.
  const int live = Plain();
  JsObjHandle r{f, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&r), 0);
  // The link is written straight into the record, which needs the handle brought up to date first
  // so that its object pointer is set.
  static_cast<JsCdFtr*>(r.obj->record)->netLink = live;
  CdFtrPartUpdate(&h);
  EXPECT_EQ(Rec(f)->netLink, live);
  JsObjHandle l{live, nullptr, 0};
  // With the object deleted the stored index names nothing, which is the stale link that the
  // update has to replace with -1.
  ASSERT_EQ(OmDocObjDel(doc, bin, &l), 0);
  CdFtrPartUpdate(&h);
  EXPECT_EQ(Rec(f)->netLink, -1);
  CdFtrPartUpdate(&plain);  // another class: nothing
}

TEST_F(Ftr, ANumericParameterIsTheTextOfItsNumber) {
  // The number class has to be set up before the first CdNumCreate call below.
  CdNumClassSetup();
  const int f = Make("Boss", "FtExtrude", 3, kCdFtrKindPlain);
  const int bare = Make("Bare", "FtExtrude", 3, kCdFtrKindPlain);
  int data = -1;
  // The data object is made for four fields, counted from 1. Three are filled below and the fourth
  // stays empty for the table.
  ASSERT_EQ(InDataCreate("FtExtrude", 1, 4, &data), 0);
  JsObjHandle entered{}, plain{}, list{data, nullptr, 0};
  // The number carries both a value and an entered text, so the table can show that the text D1*2
  // is given and not 12.5.
  ASSERT_EQ(CdNumCreate(kCdNumDist, 12.5, -1, -1, "D1*2", -1, nullptr, &entered), 0);
  ASSERT_EQ(CdNumCreate(kCdNumDist, 0.1, -1, -1, nullptr, -1, nullptr, &plain), 0);
  int str = -1;
  ASSERT_EQ(OmStringCreate("deep", 0, &str), 0);
  ASSERT_EQ(InSetIdx2(&list, 1, entered.idx), 0);
  ASSERT_EQ(InSetIdx2(&list, 2, plain.idx), 0);
  ASSERT_EQ(InSetIdx2(&list, 3, str), 0);
  JsObjHandle fh{f, nullptr, 0};
  ASSERT_EQ(CdFtrDataSet(&fh, data), 0);
  JsObjHandle got{};
  ASSERT_EQ(CdObjGetData(&fh, &got), 0);
  EXPECT_EQ(got.idx, data);
  // A second data object, or one that names nothing, is refused.
  JkErrTestClear();
  // The data object from before stays in place, as the read at the end of this step shows.
  EXPECT_EQ(CdFtrDataSet(&fh, plain.idx), 1);
  JsObjHandle bh{bare, nullptr, 0};
  EXPECT_EQ(CdFtrDataSet(&bh, 99), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
  ASSERT_EQ(CdObjGetData(&fh, &got), 0);
  EXPECT_EQ(got.idx, data);

  // The size counts the closing zero: D1*2 fits in 5 bytes but not in 4, and then the buffer is
  // emptied and not filled with a cut text.
  struct Case {
    const char* what;
    int feature, number, size, status;
    const char* text;
  } cases[] = {
      {"the entered text", f, 1, 64, 0, "D1*2"},
      {"the entered text that just fits", f, 1, 5, 0, "D1*2"},
      {"the entered text that does not fit", f, 1, 4, 1, ""},
      {"the value of a number without text", f, 2, 64, 0, "0.1"},
      {"a string, not a number", f, 3, 64, 1, ""},
      {"an empty field", f, 4, 64, 1, ""},
      {"a field past the record", f, 9, 64, 1, ""},
      {"number 0", f, 0, 64, 1, ""},
      {"a feature without data object", bare, 1, 64, 1, ""},
      {"no feature", -1, 1, 64, 1, ""},
  };
  for (const Case& c : cases) {
    char buf[64];
    // Filling the buffer first means that an empty result must have been written by the call.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(CdFtrInqNumStr(c.feature, c.number, buf, c.size), c.status) << c.what;
    EXPECT_STREQ(buf, c.text) << c.what;
  }
  // Another class is reported by the class check; a missing buffer is logged.
  JkErrTestClear();
  char buf[8] = "x";
  EXPECT_EQ(CdFtrInqNumStr(plain.idx, 1, buf, 8), 1);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(CdFtrInqNumStr(f, 1, nullptr, 8), 1);
  // A size of 0 is treated like a missing buffer, so the two calls together make two reports of
  // the same kind.
  EXPECT_EQ(CdFtrInqNumStr(f, 1, buf, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

// The hooks the feature mapping asks, for one case: the features' shape
// test, and a backup kind of 2 for one object.
int gExplicitBackup = -1;
// Only the object chosen in gExplicitBackup gets kind 2; a test sets it after MapHooks is built.
int BackupKind(int index) { return index == gExplicitBackup ? 2 : 0; }
// Fills two global hooks for as long as the object lives. The destructor puts the earlier ones
// back even when a failed assertion leaves the test early.
struct MapHooks {
  MapHooks() {
    JgDbObjCalls.ftrIsShapeFtr = CdFtrIsShapeFtr;
    JgDbObjCalls.pentIsBackupIdx = BackupKind;
  }
  ~MapHooks() {
    JgDbObjCalls.ftrIsShapeFtr = shape;
    JgDbObjCalls.pentIsBackupIdx = backup;
    gExplicitBackup = -1;
  }
  // These initialisers run before the constructor's body, so the members hold the earlier hooks by
  // the time the body overwrites them.
  decltype(JgDbObjCalls.ftrIsShapeFtr) shape = JgDbObjCalls.ftrIsShapeFtr;
  decltype(JgDbObjCalls.pentIsBackupIdx) backup = JgDbObjCalls.pentIsBackupIdx;
};

TEST_F(Ftr, AnObjectMapsToTheFeatureTheUserSees) {
  const int shape = Make("Shape", "FtShape", kCdFtrTypeShape, kCdFtrKindPlain, 0, 0, 1);
  const int owner = Make("Owner", "FtExtrude", 3, kCdFtrKindPlain);
  // This parent is no feature at all; it counts only because the backup hook answers 2 for it.
  const int backup = Plain();
  const int underShape = Make("A", "FtExtrude", 3, kCdFtrKindPlain);
  const int underOwner = Make("B", "FtExtrude", 3, kCdFtrKindPlain);
  const int underBackup = Make("C", "FtExtrude", 3, kCdFtrKindPlain);
  const int orphan = Make("D", "FtExtrude", 3, kCdFtrKindPlain);
  for (auto [child, parent] : {std::pair{underShape, shape}, {underOwner, owner}, {underBackup, backup}}) {
    JsObjHandle c{child, nullptr, 0}, p{parent, nullptr, 0};
    ASSERT_EQ(CdObjSetPar(&c, &p), 0);
  }
  struct Case {
    const char* what;
    int made;      // the feature the face names
    int mapped;    // with the hooks filled
    // A feature is replaced by its parent when the parent is a shape feature or a backup of kind
    // 2. An ordinary parent is passed over, and without the hooks no parent is taken.
    int unhooked;  // without them
  } cases[] = {
      {"a shape feature's child", underShape, shape, underShape},
      {"an explicit-data backup's child", underBackup, backup, underBackup},
      {"an ordinary feature's child", underOwner, underOwner, underOwner},
      {"a feature without parent", orphan, orphan, orphan},
      {"no feature", -1, -1, -1},
  };
  for (const Case& c : cases) {
    const int face = Add(kMadeCls, c.made);
    JsObjHandle h{face, nullptr, 0};
    int f = 7;
    // This call has to come before the hooks are built in the same round. They go again at the end
    // of the round, so the next one also starts without them.
    EXPECT_EQ(CdObjGetFtr_Map(&h, &f), 0) << c.what;
    EXPECT_EQ(f, c.unhooked) << c.what;
    MapHooks hooks;
    gExplicitBackup = backup;
    f = 7;
    EXPECT_EQ(CdObjGetFtr_Map(&h, &f), 0) << c.what;
    EXPECT_EQ(f, c.mapped) << c.what;
    f = 7;
    EXPECT_EQ(CdObjGetFtr_MapIdx(face, &f), 0) << c.what;
    EXPECT_EQ(f, c.mapped) << c.what;
    f = 7;
    EXPECT_EQ(CdObjGetFtr2_Map(&h, &f), 0) << c.what;
    EXPECT_EQ(f, c.mapped) << c.what;
    // CdObjMapFtr takes the feature's own index and replaces it in place, so it starts from what
    // the face names.
    f = c.made;
    EXPECT_EQ(CdObjMapFtr(&f), 0) << c.what;
    EXPECT_EQ(f, c.mapped) << c.what;
  }
  int f = 7;
  // Index 0 is taken as no object: status 0 and feature -1, unlike an object that cannot answer,
  // which fails with 1.
  EXPECT_EQ(CdObjGetFtr_MapIdx(0, &f), 0);
  EXPECT_EQ(f, -1);
  // An object that answers no feature: the read fails.
  JsObjHandle plain{Plain(), nullptr, 0};
  EXPECT_EQ(CdObjGetFtr_Map(&plain, &f), 1);
  JkErrTestClear();
  EXPECT_EQ(CdObjMapFtr(nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);

  // The handle moves to the feature only while a part is the target and
  // the object is no history object.
  MapHooks hooks;
  const int face = Add(kMadeCls, underShape);
  JsObjHandle h{face, nullptr, 0};
  // No part is the target yet, so the handle stays on the face although the face has a feature.
  EXPECT_EQ(CdMapToFtr(&h), 0);
  EXPECT_EQ(h.idx, face);
  JsTargObj targ{};
  targ.cls = kCdClsPart;
  JgTargObj = &targ;
  EXPECT_EQ(CdMapToFtr(&h), 0);
  EXPECT_EQ(h.idx, shape);
  // The object pointer is cleared along with the move, since it belonged to the face. The handle
  // must be brought up to date before its object is used.
  EXPECT_EQ(h.obj, nullptr);
  JsObjHandle feature{underOwner, nullptr, 0};  // a feature is a history object
  EXPECT_EQ(CdMapToFtr(&feature), 0);
  EXPECT_EQ(feature.idx, underOwner);
  // A face that names no feature succeeds and leaves the handle alone, while an object that cannot
  // answer fails with 1, also without moving it.
  JsObjHandle none{Add(kMadeCls, -1), nullptr, 0};
  const int noneIdx = none.idx;
  EXPECT_EQ(CdMapToFtr(&none), 0);
  EXPECT_EQ(none.idx, noneIdx);
  JsObjHandle bad = plain;
  EXPECT_EQ(CdMapToFtr(&bad), 1);
  EXPECT_EQ(bad.idx, plain.idx);
  // The target is a local variable, so the global pointer must not outlive this test.
  JgTargObj = nullptr;
}

// A stand-in face's own name (method 32): the text set here, or none.
const char* gOwnName = "";
// Writes the text in gOwnName to the name that arg2 points to. An empty text stands for a face
// without a name of its own.
int OwnName(JsObjHandle*, JsObjMsg* m) { return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), gOwnName); }

TEST_F(Ftr, AnObjectWithoutAnOwnNameIsNamedAfterItsFeature) {
  OmMethodSet(kMadeCls, kOmMethodName, OwnName);
  const int extrude = Make("Boss 1", "FtExtrude", 3, kCdFtrKindPlain);
  const int face = Add(kMadeCls, extrude);
  JsTargObj targ{};
  targ.cls = kCdClsPart;
  struct Case {
    const char* what;
    const char* own;    // the face's answer to method 32
    JsTargObj* target;  // the active target
    const char* name;   // the name given
    // Where the feature lends its name, the handle moves to the feature too, so name and handle
    // describe the same object. In the other two cases it stays on the face.
    int handle;         // where the handle ends
  } cases[] = {
      {"its own name", "Face <7>", &targ, "Face <7>", face},
      {"no own name, a part the target", "", &targ, "Boss 1", extrude},
      {"no own name, no part", "", nullptr, "#", face},
  };
  for (const Case& c : cases) {
    gOwnName = c.own;
    JgTargObj = c.target;
    JsObjHandle h{face, nullptr, 0};
    JsOmName name{};
    EXPECT_EQ(CdObjOrFtrName(&h, &name), 0) << c.what;
    // The # in the table stands for a # followed by the face's index, which is known only at run
    // time.
    const std::string want = c.name[0] == '#' ? "#" + std::to_string(face) : c.name;
    EXPECT_EQ(std::string(OmNameGet(&name)), want) << c.what;
    EXPECT_EQ(h.idx, c.handle) << c.what;
    // Each round makes its own name, which has to be deleted before the next one starts.
    OmNameDel(&name);
  }
  JgTargObj = nullptr;
  gOwnName = "";
  // TearDown withdraws only the feature method of this class, so the name method is taken out
  // here.
  OmMethodSet(kMadeCls, kOmMethodName, static_cast<JfOmMethodFn>(nullptr));
  JkErrTestClear();
  JsOmName name{};
  JsObjHandle h{face, nullptr, 0};
  // Either missing argument gives 1 and a report, which makes two in all.
  EXPECT_EQ(CdObjOrFtrName(nullptr, &name), 1);
  EXPECT_EQ(CdObjOrFtrName(&h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}
