#include "database/insert_statement.h"

namespace database {

std::string InsertStatement(std::string_view table, const std::vector<std::string_view>& columns,
                            std::string_view tail) {
  std::string names;
  std::string placeholders;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (k > 0) {
      names += ", ";
      placeholders += ", ";
    }
    names += columns[k];
    placeholders += "$" + std::to_string(k + 1);
  }
  return "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + placeholders + ")" +
         std::string(tail);
}

}  // namespace database
