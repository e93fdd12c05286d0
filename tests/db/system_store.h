#pragma once

// The system's store of trusted CAs, which a TLS URL without a CA file
// checks the server against, as the tests set it. On Linux OpenSSL takes it
// from the file SSL_CERT_FILE names, so each test sets the CAs it wants;
// under Wine the store is the prefix's, where the wine_tls fixture put the
// tests' server's CA, and it cannot be changed from a test.

#include <string>

namespace aerotrace::testing {

// Has the system's store trust only the CA of `caFile` from now on; false
// where that cannot be (under Wine, any other CA than the server's).
bool systemStoreTrustsOnly(const std::string& caFile);

// Under Wine 8 a CA file is never checked: its chain engine refuses the
// settings that name one, so every certificate is refused ("cannot be
// trusted"), the server's own CA's too.
bool caFilesAreChecked();

}  // namespace aerotrace::testing
