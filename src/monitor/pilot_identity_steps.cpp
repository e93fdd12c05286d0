/*
 * Reads the stored VID into the state at start, and later lets start-up go on only with a complete
 * VID.
 */
#include "monitor/pilot_identity_steps.h"

#include "tours/pilot_identity.h"

namespace aerotrace {

void readVidAtStart(SessionState& s, VidStore& store) { s.vid = readStoredVid(store); }

bool vidReadyOrClosing(const SessionState& s, View& view) {
  if (vidComplete(s.vid)) return true;
  view.showMessage(kVidIncorrectClosing);
  return false;
}

}  // namespace aerotrace
