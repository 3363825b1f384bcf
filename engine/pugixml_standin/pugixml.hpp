/*
 * Turns an XML text in memory into a tree of nodes and hands out light handles for walking it.
 * load_buffer() makes one forward pass, moving the shared cursor pos_ and keeping the innermost
 * open element: a start tag descends into the new node, an end tag climbs back to its parent. The
 * document owns the nodes, and the links between them and the handles are plain pointers. Check
 * the result before walking, because a failed load leaves the nodes built so far in place. Loading
 * again destroys the previous tree and leaves its handles dangling.
 */
#pragma once
// The part of pugixml's interface that engine/plist.cpp reads, for the browser build. It lives
// beside its one user; engine/CMakeLists.txt puts it on the include path of the browser build
// only, where it stands in for the pugixml::pugixml target.
//
// Debian packages pugixml as a library for the host only (no sources to compile to WebAssembly),
// so the browser build reads its property lists through this small, strict reader with the same
// names: elements, text, CDATA, comments, processing instructions, a DOCTYPE, attributes (parsed
// and dropped), the five named entities and numeric character references. Whitespace-only text
// is dropped and line ends become '\n', as pugixml's default parse does. Anything malformed
// fails with the offset of the fault, which the plist reader turns into a line number.
//
// Lifetime: nodes point into their document and are valid while it lives.

#include <cstddef>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace pugi {

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata };
enum xml_encoding { encoding_auto, encoding_utf8 };
constexpr unsigned int parse_default = 0;
enum xml_parse_status { status_ok, status_bad };

// Starts out as a failure, so only the very end of load_buffer() can make it true. `what` is held
// as a bare pointer and needs text that outlives the result, such as a literal.
struct xml_parse_result {
    xml_parse_status status = status_bad;
    std::ptrdiff_t offset = 0; // where parsing stopped
    const char* what = "no document element";
    explicit operator bool() const { return status == status_ok; }
    const char* description() const { return status == status_ok ? "No error" : what; }
};

namespace impl {
// One tree entry. Elements fill `name`, text and CDATA fill `value`; the document node has
// neither, nor a parent, and keeps offset -1. `last` lets add() append without walking the
// siblings.
struct node {
    xml_node_type type = node_null;
    std::string name, value;
    std::ptrdiff_t offset = -1;
    node* parent = nullptr;
    node* first = nullptr;
    node* last = nullptr;
    node* next = nullptr;
};
} // namespace impl

// A handle that may be null. The accessors test n_ first, so a chain through a missing child gives
// null handles and "" instead of a crash, and a sibling loop ends when the handle turns false.
class xml_node {
public:
    xml_node() = default;
    explicit xml_node(impl::node* n) : n_(n) {}
    explicit operator bool() const { return n_ != nullptr; }
    xml_node_type type() const { return n_ ? n_->type : node_null; }
    const char* name() const { return n_ ? n_->name.c_str() : ""; }
    const char* value() const { return n_ ? n_->value.c_str() : ""; }
    xml_node first_child() const { return xml_node(n_ ? n_->first : nullptr); }
    xml_node next_sibling() const { return xml_node(n_ ? n_->next : nullptr); }
    // The text of the first text or CDATA child, "" without one.
    const char* child_value() const {
        for (impl::node* c = n_ ? n_->first : nullptr; c; c = c->next) {
            if (c->type == node_pcdata || c->type == node_cdata)
                return c->value.c_str();
        }
        return "";
    }
    // Byte offset where the node began in the loaded text: the '<' of an element or CDATA section,
    // or the first byte of a text run, leading whitespace included. It is -1 for a null handle and
    // for the document.
    std::ptrdiff_t offset_debug() const { return n_ ? n_->offset : -1; }

protected:
    impl::node* n_ = nullptr;
};

class xml_document : public xml_node {
public:
    xml_document() { reset(); }
    // Not copyable: n_ and the links between nodes are addresses inside this object's own deque,
    // so a copied document would point into the source.
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;

    // The options and the encoding are accepted but ignored; bytes are taken as they come. Node
    // strings are copies, so the buffer need only last for this call.
    xml_parse_result load_buffer(const void* data, std::size_t size, unsigned int = parse_default,
                                 xml_encoding = encoding_auto) {
        reset();
        text_ = static_cast<const char*>(data);
        size_ = size;
        pos_ = 0;
        xml_parse_result r;
        // The innermost open element, or the document node at top level. The pointer stays good
        // while nodes are added because a deque's emplace_back does not move existing elements.
        impl::node* current = &nodes_.front();
        while (pos_ < size_) {
            if (at('<')) {
                // Kept for error reports, since the skip and read helpers have moved pos_ by the
                // time they fail.
                const std::size_t start = pos_;
                if (starts("<?")) {
                    if (!skipPast("?>"))
                        return fail(r, start,
                                    "Error parsing document declaration/processing instruction");
                } else if (starts("<!--")) {
                    if (!skipPast("-->"))
                        return fail(r, start, "Error parsing comment");
                } else if (starts("<![CDATA[")) {
                    if (current == &nodes_.front())
                        return fail(r, start, "Error parsing CDATA section");
                    pos_ += 9;
                    const std::size_t from = pos_;
                    if (!skipPast("]]>"))
                        return fail(r, start, "Error parsing CDATA section");
                    // pos_ is now past "]]>", hence the 3 taken off: for "<![CDATA[ab]]>" at 0,
                    // from is 9 and pos_ is 14, leaving 2 characters. Entities are not decoded
                    // here, and an empty or blank section still gets a node.
                    add(current, node_cdata, start)->value =
                        eol(std::string(text_ + from, pos_ - 3 - from));
                } else if (starts("<!DOCTYPE")) {
                    if (!skipDoctype())
                        return fail(r, start, "Error parsing document type declaration");
                } else if (starts("</")) {
                    pos_ += 2;
                    const std::string name = readName();
                    skipSpace();
                    // The document node test comes first because that node has no parent: climbing
                    // from it would make `current` null.
                    if (current == &nodes_.front() || name != current->name || !at('>'))
                        return fail(r, start, "Start-end tags mismatch");
                    ++pos_;
                    current = current->parent;
                } else {
                    ++pos_;
                    const std::string name = readName();
                    if (name.empty())
                        return fail(r, start, "Error parsing start element tag");
                    // Tested before add(), or the new element would count as the one already
                    // there. Only one element may stand at top level.
                    if (current == &nodes_.front() && hasElement())
                        return fail(r, start, "Unexpected document element");
                    impl::node* e = add(current, node_element, start);
                    e->name = name;
                    bool closed = false;
                    if (!readAttributes(closed))
                        return fail(r, start, "Error parsing start element tag");
                    // After "/>" `current` stays put, so what follows becomes a sibling of this
                    // element rather than its child.
                    if (!closed)
                        current = e;
                }
            } else {
                const std::size_t start = pos_;
                while (pos_ < size_ && !at('<'))
                    ++pos_;
                std::string raw(text_ + start, pos_ - start);
                // Looks at the raw text before decoding, so a run holding only "&#32;" is kept as
                // a text node. Text that is not blank keeps its surrounding whitespace.
                if (raw.find_first_not_of(" \t\r\n") == std::string::npos)
                    continue;
                if (current == &nodes_.front())
                    return fail(r, start, "Text outside the document element");
                std::string decoded;
                if (!entities(raw, decoded))
                    return fail(r, start, "Error parsing an entity");
                add(current, node_pcdata, start)->value = eol(decoded);
            }
        }
        // Input ran out with an element still open, so the fault is placed at the end of the text.
        if (current != &nodes_.front())
            return fail(r, size_, "Start-end tags mismatch");
        if (!hasElement())
            return fail(r, size_, "No document element found");
        r.status = status_ok;
        r.offset = static_cast<std::ptrdiff_t>(size_);
        return r;
    }

    xml_node document_element() const {
        for (impl::node* c = nodes_.front().first; c; c = c->next) {
            if (c->type == node_element)
                return xml_node(c);
        }
        return xml_node();
    }

private:
    void reset() {
        nodes_.clear();
        nodes_.emplace_back();
        nodes_.front().type = node_document;
        // Points the inherited handle at the document node, so first_child() on the document
        // itself yields the top level.
        n_ = &nodes_.front();
    }
    static xml_parse_result& fail(xml_parse_result& r, std::size_t at, const char* what) {
        r.status = status_bad;
        r.offset = static_cast<std::ptrdiff_t>(at);
        r.what = what;
        return r;
    }
    impl::node* add(impl::node* parent, xml_node_type type, std::size_t offset) {
        nodes_.emplace_back();
        impl::node* n = &nodes_.back();
        n->type = type;
        n->offset = static_cast<std::ptrdiff_t>(offset);
        // The first child is hooked to the parent, later ones to the previous last child, which
        // keeps siblings in document order. `last` must be updated after that.
        n->parent = parent;
        (parent->last ? parent->last->next : parent->first) = n;
        parent->last = n;
        return n;
    }
    bool hasElement() const { return document_element().type() == node_element; }
    bool at(char c) const { return pos_ < size_ && text_[pos_] == c; }
    bool starts(const char* s) const {
        const std::size_t n = std::strlen(s);
        // Compares against the bytes remaining, so memcmp never reads past the end. The
        // subtraction relies on pos_ never exceeding size_.
        return size_ - pos_ >= n && std::memcmp(text_ + pos_, s, n) == 0;
    }
    // Searches from pos_ and stops just after the terminator. On failure pos_ is left near the end
    // of the text.
    bool skipPast(const char* s) {
        const std::size_t n = std::strlen(s);
        for (; pos_ + n <= size_; ++pos_) {
            if (std::memcmp(text_ + pos_, s, n) == 0) {
                pos_ += n;
                return true;
            }
        }
        return false;
    }
    // A '>' inside the bracketed internal subset does not end the declaration: in "<!DOCTYPE a
    // [<!ELEMENT b (c)>]>" the first '>' is met at depth 1 and passed over, the second at depth 0
    // ends it.
    bool skipDoctype() {
        int brackets = 0;
        for (; pos_ < size_; ++pos_) {
            const char c = text_[pos_];
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '>' && brackets <= 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }
    void skipSpace() {
        // strchr also matches the terminating NUL of its list, so the last test keeps a zero byte
        // in the text from counting as whitespace.
        while (pos_ < size_ && std::strchr(" \t\r\n", text_[pos_]) != nullptr && text_[pos_] != 0)
            ++pos_;
    }
    static bool nameChar(char c) {
        // The high bit test admits every byte of a multi-byte UTF-8 character without decoding it.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == ':' || c == '-' || c == '.' || (c & 0x80) != 0;
    }
    std::string readName() {
        const std::size_t start = pos_;
        while (pos_ < size_ && nameChar(text_[pos_]))
            ++pos_;
        return std::string(text_ + start, pos_ - start);
    }
    // Consumes the rest of a start tag, through its '>' or "/>". `closed` is written only for
    // "/>", so the caller must pass it in as false.
    bool readAttributes(bool& closed) {
        for (;;) {
            skipSpace();
            if (starts("/>")) {
                pos_ += 2;
                closed = true;
                return true;
            }
            if (at('>')) {
                ++pos_;
                return true;
            }
            if (readName().empty())
                return false;
            skipSpace();
            if (!at('='))
                return false;
            ++pos_;
            skipSpace();
            if (!at('"') && !at('\''))
                return false;
            const char quote = text_[pos_++];
            // Only the matching quote ends a value, so '>' , "/>" or the other kind of quote may
            // appear inside it.
            while (pos_ < size_ && text_[pos_] != quote)
                ++pos_;
            if (pos_ >= size_)
                return false;
            ++pos_;
        }
    }
    // Needs a code point of at most 0x10ffff, which entities() ensures. Example: 0x20ac takes the
    // three-byte branch and gives e2 82 ac.
    static void utf8(unsigned long c, std::string& out) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    // Appends the decoded text to `out`. On false `out` holds only the part before the bad
    // reference and must be dropped.
    static bool entities(const std::string& in, std::string& out) {
        static const char* const kNames[][2] = {
            {"lt;", "<"}, {"gt;", ">"}, {"amp;", "&"}, {"quot;", "\""}, {"apos;", "'"}};
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '&') {
                out += in[i];
                continue;
            }
            const std::size_t end = in.find(';', i);
            if (end == std::string::npos)
                return false;
            // Keeps the ';', as the names in the table do: "&lt;" gives "lt;". The shortest
            // numeric form is therefore three characters, such as "#9;".
            const std::string ref = in.substr(i + 1, end - i);
            bool known = false;
            for (const auto& n : kNames) {
                if (ref == n[0]) {
                    out += n[1];
                    known = true;
                }
            }
            if (!known) {
                if (ref.size() < 3 || ref[0] != '#')
                    return false;
                const bool hex = ref[1] == 'x';
                unsigned long c = 0;
                // Stops before the ';'. For "#x41;" the digits 4 and 1 give 4 * 16 + 1 = 65, the
                // letter A.
                for (std::size_t k = hex ? 2 : 1; k + 1 < ref.size(); ++k) {
                    const char d = ref[k];
                    int v = -1;
                    if (d >= '0' && d <= '9')
                        v = d - '0';
                    else if (hex && d >= 'a' && d <= 'f')
                        v = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F')
                        v = d - 'A' + 10;
                    // Checking the limit before multiplying keeps c within 32 bits however many
                    // digits follow.
                    if (v < 0 || c > 0x10ffff)
                        return false;
                    c = c * (hex ? 16 : 10) + static_cast<unsigned long>(v);
                }
                // The last digit can still push c past the limit, so it is tested again. Zero
                // covers both "&#0;" and "&#x;", which has no digits.
                if (c == 0 || c > 0x10ffff)
                    return false;
                utf8(c, out);
            }
            i = end;
        }
        return true;
    }
    // Turns "\r\n" and a lone '\r' into one '\n' each: "a\r\nb\rc" becomes "a\nb\nc".
    static std::string eol(std::string s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r') {
                out += '\n';
                if (i + 1 < s.size() && s[i + 1] == '\n')
                    ++i;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    std::deque<impl::node> nodes_; // the document node first; stable addresses
    // Borrowed from the caller and read only during load_buffer().
    const char* text_ = nullptr;
    std::size_t size_ = 0, pos_ = 0;
};

} // namespace pugi
