// The tours URL, from a build setting or the environment: any text is a
// URL whose parts keep their promises, or no URL.
#include "db/connection_url.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/connection.h"

using aerotrace::db::ConnectionUrl;
using aerotrace::db::TlsMode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto url = aerotrace::db::parseConnectionUrl(text);
  if (!url) return 0;
  if (url->kind == ConnectionUrl::Kind::Sqlite) {
    if (url->path.empty()) __builtin_trap();
    return 0;
  }
  const auto& tls = url->tls;
  const bool checks = tls.mode == TlsMode::VerifyCa || tls.mode == TlsMode::VerifyFull;
  if (url->host.empty() || url->database.empty() || url->port == 0 ||
      url->database.find('/') != std::string_view::npos || (!checks && !tls.caFile.empty()) ||
      (tls.mode == TlsMode::VerifyCa && tls.caFile.empty()) ||
      // Plain text only on the loopback, unless the text asked for it.
      (tls.mode == TlsMode::Off && !aerotrace::db::isLoopbackHost(url->host) &&
       text.find("tls=off") == std::string_view::npos)) {
    __builtin_trap();
  }
  return 0;
}
