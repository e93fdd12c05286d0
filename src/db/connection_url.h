#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aerotrace::db {

// Where the tours database lives, read from one of the forms
//   mysql://USER:PASSWORD@HOST:PORT/DB   (":PASSWORD" and ":PORT" optional;
//                                         "%XX" escapes in user and password)
//   sqlite:PATH
struct ConnectionUrl {
  enum class Kind { MySql, Sqlite };
  Kind kind = Kind::Sqlite;
  std::string user;
  std::string password;
  std::string host;
  std::uint16_t port = 3306;
  std::string database;
  std::string path;  // SQLite file
};

// nullopt when the text has neither form.
std::optional<ConnectionUrl> parseConnectionUrl(std::string_view url);

}  // namespace aerotrace::db
