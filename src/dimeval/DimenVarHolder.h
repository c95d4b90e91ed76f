#pragma once
// The holder of the dimension module's private block in document variable
// 11. Internal to the library: every file that reaches the block through the
// document system's holders includes it, so one holder class serves them all.
#include <typeinfo>

#include "dimeval/YeDimenVars.h"
#include "ds/DsGlobals.h"

namespace Halvern::Tarvo::Ds {

// A holder owns the lists of its block's chain output and work record. A
// new holder, made from a block or cloned from another holder, takes the
// block's settings and chain state with those two records empty, so no two
// holders share a list; the holder's end releases what its block gathered.
template <>
class Variable::ValueHolder<YeDimenPriVars> : public Variable::Placeholder {
 public:
  explicit ValueHolder(const YeDimenPriVars& v);
  ~ValueHolder() override;
  ValueHolder(const ValueHolder&) = delete;
  ValueHolder& operator=(const ValueHolder&) = delete;
  const std::type_info& type() const override { return typeid(YeDimenPriVars); }
  Placeholder* clone() const override;
  YeDimenPriVars value;
};

}  // namespace Halvern::Tarvo::Ds
