/*
 * Parses the replay's command line into ReplayOptions and throws ReplayInputError, naming the
 * argument, at the first bad one. An option that takes a value consumes the next argument. The
 * single argument that is not an option is the flight file; a second such argument is refused, as
 * is a missing one.
 */
#include "replay/replay_options.h"

#include <charconv>
#include <cmath>

namespace aerotrace {
namespace {

template <typename T>
std::optional<T> numberArg(const std::string& v) {
  T out{};
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be consumed, so "12x" is refused. A leading space, an empty string and an
  // out-of-range number are refused as well.
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
  return out;
}

}  // namespace

ReplayOptions parseReplayArguments(const std::vector<std::string>& args) {
  ReplayOptions o;
  o.start = *parseUtcInstant("2026-01-01T12:00:00Z");
  const auto fail = [](const std::string& what) { throw ReplayInputError(what); };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing i here keeps the loop from reading the option's value again as an argument of its
    // own.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) fail(a + " wants a value");
      return args[++i];
    };
    if (a == "--tours") {
      o.toursUrl = value();
    } else if (a == "--airports") {
      o.airportsPath = value();
    } else if (a == "--vid") {
      o.vid = value();
    } else if (a == "--start") {
      const std::string& v = value();
      const auto t = parseUtcInstant(v);
      if (!t) fail("--start wants a UTC instant such as 2026-01-01T12:00:00Z, not \"" + v + "\"");
      o.start = *t;
    } else if (a == "--utc-offset") {
      const std::string& v = value();
      const auto m = numberArg<int>(v);
      // The offset may be a full day either way: ±1440 minutes.
      if (!m || *m < -24 * 60 || *m > 24 * 60) {
        fail("--utc-offset wants whole minutes from -1440 to 1440, not \"" + v + "\"");
      }
      o.utcOffsetMinutes = *m;
    } else if (a == "--tick") {
      const std::string& v = value();
      const auto s = numberArg<double>(v);
      // The timer alone takes 0.1 s from a pass to the next tick.
      if (!s || !std::isfinite(*s) || *s < 0.1 || *s > 3600) {
        fail("--tick wants seconds from 0.1 to 3600, not \"" + v + "\"");
      }
      o.tickSeconds = *s;
    } else if (a == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) fail("--data-dir wants a folder");
    } else if (a == "--link") {
      const std::string& v = value();
      if (v == "fsuipc") {
        o.link = ReplayLink::fsuipc;
      } else if (v == "xplane") {
        o.link = ReplayLink::xplane;
      } else {
        fail("--link wants fsuipc or xplane, not \"" + v + "\"");
      }
    } else if (a == "--summary") {
      o.summary = true;
    } else if (a == "--leg-progress") {
      o.legProgress = true;
    } else if (a.starts_with("--") || !o.flightPath.empty()) {
      fail("unknown argument \"" + a + "\"");
    } else {
      o.flightPath = a;
    }
  }
  if (o.flightPath.empty()) fail("no flight file given");
  return o;
}

}  // namespace aerotrace
