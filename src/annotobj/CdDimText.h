#pragma once
// Internal to the folder: the dimension's text string. Its four sections
// (value text; seven attribute texts and three empty fields; member texts;
// three attribute texts) each end with kDimTextSecEnd, their fields with
// kDimTextFldEnd.
#include <optional>
#include <string>

#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"

namespace Halvern::Tarvo::Db::DimText {

constexpr char kDimTextFldEnd = 0x13;  // ends a field
constexpr char kDimTextSecEnd = 0x14;  // ends a section
constexpr char kDimTextCntEnd = 0x15;  // in a member text: ends the counted part

// Section selectors of SecReplace: section 0, sections 1 to 3 negated, or
// the whole string.
constexpr int kDimTextWhole = -4;

// Section 1 (the seven texts, each ended, and two empty fields) and section
// 3 (three texts, each ended) of the attributes.
std::string Sec1Of(const JsDimAttr& at);
std::string Sec3Of(const JsDimAttr& at);
// The whole string from the value text, the attributes and the joined
// member texts (empty: none): value, section 1, the members when there are
// some, section 3, each section ended.
std::string Build(const char* value, const JsDimAttr& at, const std::string& members);
// Section n (0 to 3) of text: what follows the n-th section end up to the
// next; 4 the whole text. Nothing when the section's end is missing.
std::optional<std::string> SecExtract(const std::string& text, int n);
// The number of section ends in text.
int SecCount(const std::string& text);
// The texts of section 1 into at (each cut to its field); all seven empty
// when one separator is missing. Likewise the three of section 3.
void Sec1Read(const std::string& sec, JsDimAttr* at);
void Sec3Read(const std::string& sec, JsDimAttr* at);
// Replaces section sel (0, -1 to -3, or kDimTextWhole) of the text string
// of *index (a null text counts as empty): nothing when it already holds
// it; otherwise the string is rebuilt as four ended sections. A string that
// cannot be read, another selector or a failed rewrite is logged and fails
// (1), the string as it was. Without a string (*index below 1) one is made
// and *index receives it.
int SecReplace(int* index, int sel, const char* text);
// Each member's text followed by a field end, in member order; empty when
// every text is empty.
std::string MembersJoin(const JsDimInfo& info);
// Section 2 split at the field ends into each member's text (an owned byte
// list whose count stops at a counted-part end); 1 when a list cannot be
// allocated (every member text freed).
int MembersSplit(const std::string& sec, JsDimInfo* info);
// The text of string object index (active bin); nothing when it cannot be
// read or index is below 1.
std::optional<std::string> Read(int index);

}  // namespace Halvern::Tarvo::Db::DimText
