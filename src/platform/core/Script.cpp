/*
 * Connects scripts to the Engine: sequences are handed over with the script as their owner, and
 * lifecycle hooks run the script's callbacks under the failure guard.
 */
#include "platform/core/Script.h"

#include "platform/core/Engine.h"

namespace pf {

void Script::startSequence(Sequence seq) { Engine::current().startSequence(*this, "", std::move(seq)); }

void Script::startSequence(std::string_view name, Sequence seq) {
  Engine::current().startSequence(*this, std::string(name), std::move(seq));
}

void Script::stopSequence(std::string_view name) {
  std::string n(name);
  // The name is passed by pointer because a null pointer stands for all of this script's
  // sequences.
  Engine::current().stopSequences(*this, &n);
}

void Script::stopAllSequences() { Engine::current().stopSequences(*this, nullptr); }

void Script::becameLive() { guarded("onEnable", [this] { onEnable(); }); }

void Script::stoppedBeingLive() { guarded("onDisable", [this] { onDisable(); }); }

void Script::destroyHook() {
  // Sequences are stopped before onDestroy runs, while the script is still whole.
  stopAllSequences();
  guarded("onDestroy", [this] { onDestroy(); });
}

void Wait::await_suspend(Sequence::Handle h) const { Engine::current().suspend(h, *this); }

}  // namespace pf
