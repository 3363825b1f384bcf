/*
 * Turns XML property list text into a tree of values that remember their file and line, and
 * answers lookups on that tree. Loading reads the asset's bytes and hands them to parsing, where a
 * short-lived reader has pugixml build its tree and then copies it recursively into values. The
 * pugixml tree is gone once parsing returns, so values own their text. Every value of one parse
 * shares a single copy of the file name, which lets a lookup long afterwards still report where
 * the fault lies.
 */
#include "engine/plist.h"

#include "engine/asset_error.h"
#include "engine/asset_path.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace eng {

// Turns the pugixml tree into values, with line numbers taken from element offsets.
class PlistReader {
public:
    // Keeps a reference to `xml`, so the caller's string must outlive the reader. `file` must not
    // be null, as fail() dereferences it.
    PlistReader(const std::string& xml, std::shared_ptr<const std::string> file)
        : xml_(xml), file_(std::move(file)) {
        for (std::size_t i = 0; i < xml_.size(); ++i)
            if (xml_[i] == '\n')
                newlines_.push_back(i);
    }

    Plist document() {
        pugi::xml_document doc;
        // The encoding is fixed as UTF-8 rather than detected, so pugixml converts nothing and its
        // offsets stay byte positions in xml_, which lineOf() relies on.
        const pugi::xml_parse_result ok =
            doc.load_buffer(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!ok)
            fail(static_cast<std::size_t>(ok.offset),
                 std::string("malformed XML: ") + ok.description());
        const pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "plist") != 0)
            fail(root, "not a property list (the root element is <" + std::string(root.name()) +
                           ">, expected <plist>)");
        pugi::xml_node top;
        // Walks all of the root's children instead of taking the first element, so that a second
        // value is refused rather than silently dropped. Stray text between elements is skipped.
        for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            if (top)
                fail(n, "a property list holds one top-level value");
            top = n;
        }
        if (!top)
            fail(root, "empty property list");
        return value(top, 1);
    }

private:
    [[noreturn]] void fail(std::size_t offset, const std::string& reason) const {
        throw AssetError(*file_, "line " + std::to_string(lineOf(offset)) + ": " + reason);
    }
    [[noreturn]] void fail(const pugi::xml_node& n, const std::string& reason) const {
        fail(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, n.offset_debug())), reason);
    }
    // Counted once up front: a large document has many values, each asking for its line.
    int lineOf(std::size_t offset) const {
        offset = std::min(offset, xml_.size());
        return 1 + static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) -
                                    newlines_.begin());
    }

    // Accepts a number only if it fills the whole text apart from surrounding blanks. As an
    // integer, " 12 " gives 12, while "12.5" stops at the point and is refused.
    static bool parseNumber(const char* text, bool integer, double& out) {
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
            ++text;
        // Without this check blank text would pass as 0, since strtoll and strtod consume nothing
        // and leave `end` on the terminator.
        if (*text == '\0')
            return false;
        char* end = nullptr;
        // The conversions set errno on a range error but never clear it, so an old ERANGE would
        // otherwise refuse a good number.
        errno = 0;
        if (integer) {
            const long long v = std::strtoll(text, &end, 10);
            out = static_cast<double>(v);
        } else {
            out = std::strtod(text, &end);
        }
        // strtod also reads "inf" and "nan", which the finite check turns away.
        if (errno == ERANGE || !std::isfinite(out))
            return false;
        while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
            ++end;
        return *end == '\0';
    }

    // The top value is level 1 and scalars count as a level too: 63 nested arrays may hold a
    // number, 64 may not.
    Plist value(const pugi::xml_node& n, int depth) {
        // The reader, and a value's destructor, recurse once a level.
        if (depth > Plist::kMaxDepth)
            fail(n, "values nest deeper than " + std::to_string(Plist::kMaxDepth) + " levels");
        Plist v;
        v.file_ = file_;
        v.line_ = lineOf(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, n.offset_debug())));
        const std::string name = n.name();
        if (name == "dict") {
            v.type_ = Plist::Type::Dict;
            // The keys' text lives in the document while it is read; a set of views into it
            // finds a repeated key in one look, where searching the entries would take every
            // earlier one (a megabyte of distinct keys took seconds).
            std::unordered_set<std::string_view> seen;
            for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
                if (k.type() != pugi::node_element)
                    continue;
                if (std::strcmp(k.name(), "key") != 0)
                    fail(k, "<" + std::string(k.name()) + "> where a <key> was expected");
                pugi::xml_node val = k.next_sibling();
                while (val && val.type() != pugi::node_element)
                    val = val.next_sibling();
                const std::string key = k.child_value();
                // Either the dictionary ended after this key or another key follows directly.
                if (!val || std::strcmp(val.name(), "key") == 0)
                    fail(k, "key '" + key + "' has no value");
                // The view is taken from the document's text, not from `key`, which dies at the
                // end of this pass and would leave the set dangling.
                if (!seen.insert(k.child_value()).second)
                    fail(k, "key '" + key + "' appears twice");
                v.entries_.emplace_back(key, value(val, depth + 1));
                // Jumps to the value just read, so the loop's own step moves on to the next key
                // instead of meeting the value as a misplaced element.
                k = val;
            }
        } else if (name == "array") {
            v.type_ = Plist::Type::Array;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element)
                    v.items_.push_back(value(c, depth + 1));
        } else if (name == "string" || name == "data" || name == "date") {
            v.type_ = name == "string" ? Plist::Type::String
                      : name == "data" ? Plist::Type::Data
                                       : Plist::Type::Date;
            v.text_ = n.child_value();
        } else if (name == "real" || name == "integer") {
            v.type_ = name == "real" ? Plist::Type::Real : Plist::Type::Integer;
            if (!parseNumber(n.child_value(), name == "integer", v.number_))
                fail(n, "<" + name + "> holds '" + std::string(n.child_value()) +
                            "', which is not a number");
        } else if (name == "true" || name == "false") {
            v.type_ = Plist::Type::Boolean;
            v.boolean_ = name == "true";
        } else {
            fail(n, "unknown element <" + name + ">");
        }
        return v;
    }

    const std::string& xml_;
    std::vector<std::size_t> newlines_; // offsets of every '\n', in order
    std::shared_ptr<const std::string> file_;
};

Plist Plist::parse(const std::string& xml, const std::string& file) {
    // The reader lives until the end of this statement, so its reference to `xml` stays valid
    // throughout.
    return PlistReader(xml, std::make_shared<const std::string>(file)).document();
}

Plist Plist::load(const std::string& assetName) {
    // The size limit applies here only; parse() takes text of any length.
    const std::vector<std::uint8_t> bytes =
        readAssetFile(AssetPath::require(assetName), kMaxFileBytes);
    return parse(std::string(bytes.begin(), bytes.end()), assetName);
}

const std::string& Plist::file() const {
    // Gives a value that was never parsed, and so has no file name, something lasting to return a
    // reference to.
    static const std::string none;
    return file_ ? *file_ : none;
}

const char* Plist::typeName() const {
    switch (type_) {
    case Type::String:
        return "string";
    case Type::Real:
        return "real";
    case Type::Integer:
        return "integer";
    case Type::Boolean:
        return "boolean";
    case Type::Dict:
        return "dict";
    case Type::Array:
        return "array";
    case Type::Data:
        return "data";
    case Type::Date:
        return "date";
    }
    return "?";
}

// A linear search in file order. The pointer leads into this dictionary's entries and lasts only
// as long as they do. Other types have no entries, so they give null and number() and string()
// report the key as missing.
const Plist* Plist::find(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key)
            return &v;
    return nullptr;
}

double Plist::number(const std::string& key) const {
    const Plist* v = find(key);
    if (v == nullptr)
        throw AssetError(file(),
                         "line " + std::to_string(line_) + ": key '" + key + "' is missing");
    if (!v->isNumber())
        throw AssetError(file(), "line " + std::to_string(v->line()) + ": key '" + key +
                                     "' must be a number, not a " + v->typeName());
    return v->asNumber();
}

// The returned reference belongs to the entry inside this dictionary; copy the text if it must
// outlive it.
const std::string& Plist::string(const std::string& key) const {
    const Plist* v = find(key);
    if (v == nullptr)
        throw AssetError(file(),
                         "line " + std::to_string(line_) + ": key '" + key + "' is missing");
    if (v->type() != Type::String)
        throw AssetError(file(), "line " + std::to_string(v->line()) + ": key '" + key +
                                     "' must be a string, not a " + v->typeName());
    return v->asText();
}

} // namespace eng
