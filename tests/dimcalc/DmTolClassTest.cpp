// Tolerance classes and fits looked up in the tolerance-class table file:
// the installed file's ISO numbers, the answers for classes and sizes the
// tables do not hold, a missing file and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "TempPathScope.h"
#include "TestOut.h"
#include "core/JkPath.h"
#include "dimcalc/DmTolClass.h"

namespace {

// The file of the data folder, as the tests' environment names it.
std::string InstalledFile() {
  // An unset variable or a file that does not open gives an empty string here, not a failure, so
  // each test that builds on this text first asserts that it is not empty or has the expected
  // number of lines.
  const char* dir = std::getenv("TARVO_DATA_DIR");
  std::ifstream in(std::string(dir ? dir : "") + "/supp/" + kDmTolFileName);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  // getline drops the line break, and a final one adds no empty entry: "a\nb\n" gives the two
  // lines a and b.
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  // The last line gets a break as well, so a text that ended without one comes back from Lines and
  // Join one character longer.
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

class TolClass : public ::testing::Test {
 protected:
  // The search folder is process-wide and outlives the fixture, so it is cleared after each test.
  // The environment is put back only when NoFile changed it; hadEnv tells a variable that was
  // unset from one that was set but empty.
  void TearDown() override {
    JkPathTestClear();
    if (envSaved) {
      if (hadEnv)
        setenv("TARVO_DATA_DIR", savedEnv.c_str(), 1);
      else
        unsetenv("TARVO_DATA_DIR");
    }
  }
  // A file of the support folder of a search folder of the test's own; it
  // also seeds the file's fuzz target (an H7 at 30 mm asked first).
  void UseFile(const std::string& text) {
    const std::string seeds = TarvoTestOutDir() + "/tolfile-seeds";
    std::filesystem::create_directories(seeds);
    // The explicit length 3 keeps the zero bytes; without it the string would end at the first of
    // them and the seed would lose its prefix.
    const std::string seed = std::string("\0\0\4", 3) + text;
    std::ofstream(seeds + "/" + std::to_string(std::hash<std::string>{}(seed)), std::ios::binary) << seed;
    // A test may call this several times: the old search folder is dropped first and the file, at
    // the same path, is truncated and rewritten.
    JkPathTestClear();
    std::filesystem::create_directories(temp.path() + "/supp");
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // a lookup reads it.
    std::ofstream(temp.path() + "/supp/" + kDmTolFileName, std::ios::binary) << text;
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(JkPathSet(temp.path().c_str()), 0);
  }
  // No file anywhere: no search folder, a data folder without one.
  void NoFile() {
    // Call this at most once in a test: a second call would save the temporary folder as the
    // original value.
    JkPathTestClear();
    const char* env = std::getenv("TARVO_DATA_DIR");
    envSaved = true;
    hadEnv = env != nullptr;
    // The text is copied before setenv, which may invalidate the pointer from getenv.
    if (env) savedEnv = env;
    setenv("TARVO_DATA_DIR", temp.path().c_str(), 1);
  }
  int Get(const char* c1, const char* c2, double size) { return dmToleranceGet(c1, c2, size, &up, &lo); }
  TempPathScope temp{"tolclass"};
  double up = 7.0, lo = 7.0;
  bool envSaved = false, hadEnv = false;
  std::string savedEnv;
};

TEST_F(TolClass, ZonesAndFitsOfTheInstalledFile) {
  struct Case {
    const char* c1;
    const char* c2;
    double size;
    double up, lo;
  };
  // A fit gives the largest and smallest clearance. H7/h6 at 600: the hole spans 0.070 (Js7 is
  // half of that to each side) and the shaft 0.044 (g6 from -0.022 to -0.066), so 0.070 + 0.044 =
  // 0.114 and 0. JS7 at 30 halves 0.021 and drops the odd half micron, giving 0.010. A single
  // class may stand in either argument.
  const Case cases[] = {
      {"H7", "", 30, 0.021, 0.0},      {"h7", "", 30, 0.0, -0.021},      {"", "h7", 30, 0.0, -0.021},
      {"JS7", "", 30, 0.010, -0.010},  {"js6", "", 30, 0.0065, -0.0065}, {"Js7", "", 600, 0.035, -0.035},
      {"M6", "", 300, -0.009, -0.041}, {"K7", "", 30, 0.006, -0.015},    {"N7", "", 30, -0.007, -0.028},
      {"P7", "", 30, -0.014, -0.035},  {"N9", "", 2, -0.004, -0.029},    {"K9", "", 2, 0.0, -0.025},
      {"k6", "", 30, 0.015, 0.002},    {"j6", "", 30, 0.009, -0.004},    {"j8", "", 2, 0.008, -0.006},
      {"jS7", "", 30, 0.013, -0.008},  {"g6", "", 50, -0.009, -0.025},   {"H12", "", 30, 0.21, 0.0},
      {"CD7", "", 5, 0.058, 0.046},    {"za7", "", 5, 0.054, 0.042},     {"t6", "", 30, 0.054, 0.041},
      {"a9", "", 30, -0.300, -0.352},  {"H7", "", 0, 0.010, 0.0},        {"H7", "", 500, 0.063, 0.0},
      {"g6", "", 600, -0.022, -0.066}, {"D7", "", 3150, 0.730, 0.520},   {"u6", "", 3150, 3.335, 3.2},
      {"H7", "", 3150, 0.210, 0.0},    {"K6", "", 700, 0.0, -0.050},     {"H7", "g6", 50, 0.050, 0.009},
      {"H7", "g6", 0, 0.018, 0.002},   {"H7", "h6", 600, 0.114, 0.0},
  };
  for (const Case& c : cases) {
    // The 7.0 is no expected answer, so a lookup that leaves an output unwritten cannot pass on
    // the previous case's numbers.
    up = lo = 7.0;
    ASSERT_EQ(Get(c.c1, c.c2, c.size), kDmTolOk) << c.c1 << c.c2 << " at " << c.size;
    EXPECT_NEAR(up, c.up, 1e-12) << c.c1 << c.c2 << " at " << c.size;
    EXPECT_NEAR(lo, c.lo, 1e-12) << c.c1 << c.c2 << " at " << c.size;
    // A zero is stored as +0.0.
    EXPECT_FALSE(up == 0.0 && std::signbit(up)) << c.c1;
    // -0.0 == 0.0 holds, so only the sign bit can tell them apart.
    EXPECT_FALSE(lo == 0.0 && std::signbit(lo)) << c.c1;
  }
}

TEST_F(TolClass, ClassesAndSizesTheTablesDoNotHold) {
  struct Case {
    const char* c1;
    const char* c2;
    double size;
    int status;
  };
  // The status can depend on the size: CD7 is a bad size at 12 but a bad class at 600. NAN
  // compares false with everything, so a plain test for below or above the range would let it
  // through.
  const Case cases[] = {
      {"T6", "", 20, kDmTolBadSize},
      {"a9", "", 0.5, kDmTolBadSize},
      {"K9", "", 5, kDmTolBadSize},
      {"N9", "", 0.5, kDmTolBadSize},
      {"j8", "", 5, kDmTolBadSize},
      {"CD7", "", 12, kDmTolBadSize},
      {"J7", "", 600, kDmTolBadSize},
      {"EF7", "", 600, kDmTolBadSize},
      {"H7", "", 3150.5, kDmTolBadSize},
      {"H7", "", -1, kDmTolBadSize},
      {"H7", "", NAN, kDmTolBadSize},
      {"H14", "", 30, kDmTolBadClass},
      {"H0", "", 30, kDmTolBadClass},
      {"H7x", "", 30, kDmTolBadClass},
      {"7", "", 30, kDmTolBadClass},
      {"H", "", 30, kDmTolBadClass},
      {"", "", 30, kDmTolBadClass},
      {"Hs7", "", 30, kDmTolBadClass},
      {"HHH7", "", 30, kDmTolBadClass},
      {"L7", "", 30, kDmTolBadClass},
      {"w7", "", 30, kDmTolBadClass},
      {"V7", "", 600, kDmTolBadClass},
      {"CD7", "", 600, kDmTolBadClass},
      {"H+7", "", 30, kDmTolBadClass},
      {"H99999999999999999999", "", 30, kDmTolBadClass},
      {"H7", "t6", 20, kDmTolBadSize},  // the second lookup of a fit fails
      {"H7", "g", 20, kDmTolBadClass},
  };
  for (const Case& c : cases) {
    up = lo = 7.0;
    EXPECT_EQ(Get(c.c1, c.c2, c.size), c.status) << c.c1 << "/" << c.c2 << " at " << c.size;
    // A failed lookup overwrites both outputs with zero; it does not leave them as they were.
    EXPECT_EQ(up, 0.0);
    EXPECT_EQ(lo, 0.0);
  }
  const std::string longClass = "H" + std::string(200, '7');
  EXPECT_EQ(Get(longClass.c_str(), "", 30), kDmTolBadClass);
  EXPECT_EQ(dmToleranceGet("H7", "", 30, nullptr, &lo), 1);
  // The zone lookups keep to their own sizes.
  EXPECT_EQ(dmTolZoneGet(9, "H", 600, &up, &lo), kDmTolBadSize);
  // The first argument is the grade plus two: 9 is grade 7, as the 0.021 below shows, and 16 is
  // grade 14, refused like H14 above.
  EXPECT_EQ(dmTolZoneGetLarge(9, "H", 300, &up, &lo), kDmTolBadSize);
  EXPECT_EQ(dmTolZoneGet(16, "H", 30, &up, &lo), kDmTolBadClass);
  EXPECT_EQ(dmTolZoneGet(9, "Cx", 5, &up, &lo), kDmTolBadClass);
  EXPECT_EQ(dmTolFitGet(9, 8, "H", "g", 3151, &up, &lo), kDmTolBadSize);
  ASSERT_EQ(dmTolZoneGet(9, "H", 30, &up, &lo), kDmTolOk);
  EXPECT_NEAR(up, 0.021, 1e-12);
}

TEST_F(TolClass, AMissingFileAnswersMinusThree) {
  NoFile();
  EXPECT_EQ(Get("H7", "", 30), kDmTolNoFile);
  EXPECT_EQ(up, 0.0);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(Get("H7", "g6", 30), kDmTolNoFile);
  // This size is looked up in another table than 30, and the answer for the missing file is the
  // same.
  EXPECT_EQ(Get("H7", "", 600), kDmTolNoFile);
  // The size and the class are checked before the file is looked for.
  EXPECT_EQ(Get("H7", "", 4000), kDmTolBadSize);
  EXPECT_EQ(Get("H77", "", 30), kDmTolBadClass);
}

TEST_F(TolClass, AFileOfItsOwnIsReadAfreshEachCall) {
  const std::string file = InstalledFile();
  ASSERT_FALSE(file.empty());
  std::vector<std::string> lines = Lines(file);
  // Table 1's numbers with other line breaks, and a header of 300 characters.
  std::string text = "Header " + std::string(300, 'h') + "\n";
  std::stringstream numbers;
  // Three rows share a line. The 21st ends with a break, as 21 is divisible by 3, so the next
  // header still starts a line of its own.
  for (int i = 1; i <= 21; ++i) numbers << lines[i] << (i % 3 == 0 ? "\n" : " ");
  text += numbers.str();
  for (size_t i = 22; i < lines.size(); ++i) text += lines[i] + "\n";
  UseFile(text);
  ASSERT_EQ(Get("H7", "", 30), kDmTolOk);
  EXPECT_NEAR(up, 0.021, 1e-12);
  // A size beyond table 1 shows that the later tables are still found after the regrouped rows.
  ASSERT_EQ(Get("H7", "", 2000), kDmTolOk);
  EXPECT_NEAR(up, 0.150, 1e-12);
  // A changed number shows at the next call.
  lines[5] = "30 0.6 1 1.5 2.5 4 6 9 13 99 33 52 84 130 0.21 0.33 0.52 0.84 1.3 2.1 3.3";
  UseFile(Join(lines));
  ASSERT_EQ(Get("H7", "", 30), kDmTolOk);
  // The 99 is the ninth number after the size 30, the place of grade 7, and counts thousandths: 99
  // gives 0.099.
  EXPECT_NEAR(up, 0.099, 1e-12);
}

TEST_F(TolClass, ADamagedFileFailsWithMinusThree) {
  const std::vector<std::string> lines = Lines(InstalledFile());
  // The headers stand at indexes 0, 22 and 48; the indexes dropped or replaced below rely on this
  // layout.
  ASSERT_EQ(lines.size(), 65u);  // three headers, 21, 25 and 16 rows
  auto without = [&](std::initializer_list<size_t> drop) {
    std::vector<std::string> l;
    // Indexes refer to the undamaged file, so dropping several lines does not shift the later
    // ones.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (std::find(drop.begin(), drop.end(), i) == drop.end()) l.push_back(lines[i]);
    }
    return Join(l);
  };
  auto replaced = [&](size_t line, const std::string& by) {
    std::vector<std::string> l = lines;
    l[line] = by;
    return Join(l);
  };
  // The file cut in the middle of the tenth row of table 1.
  std::string cut;
  // The header and nine whole rows stay. The row for 30, at index 5, is intact, yet the lookup
  // must fail, because table 1 is needed whole.
  for (size_t i = 0; i < 10; ++i) cut += lines[i] + "\n";
  cut += lines[10].substr(0, lines[10].size() / 2);
  struct Case {
    const char* what;
    std::string text;
    double size;
    int status;
  };
  // Tables 2 and 3 are needed only as far as the size's row: without its last row table 2 still
  // answers at 30, but not at 600, which lies behind it in table 3.
  const Case cases[] = {
      {"an empty file", "", 30, kDmTolNoFile},
      {"header 1 missing", without({0}), 30, kDmTolNoFile},
      {"header 2 missing", without({22}), 30, kDmTolNoFile},
      {"header 3 missing", without({48}), 600, kDmTolNoFile},
      {"header 3 missing, a small size", without({48}), 30, kDmTolOk},
      {"table 1 short", without({21}), 30, kDmTolNoFile},
      {"table 2 short", without({47}), 600, kDmTolNoFile},
      {"table 2 short, a row before the cut", without({47}), 30, kDmTolOk},
      {"table 3 ends before 3150", without({63, 64}), 3000, kDmTolNoFile},
      {"table 3 ends before 3150, a row before", without({63, 64}), 600, kDmTolOk},
      {"a word that is no number",
       replaced(2, "6 0.4 0.6 1 x 2.5 4 5 8 12 18 30 48 75 0.12 0.18 0.3 0.48 0.75 1.2 1.8"), 30, kDmTolNoFile},
      {"nan is no number", replaced(28, "nan"), 30, kDmTolNoFile},
      {"the file ends in the middle of a row", cut, 30, kDmTolNoFile},
  };
  for (const Case& c : cases) {
    UseFile(c.text);
    up = lo = 7.0;
    EXPECT_EQ(Get("H7", "", c.size), c.status) << c.what;
    if (c.status != kDmTolOk) {
      EXPECT_EQ(up, 0.0) << c.what;
      EXPECT_EQ(lo, 0.0) << c.what;
    }
  }
}

}  // namespace
