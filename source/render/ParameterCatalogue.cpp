/*
 * Builds a ParameterInfo for each ranged parameter by joining the processor's parameter object
 * with its entry in the parameter table. The same info is used to read `--set` values and to
 * describe ranges, defaults and units. resolveValue dispatches on the kind: switch and choice
 * texts become indices, and numbers are divided from their shown scale into the plain value, then
 * checked against the range. describeRange feeds both the listing and every refusal message, so an
 * error states the same allowed values the listing shows.
 */
#include "render/ParameterCatalogue.h"

#include "render/NumberText.h"
#include "render/Quoted.h"
#include "state/ParameterTable.h"

#include <cmath>

namespace
{
struct NumberAndUnit
{
    juce::String number;
    juce::String unit;
};

// "2000 ms" -> ("2000", "ms"); "250ms" -> ("250", "ms"); "0.5" -> ("0.5", "").
NumberAndUnit splitNumberAndUnit (const juce::String& text)
{
    const auto trimmed = text.trim();
    int end = 0;
    while (end < trimmed.length() && juce::String ("+-.0123456789").containsChar (trimmed[end]))
        ++end;
    return {trimmed.substring (0, end), trimmed.substring (end).trim()};
}

ParameterInfo::Kind kindOf (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::toggle:
            return ParameterInfo::Kind::toggle;
        case ParameterKind::choice:
            return ParameterInfo::Kind::choice;
        case ParameterKind::continuous:
            // Falls through to the return below, so continuous parameters become plain numbers.
            break;
    }
    return ParameterInfo::Kind::number;
}

ParameterInfo describe (juce::RangedAudioParameter& parameter)
{
    ParameterInfo info;
    info.parameter = &parameter;
    info.id = parameter.getParameterID();
    info.name = parameter.getName (1024);
    info.range = parameter.getNormalisableRange();
    // The processor's normalised default converted to a plain value; replaced by the table's
    // default whenever an entry exists.
    info.defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());

    const auto* entry = findEntry (info.id.toRawUTF8());
    jassert (entry != nullptr); // the processor has no parameter outside the table
    // Without an entry, the info keeps kind number with the processor's range and default.
    if (entry == nullptr)
        return info;
    info.kind = kindOf (entry->kind);
    info.defaultValue = entry->defaultValue;
    if (entry->kind == ParameterKind::choice)
        info.choices = juce::StringArray (entry->choices.items, entry->choices.count);
    // Switches and choices stop here; percent, unit and scale apply only to continuous parameters.
    if (entry->kind != ParameterKind::continuous)
        return info;
    info.percent = entry->text == ParameterText::percent;
    info.unit = entry->unit;
    info.shownPerValue = shownPerValue (entry->text);
    return info;
}

juce::String label (const ParameterInfo& parameter)
{
    return parameter.id + " (" + parameter.name + ")";
}

ResolvedValue refused (const ParameterInfo& parameter, const juce::String& text, const juce::String& why)
{
    return {std::nullopt, quoted (text) + " " + why + " for " + label (parameter) +
                              "; allowed: " + describeRange (parameter)};
}

ResolvedValue resolveToggle (const ParameterInfo& parameter, const juce::String& text)
{
    // Compared after trimming and lowercasing, so "ON" and " True " both work.
    const auto lower = text.trim().toLowerCase();
    if (lower == "on" || lower == "true")
        return {1.0f, {}};
    if (lower == "off" || lower == "false")
        return {0.0f, {}};
    // Only exactly 0 or 1 counts, so "0.5" is refused.
    if (const auto number = NumberText::toDouble (text);
        number.has_value() && (*number == 0.0 || *number == 1.0))
        return {static_cast<float> (*number), {}};
    return refused (parameter, text, "is not a switch value");
}

ResolvedValue resolveChoice (const ParameterInfo& parameter, const juce::String& text)
{
    const auto trimmed = text.trim();
    // An exact-case match is tried before an any-case one, so when two items differ only in case,
    // the exact one wins.
    if (const auto exact = parameter.choices.indexOf (trimmed, false); exact >= 0)
        return {static_cast<float> (exact), {}};
    if (const auto anyCase = parameter.choices.indexOf (trimmed, true); anyCase >= 0)
        return {static_cast<float> (anyCase), {}};
    // An item whose text is a number has already matched as text above. A numeric index must be
    // whole and below the item count: with 3 items, "2" gives 2, while "2.5" and "3" are refused.
    const auto index = NumberText::toDouble (trimmed);
    if (index.has_value() && *index == std::floor (*index) && *index >= 0.0 &&
        *index < static_cast<double> (parameter.choices.size()))
        return {static_cast<float> (*index), {}};
    return refused (parameter, text, "is not a choice");
}

ResolvedValue resolveNumber (const ParameterInfo& parameter, const juce::String& text)
{
    auto numberText = text.trim();
    double perValue = 1.0;
    // "35%" becomes 35 / 100 = 0.35, and only percentage controls accept it.
    if (numberText.endsWithChar ('%'))
    {
        if (!parameter.percent)
            return refused (parameter, text, "is a percentage, which only percentage controls take");
        numberText = numberText.dropLastCharacters (1);
        perValue = 100.0;
    }
    else if (const auto split = splitNumberAndUnit (numberText); split.unit.isNotEmpty())
    {
        // The unit must equal the parameter's unit, ignoring case; percentage controls take only
        // '%'. With unit "ms" and shownPerValue 2000, "250ms" becomes 250 / 2000 = 0.125.
        if (parameter.percent || !split.unit.equalsIgnoreCase (parameter.unit))
            return refused (parameter, text, "has a unit this parameter does not use");
        numberText = split.number;
        perValue = parameter.shownPerValue;
    }

    const auto number = NumberText::toDouble (numberText);
    if (!number.has_value())
        return refused (parameter, text, "is not a number");
    // The range is in plain values, so the division comes first. A bare number keeps perValue 1
    // and is read as the plain value itself.
    const auto plain = static_cast<float> (*number / perValue);
    // Only the two bounds are checked here; the range's interval is not applied.
    if (plain < parameter.range.start || plain > parameter.range.end)
        return refused (parameter, text, "is out of range");
    return {plain, {}};
}

juce::String number (float value)
{
    return NumberText::shortest (value);
}
} // namespace

std::vector<ParameterInfo> describeParameters (juce::AudioProcessor& processor)
{
    std::vector<ParameterInfo> parameters;
    // Parameters that are not ranged are left out of the catalogue.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameters.push_back (describe (*ranged));
    return parameters;
}

const ParameterInfo* findParameter (const std::vector<ParameterInfo>& parameters, const juce::String& id)
{
    // Exact, case-sensitive id match. The pointer is into the vector and stays usable only while
    // that vector is unchanged.
    for (const auto& parameter : parameters)
        if (parameter.id == id)
            return &parameter;
    return nullptr;
}

ResolvedValue resolveValue (const ParameterInfo& parameter, const juce::String& text)
{
    switch (parameter.kind)
    {
        case ParameterInfo::Kind::toggle:
            return resolveToggle (parameter, text);
        case ParameterInfo::Kind::choice:
            return resolveChoice (parameter, text);
        case ParameterInfo::Kind::number:
            break;
    }
    return resolveNumber (parameter, text);
}

juce::String describeRange (const ParameterInfo& parameter)
{
    switch (parameter.kind)
    {
        case ParameterInfo::Kind::toggle:
            return "0 or 1 (off or on)";
        case ParameterInfo::Kind::choice:
            // The item names followed by the index bound; 3 items end with "(or 0 to 2)".
            return parameter.choices.joinIntoString (", ") + " (or 0 to " +
                   juce::String (parameter.choices.size() - 1) + ")";
        case ParameterInfo::Kind::number:
            break;
    }
    auto text = number (parameter.range.start) + " to " + number (parameter.range.end);
    // An interval of 0 means no step size, so no steps are mentioned.
    if (parameter.range.interval > 0.0f)
        text << " in steps of " << number (parameter.range.interval);
    if (parameter.percent)
        return text + " (0% to 100%)";
    // A 0 to 1 range with shownPerValue 2000 and unit "ms" reads "0 to 1 (0 ms to 2000 ms)".
    if (parameter.shownPerValue != 1.0)
    {
        const auto shown = [&parameter] (float value)
        {
            return number (static_cast<float> (static_cast<double> (value) * parameter.shownPerValue)) + " " +
                   parameter.unit;
        };
        return text + " (" + shown (parameter.range.start) + " to " + shown (parameter.range.end) + ")";
    }
    return parameter.unit.isEmpty() ? text : text + " " + parameter.unit;
}

juce::String describeDefault (const ParameterInfo& parameter)
{
    if (parameter.kind == ParameterInfo::Kind::choice)
        return parameter.choices[juce::roundToInt (parameter.defaultValue)];
    if (parameter.kind == ParameterInfo::Kind::toggle)
        return parameter.defaultValue > 0.5f ? "1 (on)" : "0 (off)";
    return number (parameter.defaultValue);
}

juce::String describeUnit (const ParameterInfo& parameter)
{
    switch (parameter.kind)
    {
        case ParameterInfo::Kind::toggle:
            return "switch";
        case ParameterInfo::Kind::choice:
            return "choice";
        case ParameterInfo::Kind::number:
            break;
    }
    return parameter.unit;
}

juce::String parameterListing (const std::vector<ParameterInfo>& parameters)
{
    // Columns as wide as their widest entry, two spaces apart.
    const auto column = [] (const juce::String& text, int width)
    { return text.paddedRight (' ', width + 2); };
    // Widths are taken from the parameter rows only; the header row is padded to the same widths.
    int widths[4] = {};
    for (const auto& parameter : parameters)
    {
        widths[0] = std::max (widths[0], parameter.id.length());
        widths[1] = std::max (widths[1], parameter.name.length());
        widths[2] = std::max (widths[2], describeRange (parameter).length());
        widths[3] = std::max (widths[3], describeDefault (parameter).length());
    }
    const auto row = [&] (const juce::String& id, const juce::String& name, const juce::String& range,
                          const juce::String& defaultValue, const juce::String& unit)
    {
        // trimEnd drops the padding left behind when the last columns are empty.
        return (column (id, widths[0]) + column (name, widths[1]) + column (range, widths[2]) +
                column (defaultValue, widths[3]) + unit)
                   .trimEnd() +
               "\n";
    };
    auto table = row ("id", "name", "range", "default", "unit");
    for (const auto& parameter : parameters)
        table << row (parameter.id, parameter.name, describeRange (parameter), describeDefault (parameter),
                      describeUnit (parameter));
    return table;
}
