/*
 * Supplies the number and short name that ComponentTypeOf stores once per component class.
 */
#include "platform/core/ComponentType.h"

#include <cstdlib>

#include <cxxabi.h>

namespace engine {

std::size_t NextComponentTypeNumber() {
  static std::atomic<std::size_t> next{0};
  // Relaxed order suffices: the numbers need only be distinct.
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler's buffer comes from malloc; name already holds a copy.
  std::free(demangled);
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
