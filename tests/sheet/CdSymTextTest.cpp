// The text form of surface-finish and weld symbols: the packed strings,
// their round trip, the malformed forms the readers refuse, and the values
// the form cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "core/JkMem.h"
#include "sheet/CdSymText.h"

namespace {

// Drives the surface-finish and weld text routines through their one shared signature: a mode, the
// text to read, the address that receives packed text, and the record. Pack and Unpack wrap the
// two modes for either record type, and Form builds the expected strings from the same separator.
// Tests that need to see the out pointer itself call the routine directly. Where logged errors are
// counted exactly, the log is cleared first, so that the count covers that test's calls alone.
const std::string kSep(1, kCdSymTextSep);

// Packs through the routine and hands back the text as a string; the
// status in *status.
template <class Fields, class Fn>
std::string Pack(Fn fn, Fields* f, int* status) {
  char* out = nullptr;
  *status = fn(kCdSymTextPack, nullptr, &out, f);
  // A refused pack leaves the pointer null, and a std::string must not be built from null. The
  // result is then empty, so the status is what tells the caller of a refusal.
  std::string s = out ? out : "";
  JkMemFree(&out);
  return s;
}

// Unpacks a copy of text into f.
template <class Fields, class Fn>
int Unpack(Fn fn, const std::string& text, Fields* f) {
  // The routine takes a writable pointer, so it works on a copy and kWeldForm, which several tests
  // share, stays as it is. An empty string still arrives as a non-null pointer to a terminator,
  // which is a different case from a null text.
  std::string copy = text;
  return fn(kCdSymTextUnpack, copy.data(), nullptr, f);
}

// Joins fields, each followed by the separator.
std::string Form(std::initializer_list<std::string> fields) {
  std::string s;
  // The last field gets its separator too, so n fields give n separators.
  for (const std::string& f : fields) s += f + kSep;
  return s;
}

// Texts beyond the list stay empty through the value initialization. strcpy checks nothing, so the
// list may hold eight texts at most and each must fit its field with its terminator.
JsCdSymSurF SurfOf(std::initializer_list<const char*> texts) {
  JsCdSymSurF s{};
  int i = 0;
  for (const char* t : texts) std::strcpy(s.texts[i++], t);
  return s;
}

TEST(SymSurfTextForm, PacksNineFieldsWithAnEmptyFifthAndReadsThemBack) {
  JsCdSymSurF s = SurfOf({"A", "B", "C", "D", "E", "F", "G", "H"});
  int status = -1;
  const std::string form = Pack(CdSymSurfTextForm, &s, &status);
  EXPECT_EQ(status, 0);
  // Eight texts make nine fields: "E", texts[4], lands in the sixth field, behind the empty fifth
  // one.
  EXPECT_EQ(form, Form({"A", "B", "C", "D", "", "E", "F", "G", "H"}));
  JsCdSymSurF back{};
  EXPECT_EQ(Unpack(CdSymSurfTextForm, form, &back), 0);
  const char* want[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(back.texts[i], want[i]) << i;
}

TEST(SymSurfTextForm, EightEmptyTextsPackToNineSeparators) {
  JsCdSymSurF s{};
  int status = -1;
  EXPECT_EQ(Pack(CdSymSurfTextForm, &s, &status), std::string(9, kCdSymTextSep));
  EXPECT_EQ(status, 0);
}

TEST(SymSurfTextForm, AMissingSeparatorEmptiesEveryText) {
  // Every text starts filled, so finding them empty afterwards proves that the reader cleared
  // them. Eight separators close only eight of the nine fields.
  JsCdSymSurF s = SurfOf({"x", "x", "x", "x", "x", "x", "x", "x"});
  JkErrTestClear();
  EXPECT_EQ(Unpack(CdSymSurfTextForm, std::string(8, kCdSymTextSep), &s), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  for (auto& t : s.texts) EXPECT_STREQ(t, "");
}

TEST(SymSurfTextForm, LongFieldsAreCutAndTextAfterTheNinthIsIgnored) {
  const std::string longText(80, 'q');
  JsCdSymSurF s{};
  // The fifth field is passed over even when it holds text, so "e" from the sixth field goes to
  // texts[4].
  EXPECT_EQ(Unpack(CdSymSurfTextForm, Form({longText, "b", "c", "d", "skipped", "e", "f", "g", "h"}) + "rest", &s), 0);
  // Of 80 characters 64 are kept. The comparison reads up to a terminator, so a cut text that was
  // not closed would run on past its field and fail here.
  EXPECT_EQ(std::string(s.texts[0]), std::string(64, 'q'));
  EXPECT_STREQ(s.texts[4], "e");
  EXPECT_STREQ(s.texts[7], "h");
}

TEST(SymSurfTextForm, AnUnterminatedTextIsReadWithinItsField) {
  JsCdSymSurF s{};
  std::memset(s.texts[2], 'z', kCdSymTextLen);  // no terminator, runs into texts[3]
  std::strcpy(s.texts[3], "D");
  int status = -1;
  // Packing stops at the field's limit of 64 characters. If it looked only for a terminator, the
  // "D" of the next text would be added to the third field.
  EXPECT_EQ(Pack(CdSymSurfTextForm, &s, &status), Form({"", "", std::string(64, 'z'), "D", "", "", "", "", ""}));
  EXPECT_EQ(status, 0);
}

TEST(SymSurfTextForm, ATextHoldingTheSeparatorIsRefused) {
  // Written out as it stands, "c", separator, "d" would read back as two fields and shift all that
  // follow. The temporary string behind c_str() lives until SurfOf has copied it.
  JsCdSymSurF s = SurfOf({"a", "b", ("c" + kSep + "d").c_str()});
  char* out = reinterpret_cast<char*>(&s);  // any non-null value: must be cleared
  JkErrTestClear();
  // Taken before the call, so a buffer kept by the refused pack would show as a higher count.
  const long live = JkMemTestLiveBlocks();
  EXPECT_EQ(CdSymSurfTextForm(kCdSymTextPack, nullptr, &out, &s), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST(SymSurfTextForm, OutOfMemoryGivesNoText) {
  JsCdSymSurF s = SurfOf({"a"});
  char* out = nullptr;
  JkErrTestClear();
  JkMemTestFailAt(1);
  EXPECT_EQ(CdSymSurfTextForm(kCdSymTextPack, nullptr, &out, &s), 1);
  // The failure is switched off right after the call, so that the checks and later tests can
  // allocate again.
  JkMemTestFailAt(0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoMemory), 1);
}

TEST(SymTextForm, NullArgumentsAndANullForm) {
  JsCdSymSurF s = SurfOf({"keep"});
  JsCdSymWeld w{};
  w.junction = 7;
  // A null text is no error when reading: the status is 0 and the record keeps its values, whereas
  // a malformed text empties it.
  EXPECT_EQ(CdSymSurfTextForm(kCdSymTextUnpack, nullptr, nullptr, &s), 0);
  EXPECT_EQ(CdSymWeldTextForm(5, nullptr, nullptr, &w), 0);
  EXPECT_STREQ(s.texts[0], "keep");
  EXPECT_EQ(w.junction, 7);
  JkErrTestClear();
  char* out = nullptr;
  EXPECT_EQ(CdSymSurfTextForm(kCdSymTextPack, nullptr, nullptr, &s), 1);
  EXPECT_EQ(CdSymWeldTextForm(kCdSymTextPack, nullptr, nullptr, &w), 1);
  EXPECT_EQ(CdSymSurfTextForm(kCdSymTextPack, nullptr, &out, nullptr), 1);
  EXPECT_EQ(CdSymWeldTextForm(kCdSymTextPack, nullptr, &out, nullptr), 1);
  // One entry for each of the four refusals: two without a place for the text, two without a
  // record.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
}

// A weld record whose number k (1-based) is 100 + k and text k "t<k>".
JsCdSymWeld Weld() {
  JsCdSymWeld w{};
  // Number 1 comes first. Nums lists the same fields in the same order, and the two must be
  // changed together.
  int32_t* nums[] = {&w.junction,  &w.num2,        &w.fieldWeld,   &w.num4,        &w.staggered,
                     &w.tail,      &w.weldType[0], &w.weldType[1], &w.suppl[0],    &w.suppl[1],
                     &w.finish[0], &w.finish[1],   &w.combined[0], &w.combined[1], &w.idLine};
  for (int k = 0; k < 15; ++k) *nums[k] = 101 + k;
  for (int k = 0; k < 11; ++k) std::snprintf(w.texts[k], sizeof w.texts[k], "t%d", k + 1);
  std::strcpy(w.tailText, "tail");
  return w;
}

// The fifteen numbers of a weld record, number 1 first.
std::vector<int32_t> Nums(const JsCdSymWeld& w) {
  return {w.junction, w.num2,     w.fieldWeld, w.num4,      w.staggered,   w.tail,        w.weldType[0], w.weldType[1],
          w.suppl[0], w.suppl[1], w.finish[0], w.finish[1], w.combined[0], w.combined[1], w.idLine};
}

// The twelve texts of a weld record.
std::vector<std::string> Texts(const JsCdSymWeld& w) {
  std::vector<std::string> t(std::begin(w.texts), std::end(w.texts));
  t.emplace_back(w.tailText);
  return t;
}

// There are 27 fields: fourteen numbers, eleven texts, the tail text and number 15. The numbers
// 113 and 114 stand between 108 and 109. The initializer uses kSep, which must therefore stay
// defined above it in this source.
const std::string kWeldForm =
    Form({"101", "102", "103", "104", "105", "106", "107", "108", "113", "114", "109", "110",  "111", "112",
          "t1",  "t2",  "t3",  "t4",  "t5",  "t6",  "t7",  "t8",  "t9",  "t10", "t11", "tail", "115"});

TEST(SymWeldTextForm, PacksNumbersThirteenAndFourteenBeforeNineToTwelve) {
  JsCdSymWeld w = Weld();
  int status = -1;
  EXPECT_EQ(Pack(CdSymWeldTextForm, &w, &status), kWeldForm);
  EXPECT_EQ(status, 0);
  JsCdSymWeld back{};
  // Reading starts from the literal form, not from the packed result, so an order mistake made
  // alike in both directions could not cancel out.
  EXPECT_EQ(Unpack(CdSymWeldTextForm, kWeldForm, &back), 0);
  EXPECT_EQ(Nums(back), Nums(w));
  EXPECT_EQ(Texts(back), Texts(w));
}

TEST(SymWeldTextForm, TwentySixFieldsReadNumberFifteenAsZero) {
  const std::string form = kWeldForm.substr(0, kWeldForm.size() - 4);  // "115" and its separator gone
  JsCdSymWeld back{};
  // A value other than 0 shows that the reader sets the missing number instead of leaving it
  // alone.
  back.idLine = 9;
  EXPECT_EQ(Unpack(CdSymWeldTextForm, form, &back), 0);
  EXPECT_EQ(back.idLine, 0);
  EXPECT_STREQ(back.tailText, "tail");
  EXPECT_EQ(back.combined[1], 114);
}

TEST(SymWeldTextForm, MalformedFormsClearEveryField) {
  const struct {
    const char* name;
    std::string form;
  } cases[] = {
      {"27th field without its separator", kWeldForm.substr(0, kWeldForm.size() - 1)},
      {"25 fields", kWeldForm.substr(0, kWeldForm.find("tail"))},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // Each case starts from a filled record, so the zeros and empty texts below must come from the
    // reader.
    JsCdSymWeld w = Weld();
    JkErrTestClear();
    EXPECT_EQ(Unpack(CdSymWeldTextForm, c.form, &w), 1) << c.name;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.name;
    EXPECT_EQ(Nums(w), std::vector<int32_t>(15, 0)) << c.name;
    EXPECT_EQ(Texts(w), std::vector<std::string>(12, "")) << c.name;
  }
}

TEST(SymWeldTextForm, LongTextsAreCutToTheirFields) {
  std::string form = kWeldForm;
  // Only the two characters "t1" are replaced; the separator stays and the form keeps its 27
  // fields. The ordinary texts are cut at 32 characters, the tail text at 64.
  form.replace(form.find("t1" + kSep), 2, std::string(40, 'w'));
  form.replace(form.find("tail"), 4, std::string(70, 'v'));
  JsCdSymWeld back{};
  EXPECT_EQ(Unpack(CdSymWeldTextForm, form, &back), 0);
  EXPECT_EQ(std::string(back.texts[0]), std::string(32, 'w'));
  EXPECT_EQ(std::string(back.tailText), std::string(64, 'v'));
  EXPECT_STREQ(back.texts[1], "t2");
}

TEST(SymWeldTextForm, NumbersAreWrittenWholeAndReadBack) {
  JsCdSymWeld w = Weld();
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit an int.
  w.junction = -2147483647 - 1;
  w.idLine = 123456789;
  int status = -1;
  const std::string form = Pack(CdSymWeldTextForm, &w, &status);
  EXPECT_EQ(status, 0);
  // Eleven characters and the separator, the longest a 32-bit number can get.
  EXPECT_EQ(form.substr(0, 12), "-2147483648" + kSep);
  JsCdSymWeld back{};
  EXPECT_EQ(Unpack(CdSymWeldTextForm, form, &back), 0);
  EXPECT_EQ(back.junction, w.junction);
  EXPECT_EQ(back.idLine, 123456789);
}

TEST(SymWeldTextForm, ATextHoldingTheSeparatorIsRefused) {
  JsCdSymWeld w = Weld();
  // The separator is the last character here, so one at the end of a text is refused as well as
  // one in the middle.
  std::strcpy(w.texts[5], ("a" + kSep).c_str());
  char* out = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdSymWeldTextForm(kCdSymTextPack, nullptr, &out, &w), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST(SymWeldTextForm, OutOfMemoryGivesNoText) {
  JsCdSymWeld w = Weld();
  char* out = nullptr;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdSymWeldTextForm(kCdSymTextPack, nullptr, &out, &w), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
