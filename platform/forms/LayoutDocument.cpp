#include "LayoutDocument.h"

#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace LayoutDocument {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxDepth = 1024;

// The offset of the bracket that opens nesting level `depth`, outside strings.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth) {
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) return i;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

// Builds the document from the parser's events, as nlohmann's own parser does, but keeps where
// and why parsing failed instead of throwing without the place.
class Builder {
public:
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(json::number_integer_t value) { return Add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
    bool number_float(json::number_float_t value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(json::binary_t&) { return false; }  // not in JSON text
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const std::exception& error) {
        offset_ = position;
        // The parser's words, without its own prefix "[json.exception.parse_error.101] ".
        const std::string_view what = error.what();
        const std::size_t prefix = what.starts_with('[') ? what.find("] ") : what.npos;
        reason_ = what.substr(prefix == what.npos ? 0 : prefix + 2);
        return false;
    }

    json& Document() { return document_; }
    bool TooDeep() const { return tooDeep_; }
    std::size_t Offset() const { return offset_; }
    const std::string& Reason() const { return reason_; }

private:
    bool Add(json value) {
        Put(std::move(value));
        return true;
    }
    // Places a value where the parser has got to; the value's place in the document.
    json* Put(json value) {
        if (open_.empty()) {
            document_ = std::move(value);
            return &document_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        json& member = container[key_];
        member = std::move(value);
        return &member;
    }
    bool Open(json container) {
        if (open_.size() == kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Put(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json document_;
    std::vector<json*> open_;  // the objects and arrays not closed yet, innermost last
    std::string key_;
    bool tooDeep_ = false;
    std::size_t offset_ = 0;
    std::string reason_;
};

}  // namespace

json Parse(std::string_view text, const std::string& name) {
    Builder builder;
    if (json::sax_parse(text, &builder)) return std::move(builder.Document());
    if (builder.TooDeep()) {
        throw EReadError(Messages::LayoutSyntax(name,
                                                std::int64_t(OffsetOfDepth(text, kMaxDepth + 1)),
                                                "nested deeper than " + std::to_string(kMaxDepth)));
    }
    throw EReadError(
        Messages::LayoutSyntax(name, std::int64_t(builder.Offset()), builder.Reason()));
}

}  // namespace LayoutDocument
