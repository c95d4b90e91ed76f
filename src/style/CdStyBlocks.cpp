// The layer attribute and the text block of style elements, and the
// settling of a read text-style reference.
#include "style/CdStyBlocks.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "access/ActiveBinKeepScope.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "core/JkFnDef.h"
#include "core/JkStr.h"
#include "pick/CdLyrFind.h"
#include "style/CdStyMgr.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

namespace {

constexpr int kLayerNameSize = 32;  // a layer's name and the joined attribute name: 31 characters
constexpr int kLayerMax = 255;

std::string NameAttr(const char* base) {
  char joined[kLayerNameSize];
  JkSprintf(joined, sizeof joined, "%sName", base);
  return joined;
}

// The name of the target's layer of that number; false when there is none
// or it cannot be read.
bool LayerName(int layer, char* name) {
  if (layer < 0 || layer > kLayerMax) return false;
  JsObjHandle h{-1, nullptr, 0};
  if (CdLyrGetById(layer, &h) != 0 || h.idx < 0) return false;
  Halvern::Tarvo::Db::ActiveBinKeepScope keep;
  if (CdTargBin_NoErr() != 0) return false;
  return CdLyrNameGet(&h, name) == 0;
}

// Attribute names with a prefix before them; a name stays valid until the
// next one is made.
class Prefixed {
 public:
  explicit Prefixed(const char* prefix) : prefix_(prefix ? prefix : "") {}
  const char* operator()(const char* name) {
    name_ = prefix_ + name;
    return name_.c_str();
  }

 private:
  std::string prefix_;
  std::string name_;
};

}  // namespace

int CdStyleWriteLayer(StyXmlWriter& w, int layer, int full, const char* base) {
  if (!base) return DbErrLog(kDbErrNullArg, "CdStyleWriteLayer");
  if (full) {
    w.setInt(base, layer);
    return 0;
  }
  char name[kLayerNameSize] = {};
  if (LayerName(layer, name)) {
    name[kLayerNameSize - 1] = '\0';
    w.setStr(NameAttr(base).c_str(), name);
  } else {
    w.setInt(base, -1);
  }
  return 0;
}

bool CdStyleReadLayer(StyXmlReader& r, int& layer, const char* base) {
  layer = -1;
  if (!base) return false;
  if (r.getInt(base, &layer)) return true;
  char name[kLayerNameSize] = {};
  if (!r.getStr(NameAttr(base).c_str(), name, sizeof name)) return false;
  int number = -1;
  if (CdLayerSearch(name, &number) == 0) layer = number;
  return true;
}

void CdStyTextRefResolve(YsStyTextBlk& text, const CdStyNameMap& textNames) {
  const std::string name(text.Text_Name, strnlen(text.Text_Name, sizeof text.Text_Name));
  if (name.empty()) {
    if (text.Text_ID != 0) text.Text_ID = -1;
    return;
  }
  const auto it = textNames.find(name);
  if (it != textNames.end()) {
    text.Text_ID = it->second;
    return;
  }
  std::memset(text.Text_Name, 0, sizeof text.Text_Name);
  text.Text_ID = -1;
}

int CdStyTextBlkWrite(StyXmlWriter& w, const YsStyTextBlk& t, int full, unsigned attrs, const char* refPrefix,
                      const char* prefix) {
  Prefixed ref(refPrefix), n(prefix);
  if (t.Text_ID == 0)
    w.setStr(ref("Text_Name"), ":0");
  else if (t.Text_ID < 0)
    w.setStr(ref("Text_Name"), ":-1");
  else
    w.setStr(ref("Text_Name"), std::string(t.Text_Name, strnlen(t.Text_Name, sizeof t.Text_Name)).c_str());
  if (full) w.setInt(ref("Text_ID"), t.Text_ID);
  w.setStr(n("Font_Name"), std::string(t.Font_Name, strnlen(t.Font_Name, sizeof t.Font_Name)).c_str());
  if (attrs & kStyTxFontName2)
    w.setStr(n("Font_Name2"), std::string(t.Font_Name2, strnlen(t.Font_Name2, sizeof t.Font_Name2)).c_str());
  w.setInt(n("Text_Color"), t.Text_Color);
  w.setInt(n("Text_Size"), t.Text_Size);
  w.setInt(n("Bold"), t.Bold);
  w.setInt(n("Underline"), t.Underline);
  if (attrs & kStyTxHorAlign) w.setInt(n("Hor_Align"), t.Hor_Align);
  if (attrs & kStyTxVerAlign) w.setInt(n("Ver_Align"), t.Ver_Align);
  w.setDouble(n("Character_Aspect"), t.Character_Aspect);
  w.setDouble(n("Character_Spacing"), t.Character_Spacing);
  w.setDouble(n("Char_Height"), t.Char_Height);
  w.setDouble(n("Line_Spacing"), t.Line_Spacing);
  if (attrs & kStyTxSlant) w.setDouble(n("Slant_Angle"), t.Slant_Angle);
  if (attrs & kStyTxTextAng) w.setDouble(n("Text_Ang"), t.Text_Ang);
  if (attrs & kStyTxFontType) w.setInt(n("Font_Type"), t.Font_Type);
  return 0;
}

int CdStyTextBlkRead(StyXmlReader& r, YsStyTextBlk& t, int full, unsigned attrs, const char* refPrefix,
                     const char* prefix) {
  Prefixed ref(refPrefix), n(prefix);
  t.Text_ID = -1;
  if (r.getStr(ref("Text_Name"), t.Text_Name, sizeof t.Text_Name) && t.Text_Name[0] == ':') {
    t.Text_ID = std::strtol(t.Text_Name + 1, nullptr, 10) == 0 ? 0 : -1;
    std::memset(t.Text_Name, 0, sizeof t.Text_Name);
  }
  if (full) r.getInt(ref("Text_ID"), &t.Text_ID);
  if (r.getStr(n("Font_Name"), t.Font_Name, sizeof t.Font_Name) && std::strcmp(t.Font_Name, kStyDefaultFont) == 0)
    JkStrCpy(t.Font_Name, YgStyDefFont, sizeof t.Font_Name);
  if (attrs & kStyTxFontName2) {
    if (!r.getStr(n("Font_Name2"), t.Font_Name2, sizeof t.Font_Name2))
      std::memcpy(t.Font_Name2, t.Font_Name, sizeof t.Font_Name2);
    else if (std::strcmp(t.Font_Name2, kStyDefaultFont) == 0)
      JkStrCpy(t.Font_Name2, JgFnDefName, sizeof t.Font_Name2);
  }
  r.getInt(n("Text_Color"), &t.Text_Color);
  r.getUChar(n("Text_Size"), &t.Text_Size);
  r.getUChar(n("Bold"), &t.Bold);
  r.getUChar(n("Underline"), &t.Underline);
  if (attrs & kStyTxHorAlign) r.getUChar(n("Hor_Align"), &t.Hor_Align);
  if (attrs & kStyTxVerAlign) r.getUChar(n("Ver_Align"), &t.Ver_Align);
  r.getDouble(n("Character_Aspect"), &t.Character_Aspect);
  r.getDouble(n("Character_Spacing"), &t.Character_Spacing);
  r.getDouble(n("Char_Height"), &t.Char_Height);
  r.getDouble(n("Line_Spacing"), &t.Line_Spacing);
  if (attrs & kStyTxSlant) r.getDouble(n("Slant_Angle"), &t.Slant_Angle);
  if (attrs & kStyTxTextAng) r.getDouble(n("Text_Ang"), &t.Text_Ang);
  if ((attrs & kStyTxFontType) && !r.getUChar(n("Font_Type"), &t.Font_Type)) t.Font_Type = 1;
  return 0;
}
