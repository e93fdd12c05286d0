/*
 * Turns a database client's handshake failure text into a message for the pilot and network staff.
 * The text is checked with a case-insensitive substring search in a fixed order: a host-name
 * mismatch first, then TLS not offered by the server, then any other certificate problem, and last
 * a general failure that quotes the reason.
 */
#include "db/tls_refusal.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace aerotrace::db {
namespace {

// Case-insensitive substring test; bytes are cast to unsigned char before tolower, so non-ASCII
// text causes no negative arguments.
bool says(std::string_view text, std::string_view words) {
  return std::search(text.begin(), text.end(), words.begin(), words.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// The client's own prefix says nothing the message does not.
std::string_view withoutPrefix(std::string_view text) {
  constexpr std::string_view prefix = "TLS/SSL error: ";
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

}  // namespace

std::string tlsHandshakeRefusal(std::string_view server, std::string_view host,
                                std::string_view libraryText) {
  // The prefix is removed before matching and before quoting, so messages do not repeat it.
  const std::string_view reason = withoutPrefix(libraryText);
  const std::string at = "the tours server " + std::string(server);
  // The words of Connector/C's host check with OpenSSL, and Schannel's code
  // for the same.
  if (says(reason, "Validation of SSL server certificate failed") ||
      says(reason, "CERT_E_CN_NO_MATCH")) {
    return "TLS: the certificate of " + at + " is not made out to " + std::string(host);
  }
  if (says(reason, "the server does not support it")) return tlsNotOffered(server);
  // Checked after the mismatch tests, whose texts could also contain "certificate", so a mismatch
  // is reported as such and not as untrusted.
  if (says(reason, "certificate")) {
    return "TLS: the certificate of " + at + " cannot be trusted: " + std::string(reason);
  }
  return "TLS: the secure connection to " + at + " failed: " + std::string(reason);
}

std::string tlsNotOffered(std::string_view server) {
  return "TLS: the tours server " + std::string(server) +
         " does not offer TLS; a plain connection is made only where the tours URL says "
         "tls=off";
}

std::string tlsCaUnreadable(std::string_view caFile) {
  return "TLS: the CA file " + std::string(caFile) + " cannot be read";
}

}  // namespace aerotrace::db
