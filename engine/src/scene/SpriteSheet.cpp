/*
 * Turns the XML property list of a sprite sheet into a SpriteSheet. parseSpriteSheet finds values
 * as the siblings that follow their keys and hands each frame's dictionary to readFrame, which
 * reads brace strings through parseSheetRect and parseSheetPoint. A fault in the document's
 * structure fails the parse with an error, while a fault in one frame is logged and costs only
 * that frame.
 */
#include "engine/scene/SpriteSheet.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

using tinyxml2::XMLElement;

// Numbers in a sheet string, in order; false when something other than numbers, braces,
// commas and spaces appears, a number is not finite, or more than max numbers are found.
bool readNumbers(std::string_view text, float* out, int max, int& count)
{
    // Braces are skipped like separators and are not matched, so {{1,2},{3,4}} and {1,2,3,4} both
    // give four numbers. The callers check the count.
    count = 0;
    size_t i = 0;
    if (text.empty()) {
        return false;
    }
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        size_t j = i;
        // strchr also matches the terminating zero of its list, so a zero character in the text
        // has to be ruled out separately.
        while (j < text.size() && (std::strchr("0123456789+-.eE", text[j]) != nullptr) && text[j] != '\0') {
            ++j;
        }
        // The limit is tested before the store below, so out is never written past max.
        if (j == i || count == max) {
            return false;
        }
        // strtof needs a terminated string, which a string_view does not promise, hence the copy.
        std::string number(text.substr(i, j - i));
        char* end = nullptr;
        float v = std::strtof(number.c_str(), &end);
        // The run of characters need not be one number: 1-2 stops at the minus sign, and 1e99
        // overflows a float to infinity. Both are refused.
        if (end != number.c_str() + number.size() || !std::isfinite(v)) {
            return false;
        }
        out[count++] = v;
        i = j;
    }
    return true;
}

bool startsWithBrace(std::string_view text)
{
    size_t i = text.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && text[i] == '{';
}

std::string_view textOf(const XMLElement* e)
{
    const char* t = e ? e->GetText() : nullptr;
    return t ? std::string_view(t) : std::string_view();
}

// The value element after <key>name</key> in a <dict>, or null.
const XMLElement* valueFor(const XMLElement* dict, const char* name)
{
    // Only direct children are searched, so keys of nested dictionaries are not found. The first
    // match wins, and a key with nothing after it gives null, just like an absent key.
    for (const XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        if (textOf(k) == name) {
            return k->NextSiblingElement();
        }
    }
    return nullptr;
}

const XMLElement* valueForAny(const XMLElement* dict, const char* a, const char* b)
{
    const XMLElement* v = valueFor(dict, a);
    return v ? v : valueFor(dict, b);
}

bool isDict(const XMLElement* e) { return e && std::strcmp(e->Name(), "dict") == 0; }

bool readFrame(const std::string& name, const XMLElement* dict, SpriteSheetFrame& f, std::string& why)
{
    f.name = name;
    const XMLElement* frame = valueForAny(dict, "frame", "textureRect");
    if (!frame || !parseSheetRect(textOf(frame), f.rect)) {
        why = "no readable frame rectangle";
        return false;
    }
    // Only the rectangle in the texture is held to this; the offset read below may be negative.
    if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.rect.origin.x < 0 || f.rect.origin.y < 0) {
        why = "negative frame rectangle";
        return false;
    }
    if (const XMLElement* rotated = valueForAny(dict, "rotated", "textureRotated")) {
        // The flag is the element itself, <true/> or <false/>, so the element's name is compared
        // and not its text.
        f.rotated = std::strcmp(rotated->Name(), "true") == 0;
    }
    f.offset = Vec2();
    if (const XMLElement* offset = valueForAny(dict, "offset", "spriteOffset")) {
        if (!parseSheetPoint(textOf(offset), f.offset.x, f.offset.y)) {
            why = "unreadable offset";
            return false;
        }
    }
    // Without a source size the frame counts as untrimmed, with a box exactly as large as the
    // picture.
    f.sourceSize = f.rect.size;
    if (const XMLElement* size = valueForAny(dict, "sourceSize", "spriteSourceSize")) {
        float w = 0;
        float h = 0;
        if (!parseSheetPoint(textOf(size), w, h) || w < 0 || h < 0) {
            why = "unreadable source size";
            return false;
        }
        f.sourceSize = Size(w, h);
    }
    f.sourceColorRect = Rect(Vec2(), f.rect.size);
    if (const XMLElement* color = valueFor(dict, "sourceColorRect")) {
        if (!parseSheetRect(textOf(color), f.sourceColorRect)) {
            why = "unreadable source colour rectangle";
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseSheetPoint(std::string_view text, float& x, float& y)
{
    float v[2];
    int n = 0;
    if (!startsWithBrace(text) || !readNumbers(text, v, 2, n) || n != 2) {
        return false;
    }
    // The outputs are written only after the whole text is accepted, so a refused text leaves the
    // caller's values as they were.
    x = v[0];
    y = v[1];
    return true;
}

bool parseSheetRect(std::string_view text, Rect& out)
{
    float v[4];
    int n = 0;
    if (!startsWithBrace(text) || !readNumbers(text, v, 4, n) || n != 4) {
        return false;
    }
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool parseSpriteSheet(std::string_view text, SpriteSheet& out, std::string& error)
{
    out = SpriteSheet();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?");
        return false;
    }
    const XMLElement* plist = doc.FirstChildElement("plist");
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) {
        error = "no <plist><dict> at the top";
        return false;
    }
    const XMLElement* frames = valueFor(root, "frames");
    if (!isDict(frames)) {
        error = "no frames dictionary";
        return false;
    }
    // Metadata is optional: a missing or unreadable entry leaves the default in place and does not
    // fail the sheet.
    if (const XMLElement* meta = valueFor(root, "metadata"); isDict(meta)) {
        if (const XMLElement* format = valueFor(meta, "format")) {
            format->QueryIntText(&out.format);
        }
        if (const XMLElement* size = valueFor(meta, "size")) {
            float w = 0;
            float h = 0;
            if (parseSheetPoint(textOf(size), w, h)) {
                out.size = Size(w, h);
            }
        }
        if (const XMLElement* file = valueFor(meta, "textureFileName")) {
            out.textureFileName = std::string(textOf(file));
        }
    }
    // Values are passed over by the name test, and a key looks only at its next sibling. If a key
    // is followed by another key, the first is skipped and the second is still read as a frame of
    // its own.
    for (const XMLElement* k = frames->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0) {
            continue;
        }
        std::string name(textOf(k));
        const XMLElement* dict = k->NextSiblingElement();
        SpriteSheetFrame f;
        std::string why;
        if (name.empty()) {
            ENG_LOGW("sheet: a frame without a name is skipped");
            continue;
        }
        if (!isDict(dict)) {
            ENG_LOGW("sheet: frame %s has no dictionary; skipped", name.c_str());
            continue;
        }
        if (!readFrame(name, dict, f, why)) {
            ENG_LOGW("sheet: frame %s skipped: %s", name.c_str(), why.c_str());
            continue;
        }
        out.frames.push_back(std::move(f));
    }
    // Skipped frames do not change the result, so a sheet may succeed with an empty frame list.
    return true;
}

}  // namespace eng
