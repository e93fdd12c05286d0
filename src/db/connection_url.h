#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/tls_settings.h"

namespace aerotrace::db {

// Where the tours database lives, read from one of the forms
//   mysql://USER:PASSWORD@HOST:PORT/DB?tls=MODE&tls-ca=PATH
//   sqlite:PATH
// In the first, ":PASSWORD", ":PORT" and the query are optional; user,
// password and the CA's path take "%XX" escapes and hold "@" only escaped;
// HOST may be an IPv6 address in brackets. Without "tls" a loopback host is
// plain and every other host, or any host with "tls-ca", verify-full. "tls-ca" goes only with
// verify-ca and verify-full, and verify-ca needs it: the system's store
// signs certificates for anyone's host names, so without the host's own
// name it proves nothing.
struct ConnectionUrl {
  enum class Kind { MySql, Sqlite };
  Kind kind = Kind::Sqlite;
  std::string user;
  std::string password;
  std::string host;
  std::uint16_t port = 3306;
  std::string database;
  TlsSettings tls;
  std::string path;  // SQLite file
};

// nullopt when the text has neither form.
std::optional<ConnectionUrl> parseConnectionUrl(std::string_view url);

}  // namespace aerotrace::db
