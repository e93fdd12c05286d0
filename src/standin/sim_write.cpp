/*
 * Turns a SimWrite into a "sim-write" JSON event line that names the kind of write and, for a
 * text, adds its text and how many seconds it is shown.
 */
#include "standin/sim_write.h"

#include "json_lines/json_line.h"

namespace aerotrace {

namespace {

const char* whatName(SimWrite::What w) {
  switch (w) {
    case SimWrite::What::text: return "text";
    case SimWrite::What::slew: return "slew";
    case SimWrite::What::rate: return "rate";
    case SimWrite::What::groundSpeed: return "ground-speed";
  }
  // Reached only for a value outside the four kinds, which then gets an empty name.
  return "";
}

}  // namespace

std::string simWriteEventLine(const SimWrite& w) {
  EventJson e = eventObject(w.t, "sim-write");
  e["what"] = whatName(w.what);
  // Only a text carries the "text" and "seconds" fields.
  if (w.what == SimWrite::What::text) {
    e["text"] = jsonText(w.text);
    e["seconds"] = w.seconds;
  }
  return eventLine(e);
}

}  // namespace aerotrace
