// Style XML between a RapidXml document and memory or a style file. Every
// failure is an answer (false) to the style code, which reports or falls
// back; nothing here logs.
#include "style/CdStyXml.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/YsCuUtility.h"
#include "core/JkFile.h"
#include "core/JkMem.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr size_t kBomLen = 3;

bool HasBom(const char* text, size_t size) {
  return size >= kBomLen && std::memcmp(text, kBom, kBomLen) == 0;
}

// Whether every numeric character reference of text ("&#n;", "&#xh;") has
// digits and names a character other than NUL. The parser turns "&#;",
// "&#a;", "&#x;" and "&#0;" into a zero byte, which the printer writes and
// which then ends the text for the next reader: such a text is refused.
bool CharRefsWellFormed(const std::string& text) {
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    unsigned long value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
      const char c = text[i];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) break;
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    if (digits == 0 || value == 0 || i >= text.size() || text[i] != ';') return false;
  }
  return true;
}

// Copies text (with its terminating zero) into the document's pool, where
// the in-situ parse leaves its names and values, and parses it there; false
// for a text with a malformed character reference.
bool ParseInPool(rapidxml::xml_document<char>& doc, const std::string& text) {
  if (!CharRefsWellFormed(text)) return false;
  char* own = doc.allocate_string(text.c_str(), text.size() + 1);
  doc.parse<0>(own);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool CdStyXmlToMem(rapidxml::xml_document<char>& doc, int* length, char** block) {
  try {
    if (!length || !block) return false;
    std::string printed;
    rapidxml::print(std::back_inserter(printed), doc);
    // RapidXml prints an empty document as a lone line end.
    if (printed.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    if (printed.back() == '\n')
      printed.back() = '\0';
    else
      printed.push_back('\0');
    char* copy = nullptr;
    if (JkMemDup(printed.size(), printed.data(), &copy) != 0 || !copy) return false;
    *length = static_cast<int>(printed.size());
    *block = copy;
    return true;
  } catch (...) {
    return false;
  }
}

bool CdStyXmlFromMem(rapidxml::xml_document<char>& doc, const char* text) {
  try {
    if (!text) return false;
    std::string seq(text);
    if (!HasBom(seq.data(), seq.size())) return ParseInPool(doc, seq);
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(seq, ansi)) return false;
    return ParseInPool(doc, ansi);
  } catch (...) {
    return false;
  }
}

bool CdStyXmlFileRead(const char* path, rapidxml::xml_document<char>& doc) {
  try {
    if (!path) return false;
    FilePtr f(std::fopen(path, "rb"));
    if (!f) return false;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(bytes, ansi)) return false;
    return ParseInPool(doc, ansi);
  } catch (...) {
    return false;
  }
}

bool CdStyXmlFileWrite(const char* path, rapidxml::xml_document<char>& doc) {
  try {
    if (!path || !*path) return false;
    // The whole text first: a print or a conversion that fails leaves the
    // file that was there.
    std::string printed;
    rapidxml::print(std::back_inserter(printed), doc);
    std::string utf8;
    if (!YsCu::Utility::AStrToUTF8(printed, utf8)) return false;
    std::string bytes(kBom, kBomLen);
    bytes += utf8;
    // Written beside the file and renamed over it, so that a reader sees the
    // old file or the new one, never a part.
    // A link is written through, as an open for writing would. (The system
    // calls, not std::filesystem, whose error-code forms would take a
    // failed allocation for a missing link.)
    std::string target(path);
    for (int hops = 0; hops < 40; ++hops) {
      struct stat info {};
      if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
      char next[PATH_MAX];
      const ssize_t n = ::readlink(target.c_str(), next, sizeof(next) - 1);
      if (n < 0) return false;
      next[n] = '\0';
      const size_t slash = target.rfind('/');
      target = next[0] == '/' || slash == std::string::npos ? std::string(next) : target.substr(0, slash + 1) + next;
    }
    const std::string tmp = target + ".tmp" + std::to_string(getpid());
    return JkFileWriteSynced(tmp.c_str(), bytes.data(), bytes.size(), target.c_str()) == 0;
  } catch (...) {
    return false;
  }
}

bool CdStyLoadFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileRead(path, doc); }

bool CdStySaveFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileWrite(path, doc); }
