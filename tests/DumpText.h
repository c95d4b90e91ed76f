#pragma once
// What a dump writes, caught as text: the dump context is a message of
// method 1 on a temporary file; the dump of one object and its lines.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "om/OmMsg.h"
#include "om/OmTypes.h"

// What fn writes through a dump context at the given depth.
template <class Fn>
std::string Printed(Fn fn, uint8_t depth = 250) {
  FILE* f = std::tmpfile();
  if (!f) return "no file";
  JsObjMsg msg;
  JsObjMsgInit(&msg, 1);
  msg.arg1 = reinterpret_cast<uintptr_t>(f);
  msg.depth = depth;
  fn(&msg);
  std::fflush(f);
  std::rewind(f);
  std::string s;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

// The dump of the object at idx in bin (the document's active bin when none
// is given); "" when the object's dump fails.
inline std::string DumpOf(JsObjDoc* doc, int idx, JsObjBin* bin = nullptr) {
  int st = -1;
  const std::string s = Printed([&](JsObjMsg* m) { st = OmDocObjMsgIdx(doc, bin ? bin : doc->activeBin, idx, m); });
  return st == 0 ? s : "";
}

// The lines of a dump, each without its newline.
inline std::vector<std::string> DumpLines(const std::string& dump) {
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = dump.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(dump.substr(at, nl - at));
  return lines;
}
