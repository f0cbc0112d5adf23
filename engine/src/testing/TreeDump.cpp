/*
 * Writes a node tree as indented JSON with a fixed member order and fixed number format, so that
 * equal trees give equal text. dumpTreeJson() starts appendNode() at the root; each call asks the
 * node to describe itself, appends its members to one shared string and recurses into the children
 * in the order they are drawn. A null root gives the JSON value null.
 */
#include "engine/testing/TreeDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/app/TransitionFade.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Rounds to three places before printing: -0.0004 becomes negative zero, which the test below
// turns into a plain 0.
void appendNumber(std::string& out, float v)
{
    double d = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    if (d == 0 || !std::isfinite(d)) {
        d = 0;  // no "-0.000", and no NaN in JSON
    }
    // The longest finite float needs a sign, 39 digits, a point, 3 decimals and the terminator, 45
    // bytes in all.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", d);
    out += buf;
}

void appendString(std::string& out, const std::string& s)
{
    out += '"';
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative and do not
    // fall into the control character branch; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// A fade contributes a single scene: the incoming one once it is running, otherwise the outgoing
// one, or nothing if that is null. Other nodes list their children by z, then by arrival. The
// pointers are borrowed from the tree and stay valid only while it is unchanged.
std::vector<const Node*> childrenInDrawOrder(const Node* node)
{
    std::vector<const Node*> kids;
    if (auto* fade = dynamic_cast<const TransitionFade*>(node)) {
        const Scene* shown = fade->getInScene() && fade->getInScene()->isRunning() ? fade->getInScene() : fade->getOutScene();
        if (shown) {
            kids.push_back(shown);
        }
        return kids;
    }
    for (const auto& c : node->getChildren()) {
        kids.push_back(c.get());
    }
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) {
            return a->getLocalZOrder() < b->getLocalZOrder();
        }
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return kids;
}

// Writes no indentation before the opening brace, since the caller has already placed the cursor;
// pad is for the closing one.
void appendNode(std::string& out, const Node* node, int depth)
{
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    std::string in = pad + "  ";
    NodeDescription d;
    node->describe(d);
    out += "{\n";
    out += in + "\"type\": ";
    appendString(out, d.type);
    out += ",\n" + in + "\"name\": ";
    appendString(out, node->getName());
    out += ",\n" + in + "\"tag\": " + std::to_string(node->getTag());
    out += ",\n" + in + "\"position\": [";
    appendNumber(out, node->getPositionX());
    out += ", ";
    appendNumber(out, node->getPositionY());
    out += "],\n" + in + "\"z\": " + std::to_string(node->getLocalZOrder());
    out += ",\n" + in + "\"visible\": " + (node->isVisible() ? "true" : "false");
    out += ",\n" + in + "\"opacity\": " + std::to_string(node->getOpacity());
    out += ",\n" + in + "\"picture\": ";
    appendString(out, d.picture);
    out += ",\n" + in + "\"text\": ";
    appendString(out, d.text);
    out += ",\n" + in + "\"children\": [";
    std::vector<const Node*> kids = childrenInDrawOrder(node);
    for (size_t i = 0; i < kids.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += in + "  ";
        // Two levels deeper, one for the member and one for the list. A child of the root gets
        // depth 2 and closes its brace after 4 spaces, matching the indentation written just
        // above.
        appendNode(out, kids[i], depth + 2);
    }
    if (!kids.empty()) {
        out += "\n" + in;
    }
    out += "]\n" + pad + "}";
}

}  // namespace

std::string dumpTreeJson(const Node* root)
{
    if (!root) {
        return "null\n";
    }
    std::string out;
    appendNode(out, root, 0);
    out += "\n";
    return out;
}

}  // namespace eng
