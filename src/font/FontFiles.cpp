// What the font tools and the font table share: debug detail, file names.
#include "font/FontFiles.h"

#include <cstdarg>
#include <cstdio>

#include "core/JkStr.h"
#include "font/FontTool.h"

// Prints debug detail and takes file names apart; FnWithExt and FnNativeFile both build on FnExt.
void FnDbg(const char* fmt, ...) {
  if (JgFnDbgFlg != 1) return;
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  JkPrintf("%s", buf);
}

std::string FnExt(const char* name) {
  if (!name) return "";
  const std::string n = name;
  const size_t slash = n.find_last_of("/\\");
  const size_t dot = n.rfind('.');
  // A dot in a directory name does not count: "a.b/c" has no extension, so FnWithExt with ".asc"
  // gives "a.b/c.asc".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return n.substr(dot);
}

std::string FnWithExt(const std::string& name, const char* ext) {
  const std::string e = FnExt(name.c_str());
  return name.substr(0, name.size() - e.size()) + ext;
}

bool FnNativeFile(const char* file) {
  if (!file) return false;
  const std::string f = file;
  if (JkStrcasecmp(f.substr(0, 2).c_str(), "jk") != 0) return true;
  const std::string e = FnExt(file);
  // Four characters are compared, so ".fnt2" passes as well.
  return e.empty() || JkStrcasecmp(e.substr(0, 4).c_str(), ".fnt") != 0;
}
