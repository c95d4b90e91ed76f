// The configuration reader and its write-back, on arbitrary file text: every
// typed read of every key the text may hold answers without fault, and
// writing one key back through JkAcmMod changes that key alone: after a
// reload it reads the new value and every other key reads as before.
// Seeds: the configuration files the core tests write to
// $TARVO_TEST_OUT/config-seeds/.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/JkConfig.h"
#include "core/JkMsg.h"

namespace {

std::string gPath;  // the file TARVO_CONFIG names

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "config_fuzz: %s\n", what.c_str());
  std::abort();
}

// Every word before a '=' of a line: a superset of the keys the file sets.
std::set<std::string> Keys(const std::string& text) {
  std::set<std::string> keys;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) {
      const size_t a = line.find_first_not_of(" \t\r");
      size_t b = line.find_last_not_of(" \t\r", eq == 0 ? 0 : eq - 1);
      // A key holding a NUL is no key: the line is refused, and as a C text it
      // would name the key before the NUL.
      if (a != std::string::npos && b != std::string::npos && a < eq && b >= a && line.find('\0', a) > b) {
        keys.insert(line.substr(a, b - a + 1));
      }
    }
    start = end + 1;
  }
  return keys;
}

struct Read {
  int status;
  std::string text;
  bool operator!=(const Read& o) const { return status != o.status || text != o.text; }
};

Read ReadKey(const std::string& key, size_t room) {
  std::vector<char> buf(room + 1, '\0');
  const int st = JkConfigString(key.c_str(), static_cast<int>(buf.size()), buf.data());
  return {st, st == 0 ? std::string(buf.data()) : std::string()};
}

void WriteFile(const uint8_t* data, size_t size) {
  std::ofstream f(gPath, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("TMPDIR");
  gPath = std::string(dir && *dir ? dir : "/tmp") + "/config_fuzz." + std::to_string(::getpid()) + ".cfg";
  setenv("TARVO_CONFIG", gPath.c_str(), 1);
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The last byte chooses the key written back and the rest of the input,
  // read backwards, its new value; the file is the input without it.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size - 1);
  WriteFile(data, size - 1);
  JkConfigTestReload();
  const std::set<std::string> keys = Keys(text);
  std::vector<std::pair<std::string, Read>> before;
  for (const std::string& k : keys) {
    int i = 0;
    double d = 0;
    int r = 0, g = 0, b = 0;
    JkConfigInt(k.c_str(), &i);
    JkConfigVal(k.c_str(), &d);
    JkConfigYes(k.c_str());
    JkConfigYesOrNo(k.c_str(), &i);
    JkConfigOpt(k.c_str(), "off,point,line");
    JkConfigColor(k.c_str());
    JkConfigVuColor(k.c_str());
    JkConfigRGB(k.c_str(), &r, &g, &b);
    before.emplace_back(k, ReadKey(k, text.size()));
  }

  std::string key = "Fz.New";
  const uint8_t pick = data[size - 1];
  if (!keys.empty() && pick % 4 != 0) {
    auto it = keys.begin();
    std::advance(it, pick % keys.size());
    key = *it;
  }
  std::string value;
  for (size_t i = 0; i < size - 1 && i < 24; ++i) {
    const char c = static_cast<char>(data[size - 2 - i]);
    if (c != '\n' && c != '\r' && c != '\0') value += c;
  }
  if (JkAcmMod(key.c_str(), value.c_str()) != 0) return 0;  // a key that cannot be set: nothing to compare
  JkConfigTestReload();                                     // what the file says now, not what the store kept
  const Read now = ReadKey(key, value.size() + 1);
  if (now.status != 0 || now.text != value)
    Fail("key \"" + key + "\" reads \"" + now.text + "\", written \"" + value + "\"");
  for (const auto& [k, was] : before) {
    if (k == key) continue;
    const Read after = ReadKey(k, text.size());
    if (after != was) {
      Fail("writing \"" + key + "\" changed \"" + k + "\" from \"" + was.text + "\" (" + std::to_string(was.status) +
           ") to \"" + after.text + "\" (" + std::to_string(after.status) + ")");
    }
  }
  return 0;
}
