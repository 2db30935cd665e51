#pragma once
#include "engine/core/Math.h"

#include <string>

namespace qh {

// What the play layer asks of the controllers and the HUD, in one place. Each call tolerates a
// missing manager (the manager's lookup logs it), and the item calls still change the progress
// record without the HUD's list, so no item is ever lost.
namespace PlayLink {

// The controller's two axes, each in [-1, 1]; zero without a controller manager.
Vec2 ControllerAxes();
void ShowController();
void HideController();
void PlaceController();

void ShowHeaderAndFooter();
void HideHeaderAndFooter();
void HideFooter();
// Lifts the HUD's footer above the banner and shows the system canvas.
void PlaceAndShowHud();
// Shows the banner advert at the bottom, then lays out the controller, the HUD and the dialogue
// windows again so nothing lies under it.
void ShowBannerAndLiftInterface();
// The controller, the HUD's footer and the say dialog placed above the banner's present height
// (again whenever it changes, once a banner was asked for).
void LiftInterfaceAboveBanner();

void AddItem(const std::string& item);
void RemoveItem(const std::string& item);

// What answers a line and chooses an option: the search keys of keyboards and pads, and Z.
bool SearchKeyDown();

} // namespace PlayLink
} // namespace qh
