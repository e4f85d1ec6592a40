/*
 * Looks up class members by name and turns reference values into typed objects of the graph. The
 * public lookups share one template, which gives nullptr for an unknown id or another kind of
 * object.
 */
#include "platform/serial/NrbfGraph.h"

namespace rc {

const NrbfValue* NrbfClass::member(std::string_view name) const {
  const std::vector<std::string_view>& names = layout->memberNames;
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

namespace {

template <class T>
const T* objectAt(const NrbfGraph& graph, const NrbfValue& value) {
  // Without this test the bits of a plain Int32 5 would be taken for object id 5.
  if (!value.isReference()) return nullptr;
  const auto found = graph.objects.find(value.referenceId());
  return found == graph.objects.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

const NrbfClass* NrbfGraph::root() const { return classAt(NrbfValue::reference(rootId)); }

const NrbfClass* NrbfGraph::classAt(const NrbfValue& value) const {
  return objectAt<NrbfClass>(*this, value);
}

const NrbfArray* NrbfGraph::arrayAt(const NrbfValue& value) const {
  return objectAt<NrbfArray>(*this, value);
}

const NrbfString* NrbfGraph::stringAt(const NrbfValue& value) const {
  return objectAt<NrbfString>(*this, value);
}

}  // namespace rc
