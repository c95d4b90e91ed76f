// The syntax of a configuration line and the write-back of one key into the
// configuration file, through symbolic links and a synced rename.
#include "core/JkConfigFile.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "core/JkFile.h"

namespace fs = std::filesystem;

namespace {

// The file path names once symbolic links in its last part are followed;
// false for a link that cannot be read or a loop of links.
bool LinkTarget(const char* path, fs::path* target) {
  fs::path p(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) {
      *target = p;
      return true;
    }
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return false;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return false;
}

// The file's text with the key's line changed; false when a file that is
// there cannot be read.
bool Rewritten(const fs::path& file, std::string_view key, const std::string& line, std::string* out) {
  std::error_code ec;
  const bool exists = fs::exists(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (exists && !in) return false;
  in.exceptions(std::ios::badbit);  // a line that cannot be stored is not the end of the file
  bool written = false;
  std::string raw;
  while (in && std::getline(in, raw)) {
    std::string_view k;
    std::string_view v;
    if (JkConfigParseLine(raw, &k, &v) && k == key) {
      if (!written) *out += line;
      written = true;
      continue;
    }
    *out += raw;
    *out += '\n';
  }
  if (!written) *out += line;
  return true;
}

}  // namespace

std::string_view JkConfigTrim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool JkConfigKeyIsValid(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == ' ' || c == '\t' || c == '=' || c == '"' || c == '#' || c == '\n' || c == '\r') return false;
  }
  return true;
}

bool JkConfigParseLine(std::string_view raw, std::string_view* key, std::string_view* value) {
  *key = {};
  *value = {};
  if (raw.find('\0') != std::string_view::npos) return false;
  const std::string_view line = JkConfigTrim(raw);
  if (line.empty() || line[0] == '#') return true;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view k = JkConfigTrim(line.substr(0, eq));
  std::string_view v = JkConfigTrim(line.substr(eq + 1));
  if (!JkConfigKeyIsValid(k)) return false;
  if (!v.empty() && v[0] == '"') {
    if (v.size() < 2 || v.back() != '"') return false;
    v = v.substr(1, v.size() - 2);
  }
  *key = k;
  *value = v;
  return true;
}

int JkConfigFileWrite(const char* path, const char* key, const char* value) {
  fs::path target;
  if (!LinkTarget(path, &target)) return 1;
  const std::string line = std::string(key) + " = \"" + value + "\"\n";
  std::string text;
  if (!Rewritten(target, key, line, &text)) return 1;
  // In the target's own folder, so that the rename stays on its file system.
  const fs::path tmp = target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(getpid()));
  int err = 0;
  if (JkFileWriteSynced(tmp.c_str(), text.data(), text.size(), target.c_str(), &err) == 0) return 0;
  // Out of memory stays what it is for the caller, not a file that cannot
  // be written.
  if (err == ENOMEM) throw std::bad_alloc();
  return 1;
}
