// A dimension's attributes: the record's copy and the text string's
// sections, the attributes of its datums, the colour traversal, the text
// string's build and section replace, and the conversion of old strings.
#include <algorithm>
#include <cstring>
#include <string>

#include "DimFixture.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimText.h"
#include "common/DbHookFill.h"
#include "curvelist/CdPMISlots.h"
#include "om/OmArray.h"
#include "sketch/CdProfMsg.h"
#include "startup/DbCallbacks.h"

namespace {

using namespace Halvern::Tarvo::Db;

// One-character strings rather than chars: in "10" + kS the std::string operand gives
// concatenation, where a bare char would move the literal's pointer.
const std::string kF(1, DimText::kDimTextFldEnd);
const std::string kS(1, DimText::kDimTextSecEnd);

// Text strings in these tests have four sections: the value, nine attribute fields (prefix,
// suffix, altSuffix, the four tolerance texts and two empty ones), the member section, and three
// more fields (the two texts in reserved3 and qtySymbol). The helpers build a dimension with such
// a string and read it back for comparison.
class DimAtTest : public DimObjTest {
 protected:
  // A dimension of the type with the text string (none when empty), its
  // datum group the fixture's when datums is set.
  int AddDimOf(int type, const std::string& text, bool datums = false) {
    JsCdDim r = NewDim(type);
    if (datums) r.datGrp = group;
    // With an empty text no string object is created, so the record keeps the text index that
    // NewDim gave it.
    if (!text.empty()) {
      EXPECT_EQ(OmStringCreate(text.c_str(), 0, &r.text), 0);
    }
    return AddDim(r);
  }
  std::string Text(int dim) {
    char* t = nullptr;
    if (OmBinStringInqStringMem(Bin(), Dim(dim)->text, &t) != 0 || !t) return "<none>";
    std::string s = t;
    JkMemFree(&t);
    return s;
  }
  // Attributes of every kind of field: texts, bytes, words, reals.
  static JsDimAttr Sample() {
    // Zeroed first, because the round-trip test compares the whole struct by memcmp: the members
    // not set here and the bytes behind the short texts have to be zero.
    JsDimAttr at{};
    std::strcpy(at.prefix, "P");
    std::strcpy(at.suffix, "S");
    std::strcpy(at.altSuffix, "in");
    // The terminators are the zeros left by the initialisation. Four equal texts would hide a
    // swap, so tolMinus then gets a first character of its own.
    for (char* t : {at.tolPlus, at.tolMinus, at.angTolPlus, at.angTolMinus}) std::memset(t, 't', 127);
    at.tolMinus[0] = 'm';
    // reserved3 holds two texts, at bytes 0 and 32. The copies leave out the terminator and rely
    // on the zeroed struct for it.
    std::memcpy(at.reserved3, "left", 4);
    std::memcpy(at.reserved3 + 32, "right", 5);
    std::strcpy(at.qtySymbol, "x");
    at.extLnColor = 3;
    at.dimLnColor = 4;
    at.txtColor = 5;
    at.angAltPrecision = 7;
    // Too large for 16 bits: a narrowed copy would come back as 70000 - 65536 = 4464.
    at.txtAux = 70000;
    std::strcpy(at.fontName, "mono");
    std::strcpy(at.fontName2, "kanji");
    at.altUnit = 2;
    at.angType = -1;  // a byte: read back as 255
    at.dimlnFlip = 1;
    at.stdSet = 1;
    at.blnSizeType = 2;
    at.styleId = 1234;
    at.sameTrm = 1;
    at.dtmtNoFit = 1;
    at.dimLnType = 3;
    at.dimLnSize = 2;
    at.valueLabelOff = 1;
    at.tolFromPart = 1;
    at.tolZoneFmt = 2;
    at.tolFitFmt = 3;
    at.objFlags = 1;  // the datums keep their overrun
    at.clFlags = 2;
    at.qtyPlace = 4;
    at.leaderType = 5;
    at.fontType = 1;
    // The one real in the sample that a float cannot hold exactly. The others, such as 3.5 or
    // 0.75, come back unchanged from a float field.
    at.altFac = 25.4;
    at.charHgt = 3.5;
    at.baselnSpacing = 8.0;
    at.real106 = 0.25;
    at.trmSize1 = 1.5;
    at.trmSize2 = 2.5;
    at.trmAux1 = 0.5;
    at.trmAux2 = 0.75;
    at.cenMarkSize = 1.0;
    at.bentLen = 4.0;
    at.dtmPntSize = 6.0;
    at.dtmtHatAng = 45.0;
    at.extLnAngle = 0.5;
    return at;
  }
};

TEST_F(DimAtTest, TheAttributesSurviveASetAndAGet) {
  const int dim = AddDimOf(1, "10" + kS + kF + kF + kF + kF + kF + kF + kF + kF + kF + kS + kS + kF + kF + kF + kS);
  // Bits 1 and 2 are set beforehand and the set adds bit 0, so 0x6 becomes 0x7. Writing the word
  // whole would lose the two bits.
  Dim(dim)->flags192 = 0x6;  // the information flags stay
  JsObjHandle h{dim, nullptr, 0};
  const JsDimAttr in = Sample();
  ASSERT_EQ(CdDimSetAt(&h, &in), 0);
  EXPECT_EQ(Head(dim)->lockCount, 0);
  EXPECT_EQ(Dim(dim)->flags192, 0x7);
  // The wire attributes follow the dimension line: its colour 4, type 3 and size 2 from the
  // sample.
  EXPECT_EQ(Dim(dim)->wire.color, 4);
  EXPECT_EQ(Dim(dim)->wire.lineType, 3);
  EXPECT_EQ(Dim(dim)->wire.width, 2);
  EXPECT_EQ(Dim(dim)->reals[13], 0.0f);  // the real106 is not written
  // Put in by hand, since the set leaves this real alone. The get then has to return 0.5 and not
  // the sample's 0.25.
  Dim(dim)->reals[13] = 0.5f;
  // The sample leaves dwgStd at 0, so the 2 expected below can come only from this global.
  JgCdDimAttr.dwgStd = 2;
  JsDimAttr out;
  // A fill pattern, so that a byte the get does not write shows up as a difference in the final
  // memcmp.
  std::memset(&out, 0x55, sizeof out);
  ASSERT_EQ(CdDimGetAt(&h, &out), 0);
  JgCdDimAttr.dwgStd = 0;
  for (const char* t : {out.tolPlus, out.tolMinus, out.angTolPlus, out.angTolMinus}) EXPECT_EQ(std::strlen(t), 127u);
  EXPECT_EQ(out.tolMinus[0], 'm');
  EXPECT_STREQ(out.prefix, "P");
  EXPECT_STREQ(out.suffix, "S");
  EXPECT_STREQ(out.altSuffix, "in");
  EXPECT_STREQ(reinterpret_cast<const char*>(out.reserved3), "left");
  EXPECT_STREQ(reinterpret_cast<const char*>(out.reserved3 + 32), "right");
  EXPECT_STREQ(out.qtySymbol, "x");
  EXPECT_EQ(out.angType, 255);
  EXPECT_EQ(out.dwgStd, 2);
  EXPECT_EQ(out.real106, 0.5);
  EXPECT_EQ(out.layer, 0);
  // Four members are expected to differ from the input: the byte-sized angType, dwgStd from the
  // global, real106 from the record, and altFac rounded to a float.
  JsDimAttr want = in;
  want.angType = 255;
  want.dwgStd = 2;
  want.real106 = 0.5;
  want.altFac = static_cast<float>(25.4);  // reals are kept as floats
  EXPECT_EQ(std::memcmp(&want, &out, sizeof out), 0);
  // The value text and the member section stay.
  const std::string text = Text(dim);
  EXPECT_EQ(text.substr(0, 3), "10" + kS);
  // Two section ends in a row are the empty member section, still in its place before the section
  // that begins with "left".
  EXPECT_NE(text.find(kS + kS + "left" + kF), std::string::npos);
}

// The first string has a complete section 1 and nothing after section 2. The second has one field
// separator in section 1 instead of nine, so even its "P" and "S" are not used, while its section
// 3 is still read.
TEST_F(DimAtTest, MissingSectionsLeaveTheirTextsEmpty) {
  // No section 3, and a section 1 short of a separator.
  for (const std::string& text :
       {"v" + kS + "P" + kF + "S" + kF + "a" + kF + "b" + kF + "c" + kF + "d" + kF + "e" + kF + kF + kF + kS + kS,
        "v" + kS + "P" + kF + "S" + kS + kS + "L" + kF + "R" + kF + "Q" + kF + kS}) {
    const int dim = AddDimOf(1, text);
    JsObjHandle h{dim, nullptr, 0};
    JsDimAttr at{};
    ASSERT_EQ(CdDimGetAt(&h, &at), 0);
    // Only the second string contains an 'L', which tells the two cases apart.
    const bool first = text.find('L') == std::string::npos;
    EXPECT_STREQ(at.prefix, first ? "P" : "");
    EXPECT_STREQ(at.angTolMinus, first ? "e" : "");
    EXPECT_STREQ(reinterpret_cast<const char*>(at.reserved3), first ? "" : "L");
    EXPECT_STREQ(at.qtySymbol, first ? "" : "Q");
  }
}

TEST_F(DimAtTest, AWrongClassFails) {
  // The handle is that of a datum, not of the dimension it belongs to.
  JsObjHandle h{MakeDatums(AddDimOf(1, ""), 1, 2)[0], nullptr, 0};
  JsDimAttr at = Sample();
  EXPECT_EQ(CdDimGetAt(&h, &at), 1);
  // The failed get has still emptied the output, which held the sample's "P" before the call.
  EXPECT_STREQ(at.prefix, "");
  EXPECT_EQ(CdDimSetAt(&h, &at), 1);
  EXPECT_EQ(CdDimGetDatAt(&h, 0, &at), 1);
  EXPECT_EQ(CdDimSetDatAt(&h, 0, &at), 1);
  JsObjMsg blk{};
  uint8_t colour = 9;
  blk.arg1 = reinterpret_cast<uintptr_t>(&colour);
  // Unlike the four calls above, setting the colour returns 0 for an object that is not a
  // dimension.
  EXPECT_EQ(CdDimSetColor(&h, &blk), 0);
}

TEST_F(DimAtTest, ADimensionWithoutTextStringGetsOne) {
  const int dim = AddDimOf(1, "");
  JsObjHandle h{dim, nullptr, 0};
  const JsDimAttr in = Sample();
  ASSERT_EQ(CdDimSetAt(&h, &in), 0);
  ASSERT_GE(Dim(dim)->text, 1);
  // The value section and the member section of the new string are empty; the attribute texts
  // stand in sections 1 and 3, in field order.
  EXPECT_EQ(Text(dim), kS + "P" + kF + "S" + kF + "in" + kF + std::string(127, 't') + kF + "m" + std::string(126, 't') +
                           kF + std::string(127, 't') + kF + std::string(127, 't') + kF + kF + kF + kS + kS + "left" +
                           kF + "right" + kF + "x" + kF + kS);
}

// A type 3 dimension can hold attributes for a single datum, while type 1 in the next test cannot.
// The two differ in txtColor alone here: 5 on the dimension, 11 and then 12 on the datums.
TEST_F(DimAtTest, MemberAttributesLiveOnTheDatums) {
  const int dim = AddDimOf(3, "", true);
  const std::vector<int> dats = MakeDatums(dim, 3, 2);
  JsObjHandle h{dim, nullptr, 0};
  JsDimAttr own = Sample();
  ASSERT_EQ(CdDimSetAt(&h, &own), 0);
  JsDimAttr at = own;
  at.txtColor = 11;
  // With three datums the indices are 0 to 2. A get refuses -1 as well, whereas a set takes it to
  // mean the whole group.
  EXPECT_EQ(CdDimSetDatAt(&h, 5, &at), 1);
  EXPECT_EQ(CdDimGetDatAt(&h, 3, &at), 1);
  EXPECT_EQ(CdDimGetDatAt(&h, -1, &at), 1);
  // A datum without attributes of its own gives the dimension's; a set
  // makes its attribute object.
  JsDimAttr got{};
  ASSERT_EQ(CdDimGetDatAt(&h, 1, &got), 0);
  EXPECT_EQ(got.txtColor, 5);
  ASSERT_EQ(CdDimSetDatAt(&h, 1, &at), 0);
  EXPECT_EQ(Head(dim)->lockCount, 0);
  // Setting datum 1 makes no attribute object for datum 0, which goes on giving the dimension's
  // colour 5.
  EXPECT_EQ(Dat(dats[0])->ownAt, -1);
  ASSERT_GE(Dat(dats[1])->ownAt, 1);
  ASSERT_EQ(CdDimGetDatAt(&h, 1, &got), 0);
  EXPECT_EQ(got.txtColor, 11);
  ASSERT_EQ(CdDimGetDatAt(&h, 0, &got), 0);
  EXPECT_EQ(got.txtColor, 5);
  // Every datum for a negative index; the dimension keeps its own.
  at.txtColor = 12;
  ASSERT_EQ(CdDimSetDatAt(&h, -1, &at), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(CdDimGetDatAt(&h, i, &got), 0);
    EXPECT_EQ(got.txtColor, 12) << i;
  }
  EXPECT_EQ(Dim(dim)->colPrec[2], 5);
}

// For type 1 the datum index is not checked: 4 is accepted although there is one datum, and the
// dimension's own attributes are set and returned.
TEST_F(DimAtTest, OtherTypesUseTheDimensionsAttributes) {
  const int dim = AddDimOf(1, "", true);
  const std::vector<int> dats = MakeDatums(dim, 1, 2);
  JsObjHandle h{dim, nullptr, 0};
  JsDimAttr at = Sample();
  at.overrun = 2.5;
  // The sample's objFlags of 1 would make the datums keep their own overrun.
  at.objFlags = 0;
  ASSERT_EQ(CdDimSetDatAt(&h, 4, &at), 0);
  EXPECT_EQ(Dim(dim)->colPrec[2], 5);
  EXPECT_EQ(Dat(dats[0])->ownAt, -1);
  EXPECT_EQ(Dat(dats[0])->overrun[0], 2.5);  // the datums take the overrun
  JsDimAttr got{};
  ASSERT_EQ(CdDimGetDatAt(&h, 4, &got), 0);
  EXPECT_EQ(got.txtColor, 5);
  // Without a datum group both fail.
  JsObjHandle lone{AddDimOf(3, ""), nullptr, 0};
  EXPECT_EQ(CdDimGetDatAt(&lone, 0, &got), 1);
  EXPECT_EQ(CdDimSetDatAt(&lone, 0, &at), 1);
  // The failed set has to release the dimension as well.
  EXPECT_EQ(Head(lone.idx)->lockCount, 0);
}

TEST_F(DimAtTest, TheColourLeavesAWeakDimensionAlone) {
  JsObjMsg blk{};
  uint8_t colour = 9;
  blk.arg1 = reinterpret_cast<uintptr_t>(&colour);
  for (uint8_t weak : {0, 1}) {
    const int dim = AddDimOf(1, "");
    Dim(dim)->weak = weak;
    Dim(dim)->colPrec[0] = 1;
    Dim(dim)->wire.color = 1;
    const auto touches = Head(dim)->modCount;
    JsObjHandle h{dim, nullptr, 0};
    ASSERT_EQ(CdDimSetColor(&h, &blk), 0);
    EXPECT_EQ(Dim(dim)->colPrec[0], weak ? 1 : 9);
    EXPECT_EQ(Dim(dim)->colPrec[2], weak ? 0 : 9);
    EXPECT_EQ(Dim(dim)->wire.color, weak ? 1 : 9);
    // The modification count goes up by one in both rounds, even for the weak dimension whose
    // colours stay as they were.
    EXPECT_EQ(Head(dim)->modCount, touches + 1);
  }
}

TEST_F(DimAtTest, ASetRewritesOnlyTheAttributeSections) {
  // The member section stays; the missing section 3 is added; the same
  // attributes again leave the string object as it is.
  const int dim = AddDimOf(1, "v" + kS + "one" + kS + "m" + kS);
  JsObjHandle h{dim, nullptr, 0};
  const JsDimAttr empty{};
  ASSERT_EQ(CdDimSetAt(&h, &empty), 0);
  EXPECT_EQ(Text(dim), "v" + kS + kF + kF + kF + kF + kF + kF + kF + kF + kF + kS + "m" + kS + kF + kF + kF + kS);
  const int text = Dim(dim)->text;
  const auto touches = Head(text)->modCount;
  ASSERT_EQ(CdDimSetAt(&h, &empty), 0);
  EXPECT_EQ(Head(text)->modCount, touches);
}

struct ConvertCase {
  std::string old;
  bool datums;
  std::string want;  // "=" unchanged
};

// The old form separates with '|': the value, ten fields a to j, then the member text. The ten
// fields become section 1, and the member text is kept only if the dimension has a datum group.
TEST_F(DimAtTest, OldStringsAreConverted) {
  const std::string j10 =
      "a" + kF + "b" + kF + "c" + kF + "d" + kF + "e" + kF + "f" + kF + "g" + kF + "h" + kF + "i" + kF + "j";
  // Eleven bars around ten fields. The bar after j is needed: the case that ends at "j" has ten
  // bars and stays unchanged.
  const std::string head = "|a|b|c|d|e|f|g|h|i|j|";
  // Some literals are split after the control character because a hex escape takes in the hex
  // digits that follow: "\x0f" directly before "123" or "B" would be read as one longer escape.
  const ConvertCase cases[] = {
      {"V" + head + "M", true, "V" + kS + j10 + kS + "M" + kS},
      {"V" + head + "M|N", true, "V" + kS + j10 + kS + "M" + kF + "N" + kS},
      {"V" + head + "M", false, "V" + kS + j10 + kS + kS},
      {"V|a|b|c|d|e|f|g|h|i|j", true, "="},
      {"\x0f"
       "123" +
           head,
       false, "[JkC123]" + kS + j10 + kS + kS},
      {"\x0f#" + head, false, "[Val]" + kS + j10 + kS + kS},
      {"\x0f"
       "B" +
           head,
       false, "[Box]" + kS + j10 + kS + kS},
      {"\x0f\n" + head, false, "[\n]" + kS + j10 + kS + kS},
      {"\x0fq" + head, false, "*q" + kS + j10 + kS + kS},
      {"\x12"
       "045" +
           head,
       false, "[JkF045]" + kS + j10 + kS + kS},
      {"\x12q" + head, false, "*q" + kS + j10 + kS + kS},
      {"\x18" + head, false, "[JkX]" + kS + j10 + kS + kS},
      {"V" + head +
           "M\x0f"
           "12",
       true, "V" + kS + j10 + kS + "M*12" + kS},
  };
  for (const ConvertCase& c : cases) {
    if (c.datums) {
      // A new group for each case with datums, so that its dimension does not share one with an
      // earlier case.
      ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &group), 0);
    }
    const int dim = AddDimOf(1, c.old, c.datums);
    JsObjHandle h{dim, nullptr, 0};
    EXPECT_EQ(CdDimStrConvert(&h, 0), 0) << c.old;
    EXPECT_EQ(Text(dim), c.want == "=" ? c.old : c.want) << c.old;
  }
  // Nothing to convert without a string; a wrong class fails.
  JsObjHandle none{AddDimOf(1, ""), nullptr, 0};
  EXPECT_EQ(CdDimStrConvert(&none, 0), 0);
  JsObjHandle dat{MakeDatums(none.idx, 1, 2)[0], nullptr, 0};
  EXPECT_EQ(CdDimStrConvert(&dat, 0), 1);
}

}  // namespace

namespace {

// Start-up gives the sketches' and parts' upgrades the conversion.
TEST_F(DimAtTest, TheUpgradesConvertThroughTheFilledHook) {
  DbInitCb();
  ASSERT_NE(JgCdProfCalls.dimStrConvert, nullptr);
  EXPECT_EQ(JgCdPMICalls.dimGet, &CdDimGet);
  const int dim = AddDimOf(1, "V|a|b|c|d|e|f|g|h|i|j|M");
  JsObjHandle h{dim, nullptr, 0};
  EXPECT_EQ(JgCdProfCalls.dimStrConvert(&h), 0);
  const std::string text = Text(dim);
  // Three section ends: after the value, after the ten fields, and after the member section, which
  // is empty because this dimension has no datum group.
  EXPECT_EQ(std::count(text.begin(), text.end(), kS[0]), 3);
  // Both hook tables are global and would otherwise stay filled after this test.
  DbHooksUnset();
  EXPECT_EQ(JgCdProfCalls.dimStrConvert, nullptr);
  EXPECT_EQ(JgCdPMICalls.dimGet, nullptr);
}

}  // namespace
