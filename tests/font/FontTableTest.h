#pragma once
// A font table of the test's own: a folder on the search path whose "supp"
// holds the table file and stroke fonts compiled for the test, the current
// folder while the test runs, the fixture faces as the installed TrueType
// fonts. The table, the cache and the registries are released at the end.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/JkConfig.h"
#include "core/JkFnDef.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontLoad.h"
#include "font/FontTT.h"
#include "font/FontTable.h"
#include "font/FontTool.h"

class FontTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "fonttable-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "supp");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    JkPathTestClear();
    ASSERT_EQ(JkPathSet(dir_.c_str()), 0);
    JkFontsReset();
    JkErrTestClear();
    JkLangSet("English");
    JkStrCpy(JgFnDefName, "Tarvo Simplex Roman", kJgFnDefNameSize);
  }
  void TearDown() override {
    JkFontsReset();
    JkPathTestClear();
    JkLangSet("English");
    JkConfigTestSet("Jk.Font", nullptr);
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void JkFontsReset() {
    JkDbExitFonts();
    JkPrintTestCapture(0);
  }
  // A stroke font "supp/<file>" named name, of a byte kind, compiled from
  // the fixture text.
  void Stroke(const std::string& file, const std::string& name, int kind = 2) {
    std::ifstream in(TARVO_TEST_FIXTURES "/stroke/TarvoStroke.asc");
    std::string line, text;
    std::getline(in, line);
    text = name + "\n";
    std::getline(in, line);
    text += std::to_string(kind) + "\n";
    while (std::getline(in, line)) text += line + "\n";
    const std::filesystem::path asc = dir_ / "supp" / (file.substr(0, file.rfind('.')) + ".asc");
    std::ofstream(asc) << text;
    ASSERT_EQ(fnFontCompile(asc.c_str()), 0) << file;
    std::filesystem::remove(asc);
  }
  void Table(const std::string& text, const char* name = "_font_table") {
    std::ofstream(dir_ / "supp" / name, std::ios::binary) << text;
  }
  int Load() { return fnFontTableLoad("load"); }
  const JsFontEnt& Ent(int number) { return JgFnTable.ents[number - 1]; }
  // True when font alert n was logged.
  static bool Logged(int n) {
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.number == n) return true;
    }
    return false;
  }
  std::filesystem::path dir_, old_;
};
