/*
 * Holds the session's voice and its text, speech and leg progress switches, and sends messages
 * through them. speechStartUp has to run before switchSetUp, since speech is switched on only when
 * a voice was made. announce and repeatLastMessage share lastMessage.
 */
#include "monitor/announcements.h"

#include "core/messages.h"
#include "monitor/output.h"

namespace aerotrace {

void speechStartUp(SessionState& s, const VoiceFactory& makeVoice) {
  // Resetting first means a factory that throws, or that is empty, leaves no voice behind.
  s.voice.reset();
  try {
    if (makeVoice) s.voice = makeVoice();
  } catch (...) {
    s.voice.reset();
  }
  // speechAvailable records whether a voice exists; switchSetUp copies it into speechEnabled.
  s.speechAvailable = s.voice != nullptr;
}

void switchSetUp(SessionState& s) {
  s.speechEnabled = s.speechAvailable;
  s.textEnabled = true;
}

void announce(SessionState& s, const oLstMes& message, int seconds) {
  if (s.textEnabled) showSimText(s, message.Text, seconds);
  if (s.speechEnabled) speakText(s, message.Speech);
  s.lastMessage = message;
}

void repeatLastMessage(SessionState& s) {
  if (s.lastMessage.Text.empty()) {
    // Before any message, the placeholder is stored as the last message and is shown and spoken in
    // its place.
    s.lastMessage.Text = msg::kNoLastMessage;
    s.lastMessage.Speech = msg::kNoLastMessage;
  }
  if (s.textEnabled) showSimText(s, s.lastMessage.Text, msg::kRepeatSeconds);
  if (s.speechEnabled) speakText(s, s.lastMessage.Speech);
}

void switchText(SessionState& s) { s.textEnabled = !s.textEnabled; }

void switchSpeech(SessionState& s) { s.speechEnabled = !s.speechEnabled; }

void readLegProgressAtStart(SessionState& s, VidStore& store) {
  // Any value but "1", an unset one included, means off.
  s.legProgress = store.setting(VidStore::kLegProgress) == "1";
}

void switchLegProgress(SessionState& s, VidStore& store) {
  s.legProgress = !s.legProgress;
  // A setting that cannot be written still holds for this run.
  store.setSetting(VidStore::kLegProgress, s.legProgress ? "1" : "0");
}

MessageMenuChecks messageMenuChecks(const SessionState& s) {
  // The menu gets the three switches as plain bools, in the order text, speech, leg progress.
  return {static_cast<bool>(s.textEnabled), static_cast<bool>(s.speechEnabled),
          static_cast<bool>(s.legProgress)};
}

}  // namespace aerotrace
