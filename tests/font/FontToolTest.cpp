// The font compiler tool's command line and operations, and the font file
// converter, on the fixture fonts in a folder of each test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TestOut.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontTTGlyph.h"
#include "font/FontStroke.h"
#include "font/FontTool.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// A folder of the test's own, the current folder while the test runs.
class FontTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "fonttool-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_ = fs::current_path();
    fs::current_path(dir_);
    JkPrintTestCapture(1);
  }
  void TearDown() override {
    JkPrintTestCapture(0);
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  // Runs fnMain on the words; the printed text in *out.
  int Main(std::vector<std::string> words, std::string* out = nullptr) {
    JkPrintTestCapture(0);
    JkPrintTestCapture(1);
    std::vector<char*> argv{const_cast<char*>("tarvo-fontc")};
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int st = fnMain(static_cast<int>(argv.size()) - 1, argv.data());
    if (out) *out = JkPrintTestOutput();
    return st;
  }
  std::string Captured() { return JkPrintTestOutput(); }
  fs::path dir_, old_;
};

const std::string kStroke = TARVO_TEST_FIXTURES "/stroke/TarvoStroke.asc";
const std::string kMaps = TARVO_TEST_FIXTURES "/outline/TarvoTestMaps.ttf";

// A text font of one symbol (code 65, ranges 65 to 65) with these records.
std::string OneSymbol(const std::string& records, int symbols = 1, const char* ranges = "65,65") {
  return "One\n2\n0\n21,7,21\n" + std::to_string(symbols) + "\n\n1\n" + ranges + "\n\n65\n18\n" + records + "END\n";
}

TEST_F(FontTool, ACompiledFontReadsBackAndEveryAnswerIsPrinted) {
  fs::copy_file(kStroke, "a.asc");
  std::string out;
  EXPECT_EQ(Main({"-cf", "a.asc"}, &out), 0);
  EXPECT_EQ(out, "Begin convert ascii ==> binary.\nDone, no errors.\n");
  const std::string bin = Read("a.fnt");
  JsFnStrokeFont f;
  ASSERT_EQ(fnStrokeFontFromFnt(reinterpret_cast<const uint8_t*>(bin.data()), bin.size(), &f), 0);
  EXPECT_EQ(f.name, "Tarvo Test Stroke");
  ASSERT_EQ(f.symbols.size(), 4u);
  EXPECT_EQ(f.symbols[3].arcs[0].end, 330.0f);
  // Extracted and compiled again: the same bytes.
  EXPECT_EQ(Main({"-ef", "a.fnt"}), 0);
  fs::rename("a.fnt", "first.fnt");
  EXPECT_EQ(Main({"-cf", "a.asc"}), 0);
  EXPECT_EQ(Read("a.fnt"), Read("first.fnt"));
  // A name without extension gets ".fnt" appended.
  fs::copy_file(kStroke, "plain");
  EXPECT_EQ(Main({"/CF", "plain"}), 0);
  EXPECT_TRUE(fs::exists("plain.fnt"));
}

// The straight segments a symbol draws, each with its ends in order, sorted.
std::vector<std::array<uint16_t, 4>> Segments(const JsFnStrokeSymbol& s) {
  std::vector<std::array<uint16_t, 4>> out;
  auto add = [&](uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1)) std::swap(x1, x2), std::swap(y1, y2);
    out.push_back({x1, y1, x2, y2});
  };
  for (const auto& l : s.lines) add(l[0], l[1], l[2], l[3]);
  for (const auto& p : s.plines)
    for (size_t k = 2; k + 1 < p.size(); k += 2) add(p[k - 2], p[k - 1], p[k], p[k + 1]);
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(FontTool, TheOptimisedTextCompilesToTheSameDrawing) {
  // The fixture font, and a symbol of a closed chain of four lines, a line
  // that joins nothing and an arc.
  fs::copy_file(kStroke, "a.asc");
  Write("b.asc", OneSymbol("LINE 0,0,10,0\nLINE 10,0,10,10\nLINE 10,10,0,10\nLINE 0,10,0,0\nLINE 3,3,5,5\n"
                           "ARC 5,5,2,0.000000,90.000000\n"));
  for (const char* base : {"a", "b"}) {
    const std::string asc = std::string(base) + ".asc", fnt = std::string(base) + ".fnt";
    ASSERT_EQ(fnFontCompile(asc.c_str()), 0) << base;
    fs::rename(fnt, "plain.fnt");
    ASSERT_EQ(fnFontOptimize(asc.c_str()), 0) << base;
    ASSERT_EQ(fnFontCompile((asc + "2").c_str()), 0) << base;
    const std::string b1 = Read("plain.fnt"), b2 = Read(fnt);
    JsFnStrokeFont f1, f2;
    ASSERT_EQ(fnStrokeFontFromFnt(reinterpret_cast<const uint8_t*>(b1.data()), b1.size(), &f1), 0);
    ASSERT_EQ(fnStrokeFontFromFnt(reinterpret_cast<const uint8_t*>(b2.data()), b2.size(), &f2), 0);
    ASSERT_EQ(f1.symbols.size(), f2.symbols.size()) << base;
    for (size_t i = 0; i < f1.symbols.size(); ++i) {
      const JsFnStrokeSymbol &x = f1.symbols[i], &y = f2.symbols[i];
      EXPECT_EQ(x.code, y.code);
      EXPECT_EQ(x.advance, y.advance) << x.code;
      EXPECT_EQ(Segments(x), Segments(y)) << x.code;
      EXPECT_EQ(x.arcs, y.arcs) << x.code;
      EXPECT_EQ(x.arc2s, y.arc2s) << x.code;
      EXPECT_EQ(x.pgons, y.pgons) << x.code;
      EXPECT_EQ(x.curves, y.curves) << x.code;
    }
    if (std::string(base) == "b") {
      // The chain became one polyline of five points, the last the first.
      const JsFnStrokeSymbol& y = f2.symbols[0];
      ASSERT_EQ(y.lines.size(), 1u);
      ASSERT_EQ(y.plines.size(), 1u);
      EXPECT_EQ(y.plines[0], (std::vector<uint16_t>{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}));
    }
  }
}

TEST_F(FontTool, TheDebugFlagIsSetByEachCommandLine) {
  fs::copy_file(kStroke, "a.asc");
  std::string out;
  EXPECT_EQ(Main({"-fdbg", "-cf", "a.asc"}, &out), 0);
  EXPECT_EQ(JgFnDbgFlg, 1);
  EXPECT_NE(out.find("\nCompiling font file a.asc ...\n\n"), std::string::npos);
  EXPECT_NE(out.find("\nNumber of symbols = 4.\n"), std::string::npos);
  EXPECT_EQ(Main({"-cf", "a.asc"}, &out), 0);
  EXPECT_EQ(JgFnDbgFlg, 0);
  EXPECT_EQ(out.find("Compiling"), std::string::npos);
}

TEST_F(FontTool, AFailedCompileStopsTheCommandLine) {
  Write("bad.asc", OneSymbol("LINE 1,1,2,2\n", 2));  // two symbols, one code
  fs::copy_file(kStroke, "a.asc");
  std::string out;
  EXPECT_EQ(Main({"-fdbg", "-cf", "bad.asc", "-cf", "a.asc"}, &out), 2);
  EXPECT_NE(out.find("\nError: The num of symbols does not match ranges.\n\n"), std::string::npos);
  EXPECT_NE(out.find("\nError during font compile\n\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 19), "Done, with errors.\n");
  EXPECT_FALSE(fs::exists("a.fnt"));
  // Verify only reports it.
  EXPECT_EQ(Main({"-vf", "bad.asc"}, &out), 0);
  EXPECT_NE(out.find("\nError: The number of symbols does not match the specified ranges.\n\n"), std::string::npos);
  // Wrong extensions, and a missing file.
  EXPECT_EQ(Main({"-ef", "a.asc"}, &out), 2);
  EXPECT_NE(out.find("\nError: Invalid file name (needs to be .fnt)\n\n"), std::string::npos);
  EXPECT_EQ(Main({"-of", "a.asc2"}, &out), 2);
  EXPECT_NE(out.find("\nError: Invalid file name (needs to be .asc)\n\n"), std::string::npos);
  EXPECT_EQ(Main({"-cf", "none.asc"}, &out), 2);
  EXPECT_EQ(fnFontCompile("none.asc"), 1);
  EXPECT_EQ(Main({"-cf"}, &out), 2);  // the option last, no file
}

TEST_F(FontTool, ASymbolHoldsAtMost65535ItemsOfAKind) {
  std::string lines;
  for (int i = 0; i < 65535; ++i) lines += "LINE 1,2,3,4\n";
  Write("max.asc", OneSymbol(lines));
  EXPECT_EQ(fnFontCompile("max.asc"), 0);
  Write("over.asc", OneSymbol(lines + "LINE 1,2,3,4\n"));
  JgFnDbgFlg = 1;
  EXPECT_EQ(fnFontCompile("over.asc"), 2);
  EXPECT_NE(Captured().find("\nError: Too many lines for symbol with ASCII value 65.\n\n"), std::string::npos);
  EXPECT_EQ(fnFontVerify("over.asc"), 1);
  JgFnDbgFlg = 0;
}

TEST_F(FontTool, MissingAndRepeatedSymbols) {
  // Three codes declared, one held: the others have no record.
  Write("few.asc", OneSymbol("LINE 1,2,3,4\n", 3, "65,67"));
  ASSERT_EQ(fnFontCompile("few.asc"), 0);
  const std::string bin = Read("few.fnt");
  JsFnStrokeFile f;
  ASSERT_EQ(fnStrokeFileOpen(reinterpret_cast<const uint8_t*>(bin.data()), bin.size(), &f), 0);
  EXPECT_NE(f.index[0], 0u);
  EXPECT_EQ(f.index[1], 0u);
  EXPECT_EQ(f.index[2], 0u);
  // Extracted, such fonts hold the symbols their index entries give, the
  // entries of 0 passed over (also the first), and compile to the same bytes.
  Write("late.asc", "Late\n2\n0\n21,7,21\n3\n\n1\n65,67\n\n67\n12\nLINE 1,2,3,4\nEND\n");
  ASSERT_EQ(fnFontCompile("late.asc"), 0);
  for (const char* base : {"few", "late"}) {
    const std::string fnt = std::string(base) + ".fnt", asc = std::string(base) + ".asc";
    const std::string before = Read(fnt);
    fs::remove(asc);
    ASSERT_EQ(fnFontExtract(fnt.c_str()), 0) << base;
    const std::string text = Read(asc);
    EXPECT_EQ(text.find("\n66\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(base) == "few" ? "\n65\n" : "\n67\n12\n"), std::string::npos) << text;
    ASSERT_EQ(fnFontCompile(asc.c_str()), 0) << base;
    EXPECT_EQ(Read(fnt), before) << base;
  }
  // A code given twice compiles, reported; the later symbol is the code's.
  Write("twice.asc", "T\n2\n0\n21,7,21\n2\n\n1\n65,66\n\n65\n10\nEND\n65\n11\nEND\n");
  ASSERT_EQ(fnFontCompile("twice.asc"), 0);
  EXPECT_NE(Captured().find("ASCII value 65 is given twice"), std::string::npos);
  const std::string twice = Read("twice.fnt");
  ASSERT_EQ(fnStrokeFileOpen(reinterpret_cast<const uint8_t*>(twice.data()), twice.size(), &f), 0);
  JsFnStrokeSymbol s;
  ASSERT_EQ(fnStrokeSymbolGet(f, 65, &s), 0);
  EXPECT_EQ(s.advance, 11);
  // An undefined code is refused by compile, reported by verify.
  Write("undef.asc", "T\n2\n0\n21,7,21\n1\n\n1\n65,65\n\n70\n10\nEND\n");
  EXPECT_EQ(fnFontCompile("undef.asc"), 2);
  EXPECT_EQ(fnFontVerify("undef.asc"), 0);
  EXPECT_NE(Captured().find("\nError: ASCII value 70 is not defined in this font.\n\n"), std::string::npos);
}

TEST_F(FontTool, VerifyFindsSymbolsOutsideTheCell) {
  // An arc reaching below x = 0 and a curve whose control point sticks out.
  Write("arc.asc", OneSymbol("ARC 5,10,8,0,90\n"));
  std::string out;
  ASSERT_EQ(Main({"-vf", "arc.asc"}, &out), 0);
  EXPECT_NE(out.find("Symbol Bounding Box: -3, 2, 13, 18 , ERROR: Symbol does not fit.\n"), std::string::npos);
  EXPECT_NE(out.find("\nNumber of symbols that do not fit: 1\n\n"), std::string::npos);
  Write("curve.asc", OneSymbol("CURVE 3,1,1,30,5,2,2\n"));
  ASSERT_EQ(Main({"-vf", "curve.asc"}, &out), 0);
  EXPECT_NE(out.find("Symbol Bounding Box: 1, 1, 30, 5 , ERROR: Symbol does not fit.\n"), std::string::npos);
  ASSERT_EQ(Main({"-vf", TARVO_TEST_FIXTURES "/stroke/TarvoStroke.asc"}, &out), 0);
  EXPECT_NE(out.find("\n\nASCII value: 65, Char: 'A'\nNext Symbol Distance: 18\nNumber Of Lines: 3\n"),
            std::string::npos);
  EXPECT_NE(out.find("\nCommon Symbol Bounding Box: 0, 0, 18, 21\n"), std::string::npos);
}

TEST_F(FontTool, TheConvertOptionChecksItsDestination) {
  fs::copy_file(kMaps, "maps.ttf");
  std::string out;
  EXPECT_EQ(Main({"-xf", "maps.ttf", "jkarial.fnt", "UNICODE"}, &out), 0);
  EXPECT_TRUE(fs::exists("jkarial.fnt"));
  EXPECT_EQ(Main({"-xf", "maps.ttf", "arial.fnt"}, &out), 2);
  EXPECT_NE(out.find("\nError: Invalid destination file name (needs to be jk*.fnt)\n\n"), std::string::npos);
  EXPECT_EQ(Main({"-xf", "maps.ttf", "plain"}, &out), 0);
  EXPECT_TRUE(fs::exists("plain.fnt"));
  EXPECT_EQ(Main({"-xf", "maps.txt", "jkx.fnt"}, &out), 2);
  EXPECT_NE(out.find("(needs to be .fnt, .fon, .ttf, .ttc, .cid, .cff, .pcf)"), std::string::npos);
}

int ByteKind(const std::string& fnt) {
  const std::string b = Read(fnt);
  return b.size() < 38 ? -1 : (static_cast<uint8_t>(b[36]) << 8 | static_cast<uint8_t>(b[37]));
}

TEST_F(FontTool, TheCharacterMapGivesTheByteKind) {
  const struct {
    const char* type;
    const char* mode;
    int kind;
  } cases[] = {{"SJIS", nullptr, 1},    {"UNICODE", nullptr, 3},  {"JOHAB", nullptr, 2},
               {"SYMBOL", "double", 1}, {"UNICODE", "double", 3}, {"single", nullptr, 3}};
  int n = 0;
  for (const auto& c : cases) {
    int flags = 0;
    fnFontKeyword(c.type, c.mode, &flags);
    char dst[256];
    std::snprintf(dst, sizeof dst, "jk%d.fnt", n++);
    ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, flags), 0) << c.type;
    EXPECT_EQ(ByteKind(dst), c.kind) << c.type << " " << (c.mode ? c.mode : "");
  }
  int flags = 7;
  fnFontKeyword("nonsense", "status", &flags);
  EXPECT_EQ(flags, 207);
}

TEST_F(FontTool, AMissingMapFallsBackToUnicode) {
  char dst[256] = "jkgb.fnt";
  ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, 7 + kFnConvDouble), 0);
  const std::string out = Captured();
  EXPECT_NE(out.find("\nWarning: Unable to select the requested character map (GB2312).\n"
                     "           Using UNICODE character map instead.\n"),
            std::string::npos);
  EXPECT_NE(out.find("Available character maps in file"), std::string::npos);
  EXPECT_NE(out.find("Map 1: UNICODE\n"), std::string::npos);
  EXPECT_NE(out.find("Map 2: SYMBOL\n"), std::string::npos);
  EXPECT_NE(out.find("Map 4: SJIS\n"), std::string::npos);
  EXPECT_NE(out.find("Map 5: JOHAB\n"), std::string::npos);
  EXPECT_NE(out.find("\nUsing character map UNICODE\n"), std::string::npos);
  EXPECT_EQ(ByteKind(dst), 3);  // "double" dropped
}

TEST_F(FontTool, TheConvertedFontHoldsTheGlyphsInANonNegativeFrame) {
  char dst[256] = "jkmaps";
  ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, 3), 0);
  EXPECT_STREQ(dst, "jkmaps.fnt");
  const std::string bin = Read(dst);
  JsFnStrokeFont f;
  ASSERT_EQ(fnStrokeFontFromFnt(reinterpret_cast<const uint8_t*>(bin.data()), bin.size(), &f), 0);
  EXPECT_EQ(f.name, "Tarvo Test Maps Regular");
  // The capitals A to H: x from 50 (A) to 650 (E), 700 high (A, B).
  EXPECT_EQ(f.heightUp, 700);
  EXPECT_EQ(f.heightDown, 0);
  EXPECT_EQ(f.widthScale, 600);
  ASSERT_EQ(f.ranges.size(), 3u);  // the space, A to H, O
  EXPECT_EQ(f.ranges[1][0], 65);
  EXPECT_EQ(f.ranges[1][1], 72);
  // The space: the width scale as its advance, no records.
  const JsFnStrokeSymbol& space = f.symbols[0];
  EXPECT_EQ(space.code, 32);
  EXPECT_EQ(space.advance, f.widthScale);
  EXPECT_TRUE(space.lines.empty() && space.plines.empty() && space.curves.empty());
  // "O": eight quadratic curves a contour, no lines.
  const JsFnStrokeSymbol& o = f.symbols.back();
  EXPECT_EQ(o.code, 79);
  EXPECT_EQ(o.curves.size(), 16u);
  EXPECT_EQ(o.curves[0].size(), 6u);
  // Up to date: the same name (in any case) leaves the file as it is.
  std::string changed = bin;
  changed.replace(0, 15, "TARVO TEST MAPS");
  Write(dst, changed);
  JgFnDbgFlg = 1;
  ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, 3), 0);
  JgFnDbgFlg = 0;
  EXPECT_EQ(Read(dst), changed);
  EXPECT_NE(Captured().find("already exists and is up-to-date"), std::string::npos);
  // A destination of another name is converted again.
  changed.replace(0, 15, "Other Test Maps");
  Write(dst, changed);
  ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, 3), 0);
  EXPECT_EQ(Read(dst), bin);
}

TEST_F(FontTool, StatusModeOnlyReportsAndBadInputIsRefused) {
  char dst[256] = "jkstatus.fnt";
  ASSERT_EQ(fnFontConvert(kMaps.c_str(), dst, sizeof dst, 3 + kFnConvStatus), 0);
  const std::string out = Captured();
  EXPECT_NE(out.find("Font name              : Tarvo Test Maps Regular\n"
                     "Number of characters   : 10\n"
                     "Number of code ranges  : 3\n"
                     "Smallest character code: 32\n"
                     "Largest character code : 79\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dst));
  // One kept glyph is no outline data; a file FreeType does not open; no
  // room for ".fnt".
  char one[256] = "jkone.fnt";
  EXPECT_EQ(fnFontConvert(TARVO_TEST_FIXTURES "/outline/TarvoTestOne.ttf", one, sizeof one, 3), 1);
  EXPECT_FALSE(fs::exists(one));
  Write("junk.ttf", "not a font at all");
  char junk[256] = "jkjunk.fnt";
  EXPECT_EQ(fnFontConvert("junk.ttf", junk, sizeof junk, 3), 1);
  char full[8] = "jkfull";
  EXPECT_EQ(fnFontConvert(kMaps.c_str(), full, sizeof full, 3), 1);
  EXPECT_STREQ(full, "jkfull");
  EXPECT_EQ(fnFontConvert(nullptr, full, sizeof full, 3), 1);
}

// The fuzz target of the font files starts from these: the fixture outline
// font for the converter (first byte 2), the native outline of "O" (3) and
// the fixture text font (1).
TEST_F(FontTool, TheFontFilesSeedTheFuzzer) {
  const fs::path dir = fs::path(TarvoTestOutDir()) / "outline-seeds";
  fs::create_directories(dir);
  Write(dir / "maps.ttf", std::string(1, '\2') + Read(kMaps));
  Write(dir / "stroke.asc", std::string(1, '\1') + Read(kStroke));
  int cap = 0, adv = 0, size = 0;
  uint8_t* buf = nullptr;
  fnTTGlyphGetW("Tarvo Test Sans", 'O', kFnTTRegular, 100, &cap, &adv, &size, &buf);
  ASSERT_GT(size, 0);
  Write(dir / "native-O", std::string(1, '\3') + std::string(reinterpret_cast<const char*>(buf), size));
  JkMemFree(&buf);
  EXPECT_TRUE(fs::exists(dir / "native-O"));
}

}  // namespace
