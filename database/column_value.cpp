#include "database/column_value.h"

#include <type_traits>
#include <variant>

#include "database/record_text.h"

namespace database {

Value DatabaseValue(gdl::ColumnKind kind, const gdl::ColumnValue& value) {
  return std::visit(
      [kind](const auto& held) -> Value {
        if (!held) return std::monostate{};
        if constexpr (std::is_same_v<std::decay_t<decltype(*held)>, std::string>) {
          return kind == gdl::ColumnKind::Text ? RecordText(*held) : *held;
        } else {
          return *held;
        }
      },
      value);
}

}  // namespace database
