#include "editor/presets/PresetBrowser.h"

#include <algorithm>

namespace
{
// Digit runs compare by value, letters without regard to case.
int compareNames (const PresetBrowser::Row& a, const PresetBrowser::Row& b)
{
    return a.name.compareNatural (b.name, false);
}

// Negative when `a` goes before `b` in ascending order of `column`.
int compareRows (const PresetBrowser::Row& a, const PresetBrowser::Row& b, int column)
{
    switch (column)
    {
        case 1:
            // An empty reverb (unreadable file) sorts first.
            return a.reverb == b.reverb ? compareNames (a, b) : a.reverb.compareNatural (b.reverb, false);
        case 2:
            return a.selfOsc != b.selfOsc ? (a.selfOsc ? -1 : 1) : compareNames (a, b);
        case 3:
            return a.isFactory != b.isFactory ? (a.isFactory ? -1 : 1) : compareNames (a, b);
        default:
            return compareNames (a, b);
    }
}
} // namespace

void PresetBrowser::applySort()
{
    std::sort (rows.begin(), rows.end(),
               [column = sortColumn] (const Row& a, const Row& b) { return compareRows (a, b, column) < 0; });
    // Reversing the whole order also reverses the ties within each group.
    if (!sortAscending)
        std::reverse (rows.begin(), rows.end());
}
