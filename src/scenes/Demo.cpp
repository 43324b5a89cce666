// The built-in demo: a child's first trip through the game, with a picture at each stop.
#include "platform/app/AutomationDemo.h"
#include "scenes/Scenes.h"

namespace {

// Everything between the raw-string marks is the script itself, the # lines included, so notes for
// C++ readers belong out here. Steps address objects by the names the scenes give them: `tap
// Spot1/1` finds figure "1" under "Spot1" from the driver scene, and renaming either breaks the
// step. The waits follow the animations. After `tap desert`, 3.5 s and 4 s must outlast the
// level's first second and the three seconds before the panel's close button appears, or the tap
// on it comes too early.
constexpr const char* kDemo = R"(# Title page; the tractor drives in after 7 s.
scene main
wait 1
screenshot 01-title.png
wait 7.5
screenshot 02-tractor.png
tap PlayButton
wait 1.5
screenshot 03-selection.png
# The cement mixer rides its belt to the assembly.
tap Groups0/1
wait 1.5
screenshot 04-belt.png
wait 1
wait 2.5
screenshot 05-assembly.png
drag OriginalTrucks0/0 2.31 -2.21
wait 0.6
drag OriginalTrucks0/1 0.75 -2.98
wait 0.6
drag OriginalTrucks0/2 3.95 -2.98
wait 1
screenshot 06-assembly-wheels.png
wait 3.6
drag OriginalTrucks0/3 2.35 -2.6
wait 0.6
drag OriginalTrucks0/4 1.4 -0.89
wait 0.6
drag OriginalTrucks0/5 4.04 -1.44
wait 2.8
screenshot 07-assembled.png
wait 3
# It drives off into the workshop, goes up on the lift, and on to the driver choice.
wait 4
expect scene Cem2
wait 0.5
screenshot 07a-workshop.png
down BaseButton
wait 6.2
up
wait 0.6
screenshot 07b-workshop-lifted.png
tap Next
# A driver takes the seat, then the map (as if the first level had been finished).
wait 0.5
tap Spot1/1
wait 0.8
screenshot 08-driver.png
pref set DesrtLevelf int 1
tap LevelSelection
wait 1
screenshot 09-map.png
tap desert
wait 3.5
# About a second into the level a house panel shows another of the game's trucks over the paused
# game; its close button comes after three seconds.
wait 4
screenshot 10-house-ad.png
tap HouseAdPanel/Close
# The mixer's level: the crane, the rocket, the finish.
wait 1
screenshot 10-level.png
down Rightutton
wait 10
screenshot 11-driving.png
wait 11
wait 3
up
down Rightutton
wait 4
up
down Rightutton
wait 3
up
down Rightutton
wait 3
up
down Rightutton
wait 14
up
wait 1
screenshot 12-finish.png
# On to the mud run.
tap LevelUp/MudRun
wait 1.5
down Rightutton
wait 20
screenshot 13-mud-run.png
wait 16
up
screenshot 14-muddy.png
)";

}  // namespace

// The string literal behind kDemo lives as long as the program, so the pointer stays valid however
// long it is kept.
void registerGameDemo() { pf::setDemoScript(kDemo); }
