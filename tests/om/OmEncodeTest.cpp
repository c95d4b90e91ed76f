// The record stream: field transfers, bounds, one-way forms, misuse.
#include <algorithm>

#include "OmFileFixture.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"

using namespace omtest;

namespace {

// Sends records through the stream in both directions by saving a bin to memory and loading it
// back. ProbeIo is the reader and writer of one class. Tests make it misbehave through gProbe,
// then read what it met from the gSeen globals. Reload keeps the two directions apart: the save
// runs with a normal probe, and only the load runs with the fault a test chose. The later tests do
// the same with float and integer arrays, whose words must come back bit for bit.
constexpr int kProbeClass = 446;

// WrongWay acts only while writing; ReadExtra, ReadLess, NoEnd and NarrowText act only while
// reading, so a file saved under those four is well formed.
enum class Probe { Normal, ReadExtra, ReadLess, WrongWay, NoEnd, NarrowText };
Probe gProbe = Probe::Normal;
uint8_t gSeenVersion = 0;
int gSeenRevision = -1;
int gSeenStatus = -1;
void* gSeenCtx = nullptr;  // the context word of the last writer call

struct ProbeRec {
  char c;
  double d;
  int32_t n;
  char text[12];
};

// One function serves both directions. A writer call arrives with a context and a reader call
// without one; after OmEncodeInit the encoder's direction decides which one-way calls are used, 0
// meaning reading. OmIoInt, OmIoString and OmIoLabel work both ways, so their order here is the
// order of the stored fields.
int ProbeIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  // The two values differ on purpose: a reader that starts with 9 and ends with 3 must have taken
  // the version from the stream.
  uint8_t version = ctx ? 3 : 9;
  JsOmEncoder* e = nullptr;
  ProbeRec* r = nullptr;
  if (ctx) gSeenCtx = ctx;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &r) != 0) return 1;
  bool reading = e->direction == 0;
  if (!reading) {
    if (gProbe == Probe::WrongWay)
      OmDecodeChar(e, &r->c);
    else
      OmEncodeChar(e, &r->c);
    OmEncodeDouble(e, &r->d);
  } else {
    OmDecodeChar(e, &r->c);
    OmDecodeDouble(e, &r->d);
    gSeenVersion = version;
    gSeenRevision = e->revision;
  }
  OmIoInt(e, &r->n);
  // The stored text needs 12 bytes with its terminator, so a limit of 4 makes the reader refuse it
  // with kOmEncBadValue.
  OmIoString(e, r->text, reading && gProbe == Probe::NarrowText ? 4 : 12);
  if (reading && gProbe == Probe::ReadExtra) {
    int32_t extra = 0;
    OmIoInt(e, &extra);
  }
  if (!(reading && gProbe == Probe::ReadLess)) OmIoLabel(e, head);
  // Taken before OmEncodeEnd, so a fault found only on closing still shows kOmEncOk here.
  gSeenStatus = e->status;
  // Reports success with the stream still open; the load has to notice this itself and release the
  // stream.
  if (reading && gProbe == Probe::NoEnd) return 0;
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

class OmEncode : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmIoSet(kProbeClass, ProbeIo);
    // Registers revision 4, the same as the record added below, so no conversion between revisions
    // comes into play.
    OmReviseSet(kProbeClass, nullptr, 4, sizeof(ProbeRec));
    gProbe = Probe::Normal;
    strcpy(bin->name, "probe");
    // The text has 11 characters and a terminator and fills text[12] exactly; -0.125 is exact in
    // binary, so the test can compare it with ==.
    ProbeRec r{'z', -0.125, 42, "eleven char"};
    idx = Add(bin, kProbeClass, 4, &r, sizeof r);
    SetLabel(Obj(bin, idx), {3, 4});
  }
  void TearDown() override {
    // gProbe is a global and outlives the fixture; a fault left set would reach the next test.
    gProbe = Probe::Normal;
    DocTest::TearDown();
  }
  // Loads the bin's file under the current probe; the status.
  int Reload(JsObjBin** back) {
    // The save must run with a normal probe even when an earlier case left a fault set, or the
    // writer could be the one to fail.
    gProbe = Probe::Normal;
    strcpy(bin->name, "probe");
    std::vector<uint8_t> f = Bytes(bin);
    strcpy(bin->name, "source");  // the reloaded bin takes the stored name
    gProbe = probe;
    return OmBinLoadMem(f.data(), f.size(), "probe.bin", back);
  }
  int idx = 0;
  // The fault wanted for the next load; Reload copies it to gProbe only after the save.
  Probe probe = Probe::Normal;
};

TEST_F(OmEncode, FieldsRoundTripWithVersionAndRevision) {
  JsObjBin* back = nullptr;
  ASSERT_EQ(Reload(&back), 0);
  const ProbeRec* r = static_cast<const ProbeRec*>(Obj(back, idx)->record);
  EXPECT_EQ(r->c, 'z');
  EXPECT_EQ(r->d, -0.125);
  EXPECT_EQ(r->n, 42);
  EXPECT_STREQ(r->text, "eleven char");
  EXPECT_EQ(gSeenVersion, 3);   // the stored stream version replaced the reader's 9
  EXPECT_EQ(gSeenRevision, 4);  // the record's revision byte
  EXPECT_EQ(gSeenStatus, kOmEncOk);
  JsOmObj* o = Obj(back, idx);
  ASSERT_EQ(o->lblLen, 2);
  EXPECT_EQ(o->lbl[0], 3);
  EXPECT_EQ(o->lbl[1], 4);
  std::vector<uint8_t> f = Bytes(back);
  WriteSeed("probe.bin", f.data(), f.size());
  OmBinClose(&back);
}

TEST_F(OmEncode, MismatchedReadersAreRefusedWithoutLeaks) {
  struct Case {
    Probe probe;
    int status;
  } cases[] = {
      {Probe::ReadExtra, kOmEncShort},
      {Probe::NarrowText, kOmEncBadValue},
      {Probe::ReadLess, kOmEncOk},  // caught by OmEncodeEnd: bytes left over
      {Probe::NoEnd, kOmEncOk},     // returned without closing the stream
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.probe));
    JkErrTestClear();
    // Counted before the save and the load, so a stream, record or bin left over from the refused
    // load shows as a higher count.
    long live = JkMemTestLiveBlocks();
    probe = c.probe;
    JsObjBin* back = nullptr;
    EXPECT_EQ(Reload(&back), 1);
    EXPECT_EQ(gSeenStatus, c.status);
    EXPECT_TRUE(Logged(kOmErrFileRecord, "probe.bin"));
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

TEST_F(OmEncode, OneWayTransferAgainstTheDirectionFailsTheSave) {
  // Set directly, since Reload puts gProbe back to Normal before it saves.
  gProbe = Probe::WrongWay;
  void* p = nullptr;
  size_t n = 0;
  long live = JkMemTestLiveBlocks();
  EXPECT_EQ(OmBinSaveMem(bin, &p, &n), 1);
  EXPECT_EQ(gSeenStatus, kOmEncDirection);
  EXPECT_TRUE(Logged(kOmErrFileWriter, "class 446"));
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

// No stream opens outside a manager's call: with no context, nor with the
// one a writer of a save was given, once that save is over.
TEST_F(OmEncode, StreamOutsideAManagerCallDoesNotOpen) {
  // Cleared first, so that a non-null value afterwards proves this save called the writer.
  gSeenCtx = nullptr;
  ASSERT_FALSE(Bytes(bin).empty());
  ASSERT_NE(gSeenCtx, nullptr);
  JsOmObj* o = Obj(bin, idx);
  uint8_t v = 1;
  void* rec = nullptr;
  for (void* ctx : {static_cast<void*>(nullptr), gSeenCtx}) {
    // Starts as a non-null dummy that is never dereferenced, so the null found later must have
    // been written by OmEncodeInit.
    JsOmEncoder* e = reinterpret_cast<JsOmEncoder*>(1);
    EXPECT_EQ(OmEncodeInit(ctx, o, &v, 0, o->size, &e, &rec), 1);
    EXPECT_EQ(e, nullptr);
  }
  JsOmEncoder* e = reinterpret_cast<JsOmEncoder*>(1);
  // The context can also be passed as an integer; a made-up value of 1 must be refused too.
  EXPECT_EQ(OmEncodeInit(1, o, &v, 0, o->size, &e, &rec), 1);
  EXPECT_EQ(e, nullptr);
  int32_t x = 5;
  EXPECT_NE(OmIoInt(nullptr, &x), kOmEncOk);
  void* outRec = nullptr;
  int outSize = 0;
  void* outEnc = &x;
  EXPECT_EQ(OmEncodeEnd(nullptr, nullptr, 0, &outRec, &outSize, &outEnc), 1);
  EXPECT_EQ(outEnc, nullptr);
}

TEST_F(OmEncode, FloatArrayRoundTrips) {
  float f[4] = {0.5f, -1.f, 3e38f, -0.f};
  int fi = Add(bin, kFloatClass, 0, f, sizeof f);
  JsObjBin* back = nullptr;
  ASSERT_EQ(Reload(&back), 0);
  JsOmObj* o = Obj(back, fi);
  ASSERT_EQ(o->size, static_cast<int>(sizeof f));
  // Compares bytes because == would accept 0.f in place of -0.f.
  EXPECT_EQ(std::memcmp(o->record, f, sizeof f), 0);
  OmBinClose(&back);
}

TEST_F(OmEncode, FloatArrayWithAWrongStoredCountIsRefused) {
  float f[3] = {1, 2, 3};
  int fi = Add(bin, kFloatClass, 0, f, sizeof f);
  std::vector<uint8_t> b = Bytes(bin);
  strcpy(bin->name, "source");
  // The array's payload starts with the stream version, then the count.
  std::vector<uint8_t> pattern = {1, 3, 0, 0, 0};
  auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
  ASSERT_NE(it, b.end());
  // Lowers the low byte of the count from 3 to 2 while the data still holds three floats.
  it[1] = 2;
  Reseal(&b);
  JsObjBin* back = nullptr;
  EXPECT_NE(OmBinLoadMem(b.data(), b.size(), "floats.bin", &back), 0);
  EXPECT_TRUE(Logged(kOmErrFileRecord, "object " + std::to_string(fi)));
}

}  // namespace

namespace {

constexpr int kIntegerClass = 449;

class OmArrayIo : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmIoSet(kIntegerClass, OmIntegerIo);
  }
};

// The shared array readers/writers move their words exactly (floats by
// bit pattern, integers including the extremes).
TEST_F(OmArrayIo, FloatAndIntegerArraysRoundTrip) {
  strcpy(bin->name, "arrays");
  float f[4] = {0.5f, -1.f, 3e38f, -0.f};
  // Holds both ends of the 32-bit range; the minimum is written as a subtraction because
  // 2147483648 does not fit an int.
  int32_t w[5] = {0, -1, 2147483647, -2147483647 - 1, 152};
  int fi = Add(bin, kFloatClass, 0, f, sizeof f);
  int wi = Add(bin, kIntegerClass, 0, w, sizeof w);
  // An object with no record must come back as an object of size 0, not disappear.
  int ei = Add(bin, kIntegerClass, 0, nullptr, 0);
  SetLabel(Obj(bin, wi), {7, -51});
  std::vector<uint8_t> file = Bytes(bin);
  strcpy(bin->name, "source");
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "arrays.bin", &back), 0);
  struct Case {
    int idx;
    const void* bytes;
    int size;
  } cases[] = {{fi, f, sizeof f}, {wi, w, sizeof w}, {ei, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    JsOmObj* o = Obj(back, c.idx);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->size, c.size);
    if (c.size) {
      EXPECT_EQ(std::memcmp(o->record, c.bytes, static_cast<size_t>(c.size)), 0);
    }
  }
  JsOmObj* wo = Obj(back, wi);
  ASSERT_EQ(wo->lblLen, 2);
  EXPECT_EQ(wo->lbl[1], -51);
  OmBinClose(&back);
}

TEST_F(OmArrayIo, IntegerArrayOfAnOddSizeIsNotSaved) {
  strcpy(bin->name, "odd");
  // Six bytes are one 4-byte word and half of another, so they cannot be an integer array.
  char odd[6] = {1, 2, 3, 4, 5, 6};
  Add(bin, kIntegerClass, 0, odd, sizeof odd);
  void* p = nullptr;
  size_t n = 0;
  EXPECT_EQ(OmBinSaveMem(bin, &p, &n), 1);
  EXPECT_EQ(p, nullptr);
}

constexpr int kFileOpClass = 439;
int gFileOpSeen = -1;

int FileOpIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Only writer calls carry a context, so a reader cannot overwrite the value seen during the
  // save.
  if (ctx) gFileOpSeen = JgOmFileOpActive;
  return OmIntegerIo(ctx, 0, head, outRec, outSize, outEnc);
}

// Writers can tell a file save from other uses of the stream.
TEST_F(OmArrayIo, SaveRaisesTheFileOperationSwitchForItsWritersOnly) {
  OmIoSet(kFileOpClass, FileOpIo);
  strcpy(bin->name, "fileop");
  int32_t w[2] = {1, 2};
  Add(bin, kFileOpClass, 0, w, sizeof w);
  std::string tmp = OutDir("om-fileop") + "/fileop.tmp";
  strcpy(bin->tempPath, tmp.c_str());
  // Starts from a known 0, so the 1 seen by the writer can only come from the save.
  JgOmFileOpActive = 0;
  gFileOpSeen = -1;
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  EXPECT_EQ(gFileOpSeen, 1);
  EXPECT_EQ(JgOmFileOpActive, 0);  // restored
  std::remove(tmp.c_str());
  OmIoSet(kFileOpClass, nullptr);
}

}  // namespace
