// Reading the legacy dimension-attribute text form.
#include "dimeval/DmAttrLegacy.h"

#include <cstring>

#include "common/DbTextCursor.h"
#include "dimeval/DmAttrText.h"

using namespace Halvern::Tarvo::Db;

int dmAttrDecode1(const char** cursor, JsDmAttrLegacy* out) {
  if (!cursor || !out) return 1;
  std::memset(out, 0, sizeof(*out));
  TextCursorStr(cursor, out->text1, sizeof(out->text1));
  // dmAttrStrConvert works on a fixed 32-byte field, which fits text1 and text2 but not the 8-byte
  // texts, so those stay as read.
  dmAttrStrConvert(out->text1);
  TextCursorStr(cursor, out->text2, sizeof(out->text2));
  dmAttrStrConvert(out->text2);
  for (auto& t : out->shortTexts) TextCursorStr(cursor, t, sizeof(t));
  // Fields carry no names, so this reading order is the format.
  for (int32_t& v : out->ints) v = TextCursorInt(cursor);
  for (double& v : out->reals) v = TextCursorDbl(cursor);
  return 0;
}
