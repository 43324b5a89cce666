#pragma once
// The advertising layer's shared machinery: its worker thread, the main-thread queue, the fill
// counters and what the inspector lists. Used by the ad kinds only.
#include <functional>
#include <string>
#include <vector>

namespace pf::ads::detail {

// When posted work may run: at or after `due` (engine real time), in a frame after `frame`.
struct Due {
  double due;
  long frame;
};
// `seconds` from now; main thread only.
Due dueIn(double seconds);
// Runs `work` on the layer's worker thread, in the order given. `work` posts its result for
// `when`; the main thread waits for it there, so results land in the same frame on any machine.
void onWorker(std::function<void()> work, Due when);
// Queues `fn` for the first frame update that `when` allows; any thread.
void postAt(std::function<void()> fn, Due when);
// Whether the next request of `kind` is filled, by the fill setting.
bool nextFilled(const std::string& kind);
// The picture the next house panel shows; pictures take turns.
std::string nextPicture();

// What the inspector shows: each unit's last state and the latest events.
void noteUnit(const std::string& kind, const std::string& unitId, const std::string& state);
void record(std::string event);
struct UnitState {
  std::string kind, unitId, state;
};
std::vector<UnitState> units();
std::vector<std::string> recentEvents();

// A full-screen house panel over everything, the game paused behind it; `onClose` runs when the
// child closes it, `onClick` when the picture is pressed. One at a time: false when one is open.
bool openHousePanel(const std::string& picture, std::function<void()> onClick, std::function<void()> onClose);
bool housePanelOpen();
// Shows or hides every live banner by its state and the consent, after the consent changed.
void refreshBanners();

void resetRuntime();

}  // namespace pf::ads::detail
