#pragma once

#include <atomic>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// What the world keeps about a class of component: one instance per class for the whole
// program, made on first use (thread-safe), so lookups by type are pointer comparisons.
struct ComponentType {
  std::type_index index;
  std::string name;  // without namespaces: "PlayerController"
  // The class keeps the base's empty Update, learnt at its first call: its components join no
  // world's update list after that. Shared by the worlds of every thread.
  mutable std::atomic<bool> updateIsDefault{false};
};

std::string ClassNameOf(const std::type_info& type);

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{typeid(T), ClassNameOf(typeid(T))};
  return type;
}

}  // namespace engine
