#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The one reader for XML text from outside: host sessions, preset files and
// the auxiliary processors' states. It streams the text through expat, which
// neither recurses per nesting level nor expands entities, and builds the tree
// with a stack of open elements, so time and memory stay linear in the text.
// Anything our own texts never carry is refused outright: a document type
// declaration (and with it every entity declaration), processing instructions
// other than the XML declaration, and trees beyond the limits below, which are
// checked as the text is read.
namespace SafeXmlReader
{
// Most bytes of text read. Our sessions and presets are about two kilobytes;
// a mebibyte leaves room for far larger trees and bounds what one read costs
// the message thread.
inline constexpr std::size_t maxTextBytes = std::size_t{1} << 20;

// Deepest nesting, the root counting as level 1. Ours nest two deep. The
// framework's tree code (conversion to a value tree, copies, destruction)
// recurses once per level, so the limit also bounds its stack.
inline constexpr int maxDepth = 32;

// Most attributes on one element. Ours carry three at most (the session's
// root: "presetName", "clouds"; a parameter: "id", "value").
inline constexpr int maxAttributesPerElement = 64;

// Most elements in one text. Ours hold 36 (a root and 35 parameters).
inline constexpr int maxElements = 4096;

// Longest tag name, attribute name or attribute value, in UTF-8 bytes. Our
// longest is a preset name, which comes from a file name (255 bytes at most).
inline constexpr std::size_t maxValueBytes = 4096;

// Reads text bytes the way the framework reads a file: UTF-8 (a byte order
// mark is skipped), UTF-16 with a byte order mark, or Windows code page 1252
// when the bytes are not valid UTF-8; a zero byte ends UTF-8 text. The
// declared encoding is not consulted. Only the root element is read: what
// follows it is ignored, as the framework's parser did. Character data,
// comments and CDATA sections are not kept (our trees carry none).
// Null when the text is refused, malformed or has no root.
std::unique_ptr<juce::XmlElement> parse (const void* bytes, std::size_t numBytes);
} // namespace SafeXmlReader
