#include "db/connection_url.h"

#include <charconv>

namespace aerotrace::db {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// "tls=MODE&tls-ca=PATH", each at most once and nothing else.
bool readQuery(std::string_view query, std::optional<TlsMode>& mode,
               std::optional<std::string>& ca) {
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (key == "tls" && !mode) {
      mode = tlsModeNamed(value);
      if (!mode) return false;
    } else if (key == "tls-ca" && !ca) {
      ca = percentDecoded(value);
      if (!ca || ca->empty()) return false;
    } else {
      return false;
    }
    if (amp == std::string_view::npos) return true;
    query.remove_prefix(amp + 1);
  }
}

// "HOST", "HOST:PORT", "[V6]" or "[V6]:PORT".
bool readHostPort(std::string_view hostPort, ConnectionUrl& u) {
  std::string_view host = hostPort, port;
  if (hostPort.starts_with('[')) {
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return false;
    host = hostPort.substr(1, close - 1);
    const std::string_view after = hostPort.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) return false;
      port = after.substr(1);
      if (port.empty()) return false;
    }
  } else if (const std::size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
    if (port.empty()) return false;
  }
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
      return false;
    }
    u.port = static_cast<std::uint16_t>(value);
  }
  if (host.empty()) return false;
  u.host = std::string(host);
  return true;
}

}  // namespace

std::optional<ConnectionUrl> parseConnectionUrl(std::string_view url) {
  ConnectionUrl u;
  if (url.starts_with("sqlite:")) {
    u.kind = ConnectionUrl::Kind::Sqlite;
    u.path = std::string(url.substr(7));
    if (u.path.empty()) return std::nullopt;
    return u;
  }
  constexpr std::string_view scheme = "mysql://";
  if (!url.starts_with(scheme)) return std::nullopt;
  std::string_view rest = url.substr(scheme.size());
  u.kind = ConnectionUrl::Kind::MySql;

  // The password may hold "@" only escaped, so the last "@" ends it.
  const std::size_t at = rest.rfind('@');
  if (at != std::string_view::npos) {
    const std::string_view credentials = rest.substr(0, at);
    const std::size_t colon = credentials.find(':');
    auto user = percentDecoded(credentials.substr(0, colon));
    if (!user) return std::nullopt;
    u.user = *user;
    if (colon != std::string_view::npos) {
      auto password = percentDecoded(credentials.substr(colon + 1));
      if (!password) return std::nullopt;
      u.password = *password;
    }
    rest = rest.substr(at + 1);
  }

  std::optional<TlsMode> mode;
  std::optional<std::string> ca;
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    if (!readQuery(rest.substr(question + 1), mode, ca)) return std::nullopt;
    rest = rest.substr(0, question);
  }

  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  u.database = std::string(rest.substr(slash + 1));
  if (u.database.empty() || u.database.find('/') != std::string::npos) return std::nullopt;
  if (!readHostPort(rest.substr(0, slash), u)) return std::nullopt;

  // A CA file alone asks for the certificate to be checked, on any host.
  u.tls.mode = mode.value_or(ca || !isLoopbackHost(u.host) ? TlsMode::VerifyFull : TlsMode::Off);
  if (ca) {
    // A CA file says the certificate is to be checked: a mode that checks
    // nothing with one is a mistake in the URL, not a choice.
    if (u.tls.mode != TlsMode::VerifyCa && u.tls.mode != TlsMode::VerifyFull) return std::nullopt;
    u.tls.caFile = *ca;
  } else if (u.tls.mode == TlsMode::VerifyCa) {
    return std::nullopt;
  }
  return u;
}

}  // namespace aerotrace::db
