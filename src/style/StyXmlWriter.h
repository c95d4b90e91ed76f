#pragma once
// The writer of style elements: builds a style document element by element,
// turning the fields of style records into attribute texts.
#include <string>
#include <vector>

#include "DbApi.h"

namespace rapidxml {
template <class Ch>
class xml_document;
template <class Ch>
class xml_node;
}  // namespace rapidxml

namespace JK::STYMGR {

// Used as nested pairs of beginElement and endElement: attributes and text
// go to the current element, which enters the tree at its endElement (an
// element begun and never ended is lost). Every name and value is copied
// into the document's pool. The writer refers to the document and must not
// outlive it.
class TARVO_DB_API StyXmlWriter {
 public:
  // Appends the declaration (printed <?xml version="1.0" encoding="UTF-8" ?>)
  // as the document's last child; the document is the current element.
  explicit StyXmlWriter(rapidxml::xml_document<char>& doc);

  // A new current element of that name; true.
  bool beginElement(const char* name);
  // Appends an attribute to the current element after its others; false
  // while no element is begun (or for a null name).
  bool setAttr(const char* name, const std::string& value);
  // The value as text, then setAttr: a string as it stands (null as ""), an
  // int in decimal, a bool as "true" or "false", a float or double with six
  // decimals ("%f"), or as "%e" where that text would pass 15 characters.
  bool setStr(const char* name, const char* value);
  bool setInt(const char* name, int value);
  bool setBool(const char* name, bool value);
  bool setFloat(const char* name, float value);
  bool setDouble(const char* name, double value);
  // The current element's text; false while no element is begun.
  bool setText(const char* text);
  // Appends the current element to the one it was begun in, which becomes
  // current again; false when no element is begun.
  bool endElement();

 private:
  rapidxml::xml_document<char>& doc_;             // the document built
  rapidxml::xml_node<char>* current_ = nullptr;   // the current element
  std::vector<rapidxml::xml_node<char>*> stack_;  // the elements the open ones were begun in
};

}  // namespace JK::STYMGR
