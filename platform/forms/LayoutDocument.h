// A layout description parsed as JSON. Objects keep their members sorted by name, the order the
// reader applies properties in. Nesting deeper than any layout needs is refused, so that walking
// and printing a document never runs out of stack.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace LayoutDocument {

// Throws EReadError (Messages::LayoutSyntax) naming `name`, the byte offset and the reason.
nlohmann::json Parse(std::string_view text, const std::string& name);

}  // namespace LayoutDocument
