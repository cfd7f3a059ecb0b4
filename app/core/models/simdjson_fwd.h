// The one simdjson type the record headers name. The parser's header is large,
// so only the files that decode include it; the rest see this declaration.
#pragma once

namespace simdjson::dom {
class element;
}  // namespace simdjson::dom
