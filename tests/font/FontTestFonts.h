#pragma once
// Font tables for the tests of the text's callers: the fixture stroke fonts
// on the search path, read and loaded at once (FnTestFonts), or no table at
// all (FnNoFontTable).
//
// FnTestFonts: a folder whose "supp" holds the table and the fonts of
// font/FontCodesText.h: "Tarvo Test Codes" (font 1, codes 32 to 126, the
// default font while it lives) and the special-character and weld fonts (2
// and 3, a to z). FnNoFontTable: the data folder's table taken away while it
// lives. Each releases the table and the cache at both ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/JkFnDef.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontCodesText.h"
#include "font/FontLoad.h"
#include "font/FontTextCodes.h"

class FnTestFonts {
 public:
  static constexpr const char* kName = "Tarvo Test Codes";
  // advance: the width of a glyph in the font's units; 21 makes every
  // glyph ("*" and "0" too) as wide as the text is high, else "*" is 7
  // and "0" 8.
  explicit FnTestFonts(int advance = 10) {
    JkDbExitFonts();
    std::string pattern = ::testing::TempDir() + "fnfonts-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "no folder for the test fonts";
      return;
    }
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "supp");
    EXPECT_EQ(FnCodesFontMake(dir_ / "supp", "jkcodes.fnt", kName, 32, 126, advance, 2, advance == 21), 0);
    EXPECT_EQ(FnCodesFontMake(dir_ / "supp", "jkspec.fnt", kFnSpecialFont, 97, 122, 10), 0);
    EXPECT_EQ(FnCodesFontMake(dir_ / "supp", "jkweld.fnt", kFnWeldFont, 97, 122, 10), 0);
    std::ofstream(dir_ / "supp" / "_font_table", std::ios::binary) << "3\n1 jkcodes.fnt\n2 jkspec.fnt\n3 jkweld.fnt\n";
    EXPECT_EQ(JkPathSet(dir_.c_str()), 0);
    JkStrCpy(saved_, JgFnDefName, sizeof saved_);
    JkStrCpy(JgFnDefName, kName, kJgFnDefNameSize);
    // The table and the fonts are read now, outside the allocation walks
    // of the tests, and fill the cache (three fonts): a later load takes
    // the place of one, so that the blocks the cache holds stay as many.
    for (const char* name : {kFnWeldFont, kFnSpecialFont, kName}) {
      FnFontSlot* font = nullptr;
      EXPECT_EQ(fnFontLoadName(name, &font), 0) << name;
    }
  }
  ~FnTestFonts() {
    JkDbExitFonts();
    JkPathTestClear();
    JkStrCpy(JgFnDefName, saved_, kJgFnDefNameSize);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  FnTestFonts(const FnTestFonts&) = delete;
  FnTestFonts& operator=(const FnTestFonts&) = delete;

 private:
  std::filesystem::path dir_;
  char saved_[kJgFnDefNameSize] = {};
};

class FnNoFontTable {
 public:
  FnNoFontTable() {
    std::string pattern = ::testing::TempDir() + "fnnone-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "no folder without fonts";
      return;
    }
    dir_ = pattern;
    if (const char* d = std::getenv("TARVO_DATA_DIR")) data_ = d;
    setenv("TARVO_DATA_DIR", dir_.c_str(), 1);
    JkDbExitFonts();
  }
  ~FnNoFontTable() {
    JkDbExitFonts();
    if (dir_.empty()) return;
    if (data_.empty())
      unsetenv("TARVO_DATA_DIR");
    else
      setenv("TARVO_DATA_DIR", data_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  FnNoFontTable(const FnNoFontTable&) = delete;
  FnNoFontTable& operator=(const FnNoFontTable&) = delete;

 private:
  std::filesystem::path dir_;
  std::string data_;
};
