#pragma once

// Everything the program knows while it runs: catalogues, the leg panel's
// selection, the leg being flown and its lifecycle, the message switches and
// the flight-data block. A plain object that the session owns (and the
// tests make for themselves); each part says who writes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/active_leg.h"
#include "core/datetime.h"
#include "core/flag.h"
#include "core/records.h"
#include "core/voice.h"
#include "monitor/leg_keeping.h"
#include "sim/flight_data.h"
#include "tours/airport_directory.h"

namespace aerotrace {

// Where the leg stands. Changed only by the leg start and resume (Flying),
// the leg end (Report), the report's upload and close handling (Uploading,
// None) and fuel added in flight (None).
enum class LegPhase {
  None,       // no leg: the panel offers the legs of the airport where the aircraft stops
  Flying,     // started or resumed: judged every tick and journaled
  Report,     // arrived: the report shows, and UPLOAD LEG takes it unless blocked
  Uploading,  // UPLOAD LEG runs; a second press finds it busy
};

// What the leg end takes at the destination for the report and the upload.
// Written by the leg end alone.
struct LegArrival {
  DateTime arrTime = 0;  // UTC
  double fuelAtEnd = 0;  // litres
  double fuelUsed = 0;
  std::int32_t points = 0;  // the scored total that the report shows and the upload stores
};

struct SessionState {
  // The pilot and the catalogues: written at start-up (and by the VID
  // window), read everywhere.
  std::string vid;
  std::vector<oTours> tours;
  AirportDirectory airports;

  // The leg panel: the idle steps and the panel's handlers; the leg steps
  // arm arrival by forgetting the airport.
  std::vector<oLeg> legs;  // the legs departing from airportIcao
  std::int32_t legIndex = 0;
  std::string airportIcao;  // empty while no airport is known
  std::string airportName;
  double lastFuel = 0;  // litres, the last reading that counted
  std::int32_t fuelUnit = 0;

  // The leg: its phase, the leg itself (the leg start and the monitor tick
  // write it; the journal keeps it), and what its end took.
  LegPhase phase = LegPhase::None;
  ActiveLeg leg;
  LegArrival arrival;

  // Messages: the voice made at start, and the pilot's switches.
  std::unique_ptr<Voice> voice;  // empty when no speech engine could be made
  Flag speechAvailable;
  Flag speechEnabled;
  Flag textEnabled;
  Flag legProgress;  // the strip under the bar, kept across starts
  oLstMes lastMessage;
  // Hears every text put in the simulator's outbox, without its padding
  // (the event log); may be empty.
  std::function<void(const std::string& text, std::int32_t seconds)> simTextHeard;

  // The strip is on the view: written by the progress step alone.
  bool legProgressShown = false;

  // Written by the reader pass alone (and reset by the leg start), between
  // ticks.
  FlightData flightData;

  // The pilot's local store and what it holds of this leg.
  LegKeeping keeping;

  // A leg is started and not settled: the tick runs the leg steps, the pass
  // corrects slew mode.
  bool legActive() const { return phase != LegPhase::None; }
  // The arrival's points are below the leg's minimum: "Not enough points"
  // covers UPLOAD LEG.
  bool belowMinimum() const { return arrival.points < leg.offered.Points; }
  // UPLOAD LEG can be pressed: the report shows a leg (with an id) that
  // reached its minimum, and no upload runs.
  bool uploadOffered() const { return phase == LegPhase::Report && leg.id > 0 && !belowMinimum(); }

  // The leg selected on the panel, or nullptr when legIndex is outside legs.
  const oLeg* selectedLeg() const;
  // Litres to the unit the panel shows.
  double fuelFactor() const;
};

}  // namespace aerotrace
