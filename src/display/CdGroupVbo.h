#pragma once
// Group vertex buffers: the drawable members of an object-manager group
// held in one buffer set of the display, so that a large group draws in one
// call. The buffers live in the display's buffer manager keyed by the
// document's name (its slot-0 bin), the group's index and type 11.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "disp/DispVbo.h"
#include "om/OmTypes.h"

namespace YsDi {

class TARVO_DB_API GroupVBO : public VertexBuffer {
 public:
  static constexpr int kType = 11;
  // A new buffer set for the group and the size limit of JgDspPtrs entry 28
  // (0 while it points to nothing); the set is kDiNoSet when the display
  // made none.
  explicit GroupVBO(int group);
  ~GroupVBO() override;
  GroupVBO(const GroupVBO&) = delete;
  GroupVBO& operator=(const GroupVBO&) = delete;
  // Draws the set (highlighted in the wire highlight colour while the
  // drawing is highlighted), then each object of the draw-individually list
  // by its own display message. Always 1.
  int draw() override;
  void addIndividual(int32_t index) { individual_.push_back(index); }
  void addMember(int32_t index) { members_.push_back(index); }
  bool hasMember(int32_t index) const;
  double limit() const { return limit_; }
  int set() const { return set_; }
  int group() const { return group_; }
  const std::vector<int32_t>& individual() const { return individual_; }
  const std::vector<int32_t>& members() const { return members_; }

 private:
  int set_;
  int32_t group_;
  double limit_;
  std::vector<int32_t> individual_;  // drawn one by one after the set
  std::vector<int32_t> members_;     // whose geometry is in the set
};

}  // namespace YsDi

// Erases the group buffer of that group index from the buffer manager.
// 0, also when there is none.
TARVO_DB_API int CdGroupVboDelete(int index);
// Erases every buffer of the buffer manager. 0.
TARVO_DB_API int CdGroupVboDeleteAll();
// Erases the group's buffer when it was made under a size limit more than
// 1.1 times the display's current one (JgDspPtrs entry 28), so that the
// next drawing rebuilds it: 1 when it did, 0 when it kept it or there is
// no buffer or no current limit.
TARVO_DB_API int CdGroupVboDropOversized(int index);
// Erases the group buffers an object's change makes stale: for a group
// (class 15) the buffers of that group, for any other object every buffer
// whose member list holds it; the display limits are reset when one was
// found. Nothing while an echo is active. 0.
TARVO_DB_API int CdGroupVboUpdate(int index);
// How a member joins the group buffer under construction, by its class: 0
// (it joins the member list, its geometry goes into the set) or 1 (it is
// drawn one by one; classes 10, 15 and 73 are recorded in neither list). 1
// for a member that does not exist.
TARVO_DB_API int CdGroupVboClassify(JsObjHandle* member);
// Builds the group buffer of a group: every member the classification puts
// in the member list receives message 118 with the set id. 0 and the buffer
// is in the manager; 1 (logged where the cause is not a member's answer)
// when the set cannot be made, a member's message fails, a build is under
// way already or the key is taken: no buffer is left, the next draw tries
// again.
TARVO_DB_API int CdGroupVboBuild(int group);
// Draws a whole group from its group buffer, built on the first draw that
// finds none: 0 when drawn, also for an index below 1; 1 (not drawn) while
// JgVBODisp or JgInstArraysEnable is off, when no buffer can be built or
// its draw answers 0.
TARVO_DB_API int CdGrpInstDraw(int group);
// The value the group buffer of that group index holds (its size limit),
// looked up under the document's name; 0.0 when there is none.
TARVO_DB_API double CdDispBufGetValue(int index);
