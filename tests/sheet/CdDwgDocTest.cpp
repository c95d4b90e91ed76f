// The drawing document (default names, its times and settings, the
// upgrade of its first revision), the legacy table settings handed over and
// reset, and the edge utilities.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdEdge.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickRec.h"
#include "sheet/CdDwgDoc.h"
#include "sheet/CdEdgeUtil.h"
#include "sheet/CdObj137.h"
#include "tablesym/CdTable.h"

namespace {

class DwgDocTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdDwgClassSetup();
    CdObjClass137Setup();
  }
  int Objects() {
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Head(i) != nullptr;
    return n;
  }
  // A group holding one sheet stand-in.
  int SheetGroup(int sheet) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(Bin(), &hh), 0);
    EXPECT_EQ(OmGrpAdd(head, sheet), 0);
    return head;
  }
  JsCdDwgDoc* D(int idx) { return static_cast<JsCdDwgDoc*>(Head(idx)->record); }
  int Doc() {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdDwgCreate("Doc", &h), 0);
    return h.idx;
  }
  int Msg(int idx, int method, const void* a1, const void* a2, uint8_t flag = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    m.flag = flag;
    JsObjHandle h{idx, nullptr, 0};
    return OmDocObjMsg(doc, Bin(), &h, &m);
  }
};

TEST_F(DwgDocTest, ANewDocumentCountsItsDefaultNames) {
  const int d = Doc();
  EXPECT_EQ(D(d)->sheets, -1);
  EXPECT_EQ(Head(D(d)->placeholder)->classId, kOmClassNull);
  EXPECT_EQ(D(d)->created, D(d)->modified);
  EXPECT_STREQ(OmNameGet(&D(d)->name), "Doc");
  const std::string base = JkMsg(JkDbMsgID(), 265);
  JsObjHandle h{d, nullptr, 0};
  char text[32] = {};
  ASSERT_EQ(CdDwgObjName(&h, kCdDwgNameKind300, text), 0);
  EXPECT_EQ(text, base + "0");
  ASSERT_EQ(CdDwgObjName(&h, kCdDwgNameKind10, text), 0);
  EXPECT_EQ(text, base + "1");
  // Another kind: error 81, nothing counted; another class: 1.
  JkErrTestClear();
  EXPECT_EQ(CdDwgObjName(&h, 5, text), 1);
  EXPECT_EQ(DbLoggedCount(81), 1);
  EXPECT_EQ(D(d)->nameCount, 2);
  JsObjHandle ph{D(d)->placeholder, nullptr, 0};
  EXPECT_EQ(CdDwgObjName(&ph, kCdDwgNameKind300, text), 1);
  EXPECT_EQ(text, base + "1");
}

TEST_F(DwgDocTest, TheTimesTellWhetherItChangedAfterItWasMade) {
  const int d = Doc();
  int32_t out = -1, query = 1;
  D(d)->created = D(d)->modified = 100;
  ASSERT_EQ(Msg(d, kOmMethodIsMod, &out, nullptr), 0);
  EXPECT_EQ(out, 0);
  D(d)->modified = 105;
  ASSERT_EQ(Msg(d, kOmMethodIsMod, &out, nullptr), 0);
  EXPECT_EQ(out, 1);
  ASSERT_EQ(Msg(d, kOmMethodIsMod, &out, &query), 0);  // the query form answers 0
  EXPECT_EQ(out, 0);
  // Message 52 in query form: read, or with the flag a value raised to it.
  struct Case {
    int32_t given;
    uint8_t flag;
    int32_t want;
  };
  for (const Case& c : {Case{1, 0, 105}, Case{1, 1, 105}, Case{200, 1, 200}}) {
    int32_t v = c.given;
    ASSERT_EQ(Msg(d, kOmMethodLastMod, &v, &query, c.flag), 0);
    EXPECT_EQ(v, c.want) << c.given << " " << int(c.flag);
  }
  ASSERT_EQ(Msg(d, kOmMethodStartMod, &out, &query), 0);
  EXPECT_EQ(out, 100);
  // Without the query word: stamped now.
  ASSERT_EQ(Msg(d, kOmMethodStartMod, nullptr, nullptr), 0);
  EXPECT_GT(D(d)->created, 100u);
}

TEST_F(DwgDocTest, ItsVariablesAndSettingByte) {
  const int d = Doc();
  int32_t code = kCdDwgDocVarActive;
  uint8_t on = 1, got = 0;
  ASSERT_EQ(Msg(d, kOmMethodVar, &code, &on), 0);
  code = -kCdDwgDocVarActive;
  ASSERT_EQ(Msg(d, kOmMethodVar, &code, &got), 0);
  EXPECT_EQ(got, 1);
  code = kCdDwgDocVarText;
  ASSERT_EQ(Msg(d, kOmMethodVar, &code, "a text"), 0);
  char text[kCdDwgDocTextBytes] = {};
  code = -kCdDwgDocVarText;
  ASSERT_EQ(Msg(d, kOmMethodVar, &code, text), 0);
  EXPECT_STREQ(text, "a text");
  code = -999;
  ASSERT_EQ(Msg(d, kOmMethodVar, &code, text), 0);
  EXPECT_EQ(code, 0);
  const uint8_t seven = 7;
  uint8_t byte = 0;
  ASSERT_EQ(Msg(d, kOmMethodLockEdit, &seven, &byte), 0);
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(D(d)->setting, 7);
}

// Revision 0 kept the first 128 bytes: grown to 224, the text empty.
TEST_F(DwgDocTest, TheFirstRevisionGrowsWithAnEmptyText) {
  uint8_t old[kCdDwgDocSizeRev0];
  std::memset(old, 0x11, sizeof(old));
  const int d = AddRaw(kCdDwgDocClass, old, sizeof(old));
  ASSERT_EQ(CdDwgRevise(0, Head(d)), 0);
  EXPECT_EQ(Head(d)->size, 224);
  EXPECT_EQ(Head(d)->revision, kCdDwgDocRevision);
  EXPECT_EQ(D(d)->nameCount, 0x11111111);
  EXPECT_EQ(D(d)->text[0], '\0');
}

TEST_F(DwgDocTest, OldTableSettingsAreHandedOverAndReset) {
  JsCdObj137 o{};
  o.anchor[0] = 3.0;
  o.choice[2] = -2;  // sign-extended
  o.word = 9;
  o.percent = 50;
  const int s = AddRaw(kCdObj137Class, &o, sizeof o);
  EXPECT_EQ(Msg(s, kOmMethodDump, nullptr, nullptr), 0);
  JsCdTblFmt f{};
  int second = 0, third = 0;
  ASSERT_EQ(CdObj137DataGet(s, &f, &second, &third), 0);
  EXPECT_EQ(f.set3, -2);
  EXPECT_EQ(f.fmtCount, 9);
  EXPECT_EQ(f.version, 50);
  EXPECT_EQ(f.source, -1);  // the zero indices as -1
  EXPECT_EQ(f.fmtIdx14, -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(third, -1);
  const auto* r = static_cast<const JsCdObj137*>(Head(s)->record);
  EXPECT_EQ(r->first, -1);
  EXPECT_EQ(r->second, -1);
  EXPECT_EQ(r->third, -1);
  EXPECT_EQ(r->fourth, -1);
  EXPECT_EQ(r->anchor[0], 0.0);
  EXPECT_EQ(r->word, 0u);
  // Another class: 1, nothing read.
  JsCdTblFmt g{};
  EXPECT_EQ(CdObj137DataGet(D(Doc())->placeholder, &g, &second, &third), 1);
  EXPECT_EQ(g.fmtCount, 0);
}

TEST_F(DwgDocTest, AnEmptyEdgeAndItsFlag) {
  JsObjHandle e{-1, nullptr, 0};
  ASSERT_EQ(CdEdgeObjCreateEmpty(&e), 0);
  const auto* r = static_cast<const JsCdEdge*>(Head(e.idx)->record);
  EXPECT_EQ(Head(e.idx)->classId, kCdEdgeClass);
  EXPECT_EQ(r->tol, -1.0);
  EXPECT_EQ(r->brep, -1);
  EXPECT_EQ(r->vertex[0], -1);
  EXPECT_EQ(r->vertex[1], -1);
  EXPECT_EQ(r->geom, -1);
  EXPECT_EQ(r->pedgeCount, 0);
  EXPECT_GE(r->pedgeList, 1);
  for (int d : {r->disp, r->shade[0], r->shade[1]}) EXPECT_EQ(Head(d)->classId, kOmClassNull);
  static_cast<JsCdEdge*>(Head(e.idx)->record)->listed = 1;
  CdEdgeFlagClear(&e);
  EXPECT_EQ(static_cast<const JsCdEdge*>(Head(e.idx)->record)->listed, 0);
  // No face of its (empty) coedge list is the feature's; another class: 1.
  int found = 7;
  EXPECT_EQ(CdPedgeFaceFtrGet(&e, 5, &found), 0);
  EXPECT_EQ(found, 0);
  JsObjHandle ph{r->disp, nullptr, 0};
  EXPECT_EQ(CdPedgeFaceFtrGet(&ph, 5, &found), 1);
}

// A sheet stand-in whose name (method 32) is "Sheet A".
constexpr int kNamedCls = 508;
int SheetName(JsObjHandle*, JsObjMsg* m) { return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), "Sheet A"); }

TEST_F(DwgDocTest, ANameASheetCarriesIsInUse) {
  OmMethodSet(kNamedCls, kOmMethodName, SheetName);
  const int32_t w = 0;
  const int sheet = AddRaw(kNamedCls, &w, sizeof w);
  const int head = SheetGroup(sheet);
  const int d = Doc();
  D(d)->sheets = head;
  JsObjHandle dh{d, nullptr, 0}, same{sheet, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdDwgNameInUse(&dh, &same), 1);          // error 84 reported with the name
  JsObjHandle other{D(d)->placeholder, nullptr, 0};  // named "#<index>"
  EXPECT_EQ(CdDwgNameInUse(&dh, &other), 0);
  EXPECT_EQ(CdDwgNameInUse(&other, &same), 1);  // not a document
}

// The rename pass: the document of the old name takes the new one, or is
// only counted; another name is left alone.
TEST_F(DwgDocTest, TheRenamePassRenamesOrCounts) {
  const int d = Doc();
  struct Case {
    const char* old;
    uint8_t countOnly;
    const char* name;
    int hits;
  };
  for (const Case& c : {Case{"Other", 0, "Doc", 0}, Case{"Doc", 1, "Doc", 1}, Case{"Doc", 0, "Doc2", 1}}) {
    JsCdPartRename r{};
    std::strcpy(r.oldName, c.old);
    std::strcpy(r.newName, "Doc2");
    r.countOnly = c.countOnly;
    ASSERT_EQ(Msg(d, kOmMethodUpdName, &r, nullptr), 0);
    EXPECT_STREQ(OmNameGet(&D(d)->name), c.name) << c.old << int(c.countOnly);
    EXPECT_EQ(r.hits, c.hits) << c.old << int(c.countOnly);
  }
}

// Activation sets the flag, deactivation clears it unless asked to keep
// it; the bin's modified word stays as it was.
TEST_F(DwgDocTest, ActivationKeepsTheBinsModifiedWord) {
  const int d = Doc();
  Bin()->modified = 42;
  ASSERT_EQ(Msg(d, kOmMethodActive, nullptr, nullptr), 0);
  EXPECT_EQ(D(d)->active, 1);
  EXPECT_EQ(Bin()->modified, 42);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodActive);
  m.arg1 = 1;
  m.arg5 = 1;
  JsObjHandle h{d, nullptr, 0};
  ASSERT_EQ(OmDocObjMsg(doc, Bin(), &h, &m), 0);
  EXPECT_EQ(D(d)->active, 1);
  m.arg5 = 0;
  ASSERT_EQ(OmDocObjMsg(doc, Bin(), &h, &m), 0);
  EXPECT_EQ(D(d)->active, 0);
  EXPECT_EQ(Bin()->modified, 42);
}

// Each refused allocation of a creation: 1, nothing of it left in the bin.
TEST_F(DwgDocTest, AFailedCreationLeavesNothing) {
  using Create = int (*)();
  const Create makers[] = {
      [] {
        JsObjHandle h{-1, nullptr, 0};
        return CdDwgCreate("Doc", &h);
      },
      [] {
        JsObjHandle h{-1, nullptr, 0};
        return CdEdgeObjCreateEmpty(&h);
      },
  };
  for (Create make : makers) {
    for (long n = 1;; ++n) {
      const int before = Objects();
      JkMemTestFailAt(n);
      const int st = make();
      JkMemTestFailAt(0);
      if (st == 0) break;
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(Objects(), before) << n;
    }
  }
}

// A sheet stand-in that is always hit.
constexpr int kHitCls = 507;
int AlwaysHit(JsObjHandle*, JsObjMsg*) { return 99999; }
int OwnerAnswer(JsObjHandle*, void*) { return 5; }

TEST_F(DwgDocTest, ThePickPassOffersItsSheets) {
  OmMethodSet(kHitCls, kOmMethodFindName, AlwaysHit);
  const int32_t w = 0;
  const int sheet = AddRaw(kHitCls, &w, sizeof w);
  const int head = SheetGroup(sheet);
  const int d = Doc();
  D(d)->sheets = head;
  static uint8_t trav[600], pickable[600];
  uint8_t* tables[3] = {nullptr, trav, pickable};
  auto rec = std::make_unique<JsPickRec>();
  rec->classTables = tables;
  rec->test = OwnerAnswer;
  rec->ftrDepth = -1;
  // Documents filtered out: nothing, the path as it was.
  EXPECT_EQ(Msg(d, kOmMethodFindName, rec.get(), nullptr), 0);
  EXPECT_EQ(rec->path.count, 0);
  trav[kCdDwgDocClass] = trav[1] = trav[kHitCls] = 1;
  pickable[kCdDwgDocClass] = 1;
  // A sheet's hit becomes the owner's answer; the document comes off the path.
  EXPECT_EQ(Msg(d, kOmMethodFindName, rec.get(), nullptr), 5);
  EXPECT_EQ(rec->path.count, 0);
  EXPECT_EQ(rec->ftrDepth, 0);  // the first selectable depth: the document's
  // Return at once: the hit itself, the word cleared, nothing pushed.
  rec->retAtOnce = 1;
  EXPECT_EQ(Msg(d, kOmMethodFindName, rec.get(), nullptr), 99999);
  EXPECT_EQ(rec->retAtOnce, 0);
  EXPECT_EQ(rec->path.count, 0);
}

}  // namespace
