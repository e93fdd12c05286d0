#pragma once

#include <string>
#include <string_view>

namespace aerotrace {

// A text for XML content and attribute values: &, <, >, " and ' as
// entities, and control characters that XML 1.0 cannot hold left out.
std::string xmlText(std::string_view text);

}  // namespace aerotrace
