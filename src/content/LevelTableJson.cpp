#include "content/LevelTableJson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace brelloq {

namespace {

using Json = nlohmann::json;

struct NestingBeyondLimit {};

// nlohmann's messages start with an "[json.exception.<kind>.<id>] " tag; the rest says where.
std::string WithoutExceptionTag(const std::string& message) {
  const std::size_t end = message.find("] ");
  return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}

}  // namespace

double JsonValue::Number() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Float: return float_;
    default: return 0;
  }
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonValue& child : Children()) {
    if (child.key_ == key) return &child;
  }
  return nullptr;
}

Json JsonValue::ToJson() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return boolean_;
    case Kind::Integer: return integer_;
    case Kind::Unsigned: return unsigned_;
    case Kind::Float: return float_;
    case Kind::String: return std::string(text_);
    case Kind::Array: {
      Json array = Json::array();
      for (const JsonValue& child : Children()) array.push_back(child.ToJson());
      return array;
    }
    case Kind::Object: {
      Json object = Json::object();
      for (const JsonValue& child : Children()) object[std::string(child.key_)] = child.ToJson();
      return object;
    }
  }
  return nullptr;
}

// Lays the document out as it is read, in the order nlohmann's parser reports it: a finished
// value waits on `pending` until its list or record closes, then the list's or record's
// children move into the pool side by side. Stops at the first list or record opened, field
// name or plain value met inside more than the limit's lists and records (an empty list at the
// limit is fine).
class JsonTreeBuilder {
 public:
  explicit JsonTreeBuilder(int maxNesting) : maxNesting(maxNesting) {}

  void Null() { Scalar(JsonValue::Kind::Null); }
  void Boolean(bool boolean) { Scalar(JsonValue::Kind::Boolean).boolean_ = boolean; }
  void Integer(std::int64_t integer) { Scalar(JsonValue::Kind::Integer).integer_ = integer; }
  void Unsigned(std::uint64_t number) { Scalar(JsonValue::Kind::Unsigned).unsigned_ = number; }
  void Float(double number) { Scalar(JsonValue::Kind::Float).float_ = number; }
  void String(std::string_view text) { Scalar(JsonValue::Kind::String).text_ = text; }
  void Key(std::string_view key) {
    CheckDepth();
    pendingKey = key;
  }
  void Open(JsonValue::Kind kind) {
    CheckDepth();
    JsonValue value;
    value.kind_ = kind;
    value.key_ = std::exchange(pendingKey, {});
    open.push_back({value, pending.size()});
  }
  void Close() {
    auto [value, first] = open.back();
    open.pop_back();
    const auto children = pending.begin() + static_cast<std::ptrdiff_t>(first);
    auto end = pending.end();
    if (value.IsObject()) end = InNameOrder(children, end);
    value.firstChild_ = static_cast<std::uint32_t>(tree.pool.size());
    value.childCount_ = static_cast<std::uint32_t>(end - children);
    tree.pool.insert(tree.pool.end(), children, end);
    pending.erase(children, pending.end());
    pending.push_back(value);
  }

  // Keeps nlohmann's unescaped string for the tree's life and gives its view.
  std::string_view Keep(std::string& text) { return tree.unescaped.emplace_back(std::move(text)); }

  JsonTree Finish() && {
    tree.pool.push_back(pending.back());
    for (JsonValue& value : tree.pool) value.children_ = tree.pool.data() + value.firstChild_;
    return std::move(tree);
  }
  static JsonTree Malformed(std::string error) {
    JsonTree tree;
    tree.error = std::move(error);
    return tree;
  }
  static JsonTree NestedTooDeep() {
    JsonTree tree;
    tree.tooDeep = true;
    return tree;
  }

 private:
  using Values = std::vector<JsonValue>;

  // A plain value met, to be filled in.
  JsonValue& Scalar(JsonValue::Kind kind) {
    CheckDepth();
    JsonValue& value = pending.emplace_back();
    value.kind_ = kind;
    value.key_ = std::exchange(pendingKey, {});
    return value;
  }

  void CheckDepth() const {
    if (static_cast<int>(open.size()) > maxNesting) throw NestingBeyondLimit{};
  }

  // A record's fields sorted by name, a repeated name keeping its last value; returns the new end.
  static Values::iterator InNameOrder(Values::iterator first, Values::iterator last) {
    const auto byName = [](const JsonValue& a, const JsonValue& b) { return a.key_ < b.key_; };
    for (auto it = first; it != last; ++it) std::rotate(std::upper_bound(first, it, *it, byName), it, it + 1);
    auto kept = first;
    for (auto it = first; it != last; ++it) {
      if (it + 1 != last && (it + 1)->key_ == it->key_) continue;  // a later value of the same name wins
      *kept++ = *it;
    }
    return kept;
  }

  struct Opened {
    JsonValue value;
    std::size_t firstPending;
  };

  int maxNesting;
  JsonTree tree;
  Values pending;
  std::vector<Opened> open;
  std::string_view pendingKey;
};

namespace {

// Reads the common spelling of a document straight from its text and gives up on anything else
// (escapes, bytes outside printable ASCII, a byte-order mark, integers of 19 digits or more,
// other numbers of 64 characters or more or beyond a double, any mistake), which nlohmann then
// reads from the start. What it does read, it reports in nlohmann's order and with its values.
class PlainJsonReader {
 public:
  PlainJsonReader(std::string_view text, JsonTreeBuilder& builder) : text(text), builder(builder) {}

  bool Document() {
    SkipSpace();
    if (!Value()) return false;
    SkipSpace();
    return at == text.size();
  }

 private:
  bool Value() {
    if (at == text.size()) return false;
    if (text[at] == '{') return Container(JsonValue::Kind::Object, '}');
    if (text[at] == '[') return Container(JsonValue::Kind::Array, ']');
    if (text[at] == '"') return StringValue();
    if (Literal("true")) {
      builder.Boolean(true);
    } else if (Literal("false")) {
      builder.Boolean(false);
    } else if (Literal("null")) {
      builder.Null();
    } else {
      return Number();
    }
    return true;
  }

  // A list's elements or a record's "name": value fields, separated by commas.
  bool Container(JsonValue::Kind kind, char close) {
    ++at;
    builder.Open(kind);
    SkipSpace();
    if (!Take(close)) {
      do {
        SkipSpace();
        if (!(kind == JsonValue::Kind::Object ? Field() : Value())) return false;
        SkipSpace();
      } while (Take(','));
      if (!Take(close)) return false;
    }
    builder.Close();
    return true;
  }

  bool Field() {
    std::string_view key;
    if (!String(key)) return false;
    builder.Key(key);
    SkipSpace();
    if (!Take(':')) return false;
    SkipSpace();
    return Value();
  }

  bool StringValue() {
    std::string_view string;
    if (!String(string)) return false;
    builder.String(string);
    return true;
  }

  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const std::size_t start = at;
    for (; at < text.size(); ++at) {
      const unsigned char c = static_cast<unsigned char>(text[at]);
      if (c == '"') {
        out = text.substr(start, at++ - start);
        return true;
      }
      if (c < 0x20 || c >= 0x7F || c == '\\') return false;
    }
    return false;
  }

  bool Literal(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?: an integer without fraction or exponent,
  // unsigned unless negative, as nlohmann reads it.
  bool Number() {
    const std::size_t start = at;
    const bool negative = Take('-');
    const std::size_t digitsStart = at;
    if (Take('0')) {
      // a leading zero stands alone
    } else if (!SkipDigits()) {
      return false;
    }
    const std::size_t digits = at - digitsStart;
    bool integral = true;
    if (Take('.')) {
      integral = false;
      if (!SkipDigits()) return false;
    }
    if (Take('e') || Take('E')) {
      integral = false;
      if (!Take('+')) Take('-');
      if (!SkipDigits()) return false;
    }
    if (integral) {
      if (digits > 18) return false;  // beyond what fits in any case: nlohmann says how it reads it
      std::uint64_t magnitude = 0;
      for (std::size_t i = digitsStart; i < at; ++i) magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
      if (negative) {
        builder.Integer(-static_cast<std::int64_t>(magnitude));
      } else {
        builder.Unsigned(magnitude);
      }
      return true;
    }
    // strtod, as nlohmann reads a number, and so to the same double. It stops short where the
    // locale's decimal point is not '.', and gives infinity beyond a double: nlohmann then.
    char token[64];
    const std::size_t length = at - start;
    if (length >= sizeof token) return false;
    std::memcpy(token, text.data() + start, length);
    token[length] = '\0';
    char* end = nullptr;
    const double number = std::strtod(token, &end);
    if (end != token + length || !std::isfinite(number)) return false;
    builder.Float(number);
    return true;
  }

  bool SkipDigits() {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > start;
  }

  bool Take(char c) {
    if (at == text.size() || text[at] != c) return false;
    ++at;
    return true;
  }

  void SkipSpace() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
  }

  std::string_view text;
  std::size_t at = 0;
  JsonTreeBuilder& builder;
};

// nlohmann's reading events (its SAX interface), passed on to the builder.
class NlohmannEvents {
 public:
  explicit NlohmannEvents(JsonTreeBuilder& builder) : builder(builder) {}

  const std::string& Error() const { return error; }

  bool null() {
    builder.Null();
    return true;
  }
  bool boolean(bool value) {
    builder.Boolean(value);
    return true;
  }
  bool number_integer(Json::number_integer_t value) {
    builder.Integer(value);
    return true;
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    builder.Unsigned(value);
    return true;
  }
  bool number_float(Json::number_float_t value, const Json::string_t&) {
    builder.Float(value);
    return true;
  }
  bool string(Json::string_t& value) {
    builder.String(builder.Keep(value));
    return true;
  }
  bool binary(Json::binary_t&) { return false; }  // not in JSON text
  bool start_object(std::size_t) {
    builder.Open(JsonValue::Kind::Object);
    return true;
  }
  bool key(Json::string_t& key) {
    builder.Key(builder.Keep(key));
    return true;
  }
  bool end_object() {
    builder.Close();
    return true;
  }
  bool start_array(std::size_t) {
    builder.Open(JsonValue::Kind::Array);
    return true;
  }
  bool end_array() {
    builder.Close();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception& problem) {
    error = WithoutExceptionTag(problem.what());
    return false;
  }

 private:
  JsonTreeBuilder& builder;
  std::string error;
};

}  // namespace

JsonTree JsonTree::Read(std::string_view text, int maxNesting) {
  try {
    if (JsonTreeBuilder builder(maxNesting); PlainJsonReader(text, builder).Document()) {
      return std::move(builder).Finish();
    }
    // Anything else nlohmann reads, from the start and into a fresh tree.
    JsonTreeBuilder builder(maxNesting);
    NlohmannEvents events(builder);
    if (!Json::sax_parse(text.begin(), text.end(), &events)) return JsonTreeBuilder::Malformed(events.Error());
    return std::move(builder).Finish();
  } catch (const NestingBeyondLimit&) {
    return JsonTreeBuilder::NestedTooDeep();
  }
}

}  // namespace brelloq
