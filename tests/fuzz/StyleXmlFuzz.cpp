// The style XML reader and writer on arbitrary text: what parses prints to a
// text that parses again and prints the same; written as a style file it
// reads back to that print and writes the same bytes again; a write that
// fails leaves the file that was there byte for byte, and no temporary file
// beside it. Every answer is 0 or one of the layer's statuses.
#include <unistd.h>

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;

std::string gFile;  // the style file each input is written to, in a folder of this process

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "style_xml_fuzz: %s\ntext: \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

bool Known(int st) {
  return st == 0 || st == 1 || st == kCdStyXmlEmpty || st == kCdStyXmlNoFile || st == kCdStyXmlMalformed ||
         st == kCdStyXmlEncoding;
}

std::string FileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "(none)";
  std::string s;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// The document printed, "" for an empty document.
std::string Print(Doc& doc, const std::string& text) {
  int length = 0;
  char* block = nullptr;
  const int st = CdStyXmlToMem(doc, &length, &block);
  if (st == kCdStyXmlEmpty) return "";
  if (st != 0) Fail("a parsed document does not print: " + std::to_string(st), text);
  std::string s(block);
  JkMemFree(&block);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder in memory where there is one: the writes are forced to the
  // disk, which a disk would make slow.
  char shm[] = "/dev/shm/style-xml-fuzz-XXXXXX";
  char tmp[] = "/tmp/style-xml-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(shm);
  if (!dir) dir = ::mkdtemp(tmp);
  if (!dir) Fail("no folder for the style file", "");
  gFile = std::string(dir) + "/styles.xml";
  JkErrDisable();  // refusals are expected; the log would only grow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const long live = JkMemTestLiveBlocks();
  {
    Doc doc;
    const int st = CdStyXmlFromMem(doc, text.c_str());
    if (!Known(st)) Fail("an unknown status " + std::to_string(st), text);
    const std::string before = FileBytes(gFile);
    const int wrote = CdStyXmlFileWrite(gFile.c_str(), doc);
    if (!Known(wrote)) Fail("an unknown write status " + std::to_string(wrote), text);
    if (wrote != 0 && FileBytes(gFile) != before) Fail("a failed write changed the file", text);
    if (FileBytes(gFile + ".tmp" + std::to_string(::getpid())) != "(none)") Fail("a temporary file was left", text);
    if (st == 0) {
      // The read joins the texts around a node it skips, as a read of the
      // print would: the first print parsed again prints the same.
      const std::string printed = Print(doc, text);
      Doc again;
      if (CdStyXmlFromMem(again, printed.c_str()) != 0) Fail("a print does not parse: \"" + printed + "\"", text);
      const std::string reprinted = Print(again, text);
      if (reprinted != printed)
        Fail("a print parsed again prints otherwise: \"" + printed + "\" then \"" + reprinted + "\"", text);
      if (wrote == 0) {
        // The file read back prints the same and writes the same bytes.
        const std::string written = FileBytes(gFile);
        Doc back;
        const int rd = CdStyXmlFileRead(gFile.c_str(), back);
        if (rd != 0) Fail("a written file does not read: " + std::to_string(rd), text);
        if (Print(back, text) != printed) Fail("a written file reads back otherwise", text);
        if (CdStyXmlFileWrite(gFile.c_str(), back) != 0) Fail("a file read back does not write", text);
        if (FileBytes(gFile) != written) Fail("a file read back writes other bytes", text);
      }
    }
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left behind", text);
  JkErrTestClear();
  return 0;
}
