// Body, part, root, topology-table and wire links of objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "NamedClass.h"
#include "OmTestAdd.h"
#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomTol.h"

namespace access_test {
namespace {

constexpr int kBodyCls = 40;
constexpr int kFaceCls = 43;
constexpr int kFtrCls = 48;
constexpr int kPartCls = 89;
constexpr int kPlainCls = 477;  // a class outside the topology, with the link methods
constexpr int kNoTtCls = 478;   // the link methods without method 44

// In the link fields -1 means no link. sent44 counts the method 44 messages that the object
// received.
struct LinkRec {
  int32_t parent = -1;
  int32_t body = -1;
  int32_t feature = -1;
  int32_t tt[2] = {-1, -1};
  int32_t sent44 = 0;
};

LinkRec* Rec(JsObjHandle* h) { return static_cast<LinkRec*>(h->obj->record); }
// Writes nothing for an index below 1, so whatever the asking function preset remains as its
// answer for no link.
void Answer(JsObjMsg* m, int idx) {
  if (idx >= 1) *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{idx, nullptr, 0};
}
// The status is 0 with or without a parent; a missing link is not a failure of the method.
int Par33(JsObjHandle* h, JsObjMsg* m) { return Answer(m, Rec(h)->parent), 0; }
int Brep37(JsObjHandle* h, JsObjMsg* m) { return Answer(m, Rec(h)->body), 0; }
int Ftr63(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg2) = Rec(h)->feature;
  return 0;
}
// Sets and gets in one message. A pair given in arg1 is stored first, so arg2 receives the new
// values; a null arg1 only reads.
int Tt44(JsObjHandle* h, JsObjMsg* m) {
  ++Rec(h)->sent44;
  if (m->arg1) std::memcpy(Rec(h)->tt, reinterpret_cast<void*>(m->arg1), 8);
  std::memcpy(reinterpret_cast<void*>(m->arg2), Rec(h)->tt, 8);
  return 0;
}

const int kClasses[] = {kBodyCls, kFaceCls, kFtrCls, kPartCls, kPlainCls, kNoTtCls};

class Links : public StartedTest {
 protected:
  void SetUp() override {
    StartedTest::SetUp();
    for (int cls : kClasses) {
      OmMethodSet(cls, 33, Par33);
      OmMethodSet(cls, 37, Brep37);
      OmMethodSet(cls, 63, Ftr63);
      if (cls != kNoTtCls) OmMethodSet(cls, 44, Tt44);
    }
    OmClassNameSet(kPlainCls, "Plain");
  }
  void TearDown() override {
    for (int cls : kClasses)
      for (int method : {33, 37, 44, 63}) OmMethodSet(cls, method, static_cast<JfOmMethodFn>(nullptr));
    JgCdXlatorActive = 0;
    StartedTest::TearDown();
  }
  int AddLink(int cls, LinkRec r = LinkRec{}) {
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  LinkRec* LinkOf(int idx) { return static_cast<LinkRec*>(HeadOf(idx)->record); }
};

TEST_F(Links, AMissingBodyIsReportedOnceUnlessATranslatorRuns) {
  const int plain = AddLink(kPlainCls);
  JsObjHandle h{plain, nullptr, 0};
  JsObjHandle body{5, nullptr, 0};
  EXPECT_EQ(CdObjGetBrep(&h, &body), 1);
  EXPECT_EQ(body.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoBody), 1);
  // The text is made of the class name and the object index, which is why SetUp gives kPlainCls a
  // name.
  EXPECT_EQ(std::string(JgOmBuf), "Plain [Object #" + std::to_string(plain) + "]");
  int idx = 5;
  // The index form treats a missing body as a normal answer: status 0, index -1 and no new log
  // entry.
  EXPECT_EQ(CdObjGetBrepIdx(&h, &idx), 0);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoBody), 1);
  // With a translator active the call still fails with 1, but the log count stays at 1.
  JgCdXlatorActive = 1;
  EXPECT_EQ(CdObjGetBrep(&h, &body), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoBody), 1);
}

TEST_F(Links, ThePartOfTopologyFeaturesAndPlainObjects) {
  const int part = AddLink(kPartCls);
  const int body = AddLink(kBodyCls, LinkRec{.parent = part});
  // The part and its body refer to each other, so this link can only be filled in once the body
  // has an index.
  LinkOf(part)->body = body;
  const int face = AddLink(kFaceCls, LinkRec{.body = body});
  const int ftr = AddLink(kFtrCls, LinkRec{.parent = part});
  const int viaFtr = AddLink(kPlainCls, LinkRec{.feature = ftr});
  const int direct = AddLink(kPlainCls, LinkRec{.parent = ftr});
  const int lost = AddLink(kPlainCls);
  // Each good row reaches the part by another link: face through its body, viaFtr through the
  // feature that method 63 names, direct through two parents. An object with no links and an index
  // that does not exist both fail and are logged once.
  struct Case {
    int index, status, part, body, logged;
  } cases[] = {
      {face, 0, part, body, 0}, {viaFtr, 0, part, body, 0}, {direct, 0, part, body, 0},
      {lost, 1, -1, -1, 1},     {9999, 1, -1, -1, 1},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    int p = 7, b = 7;
    EXPECT_EQ(CdObjGetPart(c.index, &p, &b), c.status) << c.index;
    EXPECT_EQ(p, c.part) << c.index;
    EXPECT_EQ(b, c.body) << c.index;
    EXPECT_EQ(DbLoggedCount(kDbErrPartNotFound), c.logged) << c.index;
    // Asked after the log count is checked, because a failing row would log a second time here.
    EXPECT_EQ(CdObjGetPart(c.index, nullptr, nullptr), c.status) << c.index;
  }
  // With flag 0x10 set on the face the call succeeds but finds neither part nor body, unlike the
  // unlinked object, which gives status 1.
  HeadOf(face)->flags |= 0x10;
  int p = 7, b = 7;
  EXPECT_EQ(CdObjGetPart(face, &p, &b), 0);
  EXPECT_EQ(p, -1);
  EXPECT_EQ(b, -1);
}

TEST_F(Links, TheRootIsThePartAboveAndACycleEnds) {
  const int part = AddLink(kPartCls);
  const int ftr = AddLink(kFtrCls, LinkRec{.parent = part});
  const int loose = AddLink(kPlainCls);
  JsObjHandle root{};
  JsObjHandle h{ftr, nullptr, 0};
  EXPECT_EQ(CdObjGetRoot(&h, &root), 0);
  EXPECT_EQ(root.idx, part);
  JsObjHandle hp{part, nullptr, 0};
  EXPECT_EQ(CdObjGetRoot(&hp, &root), 0);
  EXPECT_EQ(root.idx, part);
  JsObjHandle hl{loose, nullptr, 0};
  // An object without a parent is its own root, and index -1 below gives -1 with status 0.
  EXPECT_EQ(CdObjGetRoot(&hl, &root), 0);
  EXPECT_EQ(root.idx, loose);
  JsObjHandle below{-1, nullptr, 0};
  EXPECT_EQ(CdObjGetRoot(&below, &root), 0);
  EXPECT_EQ(root.idx, -1);
  const int a = AddLink(kPlainCls);
  const int b = AddLink(kPlainCls, LinkRec{.parent = a});
  // Closes the loop a to b to a. The climb has to give up with status 1, root -1 and one logged
  // error instead of running on forever.
  LinkOf(a)->parent = b;
  JsObjHandle ha{a, nullptr, 0};
  EXPECT_EQ(CdObjGetRoot(&ha, &root), 1);
  EXPECT_EQ(root.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(Links, TheTopologyIndexNeedsMethod44) {
  const int with = AddLink(kPlainCls, LinkRec{.tt = {3, 9}});
  const int without = AddLink(kNoTtCls);
  JsObjHandle hw{with, nullptr, 0}, hn{without, nullptr, 0};
  int v = 0;
  EXPECT_EQ(CdObjTtIdxGet(&hw, &v), 0);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(CdObjTtIdxSet(&hw, 12), 0);
  // Setting replaces the whole pair: {3, 9} becomes {-1, 12}, and reading returns the second
  // number.
  EXPECT_EQ(LinkOf(with)->tt[0], -1);
  EXPECT_EQ(LinkOf(with)->tt[1], 12);
  EXPECT_EQ(CdObjTtIdxGet(&hn, &v), 1);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(CdObjTtIdxSet(&hn, 12), 1);
  EXPECT_EQ(LinkOf(without)->sent44, 0);
  JsTtRef ref{};
  EXPECT_EQ(CdObjGetTtRef(&hw, &ref), 0);
  EXPECT_EQ(ref.b, 12);
}

TEST_F(Links, WirePurgeFreesOnlyOwnedCurveBlocks) {
  // For kind 54, bit 0x01 keeps both blocks; without it data is freed and data2 is not, yet both
  // pointers are cleared. Kind 119 with 0x02 frees both, and kind 14 is left untouched.
  struct Case {
    uint16_t kind;
    uint32_t flags;
    bool freed, freed2, cleared;
  } cases[] = {
      {54, 0x01, false, false, true},
      {54, 0x00, true, false, true},
      {119, 0x02, true, true, true},
      {14, 0x00, false, false, false},
  };
  for (const Case& c : cases) {
    void* data = nullptr;
    void* data2 = nullptr;
    ASSERT_EQ(JkMemAlloc(16, &data), 0);
    ASSERT_EQ(JkMemAlloc(16, &data2), 0);
    JsWireCrv w{c.kind, 0, c.flags, data, data2};
    EXPECT_EQ(JkWireDataPurge(&w), 0);
    EXPECT_EQ(w.data == nullptr, c.cleared) << c.kind << " " << c.flags;
    EXPECT_EQ(w.data2 == nullptr, c.cleared) << c.kind << " " << c.flags;
    // The local pointers still hold the addresses after the purge clears those in w. Blocks the
    // purge should leave are freed here, so a wrong row would leak a block or free it twice.
    if (!c.freed) JkMemFree(&data);
    if (!c.freed2) JkMemFree(&data2);
  }
}

TEST_F(Links, AMappedParentSkipsACustomFeature) {
  // Static so that the lambda can read it without a capture; with a capture it could not be
  // converted to a plain method function.
  static uint8_t custom = 0;
  OmMethodSet(kFtrCls, 27, [](JsObjHandle*, JsObjMsg* m) {
    auto* code = reinterpret_cast<int32_t*>(m->arg1);
    // Code -138 is answered with the custom byte. Any other code is set to 0, which marks it as
    // not answered.
    if (*code == -138) {
      *reinterpret_cast<uint8_t*>(m->arg2) = custom;
      return 0;
    }
    *code = 0;
    return 0;
  });
  const int part = AddLink(kPartCls);
  const int ftr = AddLink(kFtrCls, LinkRec{.parent = part});
  const int child = AddLink(kPlainCls, LinkRec{.parent = ftr});
  JsObjHandle h{child, nullptr, 0};
  JsObjHandle p{};
  custom = 0;
  EXPECT_EQ(CdObjGetPar_Map(&h, &p), 0);
  EXPECT_EQ(p.idx, ftr);
  custom = 1;
  EXPECT_EQ(CdObjGetPar_Map(&h, &p), 0);
  // The chain is child, ftr, part: once ftr reports itself as custom it is stepped over.
  // CdObjParent applies the same mapping.
  EXPECT_EQ(p.idx, part);
  EXPECT_EQ(CdObjParent(child), part);
  OmMethodSet(kFtrCls, 27, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
}  // namespace access_test
