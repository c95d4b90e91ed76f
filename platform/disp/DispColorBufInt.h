#pragma once
// The colour-pick buffer inside the display layer: what the entries and the
// pick vertex buffers draw during a colour pick, and its read-back.
#include <vector>

// Forgets everything drawn (a colour pick starts); with All also the kinds
// and first identifiers of the pick buffers (the display resets, the pick
// buffers are cleared).
void DiColorBufReset();
void DiColorBufResetAll();
// A triangle (nine object coordinates), a segment (six) or a point (three)
// drawn with identifier id while a colour pick runs; nothing otherwise.
void DiColorBufTri(int id, const float o[9]);
void DiColorBufSeg(int id, const float o[6]);
void DiColorBufPnt(int id, const float o[3]);
// The entity kind (1 faces, 2 edges, 3 corners) and first identifier of
// the pick vertex buffer of block, and its drawing (nine floats a face).
void DiColorBufPinLoad(int block, int kind, int first);
void DiColorBufPinDraw(int block, const std::vector<float>& values);
// A pin list drawn (per face its three corners, each position and normal)
// while the face-identifier shader (24) is on: face i takes identifier i + 1.
constexpr int kDiShaderFaceIds = 24;
void DiColorBufPinListDraw(const std::vector<float>& values);
// The identifiers of the pixels of the w x h window centred at (cx, cy)
// (device pixels, y up): the frontmost of each pixel, ascending, or nearest
// to the centre first. false when nothing was drawn in the colour pick.
bool DiColorBufRead(int cx, int cy, int w, int h, bool nearestFirst, std::vector<int>* ids);
// Fills the polygon, point and line-attribute entries of the table.
struct DiDrawFuncs;
void DiColorBufFillFuncs(DiDrawFuncs* fn);
