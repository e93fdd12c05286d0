#pragma once

// What the X-Plane link subscribes to, from X-Plane's published list of
// datarefs, and the units they come in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace aerotrace::xplane {

// The values of one pass, by their subscription index; the title's
// characters follow them.
enum class Value : std::size_t {
  latitude,
  longitude,
  altitude,               // feet, as the pilot's altimeter reads
  ias,                    // knots
  groundSpeed,            // metres a second
  heading,                // degrees true
  onGround,               // 1 when any wheel is on the ground
  fuelMass,               // kilograms, all tanks
  load,                   // g, 1 at rest
  barometer,              // inches of mercury
  engineType,             // of the first engine: 4 and 5 are jets
  simSpeed,               // 1 normal, 2 twice as fast
  groundSpeedMultiplier,  // 1 normal: above it the aircraft covers more ground
  verticalSpeed,          // feet a minute, positive up
  count,
};
inline constexpr std::size_t kValues = static_cast<std::size_t>(Value::count);

inline constexpr std::array<const char*, kValues> kDatarefs{
    "sim/flightmodel/position/latitude",
    "sim/flightmodel/position/longitude",
    "sim/cockpit2/gauges/indicators/altitude_ft_pilot",
    "sim/flightmodel/position/indicated_airspeed",
    "sim/flightmodel/position/groundspeed",
    "sim/flightmodel/position/true_psi",
    "sim/flightmodel/failures/onground_any",
    "sim/flightmodel/weight/m_fuel_total",
    "sim/flightmodel/forces/g_nrml",
    "sim/cockpit2/gauges/actuators/barometer_setting_in_hg_pilot",
    "sim/aircraft/prop/acf_en_type[0]",
    "sim/time/sim_speed",
    "sim/time/ground_speed",
    "sim/flightmodel/position/vh_ind_fpm",
};

// The aircraft's description, a byte array read one character a value.
inline constexpr const char* kTitle = "sim/aircraft/view/acf_descrip";
inline constexpr std::size_t kTitleChars = 128;
inline constexpr std::size_t kSubscriptions = kValues + kTitleChars;

// Answers a second: the flight's values often, the title seldom.
inline constexpr std::int32_t kValueRate = 20;
inline constexpr std::int32_t kTitleRate = 2;

inline constexpr std::size_t index(Value v) { return static_cast<std::size_t>(v); }

// The dataref of a subscription index: a value's, or one title character's.
inline std::string datarefAt(std::size_t i) {
  if (i < kValues) return kDatarefs[i];
  return std::string(kTitle) + "[" + std::to_string(i - kValues) + "]";
}

inline constexpr double kKnotsPerMetreSecond = 1.94384449;
inline constexpr double kHectopascalsPerInch = 33.8638866667;
inline constexpr bool isJetEngine(double engineType) { return engineType == 4 || engineType == 5; }

}  // namespace aerotrace::xplane
