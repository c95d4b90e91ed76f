// Style XML between a RapidXml document and memory or a style file. A
// failure is logged here once (the reader's own message for malformed XML)
// and answered with a status; an empty document and a missing file are
// answers, not logged.
#include "style/CdStyXml.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/YsCuUtility.h"
#include "common/DbMsg.h"
#include "core/JkFile.h"
#include "core/JkMem.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr size_t kBomLen = 3;

bool HasBom(const char* text, size_t size) { return size >= kBomLen && std::memcmp(text, kBom, kBomLen) == 0; }

// The offset of the first numeric character reference of text ("&#n;",
// "&#xh;") without digits, of NUL or without its ';', npos when none. The
// parser turns "&#;", "&#a;", "&#x;" and "&#0;" into a zero byte, which the
// printer writes and which then ends the text for the next reader: such a
// text is refused.
size_t BadCharRef(const std::string& text) {
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    unsigned long value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
      const char c = text[i];
      int d = -1;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      if (d < 0) break;
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    if (digits == 0 || value == 0 || i >= text.size() || text[i] != ';') return at;
  }
  return std::string::npos;
}

// The parser descends once per nested element, on the stack: a text that
// nests deeper than any style file is refused before it is parsed.
constexpr int kDepthMax = 256;

// The offset of the tag that opens an element deeper than kDepthMax, npos
// when none. It counts at least what the parser descends: every "<" that
// does not open a comment, a CDATA section, a declaration or a processing
// instruction opens an element, closed by "</" or a "/>" outside quotes.
size_t TooDeep(const std::string& text) {
  int depth = 0;
  const size_t n = text.size();
  auto skipPast = [&](size_t from, const char* end) {
    const size_t at = text.find(end, from);
    return at == std::string::npos ? n : at + std::strlen(end);
  };
  for (size_t i = 0; i < n;) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t open = i;
    if (text.compare(i, 4, "<!--") == 0) {
      i = skipPast(i + 4, "-->");
    } else if (text.compare(i, 9, "<![CDATA[") == 0) {
      i = skipPast(i + 9, "]]>");
    } else if (text.compare(i, 2, "<?") == 0) {
      i = skipPast(i + 2, "?>");
    } else if (text.compare(i, 2, "<!") == 0) {
      // To its ">"; a document type also past its bracketed part.
      const bool doctype = text.compare(i, 9, "<!DOCTYPE") == 0 && i + 9 < n &&
                           std::strchr(" \t\r\n", text[i + 9]) != nullptr && text[i + 9] != '\0';
      int brackets = 0;
      for (i += 2; i < n; ++i) {
        if (doctype && text[i] == '[') ++brackets;
        if (doctype && text[i] == ']' && brackets > 0) --brackets;
        if (text[i] == '>' && brackets == 0) break;
      }
      ++i;
    } else if (text.compare(i, 2, "</") == 0) {
      if (depth > 0) --depth;
      i = skipPast(i + 2, ">");
    } else {
      if (++depth > kDepthMax) return open;
      char quote = 0;
      for (++i; i < n; ++i) {
        const char c = text[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          if (text[i - 1] == '/' && depth > 0) --depth;
          break;
        }
      }
      ++i;
    }
  }
  return std::string::npos;
}

int Malformed(const char* what, const char* message, size_t offset) {
  const std::string d = std::string(what) + ": " + message + " at byte " + std::to_string(offset);
  DbErrLog(kDbErrStyXmlMalformed, d.c_str());
  return kCdStyXmlMalformed;
}

int FileFault(int alert, const std::string& path, int err) {
  const std::string d = path + ": " + (err ? std::strerror(err) : "a short transfer");
  return DbErrLog(alert, d.c_str());
}

// Joins each run of adjacent text nodes under node (and below it) into the
// run's first node. The parser keeps the text on either side of a node it
// skips (a comment, a declaration, a processing instruction) apart; a print
// writes the two side by side and the next read takes them as one, so
// without the join a document read back would differ from the one written
// (and print otherwise). An element's own value, the run's first text,
// becomes the whole run.
void JoinText(rapidxml::xml_document<char>& doc, rapidxml::xml_node<char>* node) {
  for (rapidxml::xml_node<char>* c = node->first_node(); c; c = c->next_sibling()) {
    if (c->type() != rapidxml::node_data) {
      JoinText(doc, c);
      continue;
    }
    rapidxml::xml_node<char>* next = c->next_sibling();
    if (!next || next->type() != rapidxml::node_data) continue;
    std::string joined(c->value(), c->value_size());
    for (; next && next->type() == rapidxml::node_data; next = c->next_sibling()) {
      joined.append(next->value(), next->value_size());
      node->remove_node(next);
    }
    char* value = doc.allocate_string(joined.c_str(), joined.size() + 1);
    if (node->value() == c->value()) node->value(value, joined.size());
    c->value(value, joined.size());
  }
}

// Copies text (with its terminating zero) into the document's pool, where
// the in-situ parse leaves its names and values, and parses it there, each
// run of adjacent texts joined (JoinText); kCdStyXmlMalformed (logged under
// what) for malformed XML.
int ParseInPool(rapidxml::xml_document<char>& doc, const std::string& text, const char* what) {
  const size_t bad = BadCharRef(text);
  if (bad != std::string::npos) return Malformed(what, "a character reference without digits or of NUL", bad);
  const size_t deep = TooDeep(text);
  if (deep != std::string::npos) return Malformed(what, "elements nested too deep", deep);
  char* own = doc.allocate_string(text.c_str(), text.size() + 1);
  try {
    doc.parse<0>(own);
  } catch (const rapidxml::parse_error& e) {
    const char* where = e.where<char>();
    const size_t at = where && where >= own && where <= own + text.size() ? static_cast<size_t>(where - own) : 0;
    return Malformed(what, e.what(), at);
  }
  JoinText(doc, &doc);
  return 0;
}

// Whether a text node of the tree shares its parent with other nodes, or
// sits at the top: the indenting print puts line ends and tabs around such a
// node, which a read would then keep as part of its text.
bool MixedContent(const rapidxml::xml_node<char>* node) {
  for (const rapidxml::xml_node<char>* c = node->first_node(); c; c = c->next_sibling()) {
    const bool text = c->type() == rapidxml::node_data || c->type() == rapidxml::node_cdata;
    if (text && (node->type() == rapidxml::node_document || c->previous_sibling() || c->next_sibling())) return true;
    if (MixedContent(c)) return true;
  }
  return false;
}

// The document printed: indented, unless a text node shares its parent (see
// MixedContent), so that what is printed reads back to the same tree.
std::string Printed(const rapidxml::xml_document<char>& doc) {
  std::string printed;
  rapidxml::print(std::back_inserter(printed), doc, MixedContent(&doc) ? rapidxml::print_no_indenting : 0);
  return printed;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

int CdStyXmlToMem(rapidxml::xml_document<char>& doc, int* length, char** block) {
  try {
    if (!length || !block) return DbErrLog(kDbErrNullArg, "CdStyXmlToMem");
    std::string printed = Printed(doc);
    // RapidXml prints an empty document as a lone line end.
    if (printed.find_first_not_of(" \t\r\n") == std::string::npos) return kCdStyXmlEmpty;
    if (printed.back() == '\n')
      printed.back() = '\0';
    else
      printed.push_back('\0');
    char* copy = nullptr;
    if (JkMemDup(printed.size(), printed.data(), &copy) != 0) return 1;  // logged by the allocator
    *length = static_cast<int>(printed.size());
    *block = copy;
    return 0;
  } catch (...) {
    return DbErrCaught("CdStyXmlToMem");
  }
}

int CdStyXmlFromMem(rapidxml::xml_document<char>& doc, const char* text) {
  try {
    if (!text) return DbErrLog(kDbErrNullArg, "CdStyXmlFromMem");
    std::string seq(text);
    if (!HasBom(seq.data(), seq.size())) return ParseInPool(doc, seq, "CdStyXmlFromMem");
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(seq, ansi)) return kCdStyXmlEncoding;  // logged by the converter
    return ParseInPool(doc, ansi, "CdStyXmlFromMem");
  } catch (...) {
    return DbErrCaught("CdStyXmlFromMem");
  }
}

int CdStyXmlFileRead(const char* path, rapidxml::xml_document<char>& doc) {
  try {
    if (!path || !*path) return DbErrLog(kDbErrNullArg, "CdStyXmlFileRead");
    FilePtr f(std::fopen(path, "rb"));
    if (!f) {
      if (errno == ENOENT) return kCdStyXmlNoFile;
      return FileFault(kDbErrStyXmlRead, path, errno);
    }
    // A folder opens for reading too, with a length no read gives.
    struct stat info {};
    if (::fstat(::fileno(f.get()), &info) != 0) return FileFault(kDbErrStyXmlRead, path, errno);
    if (S_ISDIR(info.st_mode)) return FileFault(kDbErrStyXmlRead, path, EISDIR);
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return FileFault(kDbErrStyXmlRead, path, errno);
    long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return FileFault(kDbErrStyXmlRead, path, errno);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
      return FileFault(kDbErrStyXmlRead, path, std::ferror(f.get()) ? errno : 0);
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(bytes, ansi)) return kCdStyXmlEncoding;  // logged by the converter
    return ParseInPool(doc, ansi, path);
  } catch (...) {
    return DbErrCaught("CdStyXmlFileRead");
  }
}

int CdStyXmlFileWrite(const char* path, rapidxml::xml_document<char>& doc) {
  try {
    if (!path || !*path) return DbErrLog(kDbErrNullArg, "CdStyXmlFileWrite");
    // The whole text first: a print or a conversion that fails leaves the
    // file that was there.
    std::string printed = Printed(doc);
    std::string utf8;
    if (!YsCu::Utility::AStrToUTF8(printed, utf8)) return kCdStyXmlEncoding;  // logged by the converter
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
      if (n < 0) return FileFault(kDbErrStyXmlWrite, target, errno);
      next[n] = '\0';
      const size_t slash = target.rfind('/');
      target = next[0] == '/' || slash == std::string::npos ? std::string(next) : target.substr(0, slash + 1) + next;
    }
    const std::string tmp = target + ".tmp" + std::to_string(getpid());
    int err = 0;
    if (JkFileWriteSynced(tmp.c_str(), bytes.data(), bytes.size(), target.c_str(), &err) != 0)
      return FileFault(kDbErrStyXmlWrite, target, err);
    return 0;
  } catch (...) {
    return DbErrCaught("CdStyXmlFileWrite");
  }
}

int CdStyLoadFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileRead(path, doc); }

int CdStySaveFile(const char* path, rapidxml::xml_document<char>& doc) { return CdStyXmlFileWrite(path, doc); }
