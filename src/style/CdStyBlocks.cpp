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

int CdStyTextBlkWrite(StyXmlWriter& w, const YsStyTextBlk& t, int full, unsigned attrs) {
  if (t.Text_ID == 0)
    w.setStr("Text_Name", ":0");
  else if (t.Text_ID < 0)
    w.setStr("Text_Name", ":-1");
  else
    w.setStr("Text_Name", std::string(t.Text_Name, strnlen(t.Text_Name, sizeof t.Text_Name)).c_str());
  if (full) w.setInt("Text_ID", t.Text_ID);
  w.setStr("Font_Name", std::string(t.Font_Name, strnlen(t.Font_Name, sizeof t.Font_Name)).c_str());
  if (attrs & kStyTxFontName2)
    w.setStr("Font_Name2", std::string(t.Font_Name2, strnlen(t.Font_Name2, sizeof t.Font_Name2)).c_str());
  w.setInt("Text_Color", t.Text_Color);
  w.setInt("Text_Size", t.Text_Size);
  w.setInt("Bold", t.Bold);
  w.setInt("Underline", t.Underline);
  if (attrs & kStyTxHorAlign) w.setInt("Hor_Align", t.Hor_Align);
  w.setDouble("Character_Aspect", t.Character_Aspect);
  w.setDouble("Character_Spacing", t.Character_Spacing);
  w.setDouble("Char_Height", t.Char_Height);
  w.setDouble("Line_Spacing", t.Line_Spacing);
  if (attrs & kStyTxSlant) w.setDouble("Slant_Angle", t.Slant_Angle);
  if (attrs & kStyTxFontType) w.setInt("Font_Type", t.Font_Type);
  return 0;
}

int CdStyTextBlkRead(StyXmlReader& r, YsStyTextBlk& t, int full, unsigned attrs) {
  t.Text_ID = -1;
  if (r.getStr("Text_Name", t.Text_Name, sizeof t.Text_Name) && t.Text_Name[0] == ':') {
    t.Text_ID = std::strtol(t.Text_Name + 1, nullptr, 10) == 0 ? 0 : -1;
    std::memset(t.Text_Name, 0, sizeof t.Text_Name);
  }
  if (full) r.getInt("Text_ID", &t.Text_ID);
  if (r.getStr("Font_Name", t.Font_Name, sizeof t.Font_Name) && std::strcmp(t.Font_Name, kStyDefaultFont) == 0)
    JkStrCpy(t.Font_Name, YgStyDefFont, sizeof t.Font_Name);
  if (attrs & kStyTxFontName2) {
    if (!r.getStr("Font_Name2", t.Font_Name2, sizeof t.Font_Name2))
      std::memcpy(t.Font_Name2, t.Font_Name, sizeof t.Font_Name2);
    else if (std::strcmp(t.Font_Name2, kStyDefaultFont) == 0)
      JkStrCpy(t.Font_Name2, JgFnDefName, sizeof t.Font_Name2);
  }
  r.getInt("Text_Color", &t.Text_Color);
  r.getUChar("Text_Size", &t.Text_Size);
  r.getUChar("Bold", &t.Bold);
  r.getUChar("Underline", &t.Underline);
  if (attrs & kStyTxHorAlign) r.getUChar("Hor_Align", &t.Hor_Align);
  r.getDouble("Character_Aspect", &t.Character_Aspect);
  r.getDouble("Character_Spacing", &t.Character_Spacing);
  r.getDouble("Char_Height", &t.Char_Height);
  r.getDouble("Line_Spacing", &t.Line_Spacing);
  if (attrs & kStyTxSlant) r.getDouble("Slant_Angle", &t.Slant_Angle);
  if ((attrs & kStyTxFontType) && !r.getUChar("Font_Type", &t.Font_Type)) t.Font_Type = 1;
  return 0;
}
