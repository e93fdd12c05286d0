#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace aerotrace::db {

// How a MySQL connection protects itself, as the URL's "tls" names it:
//   off          plain text
//   required     TLS, the server's certificate not checked
//   verify-ca    TLS, the certificate signed by the CA of "tls-ca"
//   verify-full  as verify-ca (the system's CAs when no "tls-ca" is given),
//                and the certificate names the host
enum class TlsMode { Off, Required, VerifyCa, VerifyFull };

struct TlsSettings {
  TlsMode mode = TlsMode::Off;
  std::string caFile;  // PEM; empty: the system's store
};

std::optional<TlsMode> tlsModeNamed(std::string_view name);
const char* tlsModeName(TlsMode mode);

// A host that names this machine's loopback: "localhost", 127.0.0.0/8, ::1.
// Only there does a URL without "tls" mean a plain connection.
bool isLoopbackHost(std::string_view host);

}  // namespace aerotrace::db
