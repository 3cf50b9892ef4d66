#include "plugin/AbCompare.h"

// The first use fills both slots with the live state, so switching before any
// edit changes nothing audible.
void AbCompare::fillSlots()
{
    if (slots[0].isValid())
        return;
    slots[0] = parameters.copyState();
    slots[1] = parameters.copyState();
}

void AbCompare::select (int slot)
{
    if (slot != 0 && slot != 1)
        return;
    if (activeSlot == slot)
        return;
    fillSlots();
    slots[static_cast<size_t> (activeSlot == 1 ? 1 : 0)] = parameters.copyState();
    // The tree handed to the parameters becomes the live state and changes with
    // every later edit: give it a copy so the stored slot stays as it was.
    if (const auto& stored = slots[static_cast<size_t> (slot)]; stored.isValid())
        parameters.replaceState (stored.createCopy());
    activeSlot = slot;
}

void AbCompare::copyToOther()
{
    fillSlots();
    slots[static_cast<size_t> (activeSlot == 1 ? 0 : 1)] = parameters.copyState();
}
