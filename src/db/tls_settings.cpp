/*
 * Maps TLS mode names to values and back through one table, and decides whether a host names this
 * machine's loopback. Only "localhost", "::1" and a strict dotted IPv4 address beginning with 127
 * count as loopback.
 */
#include "db/tls_settings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace aerotrace::db {
namespace {

constexpr std::array<std::pair<TlsMode, const char*>, 4> kModeNames{{
    {TlsMode::Off, "off"},
    {TlsMode::Required, "required"},
    {TlsMode::VerifyCa, "verify-ca"},
    {TlsMode::VerifyFull, "verify-full"},
}};

// Four decimal numbers of 0..255 separated by dots; the first one into `first`.
bool isIpv4(std::string_view host, int& first) {
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (host.empty() || host.front() != '.') return false;
      host.remove_prefix(1);
    }
    unsigned value = 0;
    // from_chars takes no sign or spaces, so "+1" or " 1" fails here.
    const auto [end, ec] = std::from_chars(host.data(), host.data() + host.size(), value);
    const auto digits = static_cast<std::size_t>(end - host.data());
    if (ec != std::errc() || digits == 0 || digits > 3 || value > 255) return false;
    if (part == 0) first = static_cast<int>(value);
    host.remove_prefix(digits);
  }
  return host.empty();
}

}  // namespace

std::optional<TlsMode> tlsModeNamed(std::string_view name) {
  for (const auto& [mode, text] : kModeNames) {
    // Exact, case-sensitive match; "Off" or "VERIFY-CA" give nullopt.
    if (name == text) return mode;
  }
  return std::nullopt;
}

const char* tlsModeName(TlsMode mode) {
  for (const auto& [m, text] : kModeNames) {
    if (m == mode) return text;
  }
  // Reached only by a value outside the table.
  return "off";
}

bool isLoopbackHost(std::string_view host) {
  // Another spelling of a loopback address counts as a remote host: the safe
  // side.
  std::string lower(host);
  // Lowered first, so "LocalHost" matches too.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int first = 0;
  return lower == "localhost" || lower == "::1" || (isIpv4(lower, first) && first == 127);
}

}  // namespace aerotrace::db
