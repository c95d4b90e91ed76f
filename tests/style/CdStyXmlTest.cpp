// Style XML in memory and in style files: printing into a core block,
// parsing back with and without the UTF-8 byte-order mark, the file layer.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "DbLogged.h"
#include "TestOut.h"
#include "core/JkMem.h"
#include "startup/DbInit.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;

// The font is given in the single-byte code page, where E9 is the accented e. The document stores
// pointers to the names and values, not copies, so the font text must live as long as the
// document.
void BuildStyles(Doc& doc, const char* font = "Caf\xE9") {
  auto* root = doc.allocate_node(rapidxml::node_element, "Styles");
  auto* text = doc.allocate_node(rapidxml::node_element, "Text");
  text->append_attribute(doc.allocate_attribute("Font", font));
  root->append_node(text);
  doc.append_node(root);
}

// Tests that read the log's texts: the library's alert file is loaded.
class StyXmlLog : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite; the message texts compared in these tests need
  // the alert file.
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
};

// An unset or empty TMPDIR falls back to /tmp. The process number at the end keeps test processes
// that run side by side from using the same file.
std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + std::to_string(::getpid());
}

TEST(StyXmlToMem, BlockHasThePrintedLengthWithTheFinalLineEndZeroed) {
  Doc doc;
  BuildStyles(doc);
  int length = -1;
  char* block = nullptr;
  ASSERT_EQ(0, CdStyXmlToMem(doc, &length, &block));
  // The printed text is 41 bytes long and ends in two line ends. The second one is overwritten
  // with the zero, so the length stays 41 while the string has 40 characters. The caller owns the
  // block and releases it with JkMemFree.
  const std::string expect = "<Styles>\n\t<Text Font=\"Caf\xE9\"/>\n</Styles>\n\n";
  ASSERT_EQ(length, static_cast<int>(expect.size()));
  EXPECT_EQ(block[length - 1], '\0');
  EXPECT_EQ(std::string(block), expect.substr(0, expect.size() - 1));
  JkMemFree(&block);
}

TEST_F(StyXmlLog, AnEmptyDocumentIsAnAnswerAndLeavesTheOutputs) {
  Doc doc;
  // The 77 and the marker's address are values the call would not produce, so finding them again
  // shows that an empty document leaves both outputs alone.
  int length = 77;
  char marker = 'x';
  char* block = &marker;
  JkErrTestClear();
  EXPECT_EQ(CdStyXmlToMem(doc, &length, &block), kCdStyXmlEmpty);
  EXPECT_EQ(length, 77);
  EXPECT_EQ(block, &marker);
  EXPECT_EQ(JkErrTestCount(), 0);
  // A missing output pointer is an error and is logged, in contrast to the empty document above,
  // which has its own status and no log entry.
  EXPECT_EQ(CdStyXmlToMem(doc, nullptr, &block), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST(StyXmlFromMem, PrintedBlockParsesBackToTheSameTree) {
  Doc out;
  BuildStyles(out);
  int length = 0;
  char* block = nullptr;
  ASSERT_EQ(0, CdStyXmlToMem(out, &length, &block));
  Doc in;
  ASSERT_EQ(0, CdStyXmlFromMem(in, block));
  // Freed before the tree is looked at, so a document that still pointed into the block would show
  // up here.
  JkMemFree(&block);  // the document keeps its own copy
  auto* text = in.first_node("Styles")->first_node("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->first_attribute("Font")->value(), "Caf\xE9");
}

TEST(StyXmlFromMem, AByteOrderMarkTextIsConvertedAndOutlivesItsBuffers) {
  Doc doc;
  {
    std::string text = "\xEF\xBB\xBF<Styles><Text Font=\"Caf\xC3\xA9\"/></Styles>";
    ASSERT_EQ(0, CdStyXmlFromMem(doc, text.c_str()));
    // Overwrites the source in place before it goes out of scope. The value checked below must
    // then come from the document's own converted copy, in which the two bytes C3 A9 have become
    // the single byte E9.
    text.assign(text.size(), '#');  // the caller's text is gone
  }
  auto* text = doc.first_node("Styles")->first_node("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->first_attribute("Font")->value(), "Caf\xE9");
}

TEST_F(StyXmlLog, RefusedTextsAnswerTheirStatusAndLogTheReadersMessage) {
  struct Case {
    const char* name;
    const char* text;
    int status;
    int alert;           // the Db alert logged; 0: the one entry is the converter's
    std::string logged;  // the log entry's text
  };
  // Builds the message expected for a bad character reference. The position is the zero-based byte
  // of its ampersand: in <S a="x&#0;y"/> six bytes come before it, hence 7.
  const auto ref = [](int at) {
    return "CdStyXmlFromMem: a character reference without digits or of NUL at byte " + std::to_string(at) +
           ": the style text is not well-formed XML";
  };
  const Case cases[] = {
      {"null text", nullptr, 1, kDbErrNullArg, "CdStyXmlFromMem: a required argument is missing"},
      {"malformed", "<Styles><Text></Styles>", kCdStyXmlMalformed, kDbErrStyXmlMalformed,
       "CdStyXmlFromMem: unexpected end of data at byte 23: the style text is not well-formed XML"},
      {"unclosed", "<Styles>", kCdStyXmlMalformed, kDbErrStyXmlMalformed,
       "CdStyXmlFromMem: unexpected end of data at byte 8: the style text is not well-formed XML"},
      {"mark, character outside the code page", "\xEF\xBB\xBF<S a=\"\xE4\xB8\xAD\"/>", kCdStyXmlEncoding, 0, ""},
      {"mark, malformed UTF-8", "\xEF\xBB\xBF<S a=\"\xC3\"/>", kCdStyXmlEncoding, 0, ""},
      // Character references that would decode to a zero byte.
      {"reference of NUL", "<S a=\"x&#0;y\"/>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(7)},
      {"reference without digits", "<S a=\"x&#;y\"/>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(7)},
      {"reference of a letter", "<S a=\"x&#a;y\"/>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(7)},
      {"hexadecimal reference without digits", "<S a=\"x&#x;y\"/>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(7)},
      {"hexadecimal reference of NUL", "<S>&#x00;</S>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(3)},
      {"reference without its end", "<S a=\"&#65\"/>", kCdStyXmlMalformed, kDbErrStyXmlMalformed, ref(6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Doc doc;
    // Emptied for each case, so the count of 1 below means that this one call logged exactly one
    // entry.
    JkErrTestClear();
    EXPECT_EQ(CdStyXmlFromMem(doc, c.text), c.status);
    EXPECT_EQ(JkErrTestCount(), 1);
    // The converter's entries are counted, but their text is not compared.
    if (c.alert) {
      EXPECT_EQ(DbLoggedText(c.alert), c.logged);
    }
  }
}

TEST(StyXmlFromMem, WellFormedReferencesReadAndPrintBack) {
  Doc doc;
  // Decimal 65 and hexadecimal 42 are A and B, and hexadecimal 63 is c. The decoded ampersand has
  // to be escaped again when printed, or the second read would not give the same value.
  ASSERT_EQ(0, CdStyXmlFromMem(doc, "<S a=\"&#65;&#x42;&amp;\">&#x63;</S>"));
  EXPECT_STREQ(doc.first_node("S")->first_attribute("a")->value(), "AB&");
  EXPECT_STREQ(doc.first_node("S")->value(), "c");
  int length = 0;
  char* block = nullptr;
  ASSERT_EQ(0, CdStyXmlToMem(doc, &length, &block));
  Doc again;
  EXPECT_EQ(0, CdStyXmlFromMem(again, block));
  EXPECT_STREQ(again.first_node("S")->first_attribute("a")->value(), "AB&");
  JkMemFree(&block);
}

TEST(StyXmlFromMem, WhatReadsPrintsToATextThatReadsBackTheSame) {
  // Text beside other nodes is printed without indenting, which a read
  // would otherwise keep as part of the text, growing at every round.
  const struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"<S a=\"1\"><T/></S>", "<S a=\"1\">\n\t<T/>\n</S>\n"},
      {"<a> x </a>", "<a> x </a>\n"},
      {"<a>x<b/>y</a>", "<a>x<b/>y</a>"},
      {"<a><b>t</b>tail<c/></a>", "<a><b>t</b>tail<c/></a>"},
      {"<a><![CDATA[c]]><b/></a>", "<a><![CDATA[c]]><b/></a>"},
      {"<a>&lt;&amp;<b/></a>", "<a>&lt;&amp;<b/></a>"},
  };
  // The texts also seed the style XML fuzz target (style-seeds/ of the
  // tests' output folder).
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "style-seeds";
  // Succeeds as well when the folder is already there, so the tests that write seeds can run in
  // any order.
  std::filesystem::create_directories(seeds);
  int seed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement. Binary mode keeps the bytes as they are.
    std::ofstream(seeds / ("round-trip-" + std::to_string(seed++) + ".xml"), std::ios::binary) << c.text;
    Doc doc;
    ASSERT_EQ(CdStyXmlFromMem(doc, c.text), 0);
    int length = 0;
    char* block = nullptr;
    ASSERT_EQ(CdStyXmlToMem(doc, &length, &block), 0);
    EXPECT_EQ(std::string(block), c.printed);
    Doc again;
    ASSERT_EQ(CdStyXmlFromMem(again, block), 0);
    int length2 = 0;
    char* block2 = nullptr;
    ASSERT_EQ(CdStyXmlToMem(again, &length2, &block2), 0);
    // The first check fixes the layout; this one shows that a second round of reading and printing
    // adds nothing to it.
    EXPECT_EQ(std::string(block2), std::string(block));
    EXPECT_EQ(length2, length);
    JkMemFree(&block);
    JkMemFree(&block2);
  }
}

TEST(StyXmlFile, WrittenFileCarriesTheMarkAndReadsBack) {
  const std::string path = TempPath("styxml");
  Doc out;
  BuildStyles(out);
  ASSERT_EQ(0, CdStySaveFile(path.c_str(), out));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char head[8] = {};
  // Five bytes cover the three of the byte-order mark and the first two of the text, so the mark
  // must be there once and directly before the root.
  ASSERT_EQ(std::fread(head, 1, 5, f), 5u);
  std::fclose(f);
  EXPECT_EQ(std::string(head, 5), "\xEF\xBB\xBF<S");
  Doc in;
  ASSERT_EQ(0, CdStyLoadFile(path.c_str(), in));
  // The file holds UTF-8 and the document the single-byte code page, so getting E9 back shows that
  // writing and reading convert in opposite directions.
  EXPECT_STREQ(in.first_node("Styles")->first_node("Text")->first_attribute("Font")->value(), "Caf\xE9");
  std::remove(path.c_str());
}

std::string FileText(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives a text of its own, so that it is not taken for an empty
  // file.
  if (!f) return "(none)";
  std::string text;
  char buf[256];
  for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

// Text on either side of a node the reader skips (a declaration, a comment,
// a processing instruction) reads as one text, so that a document read,
// written, read again and written again gives the bytes of the first write.
// Among the cases, a text the fuzz target found (names that are not UTF-8,
// a declaration inside an element's text), which gained a line end at the
// second write; each also seeds the style XML fuzz target.
TEST(StyXmlFile, ATextSplitByASkippedNodeReadsAsOneAndWritesTheSameTwice) {
  // The array has no final zero, so the string below is built from it with an explicit size.
  const unsigned char found[] = {0x0a, 0x3c, 0xb6, 0x3e, 0xd9, 0xc6, 0x0a, 0x3c, 0x21, 0x0a, 0x60,
                                 0x60, 0x02, 0x83, 0x35, 0x0a, 0x26, 0x23, 0x35, 0x35, 0x3b, 0x3e,
                                 0x0a, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x3f, 0x3f,
                                 0x56, 0x3f, 0x3f, 0x3e, 0x26, 0xdc, 0x3f, 0x3c, 0x2f, 0x3e};
  const struct {
    std::string text;
    std::string value;  // the element's text, read
  } cases[] = {
      {std::string(reinterpret_cast<const char*>(found), sizeof found),
       "\xD9\xC6\n\n\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF?\?V?\?>&\xDC?"},
      {"<a>x<!-- c -->y</a>", "xy"},
      {"<a>x<?pi?> y<!-- c --><!-- d -->z</a>", "x yz"},
  };
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "style-seeds";
  std::filesystem::create_directories(seeds);
  const std::string first = TempPath("styxml-first"), second = TempPath("styxml-second");
  int seed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(seed);
    std::ofstream(seeds / ("skipped-node-" + std::to_string(seed++) + ".xml"), std::ios::binary) << c.text;
    Doc doc;
    ASSERT_EQ(CdStyXmlFromMem(doc, c.text.c_str()), 0);
    const auto* element = doc.first_node();
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->first_node(), nullptr);
    // There must be a single text node. An element's value is that of its first text node, so for
    // <a>x<!-- c -->y</a> two separate nodes would give x and lose the y.
    EXPECT_EQ(element->first_node()->next_sibling(), nullptr);
    EXPECT_EQ(std::string(element->first_node()->value()), c.value);
    EXPECT_EQ(std::string(element->value()), c.value);
    // Two documents are involved: the second file is written from what was read out of the first,
    // so the comparison covers a full round through the file layer.
    ASSERT_EQ(CdStyXmlFileWrite(first.c_str(), doc), 0);
    Doc back;
    ASSERT_EQ(CdStyXmlFileRead(first.c_str(), back), 0);
    ASSERT_EQ(CdStyXmlFileWrite(second.c_str(), back), 0);
    EXPECT_EQ(FileText(second), FileText(first));
  }
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST_F(StyXmlLog, AFailedWriteLeavesTheFileThatWasThere) {
  const std::string path = TempPath("styxml-keep");
  Doc good;
  BuildStyles(good);
  ASSERT_EQ(0, CdStySaveFile(path.c_str(), good));
  const std::string before = FileText(path);
  // A byte the code page cannot convert fails the write.
  Doc bad;
  // The tree is the same as the good one except for the font, so the conversion is what makes this
  // save fail.
  BuildStyles(bad, "\x8F");
  JkErrTestClear();
  EXPECT_EQ(CdStySaveFile(path.c_str(), bad), kCdStyXmlEncoding);
  EXPECT_EQ(JkErrTestCount(), 1);  // the converter's
  EXPECT_EQ(FileText(path), before);
  // The name a temporary file for this path would have, with the process number. Nothing may be
  // left under it after the failed write.
  EXPECT_EQ(FileText(path + ".tmp" + std::to_string(::getpid())), "(none)");
  // A folder that is not there: the write itself fails.
  const std::string nowhere = path + "-no-folder/styles.xml";
  EXPECT_EQ(CdStySaveFile(nowhere.c_str(), good), 1);
  EXPECT_EQ(DbLoggedText(kDbErrStyXmlWrite), nowhere + ": No such file or directory: the style file cannot be written");
  // An empty path counts as a missing argument and is refused with that alert, not with the write
  // error of the missing folder.
  EXPECT_EQ(CdStySaveFile("", good), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  std::remove(path.c_str());
}

TEST(StyXmlFile, AWriteThroughALinkReplacesTheLinkedFile) {
  const std::string real = TempPath("styxml-real");
  const std::string link = TempPath("styxml-link");
  // A link left by an earlier run with the same process number would make the symlink call fail.
  std::remove(link.c_str());
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  Doc out;
  BuildStyles(out);
  ASSERT_EQ(0, CdStySaveFile(link.c_str(), out));
  char target[512] = {};
  // readlink does not add a final zero. The buffer starts zeroed and its last byte is held back,
  // so the target is terminated.
  ASSERT_GT(::readlink(link.c_str(), target, sizeof(target) - 1), 0);
  EXPECT_EQ(std::string(target), real);  // still a link
  EXPECT_EQ(FileText(link), FileText(real));
  EXPECT_EQ(FileText(real).substr(0, 3), "\xEF\xBB\xBF");
  // Removing the link does not touch the file it points to, so the real file needs its own call.
  std::remove(link.c_str());
  std::remove(real.c_str());
}

TEST_F(StyXmlLog, MissingUnreadableAndMalformedFilesAnswerTheirStatus) {
  const std::string path = TempPath("styxml-bad");
  const std::string none = TempPath("styxml-none");
  const std::string folder = TempPath("styxml-folder");
  ::mkdir(folder.c_str(), 0700);
  // One load each: bytes is what to put into path beforehand, and read points to the name to load,
  // which can be the missing file or the folder. A missing file has its own status and logs
  // nothing, so callers can treat it as an ordinary answer.
  struct Case {
    const char* name;
    const char* bytes;  // written to path first; null: the path named is read as it is
    const std::string* read;
    int status;
    int entries;         // in the log
    int alert;           // the Db alert among them, 0 none
    std::string logged;  // its text
  };
  const Case cases[] = {
      {"no file", nullptr, &none, kCdStyXmlNoFile, 0, 0, ""},
      {"a folder", nullptr, &folder, 1, 1, kDbErrStyXmlRead,
       folder + ": Is a directory: the style file cannot be read"},
      {"unclosed", "<Styles><Text>", &path, kCdStyXmlMalformed, 1, kDbErrStyXmlMalformed,
       path + ": unexpected end of data at byte 14: the style text is not well-formed XML"},
      {"a character outside the local code page", "\xEF\xBB\xBF<S a=\"\xE4\xB8\xAD\"/>", &path, kCdStyXmlEncoding, 1, 0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes) {
      // Opening for writing empties the file, so nothing of the previous case remains. It is
      // closed before the load so that the bytes have reached it.
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs(c.bytes, f);
      std::fclose(f);
    }
    Doc doc;
    JkErrTestClear();
    // The status and the number of entries are checked for each case, the text just where a Db
    // alert is named. For the unclosed text the position 14 is its full length, the point where
    // the data ran out.
    EXPECT_EQ(CdStyLoadFile(c.read->c_str(), doc), c.status);
    EXPECT_EQ(JkErrTestCount(), c.entries);
    if (c.alert) {
      EXPECT_EQ(DbLoggedText(c.alert), c.logged);
    }
  }
  Doc doc;
  // A null path answers 1 like other plain failures, not the status of a missing file.
  EXPECT_EQ(CdStyLoadFile(nullptr, doc), 1);
  std::remove(path.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace
