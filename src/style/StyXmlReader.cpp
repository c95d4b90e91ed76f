// The reader of style elements over a parsed style document.
#include "style/StyXmlReader.h"

#include <rapidxml/rapidxml.hpp>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "style/StyXmlWriter.h"

namespace JK::STYMGR {

namespace {

using Node = rapidxml::xml_node<char>;
using Attr = rapidxml::xml_attribute<char>;

bool Named(const Node* n, const char* name) {
  // The length is compared first, so "Text" does not match "Text_Color" and memcmp stays within
  // both names. The type test passes over data, comment and other non-element nodes, which are
  // siblings in the same list.
  return n->type() == rapidxml::node_element && std::strlen(name) == n->name_size() &&
         std::memcmp(n->name(), name, n->name_size()) == 0;
}

bool AttrNamed(const Attr* a, const char* name) {
  // A null name matches any attribute, which lets firstAttr and nextAttr walk them all.
  return !name || (std::strlen(name) == a->name_size() && std::memcmp(a->name(), name, a->name_size()) == 0);
}

Node* FirstChild(Node* parent, const char* name) {
  for (Node* c = parent->first_node(); c; c = c->next_sibling())
    if (Named(c, name)) return c;
  return nullptr;
}

// The value of atoi over the text, without its undefined overflow: optional
// blanks and sign, the leading digits; clamped to the range of an int.
int LeadingInt(const char* s) {
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool negative = false;
  // The comparison consumes the one sign allowed; in "--5" the second sign ends the number and the
  // result is 0.
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  long long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    // Capping inside the loop keeps v from overflowing however many digits follow. The cap is one
    // above INT_MAX because INT_MIN needs that magnitude: "-2147483648" reaches 2147483648 and is
    // negated exactly, while the same digits without the sign are lowered to INT_MAX below.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

// The cursor starts above the root element, so a caller reaches the root with enterElement and its
// name.
StyXmlReader::StyXmlReader(rapidxml::xml_document<char>& doc) : cursor_(&doc), doc_(doc) {}

bool StyXmlReader::enterElement(const char* name) {
  try {
    if (!cursor_ || !name) return false;
    Node* child = FirstChild(cursor_, name);
    if (!child) return false;
    // Pushed before the cursor moves: if the push throws, the cursor still stands on the old
    // element. A failed enter pushes nothing, so leaveElement may only be paired with an enter
    // that answered true.
    stack_.push_back(cursor_);
    cursor_ = child;
    attr_ = nullptr;
    return true;
  } catch (...) {
    failed_ = true;
    DbErrCaught("StyXmlReader::enterElement");
    return false;
  }
}

bool StyXmlReader::leaveElement() {
  if (stack_.empty()) return false;
  // The parent comes from the stack, not from the cursor, so this also works after a sibling
  // search has emptied the cursor.
  cursor_ = stack_.back();
  stack_.pop_back();
  attr_ = nullptr;
  return true;
}

bool StyXmlReader::nextSibling(const char* name) {
  if (!cursor_) return false;
  // A null name matches no sibling here, unlike in the attribute searches: the loop runs to the
  // end and the cursor becomes empty.
  Node* n = cursor_->next_sibling();
  while (n && !(name && Named(n, name))) n = n->next_sibling();
  cursor_ = n;
  attr_ = nullptr;
  return n != nullptr;
}

bool StyXmlReader::previousSibling(const char* name) {
  if (!cursor_) return false;
  Node* n = cursor_->previous_sibling();
  while (n && !(name && Named(n, name))) n = n->previous_sibling();
  cursor_ = n;
  attr_ = nullptr;
  return n != nullptr;
}

const char* StyXmlReader::elementName() const { return cursor_ ? cursor_->name() : nullptr; }

const char* StyXmlReader::elementText() const { return cursor_ ? cursor_->value() : nullptr; }

bool StyXmlReader::firstAttr(const char* name) {
  // Cleared before the search, so that a miss does not leave nextAttr and attrPair on an earlier
  // attribute.
  attr_ = nullptr;
  if (!cursor_) return false;
  for (Attr* a = cursor_->first_attribute(); a; a = a->next_attribute())
    if (AttrNamed(a, name)) {
      attr_ = a;
      return true;
    }
  return false;
}

bool StyXmlReader::nextAttr(const char* name) {
  if (!attr_) return false;
  Attr* a = attr_->next_attribute();
  while (a && !AttrNamed(a, name)) a = a->next_attribute();
  attr_ = a;
  return a != nullptr;
}

bool StyXmlReader::attrPair(std::string& name, std::string& value) const {
  try {
    if (!attr_) return false;
    name.assign(attr_->name(), attr_->name_size());
    value.assign(attr_->value(), attr_->value_size());
    return true;
  } catch (...) {
    failed_ = true;
    DbErrCaught("StyXmlReader::attrPair");
    return false;
  }
}

bool StyXmlReader::getAttr(const char* name, std::string& value) const {
  try {
    if (!cursor_ || !name) return false;
    // Searches with its own pointer, so the getters can be called in the middle of a firstAttr and
    // nextAttr walk without moving it.
    for (const Attr* a = cursor_->first_attribute(); a; a = a->next_attribute())
      if (AttrNamed(a, name)) {
        value.assign(a->value(), a->value_size());
        return true;
      }
    return false;
  } catch (...) {
    failed_ = true;
    DbErrCaught("StyXmlReader::getAttr");
    return false;
  }
}

bool StyXmlReader::getStr(const char* name, char* target, int size) const {
  std::string v;
  if (!getAttr(name, v)) return false;
  // With a null target the call only tests whether the attribute is present.
  if (target && size > 0) JkStrCpy(target, v.c_str(), size);
  return true;
}

bool StyXmlReader::getInt(const char* name, int* target) const {
  std::string v;
  if (!getAttr(name, v)) return false;
  if (target) *target = LeadingInt(v.c_str());
  return true;
}

bool StyXmlReader::getUChar(const char* name, unsigned char* target) const {
  int v = 0;
  if (!getInt(name, &v)) return false;
  if (target) *target = static_cast<unsigned char>(static_cast<unsigned>(v) & 0xFFu);
  return true;
}

bool StyXmlReader::getChar(const char* name, signed char* target) const {
  int v = 0;
  if (!getInt(name, &v)) return false;
  // Goes through the unsigned byte so that the low 8 bits are read as signed: "200" gives -56 and
  // "-1" gives -1.
  if (target) *target = static_cast<signed char>(static_cast<unsigned char>(static_cast<unsigned>(v) & 0xFFu));
  return true;
}

bool StyXmlReader::getBool(const char* name, bool* target) const {
  std::string v;
  if (!getAttr(name, v)) return false;
  // Any other text, such as "1" or "True", stores false rather than leaving the target.
  if (target) *target = v == "true";
  return true;
}

bool StyXmlReader::getFloat(const char* name, float* target) const {
  std::string v;
  if (!getAttr(name, v)) return false;
  float f = 0;
  // Read into a local first, so text without a leading number keeps the caller's default; "1.5mm"
  // stores 1.5.
  if (target && std::sscanf(v.c_str(), "%f", &f) == 1) *target = f;
  return true;
}

bool StyXmlReader::getDouble(const char* name, double* target) const {
  std::string v;
  if (!getAttr(name, v)) return false;
  double d = 0;
  if (target && std::sscanf(v.c_str(), "%lf", &d) == 1) *target = d;
  return true;
}

bool StyXmlReader::copyElementTo(StyXmlWriter& writer) {
  try {
    if (!cursor_ || cursor_->type() != rapidxml::node_element) return false;
    // Kept because the recursion below moves cursor_ to each child.
    Node* self = cursor_;
    const std::string name(self->name(), self->name_size());
    writer.beginElement(name.c_str());
    for (const Attr* a = self->first_attribute(); a; a = a->next_attribute()) {
      const std::string an(a->name(), a->name_size());
      writer.setAttr(an.c_str(), std::string(a->value(), a->value_size()));
    }
    writer.setText(std::string(self->value(), self->value_size()).c_str());
    for (Node* c = self->first_node(); c; c = c->next_sibling()) {
      // Data nodes are skipped, as the element's text has already been written from its value.
      if (c->type() != rapidxml::node_element) continue;
      stack_.push_back(self);
      cursor_ = c;
      // The nested call reads its element from cursor_, and catches its own exceptions, so the
      // cursor and stack are restored after it. Its failure does not change this call's answer; it
      // shows in failed().
      copyElementTo(writer);
      cursor_ = stack_.back();
      stack_.pop_back();
    }
    writer.endElement();
    attr_ = nullptr;
    return true;
  } catch (...) {
    failed_ = true;
    DbErrCaught("StyXmlReader::copyElementTo");
    return false;
  }
}

}  // namespace JK::STYMGR
