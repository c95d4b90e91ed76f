#pragma once
// What a dump writes, caught as text: the dump context is a message of
// method 1 on a temporary file.
#include <cstdint>
#include <cstdio>
#include <string>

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
