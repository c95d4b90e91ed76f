// Whether an input item's path lies in the active target's parent.
#include <gtest/gtest.h>

#include <cstring>

#include "TestTarg.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "input/InputFixture.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmLink.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pickget/CdPickInParent.h"

using namespace input_test;

namespace {

// SetUp installs this as the parent method of kEntCls: it answers 0 and leaves the message as it
// came, so an entity names no parent of its own.
int NoParent(JsObjHandle*, JsObjMsg*) { return 0; }

class InParent : public InputFixture {
 protected:
  // OmRootAdd takes no bin, so the target's slot is made active around that call and slot 0 is put
  // back afterwards; the test relies on slot 0 being the active one.
  void SetUp() override {
    InputFixture::SetUp();
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    OmMethodSet(kEntCls, kOmMethodParent, NoParent);
    ASSERT_EQ(OmBinSetTarget("ip-targ", kCdTargSlot, 1), 0);
    targBin = doc->bins[kCdTargSlot];
    targ = InTarg();
    e1 = InTarg();
    e2 = InTarg();
    ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
    ASSERT_EQ(OmRootAdd("Asm", targ), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    rec = TestTarg("ip-targ", targ);
    JgTargObj = &rec;
  }
  // Slots 1 to 5 are emptied and slot 0 made active before targBin is closed, so the document
  // holds no pointer to the closed bin when the base fixture takes it down.
  void TearDown() override {
    JgTargObj = nullptr;
    OmMethodSet(kEntCls, kOmMethodParent, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    for (int s = 1; s < 6; ++s) doc->bins[s] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&targBin);
    InputFixture::TearDown();
  }
  int InTarg() {
    const int32_t body[2] = {0, 0};
    std::vector<uint8_t> copy(reinterpret_cast<const uint8_t*>(body), reinterpret_cast<const uint8_t*>(body) + 8);
    JsOmAddHead head = TestAddHead(copy.data(), 8, OmClassWord(static_cast<uint16_t>(kEntCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, targBin, &head, &idx), 0);
    return idx;
  }
  // An input item in field 1 whose path holds the words.
  void Item(std::vector<int32_t> words) {
    // A 0 word ends the stored path: {-1, e1} becomes three words, 12 bytes.
    words.push_back(0);
    Set(1, AddObj(kPpathCls, words.data(), words.size() * 4));
  }
  JsObjMsg savedUpd{};
  JsObjBin* targBin = nullptr;
  JsTargObj rec{};
  int targ = 0, e1 = 0, e2 = 0;
};

TEST_F(InParent, TheStartAndTheLinksDecide) {
  JsObjHandle h2{e2, nullptr, 0};
  // The link from e2 to "Asm", the root name of targ, stays for the whole table. It alone lets
  // {-2, e1, e2} answer 1, where {-2, e1} answers 0.
  ASSERT_EQ(OmBinObjSetLink(targBin, &h2, "asm.file", "Asm"), 0);
  JsObjHandle h1{e1, nullptr, 0};
  const struct {
    const char* what;
    std::vector<int32_t> words;
    const char* linkOfE1;  // null: no link
    int answer;
  } cases[] = {
      {"relative: in the target's bin", {-1, e1}, nullptr, 1},
      {"absolute from the parent", {-2, targ, e1}, nullptr, 1},
      {"absolute from another object", {-2, e1}, nullptr, 0},
      {"a link to the parent's name", {-2, e1, e2}, nullptr, 1},
      {"a link to another name", {-1, e1}, "Other", 0},
      {"a matrix path", {-4, e1}, nullptr, 1},
      {"the global bin", {-5, e1}, nullptr, 0},
      {"a word that does not resolve", {-1, 9999}, nullptr, 0},
  };
  for (const auto& c : cases) {
    // The link of e1 is set anew for each case, with empty strings for none, so that "Other" does
    // not carry over into the cases after it.
    OmBinObjSetLink(targBin, &h1, c.linkOfE1 ? "x.file" : "", c.linkOfE1 ? c.linkOfE1 : "");
    Item(c.words);
    EXPECT_EQ(CdPickInParent(data, 1), c.answer) << c.what;
    EXPECT_EQ(doc->activeSlot, 0) << c.what;
  }
  // Without an active target nothing lies in its parent.
  JgTargObj = nullptr;
  Item({-1, e1});
  EXPECT_EQ(CdPickInParent(data, 1), 0);
}

}  // namespace
