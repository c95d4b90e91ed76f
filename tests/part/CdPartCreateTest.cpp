// The creation of a new part, its new reverse-engineering setting through
// message 27, and what a failing step leaves.
#include <string>

#include "DbLogged.h"
#include "PartCreateFixture.h"
#include "access/CdObjHelp.h"
#include "access/CdObjVar.h"
#include "access/CdVersion.h"
#include "core/JkConfig.h"
#include "display/CdDispAttr.h"
#include "core/JkGlobals.h"
#include "core/JkTime.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "feature/CdMtat.h"
#include "settings/DbPartSettings.h"

namespace {

using namespace part_test;

class CdPartCreateTest : public PartCreateTest {
 protected:
  void TearDown() override {
    JkTimeTestSet(0);
    JkConfigTestSet("Jk.NewRevEng", nullptr);
    JgFtrVersion = kJkFtrVersionCurrent;
    PartCreateTest::TearDown();
  }
};

TEST_F(CdPartCreateTest, ANewPartTakesItsDefaults) {
  JkTimeTestSet(1700000000);
  JgFtrVersion = 2100;  // the record keeps the program's version, not the document's
  JgCdInitTol = 0.005;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  JsOmObj* o = Head(h.idx);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->classId, 89);
  EXPECT_EQ(o->revision, 19);
  EXPECT_EQ(o->size, 2400);
  const JsCdPart* r = Rec(h.idx);
  EXPECT_EQ(std::string(OmNameGet(&r->name)), "P");
  EXPECT_EQ(r->idxLayers, -1);
  for (int k = 0; k < 120; ++k) ASSERT_EQ(r->nameCounters0[k], 1) << k;
  for (int k = 0; k < 80; ++k) ASSERT_EQ(r->nameCounters1[k], 1) << k;
  for (int k = 0; k < 100; ++k) ASSERT_EQ(r->nameCounters2[k], 1) << k;
  EXPECT_EQ(r->flag1054, 1);
  EXPECT_EQ(r->dataLevel, 28);
  EXPECT_EQ(r->compGrpMode, 1);
  EXPECT_EQ(r->attrLevel, 1);
  EXPECT_EQ(r->setting1102, 1);
  const double dft[6] = {5.0, 0.41, 1.0, 1.5, 1.0, 0.1};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r->dftValues[s][k], dft[k]) << s << " " << k;
  const uint8_t bytes[4] = {2, 1, 2, 1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r->dftBytes[k], bytes[k]) << k;
  const double axis[6] = {0, 0, 0, 0, 0, 1.0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r->refAxis[k], axis[k]) << k;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r->box[2 * k], 1e20) << k;
    EXPECT_EQ(r->box[2 * k + 1], -1e20) << k;
  }
  EXPECT_EQ(r->idxAuxFtrs, -1);
  EXPECT_EQ(r->version, kJkFtrVersionCurrent);
  EXPECT_EQ(r->tolPoint, 0.005);
  EXPECT_EQ(r->timeCreated, 1700000000);
  EXPECT_EQ(r->timeModified, 1700000000);
  EXPECT_EQ(r->unitMass, JgCdInitMassUnits);
  EXPECT_EQ(r->setting332, 0);
  EXPECT_EQ(r->idx1156, 0);
  // The objects the part owns from the start.
  EXPECT_EQ(Obj<JsCdBrep>(r->idxBrep)->parent, h.idx);
  // The manager is a real one, with its eight standard views.
  ASSERT_EQ(Head(r->idxPmiMgr)->classId, kCdClsPMIMgr);
  EXPECT_EQ(Obj<JsCdPMIMgr>(r->idxPmiMgr)->parent, h.idx);
  const std::vector<int> views = part_test::PmiStdViews(r->idxPmiMgr);
  ASSERT_EQ(views.size(), static_cast<size_t>(kCdPMIMgrStdViews));
  for (int v : views) EXPECT_EQ(Head(v)->classId, kCdClsAnnoView) << v;
  // The material attribute is a real one holding the active material.
  ASSERT_EQ(Head(r->idxMtat)->classId, kCdClsMtatInh);
  EXPECT_EQ(std::string(Obj<JsCdMtat>(r->idxMtat)->name), "P@MTAT");
  EXPECT_EQ(std::string(Obj<JsCdMtat>(r->idxMtat)->material), OmNameGet(&JgActMtat.name));
  EXPECT_EQ(Obj<JsCdMtat>(r->idxMtat)->density, JgActMtat.density);
  EXPECT_EQ(std::string(Obj<Named>(r->idxCgat)->name), "P@CGAT");
  EXPECT_EQ(std::string(Obj<JsCdPat>(r->idxPat)->name), "P@PAT");
  EXPECT_EQ(Head(r->idxNullObj)->classId, 14);
  EXPECT_EQ(Head(r->idxNotes)->classId, 14);
  EXPECT_NE(r->idxNullObj, r->idxNotes);
  int count = 0;
  int* members = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, doc->activeBin, r->idxDmatGrp, &count, &members), 0);
  ASSERT_EQ(count, 4);  // the head and the three materials
  EXPECT_EQ(std::string(Obj<JsCdDmat>(members[1])->name), "P@DMAT");
  EXPECT_EQ(std::string(Obj<JsCdDmat>(members[2])->name), "P@PMIDMAT");
  EXPECT_EQ(std::string(Obj<JsCdDmat>(members[3])->name), "P@TOOLSDMAT");
  JkMemFree(&members);
  // The part attribute, its owner and its standard items.
  const JsCdPartAt* at = Obj<JsCdPartAt>(r->idxAttrib);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->owner, h.idx);
  EXPECT_EQ(std::string(at->name), "");
  EXPECT_EQ(Item(r->idxAttrib, 1), "P");
  EXPECT_EQ(Item(r->idxAttrib, 10), OmNameGet(&JgActMtat.name));
  EXPECT_EQ(Item(r->idxAttrib, 11), "1700000000");
  EXPECT_EQ(Item(r->idxAttrib, 12), "1700000000");
  EXPECT_EQ(Item(r->idxAttrib, 2), "-");
}

TEST_F(CdPartCreateTest, EveryIndexWithoutAnObjectStartsAsNone) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  const int none[] = {148,  152,  156,  400,  404,  408,  412,  416,  420,  424,  432,  440,  448,  936,  944,
                      956,  980,  984,  988,  996,  1128, 1132, 1136, 1160, 1880, 1884, 1888, 1896, 1900, 1904,
                      1912, 1916, 2328, 2332, 2336, 2340, 2344, 2348, 2352, 2360, 2364, 2368, 2372};
  for (int off : none) EXPECT_EQ(At<int32_t>(Rec(h.idx), off), -1) << off;
  const int zero[] = {140, 144, 396, 976, 1120, 1156, 1892, 1908, 2356, 2376, 2380};
  for (int off : zero) EXPECT_EQ(At<int32_t>(Rec(h.idx), off), 0) << off;
  // The objects made with it.
  for (int off : {428, 436, 444, 940, 948, 968, 972, 992, 2324}) EXPECT_GE(At<int32_t>(Rec(h.idx), off), 1) << off;
}

TEST_F(CdPartCreateTest, TheApplicationsDefaultsAreTaken) {
  const JsCdPartDft saved = JgCdPartDft;
  const uint8_t units = JgCdInitUnits;
  const uint8_t mass = JgCdInitMassUnits;
  const int merge = JgCdAutoMerge;
  JgCdPartDft = JsCdPartDft{{4, 5, 6}, -1, 7, 8, 1, 3};
  JgCdInitUnits = 3;
  JgCdInitMassUnits = 9;
  JgCdAutoMerge = 0;
  int mode = 1;
  CdConfigurationAssyMode(1, &mode);
  JsObjHandle h{-1, nullptr, 0};
  const int st = CdPartCreate("P", 0, &h);
  JgCdPartDft = saved;
  JgCdInitUnits = units;
  JgCdInitMassUnits = mass;
  JgCdAutoMerge = merge;
  mode = 0;
  CdConfigurationAssyMode(1, &mode);
  ASSERT_EQ(st, 0);
  const JsCdPart* r = Rec(h.idx);
  struct Case {
    int offset;
    int want;
  };
  const Case cases[] = {{1049, 4}, {1050, 5}, {1051, 6}, {1052, 255}, {1118, 7}, {1147, 8},
                        {1115, 1}, {1100, 3}, {1090, 3}, {2321, 9},   {1109, 0}, {1098, 1}};
  for (const Case& c : cases) EXPECT_EQ(At<uint8_t>(r, c.offset), c.want) << c.offset;
}

TEST_F(CdPartCreateTest, TheLayerFlagGivesTheDefaultLayer) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 1, &h), 0);
  const int group = Rec(h.idx)->idxLayers;
  ASSERT_GE(group, 1);
  EXPECT_EQ(Head(group)->classId, kLayerClass);
  // The layer object itself, made from the initialised description.
  const auto* layer = Obj<JsCdLyr>(group);
  EXPECT_EQ(std::string(layer->name), "Layer0000");
  EXPECT_EQ(layer->desc, -1);    // a blank description makes no text
  EXPECT_EQ(layer->strGrp, -1);  // nor a group of further texts
  EXPECT_EQ(layer->number, 0);
  EXPECT_EQ(layer->visible, 1);  // the defaults of a new layer
  EXPECT_EQ(layer->frozen, 0);
  EXPECT_EQ(layer->wire.color, static_cast<uint8_t>(JgLineColor));
  EXPECT_EQ(layer->wire.lineType, 0);
  EXPECT_EQ(layer->wire.width, JgLineThickness);
  EXPECT_EQ(Head(group)->size, static_cast<int>(sizeof(JsCdLyr)));
}

TEST_F(CdPartCreateTest, NewRevEngByFeatureVersionAndConfiguration) {
  struct Case {
    int version;
    const char* key;
    int want;
  };
  const Case cases[] = {{1800, nullptr, 1}, {1799, nullptr, 0}, {1800, "no", 0}, {2300, "yes", 1}};
  for (const Case& c : cases) {
    JgFtrVersion = c.version;
    JkConfigTestSet("Jk.NewRevEng", c.key);
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdPartCreate("P", 0, &h), 0) << c.version;
    EXPECT_EQ(Rec(h.idx)->newRevEng, c.want) << c.version << " " << (c.key ? c.key : "-");
    // The access layer reads it back as the part's variable 268.
    JgFtrVersion = kJkFtrVersionCurrent;
    EXPECT_EQ(NewRevEng(&h), c.want) << c.version;
  }
}

TEST_F(CdPartCreateTest, AttributeNamesOfALongPartNameFitTheirField) {
  const std::string name(32, 'n');
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate(name.c_str(), 0, &h), 0);
  const JsCdPart* r = Rec(h.idx);
  EXPECT_EQ(std::string(OmNameGet(&r->name)), name);
  EXPECT_EQ(std::string(Obj<JsCdMtat>(r->idxMtat)->name), std::string(26, 'n') + "@MTAT");
  EXPECT_EQ(std::string(Obj<Named>(r->idxCgat)->name), std::string(26, 'n') + "@CGAT");
  EXPECT_EQ(std::string(Obj<JsCdPat>(r->idxPat)->name), std::string(27, 'n') + "@PAT");
  // Names that fit with their suffix are kept whole.
  JsObjHandle shorter{-1, nullptr, 0};
  const std::string name26(26, 's');
  ASSERT_EQ(CdPartCreate(name26.c_str(), 0, &shorter), 0);
  EXPECT_EQ(std::string(Obj<JsCdMtat>(Rec(shorter.idx)->idxMtat)->name), name26 + "@MTAT");
  EXPECT_EQ(std::string(Obj<Named>(Rec(shorter.idx)->idxCgat)->name), name26 + "@CGAT");
}

TEST_F(CdPartCreateTest, TheBrepsParentIsTheNewPart) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  ASSERT_GE(h.idx, 1);
  EXPECT_EQ(Obj<JsCdBrep>(Rec(h.idx)->idxBrep)->parent, h.idx);
}

TEST_F(CdPartCreateTest, EveryAllocationFailureFailsWithOne) {
  int n = 1;
  for (; n < 2000; ++n) {
    JsObjHandle h{-1, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdPartCreate("P", 1, &h);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    // Once it is added the part is whole; before it there is none.
    if (h.idx >= 1) {
      ASSERT_EQ(Head(h.idx)->classId, 89) << n;
    }
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 2000);
}

TEST_F(CdPartCreateTest, NullArgumentsAreRefused) {
  JsObjHandle h{7, nullptr, 0};
  EXPECT_EQ(CdPartCreate(nullptr, 0, &h), 1);
  EXPECT_EQ(CdPartCreate("P", 0, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

// ---- message 27 ------------------------------------------------------------------

TEST_F(CdPartCreateTest, PlainSettingsAreReadAndWrittenByCode) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  struct Case {
    int code;
    int offset;
  };
  for (const Case c : {Case{17, 1092}, Case{180, 1115}, Case{268, 1146}, Case{334, 1167}, Case{382, 2323}}) {
    const uint8_t v = 7;
    ASSERT_EQ(CdObjVarSet(&h, c.code, &v), 0) << c.code;
    EXPECT_EQ(At<uint8_t>(Rec(h.idx), c.offset), 7) << c.code;
    uint8_t got = 0;
    ASSERT_EQ(CdObjVarGet(&h, c.code, &got), 0) << c.code;
    EXPECT_EQ(got, 7) << c.code;
  }
  const int32_t changes = 41;
  ASSERT_EQ(CdObjVarSet(&h, 231, &changes), 0);
  EXPECT_EQ(Rec(h.idx)->nChanges, 41);
}

TEST_F(CdPartCreateTest, MirroredSettingsSetTheirStandardItems) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  const int at = Rec(h.idx)->idxAttrib;
  struct Flag {
    int code;
    int item;
    int offset;
  };
  for (const Flag f : {Flag{166, 14, 1111}, Flag{167, 15, 1112}, Flag{225, 16, 1119}, Flag{274, 17, 1145}}) {
    const uint8_t yes = 1;
    ASSERT_EQ(CdObjVarSet(&h, f.code, &yes), 0) << f.code;
    EXPECT_EQ(At<uint8_t>(Rec(h.idx), f.offset), 1) << f.code;
    EXPECT_EQ(ItemNumber(at, f.item), 1.0) << f.code;
  }
  ASSERT_EQ(CdObjVarSet(&h, 55, "a long text"), 0);
  EXPECT_EQ(std::string(Rec(h.idx)->longText), "a long text");
  EXPECT_EQ(Item(at, 7), "a long text");
  ASSERT_EQ(CdObjVarSet(&h, 40, "Second"), 0);
  EXPECT_EQ(std::string(OmNameGet(&Rec(h.idx)->nameAlt)), "Second");
  EXPECT_EQ(Item(at, 13), "Second");
  ASSERT_EQ(CdObjVarSet(&h, 155, "Third"), 0);
  EXPECT_EQ(std::string(OmNameGet(&Rec(h.idx)->nameThird)), "Third");
  ASSERT_EQ(CdObjVarSet(&h, 82, "beside"), 0);
  EXPECT_EQ(std::string(Rec(h.idx)->nameText), "beside");
  char text[97] = {};
  ASSERT_EQ(CdObjVarGet(&h, 40, text), 0);
  EXPECT_EQ(std::string(text), "Second");
  ASSERT_EQ(CdObjVarGet(&h, 55, text), 0);
  EXPECT_EQ(std::string(text), "a long text");
}

// A flag setting is stored before its item is written: an item that cannot
// be made fails the setting with the byte stored.
TEST_F(CdPartCreateTest, AMirroredSettingFailsWhenItsItemCannotBeMade) {
  int n = 1;
  for (; n < 500; ++n) {
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
    const uint8_t yes = 1;
    JkMemTestFailAt(n);
    const int st = CdObjVarSet(&h, 166, &yes);
    JkMemTestFailAt(0);
    EXPECT_EQ(Rec(h.idx)->flagItem14, 1) << n;
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Item(Rec(h.idx)->idxAttrib, 14), "-") << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 500);
}

TEST_F(CdPartCreateTest, AnUnknownCodeIsClearedToZero) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 27);
  int32_t code = -9999;
  uint8_t value = 5;
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&value);
  EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, h.idx, &m), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 5);
}

TEST_F(CdPartCreateTest, AnEqualValueLeavesThePartUntouched) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &h), 0);
  const int before = Head(h.idx)->modCount;
  const uint8_t same = Rec(h.idx)->newRevEng;
  ASSERT_EQ(CdObjVarSet(&h, 268, &same), 0);
  EXPECT_EQ(Head(h.idx)->modCount, before);
  const uint8_t other = same ? 0 : 1;
  ASSERT_EQ(CdObjVarSet(&h, 268, &other), 0);
  EXPECT_EQ(Head(h.idx)->modCount, before + 1);
  EXPECT_EQ(Rec(h.idx)->idxNetLink, -1);
}

}  // namespace
