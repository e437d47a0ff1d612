#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brelloq {

// One value of a JsonTree. The same kinds, numbers and strings as nlohmann's own document holds;
// a record's fields in name order, a repeated name keeping its last value, also as nlohmann's.
class JsonValue {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool IsUnsigned() const { return kind_ == Kind::Unsigned; }  // an integer not below 0, as nlohmann reads them
  bool IsNumber() const { return IsInteger() || kind_ == Kind::Float; }

  // The field's name in its record; empty for a list's element and the document.
  std::string_view Key() const { return key_; }
  std::string_view Text() const { return text_; }       // a string's
  std::int64_t Integer() const { return integer_; }     // an Integer's
  std::uint64_t Unsigned() const { return unsigned_; }  // an Unsigned's
  double Number() const;                                // any number's, as nlohmann's get<double>
  // A list's elements or a record's fields.
  std::span<const JsonValue> Children() const { return {children_, childCount_}; }
  const JsonValue* Find(std::string_view key) const;  // a record's field, or null

  // The value as nlohmann's document, for showing it in a message.
  nlohmann::json ToJson() const;

 private:
  friend class JsonTreeBuilder;

  Kind kind_ = Kind::Null;
  union {  // the one `kind_` names
    bool boolean_;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_;
    double float_;
  };
  std::string_view key_;
  std::string_view text_;
  const JsonValue* children_ = nullptr;
  std::uint32_t firstChild_ = 0;  // while the tree is built: where the children are in its pool
  std::uint32_t childCount_ = 0;
};

// A JSON document laid out in one pool instead of an allocation per value: the common spelling
// (ASCII strings without escapes, integers up to 18 digits) is read here, anything else, every
// malformed document among it, by nlohmann, whose messages say where a document is wrong.
// Strings are views into the text where they can be: the text must outlive the tree.
class JsonTree {
 public:
  // A value nested deeper than `maxNesting` lists and records (counting from 0 at the document)
  // stops the reading at once, as it would overflow the stack of whoever walks it.
  static JsonTree Read(std::string_view text, int maxNesting);

  JsonTree(JsonTree&&) = default;
  JsonTree& operator=(JsonTree&&) = default;

  bool TooDeep() const { return tooDeep; }
  // Empty when the document is well formed; otherwise nlohmann's message without its tag.
  const std::string& Error() const { return error; }
  const JsonValue& Root() const { return pool.back(); }  // of a well-formed document

 private:
  friend class JsonTreeBuilder;
  JsonTree() = default;

  // Every value, each list's or record's children side by side; the root last.
  std::vector<JsonValue> pool;
  // The strings nlohmann unescaped, which their values view: a deque keeps them in place.
  std::deque<std::string> unescaped;
  bool tooDeep = false;
  std::string error;
};

}  // namespace brelloq
