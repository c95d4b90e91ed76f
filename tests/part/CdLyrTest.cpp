// The layer object (class 67): its registration, upgrade and messages.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "entity/SmallClassFixture.h"
#include "access/JsObjGenAt.h"
#include "access/CdObjName.h"
#include "part/CdLyr.h"
#include "om/OmName.h"
#include "om/OmMethods.h"

namespace {

// Fixture that stores layer records in any revision, so that the size and upgrade rules can be
// tested on old forms too.
class LyrTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdLyrClassSetup();
  }
  // Adds a layer record of the given revision and stored size.
  int Add(int revision, int size, const JsCdLyr& r) {
    JsOmAddHead head{};
    head.record = const_cast<JsCdLyr*>(&r);
    head.reqIdx = -1;
    // The size is given separately from the structure's: a revision 0 record stores only the first
    // 44 bytes of the sample.
    head.size = size;
    head.classWord = OmClassWord(kCdClsLayer, static_cast<uint8_t>(revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // The text group and the visible state stay 0 here, although an upgraded record has -1 and 1.
  // That difference shows whether the upgrade set them.
  JsCdLyr Sample() {
    JsCdLyr r{};
    std::strcpy(r.name, "Walls");
    r.desc = 7;
    r.wire = JsWireAt{4, 2, 1, 0};
    r.number = 9;
    r.surf[0] = 'S';
    r.surf[48] = 3;
    return r;
  }
};

// The size must come from the revision in the class word; taking the current structure's size
// would give 120 for all three.
TEST_F(LyrTest, SizeFollowsTheStoredRevision) {
  struct Case {
    int revision;
    int size;
  };
  const std::vector<Case> cases = {{0, 44}, {1, 92}, {2, 120}};
  for (const Case& c : cases) {
    const JsCdLyr r = Sample();
    const int idx = Add(c.revision, c.size, r);
    EXPECT_EQ(StoredSize(idx), c.size) << c.revision;
  }
}

TEST_F(LyrTest, ReviseUpgradesOlderRecords) {
  struct Case {
    int revision;
    int size;
    // False for revision 0, whose 44 bytes end before the wire attributes and the surf bytes. The
    // upgrade must then give zeros, although the sample had values there.
    bool keepsAttributes;
  };
  const std::vector<Case> cases = {{0, 44, false}, {1, 92, true}};
  for (const Case& c : cases) {
    JsCdLyr old = Sample();
    std::vector<uint8_t> bytes(c.size);
    std::memcpy(bytes.data(), &old, c.size);
    void* rec = nullptr;
    // A block of exactly the stored size, so values beyond byte 44 or 92 are not there to be
    // copied. It comes from the allocator because the upgrade puts a 120-byte record in the head.
    ASSERT_EQ(JkMemAlloc(static_cast<size_t>(c.size), &rec), 0);
    std::memcpy(rec, bytes.data(), c.size);
    JsOmObj head{};
    head.record = rec;
    head.size = c.size;
    head.classId = kCdClsLayer;
    head.revision = static_cast<uint8_t>(c.revision);
    ASSERT_EQ(CdLyrRevise(0, &head), 0) << c.revision;
    EXPECT_EQ(head.revision, 2);
    EXPECT_EQ(head.size, 120);
    const auto* r = static_cast<const JsCdLyr*>(head.record);
    EXPECT_STREQ(r->name, "Walls");
    EXPECT_EQ(r->desc, 7);
    EXPECT_EQ(r->number, 9);
    EXPECT_EQ(r->wire.color, c.keepsAttributes ? 4 : 0) << c.revision;
    EXPECT_EQ(r->wire.lineType, c.keepsAttributes ? 2 : 0) << c.revision;
    EXPECT_EQ(r->surf[0], c.keepsAttributes ? 'S' : 0) << c.revision;
    EXPECT_EQ(r->surf[48], c.keepsAttributes ? 3 : 0) << c.revision;
    // The sample holds 0 in this field and in visible, so -1 and 1 can only be defaults set by the
    // upgrade.
    EXPECT_EQ(r->strGrp, -1);
    EXPECT_EQ(r->visible, 1);
    EXPECT_EQ(r->frozen, 0);
    // Frees the record the head ends up with, through a local pointer because JkMemFree takes the
    // pointer's address.
    void* p = head.record;
    JkMemFree(&p);
  }
}

// The record is on the stack, so the upgrade may neither replace nor free it. The text group
// staying 0 shows that no defaults are applied again.
TEST_F(LyrTest, ReviseLeavesTheCurrentRevision) {
  JsCdLyr r = Sample();
  JsOmObj head{};
  head.record = &r;
  head.size = 120;
  head.revision = 2;
  EXPECT_EQ(CdLyrRevise(0, &head), 0);
  EXPECT_EQ(head.record, &r);
  EXPECT_EQ(r.strGrp, 0);
}

TEST_F(LyrTest, VariablesFlagAndNumberOthersCleared) {
  const int idx = Add(2, 120, Sample());
  struct Case {
    int32_t var;
    uint8_t write;
    uint8_t flag;
    uint8_t number;
  };
  // The cases share one object and depend on their order: the third expects the number 12 that the
  // second wrote.
  const std::vector<Case> cases = {{195, 5, 5, 9}, {230, 12, 5, 12}, {195, 5, 5, 12}};
  for (const Case& c : cases) {
    int32_t n = c.var;
    uint8_t v = c.write;
    ASSERT_EQ(Send(idx, kOmMethodVar, &n, &v), 0);
    EXPECT_EQ(Rec<JsCdLyr>(idx)->flag, c.flag) << c.var;
    EXPECT_EQ(Rec<JsCdLyr>(idx)->number, c.number) << c.var;
    n = -c.var;
    // Cleared first, so the value compared must have come from the object.
    v = 0;
    ASSERT_EQ(Send(idx, kOmMethodVar, &n, &v), 0);
    EXPECT_EQ(v, c.var == 195 ? c.flag : c.number);
  }
  // A variable the layer does not know still returns 0. The caller learns of it only from the
  // number being set to 0.
  int32_t n = -14;
  uint8_t v = 0;
  EXPECT_EQ(Send(idx, kOmMethodVar, &n, &v), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(LyrTest, DisplayAttributesTravelBothWays) {
  JsCdLyr s = Sample();
  s.visible = 0;
  const int idx = Add(2, 120, s);
  JsObjGenAt g{};
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(g.wire.color, 4);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.layer, 9);
  // attr[2] is the reverse of visible: the hidden sample reads as 1, and writing 0 below makes the
  // layer visible again.
  EXPECT_EQ(g.attr[2], 1);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{6, 1, 1, 0};
  w.validWire = 1;
  w.validAttr[2] = 1;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &w), 0);
  EXPECT_EQ(Rec<JsCdLyr>(idx)->wire.color, 6);
  EXPECT_EQ(Rec<JsCdLyr>(idx)->visible, 1);
  // The written layer value is 0 but is not marked valid, so the number stays 9.
  EXPECT_EQ(Rec<JsCdLyr>(idx)->number, 9);
}

// Method 0 is the size form, proved by SizeFollowsTheStoredRevision.
TEST_F(LyrTest, RegistersTwelveHandlersAndNoOthers) {
  struct Case {
    int method;
    bool set;
  };
  const std::vector<Case> cases = {
      {kOmMethodClassName, true},
      {kOmMethodGrpName, true},
      {kOmMethodGenAt, true},
      {kOmMethodName, true},
      {kOmMethodRemap, true},
      {kOmMethodFindName, true},
      {kOmMethodDump, true},
      {kOmMethodSetMode, true},
      {kOmMethodNetMsg, true},
      {kOmMethodUid, true},
      {kOmMethodVar, true},
      {14, false},
      {22, false},
      {kOmMethodPick, false},
      {kOmMethodXform, false},
  };
  // The eleven methods marked true and method 0 make up the twelve. The pointer starts as null, so
  // a method without a handler stays null.
  for (const Case& c : cases) {
    JfOmMethodFn fn = nullptr;
    OmMethodGet(kCdClsLayer, c.method, &fn);
    EXPECT_EQ(fn != nullptr, c.set) << c.method;
  }
}

TEST_F(LyrTest, TheNameIsReadIntoANameRecordAndSet) {
  struct Case {
    const char* stored;  // the record's name field (31 characters at most)
    const char* want;
  };
  // The third name has 26 letters and 5 digits, which with the end byte fills the 32-byte field
  // exactly.
  const Case cases[] = {
      {"Walls", "Walls"}, {"", ""}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}};
  for (const Case& c : cases) {
    JsCdLyr r = Sample();
    std::snprintf(r.name, sizeof r.name, "%s", c.stored);
    JsObjHandle h{Add(2, sizeof(JsCdLyr), r), nullptr, 0};
    char buf[kOmNameCap] = {};
    JsOmName n{};
    OmNameProxy(&n, buf, sizeof(buf));
    ASSERT_EQ(CdObjInqName(&h, &n), 0) << c.stored;
    EXPECT_STREQ(OmNameGet(&n), c.want) << c.stored;
  }
  // A full field without its end byte reads as its 32 characters.
  JsCdLyr r = Sample();
  std::memset(r.name, 'x', sizeof r.name);
  JsObjHandle h{Add(2, sizeof(JsCdLyr), r), nullptr, 0};
  char buf[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, buf, sizeof(buf));
  ASSERT_EQ(CdObjInqName(&h, &n), 0);
  // The read must stop at the field's end by itself, since there is no end byte. The buffer
  // therefore has to hold more than 32 characters.
  EXPECT_EQ(std::string(OmNameGet(&n)), std::string(32, 'x'));
  // Set through arg1, cut to the field.
  ASSERT_EQ(Send(h.idx, kOmMethodName, "Roof"), 0);
  ASSERT_EQ(CdObjInqName(&h, &n), 0);
  EXPECT_STREQ(OmNameGet(&n), "Roof");
}

}  // namespace
