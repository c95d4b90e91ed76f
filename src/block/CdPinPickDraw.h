#pragma once
// Drawing the pin picks highlighted: the pick lists through the active
// file's pin highlight buffer or entity by entity, one entity in the
// highlight of mode 50, the highlight set and the prehighlight.
#include "DbApi.h"
#include "block/CdPinPick.h"

// What diVBOPinHili_Draw answers when it drew the buffer.
inline constexpr int kCdPinHiliDrawn = 1;
// The highlight flag a single entity is drawn under (the prehighlight's).
inline constexpr int kCdPinHiliteFlag = 50;
// Wires of the pin highlight draws are this wide.
inline constexpr int kCdPinHiliteWidth = 3;

// The display's two draw styles the pin picks draw in (draw phase, draw
// context): wireframe 2 and 15, shaded 1 and 1. In any other both draw
// nothing.

// The pin picks through the active file's pin highlight buffer (in the
// target's bin): drawn when it exists, else built first from the picked
// edges (their two end points, 6 floats each) and faces (each corner with
// the face's unit normal, 18 floats each) and drawn; an entity whose mesh
// cannot be read is left out. Vertices are not in it: once the buffer drew
// in wireframe they are drawn one by one as points. 0 when the buffer drew;
// 1 when the caller must draw the entities singly: buffers off (JgVBODisp
// 0), or the buffer not made. Nothing picked: 0, no buffer made.
TARVO_DB_API int CdPinPickHiliDraw();
// Draws the pin picks of every field (in the target's bin). Wireframe: the
// wire attribute JgCdWireAt at width 3 is put in force highlighted, then the
// highlight buffer, or when it cannot draw each picked entity by itself
// (CdPinPickEntDraw). Shaded: the part's surface attribute JgCdSurfAt
// highlighted, shader 7 with highlight 0, then the buffer, or when it
// cannot draw each picked face by itself (CdPinPickFaceDraw). The shader,
// the highlight nesting and the active bin are put back on every exit. 0;
// an entity that cannot be read is skipped.
TARVO_DB_API int CdPinPickListDraw();
// One entity drawn highlighted, in the target's bin with JgCdActHighLightFlag
// 50 for the call (the prehighlight colour): in wireframe a vertex as a
// point, an edge as a line between its end points and a face as the closed
// outline of its corners, in the highlight colour (diHiliteColorWire) with
// the active wire attribute at width 3; shaded a face as one lit triangle
// (the display attribute from JgCdSurfAt, shader 8 with highlight 0, the
// one-face buffer diVBOPinPreHili_Draw); shaded vertices and edges draw
// nothing. The flag, JgActiveWireAt, the pen in force, the shader and the
// active bin are put back on every exit. 0; 1 when the entity cannot be
// read (nothing drawn), for a kind outside 1 .. 3 or a negative entity
// (logged).
TARVO_DB_API int CdPinPickEntHili(int kind, int mesh, int entity);
// The same draw without the highlight flag (the pick list's highlight
// level in force decides the colour).
TARVO_DB_API int CdPinPickEntDraw(int kind, int mesh, int entity);
// Face f of the mesh as a triangle with its unit normal through the
// one-face buffer, under the attribute and shader in force. 0; 1 when its
// corners cannot be read (nothing drawn) or f is negative (logged).
TARVO_DB_API int CdPinPickFaceDraw(int mesh, int face);
// Every triple of the highlight set drawn with CdPinPickDisp(..., 50); an
// empty set draws nothing. 0.
TARVO_DB_API int CdPinPickHiListDisp();
// The prehighlighted entity drawn with CdPinPickDisp(..., 50); nothing when
// there is none. 0.
TARVO_DB_API int CdPinPickPreHiliDisp();
