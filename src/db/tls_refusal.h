#pragma once

#include <string>
#include <string_view>

namespace aerotrace::db {

// Why a connection to the tours server was refused for its TLS, in words for
// the pilot and the network's staff: each begins "TLS: " and names the
// server and the reason. `libraryText` is what the database client said of
// the failed handshake (OpenSSL's words on Linux, Schannel's on Windows).
std::string tlsHandshakeRefusal(std::string_view server, std::string_view host,
                                std::string_view libraryText);
std::string tlsNotOffered(std::string_view server);
std::string tlsCaUnreadable(std::string_view caFile);

}  // namespace aerotrace::db
