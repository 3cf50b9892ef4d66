/*
 * Builds the button icons as JUCE paths inside a 24 by 24 design box. The link icon is one closed
 * outline plus a copy of it turned half a turn about the box's centre (12, 12), filled with
 * non-zero winding. The note icon is a single closed outline that traces the stem, the flag and
 * the round head.
 */
#include "editor/IconPaths.h"

namespace IconPaths
{
juce::Path link()
{
    // The lower-left link; the other one is the same link turned half a turn
    // about the box's centre.
    juce::Path one;
    one.startNewSubPath (13.0607f, 8.11097f);
    one.lineTo (14.4749f, 9.52518f);
    one.cubicTo (17.2086f, 12.2589f, 17.2086f, 16.691f, 14.4749f, 19.4247f);
    one.lineTo (14.1214f, 19.7782f);
    one.cubicTo (11.3877f, 22.5119f, 6.95555f, 22.5119f, 4.22188f, 19.7782f);
    one.cubicTo (1.48821f, 17.0446f, 1.48821f, 12.6124f, 4.22188f, 9.87874f);
    one.lineTo (5.6361f, 11.293f);
    one.cubicTo (3.68348f, 13.2456f, 3.68348f, 16.4114f, 5.6361f, 18.364f);
    one.cubicTo (7.58872f, 20.3166f, 10.7545f, 20.3166f, 12.7072f, 18.364f);
    one.lineTo (13.0607f, 18.0105f);
    one.cubicTo (15.0133f, 16.0578f, 15.0133f, 12.892f, 13.0607f, 10.9394f);
    one.lineTo (11.6465f, 9.52518f);
    one.closeSubPath();

    auto p = one;
    // Scaling by -1 on both axes about (12, 12) is the half turn. For example, the start point
    // (13.0607, 8.11097) lands on (10.9393, 15.889).
    p.addPath (one, juce::AffineTransform::scale (-1.0f, -1.0f, 12.0f, 12.0f));
    // A half turn keeps each outline's direction, so non-zero winding fills the overlap of the two
    // links; even-odd would cut it out as a hole.
    p.setUsingNonZeroWinding (true);
    return p;
}

juce::Path note()
{
    juce::Path p;
    p.startNewSubPath (12.0f, 13.5351f);
    p.lineTo (12.0f, 3.0f);
    p.lineTo (20.0f, 3.0f);
    p.lineTo (20.0f, 6.0f);
    p.lineTo (14.0f, 6.0f);
    p.lineTo (14.0f, 17.0f);
    p.cubicTo (14.0f, 19.2091f, 12.2091f, 21.0f, 10.0f, 21.0f);
    p.cubicTo (7.79086f, 21.0f, 6.0f, 19.2091f, 6.0f, 17.0f);
    p.cubicTo (6.0f, 14.7909f, 7.79086f, 13.0f, 10.0f, 13.0f);
    // This last curve ends on the start point (12, 13.5351), so closing the path adds no visible
    // edge.
    p.cubicTo (10.7286f, 13.0f, 11.4117f, 13.1948f, 12.0f, 13.5351f);
    p.closeSubPath();
    return p;
}
} // namespace IconPaths
