#pragma once
// The reader of style elements: a cursor over the elements of a parsed style
// document, with the getters that turn attribute texts back into the fields
// of style records.
#include <string>
#include <vector>

#include "DbApi.h"

namespace rapidxml {
template <class Ch>
class xml_document;
template <class Ch>
class xml_node;
template <class Ch>
class xml_attribute;
}  // namespace rapidxml

namespace JK::STYMGR {

class StyXmlWriter;

// Names match byte for byte, case-sensitively; the first match in document
// order wins. A getter whose attribute is missing (or that has no cursor
// element) answers false and leaves its target; one whose attribute is
// present answers true whatever the text. The reader refers to the document
// and must not outlive it.
class TARVO_DB_API StyXmlReader {
 public:
  // The cursor on the document node itself, no attribute cursor.
  explicit StyXmlReader(rapidxml::xml_document<char>& doc);

  // Into the first child element of that name (pushing the cursor); false
  // when there is no cursor element or no such child.
  bool enterElement(const char* name);
  // Back to the element entered from; false on an empty stack.
  bool leaveElement();
  // To the next (previous) sibling element of that name; false when there
  // is no cursor element, or none (the cursor is then empty until the next
  // leaveElement).
  bool nextSibling(const char* name);
  bool previousSibling(const char* name);
  // The cursor element's name and text, "" when it has none, null when there
  // is no cursor element.
  const char* elementName() const;
  const char* elementText() const;

  // The attribute cursor: on the cursor element's first attribute of that
  // name (any name for null), on to the next, its name and value; false
  // when there is none.
  bool firstAttr(const char* name);
  bool nextAttr(const char* name);
  bool attrPair(std::string& name, std::string& value) const;

  // The value of the cursor element's first attribute of that name ("" for
  // one without value).
  bool getAttr(const char* name, std::string& value) const;
  // The value copied into target of size bytes, cut to fit (JkStrCpy).
  bool getStr(const char* name, char* target, int size) const;
  // Decimal text: optional blanks and sign, then the leading digits (none
  // read as 0; beyond the range of an int, the nearest int). A byte keeps
  // the low 8 bits ("300" gives 44, "-1" 255).
  bool getInt(const char* name, int* target) const;
  bool getUChar(const char* name, unsigned char* target) const;
  bool getChar(const char* name, signed char* target) const;
  // true exactly for the text "true".
  bool getBool(const char* name, bool* target) const;
  // The number the text starts with; a text that starts with none leaves
  // the target (and still answers true).
  bool getFloat(const char* name, float* target) const;
  bool getDouble(const char* name, double* target) const;

  // Writes the cursor element with its attributes, text and child elements
  // (recursively) into the writer; false without a cursor element.
  bool copyElementTo(StyXmlWriter& writer);

  // Whether a call failed inside (out of memory, logged) since the reader
  // was made: its answers since then may have left out what the file holds,
  // so a read that finds it set must fail.
  bool failed() const { return failed_; }

 private:
  mutable bool failed_ = false;                    // a call failed inside
  rapidxml::xml_attribute<char>* attr_ = nullptr;  // the attribute cursor
  rapidxml::xml_node<char>* cursor_ = nullptr;     // the cursor element
  rapidxml::xml_document<char>& doc_;              // the document read
  std::vector<rapidxml::xml_node<char>*> stack_;   // the elements entered from
};

}  // namespace JK::STYMGR
