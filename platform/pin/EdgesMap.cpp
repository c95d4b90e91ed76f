// The half-edge lookup of mesh builds and the tools' diagnostic stream.
#include "pin/EdgesMap.h"

#include <iostream>

namespace JK {

void EdgesMap::AddEdge(int e, int from, int to) { m_edges.emplace(Key(from, to), e); }

int EdgesMap::UseEdge(int from, int to) const {
  const auto it = m_edges.find(Key(to, from));
  return it == m_edges.end() ? -1 : it->second;
}

void EdgesMap::RemoveEdge(int e, int from, int to) {
  const auto it = m_edges.find(Key(from, to));
  if (it != m_edges.end() && it->second == e) m_edges.erase(it);
}

namespace Application::Services {
namespace {
std::ostream* g_dump = nullptr;
}
std::ostream& DumpStream() { return g_dump ? *g_dump : std::cerr; }
std::ostream* SetDumpStream(std::ostream* s) {
  std::ostream* old = g_dump;
  g_dump = s;
  return old;
}
}  // namespace Application::Services

}  // namespace JK
