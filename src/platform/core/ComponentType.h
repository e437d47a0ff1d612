#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

std::size_t NextComponentTypeNumber();

// What the world keeps about a class of component: one instance per class for the whole
// program, made on first use (thread-safe), so lookups by type are pointer comparisons, or
// places in a list by its number.
struct ComponentType {
  std::type_index index;
  std::string name;  // without namespaces: "PlayerController"
  // 0, 1, 2... in the order the classes were first used, for the whole program.
  std::size_t number = NextComponentTypeNumber();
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
