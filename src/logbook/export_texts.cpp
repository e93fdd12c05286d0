/*
 * Composes the plain texts that every export shares: the leg's title, a checkpoint's description,
 * and coordinates in fixed decimals.
 */
#include "logbook/export_texts.h"

#include "core/number_text.h"
#include "core/text.h"

namespace aerotrace {

std::string exportTitle(const LogbookEntry& entry) {
  return entryName(entry) + ": " + entry.result.Dep + " - " + entry.result.Dest;
}

std::string checkpointDescription(const oLegDet& cp, bool outcomeKnown) {
  std::string text;
  if (outcomeKnown) {
    const std::string result = trimmed(cp.Result);
    // A blank or whitespace-only result reads as Missed.
    text += (result.empty() ? std::string("Missed.") : result) + " ";
  }
  // The windows and points are written as whole numbers, and the radius with one decimal through
  // formatFixed.
  text += std::to_string(cp.Points) + " points. Altitude " + std::to_string(cp.MinAlt) + "-" +
          std::to_string(cp.MaxAlt) + " ft, speed " + std::to_string(cp.MinSpd) + "-" +
          std::to_string(cp.MaxSpd) + " kts, heading " + std::to_string(cp.MinHdg) + "-" +
          std::to_string(cp.MaxHdg) + ", radius " + formatFixed(cp.cRange, 1) + " miles";
  if (cp.MustLand) text += ", on the ground";
  // A wait of zero or less adds nothing.
  if (cp.WaitMin > 0) text += ", wait " + std::to_string(cp.WaitMin) + " min";
  return text;
}

std::string degreesText(double degrees) { return formatFixed(degrees, 7); }

}  // namespace aerotrace
