// The writer of style elements into a style document.
#include "style/StyXmlWriter.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"

namespace JK::STYMGR {

namespace {

using Node = rapidxml::xml_node<char>;

// The text of a real: six decimals, or the exponent form where the decimals
// would pass the 15 characters a style file has room for (the fixed form
// would have to be cut into another number).
std::string RealText(double v) {
  // The largest double takes 309 digits before the point, so "%f" needs at most 317 characters
  // with sign and decimals. Nothing is cut here, and the length tested below is the true one.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%f", v);
  // The sign and the point count too: 12345678.5 gives "12345678.500000", exactly 15, and stays;
  // 123456789.5 gives 16 and becomes "1.234568e+08".
  if (std::strlen(buf) > 15) std::snprintf(buf, sizeof buf, "%e", v);
  return buf;
}

}  // namespace

StyXmlWriter::StyXmlWriter(rapidxml::xml_document<char>& doc) : doc_(doc), current_(&doc) {
  try {
    // Printed between "<?" and "?>" as name, blank, value.
    Node* decl = doc.allocate_node(rapidxml::node_pi, "xml", "version=\"1.0\" encoding=\"UTF-8\" ");
    // The node keeps pointers to the two literals, which last as long as the program and so need
    // no pool copy.
    doc.append_node(decl);
  } catch (...) {
    DbErrCaught("StyXmlWriter");
  }
}

bool StyXmlWriter::beginElement(const char* name) {
  try {
    Node* n = doc_.allocate_node(rapidxml::node_element, doc_.allocate_string(name ? name : ""));
    // The parent is saved before current_ moves; if push_back throws, current_ is unchanged and
    // the new node stays unlinked in the pool.
    stack_.push_back(current_);
    current_ = n;
    return true;
  } catch (...) {
    DbErrCaught("StyXmlWriter::beginElement");
    return false;
  }
}

bool StyXmlWriter::setAttr(const char* name, const std::string& value) {
  try {
    // The document node is not of type node_element, so this refuses calls before the first
    // beginElement and after the outermost endElement.
    if (!name || !current_ || current_->type() != rapidxml::node_element) return false;
    // The extra character copies the terminator and keeps the size above zero for an empty value,
    // as rapidxml takes zero to mean "measure the string". The attribute's own length leaves the
    // terminator out.
    char* v = doc_.allocate_string(value.c_str(), value.size() + 1);
    // No search for an equal name is made, so setting a name twice gives two attributes.
    current_->append_attribute(doc_.allocate_attribute(doc_.allocate_string(name), v, 0, value.size()));
    return true;
  } catch (...) {
    DbErrCaught("StyXmlWriter::setAttr");
    return false;
  }
}

bool StyXmlWriter::setStr(const char* name, const char* value) {
  try {
    // The std::string is built before setAttr is entered, so a failed allocation is caught here,
    // not there.
    return setAttr(name, value ? value : "");
  } catch (...) {
    DbErrCaught("StyXmlWriter::setStr");
    return false;
  }
}

bool StyXmlWriter::setInt(const char* name, int value) {
  try {
    return setAttr(name, std::to_string(value));
  } catch (...) {
    DbErrCaught("StyXmlWriter::setInt");
    return false;
  }
}

bool StyXmlWriter::setBool(const char* name, bool value) {
  try {
    return setAttr(name, value ? "true" : "false");
  } catch (...) {
    DbErrCaught("StyXmlWriter::setBool");
    return false;
  }
}

bool StyXmlWriter::setFloat(const char* name, float value) {
  try {
    // Widening is exact, so the float's binary value shows: 1234.1f is written as "1234.099976".
    return setAttr(name, RealText(static_cast<double>(value)));
  } catch (...) {
    DbErrCaught("StyXmlWriter::setFloat");
    return false;
  }
}

bool StyXmlWriter::setDouble(const char* name, double value) {
  try {
    return setAttr(name, RealText(value));
  } catch (...) {
    DbErrCaught("StyXmlWriter::setDouble");
    return false;
  }
}

bool StyXmlWriter::setText(const char* text) {
  try {
    if (!current_ || current_->type() != rapidxml::node_element) return false;
    // A second call replaces the text. rapidxml prints this value only for an element without
    // child nodes.
    current_->value(doc_.allocate_string(text ? text : ""));
    return true;
  } catch (...) {
    DbErrCaught("StyXmlWriter::setText");
    return false;
  }
}

bool StyXmlWriter::endElement() {
  if (stack_.empty()) return false;
  Node* parent = stack_.back();
  stack_.pop_back();
  // Linking only sets pointers and allocates nothing. The parent may itself still be unlinked, so
  // a subtree reaches the document when its outermost element ends.
  parent->append_node(current_);
  current_ = parent;
  return true;
}

}  // namespace JK::STYMGR
