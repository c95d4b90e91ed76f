#pragma once
// The fonts of the fuzz targets that lay texts out: the layout tests'
// stroke fonts (font/FontCodesText.h) compiled once into a folder of the
// process's own on the search path — the text font "Tarvo Test Codes" (32
// to 126), the special-character and weld fonts (a to z) and a Unicode font
// of three letters — the text font the default font. The table, read at
// the first load, stays for the process; the cache is left empty, so that
// a target that empties the font module's caches after each input
// (FuzzFontsRelease) finds what it began with.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/JkFnDef.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontCodesText.h"
#include "font/FontLoad.h"
#include "font/FontTT.h"
#include "font/FontTextCodes.h"

inline void FuzzFontsSetup(const char* target) {
  static bool done = false;
  if (done) return;
  done = true;
  auto fail = [target](const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
  };
  namespace fs = std::filesystem;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / (std::string(target) + "-" + std::to_string(::getpid()));
  fs::create_directories(dir / "supp");
  const struct {
    const char* file;
    const char* name;
    int first, last, kind;
  } fonts[] = {{"jkcodes.fnt", "Tarvo Test Codes", 32, 126, 2},
               {"jkspec.fnt", kFnSpecialFont, 97, 122, 2},
               {"jkweld.fnt", kFnWeldFont, 97, 122, 2},
               {"jkuni.fnt", "Tarvo Test Uni", 65, 67, 3}};
  for (const auto& f : fonts)
    if (FnCodesFontMake(dir / "supp", f.file, f.name, f.first, f.last, 10, f.kind) != 0)
      fail("a fixture font does not compile");
  std::ofstream(dir / "supp" / "_font_table") << "3\n1 jkcodes.fnt\n2 jkspec.fnt\n3 jkweld.fnt\n4 jkuni.fnt\n";
  if (JkPathSet(dir.c_str()) != 0) fail("no search path");
  JkStrCpy(JgFnDefName, "Tarvo Test Codes", kJgFnDefNameSize);
  FnFontSlot* font = nullptr;
  if (fnFontLoadName("Tarvo Test Codes", &font) != 0) fail("the text font does not load");
  fnFontCacheFree();
}

// Empties what the font module keeps between texts: the loaded fonts and
// the TrueType faces' registries (a character no stroke font has is looked
// for among the installed faces).
inline void FuzzFontsRelease() {
  fnFontCacheFree();
  fnFaceMapRelease();
  fnGlyphRangesRelease();
}
