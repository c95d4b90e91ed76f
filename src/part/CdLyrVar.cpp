// The layer object's description (variable 236) and the layer creator: a
// layer's settings read into and written from one layer information record.
#include "part/CdLyrVar.h"

#include <cstdio>
#include <cstring>

#include "part/CdLyr.h"
#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "part/PartHooks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "om/OmUid.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdLyr;
constexpr int kTextKind = 0;  // the string kind of a layer's texts

bool Blank(const char* text, size_t cap) {
  for (size_t i = 0; i < cap && text[i]; ++i)
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') return false;
  return true;
}

// The text of string object idx (bounded copy into to), empty when there
// is none.
void StringText(int idx, char* to, size_t cap) {
  to[0] = 0;
  char* text = nullptr;
  if (idx < 1 || OmBinStringInqStringPtr(ActiveBin(), idx, &text) != 0 || !text) return;
  std::snprintf(to, cap, "%s", text);
}

// The further texts: a list entry for each string member after the group's
// first (its head); null when the group has fewer than two members. 1 when
// the list cannot be made.
int ReadTexts(int grp, JsListObj** list) {
  *list = nullptr;
  if (grp < 1) return 0;
  int count = 0;
  if (OmGrpCntIdx(grp, &count) != 0 || count < 2) return 0;
  for (int pos = 2; pos <= count; ++pos) {
    int member = -1;
    if (OmGrpGet(grp, pos, &member) != 0) continue;
    JsObjHandle m{member, nullptr, 0};
    if (OmBinObjClass(ActiveBin(), &m) != kOmClassString) continue;
    if (!*list && JkListMk(2, sizeof(JsLyrText), 4, 4, 0, list) != 0) return 1;
    JsLyrText t{};
    StringText(member, t.text, sizeof t.text);
    if (JkListSet(*list, (*list)->count, &t) != 0) {
      JkListDel(list);
      return 1;
    }
  }
  return 0;
}

// A new string object for a text that is not blank (*idx, else -1).
int NewText(const char* text, size_t cap, int* idx) {
  *idx = -1;
  if (Blank(text, cap)) return 0;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*s", static_cast<int>(cap < sizeof buf ? cap : sizeof buf - 1), text);
  return OmDocStringCreate(JgOm, ActiveBin(), buf, kTextKind, idx);
}

// A new string group of the list's texts: a head, then one string object
// per entry (*grp, else -1 when the list is empty). 1 when a step fails, and
// then what was made is deleted.
int NewTexts(JsListObj* list, int* grp) {
  *grp = -1;
  if (!list || list->count < 1) return 0;
  JsObjHandle head{-1, nullptr, 0};
  if (OmDocHeadCreate(JgOm, ActiveBin(), 0, 0, &head) != 0) return 1;
  int field = head.idx;
  for (int i = 0; i < list->count; ++i) {
    JsLyrText t{};
    int idx = -1;
    const int got = JkListGet(list, i, &t);
    t.text[sizeof t.text - 1] = 0;  // a caller's entry need not be ended
    if (got != 0 || OmDocStringCreate(JgOm, ActiveBin(), t.text, kTextKind, &idx) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), field);
      return 1;
    }
    JsObjHandle owner{-1, nullptr, 0}, member{idx, nullptr, 0};
    if (OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &member, &field) != 0) {
      OmDocObjDelIdx(JgOm, ActiveBin(), idx);
      OmDocNetDelIdx(JgOm, ActiveBin(), field);
      return 1;
    }
  }
  *grp = field;
  return 0;
}

// The number of objects on the layer (0 when the counts cannot be had).
int ObjectCount(int number) {
  int counts[8] = {};
  int n = 0;
  if (!JgDbLayerCalls.statCounts || JgDbLayerCalls.statCounts(number, counts, &n) != 0) return 0;
  int sum = 0;
  for (int i = 0; i < n && i < 8; ++i) sum += counts[i];
  return sum;
}

}  // namespace

namespace Halvern::Tarvo::Db::LyrVar {

int Read(JsObjHandle* h, JsLyrInfo* info) {
  const R r = *Rec<R>(h);
  const int32_t m = info->mask;
  if (m & kCdLyrInfoName) std::snprintf(info->name, sizeof info->name, "%.*s", static_cast<int>(sizeof r.name), r.name);
  if (m & kCdLyrInfoDesc) StringText(r.desc, info->desc, sizeof info->desc);
  if (m & kCdLyrInfoNumber) info->id = r.number;
  if (m & kCdLyrInfoVisible) info->visible = r.visible;
  if (m & kCdLyrInfoFrozen) info->frozen = r.frozen;
  if (m & kCdLyrInfoFlag) info->flag = r.flag;
  if (m & kCdLyrInfoColor) info->color = r.wire.color;
  if (m & kCdLyrInfoLineType) info->lineType = r.wire.lineType;
  if (m & kCdLyrInfoWidth) info->lineWidth = r.wire.width;
  if (m & kCdLyrInfoCount) info->extra = ObjectCount(r.number);
  if (m & kCdLyrInfoTexts) return ReadTexts(r.strGrp, &info->objs);
  return 0;
}

int Write(JsObjHandle* h, const JsLyrInfo* info) {
  if (Touch(h) != 0) return 1;
  const int32_t m = info->mask;
  {
    R& r = *Rec<R>(h);
    if (m & kCdLyrInfoName)
      std::snprintf(r.name, sizeof r.name, "%.*s", static_cast<int>(sizeof r.name - 1), info->name);
    if (m & kCdLyrInfoVisible) r.visible = info->visible;
    if (m & kCdLyrInfoFrozen) r.frozen = info->frozen;
    if (m & kCdLyrInfoFlag) r.flag = info->flag;
    if (m & kCdLyrInfoColor) r.wire.color = info->color;
    if (m & kCdLyrInfoLineType) r.wire.lineType = info->lineType;
    if (m & kCdLyrInfoWidth) r.wire.width = info->lineWidth;
  }
  if (m & kCdLyrInfoDesc) {
    int old = Rec<R>(h)->desc;
    if (old >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), old);
    int idx = -1;
    NewText(info->desc, sizeof info->desc, &idx);  // a text not made leaves none
    if (OmUpdHandle(h) == 0) Rec<R>(h)->desc = idx;
  }
  if (m & kCdLyrInfoTexts) {
    const int old = Rec<R>(h)->strGrp;
    if (old >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), old);
    int grp = -1;
    NewTexts(info->objs, &grp);  // a group not made leaves none
    if (OmUpdHandle(h) == 0) Rec<R>(h)->strGrp = grp;
  }
  CdLyrFieldsSet(Rec<R>(h)->number, info);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::LyrVar

int CdLyrCreate(const JsLyrInfo* info, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!info || !out) return DbErrLog(kDbErrNullArg, "CdLyrCreate");
  try {
    R r{};
    std::snprintf(r.name, sizeof r.name, "%.*s", static_cast<int>(sizeof r.name - 1), info->name);
    r.number = info->id;
    r.visible = info->visible;
    r.frozen = info->frozen;
    r.flag = info->flag;
    r.wire.color = info->color;
    r.wire.lineType = info->lineType;
    r.wire.width = info->lineWidth;
    r.strGrp = -1;
    if (OmUid(&r.uid) != 0) return 1;
    if (NewText(info->desc, sizeof info->desc, &r.desc) != 0) return 1;
    if (NewTexts(info->objs, &r.strGrp) != 0) {
      if (r.desc >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), r.desc);
      return 1;
    }
    int idx = -1;
    if (AddRecord(kCdClsLayer, kCdLyrRevision, &r, static_cast<int>(sizeof r), &idx) != 0) {
      if (r.desc >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), r.desc);
      if (r.strGrp >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.strGrp);
      return 1;
    }
    *out = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrCreate");
  }
}
