// A load's field transfers: the inline read forms a reader compiles in and
// the exported calls read the same values and leave the same status, inside
// the stored bytes, at their end and around the calls that read out of line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "OmCoreFixture.h"
#include "RecStreamTrip.h"
#include "core/JkMsg.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"

namespace {

using rec_stream::gRead;
using rec_stream::gReadHead;
using rec_stream::gReadStatus;
using rec_stream::gWrite;
using rec_stream::kRecBytes;

constexpr int kTripClass = 463;

// The ways a reader takes a fixed-width field: the header's inline form
// (its code, whatever the compiler makes of the named calls), the named
// call of the field's type, the call by width and the call of the width's
// own entry.
enum class Form { Inline, Named, ByWidth, PerWidth };
constexpr Form kForms[] = {Form::Inline, Form::Named, Form::ByWidth, Form::PerWidth};
const char* FormName(Form f) {
  switch (f) {
    case Form::Inline: return "inline";
    case Form::Named: return "named";
    case Form::ByWidth: return "OmIoFixedCall";
    case Form::PerWidth: break;
  }
  return "OmIoFixed<n>";
}

template <class T>
int Named(JsOmEncoder* e, T* field) {
  if constexpr (std::is_same_v<T, int16_t>)
    return OmIoShort(e, field);
  else if constexpr (std::is_same_v<T, int32_t>)
    return OmIoInt(e, field);
  else if constexpr (std::is_same_v<T, float>)
    return OmIoFloat(e, field);
  else if constexpr (std::is_same_v<T, double>)
    return OmIoDouble(e, field);
  else
    return OmIoChar(e, field);
}

template <class T>
int ReadAs(Form f, JsOmEncoder* e, T* field) {
  switch (f) {
    case Form::Inline: return om_encode_inline::Field(e, field);
    case Form::Named: return Named(e, field);
    case Form::ByWidth: return OmIoFixedCall(e, field, static_cast<int>(sizeof(T)));
    case Form::PerWidth: break;
  }
  if constexpr (sizeof(T) == 1)
    return OmIoFixed1(e, field);
  else if constexpr (sizeof(T) == 2)
    return OmIoFixed2(e, field);
  else if constexpr (sizeof(T) == 4)
    return OmIoFixed4(e, field);
  else
    return OmIoFixed8(e, field);
}

// The stored byte i of a stream of plain bytes.
uint8_t ByteAt(size_t i) { return static_cast<uint8_t>(0xA5 ^ (37 * i + 11)); }

// One field read: its status and the value it left (a marker when the read
// did not fill it).
struct Got {
  int status;
  uint64_t value;
  bool operator==(const Got&) const = default;
};
constexpr uint64_t kUntouched = 0x5A5A5A5A5A5A5A5Aull;

class OmLoadField : public omcore::OmCoreTest {
 protected:
  void SetUp() override {
    OmCoreTest::SetUp();
    rec_stream::TripClass(kTripClass, 1);
  }
  void TearDown() override {
    if (back) OmBinClose(&back);
    OmCoreTest::TearDown();
    gWrite = nullptr;
    gRead = nullptr;
  }
  // Saves an object whose writer is gWrite and loads it with gRead; the
  // load's status.
  int Trip() {
    if (back) OmBinClose(&back);
    std::strcpy(bin->name, "fields");  // the trip gives the source bin another name
    const std::vector<uint8_t> rec(kRecBytes, 0);
    return rec_stream::Trip(doc, bin, kTripClass, 1, rec.data(), &obj, &back);
  }

 public:
  // A stream of n plain bytes, read as fields of T in form f until one
  // runs past the end, and once more after that.
  template <class T>
  std::vector<Got> ReadPlain(size_t n, Form f) {
    gWrite = [n](JsOmEncoder* e, uint8_t*) {
      for (size_t i = 0; i < n; ++i) {
        uint8_t b = ByteAt(i);
        OmIoChar(e, &b);
      }
    };
    std::vector<Got> got;
    gRead = [&](JsOmEncoder* e, uint8_t*) {
      for (size_t k = 0; k <= n / sizeof(T) + 1; ++k) {
        uint64_t v = kUntouched;
        T field;
        std::memcpy(&field, &v, sizeof field);
        const int st = ReadAs(f, e, &field);
        std::memcpy(&v, &field, sizeof field);
        got.push_back({st, v});
      }
    };
    Trip();
    return got;
  }

 protected:
  JsObjBin* back = nullptr;
  int obj = -1;
};

// What a reader of fields of T gets from n stored bytes: each whole field
// little-endian, then kOmEncShort with the field untouched, twice.
template <class T>
std::vector<Got> Expected(size_t n) {
  std::vector<Got> want;
  for (size_t k = 0; k < n / sizeof(T); ++k) {
    uint64_t v = kUntouched;
    uint8_t* p = reinterpret_cast<uint8_t*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = ByteAt(k * sizeof(T) + i);  // little-endian host
    want.push_back({kOmEncOk, v});
  }
  while (want.size() < n / sizeof(T) + 2) want.push_back({kOmEncShort, kUntouched});
  return want;
}

template <class T>
void EveryLengthEveryForm(OmLoadField* t) {
  for (size_t n = 0; n <= 19; ++n) {
    for (Form f : kForms) {
      SCOPED_TRACE(std::string(FormName(f)) + ", width " + std::to_string(sizeof(T)) + ", " + std::to_string(n) +
                   " bytes stored");
      EXPECT_EQ(t->ReadPlain<T>(n, f), Expected<T>(n));
    }
  }
}

// Each field type at each distance from the end of the stored bytes: the
// inline form reads what the calls read, and at the end falls back to the
// same short status, the field left as it was.
TEST_F(OmLoadField, EachWidthReadsTheSameUpToAndPastTheEnd) {
  EveryLengthEveryForm<char>(this);
  EveryLengthEveryForm<uint8_t>(this);
  EveryLengthEveryForm<int8_t>(this);
  EveryLengthEveryForm<int16_t>(this);
  EveryLengthEveryForm<int32_t>(this);
  EveryLengthEveryForm<float>(this);
  EveryLengthEveryForm<double>(this);
}

// Inline fields between the calls that read out of line (a label with
// words and without, a text, a name, an identifier, an array's words): each
// field is read from where the call before it stopped.
TEST_F(OmLoadField, InlineFieldsResumeAfterEveryCall) {
  JsUid uid{0x01020304, -5, 77};
  gWrite = [&](JsOmEncoder* e, uint8_t*) {
    int32_t w[] = {11, 2, 5, -6, 12, 13, 0, 14};  // 2, 5, -6 and 0: labels of two words and of none
    for (int32_t& v : w) OmIoInt(e, &v);
    char text[8] = "abc";
    OmIoString(e, text, sizeof text);
    int16_t h = -2;
    OmIoShort(e, &h);
    JsUid u = uid;
    OmIoUid(e, &u);
    double d = 0.75;
    OmIoDouble(e, &d);
    uint8_t c = 0xEE;
    OmIoChar(e, &c);
  };
  for (Form f : kForms) {
    SCOPED_TRACE(FormName(f));
    std::vector<int32_t> ints;
    std::vector<int32_t> label;
    int32_t lblLenAfter = -1;
    bool lblFreed = false;
    char text[8];
    int16_t h = 0;
    JsUid u{};
    double d = 0;
    uint8_t c = 0;
    gRead = [&](JsOmEncoder* e, uint8_t*) {
      int32_t v = 0;
      ReadAs(f, e, &v);
      ints.push_back(v);
      OmIoLabel(e, gReadHead);  // two words
      if (gReadHead->lbl) label.assign(gReadHead->lbl, gReadHead->lbl + gReadHead->lblLen);
      ReadAs(f, e, &v);
      ints.push_back(v);
      ReadAs(f, e, &v);
      ints.push_back(v);
      OmIoLabel(e, gReadHead);  // none, over the two words read before
      lblLenAfter = gReadHead->lblLen;
      lblFreed = gReadHead->lbl == nullptr;
      ReadAs(f, e, &v);
      ints.push_back(v);
      std::memset(text, 'x', sizeof text);
      OmIoString(e, text, sizeof text);
      ReadAs(f, e, &h);
      OmIoUid(e, &u);
      ReadAs(f, e, &d);
      ReadAs(f, e, &c);
    };
    ASSERT_EQ(Trip(), 0);
    EXPECT_EQ(gReadStatus, kOmEncOk);
    EXPECT_EQ(ints, (std::vector<int32_t>{11, 12, 13, 14}));
    EXPECT_EQ(label, (std::vector<int32_t>{5, -6}));
    EXPECT_EQ(lblLenAfter, 0);
    EXPECT_TRUE(lblFreed);
    EXPECT_EQ(std::string(text, 3), "abc");
    EXPECT_EQ(std::vector<char>(text + 3, text + 8), std::vector<char>(5, 0));
    EXPECT_EQ(h, -2);
    EXPECT_EQ(u.id0, uid.id0);
    EXPECT_EQ(u.id1, uid.id1);
    EXPECT_EQ(u.seq, uid.seq);
    EXPECT_EQ(d, 0.75);
    EXPECT_EQ(c, 0xEE);
  }
}

// A failed stream stays failed for the inline form as for the calls: a
// null field fails it, and a field that the stored bytes hold is then left
// untouched.
TEST_F(OmLoadField, AFailedStreamReadsNothingMore) {
  gWrite = [](JsOmEncoder* e, uint8_t*) {
    int32_t v[] = {1, 2};
    OmIoInt(e, &v[0]);
    OmIoInt(e, &v[1]);
  };
  for (Form f : kForms) {
    SCOPED_TRACE(FormName(f));
    int first = -1, second = -1;
    int32_t v = 99;
    gRead = [&](JsOmEncoder* e, uint8_t*) {
      first = ReadAs<int32_t>(f, e, nullptr);
      second = ReadAs(f, e, &v);
    };
    EXPECT_EQ(Trip(), 1);
    EXPECT_EQ(first, kOmEncBadValue);
    EXPECT_EQ(second, kOmEncBadValue);
    EXPECT_EQ(v, 99);
    EXPECT_EQ(gReadStatus, kOmEncBadValue);
    EXPECT_EQ(back, nullptr);
  }
}

// Bytes a reader leaves unread, its fields all taken inline, still fail the
// load (the inline forms' place counts at the stream's close); the same
// reader taking every byte loads.
TEST_F(OmLoadField, BytesLeftUnreadFailTheLoad) {
  gWrite = [](JsOmEncoder* e, uint8_t*) {
    double d[] = {1.0, 2.0, 3.0};
    for (double& x : d) OmIoDouble(e, &x);
  };
  for (int reads : {2, 3}) {
    SCOPED_TRACE(std::to_string(reads) + " of 3 fields read");
    gRead = [&](JsOmEncoder* e, uint8_t*) {
      double x = 0;
      for (int i = 0; i < reads; ++i) om_encode_inline::Field(e, &x);
    };
    JkErrTestClear();
    const int st = Trip();
    EXPECT_EQ(gReadStatus, kOmEncOk);
    if (reads == 3) {
      EXPECT_EQ(st, 0);
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(back, nullptr);
      JkErrLogEntry last{};
      ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &last), 0);
      EXPECT_NE(std::string(last.text).find("stream status 6"), std::string::npos) << last.text;
    }
  }
}

}  // namespace
