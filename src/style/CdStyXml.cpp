// Style XML between a RapidXml document and memory or a style file. Every
// failure is an answer (false) to the style code, which reports or falls
// back; nothing here logs.
#include "style/CdStyXml.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "base/YsCuUtility.h"
#include "core/JkMem.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr size_t kBomLen = 3;

bool HasBom(const char* text, size_t size) {
  return size >= kBomLen && std::memcmp(text, kBom, kBomLen) == 0;
}

// Copies text (with its terminating zero) into the document's pool, where
// the in-situ parse leaves its names and values, and parses it there.
void ParseInPool(rapidxml::xml_document<char>& doc, const std::string& text) {
  char* own = doc.allocate_string(text.c_str(), text.size() + 1);
  doc.parse<0>(own);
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
    if (!HasBom(seq.data(), seq.size())) {
      ParseInPool(doc, seq);
      return true;
    }
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(seq, ansi)) return false;
    ParseInPool(doc, ansi);
    return true;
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
    ParseInPool(doc, ansi);
    return true;
  } catch (...) {
    return false;
  }
}

bool CdStyXmlFileWrite(const char* path, rapidxml::xml_document<char>& doc) {
  try {
    if (!path) return false;
    FilePtr f(std::fopen(path, "wb"));
    if (!f) return false;
    std::string printed;
    rapidxml::print(std::back_inserter(printed), doc);
    std::string utf8;
    if (!YsCu::Utility::AStrToUTF8(printed, utf8)) return false;
    if (std::fwrite(kBom, 1, kBomLen, f.get()) != kBomLen) return false;
    if (!utf8.empty() && std::fwrite(utf8.data(), 1, utf8.size(), f.get()) != utf8.size()) return false;
    return std::fclose(f.release()) == 0;
  } catch (...) {
    return false;
  }
}

bool CdStyLoadFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileRead(path, doc); }

bool CdStySaveFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileWrite(path, doc); }
