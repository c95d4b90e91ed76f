// The names a part is shown by: the bill-of-materials name an object's
// variable 40 may override, and the display name the configuration's
// display-name mode picks.
#include <cstring>
#include <initializer_list>
#include <string>

#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/TargetBinScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmLocate.h"
#include "om/OmName.h"
#include "part/CdPart.h"
#include "part/CdPartAt.h"
#include "part/CdPartAtInt.h"
#include "part/CdPartName.h"
#include "part/CdPartStateInt.h"

namespace {

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

// text (size bytes) := the object's own name (method 32); 1 when the
// object does not answer.
int OwnName(JsObjHandle* h, char* text, int size) {
  char buf[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, buf, sizeof(buf));
  if (CdObjInqName(h, &n) != 0) return 1;
  JkStrCpy(text, OmNameGet(&n), size);
  return 0;
}

// The display-name mode of the configuration; 1 without the key.
int DispMode() {
  int mode = kCdPartNameDispName;
  if (JkConfigInt(kCdPartNameDispKey, &mode) != 0) mode = kCdPartNameDispName;
  return mode;
}

// text := the value of standard item 2 of the part's attribute object (its
// variable 52), as the attribute's item read answers it ("" when the part
// has no attribute); 1 when it cannot be read.
int AttribItem2(const JsCdPart& r, char* text, int size) {
  text[0] = '\0';
  if (r.idxAttrib < 1) return 0;
  JsObjHandle at{r.idxAttrib, nullptr, 0};
  JsCdAtItem item{};
  if (CdPartAtItemGet(&at, kCdPartAtItemPartText, nullptr, nullptr, &item) != 0) return 1;
  item.value[sizeof(item.value) - 1] = '\0';
  JkStrCpy(text, item.value, size);
  return 0;
}

// Shows message n of "Db.MSG" on the message line, its "%s" marks taken by
// the texts given in turn.
void Show(int n, std::initializer_list<const char*> texts) {
  const char* fmt = JkMsg(JkDbMsgID(), n);
  std::string line;
  if (!fmt || !*fmt) {
    // Without the message file the line still names the message and texts.
    line = std::to_string(n);
    for (const char* t : texts) line += std::string(" ") + (t ? t : "");
    OmDspMsg(line.c_str());
    return;
  }
  auto next = texts.begin();
  for (const char* c = fmt ? fmt : ""; *c; ++c) {
    if (c[0] == '%' && c[1] == 's' && next != texts.end()) {
      line += *next ? *next : "";
      ++next;
      ++c;
    } else {
      line += *c;
    }
  }
  OmDspMsg(line.c_str());
}

}  // namespace

int CdPartBomName(int object, char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdPartBomName");
    name[0] = '\0';
    JsObjHandle h{object, nullptr, 0};
    if (OwnName(&h, name, kCdPartBomNameMax) != 0 || JkStrIsBlank(name)) return 1;
    char text[kCdPartBomNameMax] = {};
    if (CdObjVarGet(&h, kCdPartVarBomText, text) != 0) text[0] = '\0';
    text[sizeof(text) - 1] = '\0';
    if (JkStrIsBlank(text) || text[0] == '#' || JgCdXlatorActive) return 0;
    // The text names an object of the target file; the locate binds that
    // file, so the caller's bins are put back after it.
    int st = 1;
    {
      TargetBinScope keep;
      int found = -1;
      st = OmObjLocate(OmFileName(kCdTargSlot), text, &found, kOmLocateQuiet);
    }
    if (st == 0) {
      JkStrCpy(name, text, kCdPartBomNameMax);
      return 0;
    }
    char own[kCdPartBomNameMax];
    JkStrCpy(own, name, sizeof(own));
    Show(kCdPartMsgBomNotFound, {text, own});
    Show(kCdPartMsgBomHint, {});
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(kCdApFnRefresh))) ApBaseCast<int()>(f)();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartBomName");
  }
}

int CdPartDispNameGet(JsObjHandle* part, char* buffer, int size) {
  try {
    if (!buffer || size < 1) return 1;
    JsCdPart* r = RecQuiet(ActiveBin(), part);
    if (!r) return 1;
    const JsCdPart rec = *r;  // the name query may move the record
    char longText[sizeof(rec.longText) + 1] = {};
    std::memcpy(longText, rec.longText, sizeof(rec.longText));
    switch (DispMode()) {
      case kCdPartNameDispName: return OwnName(part, buffer, size);
      case kCdPartNameDispLong:
        if (longText[0] != '\0') return JkStrCpy(buffer, longText, size), 0;
        return OwnName(part, buffer, size);
      case kCdPartNameDispAtItem: {
        char item[256];
        if (AttribItem2(rec, item, sizeof(item)) != 0) return 1;
        if (item[0] != '\0') return JkStrCpy(buffer, item, size), 0;
        return OwnName(part, buffer, size);
      }
      case kCdPartNameDispNameLong: {
        char own[kOmNameCap];
        if (OwnName(part, own, sizeof(own)) != 0) return 1;
        // "(text)" follows once the buffer is longer than the name and the
        // text together; the whole is cut to the buffer (the brackets and
        // the end byte are not counted in that test).
        const size_t both = std::strlen(own) + std::strlen(longText);
        if (longText[0] != '\0' && static_cast<size_t>(size) > both) {
          JkSprintf(buffer, size, "%s(%s)", own, longText);
        } else {
          JkStrCpy(buffer, own, size);
        }
        return 0;
      }
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdPartDispNameGet");
  }
}
