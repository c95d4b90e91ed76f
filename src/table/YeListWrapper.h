#pragma once
// Typed access to a core-library list of T that checks the element size on
// every access and throws JK::JkException on any failure: a missing list, a
// failed get or set (an element-size mismatch or an index out of range), an
// iterator on a missing list. The exception names this header by its public
// path, "tools/inc/YeListWrapper", and the line of the failing access kind.
// For use inside the library: an operation that returns a status catches
// the throw at its boundary, keeping the file and line in the log entry.
#include "DbApi.h"
#include "core/JkList.h"

// Raise-site lines of the wrapper's exception, one per access kind.
enum : int {
  YE_LW_LINE_ITR_POSITION = 39,  // positioning an iterator in a linked list
  YE_LW_LINE_SIZE_NULL = 159,    // size of a missing list
  YE_LW_LINE_READ = 191,         // read-only access (a missing list too) or iterator dereference failed
  YE_LW_LINE_GET_NULL = 196,     // element of a missing list
  YE_LW_LINE_GET = 198,          // element access failed
  YE_LW_LINE_APPEND_NULL = 216,  // append to a missing list
  YE_LW_LINE_APPEND = 217,       // append failed
  YE_LW_LINE_ITR_NULL = 234,     // iterator on a missing list
};

// Throws JK::JkException("tools/inc/YeListWrapper", line).
[[noreturn]] TARVO_DB_API void YeListWrapperThrow(int line);
// The element address with the size test (0, or the failing status; a size
// mismatch is reported through JkListSizeError).
TARVO_DB_API int YeListWrapperGet(JsListObj* list, int elemSize, int i, void** p);
TARVO_DB_API int YeListWrapperAppend(JsListObj* list, int elemSize, const void* elem);
// 0 when position i of a linked list can be reached by the core iterator.
TARVO_DB_API int YeListWrapperPosition(JsListObj* list, int i);

template <class T>
class YeListWrapper {
 public:
  explicit YeListWrapper(JsListObj* list = nullptr) : m_list(list) {}

  JsListObj* list() const { return m_list; }
  bool isNull() const { return m_list == nullptr; }

  int size() const {
    if (!m_list) YeListWrapperThrow(YE_LW_LINE_SIZE_NULL);
    return m_list->count;
  }

  T& operator[](int i) { return at(i); }
  T& at(int i) {
    if (!m_list) YeListWrapperThrow(YE_LW_LINE_GET_NULL);
    void* p = nullptr;
    if (YeListWrapperGet(m_list, static_cast<int>(sizeof(T)), i, &p) != 0 || !p) YeListWrapperThrow(YE_LW_LINE_GET);
    return *static_cast<T*>(p);
  }
  const T& get(int i) const {
    void* p = nullptr;
    if (!m_list || YeListWrapperGet(m_list, static_cast<int>(sizeof(T)), i, &p) != 0 || !p)
      YeListWrapperThrow(YE_LW_LINE_READ);
    return *static_cast<const T*>(p);
  }

  void append(const T& elem) {
    if (!m_list) YeListWrapperThrow(YE_LW_LINE_APPEND_NULL);
    if (YeListWrapperAppend(m_list, static_cast<int>(sizeof(T)), &elem) != 0) YeListWrapperThrow(YE_LW_LINE_APPEND);
  }

  // An iterator: the list, an index and, on a linked list (kind 1), the
  // current node. The end iterator has index count (and no node).
  class iterator {
   public:
    iterator(JsListObj* list, int pos, T* node = nullptr) : m_list(list), m_pos(pos), m_node(node) {}
    T& operator*() const {
      if (m_node) return *m_node;
      void* p = nullptr;
      if (YeListWrapperGet(m_list, static_cast<int>(sizeof(T)), m_pos, &p) != 0 || !p)
        YeListWrapperThrow(YE_LW_LINE_READ);
      return *static_cast<T*>(p);
    }
    T* operator->() const { return &**this; }
    iterator& operator++() {
      if (!m_list) YeListWrapperThrow(YE_LW_LINE_ITR_NULL);
      if (m_list->kind != 1) {
        ++m_pos;
        return *this;
      }
      // A linked list's next node; the head again ends the walk.
      void* p = nullptr;
      if (m_node && m_pos + 1 < m_list->count &&
          YeListWrapperGet(m_list, static_cast<int>(sizeof(T)), m_pos + 1, &p) == 0 && p) {
        ++m_pos;
        m_node = static_cast<T*>(p);
      } else {
        m_pos = m_list->count;
        m_node = nullptr;
      }
      return *this;
    }
    int pos() const { return m_pos; }
    T* node() const { return m_node; }
    bool operator==(const iterator& o) const {
      if (m_list != o.m_list) return false;
      if (m_list && m_list->kind == 1) return m_node == o.m_node;
      return m_pos == o.m_pos;
    }
    bool operator!=(const iterator& o) const { return !(*this == o); }

   private:
    JsListObj* m_list;
    int m_pos;
    T* m_node;
  };

  iterator begin() { return makeItr(0); }
  iterator end() {
    if (!m_list) YeListWrapperThrow(YE_LW_LINE_ITR_NULL);
    return iterator(m_list, m_list->count);
  }
  // An iterator at index i: the end iterator when i is not below the count.
  iterator itrAt(int i) { return makeItr(i); }

 private:
  iterator makeItr(int i) {
    if (!m_list) YeListWrapperThrow(YE_LW_LINE_ITR_NULL);
    if (i >= m_list->count) return iterator(m_list, m_list->count);
    if (m_list->kind != 1) return iterator(m_list, i);
    void* p = nullptr;
    if (YeListWrapperPosition(m_list, i) != 0 || YeListWrapperGet(m_list, static_cast<int>(sizeof(T)), i, &p) != 0 ||
        !p)
      YeListWrapperThrow(YE_LW_LINE_ITR_POSITION);
    return iterator(m_list, i, static_cast<T*>(p));
  }
  JsListObj* m_list;
};
