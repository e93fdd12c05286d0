#pragma once

// The monitor fixture with what a tick works on besides: a few airports, a
// tours database that cannot be reached (a leg load then tells the pilot so)
// and the context that ties them together.

#include <utility>
#include <vector>

#include "fixture.h"
#include "monitor/monitor_context.h"
#include "tours/airport_directory.h"
#include "tours/tour_data.h"

namespace aerotrace::testing {

inline constexpr double kInnsbruckLat = 47.2602, kInnsbruckLon = 11.3439;
inline constexpr double kMunichLat = 48.3538, kMunichLon = 11.7861;

class TickTest : public MonitorTest {
 protected:
  TickTest() {
    s_.airports = AirportDirectory(std::vector<oAirPort>{
        {"Innsbruck", "LOWI", kInnsbruckLat, kInnsbruckLon},
        {"Munich", "EDDM", kMunichLat, kMunichLon},
        // Where a simulator without data puts the aircraft.
        {"Null Island", "ZERO", 0, 0},
    });
  }

  TfD d_{"sqlite:/nonexistent/tours.sqlite"};
  MonitorContext m_{s_, d_, clock_, view_, {}};
};

}  // namespace aerotrace::testing
