// A save's field transfers: the inline forms a writer compiles in and the
// exported call give the same stream, within the room a save gives a writer
// and past it, in memory and on file.
#include <cstring>

#include "OmFileFixture.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"

using namespace omtest;

namespace {

constexpr int kInlineClass = 460;  // fields through the inline forms
constexpr int kCallClass = 461;    // the same fields through OmIoFixedCall
constexpr int kLongClass = 462;    // a 4-byte record whose stream holds gLongCount more words

struct FieldRec {
  char c;
  uint8_t u;
  int8_t s8;
  int16_t h;
  int32_t n;
  float f;
  double d;
};

template <bool kCall>
int FieldIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 7;
  JsOmEncoder* e = nullptr;
  FieldRec* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &r) != 0) return 1;
  if (kCall) {
    OmIoFixedCall(e, &r->c, 1);
    OmIoFixedCall(e, &r->u, 1);
    OmIoFixedCall(e, &r->s8, 1);
    OmIoFixedCall(e, &r->h, 2);
    OmIoFixedCall(e, &r->n, 4);
    OmIoFixedCall(e, &r->f, 4);
    OmIoFixedCall(e, &r->d, 8);
  } else {
    OmIoChar(e, &r->c);
    OmIoChar(e, &r->u);
    OmIoChar(e, &r->s8);
    OmIoShort(e, &r->h);
    OmIoInt(e, &r->n);
    OmIoFloat(e, &r->f);
    OmIoDouble(e, &r->d);
  }
  OmIoLabel(e, head);
  // A field after the label (which closes the writer's room) opens it again.
  OmIoInt(e, &r->n);
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

int gLongCount = 0;
int gLongWrong = 0;  // words a reader found other than written

int LongIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  int32_t* seed = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &seed) != 0) return 1;
  OmIoInt(e, seed);
  for (int i = 0; i < gLongCount; ++i) {
    int32_t w = *seed + i;
    OmIoInt(e, &w);
    if (w != *seed + i) ++gLongWrong;
  }
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

class OmSaveField : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmIoSet(kInlineClass, FieldIo<false>);
    OmReviseSet(kInlineClass, nullptr, 0, sizeof(FieldRec));
    OmIoSet(kCallClass, FieldIo<true>);
    OmReviseSet(kCallClass, nullptr, 0, sizeof(FieldRec));
    OmIoSet(kLongClass, LongIo);
    OmReviseSet(kLongClass, nullptr, 0, 4);
    gLongCount = 0;
    gLongWrong = 0;
    strcpy(bin->name, "fields");
  }
};

// The stream of FieldIo for r and a label of words (README.md, "Payload").
std::vector<uint8_t> Expected(const FieldRec& r, std::initializer_list<int32_t> label) {
  std::vector<uint8_t> v{7};
  auto put = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    v.insert(v.end(), b, b + n);  // the hosts the library builds for are little-endian
  };
  put(&r.c, 1);
  put(&r.u, 1);
  put(&r.s8, 1);
  put(&r.h, 2);
  put(&r.n, 4);
  put(&r.f, 4);
  put(&r.d, 8);
  const uint32_t n = static_cast<uint32_t>(label.size());
  put(&n, 4);
  for (int32_t w : label) put(&w, 4);
  put(&r.n, 4);
  return v;
}

TEST_F(OmSaveField, InlineFormsAndTheCallWriteTheSameStream) {
  const FieldRec recs[] = {
      {'a', 0xFE, -7, -12345, 0x7FFFFFFF, -0.5f, 1e300},
      {0, 0, 0, 0, 0, 0.0f, 0.0},
      {'\x80', 1, 127, 32767, -2147483647 - 1, 3.25f, -2.0e-300},
  };
  for (int cls : {kInlineClass, kCallClass}) {
    for (const FieldRec& r : recs) {
      SCOPED_TRACE(std::to_string(cls) + ": " + std::to_string(r.n));
      JsObjDoc* d = nullptr;
      ASSERT_EQ(OmDocNew(nullptr, &d), 0);
      JsObjBin* b = d->bins[0];
      strcpy(b->name, "one");
      const int idx = Add(b, cls, 0, &r, sizeof r);
      SetLabel(Obj(b, idx), {5, -6, 7});
      const std::vector<uint8_t> f = Bytes(b);
      const std::vector<uint8_t> want = Expected(r, {5, -6, 7});
      ASSERT_GE(f.size(), want.size() + 4);
      // The one object's payload ends the file, before the end marker.
      EXPECT_EQ(std::vector<uint8_t>(f.end() - 4 - static_cast<long>(want.size()), f.end() - 4), want);
      strcpy(b->name, "source");  // the loaded bin takes the stored name
      JsObjBin* back = nullptr;
      ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "one.bin", &back), 0);
      const FieldRec* got = static_cast<const FieldRec*>(Obj(back, idx)->record);
      EXPECT_EQ(got->c, r.c);
      EXPECT_EQ(got->u, r.u);
      EXPECT_EQ(got->s8, r.s8);
      EXPECT_EQ(got->h, r.h);
      EXPECT_EQ(got->n, r.n);
      EXPECT_EQ(got->f, r.f);
      EXPECT_EQ(got->d, r.d);
      OmBinClose(&back);
      OmDocFree(&d);
    }
  }
}

// A writer that writes far more than its record: its fields outrun the room
// the save gave it (and, on file, the block), and every word still arrives.
TEST_F(OmSaveField, FieldsPastTheWritersRoomArriveInOrder) {
  const std::string path = OutDir("om-save-field") + "/long.bin";
  for (int count : {0, 1, 17, 1000, 300000}) {
    for (bool onFile : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (onFile ? " on file" : " in memory"));
      gLongCount = count;
      gLongWrong = 0;
      JsObjDoc* d = nullptr;
      ASSERT_EQ(OmDocNew(nullptr, &d), 0);
      JsObjBin* b = d->bins[0];
      strcpy(b->name, "long");
      int32_t seeds[3] = {11, -400, 1 << 30};
      int idx[3];
      for (int k = 0; k < 3; ++k) idx[k] = Add(b, kLongClass, 0, &seeds[k], 4);
      JsObjBin* back = nullptr;
      if (onFile) {
        strcpy(b->tempPath, path.c_str());
        ASSERT_EQ(OmBinSave(0, b, 0), 0);
        EXPECT_EQ(ReadBytes(path), Bytes(b));  // the file holds what the save in memory gives
        OmDocFree(&d);
        ASSERT_EQ(OmBinLoad(path.c_str(), "long", &back), 0);
      } else {
        const std::vector<uint8_t> f = Bytes(b);
        OmDocFree(&d);
        ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "long.bin", &back), 0);
      }
      for (int k = 0; k < 3; ++k) EXPECT_EQ(*static_cast<int32_t*>(Obj(back, idx[k])->record), seeds[k]);
      EXPECT_EQ(gLongWrong, 0);
      OmBinClose(&back);
    }
  }
  std::remove(path.c_str());
}

// The call refuses what no field can be, like the single forms do.
TEST_F(OmSaveField, TheCallRefusesOtherWidthsAndClosedStreams) {
  struct Case {
    bool haveEncoder;
    int width;
    int status;
  } cases[] = {
      {false, 4, kOmEncNotOpen},  {true, 0, kOmEncBadValue},  {true, 3, kOmEncBadValue},
      {true, 16, kOmEncBadValue}, {true, -8, kOmEncBadValue}, {true, 4, kOmEncNotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width));
    JsOmEncoder e{};  // never opened
    int32_t v = 5;
    EXPECT_EQ(OmIoFixedCall(c.haveEncoder ? &e : nullptr, &v, c.width), c.status);
    if (c.haveEncoder) {
      EXPECT_EQ(e.status, c.status);
    }
    EXPECT_EQ(v, 5);
  }
}

}  // namespace
