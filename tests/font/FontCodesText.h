#pragma once
// The text form of the layout tests' stroke fonts, for tests and fuzzers
// alike: every code of a range one line of its advance ("*" 7 and "0" 8
// wide unless uniform, the space without a line), 21 units high and 7 deep,
// compiled into a "supp" folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "font/FontTool.h"

// Compiles the font "<supp>/<file>" named name; fnFontCompile's status.
inline int FnCodesFontMake(const std::filesystem::path& supp, const std::string& file, const std::string& name,
                           int first, int last, int advance, int kind = 2, bool uniform = false) {
  std::string t = name + "\n" + std::to_string(kind) + "\n0\n21,7,21\n" + std::to_string(last - first + 1) + "\n\n1\n" +
                  std::to_string(first) + "," + std::to_string(last) + "\n\n";
  for (int c = first; c <= last; ++c) {
    const int a = uniform ? advance : c == '*' ? 7 : c == '0' ? 8 : advance;
    const std::string line = c == ' ' ? "" : "LINE  0,0," + std::to_string(a) + ",21\n";
    t += std::to_string(c) + "\n" + std::to_string(a) + "\n" + line + "END\n\n";
  }
  const std::filesystem::path asc = supp / (file.substr(0, file.rfind('.')) + ".asc");
  std::ofstream(asc) << t;
  const int st = fnFontCompile(asc.c_str());
  std::filesystem::remove(asc);
  return st;
}
