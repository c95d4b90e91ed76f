// The steps a reader puts off while a bin file is read: run once every
// object is in place, in the bin being loaded, their field written in the
// record the reader handed over; run at once outside a load.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace omtest {
namespace {

constexpr int kLinkClass = 446;  // a record that names another object
constexpr int kFailStep = 99;    // the reader's word of a step that fails

struct LinkRec {
  int32_t link;  // the object named
  int32_t arg;   // the word the reader hands its step
};

struct StepSeen {
  JsObjBin* active;  // the active bin while the step ran
  int32_t link;      // the field as the step found it
  bool named;        // the object it names was in place
};
std::vector<StepSeen> gSeen;

int Step(JsOmObj* owner, int32_t* field, int arg) {
  JsObjBin* active = JgOm ? JgOm->activeBin : nullptr;
  gSeen.push_back({active, *field, OmBinObjClassIdx(owner->bin, *field) != kOmNoClass});
  if (arg == kFailStep) return 1;
  *field += 1000;
  return 0;
}

int LinkIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  LinkRec* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, static_cast<int>(sizeof(LinkRec)), &e, &r) != 0) return 1;
  OmIoInt(e, &r->link);
  OmIoInt(e, &r->arg);
  if (e->direction == 0 && e->status == 0 && OmLoadDefer(head, &r->link, Step, r->arg) != 0) return 1;
  return OmEncodeEnd(ctx, e, static_cast<int>(sizeof(LinkRec)), outRec, outSize, outEnc) != 0 ? 1 : 0;
}

class LoadDefer : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmReviseSet(kLinkClass, nullptr, 0, static_cast<int>(sizeof(LinkRec)));
    OmIoSet(kLinkClass, LinkIo);
    gSeen.clear();
  }
};

TEST_F(LoadDefer, AStepRunsInTheLoadingBinOnceEveryObjectIsInPlace) {
  strcpy(bin->name, "links");
  // The first object names the last, which a reader meets only later.
  LinkRec first{0, 0};
  const int a = Add(bin, kLinkClass, 0, &first, sizeof first);
  const RawRec raw{1, 2, 3.0, 4, 5};
  const int b = Add(bin, kRawClass, 0, &raw, sizeof raw);
  static_cast<LinkRec*>(Obj(bin, a)->record)->link = b;
  const std::vector<uint8_t> file = Bytes(bin);
  // Another bin is active while the file is read.
  JsObjBin* back = nullptr;
  strcpy(bin->name, "active");  // the file's bin is not open
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "links-back", &back), 0);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].active, back);
  EXPECT_EQ(gSeen[0].link, b);
  EXPECT_TRUE(gSeen[0].named);
  EXPECT_EQ(doc->activeBin, bin);  // put back
  EXPECT_EQ(static_cast<LinkRec*>(Obj(back, a)->record)->link, b + 1000);
  OmBinClose(&back);
}

TEST_F(LoadDefer, AFailingStepFailsTheLoadAndOutsideALoadAStepRunsAtOnce) {
  strcpy(bin->name, "fails");
  LinkRec r{5, kFailStep};
  Add(bin, kLinkClass, 0, &r, sizeof r);
  const std::vector<uint8_t> file = Bytes(bin);
  strcpy(bin->name, "active");
  JsObjBin* back = nullptr;
  EXPECT_NE(OmBinLoadMem(file.data(), file.size(), "fails-back", &back), 0);
  EXPECT_EQ(back, nullptr);
  ASSERT_EQ(gSeen.size(), 1u);
  // At any other time the step is not kept.
  gSeen.clear();
  JsOmObj* o = Obj(bin, 1);
  ASSERT_NE(o, nullptr);
  int32_t field = 7;
  EXPECT_EQ(OmLoadDefer(o, &field, Step, 0), 0);
  EXPECT_EQ(field, 1007);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].active, bin);
  EXPECT_EQ(OmLoadDefer(o, &field, nullptr, 0), 1);
}

}  // namespace
}  // namespace omtest
