// The six view styles converted to and from the view attribute record (and
// the break view style to and from the break line attribute record).
#include <cstring>

#include "common/DbMsg.h"
#include "style/CdDftStd.h"
#include "style/CdStyElem.h"
#include "style/CdVuSty.h"
#include "style/JsStyAttr.h"

namespace {

using CdStyElem::CopyText;

// The scale types the section and detail views always give.
constexpr uint8_t kSecScaleType = 2;
constexpr uint8_t kDetScaleType = 0;

// The label fields to the attribute record and back; the scale type where
// the kind keeps one.
template <class R>
void LabelTo(const R& r, JsV3Attr& a) {
  // The scale type is left out here, because its source differs by kind: base, projection and
  // auxiliary views take it from the style, section and detail views from a constant. Each GetAttr
  // function sets it after Start.
  a.showLabel = r.Show_Label;
  a.showScale = r.Show_Scale;
  a.labelPrefix = r.Label_Prefix;
  a.scalePrefix = r.Scale_Prefix;
  a.labelFormat = r.Label_Format;
  a.scaleFormat = r.Scale_Format;
  a.noteAlign = r.Note_Alignment;
  a.noteLoc = r.Note_Location;
}

// The flag is tested at run time, so r.Scale_Type is compiled for every R and the section and
// detail records need that member too. With false it keeps the value New left in it.
template <class R>
void LabelFrom(const JsV3Attr& a, R& r, bool scaleType) {
  r.Show_Label = a.showLabel;
  r.Show_Scale = a.showScale;
  r.Label_Prefix = a.labelPrefix;
  r.Scale_Prefix = a.scalePrefix;
  r.Label_Format = a.labelFormat;
  r.Scale_Format = a.scaleFormat;
  if (scaleType) r.Scale_Type = a.scaleType;
  r.Note_Alignment = a.noteAlign;
  r.Note_Location = a.noteLoc;
}

// Copies the same fields from style to style when there is no view record to take them from. A
// label field added to LabelFrom has to be added here as well, or it would depend on which record
// the caller had.
template <class R>
void LabelCopy(const R& from, R& r, bool scaleType) {
  r.Show_Label = from.Show_Label;
  r.Show_Scale = from.Show_Scale;
  r.Label_Prefix = from.Label_Prefix;
  r.Scale_Prefix = from.Scale_Prefix;
  r.Label_Format = from.Label_Format;
  r.Scale_Format = from.Scale_Format;
  if (scaleType) r.Scale_Type = from.Scale_Type;
  r.Note_Alignment = from.Note_Alignment;
  r.Note_Location = from.Note_Location;
}

// The start of every view conversion: zero, the active standard's view
// settings, the general view lines, the label text, the id, the layer and
// the label fields.
template <class R>
void Start(const R& r, const YsStyTextBlk& text, JsV3Attr& a) {
  // The order goes from general to specific: the clearing drops all earlier content of the record,
  // the standard's settings fill it, and the style's own values then overwrite them. Anything a
  // caller sets before Start is lost.
  std::memset(&a, 0, sizeof a);
  CdV3AttrUdpByStdId(0, &a);
  CdV3AtLinesCpy2(a.lines, a.layers, r.Lines, r.Line_Layers);
  CdV3StyTextToAttr(text, &a);
  a.styleId = r.ID;
  a.layer = r.Layer;
  LabelTo(r, a);
}

// The arrows of auxiliary and section views: the second the first's when
// both are alike.
template <class R>
void ArrowsTo(const R& r, JsV3Attr& a) {
  a.sameArrow = r.Use_Same_Arrow;
  a.arrowType1 = r.Arrow_Type_1;
  a.arrowSize1 = r.Arrow_Size_1;
  a.arrowLen1 = r.Arrow_Len_1;
  // With the switch on, the style's stored second arrow is ignored: sizes 3.0 and 5.0 give 3.0 for
  // both ends. With it off they go out as 3.0 and 5.0.
  const bool same = r.Use_Same_Arrow != 0;
  a.arrowType2 = same ? r.Arrow_Type_1 : r.Arrow_Type_2;
  a.arrowSize2 = same ? r.Arrow_Size_1 : r.Arrow_Size_2;
  a.arrowLen2 = same ? r.Arrow_Len_1 : r.Arrow_Len_2;
}

// The second arrow is taken as the record has it, whatever the switch says. A style with the
// switch on and sizes 3.0 and 5.0 therefore returns from a round trip with 3.0 twice. Arrow_Format
// is left to the callers, since auxiliary and section views keep it in different fields of the
// record.
template <class R>
void ArrowsFrom(const JsV3Attr& a, R& r) {
  r.Use_Same_Arrow = a.sameArrow;
  r.Arrow_Type_1 = a.arrowType1;
  r.Arrow_Size_1 = a.arrowSize1;
  r.Arrow_Len_1 = a.arrowLen1;
  r.Arrow_Type_2 = a.arrowType2;
  r.Arrow_Size_2 = a.arrowSize2;
  r.Arrow_Len_2 = a.arrowLen2;
}

// Arrow_Format can be copied here, unlike in ArrowsFrom, because both sides are styles of the same
// kind and use the same member.
template <class R>
void ArrowsCopy(const R& from, R& r) {
  r.Arrow_Format = from.Arrow_Format;
  r.Use_Same_Arrow = from.Use_Same_Arrow;
  r.Arrow_Type_1 = from.Arrow_Type_1;
  r.Arrow_Size_1 = from.Arrow_Size_1;
  r.Arrow_Len_1 = from.Arrow_Len_1;
  r.Arrow_Type_2 = from.Arrow_Type_2;
  r.Arrow_Size_2 = from.Arrow_Size_2;
  r.Arrow_Len_2 = from.Arrow_Len_2;
}

// A line and its layer between records.
void LineTo(JsWireAt& line, int32_t& layer, const JsWireAt& fromLine, int32_t fromLayer) {
  // A line's layer is held in an array or member beside the line, not in JsWireAt, so the two have
  // to be moved together. The destination comes first, and both directions of the conversion use
  // this.
  line = fromLine;
  layer = fromLayer;
}

// The reference style of a two-record kind: the style of the kind whose id
// is base; zeros for a base outside 1 to 128.
template <class R>
const R& Reference(const R* array, int base) {
  // One zero record per R lives as long as the program, so the returned reference stays valid. Ids
  // count from 1: base 1 gives array[0] and base 128 gives array[127], while 0 or 129 gives the
  // zero record. A hit refers to the live table entry, not to a copy.
  static const R none{};
  return base >= 1 && base <= kStyRecMax ? array[base - 1] : none;
}

// A new record's start (steps 1 to 4).
template <class R>
int New(R& r, int type) {
  // The final 1 is the configuration version of the new record. Callers test the result before
  // going on, since the base standard used to find the reference style is set up here.
  return CdStyElem::NewRecord(r, type, 1);
}

// The label text and fields and the general lines from a view record, or
// from the reference style.
template <class R>
void ViewPart(const JsV3Attr* view, const R& ref, R& r, bool scaleType) {
  // With a view record, ref is not read at all, which lets the base and projection views pass the
  // new record itself as ref.
  if (view) {
    CdV3StyTextFromAttr(view, r.Text);
    LabelFrom(*view, r, scaleType);
    CdV3AtLinesCpy2(r.Lines, r.Line_Layers, view->lines, view->layers);
  } else {
    // This copies the entire text block, while the branch above sets only the ten settings that a
    // view attribute record holds and leaves the rest of r.Text as New made it.
    r.Text = ref.Text;
    LabelCopy(ref, r, scaleType);
    CdV3AtLinesCpy2(r.Lines, r.Line_Layers, ref.Lines, ref.Line_Layers);
  }
}

}  // namespace

int CdV3StyTextToAttr(const YsStyTextBlk& t, JsV3Attr* a) {
  if (!a) return DbErrLog(kDbErrNullArg, "CdV3StyTextToAttr");
  CopyText(a->fontName, t.Font_Name);
  // Only the low byte survives: a colour of 300 becomes 44, and comes back as 44.
  a->textColor = static_cast<uint8_t>(t.Text_Color);
  a->bold = t.Bold;
  a->underline = t.Underline;
  a->horAlign = t.Hor_Align;
  a->charAspect = t.Character_Aspect;
  a->charSpacing = t.Character_Spacing;
  a->lineSpacing = t.Line_Spacing;
  a->slantAngle = t.Slant_Angle;
  // The height loses precision here and widening does not restore it: 3.5 returns exactly, but 0.1
  // returns as about 0.1000000015.
  a->charHeight = static_cast<float>(t.Char_Height);
  return 0;
}

int CdV3StyTextFromAttr(const JsV3Attr* a, YsStyTextBlk& t) {
  if (!a) return DbErrLog(kDbErrNullArg, "CdV3StyTextFromAttr");
  CopyText(t.Font_Name, a->fontName);
  t.Text_Color = a->textColor;
  t.Bold = a->bold;
  t.Underline = a->underline;
  t.Hor_Align = a->horAlign;
  t.Character_Aspect = a->charAspect;
  t.Character_Spacing = a->charSpacing;
  t.Line_Spacing = a->lineSpacing;
  t.Slant_Angle = a->slantAngle;
  t.Char_Height = a->charHeight;
  return 0;
}

// --- get attribute ---

int CdBasVuStyGetAttr(const YsViewBasSty* r, JsV3Attr* a) {
  if (!r || !a) return 1;
  Start(*r, r->Text, *a);
  // This has to follow Start, which clears the whole record first.
  a->scaleType = r->Scale_Type;
  return 0;
}
int CdPrjVuStyGetAttr(const YsViewBasSty* r, JsV3Attr* a) { return CdBasVuStyGetAttr(r, a); }

int CdAuxVuStyGetAttr(const YsViewAuxSty* r, int paired, JsV3Attr* a) {
  if (!r || !a) return 1;
  // The attribute record has room for one text only, so paired picks which of the style's two
  // texts fills it. The id, layer and label fields are the same in both cases.
  Start(*r, paired ? r->Arrow_Text : r->Text, *a);
  a->scaleType = r->Scale_Type;
  LineTo(a->lines[kVuStyAuxArrow], a->layers[kVuStyAuxArrow], r->Lines[kVuStyAuxArrow], r->Line_Layers[kVuStyAuxArrow]);
  a->showAuxArrow = r->Show_Arrow;
  a->auxArrowFormat = r->Arrow_Format;
  ArrowsTo(*r, *a);
  return 0;
}

int CdSecVuStyGetAttr(const YsViewSecSty* r, int paired, JsV3Attr* a) {
  if (!r || !a) return 1;
  Start(*r, paired ? r->Arrow_Text : r->Text, *a);
  a->scaleType = kSecScaleType;
  // The view's line 3 is the boundary line, the section line's the arrow
  // line.
  if (paired)
    LineTo(a->lines[kVuStySecArrow], a->layers[kVuStySecArrow], r->Lines[kVuStySecArrow],
           r->Line_Layers[kVuStySecArrow]);
  else
    LineTo(a->lines[kVuStySecArrow], a->layers[kVuStySecArrow], r->Bondary_Line, r->Bondary_Line_Layer);
  a->showEntireLine = r->Show_Entire_Line;
  a->secArrowFormat = r->Arrow_Format;
  ArrowsTo(*r, *a);
  // HiddenLn is signed in the style and unsigned in the record. The bits are kept, so -1 travels
  // as 255 and the cast in CdSecVuStyFromAttr makes it -1 again.
  a->hiddenLines = static_cast<uint8_t>(r->HiddenLn);
  return 0;
}

int CdDetVuStyGetAttr(const YsViewDetSty* r, int paired, JsV3Attr* a) {
  if (!r || !a) return 1;
  Start(*r, paired ? r->Bondary_Text : r->Text, *a);
  a->scaleType = kDetScaleType;
  // The view's line 4 is the boundary line, the boundary's the border line.
  if (paired)
    LineTo(a->lines[kVuStyDetBorder], a->layers[kVuStyDetBorder], r->Lines[kVuStyDetBorder],
           r->Line_Layers[kVuStyDetBorder]);
  else
    LineTo(a->lines[kVuStyDetBorder], a->layers[kVuStyDetBorder], r->Bondary_Line, r->Bondary_Line_Layer);
  // A detail style has one arrow, which uses the first arrow's fields. The other arrow fields keep
  // what the standard's settings gave them.
  a->arrowType1 = r->Arrow_Type;
  a->arrowSize1 = r->Arrow_Size;
  a->detailBorderType = static_cast<uint8_t>(r->Border_Type);
  a->detailLabelType = static_cast<uint8_t>(r->Label_Type);
  return 0;
}

int CdBrkVuStyGetAttr(const YsViewBrkSty* r, JsBreakLineAt* a) {
  if (!r || !a) return 1;
  std::memset(a, 0, sizeof *a);
  a->wire = r->Break_Line;
  a->layer = r->Layer;
  a->styleId = r->ID;
  a->cutStyle = r->Break_Line_Cut_Style;
  // The gap size is not part of the style: it comes from the global value at the time of the call,
  // and CdBrkVuStyFromAttr does not read it back. No standard's settings are applied to break
  // lines either.
  a->gapSize = JgBrkLnGapSiz;
  return 0;
}

// --- from attribute ---

int CdBasVuStyFromAttr(const JsV3Attr& a, YsViewBasSty& r) {
  if (New(r, kStyBasVu) != 0) return 1;
  // The second argument only satisfies the signature; since &a is not null, ViewPart does not look
  // at it.
  ViewPart(&a, r, r, true);
  return 0;
}

int CdPrjVuStyFromAttr(const JsV3Attr& a, YsViewBasSty& r) {
  if (New(r, kStyPrjVu) != 0) return 1;
  ViewPart(&a, r, r, true);
  return 0;
}

int CdAuxVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* arrow, YsViewAuxSty* r) {
  // The null test comes first so that New is not given a null record. Both failures return 1, and
  // the caller cannot tell them apart by the result.
  if (!r || New(*r, kStyAuxVu) != 0) return 1;
  // New must have run by now, because the lookup depends on the base standard it put into the
  // record.
  const YsViewAuxSty& ref = Reference(YgStyMgr.auxVu, r->Base_Standard);
  ViewPart(view, ref, *r, true);
  if (view) {
    r->Show_Arrow = view->showAuxArrow;
    r->Arrow_Format = view->auxArrowFormat;
    ArrowsFrom(*view, *r);
  } else {
    r->Show_Arrow = ref.Show_Arrow;
    ArrowsCopy(ref, *r);
  }
  if (arrow) {
    CdV3StyTextFromAttr(arrow, r->Arrow_Text);
    LineTo(r->Lines[kVuStyAuxArrow], r->Line_Layers[kVuStyAuxArrow], arrow->lines[kVuStyAuxArrow],
           arrow->layers[kVuStyAuxArrow]);
  } else {
    r->Arrow_Text = ref.Arrow_Text;
    LineTo(r->Lines[kVuStyAuxArrow], r->Line_Layers[kVuStyAuxArrow], ref.Lines[kVuStyAuxArrow],
           ref.Line_Layers[kVuStyAuxArrow]);
  }
  return 0;
}

int CdSecVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* section, YsViewSecSty* r) {
  if (!r || New(*r, kStySecVu) != 0) return 1;
  const YsViewSecSty& ref = Reference(YgStyMgr.secVu, r->Base_Standard);
  ViewPart(view, ref, *r, false);
  if (view) {
    r->HiddenLn = static_cast<int8_t>(view->hiddenLines);
    // Index 3 is read from two different records in this function: in the view's it is the
    // boundary line, in the section line's the arrow line. Swapping the sources would exchange the
    // two lines in the style.
    LineTo(r->Bondary_Line, r->Bondary_Line_Layer, view->lines[kVuStySecArrow], view->layers[kVuStySecArrow]);
  } else {
    r->HiddenLn = ref.HiddenLn;
    LineTo(r->Bondary_Line, r->Bondary_Line_Layer, ref.Bondary_Line, ref.Bondary_Line_Layer);
  }
  if (section) {
    CdV3StyTextFromAttr(section, r->Arrow_Text);
    r->Show_Entire_Line = section->showEntireLine;
    r->Arrow_Format = section->secArrowFormat;
    ArrowsFrom(*section, *r);
    LineTo(r->Lines[kVuStySecArrow], r->Line_Layers[kVuStySecArrow], section->lines[kVuStySecArrow],
           section->layers[kVuStySecArrow]);
  } else {
    r->Arrow_Text = ref.Arrow_Text;
    r->Show_Entire_Line = ref.Show_Entire_Line;
    ArrowsCopy(ref, *r);
    LineTo(r->Lines[kVuStySecArrow], r->Line_Layers[kVuStySecArrow], ref.Lines[kVuStySecArrow],
           ref.Line_Layers[kVuStySecArrow]);
  }
  return 0;
}

int CdDetVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* boundary, YsViewDetSty* r) {
  if (!r || New(*r, kStyDetVu) != 0) return 1;
  const YsViewDetSty& ref = Reference(YgStyMgr.detVu, r->Base_Standard);
  ViewPart(view, ref, *r, false);
  if (view) {
    // The border type comes from the view's record and the label type from the boundary's,
    // although CdDetVuStyGetAttr writes both into either record.
    r->Border_Type = static_cast<int8_t>(view->detailBorderType);
    LineTo(r->Bondary_Line, r->Bondary_Line_Layer, view->lines[kVuStyDetBorder], view->layers[kVuStyDetBorder]);
  } else {
    r->Border_Type = ref.Border_Type;
    LineTo(r->Bondary_Line, r->Bondary_Line_Layer, ref.Bondary_Line, ref.Bondary_Line_Layer);
  }
  if (boundary) {
    CdV3StyTextFromAttr(boundary, r->Bondary_Text);
    r->Arrow_Type = boundary->arrowType1;
    r->Arrow_Size = boundary->arrowSize1;
    r->Label_Type = static_cast<int8_t>(boundary->detailLabelType);
    LineTo(r->Lines[kVuStyDetBorder], r->Line_Layers[kVuStyDetBorder], boundary->lines[kVuStyDetBorder],
           boundary->layers[kVuStyDetBorder]);
  } else {
    r->Bondary_Text = ref.Bondary_Text;
    r->Arrow_Type = ref.Arrow_Type;
    r->Arrow_Size = ref.Arrow_Size;
    r->Label_Type = ref.Label_Type;
    LineTo(r->Lines[kVuStyDetBorder], r->Line_Layers[kVuStyDetBorder], ref.Lines[kVuStyDetBorder],
           ref.Line_Layers[kVuStyDetBorder]);
  }
  return 0;
}

// The layer is taken from the record here, replacing the one set by New. The record's style id and
// gap size are not carried over.
int CdBrkVuStyFromAttr(const JsBreakLineAt& a, YsViewBrkSty& r) {
  if (New(r, kStyBrkVu) != 0) return 1;
  r.Break_Line = a.wire;
  r.Layer = a.layer;
  r.Break_Line_Cut_Style = a.cutStyle;
  return 0;
}
