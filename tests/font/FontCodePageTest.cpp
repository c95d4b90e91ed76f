// The code-page tables against the published mappings: chosen codes both
// ways, and every table against the machine's converter, with the places
// where the published table of KS X 1001 differs from it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "font/FontCodePage.h"

namespace {

class CodePages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fnCodePageTablesInit(); }
};

TEST_F(CodePages, ChosenCodesMapBothWays) {
  const struct {
    int page;
    uint32_t code, unit;
  } cases[] = {
      {kFnCpKsc5601, 0x3021, 0x3400}, {kFnCpKsc5601, 0x2124, 0x30FB}, {kFnCpKsc5601, 0xB0A1, 0xAC00},
      {kFnCp1253, 0xC1, 0x0391},      {kFnCp874, 0xA1, 0x0E01},       {kFnCp874, 0x80, 0x20AC},
      {kFnCp874b, 0xA1, 0x0E01},      {kFnCp932, 0x82A0, 0x3042},     {kFnCpSjis, 0x889F, 0x4E9C},
      {kFnCp936, 0xB0A1, 0x554A},     {kFnCpGb2312, 0x3021, 0x554A},  {kFnCpGb2312Euc, 0xB0A1, 0x554A},
      {kFnCp949, 0xB0A1, 0xAC00},     {kFnCp950, 0xA440, 0x4E00},     {kFnCpBig5, 0xA440, 0x4E00},
      {kFnCp932, 0x41, 0x41},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fnCodePageToUnicode(c.page)[c.code], c.unit) << c.page << " " << std::hex << c.code;
    EXPECT_EQ(fnCodePageToCode(c.page)[c.unit], c.code) << c.page << " " << std::hex << c.unit;
  }
  // Where both parts of the Korean pair give a code, the first array holds
  // code page 949's.
  EXPECT_EQ(fnCodePageToCode(kFnCpKsc5601)[0x554A], fnCodePageToCode(kFnCp949)[0x554A]);
  EXPECT_EQ(fnCodePageToCode(0), nullptr);
  EXPECT_EQ(fnCodePageToUnicode(13), nullptr);
}

// The UTF-16 unit of a code (one or two bytes) by the machine's converter;
// 0 for none.
uint32_t Machine(iconv_t cd, uint32_t code) {
  unsigned char in[2];
  size_t n = 0;
  if (code > 0xFF) in[n++] = static_cast<unsigned char>(code >> 8);
  in[n++] = static_cast<unsigned char>(code);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[8];
  char* ip = reinterpret_cast<char*>(in);
  char* op = out;
  size_t il = n, ol = sizeof out;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il || op - out != 2) return 0;
  return static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8;
}

TEST_F(CodePages, WholeTablesAgreeWithTheMachinesConverter) {
  const struct {
    int page;
    const char* name;
    uint32_t shift;  // the row and cell forms: the EUC code less 0x8080
    uint32_t lo, hi;
  } pages[] = {{kFnCp1253, "CP1253", 0, 1, 0xFF}, {kFnCp874, "CP874", 0, 1, 0xFF},
               {kFnCp932, "CP932", 0, 1, 0xFEFE}, {kFnCpSjis, "SHIFT_JIS", 0, 1, 0xFEFE},
               {kFnCp936, "CP936", 0, 1, 0xFEFE}, {kFnCpGb2312, "EUC-CN", 0x8080, 0x2121, 0x7E7E},
               {kFnCp949, "CP949", 0, 1, 0xFEFE}, {kFnCp950, "CP950", 0, 1, 0xFEFE},
               {kFnCpBig5, "BIG5", 0, 1, 0xFEFE}, {kFnCpKsc5601, "EUC-KR", 0x8080, 0x2121, 0x7E7E}};
  for (const auto& p : pages) {
    iconv_t cd = iconv_open("UTF-16LE", p.name);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << p.name;
    const uint32_t* uni = fnCodePageToUnicode(p.page);
    std::vector<uint32_t> differ;
    long mapped = 0;
    for (uint32_t code = p.lo; code <= p.hi; ++code) {
      if (code > 0xFF && ((code >> 8) < 0x81 && !p.shift)) continue;
      if (code > 0xFF && (code & 0xFF) < 0x40 && !p.shift) continue;
      if (p.shift && ((code & 0xFF) < 0x21 || (code & 0xFF) > 0x7E)) continue;
      const uint32_t want = Machine(cd, code + (p.shift && code > 0xFF ? p.shift : 0));
      if (uni[code] != want) differ.push_back(code);
      mapped += want != 0;
    }
    iconv_close(cd);
    EXPECT_GT(mapped, 100) << p.name;
    if (p.page != kFnCpKsc5601) {
      EXPECT_EQ(differ, std::vector<uint32_t>{}) << p.name;
      continue;
    }
    // The published KS X 1001 table: 0x2124 the katakana middle dot, and
    // the 2,350 Hangul syllables of rows 0x30 to 0x48 at U+3400 onward.
    ASSERT_EQ(differ.size(), 1u + 2350u);
    EXPECT_EQ(differ[0], 0x2124u);
    EXPECT_EQ(differ[1], 0x3021u);
    EXPECT_EQ(differ.back(), 0x487Eu);
    EXPECT_EQ(uni[0x487E], 0x3400u + 2349u);
  }
}

}  // namespace
