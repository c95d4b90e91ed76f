// Records shorter than their class's handlers read: the save writes none and
// no writer reads past one; the load refuses them, whatever the class, unless
// a revise handler upgrades them, and a revise handler is handed a stored
// record held in the class's size.
#include <cstring>
#include <vector>

#include "OmFileFixture.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"

using namespace omtest;

namespace {

constexpr int kWideClass = 480;    // a writer and reader of 16 bytes, revision 2 (revise handler) or 1
constexpr int kReaderClass = 481;  // a reader of gReads bytes, registered at gRegistered bytes
constexpr int kUpClass = 482;      // revision 2 of 16 bytes, upgraded from revision 1 as gUp says

// The wide class: two doubles, as its writer and reader move them.
int WideIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  double* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, 16, &e, &r) != 0) return 1;
  OmIoDouble(e, &r[0]);
  OmIoDouble(e, &r[1]);
  return OmEncodeEnd(ctx, e, 16, outRec, outSize, outEnc) != 0 ? 1 : 0;
}
int WideRevise(intptr_t, JsOmObj* head) {
  head->revision = 2;
  return 0;
}

// The reader class: a reader of gReads bytes of 32-bit words.
int gReads = 8;
int ReaderIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  int32_t* r = nullptr;
  const int bytes = ctx ? head->size : gReads;
  if (OmEncodeInit(ctx, head, &version, 0, bytes, &e, &r) != 0) return 1;
  for (int i = 0; i < bytes / 4; ++i) OmIoInt(e, &r[i]);
  return OmEncodeEnd(ctx, e, bytes, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

// The upgraded class: what its handler saw of the record's tail, and how it
// upgrades (kGrow: to 16 bytes; kLeave: revision 2 with the stored bytes).
enum class Up { kGrow, kLeave };
Up gUp = Up::kGrow;
std::vector<uint8_t> gSeenTail;
int UpRevise(intptr_t, JsOmObj* head) {
  // A handler that reads the current layout of whatever it is handed.
  const uint8_t* b = static_cast<const uint8_t*>(head->record);
  gSeenTail.assign(b + 8, b + 16);
  if (gUp == Up::kGrow) {
    void* n = nullptr;
    if (JkMemAlloc(16, &n) != 0) return 1;
    std::memcpy(n, head->record, 16);
    JkMemFree(&head->record);
    head->record = n;
    head->size = 16;
  }
  head->revision = 2;
  return 0;
}

class OmRecordSize : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmIoSet(kWideClass, WideIo);
    OmReviseSet(kWideClass, WideRevise, 2, 16);
    OmIoSet(kReaderClass, ReaderIo);
    OmReviseSet(kUpClass, UpRevise, 2, 16);
    gReads = 8;
    gUp = Up::kGrow;
    gSeenTail.clear();
  }
  void TearDown() override {
    for (int c : {kWideClass, kReaderClass, kUpClass}) {
      OmIoSet(c, nullptr);
      OmReviseSet(c, nullptr, 0, 0);
    }
    DocTest::TearDown();
  }
  // The bin saved (as the class sizes stand) and loaded again (as they stand
  // then); null when the load refuses it.
  JsObjBin* Reloaded(const std::vector<uint8_t>& f) {
    JsObjBin* back = nullptr;
    return OmBinLoadMem(f.data(), f.size(), "short.bin", &back) == 0 ? back : nullptr;
  }
};

// A record of the current revision shorter than its class: the save
// refuses the bin, names the object and leaves it as it was; the writer of
// an older, shorter record (which the save leaves to its revise handler)
// is refused before it reads past it.
TEST_F(OmRecordSize, TheSaveWritesNoRecordShorterThanItsClassReads) {
  struct Case {
    const char* what;
    int cls, rev, size, fault;
  } cases[] = {
      {"a raw record of the current revision", kRawClass, 0, 8, kOmErrFileRecord},
      {"a record of a class never upgraded", kFrozenClass, 1, 8, kOmErrFileRecord},
      {"a written record of the current revision", kWideClass, 2, 8, kOmErrFileRecord},
      {"a written record of an older revision", kWideClass, 1, 8, kOmErrFileWriter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjDoc* d = nullptr;
    ASSERT_EQ(OmDocNew(nullptr, &d), 0);
    JgOm = d;
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int idx = Add(d->bins[0], c.cls, c.rev, bytes, c.size);
    JkErrTestClear();
    void* p = nullptr;
    size_t n = 0;
    EXPECT_EQ(OmBinSaveMem(d->bins[0], &p, &n), 1);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(Logged(c.fault, std::to_string(idx)));
    JsOmObj* o = Obj(d->bins[0], idx);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->size, c.size);
    EXPECT_EQ(std::memcmp(o->record, bytes, 8), 0);
    JgOm = doc;
    OmDocFree(&d);
  }
}

// A file holding a record shorter than its class reads is refused, for a
// class never upgraded too; so is a reader that makes one.
TEST_F(OmRecordSize, TheLoadRefusesARecordShorterThanItsClassReads) {
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Saved while the classes are registered at 8 bytes.
  OmReviseSet(kFrozenClass, nullptr, 255, 8);
  OmReviseSet(kReaderClass, nullptr, 0, 8);
  const int frozen = Add(bin, kFrozenClass, 1, bytes, 8);
  const std::vector<uint8_t> f = Bytes(bin);
  ASSERT_FALSE(f.empty());
  // Loaded with the frozen class at 24 bytes: refused.
  RegisterClasses();
  JkErrTestClear();
  EXPECT_EQ(Reloaded(f), nullptr);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "object " + std::to_string(frozen)));
  OmDocObjDelIdx(doc, bin, frozen);

  // A reader class stored at 8 bytes, its class now 16 bytes: refused as
  // stored, and so is a reader that makes 8 bytes of a record stored at 16.
  const int read = Add(bin, kReaderClass, 0, bytes, 8);
  const std::vector<uint8_t> g = Bytes(bin);
  OmReviseSet(kReaderClass, nullptr, 0, 16);
  JkErrTestClear();
  EXPECT_EQ(Reloaded(g), nullptr);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "object " + std::to_string(read)));
  OmDocObjDelIdx(doc, bin, read);
  const uint8_t sixteen[16] = {};
  const int wide = Add(bin, kReaderClass, 0, sixteen, 16);
  const std::vector<uint8_t> h = Bytes(bin);
  gReads = 8;
  JkErrTestClear();
  EXPECT_EQ(Reloaded(h), nullptr);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "object " + std::to_string(wide) + " at byte"));
  gReads = 16;
  JsObjBin* back = Reloaded(h);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Obj(back, wide)->size, 16);
  OmBinClose(&back);
}

// An older record shorter than the current form reaches its revise handler
// held in the class's size, the tail zero; one the handler upgrades to the
// current revision but leaves short is refused.
TEST_F(OmRecordSize, AReviseHandlerIsHandedTheClassesSize) {
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const int idx = Add(bin, kUpClass, 1, bytes, 8);
  const std::vector<uint8_t> f = Bytes(bin);
  ASSERT_FALSE(f.empty());
  JsObjBin* back = Reloaded(f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(gSeenTail, std::vector<uint8_t>(8, 0));
  EXPECT_EQ(Obj(back, idx)->size, 16);
  EXPECT_EQ(std::memcmp(Obj(back, idx)->record, bytes, 8), 0);
  OmBinClose(&back);
  gUp = Up::kLeave;
  JkErrTestClear();
  EXPECT_EQ(Reloaded(f), nullptr);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "its revise handler left a record of 8 bytes"));
}

}  // namespace
