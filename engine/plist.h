#pragma once
// XML property lists: the document format of particle definitions.
//
// A property list is a tree of values: dictionaries (keys in file order), arrays, strings,
// reals, integers, booleans, and data / date (kept as their text). Parsing checks the shape of
// the document and of every element; any fault throws AssetError naming the file and the line:
//
//     eng::Plist doc = eng::Plist::load("Diamond.plist");      // through the asset search path
//     const eng::Plist* n = doc.find("maxParticles");          // null when absent
//     double max = doc.number("maxParticles");                 // throws when absent or not a
//     number
//
// Values are plain data: copy them freely. The file name given at parse time travels with every
// value so that a later lookup error still names it.
//
// Limits: a file is at most kMaxFileBytes, values nest at most kMaxDepth deep (the reader
// recurses once a level; thousands of nested <array> would overflow the stack).

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Plist {
public:
    enum class Type { String, Real, Integer, Boolean, Dict, Array, Data, Date };

    /// Largest file load() reads; larger ones are refused before reading.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;
    /// Deepest nesting of dictionaries and arrays accepted; deeper is refused (naming the line).
    static constexpr int kMaxDepth = 64;

    // Reads an asset (through the asset search path). Throws AssetError when the file is
    // missing, is not well-formed XML, or is not a property list.
    static Plist load(const std::string& assetName);
    // Parses a document held in memory; `file` names it in errors.
    static Plist parse(const std::string& xml, const std::string& file);

    Type type() const { return type_; }
    // Name of the type as in the XML ("string", "real", ...).
    const char* typeName() const;
    // Line of the value's element in its file (1-based; 0 when unknown).
    int line() const { return line_; }
    // The file the value came from.
    const std::string& file() const;

    bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer; }
    // Numeric value of a real or integer (0 for other types).
    double asNumber() const { return number_; }
    // Text of a string, data or date.
    const std::string& asText() const { return text_; }
    bool asBool() const { return boolean_; }

    // Dictionary entries in file order (empty for other types).
    const std::vector<std::pair<std::string, Plist>>& entries() const { return entries_; }
    // Array items (empty for other types).
    const std::vector<Plist>& items() const { return items_; }
    // The value of a key of this dictionary, or null.
    const Plist* find(const std::string& key) const;

    // Required lookups on a dictionary; throw AssetError naming the file, the key and the line
    // when the key is missing or has the wrong type.
    double number(const std::string& key) const;
    const std::string& string(const std::string& key) const;

private:
    Type type_ = Type::Dict;
    int line_ = 0;
    std::shared_ptr<const std::string> file_;
    double number_ = 0;
    bool boolean_ = false;
    std::string text_;
    std::vector<std::pair<std::string, Plist>> entries_;
    std::vector<Plist> items_;

    friend class PlistReader;
};

} // namespace eng
