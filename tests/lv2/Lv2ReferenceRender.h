#pragma once

#include "Lv2World.h"
#include "support/ReferenceRender.h"

// Renders a reference situation the way an LV2 host expresses it: plain
// values as patch:Set, the host's bypass on the lv2:enabled port, an absent
// sidechain as unconnected ports, reactivation as deactivate and activate.
reference::Render renderThroughLv2 (Lv2World& world, const reference::Situation& situation);
