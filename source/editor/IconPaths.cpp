#include "editor/IconPaths.h"

namespace IconPaths
{
juce::Path link()
{
    juce::Path p;

    p.startNewSubPath (13.0607f, 8.11097f);
    p.lineTo (14.4749f, 9.52518f);
    p.cubicTo (17.2086f, 12.2589f, 17.2086f, 16.691f, 14.4749f, 19.4247f);
    p.lineTo (14.1214f, 19.7782f);
    p.cubicTo (11.3877f, 22.5119f, 6.95555f, 22.5119f, 4.22188f, 19.7782f);
    p.cubicTo (1.48821f, 17.0446f, 1.48821f, 12.6124f, 4.22188f, 9.87874f);
    p.lineTo (5.6361f, 11.293f);
    p.cubicTo (3.68348f, 13.2456f, 3.68348f, 16.4114f, 5.6361f, 18.364f);
    p.cubicTo (7.58872f, 20.3166f, 10.7545f, 20.3166f, 12.7072f, 18.364f);
    p.lineTo (13.0607f, 18.0105f);
    p.cubicTo (15.0133f, 16.0578f, 15.0133f, 12.892f, 13.0607f, 10.9394f);
    p.lineTo (11.6465f, 9.52518f);
    p.closeSubPath();

    p.startNewSubPath (19.7782f, 14.1214f);
    p.lineTo (18.364f, 12.7072f);
    p.cubicTo (20.3166f, 10.7545f, 20.3166f, 7.58872f, 18.364f, 5.6361f);
    p.cubicTo (16.4114f, 3.68348f, 13.2456f, 3.68348f, 11.293f, 5.6361f);
    p.lineTo (10.9394f, 5.98965f);
    p.cubicTo (8.98678f, 7.94227f, 8.98678f, 11.1081f, 10.9394f, 13.0607f);
    p.lineTo (12.3536f, 14.4749f);
    p.lineTo (10.9394f, 15.8891f);
    p.lineTo (9.52518f, 14.4749f);
    p.cubicTo (6.79151f, 11.7413f, 6.79151f, 7.30911f, 9.52518f, 4.57544f);
    p.lineTo (9.87874f, 4.22188f);
    p.cubicTo (12.6124f, 1.48821f, 17.0446f, 1.48821f, 19.7782f, 4.22188f);
    p.cubicTo (22.5119f, 6.95555f, 22.5119f, 11.3877f, 19.7782f, 14.1214f);
    p.closeSubPath();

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
    p.cubicTo (10.7286f, 13.0f, 11.4117f, 13.1948f, 12.0f, 13.5351f);
    p.closeSubPath();
    return p;
}
} // namespace IconPaths
