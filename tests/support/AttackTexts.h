#pragma once

#include <string>
#include <utility>
#include <vector>

// Texts anyone could send as a session or a preset file, each built to take
// down an XML reader that trusts it. Every one wraps a tree that would be a
// valid state without the attack (its "replace" value is 0.1), so a refusal
// shows the attack was seen, not that the tree was foreign.
namespace AttackTexts
{
inline const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
inline const std::string stateBody = R"(<PARAM id="replace" value="0.1"/></STATE>)";

// An entity whose text refers to itself: a recursive expander never returns.
inline std::string selfReferencingEntity()
{
    return declaration + R"(<!DOCTYPE STATE [<!ENTITY a "&a;">]><STATE presetName="&a;">)" + stateBody;
}

// Ten entities, each ten of the previous: 10^10 characters once expanded.
inline std::string entityBomb()
{
    std::string text = declaration + R"(<!DOCTYPE STATE [<!ENTITY e0 "lol">)";
    for (int level = 1; level < 10; ++level)
    {
        text += "<!ENTITY e" + std::to_string (level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string (level - 1) + ";";
        text += "\">";
    }
    return text + R"(]><STATE presetName="&e9;">)" + stateBody;
}

// One element with 90 000 distinct attributes, a little under a mebibyte:
// quadratic attribute handling takes about a minute over it.
inline std::string ninetyThousandAttributes()
{
    std::string text = declaration + "<STATE";
    for (int i = 0; i < 90000; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + ">" + stateBody;
}

// The three, named as the regression files that hold them.
inline std::vector<std::pair<std::string, std::string>> all()
{
    return {{"self-referencing-entity", selfReferencingEntity()},
            {"entity-bomb", entityBomb()},
            {"ninety-thousand-attributes", ninetyThousandAttributes()}};
}
} // namespace AttackTexts
