/*
 * Turns property-list XML into a Value tree and back. Reading goes from load through parse, which
 * finds the top element, to parseNode and parseDict, which call each other down the tree until one
 * of them fails and its error text travels back up. Writing goes from save through write to
 * writeNode, which recurses into a string stream. The functions share no state, so each call
 * stands alone.
 */
#include "engine/platform/property_list.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

#include "engine/platform/atomic_file.h"

namespace engine::plist {

namespace {

// The top element is level 1 and a plain value counts as a level too: 63 arrays one inside the
// other may still hold an integer (level 64), while 64 arrays may hold nothing.
constexpr int kMaxDepth = kMaxDocumentDepth;

bool parseNode(const pugi::xml_node& node, Value& out, std::string& error, int depth);

// Walks the children in pairs, a key element and then its value. `depth` is the dict's own level,
// so its values are parsed one deeper. `out` is set only once every pair has been read.
bool parseDict(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Text between the elements is not an entry and is passed over.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
            return false;
        }
        std::string key = child.text().get();
        // The next element is the value whatever its name: in <key>a</key><key>b</key> the second
        // key is taken as the value of "a" and parseNode refuses it as unknown.
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        if (!valueNode) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        Value v;
        if (!parseNode(valueNode, v, error, depth + 1)) return false;
        // A key that appears twice keeps its last value.
        map[key] = std::move(v);
        // Steps over the value, so the loop goes on with the next key; otherwise the value element
        // would be refused for not being a key.
        child = valueNode;
    }
    out = Value(std::move(map));
    return true;
}

// Chooses the Value type by element name. The depth check comes first, so a document nested too
// deeply is refused before the recursion goes further. On false, `error` is set and `out` is left
// alone.
bool parseNode(const pugi::xml_node& node, Value& out, std::string& error, int depth) {
    if (depth > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return parseDict(node, out, error, depth);
    if (std::strcmp(name, "array") == 0) {
        ValueVector vec;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!parseNode(child, v, error, depth + 1)) return false;
            vec.push_back(std::move(v));
        }
        out = Value(std::move(vec));
        return true;
    }
    // Dates and data are kept as their plain text, undecoded, so writeNode later puts them out as
    // string elements.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        out = Value(std::string(node.text().get()));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        // Text that is not a number reads as 0 here and is no error.
        out = Value(node.text().as_int());
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        out = Value(node.text().as_double());
        return true;
    }
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

void writeNode(std::ostringstream& os, const Value& v, int depth);

void indent(std::ostringstream& os, int depth) {
    for (int i = 0; i < depth; ++i) os << "    ";
}

// Works character by character, so the ampersand of a replacement is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Quotes can stay as they are because the result is only placed between
// tags, never in an attribute.
std::string escape(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

// Writes one value as complete lines, indented by four spaces a level, and calls itself for the
// children.
void writeNode(std::ostringstream& os, const Value& v, int depth) {
    indent(os, depth);
    switch (v.getType()) {
        case Value::Type::Map:
            if (v.asValueMap().empty()) {
                os << "<dict/>\n";
                return;
            }
            os << "<dict>\n";
            for (const auto& [key, child] : v.asValueMap()) {
                indent(os, depth + 1);
                os << "<key>" << escape(key) << "</key>\n";
                writeNode(os, child, depth + 1);
            }
            indent(os, depth);
            os << "</dict>\n";
            return;
        case Value::Type::Vector:
            if (v.asValueVector().empty()) {
                os << "<array/>\n";
                return;
            }
            os << "<array>\n";
            for (const auto& child : v.asValueVector()) writeNode(os, child, depth + 1);
            indent(os, depth);
            os << "</array>\n";
            return;
        case Value::Type::Bool:
            os << (v.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case Value::Type::Int:
            os << "<integer>" << v.asInt() << "</integer>\n";
            return;
        case Value::Type::Float:
        // Both kinds go out as a real element, which parseNode reads back as a Double.
        case Value::Type::Double:
            os << "<real>" << v.asString() << "</real>\n";
            return;
        case Value::Type::String:
        // A Null shares the string element, so it comes back as a String.
        case Value::Type::Null:
            os << "<string>" << escape(v.asString()) << "</string>\n";
            return;
    }
}

}  // namespace

bool parse(std::string_view xml, Value& out, std::string* error) {
    out = Value();
    std::string why;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        why =
            std::string("XML error: ") + result.description() + " at offset " + std::to_string(result.offset);
    } else {
        pugi::xml_node root = doc.child("plist");
        // Stays a null node, which tests false, when the plist element is missing or holds no
        // element.
        pugi::xml_node top;
        if (root) {
            // Only the first element counts; later ones beside it are ignored.
            for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element) {
                    top = c;
                    break;
                }
        }
        if (!root || !top) {
            why = "no <plist> element with a value";
        } else if (std::strcmp(top.name(), "dict") != 0 && std::strcmp(top.name(), "array") != 0) {
            why = std::string("top-level <") + top.name() + "> is neither a dict nor an array";
        } else if (parseNode(top, out, why, 1)) {
            return true;
        }
    }
    out = Value();
    // Set on failure only; after a success the caller's string is unchanged.
    if (error) *error = why;
    return false;
}

// Takes a root of any type, but parse accepts only a dict or an array at the top, so another root
// gives text that cannot be read back.
std::string write(const Value& root) {
    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n";
    writeNode(os, root, 0);
    os << "</plist>\n";
    return os.str();
}

bool load(const std::string& path, Value& out, std::string* error) {
    std::string data;
    if (!readWholeFile(path, data)) {
        out = Value();
        if (error) *error = "cannot read " + path;
        return false;
    }
    return parse(data, out, error);
}

bool save(const Value& root, const std::string& path) {
    return writeFileAtomically(path, write(root));
}

}  // namespace engine::plist
