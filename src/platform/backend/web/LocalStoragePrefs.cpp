/*
 * Keeps the preferences as one text under a single localStorage key. The JavaScript helpers catch
 * the browser's exceptions, so a failure reaches the C++ side as a null or a message. SetAside
 * moves the text to a second key, which frees the main one.
 */
#include "platform/backend/web/LocalStoragePrefs.h"

#include <cstdlib>
#include <memory>

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// Strings that JavaScript hands back are malloc'd UTF-8; null for none.
using JsString = std::unique_ptr<char, decltype(&std::free)>;

// Ties the buffer to free, so every return path of the callers releases it.
JsString Take(char* text) { return {text, &std::free}; }

// The stored text, or null when the key is absent or storage is refused.
EM_JS(char*, brelloq_storage_get, (const char* key), {
  let value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    return 0;
  }
  return value === null ? 0 : allocateUTF8(value);
});

// Null on success, else the browser's reason.
EM_JS(char*, brelloq_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    return allocateUTF8("localStorage refused the write: " + e.name + (e.message ? ": " + e.message : ""));
  }
});

EM_JS(void, brelloq_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

std::string DamagedKey() { return std::string(LocalStoragePrefs::kKey) + ".damaged"; }

}  // namespace

PrefsStorage::ReadResult LocalStoragePrefs::Read() {
  const JsString text = Take(brelloq_storage_get(kKey));
  // Only a null pointer means no text; a stored empty string arrives as a non-null pointer and is
  // returned as text.
  if (!text) return {};
  return {std::string(text.get()), {}};
}

std::string LocalStoragePrefs::Write(const std::string& text) {
  const JsString error = Take(brelloq_storage_set(kKey, text.c_str()));
  return error ? std::string(error.get()) : std::string();
}

PrefsStorage::SetAsideResult LocalStoragePrefs::SetAside() {
  const JsString text = Take(brelloq_storage_get(kKey));
  const std::string aside = DamagedKey();
  const std::string place = "localStorage[\"" + aside + "\"]";
  if (text) {
    // The copy comes before the removal: if the browser refuses it, the function returns early and
    // the text stays under its main key. An earlier copy under the second key is overwritten.
    const JsString error = Take(brelloq_storage_set(aside.c_str(), text.get()));
    if (error) return {place, error.get()};
  }
  brelloq_storage_remove(kKey);
  return {place, {}};
}

std::string LocalStoragePrefs::Describe() const { return std::string("localStorage[\"") + kKey + "\"]"; }

}  // namespace engine
