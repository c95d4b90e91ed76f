#pragma once
// Drawing and erasing single objects and groups in the current view, the
// display message handed to an object, the whole-display redraw and the
// limits frame of a 2D target.
#include <cstdint>

#include "DbApi.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"

struct JsWireAt;

// The display methods an object answers; 6 is the plain drawing pass.
constexpr uint32_t kCdDispMethod = kOmMethodDisp;

// The message numbers of the display passes.
constexpr uint32_t kCdDispMsgFaces = 114;    // draw phase 1
constexpr uint32_t kCdDispMsgColour = 115;   // draw phase 3
constexpr uint32_t kCdDispMsgContext = 116;  // draw contexts 7, 9, 11, 17
constexpr uint32_t kCdDispMsgEdges = 117;    // draw phase 2, and the filtered echo

// Redraw-operation codes logged into the object manager's transaction.
constexpr int kCdLogDraw = -4;
constexpr int kCdLogErase = -5;
constexpr int kCdLogEraseGrp = -8;
constexpr int kCdLogRedrawStart = -10;
constexpr int kCdLogRedrawEnd = -11;

// The escape state of the last viewport redraw (JgEscapeFlag at its end).
extern TARVO_DB_API int JgDispEscape;
// Non-zero while a viewport redraw runs; the display redraw asks the host
// for no repaint then.
extern TARVO_DB_API int JgInRedraw;
// Set once the first 3D view's rotation centre was put in place (host
// function 194).
extern TARVO_DB_API int Jg3DInitRotateCenter;

// Prepares a display message: cleared, depth 250 (the marker word 64000),
// closing word -1, word 1 the argument. The message number follows the
// display's pass: 117 for the filtered echo (its word set, the skip filter or
// the second filter on, draw context 17); else 116 in the draw contexts 7, 9,
// 11 and 17; else by the draw phase: 1 gives 114, 2 gives 117, 3 gives 115,
// any other 6.
TARVO_DB_API void CdDispObjInitMsg(JsObjMsg* msg, void* arg);
// Passes a display message a class handler received on to every member of
// its group: a copy of the whole record goes to each. For the display
// messages (6, 114 to 117), when not printing, the display's output mode is
// not 5 and (while picking) its draw kind is non-zero, the group is first
// offered to its instanced vertex buffer; a group drawn that way gets no
// message. 1 when the group message answered -1, else 0; nothing (0) for a
// group below 1 or no message.
TARVO_DB_API int CdDispObjMsg(int group, const JsObjMsg* msg);

// Draws (operation 1) or erases (operation 2) one object. While the object
// manager records a transaction and JgCdLogDispOp is set, the operation is
// logged first (-4 draw, -5 erase); with display updates off (JgDispUpdOff)
// that is all. Otherwise the display message goes to the object with the
// display's draw operation set for the call, then the display log is
// flushed. CdDraw does nothing at all for an index below 1; CdErase of index
// 0 still logs and sends. The message's status.
TARVO_DB_API int CdDraw(JsObjHandle* h);
TARVO_DB_API int CdDraw(int index);
TARVO_DB_API int CdErase(JsObjHandle* h);
// CdDraw while the render mode is 1 (wireframe) only; else 0 after the log.
TARVO_DB_API int CdDrawWire(JsObjHandle* h);
// CdErase of the object of index in the active bin; nothing (0) below 1.
TARVO_DB_API int CdEraseIdx(int index);
// Erases every member of the group whose head h names: logged -8, then the
// group's display (CdGrpDisp) with draw operation 2. The status.
TARVO_DB_API int CdEraseGrp(JsObjHandle* h);
// CdEraseGrp of the group of index group; nothing (0) below 1.
TARVO_DB_API int CdEraseGrpIdx(int group);
// Log the start (-10) and end (-11) of a redraw, object index -1. 0.
TARVO_DB_API int CdRedrawStart();
TARVO_DB_API int CdRedrawEnd();

// Asks the host for a repaint: the display's redraw word is 1 for the call;
// unless display updates are off or a redraw runs, host function 107. Then,
// when host function 66 answers non-zero, the rotation centre was not put
// in place yet, a target can be activated and no macro test runs, host
// function 194 puts it (Jg3DInitRotateCenter := 1). 0, or 107's status.
TARVO_DB_API int CdDispRedraw();
// Host function 107 under the same first condition, without the rotation
// centre.
TARVO_DB_API int CdDispRedraw2();

// Stores the shader alignment when the active target's component path,
// without its last word, matches the component-render path word for word:
// bits 8 to 15 of value (value itself when they are 0) into JgCdAlignState,
// then the display's shader alignment. 1 when stored, else 0; with no active
// target 1 and nothing stored.
TARVO_DB_API int CdDispShdrAlignSet(int value);

// Draws the rectangle xmin, xmax, ymin, ymax as a closed 2D polyline through
// the display's polyline entry with the line attribute (null: the default
// wire attribute); 1 when the entry drew, else 0.
TARVO_DB_API int CdDispLim2(const double lim[4], const JsWireAt* at);
