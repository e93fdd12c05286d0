#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/voice.h"
#include "monitor/session_state.h"
#include "tours/vid_store.h"

namespace aerotrace {

using VoiceFactory = std::function<std::unique_ptr<Voice>()>;

// Makes the voice once, when the main window is created. A factory that
// fails (nullptr or an exception) leaves the program without speech and says
// nothing about it.
void speechStartUp(SessionState& s, const VoiceFactory& makeVoice);

// Once the pilot is known: speech on when there is a voice, text on.
void switchSetUp(SessionState& s);

// Announces a monitor message under the Text and Speech switches and keeps
// it as the last message.
void announce(SessionState& s, const oLstMes& message, int seconds);

// "Repeat last message" (also the double click on the bar's title).
void repeatLastMessage(SessionState& s);

// The "Text" and "Speach" menu items.
void switchText(SessionState& s);
void switchSpeech(SessionState& s);

// "Leg progress": the strip under the bar, on or off, kept in the store
// beside the VID; off for a pilot who never switched it on.
void readLegProgressAtStart(SessionState& s, VidStore& store);
void switchLegProgress(SessionState& s, VidStore& store);

struct MessageMenuChecks {
  bool text = false;
  bool speech = false;
  bool legProgress = false;
};
// The check marks the message menu shows when it opens.
MessageMenuChecks messageMenuChecks(const SessionState& s);

}  // namespace aerotrace
