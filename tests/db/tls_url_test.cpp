// The TLS settings of a connection URL, and the words of a refusal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "db/connection_url.h"
#include "db/tls_refusal.h"

namespace aerotrace::testing {
namespace {

using db::parseConnectionUrl;
using db::TlsMode;

TEST(TlsUrlTest, ModeAndCaFromTheQueryOrTheHost) {
  struct Case {
    const char* url;
    TlsMode mode;
    const char* ca;
    const char* host;
  };
  const Case cases[] = {
      // Without "tls": plain on the loopback only.
      {"mysql://u:p@127.0.0.1:3306/db", TlsMode::Off, "", "127.0.0.1"},
      {"mysql://u:p@127.8.9.10/db", TlsMode::Off, "", "127.8.9.10"},
      {"mysql://u:p@LocalHost/db", TlsMode::Off, "", "LocalHost"},
      {"mysql://u:p@[::1]:3307/db", TlsMode::Off, "", "::1"},
      {"mysql://u:p@tours.example.org/db", TlsMode::VerifyFull, "", "tours.example.org"},
      {"mysql://u:p@10.0.0.5:3306/db", TlsMode::VerifyFull, "", "10.0.0.5"},
      {"mysql://u:p@128.0.0.1/db", TlsMode::VerifyFull, "", "128.0.0.1"},
      {"mysql://u:p@127.0.0.1.example.org/db", TlsMode::VerifyFull, "", "127.0.0.1.example.org"},
      {"mysql://u:p@[2001:db8::1]/db", TlsMode::VerifyFull, "", "2001:db8::1"},
      // Named: as named, also plain to a remote host.
      {"mysql://u:p@tours.example.org/db?tls=off", TlsMode::Off, "", "tours.example.org"},
      {"mysql://u:p@127.0.0.1/db?tls=required", TlsMode::Required, "", "127.0.0.1"},
      {"mysql://u:p@h/db?tls=verify-ca&tls-ca=ca.pem", TlsMode::VerifyCa, "ca.pem", "h"},
      {"mysql://u:p@h/db?tls-ca=C%3A%5Ctours%20ca.pem&tls=verify-full", TlsMode::VerifyFull,
       "C:\\tours ca.pem", "h"},
      // A CA file alone asks for the full check, on the loopback too.
      {"mysql://u:p@localhost/db?tls-ca=%2Fetc%2Fca%40home.pem", TlsMode::VerifyFull,
       "/etc/ca@home.pem", "localhost"},
      // A "?" in the password is the password's.
      {"mysql://u:p?tls=off@tours.example.org/db", TlsMode::VerifyFull, "", "tours.example.org"},
  };
  for (const Case& c : cases) {
    const auto u = parseConnectionUrl(c.url);
    ASSERT_TRUE(u) << c.url;
    EXPECT_EQ(u->tls.mode, c.mode) << c.url;
    EXPECT_EQ(u->tls.caFile, c.ca) << c.url;
    EXPECT_EQ(u->host, c.host) << c.url;
    EXPECT_EQ(u->database, "db") << c.url;
  }
}

TEST(TlsUrlTest, RefusesQueriesThatSayNothingClearly) {
  for (const char* bad : {
           "mysql://u:p@h/db?",                         // an empty query
           "mysql://u:p@h/db?tls",                      // no value
           "mysql://u:p@h/db?tls=",                     // an empty mode
           "mysql://u:p@h/db?tls=on",                   // no such mode
           "mysql://u:p@h/db?tls=VERIFY-FULL",          // modes are lower case
           "mysql://u:p@h/db?tls=off&tls=verify-full",  // twice
           "mysql://u:p@h/db?ssl=true",                 // not ours
           "mysql://u:p@h/db?tls=off&",                 // a trailing separator
           "mysql://u:p@h/db?tls=verify-ca",            // verify-ca without its CA
           "mysql://u:p@h/db?tls=off&tls-ca=ca.pem",    // a CA that checks nothing
           "mysql://u:p@h/db?tls=required&tls-ca=ca.pem",
           "mysql://u:p@h/db?tls-ca=",     // an empty CA
           "mysql://u:p@h/db?tls-ca=%zz",  // a broken escape
           "mysql://u:p@[::1/db",          // an open bracket
           "mysql://u:p@[::1]x/db",        // something after the bracket
           "mysql://u:p@[]:3306/db",       // an empty address
           "mysql://u:p@h:/db",            // an empty port
       }) {
    EXPECT_FALSE(parseConnectionUrl(bad)) << bad;
  }
}

TEST(TlsRefusalTest, NamesTlsAndTheReasonInEitherLibrarysWords) {
  struct Case {
    const char* library;
    const char* message;
  };
  const Case cases[] = {
      // OpenSSL (Linux).
      {"TLS/SSL error: self-signed certificate in certificate chain",
       "TLS: the certificate of the tours server db:3306 cannot be trusted: self-signed "
       "certificate in certificate chain"},
      {"TLS/SSL error: Validation of SSL server certificate failed",
       "TLS: the certificate of the tours server db:3306 is not made out to db"},
      {"TLS/SSL error: SSL is required, but the server does not support it",
       "TLS: the tours server db:3306 does not offer TLS; a plain connection is made only where "
       "the tours URL says tls=off"},
      {"TLS/SSL error: unsupported protocol",
       "TLS: the secure connection to the tours server db:3306 failed: unsupported protocol"},
      // Schannel (Windows).
      {"Server certificate validation failed. Error 0x800B010F(CERT_E_CN_NO_MATCH) The "
       "certificate's CN name does not match the passed value",
       "TLS: the certificate of the tours server db:3306 is not made out to db"},
      {"Server certificate validation failed. Error 0x800B0109(CERT_E_UNTRUSTEDROOT) A "
       "certificate chain processed, but terminated in a root certificate which is not trusted "
       "by the trust provider.",
       "TLS: the certificate of the tours server db:3306 cannot be trusted: Server certificate "
       "validation failed. Error 0x800B0109(CERT_E_UNTRUSTEDROOT) A certificate chain "
       "processed, but terminated in a root certificate which is not trusted by the trust "
       "provider."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db::tlsHandshakeRefusal("db:3306", "db", c.library), c.message) << c.library;
  }
}

}  // namespace
}  // namespace aerotrace::testing
